// How the enemies move, kind by kind, as rules of the play state: which cells
// stop them, the bouncers' turns, the wanderers' odds, the chasers' choices and
// their ties, fleeing under the hunter power, and the extra steps toward the
// painter; and the invariants every kind keeps on every stage.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "enemy_moves.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "stage_builder.h"
#include "stages/stages.h"

namespace {

const char *way_name(int d)
{
    static const char *names[] = {"up", "right", "down", "left"};
    return d >= 0 && d < 4 ? names[d] : "?";
}

class EnemyMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_play_test();
        set_up_stage(0);
        // Nothing but walls, for each test to carve its corridors into.
        for (int i = 0; i < map_cell_count; i++)
            house_map[i] = CELL_WALL;
        enemy_count = 1;
        player.state = PLAYER_WALK;
        place_painter(48 * 25, 0); // far off, unless a test brings him near
    }
    void TearDown() override { reset_play_state(); }

    // Slot 0 at rest on a cell, going that way.
    static void put_enemy(int kind, int column, int row, int dir)
    {
        enemies.kind[0] = kind;
        enemies.status[0] = ENEMY_ALIVE;
        enemies.x[0] = column * 48;
        enemies.y[0] = row * 48;
        enemies.dir[0] = dir;
        enemies.facing_right[0] = kind <= ENEMY_BOUNCE_CHASE ? dir == DIR_RIGHT : 0;
        enemies.anim[0] = 0;
        enemies.sprite[0] = 2 * 22;
    }

    static void move(int ticks = 1)
    {
        for (int t = 0; t < ticks; t++)
            enemy_move_handlers[enemies.kind[0]](0);
    }

    // The ways taken from (column, row) by `trials` decisions, each from a
    // fresh start going `dir`, under a fixed seed.
    static std::map<int, int> decisions(int kind, int column, int row, int dir, int trials)
    {
        std::srand(20240611);
        std::map<int, int> taken;
        for (int i = 0; i < trials; i++) {
            put_enemy(kind, column, row, dir);
            move();
            taken[enemies.dir[0] & 3]++; // the way, without the mark of an extra step
        }
        return taken;
    }
};

// A crossing of four corridors centred on (7, 3).
const std::vector<std::string> CROSSING = {"", "", "   .", "  ...", "   .", "", ""};

} // namespace

// Walls, gaps, lift pads and belts stop an enemy, and so do the top and bottom
// of the house; every other cell may be entered. Its own cell plays no part.
TEST_F(EnemyMoves, OnlyWallsGapsLiftPadsBeltsAndTheRowEdgesBlock)
{
    const std::string walkable = ".*txBEF12s+$S";
    const std::string blocking = "# L<";
    for (char c : walkable + blocking) {
        bool blocks = blocking.find(c) != std::string::npos;
        draw_cells(6, {"", "", "", std::string("#") + c + c, "", "", ""});
        draw_cells(8, {"", "", std::string(1, c), "", std::string(1, c), "", ""});
        int16_t cell = static_cast<int16_t>(cell_of(7, 3));
        EXPECT_EQ(is_enemy_move_blocked(cell, DIR_RIGHT), blocks) << "'" << c << "' to the right";
        draw_cells(6, {"", "", std::string(3, c), "", std::string(3, c), "", ""});
        EXPECT_EQ(is_enemy_move_blocked(cell, DIR_UP), blocks) << "'" << c << "' above";
        EXPECT_EQ(is_enemy_move_blocked(cell, DIR_DOWN), blocks) << "'" << c << "' below";
        draw_cells(6, {"", "", "", std::string(1, c), "", "", ""});
        EXPECT_EQ(is_enemy_move_blocked(cell, DIR_LEFT), blocks) << "'" << c << "' to the left";
    }
    // The top and bottom rows, with floor all round.
    draw_cells(6, {"...", "...", "", "", "", "...", "..."});
    EXPECT_EQ(is_enemy_move_blocked(static_cast<int16_t>(cell_of(7, 0)), DIR_UP), 1);
    EXPECT_EQ(is_enemy_move_blocked(static_cast<int16_t>(cell_of(7, 0)), DIR_DOWN), 0);
    EXPECT_EQ(is_enemy_move_blocked(static_cast<int16_t>(cell_of(7, 6)), DIR_DOWN), 1);
    EXPECT_EQ(is_enemy_move_blocked(static_cast<int16_t>(cell_of(7, 6)), DIR_UP), 0);
}

// A bouncer turns where the cell ahead of it in its row blocks and walks over
// everything else, never leaving its row, whatever lies above and below.
TEST_F(EnemyMoves, ABouncerTurnsAtWallsGapsLiftPadsAndBelts)
{
    struct Case {
        char ahead;
        int turns_at; // the column at which it turns back
    };
    const Case cases[] = {
        {'#', 8}, {' ', 8}, {'L', 8}, {'<', 8}, // stopped before column 9
        {'x', 11}, {'B', 11}, {'$', 11}, {'E', 11}, {'s', 11}, {'*', 11}, // walked over
    };
    for (int kind : {ENEMY_BOUNCE, ENEMY_BOUNCE_CHASE}) {
        for (const Case &c : cases) {
            // Row 3 runs from column 5 to 11; the rows around it are open floor.
            draw_cells(4, {"", "", "#.........#", std::string("#....") + c.ahead + "..#", "#.........#"});
            put_enemy(kind, 5, 3, DIR_RIGHT);
            int most = 0, least = 1 << 30, rows = 0;
            for (int t = 0; t < 400; t++) {
                move();
                most = std::max(most, enemies.x[0]);
                least = std::min(least, enemies.x[0]);
                rows += enemies.y[0] != 3 * 48;
            }
            EXPECT_EQ(most, c.turns_at * 48) << "'" << c.ahead << "', kind " << kind;
            EXPECT_EQ(least, 5 * 48) << "'" << c.ahead << "', kind " << kind;
            EXPECT_EQ(rows, 0) << "it left its row";
        }
    }
}

// In a corridor the wanderer goes on; at a dead end it turns back without a
// random number drawn.
TEST_F(EnemyMoves, AWandererKeepsToItsCorridorAndReversesAtADeadEnd)
{
    draw_cells(4, {"", "", "", "#.....#", "", "", ""});
    put_enemy(ENEMY_WANDER, 5, 3, DIR_RIGHT);
    move(4 * 48 / 2);
    EXPECT_EQ(enemies.x[0], 9 * 48);
    EXPECT_EQ(enemies.dir[0], DIR_RIGHT);
    EXPECT_EQ(enemies.facing_right[0], 1);
    std::srand(77);
    int first = std::rand();
    std::srand(77);
    move(); // at the dead end, column 9
    EXPECT_EQ(enemies.dir[0], DIR_LEFT);
    EXPECT_EQ(enemies.facing_right[0], 0);
    EXPECT_EQ(enemies.x[0], 9 * 48 - 2);
    EXPECT_EQ(std::rand(), first) << "a random number was drawn at the dead end";
}

// At a crossing a wanderer goes on 3/7 of the time and turns each way 2/7; at
// a T whose stem is its way, each turn half of the time; with forward and one
// turn open, forward 3/5. Never back.
TEST_F(EnemyMoves, TheWanderersOdds)
{
    struct Case {
        const char *what;
        std::vector<std::string> map;
        std::map<int, double> share; // by the way taken
    };
    const Case cases[] = {
        {"a crossing", CROSSING, {{DIR_RIGHT, 3.0 / 7}, {DIR_UP, 2.0 / 7}, {DIR_DOWN, 2.0 / 7}}},
        {"a T", {"", "", "   .", "  ..", "   .", "", ""}, {{DIR_UP, 0.5}, {DIR_DOWN, 0.5}}},
        {"forward and a turn", {"", "", "   .", "  ...", "", "", ""}, {{DIR_RIGHT, 0.6}, {DIR_UP, 0.4}}},
    };
    const int trials = 14000;
    for (const Case &c : cases) {
        draw_cells(4, c.map);
        std::map<int, int> taken = decisions(ENEMY_WANDER, 7, 3, DIR_RIGHT, trials);
        int counted = 0;
        for (const auto &[way, share] : c.share) {
            EXPECT_NEAR(double(taken[way]) / trials, share, 0.015) << c.what << ", " << way_name(way);
            counted += taken[way];
        }
        EXPECT_EQ(counted, trials) << c.what << ": a way that is not open, or back";
        for (int i = 0; i < map_cell_count; i++)
            house_map[i] = CELL_WALL;
    }
}

// After an extra step the wanderer goes on at its next cell without a draw if
// it can, and draws as usual if it cannot.
TEST_F(EnemyMoves, AfterALungeTheWandererKeepsForward)
{
    draw_cells(4, CROSSING);
    std::srand(5);
    int first = std::rand();
    std::srand(5);
    put_enemy(ENEMY_WANDER, 7, 3, DIR_UP + LUNGE_FLAG);
    move();
    EXPECT_EQ(enemies.dir[0], DIR_UP);
    EXPECT_EQ(enemies.y[0], 3 * 48 - 2);
    EXPECT_EQ(std::rand(), first) << "it drew a random number";
    // Forward walled off: the turns as drawn.
    draw_cells(4, {"", "", "   #"});
    std::map<int, int> taken;
    for (int i = 0; i < 200; i++) {
        put_enemy(ENEMY_WANDER, 7, 3, DIR_UP + LUNGE_FLAG);
        move();
        taken[enemies.dir[0]]++;
    }
    EXPECT_GT(taken[DIR_LEFT], 50);
    EXPECT_GT(taken[DIR_RIGHT], 50);
    EXPECT_EQ(taken[DIR_LEFT] + taken[DIR_RIGHT], 200);
    EXPECT_EQ(enemies.facing_right[0], enemies.dir[0] == DIR_RIGHT);
}

// A chaser going right at a crossing rates each open way by the distance from
// its next cell to the painter; ties go by the random rotation k.
TEST_F(EnemyMoves, TheChaserTakesTheNearestWayAndTiesGoByTheRotation)
{
    draw_cells(4, CROSSING);
    const int x = 7 * 48, y = 3 * 48;
    struct Case {
        const char *what;
        int px, py;
        int way[3]; // for k = 0, 1, 2
    };
    const Case cases[] = {
        {"ahead in the row", x + 96, y, {DIR_RIGHT, DIR_RIGHT, DIR_RIGHT}},
        {"ahead and above: forward and up tie", x + 96, y - 96, {DIR_UP, DIR_RIGHT, DIR_UP}},
        {"ahead and below: forward and down tie", x + 96, y + 96, {DIR_RIGHT, DIR_RIGHT, DIR_DOWN}},
        {"behind: all three tie", x - 48, y, {DIR_UP, DIR_RIGHT, DIR_DOWN}},
        {"straight above", x, y - 144, {DIR_UP, DIR_UP, DIR_UP}},
    };
    for (const Case &c : cases) {
        bool seen[3] = {};
        for (unsigned seed = 1; seed < 40; seed++) {
            std::srand(seed);
            int k = std::rand() % 3;
            seen[k] = true;
            std::srand(seed);
            place_painter(c.px, c.py);
            put_enemy(ENEMY_CHASE, 7, 3, DIR_RIGHT);
            move();
            EXPECT_EQ(enemies.dir[0], c.way[k]) << c.what << ", k " << k << ": went " << way_name(enemies.dir[0]);
        }
        EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    }
}

// Under the hunter power the chaser takes the open way that leads farthest from
// the painter, and never back but at a dead end.
TEST_F(EnemyMoves, UnderTheHunterTheChaserFlees)
{
    const int x = 7 * 48, y = 3 * 48;
    struct Case {
        const char *what;
        std::vector<std::string> map;
        int px, py;
        std::vector<int> ways; // the ways it may take
    };
    const Case cases[] = {
        {"at a crossing, the painter ahead", CROSSING, x + 96, y, {DIR_UP, DIR_DOWN}},
        {"at a crossing, the painter above", CROSSING, x + 48, y - 96, {DIR_DOWN}},
        {"forward and up open, the painter above", {"", "", "   .", "  ...", "", "", ""}, x, y - 96, {DIR_RIGHT}},
        {"only up open, the painter above", {"", "", "   .", "  ..", "", "", ""}, x, y - 96, {DIR_UP}},
        {"at a dead end", {"", "", "", "  ..", "", "", ""}, x - 96, y, {DIR_LEFT}},
    };
    power_up = POWER_HUNTER;
    for (const Case &c : cases) {
        for (int i = 0; i < map_cell_count; i++)
            house_map[i] = CELL_WALL;
        draw_cells(4, c.map);
        place_painter(c.px, c.py);
        std::map<int, int> taken = decisions(ENEMY_CHASE, 7, 3, DIR_RIGHT, 30);
        int allowed = 0;
        for (int w : c.ways)
            allowed += taken[w];
        EXPECT_EQ(allowed, 30) << c.what;
    }
    // Without the hunter it comes for him.
    power_up = POWER_NONE;
    draw_cells(4, CROSSING);
    place_painter(x, y - 96);
    EXPECT_EQ(decisions(ENEMY_CHASE, 7, 3, DIR_RIGHT, 30)[DIR_UP], 30);
}

// While the painter does not walk a chaser wanders, with the wanderer's odds.
TEST_F(EnemyMoves, TheChaserWandersWhileThePainterIsOffTheFloor)
{
    draw_cells(4, CROSSING);
    place_painter(7 * 48 + 96, 3 * 48);
    for (int kind : {ENEMY_CHASE, ENEMY_CHASE_LUNGE}) {
        player.state = PLAYER_WALK;
        EXPECT_EQ(decisions(kind, 7, 3, DIR_RIGHT, 700)[DIR_RIGHT], 700) << "kind " << kind;
        for (int state : {PLAYER_CROUCH, PLAYER_JUMP, PLAYER_LAND, PLAYER_FALL, PLAYER_DIE, PLAYER_LIFT}) {
            player.state = state;
            std::map<int, int> taken = decisions(kind, 7, 3, DIR_RIGHT, 700);
            EXPECT_NEAR(taken[DIR_RIGHT], 300, 50) << "kind " << kind << ", painter state " << state;
            EXPECT_NEAR(taken[DIR_UP], 200, 50) << "kind " << kind << ", painter state " << state;
            EXPECT_NEAR(taken[DIR_DOWN], 200, 50) << "kind " << kind << ", painter state " << state;
        }
    }
}

// The extra steps: 4 pixels a tick toward a painter ahead in line (after at
// most one tick of 2), 2 a tick away from him or out of line; the horizontal
// ones only while he walks, the vertical ones always.
TEST_F(EnemyMoves, LungesDoubleTheSpeedTowardThePainter)
{
    struct Case {
        const char *what;
        int kind;
        bool vertical;    // along column 7 downward, else along row 3 to the right
        int offset;       // where the painter stands along the way from the start
        int across;       // and across it
        int state;
        int speed;        // pixels per tick after the first tick
    };
    const Case cases[] = {
        {"bouncer, painter ahead", ENEMY_BOUNCE_CHASE, false, 400, 0, PLAYER_WALK, 4},
        {"bouncer, painter ahead, 46 below", ENEMY_BOUNCE_CHASE, false, 400, 46, PLAYER_WALK, 4},
        {"bouncer, painter ahead, 48 below", ENEMY_BOUNCE_CHASE, false, 400, 48, PLAYER_WALK, 2},
        {"bouncer, painter behind", ENEMY_BOUNCE_CHASE, false, -40, 0, PLAYER_WALK, 2},
        {"bouncer, painter ahead, jumping", ENEMY_BOUNCE_CHASE, false, 400, 0, PLAYER_JUMP, 2},
        {"plain bouncer, painter ahead", ENEMY_BOUNCE, false, 400, 0, PLAYER_WALK, 2},
        {"wanderer, painter ahead", ENEMY_WANDER_LUNGE, false, 400, 0, PLAYER_WALK, 4},
        {"wanderer, painter ahead, jumping", ENEMY_WANDER_LUNGE, false, 400, 0, PLAYER_JUMP, 2},
        {"wanderer, painter behind", ENEMY_WANDER_LUNGE, false, -40, 0, PLAYER_WALK, 2},
        {"wanderer, painter below", ENEMY_WANDER_LUNGE, true, 200, 0, PLAYER_WALK, 4},
        {"wanderer, painter below, jumping", ENEMY_WANDER_LUNGE, true, 200, 0, PLAYER_JUMP, 4},
        {"wanderer, painter below, 46 aside", ENEMY_WANDER_LUNGE, true, 200, -46, PLAYER_LIFT, 4},
        {"wanderer, painter below, 48 aside", ENEMY_WANDER_LUNGE, true, 200, 48, PLAYER_WALK, 2},
        {"chaser, painter ahead", ENEMY_CHASE_LUNGE, false, 400, 0, PLAYER_WALK, 4},
        {"chaser, painter ahead, jumping", ENEMY_CHASE_LUNGE, false, 400, 0, PLAYER_JUMP, 2},
        {"chaser, painter below, jumping", ENEMY_CHASE_LUNGE, true, 200, 0, PLAYER_JUMP, 4},
        {"plain chaser, painter ahead", ENEMY_CHASE, false, 400, 0, PLAYER_WALK, 2},
    };
    for (const Case &c : cases) {
        for (int i = 0; i < map_cell_count; i++)
            house_map[i] = CELL_WALL;
        // A corridor along row 3 from column 3 to 14, or down column 7 from row 0 to 6.
        if (c.vertical)
            draw_cells(7, {".", ".", ".", ".", ".", ".", "."});
        else
            draw_cells(3, {"", "", "", "............", "", "", ""});
        int sx = c.vertical ? 7 * 48 : 3 * 48, sy = c.vertical ? 0 : 3 * 48;
        put_enemy(c.kind, sx / 48, sy / 48, c.vertical ? DIR_DOWN : DIR_RIGHT);
        if (c.vertical)
            place_painter(sx + c.across, sy + c.offset);
        else
            place_painter(sx + c.offset, sy + c.across);
        player.state = c.state;
        move();
        int first = c.vertical ? enemies.y[0] - sy : enemies.x[0] - sx;
        EXPECT_TRUE(first == 2 || first == 4) << c.what;
        int before = c.vertical ? enemies.y[0] : enemies.x[0];
        move(10);
        int after = c.vertical ? enemies.y[0] : enemies.x[0];
        EXPECT_EQ(after - before, 10 * c.speed) << c.what;
        EXPECT_EQ(c.vertical ? enemies.x[0] : enemies.y[0], c.vertical ? sx : sy) << c.what;
    }
}

// An extra step marks the way with the lunge flag, which the next move takes
// off, and steps the walk counter as well: the enemy animates twice as fast.
TEST_F(EnemyMoves, AnExtraStepIsMarkedAndAnimatesToo)
{
    draw_cells(3, {"", "", "", "............", "", "", ""});
    put_enemy(ENEMY_WANDER_LUNGE, 3, 3, DIR_RIGHT);
    place_painter(14 * 48, 3 * 48);
    move();
    EXPECT_EQ(enemies.x[0], 3 * 48 + 4);
    EXPECT_EQ(enemies.dir[0], DIR_RIGHT + LUNGE_FLAG);
    EXPECT_EQ(enemies.anim[0], 1);
    player.state = PLAYER_JUMP; // no horizontal lunge: the flag comes off
    move();
    EXPECT_EQ(enemies.dir[0], DIR_RIGHT);
    EXPECT_EQ(enemies.x[0], 3 * 48 + 6);
    // The picture changes at the eighth step of the counter, to the other of its pair.
    enemies.anim[0] = 7;
    enemies.sprite[0] = 2 * 22 + 1;
    step_enemy_walk(0);
    EXPECT_EQ(enemies.anim[0], 0);
    EXPECT_EQ(enemies.sprite[0], 2 * 22);
    enemies.anim[0] = 7;
    step_enemy_walk(0);
    EXPECT_EQ(enemies.sprite[0], 2 * 22 + 1);
}

// An enemy placed on a wall leaves it at its first decision and never comes
// back to such a cell.
TEST_F(EnemyMoves, AnEnemyOnAWallWalksOutOfIt)
{
    // A ring of floor round the wall cell (7, 3).
    draw_cells(4, {"", "", "  ...", "  .#.", "  ...", "", ""});
    put_enemy(ENEMY_WANDER, 7, 3, DIR_LEFT);
    move();
    EXPECT_NE(enemies.x[0] * 1000 + enemies.y[0], 7 * 48 * 1000 + 3 * 48);
    for (int t = 0; t < 300; t++) {
        move();
        if (enemies.x[0] % 48 == 0 && enemies.y[0] % 48 == 0) {
            EXPECT_NE(house_map[cell_of(enemies.x[0] / 48, enemies.y[0] / 48)], CELL_WALL);
        }
    }
}

namespace {

bool enemy_walkable(unsigned char v)
{
    return v != CELL_WALL && v != CELL_GAP && v != CELL_LIFT && v != CELL_CONVEYOR;
}

} // namespace

// Every kind on every stage, the painter moving about the house, walking or in
// the air, with and without the hunter power: a base step of 2 pixels, an extra
// one of 2 ending on a multiple of 4, the other coordinate on a cell, inside the
// rows, and never over a cell that stops enemies, but the one it started on.
TEST_F(EnemyMoves, EveryKindKeepsToTheFloorOnEveryStage)
{
    const int states[] = {PLAYER_WALK, PLAYER_JUMP, PLAYER_WALK, PLAYER_LIFT};
    for (int stage = 0; stage < STAGE_COUNT; stage++) {
        set_up_stage(stage);
        int w = house_bitmap->w;
        for (int kind = 0; kind < ENEMY_KIND_COUNT; kind++) {
            start_stage(stage);
            std::srand(unsigned(stage * 10 + kind));
            int start_cell[MAX_ENEMIES];
            bool moves[MAX_ENEMIES];
            for (int i = 0; i < enemy_count; i++) {
                enemies.kind[i] = kind;
                int cell = start_cell[i] = cell_of(enemies.x[i] / 48, enemies.y[i] / 48);
                // The stages give a bouncer a start cell with a way along its
                // row; the others may have only a way up or down.
                moves[i] = kind > ENEMY_BOUNCE_CHASE || enemy_walkable(house_map[cell - 7]) ||
                           enemy_walkable(house_map[cell + 7]);
            }
            int faults = 0;
            for (int t = 0; t < 1500 && faults < 5; t++) {
                if (t % 100 == 0) {
                    place_painter(48 + 2 * (std::rand() % ((w - 144) / 2)), 2 * (std::rand() % 145));
                    player.state = states[(t / 100) % 4];
                    power_up = (t / 400) % 2 ? POWER_HUNTER : POWER_NONE;
                }
                for (int i = 0; i < enemy_count; i++) {
                    if (!moves[i])
                        continue;
                    int x = enemies.x[i], y = enemies.y[i];
                    enemy_move_handlers[kind](i);
                    int nx = enemies.x[i], ny = enemies.y[i];
                    // One axis only: 2 pixels, or 4 ending on a multiple of 4.
                    int along = nx != x ? std::abs(nx - x) : std::abs(ny - y);
                    int to = nx != x ? nx : ny;
                    bool ok = (nx == x) != (ny == y) && (along == 2 || (along == 4 && to % 4 == 0));
                    ok = ok && (nx % 48 == 0 || ny % 48 == 0) && ny >= 0 && ny <= 288 && nx >= 0 && nx <= w - 48;
                    if (ok) {
                        // Both cells it covers, and the ones it passed, are walkable.
                        for (int px : {nx, nx + 47, x, x + 47})
                            for (int py : {ny, ny + 47, y, y + 47}) {
                                int cell = cell_of(px / 48, py / 48);
                                ok = ok && (cell == start_cell[i] || enemy_walkable(house_map[cell]));
                            }
                    }
                    if (!ok) {
                        faults++;
                        ADD_FAILURE() << "stage " << stage << ", kind " << kind << ", slot " << i << ", tick " << t
                                      << ": from (" << x << ", " << y << ") to (" << nx << ", " << ny << ")";
                    }
                }
            }
        }
        end_play();
    }
}
