/*
 * Puts the play into a known state for a test and replaces the sound calls with entries in one
 * shared log. start_play_test comes first: it loads the font and data once per colour depth and
 * ends in reset_play_state, which also clears the log. set_up_stage then builds a stage,
 * draw_cells and place_painter alter it, hold_keys sets the input, and run_ticks drives the loop.
 * The counting helpers read the state that results.
 */
#include "play_fixture.h"

#include <allegro.h>
#include <unistd.h>

#include <memory>

#include "controls.h"
#include "data.h"
#include "harness.h"
#include "painting.h"
#include "play_loop.h"
#include "play_state.h"
#include "settings.h"
#include "stage_builder.h"
#include "stage_file.h"
#include "stages/stages.h"
#include "text.h"
#include "video.h"

SoundLog sound_log;

int SoundLog::count(int effect) const
{
    int n = 0;
    for (int e : effects)
        n += e == effect;
    return n;
}

// The sound service's calls that the play makes, in place of the real ones
// (their C++ names, as the linker knows them).
extern "C" int __wrap__Z11play_effectia(int index, signed char)
{
    // Logged before a slot is sought, so count() includes requests that got -1.
    sound_log.effects.push_back(index);
    if (!sound_log.gives_slots)
        return -1;
    // The lowest free slot wins: with 0 and 2 taken, the effect goes to 1. When all eight are
    // taken the answer is -1.
    for (int slot = 0; slot < 8; slot++) {
        if (sound_log.slot_effects[slot] == -1) {
            sound_log.slot_effects[slot] = index;
            return slot;
        }
    }
    return -1;
}

extern "C" void __wrap__Z11stop_effecti(int slot)
{
    // Every request is logged, even for slot -1; the range check guards only the write to
    // slot_effects.
    sound_log.stopped_slots.push_back(slot);
    if (slot >= 0 && slot < 8)
        sound_log.slot_effects[slot] = -1;
}

extern "C" int __wrap__Z14effect_in_sloti(int slot)
{
    return slot >= 0 && slot < 8 ? sound_log.slot_effects[slot] : -1;
}

extern "C" void __wrap__Z10play_musici(int index)
{
    sound_log.music_fed++;
    sound_log.last_music = index;
}

extern "C" void __wrap__Z10stop_musicv()
{
    sound_log.music_stops++;
}

extern "C" void __wrap__Z16stop_all_effectsv()
{
    // Only counted: slot_effects keeps its entries, unlike after stop_effect.
    sound_log.effect_stops++;
}

namespace {

// 0 until the first load has succeeded, which also tells whether the working directory still has
// to be prepared.
int loaded_depth = 0;
std::unique_ptr<FrameScript> script;

} // namespace

void start_play_test(int depth)
{
    start_headless_allegro(depth);
    if (loaded_depth != depth) {
        if (loaded_depth) {
            // The play's state goes before the font and data are freed for the new depth.
            reset_play_state();
            unload_text_font();
            free_game_data();
        } else {
            std::string dir = fresh_test_dir("play");
            link_datafiles(dir);
            ASSERT_EQ(chdir(dir.c_str()), 0);
        }
        // A failed assertion returns from this function, so loaded_depth below records only a
        // completed load.
        ASSERT_TRUE(load_text_font());
        ASSERT_TRUE(load_game_data());
        init_input();
        loaded_depth = depth;
    }
    video_32bpp = depth == 32;
    // Frames are handed to the script instead of waiting for the timer.
    if (!script) {
        script = std::make_unique<FrameScript>();
        script->limit = 10000000;
    }
    reset_play_state();
}

void reset_play_state()
{
    end_play();
    free_animation_lists();
    player = Player();
    power_up = POWER_NONE;
    power_up_timer = 0;
    letter_memory = 0;
    lives = 0;
    score = 0;
    caught_in_air = 0;
    enemies = Enemies();
    enemy_count = 0;
    enemy_appear_timer = 0;
    flyers = Flyers();
    flyer_shadows_drawn = 0;
    blocks = Blocks();
    block_count = 0;
    blocks_pending = 0;
    for (int i = 0; i < MAX_BOMBS; i++) {
        bomb_cells[i] = 0;
        bomb_states[i] = 0;
    }
    bomb_count = 0;
    conveyor_count = 0;
    conveyor_offset = 0;
    for (int32_t &d : conveyor_dirs)
        d = 0;
    trap_count = 0;
    trap_phase = 0;
    trap_phase_step = 0;
    cells_left = 0;
    scroll_x = 0;
    max_scroll_x = 0;
    training_mode = 0;
    restart_pending = 0;
    banner_state = BANNER_DONE;
    jump_latch = 0;
    easy_mode = 0;
    language = LANGUAGE_ENGLISH;
    parallax_enabled = 1;
    release_all_keys();
    // Last, so that sounds requested by the end_play call above do not show up in the next test's
    // log.
    sound_log = SoundLog();
}

void set_up_stage(int stage)
{
    end_play(); // a game set up before is over
    begin_play(stage);
    start_stage(stage);
    // begin_play leaves the banner pending; this marks it as shown, so that the first tick is
    // already one of play.
    banner_state = BANNER_DONE;
}

int cell_value_of(char c)
{
    switch (c) {
    case '.':
        return CELL_UNPAINTED;
    case '*':
        return CELL_PAINTED;
    case 't':
        return CELL_TAKEN;
    case '<':
        return CELL_CONVEYOR;
    case 'O':
        return CELL_GAP;
    }
    // The other characters are looked up by asking cell_char for each value from 0 to 15; the
    // lowest match wins.
    for (int v = 0; v < 16; v++) {
        if (cell_char(v) == c)
            return v;
    }
    ADD_FAILURE() << "no cell is drawn as '" << c << "'";
    return CELL_WALL;
}

int cell_of(int column, int row)
{
    // The map runs down each column before the next: with seven rows, column 4, row 4 is cell 32.
    return column * MAP_ROWS + row;
}

void draw_cells(int column, const std::vector<std::string> &rows)
{
    // Rows past MAP_ROWS are dropped, since their index would land in the next column.
    for (int r = 0; r < int(rows.size()) && r < MAP_ROWS; r++) {
        for (int i = 0; i < int(rows[r].size()); i++) {
            int cell = cell_of(column + i, r);
            ASSERT_LT(cell, map_cell_count);
            char c = rows[r][i];
            house_map[cell] = static_cast<unsigned char>(cell_value_of(c));
            if (c == 'O') {
                ASSERT_LT(block_count, MAX_BLOCKS);
                int b = block_count++;
                // The start position equals the present one, so the block counts as unmoved. With
                // 48-pixel tiles, column 4, row 2 gives x 192, y 96.
                blocks.x[b] = blocks.start_x[b] = (column + i) * TILE_SIZE;
                blocks.y[b] = blocks.start_y[b] = r * TILE_SIZE;
                blocks.dir[b] = BLOCK_IDLE;
                blocks.voice[b] = -1;
            }
        }
    }
}

void hold_keys(const std::vector<int> &scancodes)
{
    release_all_keys();
    for (int k : scancodes)
        set_key(k, true);
}

int run_ticks(int n, int32_t *score_out)
{
    // Takes the score when the caller passes no place for it.
    int32_t ignored = 0;
    int result = PLAY_GOES_ON;
    // Stops at the first result other than PLAY_GOES_ON, so an ended game gets no further tick.
    // With n of 0 the result is PLAY_GOES_ON.
    for (int i = 0; i < n && result == PLAY_GOES_ON; i++)
        result = play_tick(score_out ? score_out : &ignored);
    return result;
}

void place_painter(int x, int y)
{
    player.x = x;
    player.y = y;
    player.step = 0;
    player.facing = DIR_RIGHT;
    player.frame = 0;
    // The occupied cells must match the new position. The painter's state and timer stay as they
    // were.
    cells_under_box(x, y, player.occupied);
}

int unpainted_cells()
{
    int n = 0;
    for (int i = 0; i < map_cell_count; i++)
        n += house_map[i] >= CELL_UNPAINTED && house_map[i] < CELL_PAINTED;
    return n;
}

int paint_nodes_of_kind(int kind)
{
    int n = 0;
    for (PaintNode *p = paint_nodes; p; p = p->next)
        n += p->kind == kind;
    return n;
}
