// Recorded games: the input of every tick of a game, in a text file that reads
// and diffs well, and a way to play one back through the real play loop.
//
// The file (see README.md):
//     wetpaint-recording 1
//     stage 0          the start stage
//     easy 0           a normal (0) or an easy (1) game
//     parallax 1       the parallax option
//     language 1       0 Spanish, 1 English
//     clock 1000000    what time() reads: the random seed of start-up and builds
//     depth 32         the colour depth
//     cleared 2345     (optional) the tick in which the stage is cleared, counted
//                      from 1: a recording of tools/player's clear_stages
//     ticks
//     <count> <flags> [keys]   one record: the input of `count` ticks in a row
//     end
// <flags> are the 14 control flags in CTRL_ order, one character each, '.' when
// the control is not set: ^ 9 > 3 v 1 < 7 (the eight directions, up first, going
// round clockwise as on a numeric pad), then A P B C D E (action 1, pause,
// actions 2 to 5). [keys] are the keys the play loop reads itself, by name (T,
// Y, F1, F2, ...). Lines starting with '#' are comments.
#ifndef WETPAINT_TESTS_PLAY_RECORDING_H
#define WETPAINT_TESTS_PLAY_RECORDING_H

#include <ctime>
#include <string>
#include <vector>

#include "controls.h"

struct TickInput {
    unsigned char flags[CONTROL_COUNT] = {};
    std::vector<int> keys; // Allegro scancodes
    bool operator==(const TickInput &o) const;
};

struct Recording {
    int stage = 0;
    int easy = 0;
    int parallax = 1;
    int language = 1;
    std::time_t clock = 1000000;
    int depth = 32;
    int cleared = 0; // the tick that clears the start stage (from 1); 0 for none claimed
    std::vector<TickInput> ticks; // one per tick
};

bool read_recording(const std::string &path, Recording &out, std::string &error);
bool write_recording(const std::string &path, const Recording &r, const std::string &comment);

// The name of a key that recordings may hold, and back (-1 for none).
std::string key_name(int scancode);
int key_of_name(const std::string &name);

// Holds the keys that give this input: the default key of each set control
// (both neighbours for a diagonal) and the raw keys.
void hold_input(const TickInput &input);

// Sets up a game as the recording says (a fresh play state, the settings, the
// clock and the start-up's seed) and runs begin_play.
void begin_recorded_game(const Recording &r);

#endif
