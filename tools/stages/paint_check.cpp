/*
 * Plays a stage by a tick-by-tick model of the game's rules and searches breadth first for floor
 * cells that can be painted. lay_out_house() turns the map into a fixed House, and each search
 * node is a State, the painter at rest between steps. For each input offered by moves_from(), a
 * fresh Sim is built from that State and run_macro() ticks it to the next rest point. Cells
 * painted and specials stood on are merged over all successful runs, so different cells may be
 * painted by different ways. What is left over ends up in the proof's unpainted and unreached
 * lists.
 */
#include "paint_check.h"

#include "stage_file.h"

#include <stages/stages.h>

#include "play_state.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <unordered_map>

namespace {

// The game's own values (play_state.h) and those of the proof.
const int BOMB_IDLE = 0;
// Lies above 111, so value() goes on reading a spent bomb's cell as CELL_TAKEN, and differs from
// BOMB_IDLE, so standing there cannot arm it again.
const int BOMB_SPENT = 200; // after its last tick (the game's slot goes back to 0)
// Bounds the loops in run_macro(). A lift ride takes 166 ticks and a bomb about 130 from arming to
// spent, so one macro has room for both.
const int MACRO_TICK_LIMIT = 600;

// These kinds become CELL_TAKEN in House::runtime, so the stored value is the only record of where
// a pick-up was.
bool is_pickup(int v)
{
    return v == CELL_FREEZE || v == CELL_LETTER_1 || v == CELL_LETTER_2 || v == CELL_EXTRA_LIFE
        || v == CELL_BONUS || v == CELL_SHIELD;
}

// The part of the stage that does not change during the search. Sims hold it by reference, so it
// must outlive them; anything that changes belongs in State.
struct House {
    int columns = 0;
    int width = 0;                // pixels
    // Kept beside runtime because track() needs to know which cells were floor, and CELL_TAKEN
    // alone does not tell a pick-up from a blown bomb.
    std::vector<uint8_t> stored;  // the stage's stored values
    std::vector<uint8_t> runtime; // what the rules see: floor 20, pick-ups as taken
    struct BeltAt {
        int cx, cy;
        bool left;
    };
    // Pixel position of each conveyor cell's top left corner, the same units as the painter's x
    // and y.
    std::vector<BeltAt> belts;
    int trap_count = 0;
    int bomb_count = 0;
    // Cell indexes, column * MAP_ROWS + row; the slot number matches State::bomb.
    int bomb_cell[MAX_BOMBS] = {0, 0, 0};
    int block_count = 0;
    int block_x[MAX_BLOCKS] = {0, 0, 0};
    int block_y[MAX_BLOCKS] = {0, 0, 0};
};

// What stays from one decision to the next: the painter at rest between
// steps, in the walking state, and the stage's moving parts.
struct State {
    // Top left pixel of the painter's 48 by 48 box. can_move() keeps x from 48 to width - 96 and y
    // from 0 to 288.
    int16_t x, y;
    // slide holds a direction in its high four bits and the pushes left in the low four. The
    // direction stays after the count runs out, so test slide & 15, not slide. timer counts down
    // the current player state; while walking it is the wait before the next crouch.
    uint8_t slide, timer;
    // A switch sets it to -200 and each tick adds 1 until it is back at 0.
    int16_t trap_phase; // below 0: switched off; 0: live (the glow phase does not matter)
    uint8_t bomb[MAX_BOMBS];
    int16_t bx[MAX_BLOCKS], by[MAX_BLOCKS];
    uint8_t bdir[MAX_BLOCKS];
    // Part of the key because erasers may be crossed only while this holds, so the same position
    // with and without paint has different ways on.
    uint8_t pristine; // nothing painted yet on the way here

    // The key leaves out the trap phase: more time with the traps off is
    // never worse, so a state is kept with the best phase found.
    bool same_key(const State &o) const
    {
        if (x != o.x || y != o.y || slide != o.slide || timer != o.timer || pristine != o.pristine)
            return false;
        for (int i = 0; i < MAX_BOMBS; i++)
            if (bomb[i] != o.bomb[i])
                return false;
        // All slots are compared, used or not; unused ones keep their starting values and so
        // match.
        for (int i = 0; i < MAX_BLOCKS; i++)
            if (bx[i] != o.bx[i] || by[i] != o.by[i] || bdir[i] != o.bdir[i])
                return false;
        return true;
    }
};

// Must mix only fields that same_key() compares. Adding trap_phase here would give equal states
// different hashes, and the search would no longer find them in its map.
struct KeyHash {
    size_t operator()(const State &s) const
    {
        uint64_t h = 1469598103934665603ull;
        auto mix = [&](uint64_t v) {
            h ^= v;
            h *= 1099511628211ull;
        };
        // The casts to uint16_t stop a negative coordinate from spreading its sign bits over the
        // other fields.
        mix((uint64_t)(uint16_t)s.x << 16 | (uint16_t)s.y);
        mix((uint64_t)s.slide << 16 | (uint64_t)s.timer << 8 | s.pristine);
        for (int i = 0; i < MAX_BOMBS; i++)
            mix(s.bomb[i]);
        // The direction takes bits 0 to 7, y bits 8 to 23 and x bits 24 to 39, so the fields do
        // not overlap.
        for (int i = 0; i < MAX_BLOCKS; i++)
            mix((uint64_t)(uint16_t)s.bx[i] << 24 | (uint64_t)(uint16_t)s.by[i] << 8 | s.bdir[i]);
        return (size_t)h;
    }
};
struct KeyEq {
    bool operator()(const State &a, const State &b) const { return a.same_key(b); }
};

// One run of the rules from a decision point: the painter's states, the
// belts, the bombs, the trap floor and the blocks, in the play loop's order.
struct Sim {
    const House &h;
    State s;
    // These are not saved in State. That loses nothing at a decision point: step is 0 there,
    // facing is set when a step starts, latch is set during the crouch and lift_ticks when a ride
    // begins.
    int step = 0, facing = DIR_RIGHT, pstate = PLAYER_WALK, latch = 0, lift_ticks = 0;
    // Cells under the box corners at the last track() call; a cell is painted when it drops out of
    // this set.
    int occupied[4];
    bool pending = false;
    bool dead = false;      // fell, was killed, or the ride found no pad
    bool forbidden = false; // stood on an eraser with something painted
    bool started = false;   // a step started in this tick
    // Kept apart from s.pristine, which is not updated during a run; the caller copies this one
    // into the next state.
    bool pristine;
    std::vector<int> painted;
    std::vector<int> reached;

    Sim(const House &house, const State &start) : h(house), s(start), pristine(start.pristine)
    {
        cells_under_box(occupied);
    }

    // The cell's kind as the rules see it now. From fuse tick 111 a bomb's cell reads as
    // CELL_TAKEN, so it no longer acts as a bomb.
    int value(int cell) const
    {
        int v = h.runtime[cell];
        if (v == CELL_BOMB)
            for (int i = 0; i < h.bomb_count; i++)
                if (h.bomb_cell[i] == cell && s.bomb[i] >= 111)
                    return CELL_TAKEN;
        return v;
    }
    // The map is stored column by column. With 48-pixel tiles, pixel (100, 50) is in column 2, row
    // 1, which gives 2 * MAP_ROWS + 1.
    int cell_at(int px, int py) const { return (px / TILE_SIZE) * MAP_ROWS + py / TILE_SIZE; }
    void cells_under_box(int n[4]) const
    {
        // Offset 47 is the last pixel inside the box, so a painter aligned to a cell gets the same
        // index four times.
        n[0] = cell_at(s.x, s.y);
        n[1] = cell_at(s.x + 47, s.y);
        n[2] = cell_at(s.x, s.y + 47);
        n[3] = cell_at(s.x + 47, s.y + 47);
    }

    // Looks one pixel beyond the leading edge, at both of its ends, since the box may straddle two
    // cells. Only walls block; gaps and live traps can be entered. The edge tests come first so
    // that no index is taken outside the map, and they compare for equality, which works because
    // positions change by 2 and stay even.
    bool can_move(int d) const
    {
        int x = s.x, y = s.y;
        switch (d) {
        case DIR_UP:
            if (y == 0)
                return false;
            return value(cell_at(x, y - 1)) != CELL_WALL && value(cell_at(x + 47, y - 1)) != CELL_WALL;
        case DIR_RIGHT:
            if (x == h.width - 96)
                return false;
            return value(cell_at(x + 48, y)) != CELL_WALL && value(cell_at(x + 48, y + 47)) != CELL_WALL;
        case DIR_DOWN:
            if (y == 288)
                return false;
            return value(cell_at(x, y + 48)) != CELL_WALL && value(cell_at(x + 47, y + 48)) != CELL_WALL;
        case DIR_LEFT:
            if (x == 48)
                return false;
            return value(cell_at(x - 1, y)) != CELL_WALL && value(cell_at(x - 1, y + 47)) != CELL_WALL;
        }
        return true;
    }
    // Does no checking of its own; call can_move() first.
    void move(int d)
    {
        if (d == DIR_UP)
            s.y -= 2;
        else if (d == DIR_RIGHT)
            s.x += 2;
        else if (d == DIR_DOWN)
            s.y += 2;
        else
            s.x -= 2;
    }
    // A step is 8 ticks of 2 pixels, 16 in all: the first tick sets step to 1 and moves, the next
    // seven take it through 2 to 7 and back to 0. Once begun it runs on without a key, and dir is
    // ignored until it ends.
    void walk_player(int dir)
    {
        if (step) {
            step++;
            if (step == 8)
                step = 0;
            // A step that meets a wall still uses up its ticks, it just does not move.
            if (can_move(facing))
                move(facing);
        } else if (dir >= 0 && can_move(dir)) {
            facing = dir;
            step = 1;
            move(dir);
            started = true;
        }
    }
    // One tick of a push: 2 pixels, with the count spent even when a wall is in the way. A count
    // of 8 therefore carries the painter at most 16 pixels.
    void apply_slide()
    {
        if ((s.slide & 15) == 0)
            return;
        int d = s.slide >> 4;
        if (can_move(d))
            move(d);
        s.slide--;
    }
    // Paints floor cells as the box leaves them, not as it enters. At take-off all four new cells
    // are set to 0, so everything underfoot counts as left and cells flown over stay untouched.
    // This relies on cell 0 not being floor. A cell under several corners is listed more than
    // once, which is harmless because callers only set flags.
    void track(bool leaving_floor)
    {
        int n[4] = {0, 0, 0, 0};
        if (!leaving_floor)
            cells_under_box(n);
        for (int i = 0; i < 4; i++) {
            int old = occupied[i];
            if (old != n[0] && old != n[1] && old != n[2] && old != n[3] && h.stored[old] == CELL_FLOOR) {
                painted.push_back(old);
                pristine = false;
            }
            occupied[i] = n[i];
        }
    }
    // True while the painter's central 16 pixels overlap the block on both axes. At 31 pixels to
    // the right the centre starts at the block's pixel 47, its last one; at 32 it is off.
    bool on_block(int i) const { return std::abs(s.x - s.bx[i]) < 32 && std::abs(s.y - s.by[i]) < 32; }

    // v is the kind under the whole central footprint. moved says a step was under way when the
    // tick began, and single says the footprint lies within one cell rather than across several of
    // the same kind.
    void act_on_floor_cell(int v, int cell, bool moved, bool single)
    {
        switch (v) {
        case CELL_GAP: {
            bool held = false;
            for (int i = 0; i < h.block_count; i++)
                if (on_block(i)) {
                    held = true;
                    // Moving on a resting block sets it off in the direction faced; standing still
                    // on it does not. A block already sliding keeps its direction.
                    if (step != 0 || moved) {
                        if (s.bdir[i] == BLOCK_IDLE)
                            s.bdir[i] = (uint8_t)facing;
                        break;
                    }
                }
            if (!held)
                dead = true;
            break;
        }
        case CELL_TRAP:
            if (s.trap_phase >= 0)
                dead = true;
            break;
        case CELL_BOMB:
            // Only an idle bomb is armed, so staying on the cell does not restart the fuse.
            for (int i = 0; i < h.bomb_count; i++)
                if (h.bomb_cell[i] == cell && s.bomb[i] == BOMB_IDLE)
                    s.bomb[i] = 1;
            break;
        case CELL_ERASER:
            // Ends the run as unusable instead of killing the painter, since an eraser could undo
            // paint the proof has already counted.
            if (!pristine)
                forbidden = true;
            break;
        case CELL_TRAP_SWITCH:
            // Without traps the phase stays 0.
            if (h.trap_count)
                s.trap_phase = -200;
            if (single)
                reached.push_back(cell);
            break;
        case CELL_LIFT:
            // Needs an arrival by step, exactly on the pad. A painter set down by a ride has step
            // 0, so he is not carried straight back.
            if (moved && s.x % TILE_SIZE == 0 && s.y % TILE_SIZE == 0) {
                pstate = PLAYER_LIFT;
                s.timer = 0;
                lift_ticks = 0;
            }
            break;
        case CELL_TAKEN:
            // A blown bomb's cell also reads as CELL_TAKEN, so the stored value must confirm a
            // pick-up.
            if (single && is_pickup(h.stored[cell]))
                reached.push_back(cell);
            break;
        default:
            break;
        }
    }
    // Samples the corners of the central 16 by 16 pixels and acts only if all four read the same
    // kind. Half over a gap is therefore still safe footing, while a footprint across two gap
    // cells falls. Conveyors are handled in tick(), and unpainted floor, at 20, is above the
    // range.
    void footprint_rule(bool moved)
    {
        int c0 = cell_at(s.x + 16, s.y + 16), c1 = cell_at(s.x + 31, s.y + 16);
        int c2 = cell_at(s.x + 31, s.y + 31), c3 = cell_at(s.x + 16, s.y + 31);
        int v = value(c0);
        if (v <= 19 && v != CELL_CONVEYOR && value(c1) == v && value(c2) == v && value(c3) == v)
            act_on_floor_cell(v, c0, moved, c0 == c1 && c0 == c2 && c0 == c3);
    }

    // Returns true when a crouch begins, so that tick() runs state_crouch() in the same tick.
    // Otherwise pushes and steps come first, then painting, then the rule for the cell now
    // underfoot.
    bool state_walk(int dir, bool action)
    {
        bool moved = step != 0;
        if (action && s.timer == 0) {
            pstate = PLAYER_CROUCH;
            s.timer = 7;
            // Must come before the crouch moves the painter, so that the cells he takes off from
            // are the ones painted.
            track(true);
            return true;
        }
        apply_slide();
        walk_player(dir);
        track(false);
        if (s.timer)
            s.timer--;
        footprint_rule(moved);
        return false;
    }
    // Lasts 8 ticks, timer 7 down to 0. The button counts from the tick that sees 5: held from
    // there to the end it gives a jump, released at any point after that it gives a return to
    // walking.
    void state_crouch(int dir, bool action)
    {
        if (s.timer == 5)
            latch = 1;
        if (!action)
            latch = 0;
        apply_slide();
        walk_player(dir);
        if (s.timer == 0) {
            if (latch) {
                s.timer = 56;
                pstate = PLAYER_JUMP;
            } else {
                s.timer = 8;
                pstate = PLAYER_WALK;
            }
        } else {
            s.timer--;
        }
    }
    // Ends when the button is released or after 57 ticks, with the timer seen from 56 down to 0.
    // No floor rule applies in the air.
    void state_jump(int dir, bool action)
    {
        walk_player(dir);
        if (s.timer == 0 || !action) {
            s.timer = 7;
            pstate = PLAYER_LAND;
        } else {
            s.timer--;
        }
    }
    // Eight ticks, timer 7 to 0, with the floor judged only on the last one, after that tick's
    // movement. Traps, bombs and switches are left to footprint_rule() on the next walking tick.
    void state_land(int dir)
    {
        walk_player(dir);
        if (s.timer) {
            s.timer--;
            return;
        }
        int c[4] = {cell_at(s.x + 16, s.y + 16), cell_at(s.x + 31, s.y + 16),
                    cell_at(s.x + 31, s.y + 31), cell_at(s.x + 16, s.y + 31)};
        bool all_gap = true, all_lift = true;
        for (int i = 0; i < 4; i++) {
            all_gap = all_gap && value(c[i]) == CELL_GAP;
            all_lift = all_lift && value(c[i]) == CELL_LIFT;
        }
        if (all_gap) {
            bool held = false;
            for (int i = 0; i < h.block_count; i++)
                held = held || on_block(i);
            if (!held)
                dead = true;
            s.timer = 8;
            pstate = PLAYER_WALK;
        } else if (all_lift && s.x % TILE_SIZE == 0 && s.y % TILE_SIZE == 0) {
            s.timer = 0;
            pstate = PLAYER_LIFT;
            lift_ticks = 0;
        } else {
            s.timer = 8;
            pstate = PLAYER_WALK;
        }
    }
    // A ride takes 166 ticks and changes x halfway, at tick 83; y stays the same because pads pair
    // up along a row. A pad in column 5 looks at columns 4 to 1 first, then from 6 rightwards.
    void state_lift()
    {
        lift_ticks++;
        if (lift_ticks == 83) {
            // The other pad of the row: the nearest on the left, else on the right.
            int p = (s.x / TILE_SIZE) * MAP_ROWS + s.y / TILE_SIZE;
            int target = -1;
            for (int i = p - MAP_ROWS; i > 6; i -= MAP_ROWS)
                if (value(i) == CELL_LIFT) {
                    target = i;
                    break;
                }
            if (target < 0)
                for (int i = p + MAP_ROWS; i < h.columns * MAP_ROWS; i += MAP_ROWS)
                    if (value(i) == CELL_LIFT) {
                        target = i;
                        break;
                    }
            if (target < 0) {
                dead = true;
                return;
            }
            s.x = (int16_t)(target / MAP_ROWS * TILE_SIZE);
        }
        if (lift_ticks == 166) {
            pstate = PLAYER_WALK;
            s.timer = 8;
        }
    }

    // Moves each sliding block 2 pixels. The pending flag limits this to once a tick, so a block
    // set off by the painter starts moving on the next tick. Blocks are handled in slot order, and
    // later ones see the new positions of earlier ones.
    void update_blocks()
    {
        if (!pending)
            return;
        pending = false;
        for (int i = 0; i < h.block_count; i++) {
            int d = s.bdir[i];
            if (d == BLOCK_IDLE)
                continue;
            int x = s.bx[i], y = s.by[i];
            // Stays -1 at the top and bottom edges, which counts as blocked. Left and right have
            // no such test and rely on the border columns not being gaps.
            int ahead = -1, dx = 0, dy = 0;
            switch (d) {
            case DIR_UP:
                if (y != 0)
                    ahead = cell_at(x, y - 1);
                dy = -2;
                break;
            case DIR_RIGHT:
                ahead = cell_at(x + 48, y);
                dx = 2;
                break;
            case DIR_DOWN:
                if (y < 288)
                    ahead = cell_at(x, y + 48);
                dy = 2;
                break;
            case DIR_LEFT:
                ahead = cell_at(x - 1, y);
                dx = -2;
                break;
            }
            // Blocks slide only over gaps, so anything else ahead stops them.
            bool blocked = ahead < 0 || value(ahead) != CELL_GAP;
            // Another block stops this one when their edges touch exactly and they overlap across
            // the direction of travel. Equality is enough because blocks move 2 pixels at a time.
            for (int j = 0; j < h.block_count && !blocked; j++) {
                if (j == i)
                    continue;
                int xj = s.bx[j], yj = s.by[j];
                switch (d) {
                case DIR_UP:
                    blocked = x < xj + 48 && x + 48 > xj && y == yj + 48;
                    break;
                case DIR_RIGHT:
                    blocked = x + 48 == xj && y < yj + 48 && y + 48 > yj;
                    break;
                case DIR_DOWN:
                    blocked = x < xj + 48 && x + 48 > xj && y + 48 == yj;
                    break;
                case DIR_LEFT:
                    blocked = x == xj + 48 && y < yj + 48 && y + 48 > yj;
                    break;
                }
            }
            if (blocked) {
                s.bdir[i] = BLOCK_IDLE;
                continue;
            }
            // Carries a walking painter along with the block. The push is 8 ticks of 2 pixels, the
            // block's own speed, and is renewed when it runs out. It is applied later in the same
            // tick, so the painter keeps up.
            if (pstate == PLAYER_WALK && (s.slide & 15) == 0 && s.x + 32 > x && s.x < x + 32 && s.y + 32 > y
                && s.y < y + 32)
                s.slide = (uint8_t)(d * 16 + 8);
            s.bx[i] = (int16_t)(x + dx);
            s.by[i] = (int16_t)(y + dy);
        }
    }

    bool in_belt_reach() const
    {
        for (const House::BeltAt &b : h.belts)
            if (std::abs(s.x - b.cx) <= 32 && std::abs(s.y - b.cy) <= 16)
                return true;
        return false;
    }
    bool bombs_running() const
    {
        for (int i = 0; i < h.bomb_count; i++)
            if (s.bomb[i] != BOMB_IDLE && s.bomb[i] != BOMB_SPENT)
                return true;
        return false;
    }

    // One tick of play with these controls held.
    void tick(int dir, bool action)
    {
        started = false;
        // Belts push a walking painter who is not being pushed already.
        if (!h.belts.empty() && pstate == PLAYER_WALK && (s.slide & 15) == 0)
            for (const House::BeltAt &b : h.belts)
                if (std::abs(s.x - b.cx) <= 32 && std::abs(s.y - b.cy) <= 16)
                    s.slide = (uint8_t)((b.left ? DIR_LEFT : DIR_RIGHT) * 16 + 8);
        // Armed bombs: warning and fuse to tick 110, explosion 111 to 130.
        for (int i = 0; i < h.bomb_count; i++) {
            // Stepping on the bomb sets 1, each tick adds 1, and after 130 the count passes 131
            // and becomes BOMB_SPENT.
            int st = s.bomb[i];
            if (st == BOMB_IDLE || st == BOMB_SPENT)
                continue;
            if (st <= 110) {
                st++;
            } else if (st <= 130) {
                int bx = h.bomb_cell[i] / MAP_ROWS * TILE_SIZE, by = h.bomb_cell[i] % MAP_ROWS * TILE_SIZE;
                // The blast covers the 3 by 3 cells around the bomb: at bx - 96 the box ends just
                // short of it, 2 pixels further on it is hit. Only the walking state is hurt, so a
                // jump can clear a blast.
                if (pstate == PLAYER_WALK && bx - 96 < s.x && s.x < bx + 96 && by - 96 < s.y && s.y < by + 96)
                    dead = true;
                st++;
            } else {
                st = BOMB_SPENT;
            }
            s.bomb[i] = (uint8_t)st;
        }
        if (dead)
            return;
        if (h.trap_count && s.trap_phase < 0)
            s.trap_phase++;
        pending = true;
        update_blocks();
        bool again;
        // Repeats only when walking turns into a crouch, which makes the tick of the button press
        // the first of the crouch's 8.
        do {
            again = false;
            switch (pstate) {
            case PLAYER_WALK:
                again = state_walk(dir, action);
                break;
            case PLAYER_CROUCH:
                state_crouch(dir, action);
                break;
            case PLAYER_JUMP:
                state_jump(dir, action);
                break;
            case PLAYER_LAND:
                state_land(dir);
                break;
            case PLAYER_LIFT:
                state_lift();
                break;
            }
        } while (again && !dead);
        update_blocks();
    }
    // The slide and timer may still be running here; both are part of State.
    bool at_decision() const { return pstate == PLAYER_WALK && step == 0; }
};

// What the player does from a decision point.
enum MacroType { M_IDLE, M_STEP, M_JUMP, M_WAIT_BOMBS };
// One input choice of the search, played from one decision point to the next.
struct Macro {
    MacroType type;
    int n;        // steps of a jump
    int8_t dirs[9];
    int jump_ticks;
};

// Builds 60 jumps: 36 straight ones of 1 to 9 steps in four directions, and 24 bent ones.
std::vector<Macro> jump_programs()
{
    std::vector<Macro> list;
    for (int d = 0; d < 4; d++)
        for (int k = 1; k <= 9; k++) {
            Macro m{M_JUMP, k, {0}, 0};
            for (int i = 0; i < k; i++)
                m.dirs[i] = (int8_t)d;
            list.push_back(m);
        }
    // Bent jumps: a cell or two one way, then a cell or two across.
    const int legs[3][2] = {{3, 3}, {3, 6}, {6, 3}};
    for (int d = 0; d < 4; d++)
        for (int turn = 1; turn <= 3; turn += 2)
            for (const auto &leg : legs) {
                Macro m{M_JUMP, leg[0] + leg[1], {0}, 0};
                for (int i = 0; i < leg[0]; i++)
                    m.dirs[i] = (int8_t)d;
                // A turn of 1 or 3 is a quarter turn either way. Going up with turn 1 and legs of
                // 3 and 3 gives U U U R R R, one cell up and one to the right.
                for (int i = 0; i < leg[1]; i++)
                    m.dirs[leg[0] + i] = (int8_t)((d + turn) % 4);
                list.push_back(m);
            }
    for (Macro &m : list) {
        // Hold the button just long enough for the path's steps to end with
        // the landing: the crouch and the landing take 8 ticks each, and the
        // painter walks on through all three states.
        m.jump_ticks = 8 * m.n - 16;
        if (m.jump_ticks < 1)
            m.jump_ticks = 1;
    }
    return list;
}

// Runs one macro from a decision point; true when it ends at the next
// decision point with the painter alive.
bool run_macro(Sim &sim, const Macro &m)
{
    int ticks = 0;
    // Also turns false at the tick limit, so a run that does not settle is dropped like a fatal
    // one.
    auto alive = [&] { return !sim.dead && !sim.forbidden && ticks < MACRO_TICK_LIMIT; };
    switch (m.type) {
    case M_IDLE:
        sim.tick(-1, false);
        return !sim.dead && !sim.forbidden && sim.at_decision();
    case M_WAIT_BOMBS:
        while (sim.bombs_running() && alive()) {
            sim.tick(-1, false);
            ticks++;
        }
        while (!sim.at_decision() && alive()) {
            sim.tick(-1, false);
            ticks++;
        }
        return alive();
    case M_STEP: {
        int d = m.dirs[0];
        sim.tick(d, false);
        // A wall ahead means no step began, so the move leads nowhere new.
        if (!sim.started)
            return false;
        // The key is needed for one tick only. If the step ends on a lift pad, this loop waits out
        // the ride as well.
        while (!sim.at_decision() && alive()) {
            sim.tick(-1, false);
            ticks++;
        }
        return alive();
    }
    case M_JUMP: {
        if (sim.s.timer != 0)
            return false;
        int next = 0, jump_ticks = 0;
        bool airborne = true;
        while (alive()) {
            bool walking_states = sim.pstate != PLAYER_LIFT;
            // A direction is given only when a new step can start, so each entry of dirs starts
            // one step.
            int dir = (walking_states && sim.step == 0 && next < m.n) ? m.dirs[next] : -1;
            bool action = false;
            if (airborne) {
                if (sim.pstate == PLAYER_WALK || sim.pstate == PLAYER_CROUCH)
                    action = true;
                else if (sim.pstate == PLAYER_JUMP)
                    action = jump_ticks < m.jump_ticks - 1;
            }
            int before = sim.pstate;
            sim.tick(dir, action);
            ticks++;
            if (sim.dead || sim.forbidden)
                return false;
            if (ticks == 1 && sim.pstate != PLAYER_CROUCH)
                return false;
            if (before == PLAYER_JUMP)
                jump_ticks++;
            if (dir >= 0) {
                // A step stopped by a wall rejects the whole jump; the shorter paths are tried as
                // jumps of their own.
                if (!sim.started)
                    return false;
                next++;
            }
            if (before == PLAYER_LAND && sim.pstate != PLAYER_LAND)
                airborne = false;
            if (!airborne && next == m.n && sim.at_decision())
                return true;
            if (!airborne && sim.pstate == PLAYER_CROUCH)
                return false;
        }
        return false;
    }
    }
    return false;
}

// A decision point found, for printing the way to it.
struct TraceNode {
    // State reached by macro from the node numbered parent; the start has parent -1.
    State state;
    int parent;
    Macro macro;
};

void print_trace(const std::vector<TraceNode> &nodes, int from, const Macro &last, const State &end)
{
    std::vector<TraceNode> path{{end, from, last}};
    // Follows parents back from the end and stops before node 0, whose macro is only a filler. The
    // list is then printed in reverse, from start to end.
    for (int k = from; k > 0; k = nodes[k].parent)
        path.push_back(nodes[k]);
    // Indexed by MacroType, so the order must match that enum.
    static const char *const names[] = {"wait a tick", "step", "jump", "wait for the bombs"};
    for (size_t k = path.size(); k-- > 0;) {
        const TraceNode &n = path[k];
        std::fprintf(stderr, "%s ", names[n.macro.type]);
        for (int j = 0; j < n.macro.n; j++)
            std::fprintf(stderr, "%c", "URDL"[n.macro.dirs[j]]);
        std::fprintf(stderr, " -> painter at (%d, %d), push %d, crouch timer %d, trap floor %s\n", n.state.x,
                     n.state.y, n.state.slide, n.state.timer, n.state.trap_phase < 0 ? "off" : "live");
    }
}

// The stage as the rules see it: floor still to paint, pick-ups already
// taken (taking one changes nothing that moves the painter), blocks lifted out
// of their gaps, and the belts, bombs, traps and blocks found.
House lay_out_house(const std::vector<uint8_t> &cells, int columns, int conveyor_mask)
{
    House h;
    h.columns = columns;
    h.width = columns * TILE_SIZE;
    h.stored = cells;
    h.runtime.assign(cells.size(), CELL_WALL);
    for (size_t i = 0; i < cells.size(); i++) {
        int v = cells[i];
        if (v == CELL_FLOOR)
            v = CELL_UNPAINTED;
        else if (is_pickup(v))
            v = CELL_TAKEN;
        else if (v == CELL_BLOCK)
            v = CELL_GAP;
        h.runtime[i] = (uint8_t)v;
        int column = (int)i / MAP_ROWS, row = (int)i % MAP_ROWS;
        // The border columns keep their kind in runtime, but traps, bombs and blocks there are not
        // registered.
        if (column == 0 || column == columns - 1)
            continue;
        if (cells[i] == CELL_TRAP)
            h.trap_count++;
        if (cells[i] == CELL_BOMB && h.bomb_count < MAX_BOMBS)
            h.bomb_cell[h.bomb_count++] = (int)i;
        if (cells[i] == CELL_BLOCK && h.block_count < MAX_BLOCKS) {
            h.block_x[h.block_count] = column * TILE_SIZE;
            h.block_y[h.block_count] = row * TILE_SIZE;
            h.block_count++;
        }
    }
    for (const Belt &b : belt_directions(cells, columns, conveyor_mask))
        h.belts.push_back({b.cell / MAP_ROWS * TILE_SIZE, b.cell % MAP_ROWS * TILE_SIZE, b.left});
    return h;
}

// The painter on his start cell, the blocks where the stage has them, nothing
// painted.
State start_state(const House &h)
{
    State start;
    // Zero also means bombs idle, no push, no crouch delay and a live trap floor.
    std::memset(&start, 0, sizeof start);
    start.x = START_X;
    start.y = START_Y;
    for (int i = 0; i < MAX_BLOCKS; i++) {
        start.bx[i] = (int16_t)h.block_x[i];
        start.by[i] = (int16_t)h.block_y[i];
        start.bdir[i] = BLOCK_IDLE;
    }
    start.pristine = 1;
    return start;
}

// The inputs tried from a state. While a block slides the painter rides it or
// waits for it to stop; while a bomb ticks he walks or waits for it; a step
// starts only while no push is running (pushes begin at step boundaries, so
// steps and pushes keep in time and the painter stays on the 16-pixel grid); a
// jump starts only on that grid.
std::vector<Macro> moves_from(const House &h, const State &here, const std::vector<Macro> &jumps)
{
    // Used only for its questions about bombs and belts; it is not ticked.
    Sim probe(h, here);
    std::vector<Macro> moves;
    bool block_moving = false;
    for (int i = 0; i < h.block_count; i++)
        block_moving = block_moving || here.bdir[i] != BLOCK_IDLE;
    bool bombs = probe.bombs_running();
    bool pushed = (here.slide & 15) != 0;
    // Waiting one tick is offered only where it can change the state. Elsewhere it would lead back
    // to the same key.
    if (block_moving || pushed || here.timer != 0 || probe.in_belt_reach())
        moves.push_back(Macro{M_IDLE, 0, {0}, 0});
    if (!block_moving) {
        if (bombs)
            moves.push_back(Macro{M_WAIT_BOMBS, 0, {0}, 0});
        if (!pushed)
            for (int d = 0; d < 4; d++)
                moves.push_back(Macro{M_STEP, 1, {(int8_t)d}, 0});
        if (!bombs && here.timer == 0 && here.x % 16 == 0 && here.y % 16 == 0)
            moves.insert(moves.end(), jumps.begin(), jumps.end());
    }
    return moves;
}

// With WETPAINT_PROOF_TRACE=<house-map index>, the moves found to paint that
// cell are printed to stderr: a designer's aid.
struct Tracer {
    int cell = -1;
    std::vector<TraceNode> nodes;
    // Maps a state to its place in nodes. The key ignores the trap phase, so a state searched
    // again with a better phase keeps its first node.
    std::unordered_map<State, int, KeyHash, KeyEq> index;

    explicit Tracer(const State &start)
    {
        const char *env = std::getenv("WETPAINT_PROOF_TRACE");
        cell = env ? std::atoi(env) : -1;
        if (cell >= 0) {
            nodes.push_back({start, -1, Macro{M_IDLE, 0, {0}, 0}});
            index.emplace(start, 0);
        }
    }
    // The move m from `here` painted the cells of sim; print the way when it
    // paints the traced cell for the first time.
    void moved(const State &here, const Macro &m, const Sim &sim, const PaintProof &proof)
    {
        // Relies on being called before the run's cells are marked in proof.painted; otherwise the
        // first way found would be taken for a repeat.
        if (cell < 0 || proof.painted[cell])
            return;
        for (int c : sim.painted)
            if (c == cell) {
                print_trace(nodes, index.at(here), m, sim.s);
                return;
            }
    }
    void queued(const State &next, const State &here, const Macro &m)
    {
        if (cell < 0)
            return;
        // The index must be read before push_back, while nodes.size() is still the new node's
        // number.
        index.emplace(next, (int)nodes.size());
        nodes.push_back({next, index.at(here), m});
    }
};

// The floor cells that no found way paints, and the pick-ups and switches
// never stood on whole.
void list_what_was_missed(const std::vector<uint8_t> &cells, int columns,
                          const std::vector<bool> &reached, PaintProof &proof)
{
    // Skips the border columns. Indexes come out in rising order, column by column.
    for (int c = 1; c < columns - 1; c++)
        for (int r = 0; r < MAP_ROWS; r++) {
            int i = c * MAP_ROWS + r;
            if (cells[i] == CELL_FLOOR && !proof.painted[i])
                proof.unpainted.push_back(i);
            if ((is_pickup(cells[i]) || cells[i] == CELL_TRAP_SWITCH) && !reached[i])
                proof.unreached.push_back(i);
        }
}

} // namespace

// A larger state_limit searches further. When the limit stops the search, truncated is set, and
// cells in the two missing lists may still be reachable.
PaintProof prove_paintable(const std::vector<uint8_t> &cells, int columns, int conveyor_mask, long state_limit)
{
    const House h = lay_out_house(cells, columns, conveyor_mask);
    PaintProof proof;
    proof.painted.assign(cells.size(), false);
    std::vector<bool> reached(cells.size(), false);

    const State start = start_state(h);
    const std::vector<Macro> jumps = jump_programs();
    // Maps each state to the lowest trap phase met so far. Read the phase from the mapped value,
    // as the stored key keeps the one it was first inserted with.
    std::unordered_map<State, int16_t, KeyHash, KeyEq> seen;
    std::deque<State> queue;
    seen.emplace(start, start.trap_phase);
    queue.push_back(start);
    Tracer tracer(start);

    // Breadth first over the moments between steps; a state met again with
    // the traps off for longer is searched again.
    while (!queue.empty()) {
        if (proof.states >= state_limit) {
            proof.truncated = true;
            break;
        }
        State here = queue.front();
        queue.pop_front();
        auto found = seen.find(here);
        // For example, a state queued at phase -50 and met again at -120 is queued twice; the -50
        // entry is skipped here because -120 is recorded.
        if (found != seen.end() && found->second < here.trap_phase)
            continue; // a better version of this state was queued since
        proof.states++;

        for (const Macro &m : moves_from(h, here, jumps)) {
            Sim sim(h, here);
            // A failed run adds nothing, not even cells it painted before it failed.
            if (!run_macro(sim, m))
                continue;
            tracer.moved(here, m, sim, proof);
            for (int c : sim.painted)
                proof.painted[c] = true;
            for (int c : sim.reached)
                reached[c] = true;
            State next = sim.s;
            next.pristine = sim.pristine ? 1 : 0;
            if (!h.trap_count)
                next.trap_phase = 0;
            auto it = seen.find(next);
            if (it == seen.end()) {
                seen.emplace(next, next.trap_phase);
                queue.push_back(next);
                tracer.queued(next, here, m);
            } else if (next.trap_phase < it->second) {
                // Lower means the traps stay off longer, which may open ways that were deadly
                // before, so the state goes back in the queue.
                it->second = next.trap_phase;
                queue.push_back(next);
            }
        }
    }
    list_what_was_missed(cells, columns, reached, proof);
    return proof;
}
