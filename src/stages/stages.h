// The 40 built-in stages: their layouts and the enemies that start in them.
//
// The tables are made at build time from the text maps beside this header
// (src/stages/stageNN.txt, see the README there) by tools/stages.
#ifndef WETPAINT_STAGES_H
#define WETPAINT_STAGES_H

#include <stdint.h>

#define STAGE_COUNT 40
// Sizes of the packed tables: the bytes of all stages' cells and the enemy
// records of all stages.
#define STAGE_CELL_BYTES 6053
#define STAGE_ENEMY_RECORDS 376

// Stored cell values, four bits each.
enum {
    CELL_WALL = 0,         // the painter and the enemies cannot enter it
    CELL_FLOOR = 1,        // floor to be painted
    CELL_GAP = 2,          // a hole in the floor
    CELL_TRAP = 3,         // trap floor
    CELL_BOMB = 4,         // bomb, armed when stepped on
    CELL_ERASER = 5,       // turns the painted floor in view back to unpainted
    CELL_FREEZE = 6,       // pick-up: the enemies freeze
    CELL_BLOCK = 7,        // a gap with a sliding block in it (stored data only)
    CELL_LETTER_1 = 8,     // pick-up: first letter of the pair
    CELL_LETTER_2 = 9,     // pick-up: second letter of the pair
    CELL_TRAP_SWITCH = 10, // turns the trap floors off for a while
    CELL_EXTRA_LIFE = 11,  // pick-up: one life more
    CELL_BONUS = 12,       // pick-up: bonus points
    CELL_SHIELD = 13,      // pick-up: the enemies cannot hurt
    CELL_LIFT = 14,        // lift pad, carries the painter to the other pad of its row
    CELL_CONVEYOR = 15     // conveyor belt, only in rows 1 and 5
};

// One stage. As stored: the number of bytes of stage_cells and of records of
// stage_enemies that belong to the stage. Start-up turns both counts into
// running totals in place (the end of the stage's slice), once per run.
typedef struct StageEntry {
    uint16_t cell_bytes;
    uint16_t enemy_records;
    // One bit per house column that holds a belt in row 5, taken from the
    // left, least significant bit first: 1 makes that row-5 belt carry left
    // and the row-1 belt above it carry right; 0 the other way round. A row-1
    // belt without a row-5 belt below it carries right.
    uint8_t conveyor_mask;
} StageEntry;

// An enemy at the start of a stage.
typedef struct EnemySpawn {
    uint8_t type;     // look 1 to 29; 101 to 129: the same look, normal game only
    uint8_t column;   // house column of the start cell (column 0 is the added wall)
    uint8_t row_kind; // start row in the high nibble, movement kind in the low one
} EnemySpawn;

// Not const: start-up converts the counts into running totals.
extern StageEntry stage_table[STAGE_COUNT];

// The cells of the inner columns of every stage, stage after stage, two cells
// per byte (high nibble first), column by column, top to bottom. A stage with
// an odd number of inner columns ends in a padding nibble of 0.
extern const uint8_t stage_cells[STAGE_CELL_BYTES];

extern const EnemySpawn stage_enemies[STAGE_ENEMY_RECORDS];

#endif
