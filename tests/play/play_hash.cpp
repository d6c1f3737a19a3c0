/*
 * Folds the play state, value by value in a fixed order, into a 64-bit FNV-1a hash, so that two
 * runs can be compared tick by tick. The rand wrapper keeps a running count and digest of the
 * draws, which hash_play_state adds at the end. Call reset_rand_digest before each run to be
 * compared, as both totals otherwise carry over.
 */
#include "play_hash.h"

#include "play_loop.h"
#include "play_state.h"

namespace {

// The digest alone would miss some draws: starting from 0, a draw of 0 leaves it at 0, while the
// count still goes up.
uint64_t rand_calls = 0;
uint64_t rand_digest = 0;

const uint64_t FNV_OFFSET = 14695981039346656037ull;
const uint64_t FNV_PRIME = 1099511628211ull;

// FNV-1a over each value as eight little-endian bytes, whatever its width, so
// that the hash does not depend on the layout of the records.
struct Hasher {
    uint64_t h = FNV_OFFSET;
    void add(int64_t v)
    {
        // Widening to 64 bits keeps the sign, so -1 gives eight bytes of 0xff whether it was
        // stored in one byte or four.
        uint64_t u = uint64_t(v);
        for (int i = 0; i < 8; i++) {
            h ^= (u >> (8 * i)) & 0xff;
            h *= FNV_PRIME;
        }
    }
    template <typename T, int N>
    void add_all(const T (&values)[N])
    {
        for (const T &v : values)
            add(int64_t(v));
    }
};

} // namespace

extern "C" int __real_rand();
extern "C" int __wrap_rand()
{
    int v = __real_rand();
    rand_calls++;
    rand_digest = (rand_digest ^ uint64_t(v)) * FNV_PRIME;
    // The real value is passed on, so the play runs as it would without the wrapper.
    return v;
}

void reset_rand_digest()
{
    rand_calls = 0;
    rand_digest = 0;
}

uint64_t hash_play_state()
{
    Hasher h;
    // The length goes in ahead of the cells, which marks where the map ends.
    h.add(map_cell_count);
    h.add(map_capacity);
    for (int i = 0; i < map_cell_count; i++)
        h.add(house_map[i]);

    h.add(player.state);
    h.add(player.facing);
    h.add(player.frame);
    h.add(player.foot);
    h.add(player.x);
    h.add(player.y);
    h.add(player.step);
    h.add(player.timer);
    h.add(player.slide);
    h.add_all(player.occupied);
    h.add(power_up);
    h.add(power_up_timer);
    h.add(letter_memory);
    h.add(lives);
    h.add(score);
    h.add(caught_in_air);

    h.add_all(enemies.status);
    h.add_all(enemies.dir);
    h.add_all(enemies.sprite);
    h.add_all(enemies.facing_right);
    h.add_all(enemies.kind);
    h.add_all(enemies.x);
    h.add_all(enemies.y);
    h.add_all(enemies.anim);
    h.add(enemy_count);
    h.add(enemy_appear_timer);

    h.add_all(flyers.frame);
    h.add_all(flyers.x);
    h.add_all(flyers.y);
    h.add_all(flyers.target_x);
    h.add_all(flyers.target_y);
    h.add_all(flyers.counter);
    h.add(flyer_shadows_drawn);

    h.add_all(blocks.x);
    h.add_all(blocks.y);
    h.add_all(blocks.start_x);
    h.add_all(blocks.start_y);
    h.add_all(blocks.dir);
    h.add_all(blocks.voice);
    h.add(block_count);
    h.add(blocks_pending);

    h.add_all(bomb_cells);
    h.add_all(bomb_states);
    h.add(bomb_count);
    h.add(conveyor_count);
    h.add(conveyor_offset);
    h.add_all(conveyor_dirs);
    h.add(trap_count);
    h.add(trap_phase);
    h.add(trap_phase_step);

    for (const PaintNode *n = paint_nodes; n; n = n->next) {
        h.add(n->cell);
        h.add(n->timer);
        h.add(n->kind);
    }
    // Closes the list, so that values at the end of one list are told apart from those at the
    // start of what follows.
    h.add(-1);
    for (const SparkleBurst *b = sparkle_bursts; b; b = b->next) {
        h.add_all(b->frame);
        h.add_all(b->variant);
        h.add_all(b->delay);
        h.add_all(b->x);
        h.add_all(b->y);
    }
    h.add(-1);

    // Only whether the layer exists counts, because its address can differ between runs.
    h.add(parallax_bitmap != nullptr);
    h.add_all(parallax_origin);
    h.add(cells_left);
    h.add(scroll_x);
    h.add(max_scroll_x);
    h.add(training_mode);
    h.add(restart_pending);
    h.add(banner_state);
    h.add(jump_latch);
    h.add(easy_mode);
    h.add(play_current_stage());

    h.add(int64_t(rand_calls));
    h.add(int64_t(rand_digest));
    return h.h;
}
