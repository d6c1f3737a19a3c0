// The automated player's planner. It knows the painter only through the game's
// own functions: from a moment of rest (walking, between steps, no push under
// way) it tries each move a player could make, tick by tick, with the painter's
// handlers, the belts, the blocks, the bombs and the trap floor of the real play
// state, and puts the state back afterwards. A move runs to the next moment of
// rest: a step of 16 pixels (with whatever belt, block or lift carries him on),
// a wait while something carries him, a tap of the button (a crouch, which
// paints the cells under him), or a jump along a straight or bent path of up to
// nine steps. The moments of rest and the moves between them form a graph, kept
// for the whole stage; a search over it finds the cheapest way to the next
// floor cell still to paint.
//
// The creatures are left out: in the training mode they cannot harm the
// painter, and outside it the player (clear_stages.cpp) deals with them while
// it carries the plan out.
#ifndef WETPAINT_TOOLS_PLAYER_PLANNER_H
#define WETPAINT_TOOLS_PLAYER_PLANNER_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "snapshot.h"

// One tick of input: bit c set when control c is held.
typedef uint16_t InputBits;
struct InputRun {
    InputBits bits;
    uint16_t count;
};

enum MoveKind { MOVE_STEP, MOVE_WAIT, MOVE_TAP, MOVE_JUMP };

// The moving parts that the painter's model carries from one moment of rest to
// the next; the rest of the play state is the real game's at the time of the
// search.
struct Dyn {
    Player player;
    uint8_t jump_latch;
    int32_t block_x[MAX_BLOCKS], block_y[MAX_BLOCKS], block_dir[MAX_BLOCKS], block_voice[MAX_BLOCKS];
    int16_t trap_phase;
    int32_t trap_phase_step;
    int32_t bomb_states[MAX_BOMBS];
    uint8_t bomb_cell_values[MAX_BOMBS];
    int32_t scroll_x;
    bool pristine; // nothing painted yet: the erasers do no harm
};

// What tells two moments of rest apart.
struct Key {
    int16_t x, y;
    uint8_t timer, pristine, trap;
    uint8_t block_dir[MAX_BLOCKS];
    int16_t block_x[MAX_BLOCKS], block_y[MAX_BLOCKS];
    int16_t bombs[MAX_BOMBS];
    bool operator==(const Key &o) const;
};
struct KeyHash {
    size_t operator()(const Key &k) const;
};

struct Move {
    int from = -1, to = -1; // nodes; `to` is the restart after a fall or a death
    MoveKind kind = MOVE_STEP;
    int ticks = 0;          // until the next moment of rest (a fall: until it begins)
    int cost = 0;           // ticks and the penalties
    bool falls = false, dies = false, erases = false, arms = false;
    int steps = 0;          // of a jump
    std::vector<uint16_t> paints; // the cells it queues paint for
    std::vector<InputRun> inputs;
};

struct PlannerOptions {
    bool training = true;
    // What a move costs beyond its ticks.
    int tap_penalty = 40;
    int fall_penalty = 600;     // a fall, and the restart at the start cell
    int death_penalty = 600;    // outside training: a life
    int eraser_penalty = 4000;  // the painted floor in view turned back
    int arm_penalty = 0;        // a bomb set going
    bool bent_jumps = true;
};

class Planner {
public:
    explicit Planner(const PlannerOptions &options);
    ~Planner();

    // The moves from the painter's rest now to the first move that paints one
    // of the wanted cells (house_map indices), cheapest first; empty when none
    // can. The real play state is left as it was.
    // With a budget, the search gives up (and finds no way) once it has
    // expanded that many rests not expanded before.
    // With `to_fall`, the moves to the nearest fall into a gap instead (the
    // stage then starts again, the blocks back where they began).
    std::vector<Move> plan(const std::vector<bool> &wanted, int budget = 0, bool to_fall = false);

    // Every move from the painter's rest now (the play state is left as it was).
    std::vector<Move> moves_from_here();

    // The key of the painter's rest now, as the plan's moves predict it.
    Key key_now() const;
    const Key &key_of(int node) const { return nodes[size_t(node)].key; }

    // Whether the play state now is a moment of rest.
    static bool at_rest();

    size_t node_count() const { return nodes.size(); }
    // How many rests the nodes' keys take apart by the painter's place alone.
    void describe(FILE *out) const;
    long simulated_ticks() const { return ticks_simulated; }

    PlannerOptions options;
    // A search still going at this time gives up (and finds no way).
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

private:
    struct Node {
        Key key;
        Dyn dyn;
        bool expanded = false;
        std::vector<int> moves;
    };
    std::vector<Node> nodes;
    std::vector<Move> moves;
    std::unordered_map<Key, int, KeyHash> index;
    long ticks_simulated = 0;

    // Per search.
    std::vector<int> dist, stamp, came_by;
    int search = 0;
    PlaySnapshot base;
    std::vector<bool> base_painting; // cells with a paint animation in the base

    void take_base();
    int node_for(const Dyn &d);
    void expand(int node);
    bool try_move(int node, MoveKind kind, const std::vector<InputBits> &script, int steps);
    Dyn dyn_now() const;
    void set_dyn(const Dyn &d);
    Key key_of_dyn(const Dyn &d) const;
};

// A tick of the painter's model: the parts of a tick of play that move him or
// that he acts on, in the play loop's order (the belts, the bombs, the trap
// floor, the blocks, his state's handler, the view), with the given input.
void model_tick(InputBits bits);

// The moves' ticks, one input per tick.
std::vector<InputBits> expand_inputs(const std::vector<InputRun> &runs);

#endif
