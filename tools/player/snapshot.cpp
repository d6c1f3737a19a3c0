/*
 * Copies the play state out of the game's globals and writes it back, so that play can be run
 * ahead and rewound. The random numbers have to rewind too, so calls to rand() and srand() are
 * served by a generator kept here, whose table is part of each snapshot. save_play() turns the
 * linked lists into vectors, and restore_play() frees the live lists it replaces and builds new
 * ones. check_rand_clone() compares the generator with the library's.
 */
#include "snapshot.h"

#include <cstdlib>
#include <cstring>

namespace {

// The C library's rand(): an additive feedback generator of degree 31 and
// separation 3, seeded through a multiplicative congruential generator and run
// 310 times before its first number.
enum { DEGREE = 31, SEPARATION = 3, WARM_UP = 10 * DEGREE };

RandState state;

// Adds the entry at rear to the one at front and returns the sum without its lowest bit, so the
// result is never negative. The sum is unsigned because it is meant to wrap.
int next_rand()
{
    uint32_t value = uint32_t(state.table[state.front]) + uint32_t(state.table[state.rear]);
    state.table[state.front] = int32_t(value);
    // The indices stay three apart around the table, so they cannot both wrap in one call: from
    // front 30 and rear 27 they go to 0 and 28.
    if (++state.front >= DEGREE) {
        state.front = 0;
        ++state.rear;
    } else if (++state.rear >= DEGREE) {
        state.rear = 0;
    }
    return int(value >> 1);
}

void seed_rand(unsigned seed)
{
    // A zero seed would fill the table with zeros, and the generator would return nothing else.
    if (seed == 0)
        seed = 1;
    state.table[0] = int32_t(seed);
    int32_t word = int32_t(seed);
    for (int i = 1; i < DEGREE; i++) {
        // Computes 16807 * word modulo 2147483647 with both products inside 32 bits. For word
        // 127773, hi is 1 and lo is 0, giving -2836, which the correction turns into 2147480811.
        long hi = word / 127773, lo = word % 127773;
        word = int32_t(16807 * lo - 2836 * hi);
        if (word < 0)
            word += 2147483647;
        state.table[i] = word;
    }
    state.front = SEPARATION;
    state.rear = 0;
    for (int i = 0; i < WARM_UP; i++)
        next_rand();
}

// Seeds the table during static initialisation, as C has rand() behave as if srand(1) had been
// called.
struct SeededAtStart {
    SeededAtStart() { seed_rand(1); }
} seeded_at_start;

// The copies keep their old next pointers, which must not be followed; build_list() links them
// anew.
template <typename T>
std::vector<T> copy_list(const T *head)
{
    std::vector<T> v;
    for (; head; head = head->next)
        v.push_back(*head);
    return v;
}

template <typename T>
T *build_list(const std::vector<T> &v)
{
    T *head = nullptr;
    // Runs from the last element to the first, so putting each node in front keeps the original
    // order. An empty vector gives a null list.
    for (size_t i = v.size(); i-- > 0;) {
        T *n = static_cast<T *>(std::malloc(sizeof(T)));
        *n = v[i];
        n->next = head;
        head = n;
    }
    return head;
}

} // namespace

// With the linker's wrap option, calls to rand() arrive at __wrap_rand() and __real_rand() reaches
// the library's own.
extern "C" int __real_rand();
extern "C" void __real_srand(unsigned seed);

extern "C" int __wrap_rand()
{
    return next_rand();
}

extern "C" void __wrap_srand(unsigned seed)
{
    seed_rand(seed);
}

RandState save_rand()
{
    return state;
}

void restore_rand(const RandState &r)
{
    state = r;
}

bool check_rand_clone()
{
    // The clone's state is put back at the end, but the library's own generator stays reseeded.
    RandState kept = state;
    bool same = true;
    for (unsigned seed : {0u, 1u, 7u, 39u, 1000000u, 1000003u, 123456789u}) {
        __real_srand(seed);
        seed_rand(seed);
        for (int i = 0; i < 2000 && same; i++)
            same = __real_rand() == next_rand();
    }
    state = kept;
    return same;
}

PlaySnapshot save_play()
{
    PlaySnapshot s;
    s.player = player;
    s.power_up = power_up;
    s.power_up_timer = power_up_timer;
    s.letter_memory = letter_memory;
    s.lives = lives;
    s.score = score;
    s.caught_in_air = caught_in_air;
    s.enemies = enemies;
    s.enemy_count = enemy_count;
    s.enemy_appear_timer = enemy_appear_timer;
    s.flyers = flyers;
    s.flyer_shadows_drawn = flyer_shadows_drawn;
    s.blocks = blocks;
    s.block_count = block_count;
    s.blocks_pending = blocks_pending;
    std::memcpy(s.bomb_cells, bomb_cells, sizeof bomb_cells);
    std::memcpy(s.bomb_states, bomb_states, sizeof bomb_states);
    s.bomb_count = bomb_count;
    s.conveyor_count = conveyor_count;
    s.conveyor_offset = conveyor_offset;
    std::memcpy(s.conveyor_dirs, conveyor_dirs, sizeof conveyor_dirs);
    s.trap_count = trap_count;
    s.trap_phase = trap_phase;
    s.trap_phase_step = trap_phase_step;
    s.paint_nodes = copy_list(paint_nodes);
    s.sparkle_bursts = copy_list(sparkle_bursts);
    s.house_map.assign(house_map, house_map + map_cell_count);
    s.cells_left = cells_left;
    s.scroll_x = scroll_x;
    s.max_scroll_x = max_scroll_x;
    s.training_mode = training_mode;
    s.restart_pending = restart_pending;
    s.banner_state = banner_state;
    s.jump_latch = jump_latch;
    s.rand = state;
    return s;
}

void restore_play(const PlaySnapshot &s, bool sparkles)
{
    player = s.player;
    power_up = s.power_up;
    power_up_timer = s.power_up_timer;
    letter_memory = s.letter_memory;
    lives = s.lives;
    score = s.score;
    caught_in_air = s.caught_in_air;
    enemies = s.enemies;
    enemy_count = s.enemy_count;
    enemy_appear_timer = s.enemy_appear_timer;
    flyers = s.flyers;
    flyer_shadows_drawn = s.flyer_shadows_drawn;
    blocks = s.blocks;
    block_count = s.block_count;
    blocks_pending = s.blocks_pending;
    std::memcpy(bomb_cells, s.bomb_cells, sizeof bomb_cells);
    std::memcpy(bomb_states, s.bomb_states, sizeof bomb_states);
    bomb_count = s.bomb_count;
    conveyor_count = s.conveyor_count;
    conveyor_offset = s.conveyor_offset;
    std::memcpy(conveyor_dirs, s.conveyor_dirs, sizeof conveyor_dirs);
    trap_count = s.trap_count;
    trap_phase = s.trap_phase;
    trap_phase_step = s.trap_phase_step;
    // The live nodes are freed and replaced, so a PaintNode pointer taken before this call is no
    // longer valid after it.
    while (paint_nodes) {
        PaintNode *next = paint_nodes->next;
        std::free(paint_nodes);
        paint_nodes = next;
    }
    paint_nodes = build_list(s.paint_nodes);
    // When this is false the sparkle list is left as it stands, with whatever was added since the
    // snapshot.
    if (sparkles) {
        while (sparkle_bursts) {
            SparkleBurst *next = sparkle_bursts->next;
            std::free(sparkle_bursts);
            sparkle_bursts = next;
        }
        sparkle_bursts = build_list(s.sparkle_bursts);
    }
    // The length is the cell count at the time of saving, and map_cell_count is not restored, so a
    // snapshot belongs to the house it was taken in.
    std::memcpy(house_map, s.house_map.data(), s.house_map.size());
    cells_left = s.cells_left;
    scroll_x = s.scroll_x;
    max_scroll_x = s.max_scroll_x;
    training_mode = s.training_mode;
    restart_pending = s.restart_pending;
    banner_state = s.banner_state;
    jump_latch = s.jump_latch;
    state = s.rand;
}
