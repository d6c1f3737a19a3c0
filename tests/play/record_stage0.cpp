// Records a game that paints the whole of stage 0 in the training mode, from its
// first tick to the build of stage 1, and writes it as a recording (see
// recording.h). Run through the target record_play.
//
// A small planner plays the stage through the real play loop, headless. Each
// time the painter stands at rest on a cell it takes the cheapest way to the
// nearest floor cell still to paint, one move at a time: a walk to the next
// cell (three steps, the direction held), a jump over the next cell to the one
// beyond (an action button held through the crouch, then with the direction
// for six steps in the air, then let go for the landing), or a ride on the
// belts. It never sets foot on a wall, a gap, a bomb, a trap floor, a lift pad
// or an eraser (which would turn the painted floor in view back); it jumps over
// them. A walk from cell to cell never comes within a belt's reach; a ride is
// one step onto the belts, which then carry the painter until he comes to rest
// on a cell, or until he jumps off them to a cell further on (the action button
// and the direction held from the moment of the jump until he is over that
// cell). The planner tries each ride beforehand with the painter's own movement
// and puts everything back: the game then plays the same input. It pays no heed
// to the enemies and the flyers, which cannot harm him in training: outside it
// the same input would lose its lives to them (and to nothing else: the trap
// floor, which kills there, is kept off too).
#include <allegro.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <queue>
#include <vector>

#include "devices.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "player.h"
#include "recording.h"
#include "stages/stages.h"

namespace {

const int MAX_TICKS = 20000;
const int DIRECTION_CONTROLS[4] = {CTRL_UP, CTRL_RIGHT, CTRL_DOWN, CTRL_LEFT};
const int COLUMN_STEP[4] = {0, 1, 0, -1};
const int ROW_STEP[4] = {-1, 0, 1, 0};
// What a move costs in ticks, roughly: a walk of one cell, a jump of two.
const int WALK_COST = 24, JUMP_COST = 65;

int columns()
{
    return map_cell_count / MAP_ROWS;
}

bool unpainted(int cell)
{
    return house_map[cell] >= CELL_UNPAINTED && house_map[cell] < CELL_PAINTED;
}

bool has_paint_node(int cell)
{
    for (PaintNode *n = paint_nodes; n; n = n->next)
        if (n->cell == cell)
            return true;
    return false;
}

bool to_paint(int cell)
{
    return unpainted(cell) && !has_paint_node(cell);
}

bool harmful(int v)
{
    return v == CELL_GAP || v == CELL_BOMB || v == CELL_ERASER || v == CELL_TRAP || v == CELL_LIFT;
}

bool can_stand_on(int cell)
{
    unsigned char v = house_map[cell];
    return v != CELL_WALL && v != CELL_CONVEYOR && !harmful(v);
}

int neighbour(int cell, int d, int distance = 1)
{
    int c = cell / MAP_ROWS + COLUMN_STEP[d] * distance, r = cell % MAP_ROWS + ROW_STEP[d] * distance;
    if (c < 0 || c >= columns() || r < 0 || r >= MAP_ROWS)
        return -1;
    return c * MAP_ROWS + r;
}

struct Move {
    int direction = -1;
    bool jump = false;
    // A ride on the belts: the input of each of its ticks, and the cell where
    // the painter comes to rest after them.
    std::vector<TickInput> ride;
    int ride_end = -1;
};

TickInput input_of(int direction, bool action)
{
    TickInput t;
    if (direction >= 0)
        t.flags[DIRECTION_CONTROLS[direction]] = 1;
    if (action)
        t.flags[CTRL_ACTION1] = 1;
    return t;
}

bool aligned()
{
    return player.step == 0 && player.x % TILE_SIZE == 0 && player.y % TILE_SIZE == 0;
}

int painter_cell()
{
    return player.x / TILE_SIZE * MAP_ROWS + player.y / TILE_SIZE;
}

// What a tick tried beforehand changes, put back when the try is over.
struct TryOut {
    Player saved_player = player;
    uint8_t saved_latch = jump_latch;
    SoundLog saved_log = sound_log;
    unsigned char saved_controls[CONTROL_COUNT];
    TryOut() { std::memcpy(saved_controls, controls, sizeof controls); }
    ~TryOut()
    {
        player = saved_player;
        jump_latch = saved_latch;
        sound_log = saved_log;
        std::memcpy(controls, saved_controls, sizeof controls);
    }
};

void set_controls(const TickInput &t)
{
    std::memcpy(controls, t.flags, sizeof controls);
}

// One tick of the painter as the play loop moves him, without the cells acting
// under him: the belts push a walking painter, then his state's handler runs
// (the crouch starting in the same tick as the walking handler would start it;
// the landing only counted down: the planner looks at its cell itself).
void try_tick(const TickInput &t)
{
    set_controls(t);
    if (player.state == PLAYER_WALK) {
        if (uint8_t push = belt_push())
            player.slide = push;
        if (t.flags[CTRL_ACTION1] && player.timer == 0) {
            player.state = PLAYER_CROUCH;
            player.timer = 7;
            player.frame = 0;
            player_state_crouch();
            return;
        }
        apply_player_slide();
        walk_player();
        if (player.timer != 0)
            player.timer--;
    } else if (player.state == PLAYER_LAND) {
        walk_player();
        if (player.timer != 0)
            player.timer--;
        else
            player.state = PLAYER_WALK;
    } else {
        player_state_handlers[player.state]();
    }
}

bool harmful_under_foot()
{
    int16_t cell;
    return harmful(footprint_value(player.x, player.y, &cell));
}

// From a jump started now toward `direction`, every cell he could land on: the
// ride so far, then the action button and the direction held until he is over
// that cell at the end of a step, then nothing.
void try_jumps_off(int direction, const std::vector<TickInput> &ride_so_far, std::vector<Move> &rides)
{
    TryOut launch;
    std::vector<TickInput> ride = ride_so_far;
    const TickInput held = input_of(direction, true);
    for (int t = 0; t < 100; t++) {
        bool in_air = player.state == PLAYER_JUMP || player.state == PLAYER_LAND;
        if (t > 0 && player.state == PLAYER_WALK)
            return;
        if (in_air && aligned() && can_stand_on(painter_cell())) {
            Move m;
            m.direction = direction;
            m.ride = ride;
            m.ride_end = painter_cell();
            rides.push_back(m);
        }
        try_tick(held);
        ride.push_back(held);
    }
}

// The rides that start with a step from `from` toward `direction`: the step
// brings the painter within reach of a belt, which carries him on until he
// rests on a cell; or he jumps off at the end of one of its pushes.
std::vector<Move> try_rides(int from, int direction)
{
    std::vector<Move> rides;
    TryOut whole_ride;
    player = Player();
    player.state = PLAYER_WALK;
    player.facing = direction;
    player.foot = 1;
    player.x = from / MAP_ROWS * TILE_SIZE;
    player.y = from % MAP_ROWS * TILE_SIZE;
    std::vector<TickInput> ride;
    bool pushed = false;
    for (int t = 0; t < 400; t++) {
        if (pushed && player.step == 0 && (player.slide & 15) == 0 && player.timer == 0)
            try_jumps_off(direction, ride, rides);
        TickInput input = input_of(t == 0 ? direction : -1, false);
        try_tick(input);
        ride.push_back(input);
        pushed = pushed || player.slide != 0;
        bool resting = player.step == 0 && (player.slide & 15) == 0 && belt_push() == 0;
        if (harmful_under_foot() || (!pushed && resting))
            break;
        if (pushed && resting) {
            if (aligned() && can_stand_on(painter_cell())) {
                Move m;
                m.direction = direction;
                m.ride = ride;
                m.ride_end = painter_cell();
                rides.push_back(m);
            }
            break;
        }
    }
    return rides;
}

// The rides from a cell, tried once: the belts and the cells they lead to do
// not change.
const std::vector<Move> &rides_from(int cell, int direction)
{
    static std::map<std::pair<int, int>, std::vector<Move>> known;
    auto key = std::make_pair(cell, direction);
    auto it = known.find(key);
    if (it == known.end())
        it = known.emplace(key, try_rides(cell, direction)).first;
    return it->second;
}

// The first move of the cheapest way from `from` to a cell that `wanted`
// accepts; no direction when there is none.
template <typename Wanted>
Move first_move_toward(int from, Wanted wanted)
{
    std::vector<int> cost(size_t(map_cell_count), -1);
    std::vector<Move> first(static_cast<size_t>(map_cell_count));
    typedef std::pair<int, int> Entry; // cost, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    cost[size_t(from)] = 0;
    queue.push({0, from});
    while (!queue.empty()) {
        auto [c, cell] = queue.top();
        queue.pop();
        if (c > cost[size_t(cell)])
            continue;
        if (cell != from && wanted(cell))
            return first[size_t(cell)];
        for (int d = 0; d < 4; d++) {
            for (const Move &ride : rides_from(cell, d)) {
                int next = ride.ride_end;
                int nc = c + int(ride.ride.size()) + WALK_COST;
                if (cost[size_t(next)] >= 0 && cost[size_t(next)] <= nc)
                    continue;
                cost[size_t(next)] = nc;
                first[size_t(next)] = cell == from ? ride : first[size_t(cell)];
                queue.push({nc, next});
            }
            for (int jump = 0; jump <= 1; jump++) {
                int over = neighbour(cell, d);
                int next = neighbour(cell, d, jump ? 2 : 1);
                if (next < 0 || !can_stand_on(next) || (jump && house_map[over] == CELL_WALL))
                    continue;
                int nc = c + (jump ? JUMP_COST : WALK_COST);
                if (cost[size_t(next)] >= 0 && cost[size_t(next)] <= nc)
                    continue;
                cost[size_t(next)] = nc;
                first[size_t(next)] = cell == from ? Move{d, jump != 0, {}, -1} : first[size_t(cell)];
                queue.push({nc, next});
            }
        }
    }
    return Move();
}

bool at_rest_on_a_cell()
{
    return player.state == PLAYER_WALK && player.step == 0 && player.x % TILE_SIZE == 0 &&
           player.y % TILE_SIZE == 0 && !restart_pending && banner_state == BANNER_DONE;
}

// The move under way and how far it has come.
enum Stage { DECIDE, WALKING, CROUCHING, FLYING, LANDING, RIDING, SETTLING, DONE };

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s recording-file\n", argv[0]);
        return 2;
    }
    Recording rec;
    begin_recorded_game(rec);

    Stage stage = DECIDE;
    Move move;
    int target = -1;
    size_t ride_tick = 0;
    for (int tick = 0; tick < MAX_TICKS; tick++) {
        if (stage == RIDING && ride_tick == move.ride.size())
            stage = SETTLING;
        if (stage == SETTLING && at_rest_on_a_cell()) {
            if (painter_cell() != target) {
                std::fprintf(stderr, "tick %d: the ride to cell %d ended on cell %d\n", tick, target, painter_cell());
                return 1;
            }
            stage = DECIDE;
        }
        if (stage == WALKING && at_rest_on_a_cell() && painter_cell() == target)
            stage = DECIDE;
        if (stage == CROUCHING && player.state == PLAYER_JUMP)
            stage = FLYING;
        if (stage == FLYING && player.step == 0 && painter_cell() == target && player.x % TILE_SIZE == 0 &&
            player.y % TILE_SIZE == 0)
            stage = LANDING;
        if (stage == LANDING && player.state != PLAYER_JUMP && player.state != PLAYER_LAND) {
            if (player.state != PLAYER_WALK || painter_cell() != target) {
                std::fprintf(stderr, "tick %d: the jump to cell %d went wrong\n", tick, target);
                return 1;
            }
            stage = DECIDE;
        }
        if (stage == DECIDE && at_rest_on_a_cell()) {
            int here = painter_cell();
            move = first_move_toward(here, to_paint);
            if (move.direction < 0 && unpainted(here)) // off the last cell, onto anything
                move = first_move_toward(here, [](int) { return true; });
            if (move.direction < 0) {
                stage = DONE;
            } else if (!move.ride.empty()) {
                target = move.ride_end;
                ride_tick = 0;
                stage = RIDING;
            } else {
                target = neighbour(here, move.direction, move.jump ? 2 : 1);
                stage = move.jump ? CROUCHING : WALKING;
            }
        }

        TickInput input;
        if (stage == RIDING)
            input = move.ride[ride_tick++];
        if (tick == 0)
            input.keys = {TRAINING_SWITCH_KEY_1, TRAINING_SWITCH_KEY_2};
        if (stage == WALKING || stage == FLYING)
            input.flags[DIRECTION_CONTROLS[move.direction]] = 1;
        if (stage == CROUCHING || stage == FLYING)
            input.flags[CTRL_ACTION1] = 1;
        hold_input(input);
        rec.ticks.push_back(input);
        int32_t score_out = 0;
        if (play_tick(&score_out) != PLAY_GOES_ON) {
            std::fprintf(stderr, "the game ended in tick %d\n", tick);
            return 1;
        }
        if (play_current_stage() == 1) {
            end_play();
            const char *comment =
                "Stage 0 painted in the training mode, from the first tick to the build of stage 1.\n"
                "Made by tests/play/record_stage0.cpp (cmake --build build --target record_play).";
            if (!write_recording(argv[1], rec, comment)) {
                std::fprintf(stderr, "cannot write %s\n", argv[1]);
                return 1;
            }
            std::printf("%zu ticks recorded in %s\n", rec.ticks.size(), argv[1]);
            return 0;
        }
    }
    std::fprintf(stderr, "stage 0 was not cleared in %d ticks (%d cells left, painter at %d, %d)\n", MAX_TICKS,
                 cells_left, player.x, player.y);
    for (int r = 0; r < MAP_ROWS; r++) {
        for (int c = 0; c < columns(); c++) {
            int cell = c * MAP_ROWS + r, v = house_map[cell];
            std::fputc(v == CELL_WALL ? '#' : v == CELL_GAP ? ' ' : unpainted(cell) ? '.' : v >= CELL_PAINTED ? '*' : 'o',
                       stderr);
        }
        std::fputc('\n', stderr);
    }
    return 1;
}
