// A recording that clears a stage, played back through the real play loop, and
// what it took: the ticks until the stage was cleared, the jumps, the lift
// rides, the block pushes, and the lives lost on the way. The replay test of the
// clearing recordings (clear_test.cpp) and the automated player that makes them
// (tools/player, clear_stages) both measure with it.
#ifndef WETPAINT_TESTS_PLAY_CLEAR_REPLAY_H
#define WETPAINT_TESTS_PLAY_CLEAR_REPLAY_H

#include <string>

#include "recording.h"

struct ClearRun {
    int ticks = 0;        // played
    int cleared_at = 0;   // the tick (from 1) after which no floor was left to paint; 0 never
    int stage_at_clear = -1;
    bool game_ended = false;
    bool training = false; // the training mode was on at the end
    int input_mismatches = 0; // ticks whose controls were not the recorded ones
    int jumps = 0;        // crouches that became jumps
    int lift_rides = 0;
    int block_pushes = 0; // blocks set sliding
    int falls = 0;        // into a gap
    int deaths = 0;       // killed: trap floor, creature, bomb, a flyer's catch
    int lives_lost = 0;
    int lives_left = 0;
};

ClearRun replay_clear(const Recording &r);

// The file name of the recording of a stage in a mode ("training",
// "training_easy", "normal", "easy"), and the mode's settings.
std::string clear_recording_name(int stage, const std::string &mode);
bool clear_mode_is_training(const std::string &mode);
bool clear_mode_is_easy(const std::string &mode);

#endif
