// Records a game that paints the whole of stage 0 in the training mode, from its
// first tick to the build of stage 1, and writes it as a recording (see
// recording.h). Run through the target record_play.
//
// A small planner plays the stage through the real play loop, headless. Each
// time the painter stands at rest on a cell it takes the cheapest way to the
// nearest floor cell still to paint, one move at a time: a walk to the next
// cell (three steps, the direction held), or a jump over the next cell to the
// one beyond (an action button held through the crouch, then with the
// direction for six steps in the air, then let go for the landing). It never
// sets foot on a wall, a gap, a bomb, a trap floor or an eraser (which would
// turn the painted floor in view back); it jumps over them. It pays no heed to
// the enemies and the flyers, which cannot harm him in training: outside it
// the same input would lose its lives to them.
#include <allegro.h>

#include <cstdio>
#include <queue>
#include <vector>

#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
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

bool can_stand_on(int cell)
{
    unsigned char v = house_map[cell];
    return v != CELL_WALL && v != CELL_GAP && v != CELL_BOMB && v != CELL_ERASER && v != CELL_TRAP;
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
};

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
            for (int jump = 0; jump <= 1; jump++) {
                int over = neighbour(cell, d);
                int next = neighbour(cell, d, jump ? 2 : 1);
                if (next < 0 || !can_stand_on(next) || (jump && house_map[over] == CELL_WALL))
                    continue;
                int nc = c + (jump ? JUMP_COST : WALK_COST);
                if (cost[size_t(next)] >= 0 && cost[size_t(next)] <= nc)
                    continue;
                cost[size_t(next)] = nc;
                first[size_t(next)] = cell == from ? Move{d, jump != 0} : first[size_t(cell)];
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

int painter_cell()
{
    return player.x / TILE_SIZE * MAP_ROWS + player.y / TILE_SIZE;
}

// The move under way and how far it has come.
enum Stage { DECIDE, WALKING, CROUCHING, FLYING, LANDING, DONE };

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
    for (int tick = 0; tick < MAX_TICKS; tick++) {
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
            } else {
                target = neighbour(here, move.direction, move.jump ? 2 : 1);
                stage = move.jump ? CROUCHING : WALKING;
            }
        }

        TickInput input;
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
