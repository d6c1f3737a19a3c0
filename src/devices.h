// The stage's devices: the conveyor belts, the trap floor with its switch, the
// sliding blocks and the bombs. Each update_* advances its device by one tick
// and ends in its drawing; the rules beside them read and change the play state
// alone, with no bitmap and no sound.
#ifndef WETPAINT_DEVICES_H
#define WETPAINT_DEVICES_H

#include <cstdint>

#include "play_state.h"

// ---- Belts ----

// Runs the belts (their picture in house_bitmap moves 2 pixels a tick) and
// pushes a walking painter near one 16 pixels along it.
void update_conveyors();

// The house_map index of each belt in scan order (column by column, row 1
// before row 5), as many as conveyor_count says but never past the end of the
// map. Returns how many were found.
int find_belt_cells(uint16_t cells[MAX_CONVEYORS]);
// Whether a painter at (x, y) stands close enough to the belt on that cell to
// be pushed: 32 pixels to either side of it and 16 above or below, both inclusive.
bool in_belt_push_zone(int x, int y, uint16_t cell);
// The push that the belts give the painter in this tick (a slide: direction
// in the high nibble, 8 ticks in the low one), or 0: only a walking painter
// who is not sliding already is pushed, and of several belts the last in scan
// order decides.
uint8_t belt_push();

// ---- The trap floor ----

// Draws the glow over every trap floor and moves the glow's phase on, or counts
// the time it stays switched off; it sounds when it is live again.
void update_trap_floor();
// One tick of the trap floor without drawing: the phase moves (0 up to 7 and
// back) or the switched-off time counts up to 0. True when the floor has just
// come back on.
bool advance_trap_floor();
// The glow of a live trap floor in a phase: its picture (-1 for none, in
// phases 3 and 4) and the alpha it is drawn with.
int trap_glow_picture(int phase);
int trap_glow_alpha(int phase);

// ---- Blocks ----

// Moves the pushed blocks (once per tick, by blocks_pending) and draws them all.
void update_blocks();
// Whether block i can move one step its way: the cells ahead of it that it
// covers are gaps inside the house, and no other block stands in the way
// where it stands now.
bool block_can_move(int i);

// ---- Bombs ----

// One tick of the armed bomb in that slot: its warning, fuse or blast, drawn.
void update_bomb(int32_t slot);
// Whether a 48 x 48 box at (x, y) overlaps by a pixel or more the 3 x 3 cells
// round the bomb on that cell.
bool in_blast(uint16_t cell, int x, int y);
// What the blast of the bomb in that slot catches in one tick: every living
// enemy in its square starts dying (with its points outside training), and a
// walking painter in it dies (not in training). True when the painter was
// caught.
bool blast_catches(int slot);

#endif
