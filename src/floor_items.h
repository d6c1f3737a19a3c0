// What the cell under the walking painter's feet does: a gap swallows him unless
// a block stands in it, the trap floor kills, a bomb is armed, the eraser turns
// the painted floor in view back, the trap switch turns the trap floor off, a
// lift pad starts a ride, and the pick-ups are taken and painted over. Also the
// head-up display of the power-up that runs.
#ifndef WETPAINT_FLOOR_ITEMS_H
#define WETPAINT_FLOOR_ITEMS_H

#include <cstdint>

// The power-up's icon and its bar of twelve segments in back_buffer; the play
// loop erases a segment every POWER_SEGMENT_TICKS and the icon at the end.
enum {
    POWER_ICON_X = 193,
    POWER_ICON_Y = 406,
    POWER_BAR_X = 243,
    POWER_BAR_Y = 408,
    POWER_SEGMENT_WIDTH = 15,
    POWER_SEGMENTS = 12,
    POWER_SEGMENT_TICKS = 110
};

// Acts on the cell that the footprint rule found under all four corners of the
// painter's footprint: value (19 or less, not a belt), the index of the
// top-left corner's cell, and whether a step was under way when the walking
// tick began. A change of state made here takes effect at the next tick.
void act_on_floor_cell(uint8_t value, int16_t cell, bool moved);

// The lift pad that the pad at house_map index `pad` leads to: the nearest other
// pad of its row to the left, or only when there is none there, the nearest to
// the right; -1 when the row holds no other pad, and then no ride starts from it.
int lift_target(uint16_t pad);

// Shows a power-up (its icon, OBJ_POWER_ICONS + n) with a full bar.
void draw_power_display(int icon);

#endif
