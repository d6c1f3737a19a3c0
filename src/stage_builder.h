// Building a stage from the built-in tables (its house map, the house drawn once
// into house_bitmap, the far layer seen through the gaps, its belts, trap floors,
// bombs and blocks, the fixed parts of the head-up display) and starting it (the
// painter, the blocks and the enemies in their places).
#ifndef WETPAINT_STAGE_BUILDER_H
#define WETPAINT_STAGE_BUILDER_H

#include <cstdint>

// How big a stage's house is, from the number of bytes of stage_cells that hold
// it: the map is allocated with `raw` bytes (2 * bytes + 14) and the house has
// `count` cells, raw rounded down to whole columns of seven.
struct StageShape {
    uint16_t raw;
    uint16_t count;
};
StageShape stage_shape(uint16_t cell_bytes);

// Lays a stage's packed cells (its slice of stage_cells, `cell_bytes` long) out
// as the cells of its house in map, which must hold stage_shape(cell_bytes).count
// bytes: column 0 walls, then two cells a byte from cell 7 while the cell is
// below count - 7, then walls to the end (a padding nibble lands in the top cell
// of the closing column, where it is 0, a wall). Returns the number of
// CELL_FLOOR cells. Reads nothing but its arguments.
int decode_stage_cells(const uint8_t *packed, uint16_t cell_bytes, unsigned char *map);

// Where stage s lies in stage_cells once start-up has turned the stage table into
// running totals: its first byte and its number of bytes.
uint16_t stage_first_byte(int stage);
uint16_t stage_byte_count(int stage);

// Builds stage s (0 to 39) into the play state, draws the house and the fixed
// head-up display into back_buffer (which must exist) and leaves restart_pending
// set, so that the next tick starts the stage.
void build_stage(int stage);

// Draws the shading that the walls above, above-left and left of a cell cast on
// it into house_bitmap, with the blender the caller selected. Never for a cell
// of column 0.
void draw_wall_shading(uint16_t cell);

// The mark "T" of the training mode, in the library's own font at the top left
// of back_buffer.
void draw_training_mark();

// Puts the painter, the blocks and the stage's enemies in their starting places,
// after a build or a lost life; clears restart_pending.
void start_stage(int stage);

#endif
