// One game: set-up, then a tick of play per frame until the game is lost, the
// last stage is cleared or the player leaves from the pause menu, then
// tear-down. The tick advances every part of the stage in a fixed order, scrolls
// the view, counts the head-up numbers, waits nine seconds after a cleared
// stage before building the next, and carries the hidden training mode.
#ifndef WETPAINT_PLAY_LOOP_H
#define WETPAINT_PLAY_LOOP_H

#include <cstdint>

// The two keys that, held together, switch the training mode on (Allegro
// scancodes); in it KEY_F1 steps to the next stage and KEY_F2 to the one before.
extern const int TRAINING_SWITCH_KEY_1;
extern const int TRAINING_SWITCH_KEY_2;

// Runs a game from the start stage (0 to 39). Returns the number of stages
// completed (the stage in which the last life was lost, or 40 after the last
// stage) and writes the score to *score_out; returns 0 without writing the score
// when the player leaves from the pause menu or clears the last stage in
// training.
signed char run_play_loop(signed char start_stage, int32_t *score_out);

// The loop's three parts, for whoever drives the ticks one by one.
enum { PLAY_GOES_ON = -1 };
// Set-up: the play bitmaps, the first stage built, score and lives.
void begin_play(int start_stage);
// One tick. PLAY_GOES_ON, or the game's result once it has ended (and torn down).
int play_tick(int32_t *score_out);
// Tear-down: frees the back buffer, the play area and the far layer. The game's
// exits do it themselves; a driver that stops between ticks calls it.
void end_play();

// The stage being played (0 to 39).
int play_current_stage();

#endif
