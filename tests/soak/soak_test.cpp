// The soak: game after game of the real play loop under random but repeatable
// input, built with AddressSanitizer and UndefinedBehaviorSanitizer. Nothing is
// replaced: the real pause menu, game-over screen, stage banner and sound
// service (silent, with no device) run inside the ticks. A made-up player holds
// only the keys a person has: the directions, the action buttons, the pause
// button (which opens the pause menu, where he goes back or leaves), T and Y
// (the training switch), F1 and F2 (the training's stage steps). Every game
// starts on a stage of a schedule that, round by round, starts every stage in a
// normal and an easy game, in and out of training; the painter dies, games end
// by the game-over screen or from the pause menu, and the next one starts at
// once, on what the last one left behind, as in the real game. Every few games
// the pictures are loaded again at the other colour depth.
//
// A finding is a sanitizer's report (the process stops), a screen that never
// ends, or a rule of the play broken after a tick (checked below).
//
//     WETPAINT_SOAK_TICKS   ticks of play in all (20 000 by default)
//     WETPAINT_SOAK_SEED    the seed of the input and of the schedule
//
// The long run: cmake --build build --target soak (200 000 ticks).
#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "controls.h"
#include "data.h"
#include "frontend.h"
#include "harness.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "player.h"
#include "recording.h"
#include "settings.h"
#include "sound.h"
#include "stages/stages.h"
#include "text.h"
#include "video.h"

namespace {

enum { DEFAULT_TICKS = 20000, DEFAULT_SEED = 16 };

// A round of the schedule starts each stage once; four rounds start each one
// in every pairing of normal or easy with training on or off. A long enough
// run plays all four, a shorter one fewer (at least one).
enum { ROUND_TICKS = 40000, ROUNDS_MAX = 4, GAME_TICKS_MIN = 150 };
// A game played to be lost may take this many shares of the ticks, or this many
// ticks at least.
enum { RECKLESS_SHARES = 10, RECKLESS_TICKS_MIN = 8000 };
// The colour depth changes every this many games.
enum { GAMES_PER_DEPTH = 10 };

// More frames than this inside one tick: a screen that does not end.
enum { FRAMES_PER_TICK_MAX = 5000 };
// More sparkle bursts than this at once: a list that is never emptied.
enum { SPARKLE_BURSTS_MAX = 1000 };

// The standing blender that the play keeps between its drawings.
enum { STANDING_ALPHA = 180 };

// The explorer heads for a place this many ticks at most, and jumps this often
// when a gap lies ahead.
enum { TARGET_TICKS = 300, JUMP_A_GAP_PERCENT = 60 };
// He jumps this often when an enemy comes this close (pixels on both axes).
enum { DODGE_PERCENT = 70, ENEMY_CLOSE = 72 };

// Where the pause menu's creature stands beside "back to game" and "exit game".
enum { PAUSE_BACK_ROW = 120, PAUSE_LEAVE_ROW = 180 };

// A sequence of our own, the same on every platform, apart from the game's rand().
struct Random {
    uint64_t state;
    explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next()
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }
    int below(int n) { return n > 0 ? int(next() % uint64_t(n)) : 0; }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); } // both included
    bool chance(int percent) { return below(100) < percent; }
};

long env_number(const char *name, long fallback)
{
    const char *v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

struct GamePlan {
    int stage = 0;
    bool easy = false;
    bool training = false; // switched on with T and Y early in the game
    int depth = 32;
    int budget = 0;        // ticks before the player leaves from the pause menu
    bool reckless = false; // he walks into the enemies, to lose the game
    bool explores = true;  // he heads for places he sees in the house; else he walks at random
    int training_at = -1;  // the tick of the game at which T and Y go down
    unsigned char language = LANGUAGE_ENGLISH;
    unsigned char parallax = 1;
};

// What was played and what happened, for the summary and the coverage.
struct Tally {
    long ticks = 0, frames = 0, games = 0;
    long game_overs = 0, left = 0, stopped = 0, finished = 0;
    long lives_lost = 0, falls = 0, deaths = 0, pauses = 0;
    long steps = 0, switches = 0, builds = 0, banners = 0, crouches = 0, jumps = 0, lifts = 0;
    long power_ups = 0, extra_lives = 0, erasers = 0, bombs = 0, pushes = 0, enemies_destroyed = 0;
    long far_ends = 0; // games in which the view reached the far end of the house
    long depth_changes = 0;
    long ticks_at_depth[2] = {0, 0}; // 16, 32 bits
    // ticks by stage, then easy, then training
    long played[STAGE_COUNT][2][2] = {};
};

const int ACTIONS[5] = {CTRL_ACTION1, CTRL_ACTION2, CTRL_ACTION3, CTRL_ACTION4, CTRL_ACTION5};

// The made-up player. In play he holds a direction for a while (now and then
// two neighbours, a diagonal): in most games toward a place he sees in the
// house, or toward the enemies in a game he means to lose, else at random. He
// presses an action button short (a crouch) or long (a jump), mostly jumps
// when an enemy comes close or a gap lies ahead, presses the pause button now
// and then, F1 or F2 (or both), and T and Y together when the plan says so
// (outside training, T or Y alone now and then). In the pause menu he fumbles
// a while, then sends the creature to the line he wants and confirms; on the
// game-over screen he waits, fiddles with the directions, and presses a
// button.
class Person {
public:
    explicit Person(uint64_t seed) : random(seed) {}
    Random random;

    void start_game(const GamePlan &p)
    {
        plan = p;
        tick = 0;
        quitting = false;
        direction = -1;
        direction_left = 0;
        button = -1;
        button_left = 0;
        button_gap = random.between(5, 120);
        pause_left = 0;
        pause_gap = random.between(300, 2000);
        step_keys.clear();
        step_left = 0;
        step_gap = next_step_gap();
        stray_key = 0;
        stray_left = 0;
        stray_gap = random.between(200, 2000);
        switch_left = 0;
        target = -1;
    }

    // The input of the next tick of play.
    TickInput play_input()
    {
        TickInput in;
        target_left--;
        if (direction_left == 0) {
            int r = random.below(100);
            int toward = -1;
            if (plan.reckless && r < 85)
                toward = direction_to_an_enemy();
            else if (plan.explores && r < 85)
                toward = direction_to_target();
            if (toward >= 0)
                direction = toward;
            else if (r < 15)
                direction = -1;
            else if (r < 85)
                direction = 2 * random.below(4); // CTRL_UP, CTRL_RIGHT, CTRL_DOWN, CTRL_LEFT
            else
                direction = 2 * random.below(4) + 1; // a diagonal
            if (toward >= 0)
                direction_left = plan.reckless ? random.between(4, 16) : random.between(1, 8);
            else
                direction_left = plan.explores ? random.between(1, 16) : random.between(1, 64);
        }
        direction_left--;
        if (direction >= 0)
            in.flags[direction] = 1;
        // A gap ahead: now and then he jumps it.
        if (plan.explores && !plan.reckless && button_left == 0 && direction >= 0 && !(direction & 1) &&
            gap_ahead(direction / 2) && random.chance(JUMP_A_GAP_PERCENT)) {
            button = any_action();
            button_left = random.between(30, 60);
        }

        // An enemy close by: mostly he jumps out of its reach.
        if (plan.explores && !plan.reckless && button_left == 0 && player.state == PLAYER_WALK && enemy_close() &&
            random.chance(DODGE_PERCENT)) {
            button = any_action();
            button_left = random.between(30, 60);
        }
        // Out of the air the enemies can reach him.
        if (button_left == 0 && --button_gap <= 0 && !plan.reckless) {
            button = any_action();
            button_left = random.chance(40) ? random.between(1, 5) : random.between(6, 70);
            button_gap = plan.explores ? random.between(30, 300) : random.between(5, 150);
        }
        if (button_left > 0) {
            button_left--;
            in.flags[button] = 1;
        }

        bool second_half = tick >= plan.budget / 2;
        if (!quitting && tick >= plan.budget) {
            quitting = true;
            pause_left = 1;
        } else if (pause_left == 0 && --pause_gap <= 0) {
            pause_left = random.between(1, 3);
            pause_gap = random.between(300, 2000);
            leave_next = second_half && random.chance(10);
        }
        if (pause_left > 0) {
            pause_left--;
            in.flags[CTRL_PAUSE] = 1;
        }

        if (step_left == 0 && --step_gap <= 0) {
            int r = random.below(100);
            step_keys.clear();
            if (r < 90)
                step_keys.push_back(r < 55 ? KEY_F1 : KEY_F2);
            else
                step_keys = {KEY_F1, KEY_F2};
            step_left = random.between(1, 30);
            step_gap = next_step_gap();
        }
        if (step_left > 0) {
            step_left--;
            in.keys.insert(in.keys.end(), step_keys.begin(), step_keys.end());
        }

        if (plan.training && tick == plan.training_at) {
            switch_left = random.between(1, 4);
            // He leaves the stage keys alone for a while after it, so that
            // the start stage is played in training too.
            step_left = 0;
            step_gap = next_step_gap();
            std::vector<int> kept;
            for (int k : in.keys)
                if (k != KEY_F1 && k != KEY_F2)
                    kept.push_back(k);
            in.keys = kept;
        }
        if (switch_left > 0) {
            switch_left--;
            in.keys.push_back(KEY_T);
            in.keys.push_back(KEY_Y);
        } else if (!plan.training || tick < plan.training_at) {
            // One of the two alone switches nothing.
            if (stray_left == 0 && --stray_gap <= 0) {
                stray_key = random.chance(50) ? KEY_T : KEY_Y;
                stray_left = random.between(1, 20);
                stray_gap = random.between(200, 2000);
            }
            if (stray_left > 0) {
                stray_left--;
                in.keys.push_back(stray_key);
            }
        }
        tick++;
        return in;
    }

    // A pause menu has just opened: whether this one will be left.
    void open_pause_menu()
    {
        leaving = quitting || leave_next;
        leave_next = false;
        fumble_frames = random.between(0, 40);
        fumble_left = 0;
        confirm_key = random.chance(20) ? CTRL_RIGHT : any_action();
    }

    // The input of the next frame of the pause menu: he watches the creature
    // and, once it stands, sends it to the line he wants and then confirms.
    TickInput pause_input()
    {
        TickInput in;
        if (fumble_frames > 0) {
            fumble_frames--;
            fumble(in, {CTRL_UP, CTRL_DOWN, CTRL_LEFT, CTRL_PAUSE});
            return in;
        }
        int row = leaving ? PAUSE_LEAVE_ROW : PAUSE_BACK_ROW;
        if (!menu_cursor_stands())
            return in;
        if (menu_cursor.y != row)
            in.flags[menu_cursor.y < row ? CTRL_DOWN : CTRL_UP] = 1;
        else
            in.flags[confirm_key] = 1;
        return in;
    }

    void open_game_over()
    {
        fumble_frames = random.between(0, 120);
        fumble_left = 0;
        confirm_key = random.chance(25) ? CTRL_PAUSE : any_action();
    }

    TickInput game_over_input()
    {
        TickInput in;
        if (fumble_frames > 0) {
            fumble_frames--;
            fumble(in, {CTRL_UP, CTRL_RIGHT, CTRL_DOWN, CTRL_LEFT});
            return in;
        }
        in.flags[confirm_key] = 1;
        return in;
    }

    bool is_leaving() const { return leaving; }
    long picked = 0, reached = 0; // places he headed for, and got to

private:
    GamePlan plan;
    int tick = 0;
    bool quitting = false, leave_next = false, leaving = false;
    int direction = -1, direction_left = 0;
    int button = -1, button_left = 0, button_gap = 0;
    int pause_left = 0, pause_gap = 0;
    std::vector<int> step_keys;
    int step_left = 0, step_gap = 0;
    int stray_key = 0, stray_left = 0, stray_gap = 0;
    int switch_left = 0;
    int fumble_frames = 0, fumble_left = 0, fumble_control = -1;
    int confirm_key = CTRL_ACTION1;
    int target = -1, target_left = 0, leap_from_here = -1;
    std::vector<int> came_from;

    // Toward the place he is heading for, along a way he can walk (no walls,
    // no gaps), cell by cell. Once there, or when it cannot be reached, or
    // after a while, he picks another; when it lies at the edge of a gap, he
    // jumps over it from there. -1 when he has nowhere to go.
    int direction_to_target()
    {
        int here = cell_of_painter();
        if (here < 0)
            return -1;
        find_ways(here);
        if (target < 0 || target >= map_cell_count || came_from[size_t(target)] < 0 || target_left <= 0)
            pick_target(here);
        if (target < 0)
            return -1;
        if (target == here) {
            reached++;
            int leap = leap_from_here;
            pick_target(here);
            if (leap >= 0) {
                button = any_action();
                button_left = random.between(35, 60);
                return 2 * leap;
            }
            return -1;
        }
        int next = target;
        while (came_from[size_t(next)] != here)
            next = came_from[size_t(next)];
        return 2 * way_to_cell(next);
    }

    // The cell under the middle of the painter's box.
    static int cell_of_painter()
    {
        int column = (player.x + TILE_SIZE / 2) / TILE_SIZE, row = (player.y + TILE_SIZE / 2) / TILE_SIZE;
        int c = column * MAP_ROWS + row;
        return row >= 0 && row < MAP_ROWS && c >= 0 && c < map_cell_count ? c : -1;
    }

    // An idle block standing in this gap cell, which he may step on to ride it.
    static bool block_in(int c)
    {
        for (int i = 0; i < block_count && i < MAX_BLOCKS; i++)
            if (blocks.dir[i] == BLOCK_IDLE && blocks.x[i] == (c / MAP_ROWS) * TILE_SIZE &&
                blocks.y[i] == (c % MAP_ROWS) * TILE_SIZE)
                return true;
        return false;
    }

    static bool walkable(int c)
    {
        return house_map[c] != CELL_WALL && (house_map[c] != CELL_GAP || block_in(c));
    }

    // Every cell he can walk to from here, each with the cell it is reached
    // from (-1: not reachable; here: itself).
    void find_ways(int here)
    {
        came_from.assign(map_cell_count, -1);
        std::vector<int> queue = {here};
        came_from[size_t(here)] = here;
        for (size_t i = 0; i < queue.size(); i++) {
            int c = queue[i];
            int row = c % MAP_ROWS;
            const int near[4] = {row > 0 ? c - 1 : -1, c + MAP_ROWS, row < MAP_ROWS - 1 ? c + 1 : -1, c - MAP_ROWS};
            for (int n : near) {
                if (n < 0 || n >= map_cell_count || came_from[size_t(n)] >= 0 || !walkable(n))
                    continue;
                came_from[size_t(n)] = c;
                queue.push_back(n);
            }
        }
    }

    // A cell he can reach: floor still to paint, something other than floor
    // (a pick-up, a bomb, a lift pad, a belt, the trap floor or its switch, an
    // eraser, a block: each kind as likely as the others), the far end of
    // what he can reach, or the edge of a gap to jump.
    void pick_target(int here)
    {
        picked++;
        target = -1;
        leap_from_here = -1;
        target_left = TARGET_TICKS;
        std::vector<int> reach, unpainted, edges;
        std::map<int, std::vector<int>> things; // by kind, a block as a gap
        int far_column = 0;
        for (int c = 0; c < map_cell_count; c++) {
            if (came_from[size_t(c)] < 0 || c == here)
                continue;
            reach.push_back(c);
            int v = house_map[c];
            if (v >= CELL_UNPAINTED && v < CELL_PAINTED)
                unpainted.push_back(c);
            else if (v >= CELL_GAP && v <= CELL_CONVEYOR)
                things[v].push_back(c);
            far_column = std::max(far_column, c / MAP_ROWS);
            for (int d = DIR_UP; d <= DIR_LEFT; d++)
                if (gap_next_to(c, d))
                    edges.push_back(c * 4 + d);
        }
        if (reach.empty())
            return;
        int r = random.below(100);
        if (r < 25 && !unpainted.empty()) {
            target = unpainted[size_t(random.below(int(unpainted.size())))];
        } else if (r < 50 && !things.empty()) {
            auto kind = things.begin();
            std::advance(kind, random.below(int(things.size())));
            target = kind->second[size_t(random.below(int(kind->second.size())))];
        } else if (r < 70 && !edges.empty()) {
            int e = edges[size_t(random.below(int(edges.size())))];
            target = e / 4;
            leap_from_here = e % 4;
        } else if (r < 95) {
            std::vector<int> far;
            for (int c : reach)
                if (c / MAP_ROWS >= far_column - 2)
                    far.push_back(c);
            target = far[size_t(random.below(int(far.size())))];
        } else {
            target = reach[size_t(random.below(int(reach.size())))];
        }
    }

    // The way to a neighbouring cell: along the step when the box lies level
    // with it, else first level with it.
    static int way_to_cell(int next)
    {
        int dx = (next / MAP_ROWS) * TILE_SIZE - player.x, dy = (next % MAP_ROWS) * TILE_SIZE - player.y;
        bool across = std::abs(dx) >= std::abs(dy);
        int want = across ? (dx > 0 ? DIR_RIGHT : DIR_LEFT) : (dy > 0 ? DIR_DOWN : DIR_UP);
        int level = across ? (dy > 0 ? DIR_DOWN : DIR_UP) : (dx > 0 ? DIR_RIGHT : DIR_LEFT);
        bool misaligned = across ? dy != 0 : dx != 0;
        if (!can_player_move(static_cast<signed char>(want)) && misaligned)
            return level;
        return want;
    }

    static bool gap_next_to(int c, int dir)
    {
        static const int DX[4] = {0, 1, 0, -1}, DY[4] = {-1, 0, 1, 0};
        int column = c / MAP_ROWS + DX[dir], row = c % MAP_ROWS + DY[dir];
        if (row < 0 || row >= MAP_ROWS || column < 0)
            return false;
        int n = column * MAP_ROWS + row;
        return n < map_cell_count && house_map[n] == CELL_GAP;
    }

    // Whether the cell next to the painter's that way is a gap.
    static bool gap_ahead(int dir)
    {
        int c = cell_of_painter();
        return c >= 0 && gap_next_to(c, dir);
    }

    static bool enemy_close()
    {
        for (int i = 0; i < enemy_count && enemy_appear_timer == 0; i++)
            if (enemies.status[i] == ENEMY_ALIVE && std::abs(enemies.x[i] - player.x) < ENEMY_CLOSE &&
                std::abs(enemies.y[i] - player.y) < ENEMY_CLOSE)
                return true;
        return false;
    }

    // Toward the nearest enemy on the screen, along the longer way; -1 for none.
    static int direction_to_an_enemy()
    {
        int best = -1, best_distance = 0;
        for (int i = 0; i < enemy_count && enemy_appear_timer == 0; i++) {
            if (enemies.status[i] != ENEMY_ALIVE)
                continue;
            int dx = enemies.x[i] - player.x, dy = enemies.y[i] - player.y;
            int distance = std::abs(dx) + std::abs(dy);
            if (best >= 0 && distance >= best_distance)
                continue;
            best_distance = distance;
            if (std::abs(dx) > std::abs(dy))
                best = dx > 0 ? CTRL_RIGHT : CTRL_LEFT;
            else
                best = dy > 0 ? CTRL_DOWN : CTRL_UP;
        }
        return best;
    }

    int any_action() { return ACTIONS[random.below(5)]; }

    int next_step_gap() { return plan.training ? random.between(100, 800) : random.between(200, 1500); }

    void fumble(TickInput &in, const std::vector<int> &choices)
    {
        if (fumble_left == 0) {
            fumble_control = random.chance(40) ? -1 : choices[size_t(random.below(int(choices.size())))];
            fumble_left = random.between(1, 12);
        }
        fumble_left--;
        if (fumble_control >= 0)
            in.flags[fumble_control] = 1;
    }
};

// Where in a tick a frame came from.
enum Screen { SCREEN_PLAY, SCREEN_PAUSE, SCREEN_GAME_OVER };

class Soak {
public:
    Soak(long ticks, uint64_t seed) : total_ticks(ticks), seed(seed), person(seed), schedule(seed ^ 0x5eed)
    {
        rounds = int(total_ticks / ROUND_TICKS);
        rounds = rounds < 1 ? 1 : rounds > ROUNDS_MAX ? ROUNDS_MAX : rounds;
        planned_games = rounds * STAGE_COUNT;
        for (int s = 0; s < STAGE_COUNT; s++)
            order.push_back(s);
        for (int i = STAGE_COUNT - 1; i > 0; i--)
            std::swap(order[size_t(i)], order[size_t(schedule.below(i + 1))]);
    }

    void run();
    const Tally &tally() const { return t; }
    int rounds_planned() const { return rounds; }
    double seconds = 0;
    std::string finding; // the first broken rule, empty when none

private:
    long total_ticks;
    uint64_t seed;
    Person person;
    Random schedule;
    int rounds = 1, planned_games = STAGE_COUNT;
    std::vector<int> order;
    Tally t;
    int depth = 0;
    bool verbose = env_number("WETPAINT_SOAK_VERBOSE", 0) != 0;

    // The frame observer's view of the tick under way.
    int frames_in_tick = 0;
    bool ending_tick = false; // the tick starts with the game-over screen
    Screen last_screen = SCREEN_PLAY;

    GamePlan plan_game(int g, long ticks_left);
    void on_frame(BITMAP *bitmap);
    bool play_game(const GamePlan &plan);
    void check_end(const GamePlan &plan, int result, int32_t score_out, int32_t untouched, bool cleared_last);
    void check_after_tick();
    void fail(const std::string &what);
    std::string where() const;
};

GamePlan Soak::plan_game(int g, long ticks_left)
{
    GamePlan p;
    int round = g / STAGE_COUNT, i = g % STAGE_COUNT;
    // Over four rounds each stage gets each pairing of the two modes with
    // training once; every round gives each pairing to ten stages.
    int pairing = (i + round) % 4;
    p.stage = order[size_t(i)];
    p.easy = pairing & 1;
    p.training = pairing & 2;
    p.depth = (g / GAMES_PER_DEPTH) % 2 ? 16 : 32;
    // The ticks left are shared among the games still planned, each one given
    // between half and one and a half of its share, and each leaving enough
    // for the others. Now and then a game outside training is played to lose
    // it: the painter seeks the enemies, for longer.
    p.reckless = !p.training && (g % 20 == 8 || schedule.chance(10));
    long games_left = planned_games - g;
    if (games_left <= 1) {
        p.budget = int(ticks_left);
    } else {
        long share = ticks_left / games_left;
        long budget = share / 2 + schedule.below(int(share) + 1);
        if (p.reckless)
            budget = std::max(RECKLESS_SHARES * share, long(RECKLESS_TICKS_MIN));
        long most = ticks_left - (games_left - 1) * (GAME_TICKS_MIN + 1);
        p.budget = int(budget < most ? budget : most);
    }
    if (p.budget < GAME_TICKS_MIN)
        p.budget = GAME_TICKS_MIN;
    p.training_at = p.training ? schedule.below(p.budget / 4 + 1) : -1;
    p.language = schedule.chance(50) ? LANGUAGE_SPANISH : LANGUAGE_ENGLISH;
    if (schedule.chance(10))
        p.language = LANGUAGE_UNSET; // as on the first run, before a language is chosen
    p.parallax = schedule.chance(75);
    p.explores = !schedule.chance(15);
    return p;
}

std::string Soak::where() const
{
    std::ostringstream w;
    w << " (tick " << t.ticks << ", game " << t.games << ", stage " << play_current_stage() << ", seed " << seed
      << ")";
    return w.str();
}

void Soak::fail(const std::string &what)
{
    if (finding.empty())
        finding = what + where();
}

void Soak::on_frame(BITMAP *bitmap)
{
    t.frames++;
    harness_clock = 1000000 + t.frames / 50; // the wall clock goes on with the frames
    if (++frames_in_tick > FRAMES_PER_TICK_MAX) {
        std::fprintf(stderr, "soak: a screen inside a tick did not end after %d frames%s\n", FRAMES_PER_TICK_MAX,
                     where().c_str());
        std::abort();
    }
    if (!bitmap || bitmap->w != SCREEN_WIDTH || bitmap->h != SCREEN_HEIGHT || bitmap_color_depth(bitmap) != depth) {
        std::fprintf(stderr, "soak: a frame that is not 640 x 480 at %d bits%s\n", depth, where().c_str());
        std::abort();
    }
    // The pause menu shows a picture of its own; the game-over screen opens
    // the tick that follows the last life.
    Screen now = bitmap != back_buffer ? SCREEN_PAUSE : ending_tick ? SCREEN_GAME_OVER : SCREEN_PLAY;
    if (now != last_screen) {
        if (now == SCREEN_PAUSE) {
            t.pauses++;
            person.open_pause_menu();
        } else if (now == SCREEN_GAME_OVER) {
            person.open_game_over();
        }
        last_screen = now;
    }
    if (now == SCREEN_PAUSE)
        hold_input(person.pause_input());
    else if (now == SCREEN_GAME_OVER)
        hold_input(person.game_over_input());
}

// A game's end as the play loop gives it: its result, the score written or
// not, and nothing of the play screen left.
void Soak::check_end(const GamePlan &plan, int result, int32_t score_out, int32_t untouched, bool cleared_last)
{
    if (back_buffer || play_area || parallax_bitmap)
        fail("a game ended and left its bitmaps");
    if (ending_tick) {
        t.game_overs++;
        if (result != play_current_stage() || score_out != score)
            fail("the game-over screen did not give the stage and the score");
    } else if (cleared_last) {
        t.finished++;
        bool training = training_mode != 0;
        if (result != (training ? 0 : STAGE_COUNT) || score_out != (training ? untouched : score))
            fail("the last stage cleared did not give its result");
    } else if (result == 0 && score_out == untouched) {
        t.left++;
        if (!person.is_leaving())
            fail("the game ended from the pause menu against the player's choice");
    } else {
        fail("a game ended in a way the play has not got");
    }
    (void)plan;
}

// The rules that hold between two ticks of a game that goes on.
void Soak::check_after_tick()
{
    auto rule = [&](bool ok, const char *what) {
        if (!ok)
            fail(what);
    };
    rule(back_buffer && play_area && house_bitmap && house_map, "the play bitmaps are gone while the game goes on");
    if (!back_buffer || !house_bitmap || !house_map)
        return;
    rule(!parallax_bitmap || parallax_enabled, "a far layer with the parallax option off");
    int house_w = house_bitmap->w;
    rule(max_scroll_x == house_w - PLAY_AREA_WIDTH, "the view's limit is not the house's width");
    rule(scroll_x >= 0 && scroll_x <= max_scroll_x && scroll_x % 2 == 0, "the view is out of the house");
    rule(player.state >= PLAYER_WALK && player.state <= PLAYER_LIFT, "the painter's state is out of range");
    rule(player.x >= 0 && player.x <= house_w - TILE_SIZE && player.y >= 0 &&
             player.y <= (MAP_ROWS - 1) * TILE_SIZE,
         "the painter is out of the house");
    rule(player.x % 2 == 0 && player.y % 2 == 0, "the painter is on an odd pixel");
    for (uint16_t c : player.occupied)
        rule(c < map_cell_count, "the painter occupies a cell outside the map");
    rule(lives >= 0 || restart_pending, "no lives left and no end of the game on its way");
    rule(lives <= 99, "more lives than the display shows");
    rule(score >= 0, "a negative score");
    rule(enemy_count >= 0 && enemy_count <= MAX_ENEMIES, "the enemy count is out of range");
    for (int i = 0; i < enemy_count; i++)
        rule(enemies.status[i] >= ENEMY_ALIVE && enemies.status[i] <= ENEMY_DEAD, "an enemy's status is out of range");
    rule(power_up >= POWER_NONE && power_up <= POWER_SHIELD, "the power-up is out of range");
    rule(power_up_timer >= 0 && power_up_timer <= POWER_UP_TICKS, "the power-up's count is out of range");
    rule(cells_left > -STAGE_CLEAR_TICKS, "the wait after a cleared stage went past its end");
    rule(_blender_alpha == STANDING_ALPHA, "a tick left another blender than the standing one");
    // Every floor cell still to paint is counted, less those an eraser has just
    // turned back, which count again when their animation ends.
    if (cells_left >= 0) {
        int unpaint = 0, nodes = 0;
        for (PaintNode *n = paint_nodes; n && nodes <= map_cell_count * 2; n = n->next, nodes++)
            unpaint += n->kind == PAINT_KIND_UNPAINT;
        rule(nodes <= map_cell_count * 2, "the paint animations keep growing");
        rule(cells_left == unpainted_cells() - unpaint, "the count of cells to paint is not the floor left");
    }
    int bursts = 0;
    for (SparkleBurst *b = sparkle_bursts; b && bursts <= SPARKLE_BURSTS_MAX; b = b->next)
        bursts++;
    rule(bursts <= SPARKLE_BURSTS_MAX, "the sparkles keep growing");
}

// The counts that show what the painter met, before and after a tick.
struct Moment {
    int unpainting = 0, bombs_armed = 0, blocks_moving = 0, enemies_dying = 0;
};

Moment moment_now()
{
    Moment m;
    for (PaintNode *n = paint_nodes; n; n = n->next)
        m.unpainting += n->kind == PAINT_KIND_UNPAINT;
    for (int i = 0; i < MAX_BOMBS; i++)
        m.bombs_armed += bomb_states[i] != 0;
    for (int i = 0; i < block_count && i < MAX_BLOCKS; i++)
        m.blocks_moving += blocks.dir[i] != BLOCK_IDLE;
    for (int i = 0; i < enemy_count; i++)
        m.enemies_dying += enemies.status[i] == ENEMY_DYING;
    return m;
}

bool holds_key(const TickInput &in, int scancode)
{
    for (int k : in.keys)
        if (k == scancode)
            return true;
    return false;
}

// One game, from its set-up to its end (or to the end of the run). False when
// the run is over.
bool Soak::play_game(const GamePlan &plan)
{
    if (plan.depth != depth) {
        // As another start of the program would: the pictures at the other depth.
        start_play_test(plan.depth);
        if (depth)
            t.depth_changes++;
        depth = plan.depth;
    }
    // As the menus and the options leave them.
    easy_mode = plan.easy ? 1 : 0;
    language = plan.language;
    parallax_enabled = plan.parallax;
    person.start_game(plan);
    t.games++;

    frames_in_tick = 0;
    ending_tick = false;
    last_screen = SCREEN_PLAY;
    begin_play(plan.stage);
    t.builds++;
    int stage = plan.stage;
    uint8_t trained = training_mode;
    int state = player.state;
    int32_t lives_before = lives, score_before = score;
    long first_tick = t.ticks, reached_before = person.reached, picked_before = person.picked;
    bool far_end = false;
    int farthest = 0;
    while (t.ticks < total_ticks) {
        TickInput in = person.play_input();
        hold_input(in);
        frames_in_tick = 0;
        last_screen = SCREEN_PLAY;
        ending_tick = restart_pending && lives < 0;
        bool stage_keys = holds_key(in, KEY_F1) || holds_key(in, KEY_F2);
        bool cleared = cells_left <= -(STAGE_CLEAR_TICKS - 1);
        bool banner = banner_state == BANNER_PENDING;
        Moment before = moment_now();
        int16_t power_before = power_up_timer;
        const int32_t untouched = -12345;
        int32_t score_out = untouched;
        int result = play_tick(&score_out);
        t.ticks++;
        t.ticks_at_depth[depth == 32]++;
        if (result != PLAY_GOES_ON) {
            check_end(plan, result, score_out, untouched, cleared && stage == STAGE_COUNT - 1);
            if (verbose)
                std::printf("game %ld: stage %d%s%s%s%s at %d bits, %ld ticks of %d, lives %d, farthest x %d, "
                            "places reached %ld of %ld: result %d\n",
                            t.games, plan.stage, plan.easy ? " easy" : "", plan.training ? " training" : "",
                            plan.reckless ? " reckless" : "", plan.explores ? "" : " random", depth,
                            t.ticks - first_tick, plan.budget, lives, farthest, person.reached - reached_before,
                            person.picked - picked_before, result);
            return finding.empty();
        }
        if (ending_tick)
            fail("the game went on after its last life");
        t.banners += banner;
        t.played[play_current_stage()][plan.easy][training_mode != 0]++;
        if (training_mode != trained) {
            t.switches++;
            trained = training_mode;
            lives_before = lives;
            score_before = score;
        }
        if (play_current_stage() != stage) {
            // A step needs training, on since this tick at the latest.
            if (!cleared && !(stage_keys && training_mode))
                fail("the stage changed with neither a clear nor a step");
            t.builds++;
            t.steps += !cleared;
            stage = play_current_stage();
        }
        if (training_mode && (lives != lives_before || score != score_before))
            fail("training took or gave lives or points");
        if (lives < lives_before)
            t.lives_lost += lives_before - lives;
        if (lives > lives_before && !training_mode)
            t.extra_lives += lives - lives_before;
        Moment after = moment_now();
        t.erasers += after.unpainting > before.unpainting;
        t.bombs += after.bombs_armed > before.bombs_armed;
        t.pushes += after.blocks_moving > before.blocks_moving;
        t.enemies_destroyed += std::max(0, after.enemies_dying - before.enemies_dying);
        t.power_ups += power_up_timer == POWER_UP_TICKS && power_before != POWER_UP_TICKS;
        farthest = std::max(farthest, int(player.x));
        if (!far_end && scroll_x == max_scroll_x && max_scroll_x > 0) {
            far_end = true;
            t.far_ends++;
        }
        lives_before = lives;
        score_before = score;
        if (player.state != state) {
            t.crouches += player.state == PLAYER_CROUCH;
            t.jumps += player.state == PLAYER_JUMP;
            t.falls += player.state == PLAYER_FALL;
            t.deaths += player.state == PLAYER_DIE;
            t.lifts += player.state == PLAYER_LIFT;
            state = player.state;
        }
        check_after_tick();
        if (!finding.empty())
            return false;
    }
    // The run is over in the middle of a game: its driver tears it down.
    end_play();
    t.stopped++;
    return false;
}

void Soak::run()
{
    auto began = std::chrono::steady_clock::now();
    start_play_test(32);
    depth = 32;
    // The real sound service, silent without a device, at the volumes of a
    // first run.
    ASSERT_TRUE(init_sound());
    load_settings();
    FrameScript script;
    script.limit = INT_MAX - 1;
    script.on_frame = [this](int, BITMAP *bitmap) { on_frame(bitmap); };
    std::srand(unsigned(seed)); // as start-up seeds it
    for (int g = 0; t.ticks < total_ticks; g++) {
        if (!play_game(plan_game(g, total_ticks - t.ticks)))
            break;
    }
    reset_play_state();
    // Shut-down, as the program ends.
    unload_text_font();
    free_game_data();
    shutdown_sound();
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

int stages_played(const Tally &t, int easy, int training, long *ticks = nullptr)
{
    int stages = 0;
    long n = 0;
    for (int s = 0; s < STAGE_COUNT; s++) {
        stages += t.played[s][easy][training] > 0;
        n += t.played[s][easy][training];
    }
    if (ticks)
        *ticks = n;
    return stages;
}

void print_summary(const Soak &soak, long ticks, uint64_t seed)
{
    const Tally &t = soak.tally();
    std::printf("soak: %ld ticks of %ld, %ld frames, seed %llu, %.1f s (%.0f ticks a second)\n", t.ticks, ticks,
                t.frames, static_cast<unsigned long long>(seed), soak.seconds, t.ticks / soak.seconds);
    std::printf("  %ld games (%d rounds of 40 planned): %ld lost to the game-over screen, %ld left from the pause "
                "menu, %ld finished, %ld stopped at the end of the run\n",
                t.games, soak.rounds_planned(), t.game_overs, t.left, t.finished, t.stopped);
    std::printf("  %ld stages built, %ld banners, %ld steps with F1/F2, %ld training switches, %ld pauses\n",
                t.builds, t.banners, t.steps, t.switches, t.pauses);
    std::printf("  %ld crouches, %ld jumps, %ld lift rides, %ld falls, %ld deaths, %ld lives lost\n", t.crouches,
                t.jumps, t.lifts, t.falls, t.deaths, t.lives_lost);
    std::printf("  %ld power-ups, %ld extra lives, %ld erasers, %ld bombs armed, %ld blocks pushed, %ld enemies "
                "destroyed; the view at the far end of the house in %ld games\n",
                t.power_ups, t.extra_lives, t.erasers, t.bombs, t.pushes, t.enemies_destroyed, t.far_ends);
    std::printf("  %ld ticks at 32 bits, %ld at 16 bits, %ld changes of depth\n", t.ticks_at_depth[1],
                t.ticks_at_depth[0], t.depth_changes);
    for (int easy = 0; easy < 2; easy++)
        for (int training = 0; training < 2; training++) {
            long n = 0;
            int stages = stages_played(t, easy, training, &n);
            std::printf("  %-6s %-12s %2d of %d stages, %7ld ticks\n", easy ? "easy" : "normal",
                        training ? "training" : "not training", stages, STAGE_COUNT, n);
        }
    std::printf("  findings: %s\n", soak.finding.empty() ? "none" : soak.finding.c_str());
    std::fflush(stdout);
}

} // namespace

TEST(Soak, RandomInputOverEveryStageInBothModesInAndOutOfTraining)
{
    long ticks = env_number("WETPAINT_SOAK_TICKS", DEFAULT_TICKS);
    uint64_t seed = uint64_t(env_number("WETPAINT_SOAK_SEED", DEFAULT_SEED));
    ASSERT_GT(ticks, 0);
    Soak soak(ticks, seed);
    soak.run();
    print_summary(soak, ticks, seed);
    EXPECT_EQ(soak.finding, "");
    const Tally &t = soak.tally();
    EXPECT_EQ(t.ticks, ticks);
    // What the schedule promises, whatever the stages look like: every stage
    // played, in every pairing of the two modes with training when all four
    // rounds were planned; each pairing on some stages in any case.
    for (int s = 0; s < STAGE_COUNT; s++) {
        long any = 0;
        for (int easy = 0; easy < 2; easy++)
            for (int training = 0; training < 2; training++) {
                any += t.played[s][easy][training];
                if (soak.rounds_planned() == ROUNDS_MAX) {
                    EXPECT_GT(t.played[s][easy][training], 0)
                        << "stage " << s << (easy ? " easy" : " normal") << (training ? " in training" : "");
                }
            }
        EXPECT_GT(any, 0) << "stage " << s << " was never played";
    }
    for (int easy = 0; easy < 2; easy++)
        for (int training = 0; training < 2; training++)
            EXPECT_GT(stages_played(t, easy, training), 0);
    EXPECT_GT(t.game_overs, 0) << "no game was lost";
    EXPECT_GT(t.ticks_at_depth[0], 0) << "nothing was played at 16 bits";
}
