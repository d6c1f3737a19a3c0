#include "floor_items.h"

#include <allegro.h>
#include <cstdlib>

#include "data.h"
#include "memory.h"
#include "painting.h"
#include "play_state.h"
#include "sound.h"
#include "stage_builder.h"
#include "stages/stages.h"

namespace {

enum { BONUS_POINTS = 500, ERASER_COST = 5 };
// Standing on the switch keeps the trap floor off; it comes back this many ticks
// after the painter has stepped off.
enum { TRAP_SWITCH_OFF_TICKS = 200 };
// The eraser reaches the cells in view: 12 columns, 13 while the view lies
// between two.
enum { VIEW_COLUMNS = PLAY_AREA_WIDTH / TILE_SIZE };
// A block carries the painter while his box lies less than this far from it on
// both axes.
enum { ON_BLOCK_REACH = 32 };
// A pushed block is marked by this much added to its voice until it moves.
enum { BLOCK_PUSH_MARK = 100 };
enum { PAINT_START_TIMER = 5, SHADING_ALPHA = 128 };
enum { ICON_HUNTER = 0, ICON_SHIELD = 1, ICON_FREEZE = 2 };
// The search for the other lift pad of a row goes left no further than column 1.
enum { LAST_INDEX_OF_COLUMN_0 = MAP_ROWS - 1 };

bool is_unpainted(unsigned char v)
{
    return v >= CELL_UNPAINTED && v < CELL_PAINTED;
}

int points(int full)
{
    return full / (easy_mode + 1);
}

// The cell's item is gone: it is painted over without counting.
void take_cell(int16_t cell)
{
    house_map[cell] = CELL_TAKEN;
    start_paint_animation(uint16_t(cell), PAINT_KIND_PAINT);
}

void start_power_up(int power, int icon)
{
    power_up = power;
    power_up_timer = POWER_UP_TICKS;
    draw_power_display(OBJ_POWER_ICONS + icon);
}

void nothing(int16_t, bool)
{
}

// A gap swallows the painter unless a block stands under him; a moving painter
// pushes the first block found under him, if it stands idle.
void gap(int16_t, bool moved)
{
    bool carried = false;
    for (int i = 0; i < block_count; i++) {
        if (std::abs(player.x - blocks.x[i]) >= ON_BLOCK_REACH || std::abs(player.y - blocks.y[i]) >= ON_BLOCK_REACH)
            continue;
        carried = true;
        if (player.step != 0 || moved) {
            if (blocks.dir[i] == BLOCK_IDLE) {
                blocks.dir[i] = player.facing;
                blocks.voice[i] += BLOCK_PUSH_MARK;
            }
            break;
        }
    }
    if (carried)
        return;
    stop_music();
    player.state = PLAYER_FALL;
    player.timer = 0;
    track_occupied_cells(1);
}

void trap(int16_t, bool)
{
    if (trap_phase < 0 || training_mode)
        return;
    stop_music();
    play_effect(SFX_TRAP, 0);
    player.state = PLAYER_DIE;
    player.timer = 0;
}

// Only the stage's own bombs are armed; the slots after them still hold the
// cells of an earlier stage.
void bomb(int16_t cell, bool)
{
    for (int i = 0; i < bomb_count; i++) {
        if (bomb_cells[i] == uint16_t(cell) && bomb_states[i] == 0)
            bomb_states[i] = 1;
    }
}

// The floor whose painting has begun but not ended goes back to unpainted at
// once, still counted as a cell to paint. A taken item's or a bomb's cell is
// left to be painted over.
void stop_paint_under_way()
{
    PaintNode **link = &paint_nodes;
    while (PaintNode *n = *link) {
        if (n->kind != PAINT_KIND_PAINT || !is_unpainted(house_map[n->cell])) {
            link = &n->next;
            continue;
        }
        if (n->timer < PAINT_START_TIMER) {
            // Its square is partly drawn: the whole cell shows unpainted again.
            int x = n->cell / MAP_ROWS * TILE_SIZE, y = n->cell % MAP_ROWS * TILE_SIZE;
            blit(unpainted_tile, house_bitmap, 0, 0, x, y, TILE_SIZE, TILE_SIZE);
            set_trans_blender(0, 0, 0, SHADING_ALPHA);
            draw_wall_shading(n->cell);
            set_trans_blender(0, 0, 0, STANDING_ALPHA);
        }
        *link = n->next;
        std::free(n);
    }
}

// Every painted cell in view turns back to unpainted, with an animation that
// counts it again as a cell to paint when it ends.
void turn_back_painted_floor()
{
    int first = (scroll_x / TILE_SIZE) * MAP_ROWS;
    int count = (VIEW_COLUMNS + (scroll_x % TILE_SIZE != 0)) * MAP_ROWS;
    bool sounded = false;
    for (int c = first; c < first + count; c++) {
        if (house_map[c] < CELL_PAINTED)
            continue;
        PaintNode *node = static_cast<PaintNode *>(malloc_checked(sizeof(PaintNode)));
        node->cell = uint16_t(c);
        node->timer = PAINT_START_TIMER;
        node->kind = PAINT_KIND_UNPAINT;
        node->next = paint_nodes;
        paint_nodes = node;
        house_map[c] -= CELL_PAINTED - CELL_UNPAINTED;
        if (!training_mode && score > ERASER_COST - 1)
            score -= points(ERASER_COST);
        if (!sounded) {
            play_effect(SFX_ERASER, 0);
            sounded = true;
        }
    }
}

void eraser(int16_t, bool)
{
    stop_paint_under_way();
    turn_back_painted_floor();
}

void freeze(int16_t cell, bool)
{
    take_cell(cell);
    play_effect(SFX_FREEZE, 0);
    start_power_up(POWER_FREEZE, ICON_FREEZE);
}

// Both letters, one after the other in either order, give the hunter power.
void letter(int16_t cell, int v)
{
    take_cell(cell);
    play_effect(SFX_LETTER, 0);
    int other = CELL_LETTER_1 + CELL_LETTER_2 - v;
    if (letter_memory == other - CELL_LETTER_1 + 1) {
        letter_memory = 3;
        start_power_up(POWER_HUNTER, ICON_HUNTER);
    } else {
        letter_memory = v - CELL_LETTER_1 + 1;
    }
}

void first_letter(int16_t cell, bool)
{
    letter(cell, CELL_LETTER_1);
}

void second_letter(int16_t cell, bool)
{
    letter(cell, CELL_LETTER_2);
}

void trap_switch(int16_t, bool)
{
    if (trap_phase >= 0)
        play_effect(SFX_TRAP_SWITCH, 0);
    trap_phase = -TRAP_SWITCH_OFF_TICKS;
}

void extra_life(int16_t cell, bool)
{
    take_cell(cell);
    if (!training_mode)
        lives++;
    play_effect(SFX_EXTRA_LIFE, 0);
}

void bonus(int16_t cell, bool)
{
    take_cell(cell);
    if (!training_mode)
        score += points(BONUS_POINTS);
    play_effect(SFX_BONUS, 0);
}

void shield(int16_t cell, bool)
{
    take_cell(cell);
    play_effect(SFX_SHIELD, 0);
    start_power_up(POWER_SHIELD, ICON_SHIELD);
}

// A ride starts only at the end of a step that lands the box exactly on the pad,
// and only from a pad with another one in its row to ride to.
void lift(int16_t cell, bool moved)
{
    if (!moved || player.x % TILE_SIZE != 0 || player.y % TILE_SIZE != 0 ||
        lift_target(static_cast<uint16_t>(cell)) < 0)
        return;
    player.state = PLAYER_LIFT;
    player.timer = 0;
    player.foot = 0;
}

typedef void (*FloorAction)(int16_t cell, bool moved);

// What each cell value does, indexed by value. Walls, raw floor and blocks never
// lie under the footprint at run time, nor do 16 to 18; a taken cell does nothing.
const FloorAction floor_actions[CELL_TAKEN + 1] = {
    nothing,       // CELL_WALL
    nothing,       // CELL_FLOOR
    gap,           // CELL_GAP
    trap,          // CELL_TRAP
    bomb,          // CELL_BOMB
    eraser,        // CELL_ERASER
    freeze,        // CELL_FREEZE
    nothing,       // CELL_BLOCK
    first_letter,  // CELL_LETTER_1
    second_letter, // CELL_LETTER_2
    trap_switch,   // CELL_TRAP_SWITCH
    extra_life,    // CELL_EXTRA_LIFE
    bonus,         // CELL_BONUS
    shield,        // CELL_SHIELD
    lift,          // CELL_LIFT
    nothing,       // CELL_CONVEYOR: the belts push by themselves
    nothing,       // 16
    nothing,       // 17
    nothing,       // 18
    nothing,       // CELL_TAKEN
};

} // namespace

void act_on_floor_cell(uint8_t value, int16_t cell, bool moved)
{
    if (value <= CELL_TAKEN)
        floor_actions[value](cell, moved);
}

void draw_power_display(int icon)
{
    blit(object_bitmap(icon), back_buffer, 0, 0, POWER_ICON_X, POWER_ICON_Y, TILE_SIZE, TILE_SIZE);
    for (int i = 0; i < POWER_SEGMENTS; i++) {
        int segment = OBJ_POWER_BAR + (i < 3 ? 0 : i < 6 ? 1 : 2);
        blit(object_bitmap(segment), back_buffer, 0, 0, POWER_BAR_X + POWER_SEGMENT_WIDTH * i, POWER_BAR_Y,
             POWER_SEGMENT_WIDTH, TILE_SIZE);
    }
}

int lift_target(uint16_t pad)
{
    for (int cell = pad - MAP_ROWS; cell > LAST_INDEX_OF_COLUMN_0; cell -= MAP_ROWS)
        if (house_map[cell] == CELL_LIFT)
            return cell;
    // To the right as far as the house's last column, and no further.
    int end = (house_bitmap->w / TILE_SIZE) * MAP_ROWS;
    for (int cell = pad + MAP_ROWS; cell < end; cell += MAP_ROWS)
        if (house_map[cell] == CELL_LIFT)
            return cell;
    return -1;
}
