/*
 * Finds the cheapest chain of moves that paints a wanted cell by running the game's own globals
 * forward and rewinding them. plan() and moves_from_here() first take a base snapshot; expand()
 * then sets a node's Dyn on top of that base and has try_move() tick the model for each candidate.
 * Resting states become nodes through their Key, and nodes and moves persist between calls, while
 * dist, stamp and came_by belong to one search. The globals hold simulated values until
 * restore_play(base, false) runs, so both entry points end with it.
 */
#include "planner.h"

#include <allegro.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <queue>

#include "controls.h"
#include "devices.h"
#include "player.h"
#include "stages/stages.h"

namespace {

// These three tables share one index: 0 up, 1 right, 2 down, 3 left. Neighbouring indices are at
// right angles, which the bent jumps in expand() rely on.
const int DIRECTION_CONTROLS[4] = {CTRL_UP, CTRL_RIGHT, CTRL_DOWN, CTRL_LEFT};
const int DX[4] = {0, 1, 0, -1};
const int DY[4] = {-1, 0, 1, 0};
const InputBits ACTION = InputBits(1u << CTRL_ACTION1);

// A step is 16 pixels; a jump carries the painter at most nine of them (his
// crouch, 57 ticks in the air and his landing).
enum { STEP_PIXELS = 16, STEP_TICKS = 8, MAX_JUMP_STEPS = 9 };
// No move runs longer than this to its next rest (a lift ride is 166 ticks).
enum { MOVE_TICK_LIMIT = 400 };
// What a fall and a death take before the stage starts again.
enum { FALL_TICKS = 142, DEATH_TICKS = 152 };
// The view follows the painter (as the play loop scrolls it).
enum { SCROLL_SPEED = 2, SCROLL_LEFT_EDGE = 143, SCROLL_RIGHT_EDGE = 384 };
// Outside training the switched-off trap floor is told apart in spans of ticks.
enum { TRAP_SPAN = 8 };

InputBits direction_bit(int d)
{
    return InputBits(1u << DIRECTION_CONTROLS[d]);
}

// The map is stored column by column, so a cell's index is column * MAP_ROWS + row. Both pixel
// coordinates must be non-negative, as the division rounds towards zero.
int cell_at(int px, int py)
{
    return (px / TILE_SIZE) * MAP_ROWS + py / TILE_SIZE;
}

// Tiny pictures to draw into while the model runs: every drawing call of the
// game clips to them and costs next to nothing.
struct TinyPictures {
    BITMAP *real_play_area, *real_back_buffer;
    static BITMAP *tiny_play_area, *tiny_back_buffer;
    TinyPictures() : real_play_area(play_area), real_back_buffer(back_buffer)
    {
        // The pair is created on first use and then shared by later instances, so the destructor
        // puts the real pictures back without destroying these.
        if (!tiny_play_area) {
            tiny_play_area = create_bitmap(1, 1);
            tiny_back_buffer = create_bitmap(1, 1);
        }
        play_area = tiny_play_area;
        back_buffer = tiny_back_buffer;
    }
    ~TinyPictures()
    {
        play_area = real_play_area;
        back_buffer = real_back_buffer;
    }
};
BITMAP *TinyPictures::tiny_play_area = nullptr;
BITMAP *TinyPictures::tiny_back_buffer = nullptr;

} // namespace

// Compares raw bytes, padding included, which is why key_of_dyn() zeroes the whole key before
// filling it in.
bool Key::operator==(const Key &o) const
{
    return std::memcmp(this, &o, sizeof(Key)) == 0;
}

// Hashes the same bytes that operator== compares, so equal keys hash alike.
size_t KeyHash::operator()(const Key &k) const
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(&k);
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < sizeof(Key); i++) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return size_t(h);
}

void model_tick(InputBits bits)
{
    // Each control is written, so one whose bit is clear counts as released even if it was held in
    // the real game.
    for (int c = 0; c < CONTROL_COUNT; c++)
        controls[c] = (bits >> c) & 1;
    if (conveyor_count != 0) {
        uint8_t push = belt_push();
        if (push)
            player.slide = push;
    }
    for (int i = 0; i < MAX_BOMBS; i++)
        if (bomb_states[i] != 0)
            update_bomb(i);
    if (trap_count != 0)
        advance_trap_floor();
    blocks_pending = 1;
    // Unless he is falling, the blocks move before the painter's handler. Afterwards they are
    // updated if he is falling now or if blocks_pending is still 1.
    if (player.state != PLAYER_FALL)
        update_blocks();
    // A handler whose low byte is nonzero asks for another pass in the same tick; the state is
    // read again, so a handler that changed it passes control to the new state's handler.
    while (player_state_handlers[player.state]() & 0xFF) {
    }
    if (player.state == PLAYER_FALL || blocks_pending == 1)
        update_blocks();
    // The view moves two pixels a tick. With the painter at 300 and scroll_x at 160 he stands at
    // 140, so it drops to 158 and then 156, where he stands at 144 and it stops.
    if (player.x - scroll_x <= SCROLL_LEFT_EDGE && scroll_x != 0)
        scroll_x -= SCROLL_SPEED;
    if (player.x - scroll_x > SCROLL_RIGHT_EDGE && scroll_x < max_scroll_x)
        scroll_x += SCROLL_SPEED;
}

std::vector<InputBits> expand_inputs(const std::vector<InputRun> &runs)
{
    std::vector<InputBits> v;
    for (const InputRun &r : runs)
        v.insert(v.end(), r.count, r.bits);
    return v;
}

Planner::Planner(const PlannerOptions &o) : options(o) {}

Planner::~Planner() = default;

// Just the low four bits of slide count here. The restart and banner tests keep a stage that is
// starting or ending from passing for a rest; set_dyn() gives both their resting values.
bool Planner::at_rest()
{
    return player.state == PLAYER_WALK && player.step == 0 && (player.slide & 15) == 0 && !restart_pending &&
           banner_state == BANNER_DONE;
}

Dyn Planner::dyn_now() const
{
    Dyn d;
    std::memset(&d, 0, sizeof d);
    d.player = player;
    d.jump_latch = jump_latch;
    for (int i = 0; i < MAX_BLOCKS; i++) {
        d.block_x[i] = blocks.x[i];
        d.block_y[i] = blocks.y[i];
        d.block_dir[i] = blocks.dir[i];
        d.block_voice[i] = blocks.voice[i];
    }
    d.trap_phase = trap_phase;
    d.trap_phase_step = trap_phase_step;
    for (int i = 0; i < MAX_BOMBS; i++) {
        d.bomb_states[i] = bomb_states[i];
        d.bomb_cell_values[i] = i < bomb_count ? house_map[bomb_cells[i]] : 0;
    }
    d.scroll_x = scroll_x;
    // Pristine means that no cell has reached CELL_PAINTED and no paint node exists; a paint
    // animation under way is enough to end it.
    d.pristine = true;
    for (int i = 0; i < map_cell_count && d.pristine; i++)
        d.pristine = house_map[i] < CELL_PAINTED;
    for (PaintNode *n = paint_nodes; n && d.pristine; n = n->next)
        d.pristine = false;
    return d;
}

// Overwrites just the parts held in Dyn, so restore_play(base) must come first to reset the map,
// the paint nodes and the random numbers. Cells painted by the moves that led to a node are not
// laid down again; the node's pristine flag is what remembers them.
void Planner::set_dyn(const Dyn &d)
{
    player = d.player;
    jump_latch = d.jump_latch;
    for (int i = 0; i < MAX_BLOCKS; i++) {
        blocks.x[i] = d.block_x[i];
        blocks.y[i] = d.block_y[i];
        blocks.dir[i] = d.block_dir[i];
        blocks.voice[i] = d.block_voice[i];
    }
    trap_phase = d.trap_phase;
    trap_phase_step = d.trap_phase_step;
    for (int i = 0; i < MAX_BOMBS; i++) {
        bomb_states[i] = d.bomb_states[i];
        if (i < bomb_count)
            house_map[bomb_cells[i]] = d.bomb_cell_values[i];
    }
    scroll_x = d.scroll_x;
    restart_pending = 0;
    banner_state = BANNER_DONE;
}

// Leaves out the facing, the scroll position, the jump latch and the block voices, so rests that
// differ in these alone share a node. Training mode also drops the trap and the bombs, which keeps
// the graph smaller.
Key Planner::key_of_dyn(const Dyn &d) const
{
    Key k;
    std::memset(&k, 0, sizeof k);
    k.x = int16_t(d.player.x);
    k.y = int16_t(d.player.y);
    k.timer = d.player.timer;
    k.pristine = d.pristine;
    for (int i = 0; i < block_count; i++) {
        k.block_x[i] = int16_t(d.block_x[i]);
        k.block_y[i] = int16_t(d.block_y[i]);
        k.block_dir[i] = uint8_t(d.block_dir[i]);
    }
    if (!options.training) {
        // Any phase from zero up gives 0, and negative phases go in spans of eight: -1 to -7 give
        // 1, -8 gives 2 and -20 gives 3.
        k.trap = d.trap_phase >= 0 ? 0 : uint8_t(1 + (-d.trap_phase) / TRAP_SPAN);
        for (int i = 0; i < bomb_count; i++)
            k.bombs[i] = int16_t(d.bomb_states[i]);
    }
    return k;
}

Key Planner::key_now() const
{
    return key_of_dyn(dyn_now());
}

// The first Dyn to reach a key stays as the node's state. Adding a node may move the vector's
// storage, so references into nodes must not be held across this call, but indices stay valid.
int Planner::node_for(const Dyn &d)
{
    Key k = key_of_dyn(d);
    auto it = index.find(k);
    if (it != index.end())
        return it->second;
    Node n;
    n.key = k;
    n.dyn = d;
    nodes.push_back(n);
    index.emplace(k, int(nodes.size() - 1));
    return int(nodes.size() - 1);
}

// Runs one move of the model from the node's rest: the script's inputs, then
// none until the painter is at rest again (or falls, or dies). Adds the move to
// the node unless it goes nowhere new.
bool Planner::try_move(int node, MoveKind kind, const std::vector<InputBits> &script, int steps)
{
    // The base comes first and the node's Dyn on top; the other order would wipe the Dyn out.
    // Restoring also rewinds the random numbers, so each candidate draws from the same sequence.
    restore_play(base, false);
    Dyn start = nodes[size_t(node)].dyn;
    set_dyn(start);
    Move m;
    m.from = node;
    m.kind = kind;
    m.steps = steps;
    int t = 0;
    for (;; t++) {
        // A rest in the middle of the script does not end the move, and at least one tick is run
        // even for an empty script.
        if (t >= int(script.size()) && t > 0 && at_rest())
            break;
        // A move that finds no rest within the limit is dropped. The globals stay as the model
        // left them, to be reset by the next restore_play().
        if (t >= MOVE_TICK_LIMIT)
            return false;
        InputBits bits = t < int(script.size()) ? script[size_t(t)] : 0;
        if (m.inputs.empty() || m.inputs.back().bits != bits)
            m.inputs.push_back({bits, 0});
        m.inputs.back().count++;
        model_tick(bits);
        // Latched on each tick, so a bomb that was idle at the start counts even if its state is
        // back to zero by the end.
        for (int i = 0; i < MAX_BOMBS; i++)
            m.arms = m.arms || (start.bomb_states[i] == 0 && bomb_states[i] != 0);
        if (player.state == PLAYER_WALK && !start.pristine) {
            int16_t cell;
            if (footprint_value(player.x, player.y, &cell) == CELL_ERASER)
                m.erases = true;
        }
        if (player.state == PLAYER_FALL) {
            m.falls = true;
            // The break skips the loop's own increment, so the tick just run is counted here.
            t++;
            break;
        }
        if (player.state == PLAYER_DIE) {
            m.dies = true;
            t++;
            break;
        }
    }
    ticks_simulated += t;
    m.ticks = t;
    // Animations already under way in the base are passed over, so the move is credited just with
    // what it queued itself.
    for (PaintNode *n = paint_nodes; n; n = n->next)
        if (n->kind == PAINT_KIND_PAINT && !base_painting[n->cell] && house_map[n->cell] >= CELL_UNPAINTED)
            m.paints.push_back(n->cell);
    // Sorted and without repeats, so that the comparison with other moves below works as one of
    // sets.
    std::sort(m.paints.begin(), m.paints.end());
    m.paints.erase(std::unique(m.paints.begin(), m.paints.end()), m.paints.end());
    Dyn end = dyn_now();
    // dyn_now() judges by the map, which holds the base's paint and not that of earlier moves on
    // the path. Carrying the flag on from the start keeps a step after a painting tap from looking
    // pristine again.
    end.pristine = start.pristine && m.paints.empty();
    if (m.falls || m.dies) {
        // The stage starts again: the painter on his start cell, the blocks on theirs.
        Player p = Player();
        p.state = PLAYER_WALK;
        p.facing = DIR_RIGHT;
        p.foot = 1;
        p.x = START_X;
        p.y = START_Y;
        for (uint16_t &o : p.occupied)
            o = START_CELL;
        end.player = p;
        for (int i = 0; i < MAX_BLOCKS; i++) {
            end.block_x[i] = blocks.start_x[i];
            end.block_y[i] = blocks.start_y[i];
            end.block_dir[i] = BLOCK_IDLE;
            end.block_voice[i] = -1;
        }
        end.scroll_x = 0;
        // With the default options a fall that begins after 30 ticks costs 30 + 142 + 600 = 772,
        // while m.ticks stays 30.
        m.cost = m.ticks + (m.falls ? FALL_TICKS + options.fall_penalty : DEATH_TICKS + options.death_penalty);
    } else {
        m.cost = m.ticks;
    }
    if (kind == MOVE_TAP)
        m.cost += options.tap_penalty;
    if (m.erases)
        m.cost += options.eraser_penalty;
    if (m.arms)
        m.cost += options.arm_penalty;
    m.to = node_for(end);
    // A move back to its own node is kept if it paints, because plan() takes its goal from a
    // move's paints.
    if (m.to == node && m.paints.empty())
        return false;
    // Of two moves to the same rest that paint the same, the cheaper.
    for (int id : nodes[size_t(node)].moves) {
        Move &o = moves[size_t(id)];
        if (o.to == m.to && o.paints == m.paints) {
            // Overwriting in place keeps the move's id, so the node's list needs no change.
            if (m.cost < o.cost)
                o = m;
            return true;
        }
    }
    moves.push_back(m);
    nodes[size_t(node)].moves.push_back(int(moves.size() - 1));
    return true;
}

void Planner::expand(int node)
{
    nodes[size_t(node)].expanded = true;
    restore_play(base, false);
    // A copy, because try_move() can add nodes and so move the storage that a reference would
    // point into.
    const Dyn d = nodes[size_t(node)].dyn;
    set_dyn(d);
    const int x = d.player.x, y = d.player.y;
    const int width = map_cell_count / MAP_ROWS * TILE_SIZE;

    // These questions are put to the live globals, so they must be asked before the first
    // try_move() below replaces the state.
    bool can[4];
    for (int dir = 0; dir < 4; dir++)
        can[dir] = can_player_move(static_cast<signed char>(dir));
    bool moving = d.player.timer != 0 || (conveyor_count != 0 && belt_push() != 0);
    for (int i = 0; i < block_count; i++)
        moving = moving || d.block_dir[i] != BLOCK_IDLE;
    // In training the key ignores bombs, so waiting for one alone would lead back to the same
    // node.
    if (!options.training)
        for (int i = 0; i < MAX_BOMBS; i++)
            moving = moving || d.bomb_states[i] != 0;
    bool in_belt_zone = conveyor_count != 0 && belt_push() != 0;

    // A cell a jump may be worth taking over: one that a walk would not cross
    // unharmed, or that would carry the painter off.
    auto not_plain = [&](int cell) {
        int v = house_map[cell];
        if (v >= CELL_TAKEN)
            return false;
        switch (v) {
        case CELL_GAP:
        case CELL_ERASER:
        case CELL_LIFT:
        case CELL_CONVEYOR:
            return true;
        case CELL_TRAP:
        case CELL_BOMB:
            return !options.training;
        default:
            return false;
        }
    };
    bool blocks_moving = false;
    for (int i = 0; i < block_count; i++)
        blocks_moving = blocks_moving || d.block_dir[i] != BLOCK_IDLE;
    // Whether a jump along the path is worth trying: the box stays in the
    // house on the way, crosses something a walk would not, and does not come
    // down over an open gap (a fall, which a step gives as well) or an eraser.
    auto worth_jumping = [&](const std::vector<int> &dirs) {
        int px = x, py = y;
        bool worth = in_belt_zone;
        for (int dir : dirs) {
            px += DX[dir] * STEP_PIXELS;
            py += DY[dir] * STEP_PIXELS;
            // This test has to come before the corner lookups, which would otherwise index outside
            // the map.
            if (px < TILE_SIZE || px > width - 2 * TILE_SIZE || py < 0 || py > TILE_SIZE * (MAP_ROWS - 1))
                return false;
            // The box is 48 pixels wide and high, so its last pixel is at +47; +48 would already
            // touch the next cell.
            int corners[4] = {cell_at(px, py), cell_at(px + 47, py), cell_at(px, py + 47), cell_at(px + 47, py + 47)};
            for (int c : corners) {
                if (house_map[c] == CELL_WALL)
                    return false;
                worth = worth || not_plain(c);
            }
        }
        int16_t cell;
        int under = footprint_value(px, py, &cell);
        if (under == CELL_ERASER && !d.pristine)
            return false;
        // With a block on the move a gap is let through, since the block may be there by the
        // landing; the simulation decides. With the blocks still, one must overlap the landing box
        // now.
        if (under == CELL_GAP && !blocks_moving) {
            bool on_block = false;
            for (int i = 0; i < block_count; i++)
                on_block = on_block || (std::abs(px - d.block_x[i]) < TILE_SIZE && std::abs(py - d.block_y[i]) < TILE_SIZE);
            if (!on_block)
                return false;
        }
        return worth;
    };
    // Holds each direction for eight ticks and lets the button go one step before the end, but not
    // before tick 8. Three steps give 24 ticks, with the button down for 0 to 15; one step gives 8
    // with it down throughout.
    auto jump_script = [](const std::vector<int> &dirs) {
        int n = int(dirs.size());
        int release = std::max(int(STEP_TICKS), STEP_TICKS * n - STEP_TICKS);
        int length = std::max(release, int(STEP_TICKS) * n);
        std::vector<InputBits> s(size_t(length), 0);
        for (int t = 0; t < length; t++) {
            if (t < release)
                s[size_t(t)] |= ACTION;
            if (t / STEP_TICKS < n)
                s[size_t(t)] |= direction_bit(dirs[size_t(t / STEP_TICKS)]);
        }
        return s;
    };

    // One tick of input is enough to start a step; try_move() then runs without input until the
    // painter rests.
    for (int dir = 0; dir < 4; dir++)
        if (can[dir])
            try_move(node, MOVE_STEP, {direction_bit(dir)}, 1);
    if (moving)
        try_move(node, MOVE_WAIT, {0}, 0);
    // While his timer runs, steps and a wait are the only moves tried.
    if (d.player.timer != 0)
        return;
    try_move(node, MOVE_TAP, {ACTION}, 0);
    for (int d1 = 0; d1 < 4; d1++) {
        if (!can[d1])
            continue;
        std::vector<int> dirs;
        // A length that is turned down does not end the loop, as a longer path may land beyond the
        // gap or eraser.
        for (int a = 1; a <= MAX_JUMP_STEPS; a++) {
            dirs.push_back(d1);
            if (worth_jumping(dirs))
                try_move(node, MOVE_JUMP, jump_script(dirs), a);
            if (!options.bent_jumps)
                continue;
            // Turns of 1 and 3 are the two right angles: from up (0) they give right (1) and left
            // (3). Each first direction has up to 9 straight and 2 * 36 = 72 bent paths.
            for (int turn : {1, 3}) {
                int d2 = (d1 + turn) % 4;
                std::vector<int> bent = dirs;
                for (int b = 1; a + b <= MAX_JUMP_STEPS; b++) {
                    bent.push_back(d2);
                    if (worth_jumping(bent))
                        try_move(node, MOVE_JUMP, jump_script(bent), a + b);
                }
            }
        }
    }
}

// The play state as it stands, to set out from and come back to, and the cells
// whose painting is under way in it.
void Planner::take_base()
{
    // expand() and try_move() set out from this snapshot, so it has to be taken afresh for each
    // call from outside.
    base = save_play();
    base_painting.assign(map_cell_count, false);
    for (PaintNode *n = paint_nodes; n; n = n->next)
        base_painting[n->cell] = true;
}

std::vector<Move> Planner::plan(const std::vector<bool> &wanted, int budget, bool to_fall)
{
    TinyPictures tiny;
    take_base();
    int start = node_for(dyn_now());

    // A new number makes the earlier searches' entries stale at once, and touch() resets a node
    // when it is first met. Numbers start at 1, so the zero stamps of new entries are stale too.
    search++;
    auto touch = [&](int n) {
        if (size_t(n) >= dist.size()) {
            dist.resize(nodes.size() * 2 + 16);
            stamp.resize(dist.size(), 0);
            came_by.resize(dist.size());
        }
        if (stamp[size_t(n)] != search) {
            stamp[size_t(n)] = search;
            dist[size_t(n)] = 0x7fffffff;
            came_by[size_t(n)] = -1;
        }
    };
    // The search is led by the distance to the nearest wanted cell: the ticks
    // a walk would take to it, at least.
    std::vector<std::pair<int, int>> targets;
    for (int i = 0; i < map_cell_count; i++)
        if (wanted[size_t(i)])
            targets.push_back({i / MAP_ROWS * TILE_SIZE, i % MAP_ROWS * TILE_SIZE});
    // Walking covers 16 pixels in 8 ticks, hence the halving: a target 96 pixels away is put at
    // 48. Without targets the estimate is 0 and the search goes by cost alone.
    auto estimate = [&](int n) {
        const Dyn &d = nodes[size_t(n)].dyn;
        int best_px = 0x7fffffff;
        for (const auto &t : targets)
            best_px = std::min(best_px, std::abs(t.first - d.player.x) + std::abs(t.second - d.player.y));
        return targets.empty() ? 0 : best_px / 2;
    };
    typedef std::pair<int, int> Entry; // cost and estimate, node
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    touch(start);
    dist[size_t(start)] = 0;
    queue.push({estimate(start), start});
    int best = 0x7fffffff, goal = -1;
    int new_expansions = 0;
    while (!queue.empty()) {
        auto [f, n] = queue.top();
        queue.pop();
        // The queue gives the lowest total first, so once that is no better than the goal in hand
        // the search stops.
        if (f >= best)
            break;
        touch(n);
        int c = dist[size_t(n)];
        // Reaching a node more cheaply leaves its old entry queued. If the cost fell from 50 to 42
        // with an estimate of 10, the entry at 60 is skipped, since 52 is now right.
        if (f > c + estimate(n))
            continue;
        if (!nodes[size_t(n)].expanded) {
            // A budget of 0 means no limit. Nodes expanded by earlier calls cost nothing here.
            if (++new_expansions > budget && budget)
                break;
            // The clock is read once per 64 new expansions, and passing the deadline throws away a
            // goal already found.
            if ((new_expansions & 63) == 0 && std::chrono::steady_clock::now() > deadline) {
                goal = -1;
                break;
            }
            expand(n);
        }
        // Nothing in this loop adds moves, so the reference into moves stays valid; expand() has
        // finished by now.
        for (int id : nodes[size_t(n)].moves) {
            const Move &m = moves[size_t(id)];
            int nc = c + m.cost;
            if (to_fall && m.falls && nc < best) {
                best = nc;
                goal = id;
            }
            for (uint16_t cell : m.paints) {
                if (wanted[cell] && nc < best) {
                    best = nc;
                    goal = id;
                }
            }
            touch(m.to);
            if (nc < dist[size_t(m.to)]) {
                dist[size_t(m.to)] = nc;
                came_by[size_t(m.to)] = id;
                queue.push({nc + estimate(m.to), m.to});
            }
        }
    }
    restore_play(base, false);
    std::vector<Move> path;
    if (goal < 0)
        return path;
    // The goal is a move, not a node, so the walk back starts with it and follows came_by from
    // each move's origin to the start.
    for (int id = goal;;) {
        path.push_back(moves[size_t(id)]);
        int from = moves[size_t(id)].from;
        if (from == start)
            break;
        id = came_by[size_t(from)];
    }
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<Move> Planner::moves_from_here()
{
    TinyPictures tiny;
    take_base();
    int here = node_for(dyn_now());
    // A rest expanded earlier is answered from the graph without running the model again.
    if (!nodes[size_t(here)].expanded)
        expand(here);
    restore_play(base, false);
    std::vector<Move> v;
    for (int id : nodes[size_t(here)].moves)
        v.push_back(moves[size_t(id)]);
    return v;
}

void Planner::describe(FILE *out) const
{
    std::unordered_map<uint64_t, int> places, blocks_seen, timers;
    for (const Node &n : nodes) {
        // The casts to 16 unsigned bits keep a negative coordinate from spreading its sign over
        // the other half.
        places[uint64_t(uint16_t(n.key.x)) << 16 | uint16_t(n.key.y)]++;
        uint64_t b = 0;
        for (int i = 0; i < MAX_BLOCKS; i++)
            b = b * 1000003 + uint64_t(n.key.block_x[i]) * 7 + uint64_t(n.key.block_y[i]) * 13 + n.key.block_dir[i];
        blocks_seen[b]++;
        // Packs three values into one number: timer 5, pristine and no trap value give 5 * 4 + 2 =
        // 22.
        timers[n.key.timer * 4 + n.key.pristine * 2 + (n.key.trap != 0)]++;
    }
    std::fprintf(out, "%zu rests: %zu places, %zu block layouts, %zu timer/pristine/trap\n", nodes.size(), places.size(),
                 blocks_seen.size(), timers.size());
}
