// Records a normal game in which the painter crouches, jumps a gap, falls into
// one, dies on the trap floor and rides a lift both ways, and writes it as a
// recording (see recording.h). Run through the target record_play.
//
// No built-in stage holds a gap to jump, trap floor and a lift together, so the
// game starts in stage 21 (the warehouse): a tap of the button (a crouch alone),
// the jump over the gap at (10, 3), a step back into that gap (a life), and a
// jump over the trap switch at (16, 1) onto the trap floor (another life). Then
// the training mode is switched on and the stages are stepped back to stage 19
// (the courtyard), whose lift pads at (1, 6) and (40, 6) join the two ends of
// the house: a ride east, the view at the house's far end, a step off and back,
// a ride west, the view back at its start. The lives and the two deaths count in
// the normal game; the rides are the same in training.
//
// The plan is played through the real play loop, headless, one move at a time,
// and each move is checked as it ends. The enemies and the flyers can get in
// the way of a plan; when one goes wrong the game is played again with the next
// clock (the seed of the random numbers) until it goes through.
#include <allegro.h>

#include <cstdio>
#include <functional>
#include <queue>
#include <string>
#include <vector>

#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "recording.h"
#include "stages/stages.h"

namespace {

const int FIRST_STAGE = 21, LIFT_STAGE = 19;
const int CLOCK_TRIES = 100;
const int MAX_TICKS_PER_MOVE = 2000, MAX_TICKS = 8000;
const int DIRECTION_CONTROLS[4] = {CTRL_UP, CTRL_RIGHT, CTRL_DOWN, CTRL_LEFT};
const int COLUMN_STEP[4] = {0, 1, 0, -1};
const int ROW_STEP[4] = {-1, 0, 1, 0};

int columns()
{
    return map_cell_count / MAP_ROWS;
}

int cell_at(int column, int row)
{
    return column * MAP_ROWS + row;
}

int painter_cell()
{
    return cell_at(player.x / TILE_SIZE, player.y / TILE_SIZE);
}

bool on_grid()
{
    return player.x % TILE_SIZE == 0 && player.y % TILE_SIZE == 0;
}

bool at_rest()
{
    return player.state == PLAYER_WALK && player.step == 0 && on_grid() && !restart_pending &&
           banner_state == BANNER_DONE;
}

// Cells a walk may cross: floor of any kind, and nothing that acts.
bool walkable(int cell)
{
    unsigned char v = house_map[cell];
    return v >= CELL_UNPAINTED || v == CELL_TAKEN;
}

// The first direction of the shortest walk from `from` to `to` over walkable
// cells (`to` itself may be anything), or -1.
int first_step(int from, int to)
{
    std::vector<int> first(size_t(map_cell_count), -1);
    std::vector<bool> seen(size_t(map_cell_count), false);
    std::queue<int> queue;
    queue.push(from);
    seen[size_t(from)] = true;
    while (!queue.empty()) {
        int cell = queue.front();
        queue.pop();
        if (cell == to)
            return first[size_t(cell)];
        for (int d = 0; d < 4; d++) {
            int c = cell / MAP_ROWS + COLUMN_STEP[d], r = cell % MAP_ROWS + ROW_STEP[d];
            if (c < 0 || c >= columns() || r < 0 || r >= MAP_ROWS)
                continue;
            int next = cell_at(c, r);
            if (seen[size_t(next)] || (next != to && !walkable(next)))
                continue;
            seen[size_t(next)] = true;
            first[size_t(next)] = cell == from ? d : first[size_t(cell)];
            queue.push(next);
        }
    }
    return -1;
}

class Plan {
public:
    explicit Plan(Recording &r) : rec(r) {}

    std::string failure;
    // A fall or a death that the plan does not mean spoils it (an enemy's
    // touch, a flyer's catch); it fails at once, long before the game could end.
    bool may_lose_a_life = false;

    // One tick with this input; false once the game has ended or a move has
    // failed.
    bool tick(const TickInput &input)
    {
        if (!failure.empty())
            return false;
        if (rec.ticks.size() >= size_t(MAX_TICKS))
            return fail("too long a game");
        hold_input(input);
        rec.ticks.push_back(input);
        int32_t score_out = 0;
        if (play_tick(&score_out) != PLAY_GOES_ON)
            return fail("the game ended");
        if ((player.state == PLAYER_FALL || player.state == PLAYER_DIE) && !may_lose_a_life)
            return fail("a life lost that the plan did not mean");
        return true;
    }
    bool idle(int n)
    {
        for (int i = 0; i < n; i++)
            if (!tick(TickInput()))
                return false;
        return true;
    }
    // Ticks with no input until the condition holds.
    bool wait_until(const std::function<bool()> &done, const char *what)
    {
        for (int i = 0; i < MAX_TICKS_PER_MOVE; i++) {
            if (done())
                return true;
            if (!tick(TickInput()))
                return false;
        }
        return fail(std::string("waited in vain for ") + what);
    }
    bool keys(const std::vector<int> &scancodes)
    {
        TickInput input;
        input.keys = scancodes;
        return tick(input);
    }

    // Walks to the cell, one cell at a time.
    bool walk_to(int column, int row)
    {
        int target = cell_at(column, row);
        if (!wait_until(at_rest, "rest"))
            return false;
        while (painter_cell() != target) {
            int d = first_step(painter_cell(), target);
            if (d < 0)
                return fail("no way to " + where(column, row));
            if (!step(d))
                return false;
            if (painter_cell() != target && !wait_until(at_rest, "rest after a step"))
                return false;
        }
        return true;
    }
    // One cell that way: the direction held until the box lies on the next cell.
    bool step(int d)
    {
        int next = cell_at(painter_cell() / MAP_ROWS + COLUMN_STEP[d], painter_cell() % MAP_ROWS + ROW_STEP[d]);
        TickInput input;
        input.flags[DIRECTION_CONTROLS[d]] = 1;
        for (int i = 0; i < MAX_TICKS_PER_MOVE; i++) {
            if (!tick(input))
                return false;
            if (player.state != PLAYER_WALK)
                return true; // the cell acted: the caller looks at what it did
            if (player.step == 0 && on_grid() && painter_cell() == next)
                return true;
        }
        return fail("a step that never ended");
    }
    // The direction held until the painter leaves the walking state.
    bool walk_until_no_longer_walking(int d)
    {
        TickInput input;
        input.flags[DIRECTION_CONTROLS[d]] = 1;
        for (int i = 0; i < MAX_TICKS_PER_MOVE; i++) {
            if (!tick(input))
                return false;
            if (player.state != PLAYER_WALK)
                return true;
        }
        return fail("he walked on and on");
    }
    // A jump of two cells that way: the button held through the crouch, then
    // with the direction for six steps in the air, then let go for the landing.
    // The state he ends the landing in.
    bool jump(int d, int &landed_in)
    {
        if (!wait_until(at_rest, "rest before a jump"))
            return false;
        int from = painter_cell();
        int target = cell_at(from / MAP_ROWS + 2 * COLUMN_STEP[d], from % MAP_ROWS + 2 * ROW_STEP[d]);
        TickInput crouch, fly;
        crouch.flags[CTRL_ACTION1] = 1;
        fly.flags[CTRL_ACTION1] = 1;
        fly.flags[DIRECTION_CONTROLS[d]] = 1;
        for (int i = 0; player.state != PLAYER_JUMP; i++) {
            if (i > 8 || !tick(crouch))
                return fail("no jump from " + std::to_string(from));
        }
        for (int i = 0; !(player.step == 0 && on_grid() && painter_cell() == target); i++) {
            if (player.state != PLAYER_JUMP || !tick(fly))
                return fail("the jump from " + std::to_string(from) + " fell short");
        }
        if (!wait_until([] { return player.state != PLAYER_JUMP && player.state != PLAYER_LAND; }, "the landing"))
            return false;
        landed_in = player.state;
        return true;
    }
    // A tap of the button: a crouch and no jump.
    bool tap()
    {
        if (!wait_until(at_rest, "rest before a tap"))
            return false;
        TickInput press;
        press.flags[CTRL_ACTION1] = 1;
        if (!tick(press) || player.state != PLAYER_CROUCH)
            return fail("no crouch");
        return wait_until([] { return player.state == PLAYER_WALK; }, "the end of the crouch");
    }
    // The stage restarted after a lost life, the painter walking on the start cell.
    bool restarted(int lives_left)
    {
        if (!wait_until([] { return player.state == PLAYER_WALK && !restart_pending; }, "the restart"))
            return false;
        if (lives != lives_left || player.x != START_X || player.y != START_Y)
            return fail("lives " + std::to_string(lives) + " after the restart");
        return true;
    }
    bool ride_from_here(int to_column, int view)
    {
        if (player.state != PLAYER_LIFT)
            return fail("no ride from " + std::to_string(painter_cell()));
        if (!wait_until([] { return player.state != PLAYER_LIFT; }, "the end of the ride"))
            return false;
        if (player.x != to_column * TILE_SIZE || scroll_x != view)
            return fail("the ride ended at x " + std::to_string(player.x) + ", view " + std::to_string(scroll_x));
        return true;
    }
    bool expect(bool ok, const std::string &what)
    {
        return ok || fail(what);
    }

private:
    Recording &rec;
    bool fail(const std::string &why)
    {
        if (failure.empty())
            failure = why + " (tick " + std::to_string(rec.ticks.size()) + ", painter at " +
                      std::to_string(player.x) + ", " + std::to_string(player.y) + ", state " +
                      std::to_string(player.state) + ")";
        return false;
    }
    static std::string where(int column, int row)
    {
        return "(" + std::to_string(column) + ", " + std::to_string(row) + ")";
    }
};

bool play_the_plan(Plan &p)
{
    int landed = -1;
    // Stage 21: a crouch alone, then the jump over the gap at (10, 3).
    if (!p.tap() || !p.walk_to(9, 3) || !p.jump(DIR_RIGHT, landed))
        return false;
    if (!p.expect(landed == PLAYER_WALK && painter_cell() == cell_at(11, 3), "the jump over the gap"))
        return false;
    // Back into the gap: a fall, a life.
    p.may_lose_a_life = true;
    if (!p.walk_until_no_longer_walking(DIR_LEFT) || !p.expect(player.state == PLAYER_FALL, "no fall"))
        return false;
    if (!p.restarted(START_LIVES - 1))
        return false;
    p.may_lose_a_life = false;
    // Over the trap switch at (16, 1) onto the trap floor: a death, a life.
    if (!p.walk_to(15, 1) || !p.jump(DIR_RIGHT, landed))
        return false;
    p.may_lose_a_life = true;
    if (!p.expect(landed == PLAYER_WALK, "the landing on the trap floor") || !p.idle(1) ||
        !p.expect(player.state == PLAYER_DIE, "the trap floor did not kill"))
        return false;
    if (!p.restarted(START_LIVES - 2))
        return false;
    p.may_lose_a_life = false;
    // The training mode, and two stages back to stage 19.
    if (!p.keys({TRAINING_SWITCH_KEY_1, TRAINING_SWITCH_KEY_2}) || !p.idle(1))
        return false;
    for (int s = FIRST_STAGE; s > LIFT_STAGE; s--)
        if (!p.keys({KEY_F2}) || !p.idle(1))
            return false;
    if (!p.expect(play_current_stage() == LIFT_STAGE, "not in stage 19"))
        return false;
    // Onto the pad at (1, 6): a ride east to the house's far end.
    if (!p.walk_to(2, 6) || !p.step(DIR_LEFT) || !p.ride_from_here(40, max_scroll_x))
        return false;
    // Off the pad and back onto it: a ride west, the view back at the start.
    if (!p.idle(10) || !p.step(DIR_LEFT) || !p.step(DIR_RIGHT) || !p.ride_from_here(1, 0))
        return false;
    return p.idle(25);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s recording-file\n", argv[0]);
        return 2;
    }
    for (int attempt = 0; attempt < CLOCK_TRIES; attempt++) {
        Recording rec;
        rec.stage = FIRST_STAGE;
        rec.clock += attempt;
        begin_recorded_game(rec);
        Plan plan(rec);
        bool done = play_the_plan(plan);
        end_play();
        if (!done) {
            std::fprintf(stderr, "clock %ld: %s\n", long(rec.clock), plan.failure.c_str());
            continue;
        }
        const char *comment =
            "A normal game from stage 21: a crouch, a jump over a gap, a fall into it and a death on the\n"
            "trap floor (two lives), then the training mode, two stages back to stage 19, and its lift\n"
            "ridden east and back west. Made by tests/play/record_states.cpp\n"
            "(cmake --build build --target record_play).";
        if (!write_recording(argv[1], rec, comment)) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
        std::printf("%zu ticks recorded in %s\n", rec.ticks.size(), argv[1]);
        return 0;
    }
    std::fprintf(stderr, "the plan did not go through with any of %d clocks\n", CLOCK_TRIES);
    return 1;
}
