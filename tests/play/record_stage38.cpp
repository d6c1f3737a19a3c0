// Records a normal game (no training) begun on stage 38, the grand tour, and
// writes it as a recording (see recording.h). Run through the target
// record_play.
//
// The input is a fixed script of moves, played through the real play loop:
// the painter walks to the belts of row 1 and is carried over the first pit,
// jumps the trap floor to the switch and turns it off, crosses the dead floor
// to the bomb, arms it and gets away before it goes off among the creatures,
// rides the block over the second pit and meets the chasers beyond it, who
// catch him. The creatures and their random numbers take their own course from
// the recording's clock; the script's waits were found by trying, and when the
// creatures still catch him before the end the game is played again with the
// next clock. What came of each move is printed, for whoever changes it.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "recording.h"

namespace {

const int STAGE = 38;
const int DIRECTION_CONTROLS[4] = {CTRL_UP, CTRL_RIGHT, CTRL_DOWN, CTRL_LEFT};
// A cell is three steps of 8 ticks.
const int CELL_TICKS = 24, STEP_TICKS = 8;
const int NONE = -1;
const int CLOCK_TRIES = 300, CAREFUL_TICKS = 200;

struct Move {
    const char *what;
    int direction; // held, or NONE
    bool action;   // an action button held
    int ticks;
    bool careful = false; // then waits on until no creature is near
};

// A walk of some cells, the direction held.
Move walk(const char *what, int direction, int cells)
{
    return {what, direction, false, cells * CELL_TICKS};
}

// A step of 16 pixels: the direction tapped, the step left to run out.
std::vector<Move> step(const char *what, int direction)
{
    return {{what, direction, false, 1}, {"", NONE, false, STEP_TICKS - 1}};
}

Move wait(const char *what, int ticks)
{
    return {what, NONE, false, ticks};
}

// A wait of at least `ticks`, and then on until no creature is in the
// painter's column or the next ones, nor within three cells in his row or the
// next ones (at most CAREFUL_TICKS more).
Move watch(const char *what, int ticks)
{
    return {what, NONE, false, ticks, true};
}

bool creature_near()
{
    for (int e = 0; e < enemy_count; e++)
        if (enemies.status[e] == ENEMY_ALIVE &&
            ((std::abs(enemies.x[e] - player.x) <= 48 + 16) ||
             (std::abs(enemies.x[e] - player.x) <= 3 * 48 && std::abs(enemies.y[e] - player.y) <= 48 + 16)))
            return true;
    return false;
}

// A jump over the next cell to the one beyond: the button held through the
// crouch, then with the direction for six steps, then let go for the landing,
// and the walking ticks before the next crouch can start.
std::vector<Move> jump(const char *what, int direction)
{
    return {{what, NONE, true, 8}, {"", direction, true, 6 * STEP_TICKS}, {"", NONE, false, 9 + 8}};
}

std::vector<Move> script()
{
    std::vector<Move> s;
    auto add = [&](const std::vector<Move> &m) { s.insert(s.end(), m.begin(), m.end()); };
    s.push_back(wait("the stage starts", 1));
    s.push_back(walk("down to the bottom row", DIR_DOWN, 2));
    s.push_back(watch("waiting for the creatures of the bottom row", 80));
    s.push_back(walk("along the bottom row", DIR_RIGHT, 7));
    s.push_back(watch("waiting for column 10 to clear", 30));
    s.push_back(walk("up to row 1", DIR_UP, 5));
    add(step("onto the belts of row 1", DIR_RIGHT));
    s.push_back(wait("carried over the first pit", 120));
    s.push_back(watch("waiting beyond the belts", 150));
    s.push_back(walk("down to row 3", DIR_DOWN, 2));
    s.push_back(walk("right to the trap floor", DIR_RIGHT, 2));
    s.push_back(watch("waiting by the trap floor", 110));
    s.push_back(walk("up round it", DIR_UP, 1));
    s.push_back(walk("right to row 2's first trap cell", DIR_RIGHT, 1));
    add(jump("over the first trap cell", DIR_RIGHT));
    s.push_back(walk("to the second", DIR_RIGHT, 1));
    s.push_back(watch("waiting before the second jump", 100));
    add(jump("over the second trap cell", DIR_RIGHT));
    s.push_back(walk("down to row 3 again", DIR_DOWN, 1));
    s.push_back(watch("waiting below it", 120));
    s.push_back(walk("onto the switch", DIR_RIGHT, 2));
    s.push_back(walk("back over the dead floor to the bomb", DIR_LEFT, 5));
    s.push_back(walk("away from the bomb", DIR_RIGHT, 3));
    s.push_back(wait("the bomb goes off", 130));
    s.push_back(wait("waiting for the blast to end", 20));
    s.push_back(walk("to the block", DIR_RIGHT, 3));
    add(step("onto the block", DIR_RIGHT));
    add(step("", DIR_RIGHT));
    s.push_back(wait("the block carries him over the second pit", 130));
    s.push_back(walk("off the block", DIR_RIGHT, 1));
    s.push_back(walk("toward the chasers", DIR_RIGHT, 3));
    s.push_back(wait("the chasers come", 400));
    return s;
}

TickInput input_of(const Move &m)
{
    TickInput t;
    if (m.direction != NONE)
        t.flags[DIRECTION_CONTROLS[m.direction]] = 1;
    if (m.action)
        t.flags[CTRL_ACTION1] = 1;
    return t;
}

// One game with the recording's clock: true when the script went through as
// meant, no life lost before the chasers come and one lost to them.
bool play_the_script(Recording &rec, bool verbose)
{
    begin_recorded_game(rec);
    int tick = 0;
    bool ok = true;
    const std::vector<Move> moves = script();
    for (size_t k = 0; k < moves.size() && ok; k++) {
        const Move &m = moves[k];
        bool last = k + 1 == moves.size();
        TickInput input = input_of(m);
        for (int i = 0; i < m.ticks; i++, tick++) {
            hold_input(input);
            rec.ticks.push_back(input);
            int32_t score_out = 0;
            if (play_tick(&score_out) != PLAY_GOES_ON) {
                if (verbose)
                    std::fprintf(stderr, "the game ended in tick %d\n", tick);
                ok = false;
                break;
            }
        }
        for (int i = 0; ok && m.careful && i < CAREFUL_TICKS && creature_near(); i++, tick++) {
            hold_input(TickInput());
            rec.ticks.push_back(TickInput());
            int32_t score_out = 0;
            ok = play_tick(&score_out) == PLAY_GOES_ON;
        }
        if (!last && lives != START_LIVES)
            ok = false;
        if (last && lives != START_LIVES - 1)
            ok = false;
        if (*m.what && verbose)
            std::printf("%5d %-45s painter (%4d, %3d) state %d, lives %d, score %6d, trap %4d, bomb %3d, blocks %d %d\n",
                        tick, m.what, player.x, player.y, player.state, lives, score, trap_phase, bomb_states[0],
                        blocks.x[0], blocks.x[1]);
    }
    end_play();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s recording-file\n", argv[0]);
        return 2;
    }
    // The creatures can get in the way of the script; then the game is played
    // again with the next clock (the seed of the random numbers).
    for (int attempt = 0; attempt < CLOCK_TRIES; attempt++) {
        Recording rec;
        rec.stage = STAGE;
        rec.clock += attempt;
        if (!play_the_script(rec, false)) {
            std::fprintf(stderr, "clock %ld: a life lost before the chasers came\n", long(rec.clock));
            continue;
        }
        Recording shown;
        shown.stage = STAGE;
        shown.clock = rec.clock;
        play_the_script(shown, true);
        const char *comment =
            "A normal game on stage 38: belts, trap floor and switch, a bomb, a block ferry, chasers.\n"
            "Made by tests/play/record_stage38.cpp (cmake --build build --target record_play).";
        if (!write_recording(argv[1], rec, comment)) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
        std::printf("%zu ticks recorded in %s with clock %ld\n", rec.ticks.size(), argv[1], long(rec.clock));
        return 0;
    }
    std::fprintf(stderr, "the script did not go through with any of %d clocks\n", CLOCK_TRIES);
    return 1;
}
