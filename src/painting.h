// Painting the floor: the cells the painter's box leaves get a paint animation
// (a square of the painted tile growing from the cell's centre over six ticks),
// then count as painted, with a burst of sparkles and the paint sound. The same
// animation with the unpainted tile turns a cell back for the eraser.
#ifndef WETPAINT_PAINTING_H
#define WETPAINT_PAINTING_H

#include <cstdint>

// The cells under the four corners of a 48 x 48 box at house (x, y): top-left,
// top-right, bottom-left, bottom-right (some may be the same cell).
void cells_under_box(int x, int y, uint16_t cells[4]);

// Paints the cells that the painter's box has left since the last call and
// remembers the cells under it now. With `leaving` set (a crouch, a fall) every
// unpainted cell under him is painted and none is remembered.
void track_occupied_cells(unsigned char leaving);

// Queues an animation for the cell unless it already has one, and gives the
// cell's points (none for a taken item's cell, none in training).
void start_paint_animation(uint16_t cell, signed char kind);

// One tick of every animation: draws its square into house_bitmap and finishes
// the ones that have filled their cell.
void update_paint_animations();

// A burst of six sparkles over the cell.
void spawn_sparkles(uint16_t cell);

// Draws and ages every burst; frees the finished ones.
void update_sparkles();

#endif
