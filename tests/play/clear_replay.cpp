/*
 * Plays a recording through play_tick and finds events by comparing the game's globals after each
 * tick with those of the tick before. The starting values are read after begin_recorded_game, so
 * its setup counts as no event. The small functions below tie a stage and mode to a recording's
 * name and settings.
 */
#include "clear_replay.h"

#include <cstdio>
#include <cstdlib>

#include "controls.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"

ClearRun replay_clear(const Recording &r)
{
    ClearRun run;
    begin_recorded_game(r);
    int was_state = player.state;
    int was_lives = lives;
    int was_x[MAX_BLOCKS], was_y[MAX_BLOCKS];
    bool was_sliding[MAX_BLOCKS] = {};
    for (int i = 0; i < MAX_BLOCKS; i++) {
        was_x[i] = blocks.x[i];
        was_y[i] = blocks.y[i];
    }
    for (const TickInput &input : r.ticks) {
        hold_input(input);
        int32_t score_out = 0;
        int result = play_tick(&score_out);
        run.ticks++;
        // The tick that ends the game is counted in ticks, but none of its other changes are.
        if (result != PLAY_GOES_ON) {
            run.game_ended = true;
            break;
        }
        for (int c = 0; c < CONTROL_COUNT; c++) {
            if (controls[c] != input.flags[c]) {
                run.input_mismatches++;
                break;
            }
        }
        int s = player.state;
        // Only a change of state counts, so a jump lasting many ticks is one jump.
        if (s != was_state) {
            run.jumps += s == PLAYER_JUMP;
            run.lift_rides += s == PLAYER_LIFT;
            run.falls += s == PLAYER_FALL;
            run.deaths += s == PLAYER_DIE;
        }
        was_state = s;
        if (lives < was_lives)
            run.lives_lost += was_lives - lives;
        was_lives = lives;
        // A block that starts to slide 2 pixels a tick was pushed; a stage
        // that starts again puts it back at once, which is no push.
        for (int i = 0; i < block_count; i++) {
            int moved = std::abs(blocks.x[i] - was_x[i]) + std::abs(blocks.y[i] - was_y[i]);
            // Positions 100, 102, 104 are one push: the second step finds was_sliding already set.
            bool sliding = moved == 2;
            if (sliding && !was_sliding[i])
                run.block_pushes++;
            was_sliding[i] = sliding;
            was_x[i] = blocks.x[i];
            was_y[i] = blocks.y[i];
        }
        // Ticks count from 1, which leaves 0 to mean not yet cleared; later ticks cannot overwrite
        // the first clear.
        if (run.cleared_at == 0 && cells_left <= 0) {
            run.cleared_at = run.ticks;
            run.stage_at_clear = play_current_stage();
        }
    }
    run.training = training_mode != 0;
    run.lives_left = lives;
    end_play();
    return run;
}

std::string clear_recording_name(int stage, const std::string &mode)
{
    char name[64];
    // Stage 7 in mode "easy" gives "stage07_easy".
    std::snprintf(name, sizeof name, "stage%02d_%s", stage, mode.c_str());
    return name;
}

bool clear_mode_is_training(const std::string &mode)
{
    // The prefix matches "training_easy" as well.
    return mode.compare(0, 8, "training") == 0;
}

bool clear_mode_is_easy(const std::string &mode)
{
    return mode == "easy" || mode == "training_easy";
}
