// The stage's devices: the conveyor belts, the trap floor with its switch, the
// sliding blocks and the bombs. Each update ends in its own drawing.
#ifndef WETPAINT_DEVICES_H
#define WETPAINT_DEVICES_H

#include <cstdint>

// Runs the belts and pushes a walking painter near one.
void update_conveyors();
// The trap floor's glow and phase, or the time it stays switched off.
void update_trap_floor();
// Moves the pushed blocks (once per tick, by blocks_pending) and draws them all.
void update_blocks();
// One tick of the armed bomb in that slot.
void update_bomb(int32_t slot);

#endif
