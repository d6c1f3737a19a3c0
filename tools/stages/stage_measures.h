// What a player feels of a stage, counted on its map: how many of its
// creatures hunt him and how many are fast, in both games; how much of the
// house repeats a stock idea (a top-bottom mirror, a corridor of trap floor
// between two switches, a comb of one-cell niches); and the dead ends that
// only make him walk back. The stage report prints them and the stage tests
// hold them to the design.
#ifndef WETPAINT_TOOLS_STAGE_MEASURES_H
#define WETPAINT_TOOLS_STAGE_MEASURES_H

#include "stage_file.h"

#include <vector>

// The creatures of one game (normal or easy) of a stage.
struct StageThreat {
    int enemies = 0;
    int chasers = 0; // ENEMY_CHASE and ENEMY_CHASE_LUNGE: they come for the painter
    int fast = 0;    // the kinds that take extra steps toward him: BOUNCE_CHASE, WANDER_LUNGE, CHASE_LUNGE
};

struct StageMeasures {
    StageThreat normal, easy;
    // Share of the inner cells that equal the cell in the same column and the
    // mirrored row (row 6 - r), over rows 0 to 2 against 6 to 4 (a belt
    // matches a belt whichever way it runs).
    double mirror = 0;
    // Runs of trap floor in one row or column with a trap switch at each end:
    // the switch-trap-switch corridor.
    int trap_corridors = 0;
    // Combs: three or more one-cell niches in one row, each within four
    // columns of the next. A one-cell niche is a cell the painter can stand on
    // with walls on three sides and a cell to walk to on the fourth.
    int niche_rows = 0;
    // Cells the painter can stand on (all but walls, gaps and blocks) with
    // exactly one neighbour he can walk to: dead ends.
    std::vector<int> dead_ends;
    // The dead ends that are there for nothing: plain floor or trap floor,
    // holding no pick-up, switch, bomb, eraser, lift pad or belt, and not at
    // the edge of a pit (where the painter jumps or a block docks). Cell
    // indices, column * 7 + row.
    std::vector<int> idle_dead_ends;
};

// True for a cell the painter can stand on.
bool painter_can_stand(int value);

StageMeasures measure_stage(const StageDesign &stage);

#endif
