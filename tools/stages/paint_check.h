// Proof that every floor cell of a stage can be painted.
//
// The checker plays the stage with the painter's own rules, tick by tick:
// 16-pixel walking steps and `can_player_move`, the footprint rule and what
// each cell does under it, the crouch, the jump of up to 57 ticks and the
// landing, the lift ride, the belts' pushes, the sliding blocks that carry the
// painter, the bombs' timeline and the trap floor with its switch. It searches
// over inputs a player can give (at every moment the painter stands between
// steps: take a step, jump along a straight or bent path, or let the belts,
// blocks and bombs go on), keeping only moves in which he neither falls nor
// dies nor touches an eraser once anything has been painted. Enemies and
// flyers are not played: they move, and can be avoided.
//
// A floor cell counts as painted when, in a move that ends with the painter
// alive, his box leaves it or he crouches on it, exactly when the game queues
// its paint. Every move the search uses is one the game allows, so a cell
// found painted can be painted by a player; the converse need not hold.
#ifndef WETPAINT_TOOLS_PAINT_CHECK_H
#define WETPAINT_TOOLS_PAINT_CHECK_H

#include <stdint.h>
#include <vector>

struct PaintProof {
    // House-map indices (column * 7 + row) of the floor cells that no found
    // way paints.
    std::vector<int> unpainted;
    // Pick-ups and trap switches on which the painter's footprint never comes
    // to lie whole (so they cannot be taken or used).
    std::vector<int> unreached;
    // Per house cell: painted by some found way.
    std::vector<bool> painted;
    long states = 0;        // moments between steps that the search visited
    bool truncated = false; // the search stopped at its limit before it was done
};

// `cells`: the stage as the builder lays it out, stored values 0 to 15, one
// per house cell, column-major, the two wall columns included; `columns` the
// house's width in cells; `conveyor_mask` the stage's mask.
PaintProof prove_paintable(const std::vector<uint8_t> &cells, int columns, int conveyor_mask,
                           long state_limit = 4000000);

#endif
