// The play without a display: Allegro with no devices, the game's own built
// datafiles, real stages built from the built-in tables, and a log of the sound
// the play asks for (the sound service's calls are replaced at link time, see
// CMakeLists.txt).
#ifndef WETPAINT_TESTS_PLAY_FIXTURE_H
#define WETPAINT_TESTS_PLAY_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What the play asked of the sound service, in order.
struct SoundLog {
    std::vector<int> effects;  // play_effect's index, once per call
    int music_fed = 0;         // play_music calls
    int last_music = -1;       // and the tune of the last one
    int music_stops = 0;       // stop_music calls
    int effect_stops = 0;      // stop_all_effects calls
    std::vector<int> stopped_slots; // stop_effect calls, by slot
    // Unless a test sets gives_slots, play_effect gives no slot (-1). With it,
    // play_effect takes the first slot whose slot_effects entry is -1 (free,
    // or its effect has ended: the test says when) and notes its effect there,
    // as the sound service does; stop_effect frees the slot.
    bool gives_slots = false;
    int slot_effects[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int count(int effect) const;
};
extern SoundLog sound_log;

// Headless Allegro at the given depth, the font, the pictures and the controls
// of the game, once per process; English, parallax on, a normal game.
void start_play_test(int depth = 32);

// Every value of the play state back to zero, the lists freed, the play bitmaps
// gone, no keys held, an empty sound log.
void reset_play_state();

// A game's set-up without its ticks: back_buffer and play_area, the stage built
// and started, score 0 and five lives; the stage banner is already over.
void set_up_stage(int stage);

// Overwrites cells of the built house with a picture in the stage maps' own
// characters (src/stages/README.md), row 0 first, starting at house column
// `column`. Floor ('.') becomes unpainted floor; '*' is painted floor and 't' a
// taken item's cell. A block ('O') is a gap with a block placed in the next
// free slot. Nothing is drawn.
void draw_cells(int column, const std::vector<std::string> &rows);

// The run-time value of a map character, as draw_cells writes it.
int cell_value_of(char c);

// The house_map index of a column and row.
int cell_of(int column, int row);

// Holds exactly these keys (Allegro scancodes); the next poll of the controls
// reads them.
void hold_keys(const std::vector<int> &scancodes);

// Runs the ticks of the play loop; the result of the last, PLAY_GOES_ON while
// the game goes on.
int run_ticks(int n, int32_t *score_out = nullptr);

// Places the painter at rest at a house position, facing right.
void place_painter(int x, int y);

// The number of cells whose value is unpainted floor (20 to 23).
int unpainted_cells();
// The number of paint animations of the given kind under way.
int paint_nodes_of_kind(int kind);

#endif
