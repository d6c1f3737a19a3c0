#include "devices.h"

#include <allegro.h>

#include "data.h"
#include "play_state.h"

namespace {

// The belt picture repeats every 48 pixels and runs 2 pixels a tick.
enum { BELT_SPEED = 2 };
// The trap floor's glow runs through phases 0 to 7 and back.
enum { TRAP_LAST_PHASE = 7 };
// A bomb's timeline: the call after its 130th tick puts the slot back to idle.
enum { BOMB_LAST_TICK = 131 };

} // namespace

// Waiting for the belts to be built: only the belt animation's offset runs; the
// belts neither move on the screen nor push.
void update_conveyors()
{
    conveyor_offset += BELT_SPEED;
    if (conveyor_offset == TILE_SIZE)
        conveyor_offset = 0;
}

// Waiting for the trap floor to be built: its phase runs, or the time it stays
// off counts down, with no glow and no sound.
void update_trap_floor()
{
    if (trap_phase < 0) {
        trap_phase++;
        return;
    }
    if (trap_phase == TRAP_LAST_PHASE)
        trap_phase_step = -1;
    if (trap_phase == 0)
        trap_phase_step = 1;
    trap_phase = int16_t(trap_phase + trap_phase_step);
}

// Waiting for the blocks to be built: they stand where the stage put them, and
// are drawn there.
void update_blocks()
{
    blocks_pending = 0;
    for (int i = 0; i < block_count; i++)
        blit(object_bitmap(OBJ_BLOCK), play_area, 0, 0, blocks.x[i] - scroll_x, blocks.y[i], TILE_SIZE,
             TILE_SIZE);
}

// Waiting for the bombs to be built: an armed bomb only counts its ticks and
// goes back to idle at the end, drawing nothing and harming no one.
void update_bomb(int32_t slot)
{
    if (bomb_states[slot] >= BOMB_LAST_TICK)
        bomb_states[slot] = 0;
    else
        bomb_states[slot]++;
}
