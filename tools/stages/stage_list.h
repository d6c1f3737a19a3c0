// The stage list: what each of the 40 built-in stages is, as the game's design
// fixes it, and the totals over all of them. The packer checks the text maps
// against it before it packs them, and the tests check the packed tables.
#ifndef WETPAINT_TOOLS_STAGE_LIST_H
#define WETPAINT_TOOLS_STAGE_LIST_H

#include "stage_file.h"

#include <stages/stages.h>

struct StageListEntry {
    int stage;         // 0 to 39; the player sees stage + 1
    int cell_bytes;    // bytes of stage_cells
    int enemy_records; // records of stage_enemies, both games
    int conveyor_mask;
    int columns;       // house columns, the two added wall columns included
    int width;         // house width in pixels: columns * 48
    int floor_cells;   // CELL_FLOOR cells: cells_left at the start
    int enemies_normal, enemies_easy;
    int conveyor_cells, bombs, blocks;
};

// One row per stage, in stage order.
extern const StageListEntry STAGE_LIST[STAGE_COUNT];

// The enemies of all stages by movement kind (ENEMY_BOUNCE to ENEMY_CHASE_LUNGE).
extern const int KIND_TOTALS[KIND_COUNT];

// A creature moves one way all through the game, so that the player learns
// it by its look: every enemy of a look has the look's movement kind.
struct CreatureLook {
    const char *name; // the creature the pictures draw
    int kind;         // ENEMY_BOUNCE to ENEMY_CHASE_LUNGE
};

// By look, 1 to LOOK_COUNT; entry 0 is the flyer, which is no enemy (kind -1).
extern const CreatureLook CREATURE_LOOKS[LOOK_COUNT + 1];

#endif
