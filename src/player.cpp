#include "player.h"

#include <allegro.h>
#include <cstdlib>

#include "controls.h"
#include "data.h"
#include "floor_items.h"
#include "painting.h"
#include "play_state.h"
#include "stages/stages.h"
#include "sound.h"

namespace {

// A step is 16 pixels: 8 ticks of 2. The foot changes half-way through it.
enum { STEP_TICKS = 8, STEP_SPEED = 2, STEP_FOOT_CHANGE = 4 };

// A crouch runs timer 7 down to 0; after a crouch, a landing or a lift ride the
// painter walks 8 ticks before he can crouch again.
enum { CROUCH_TICKS = 7, WALK_TICKS_BEFORE_CROUCH = 8 };

// A jump lasts up to 57 ticks (timer 56 down to 0) and sounds at take-off and
// half-way; the crouch's latch is set afresh in its third tick. A painter
// caught by a flyer comes down once the timer is this low.
enum { JUMP_TICKS = 56, JUMP_LATCH_TIMER = 5, LAND_TICKS = 7, CAUGHT_LAST_TIMER = 45 };

// A block carries the painter while his box lies less than this far from it on
// both axes.
enum { ON_BLOCK_REACH = 32 };

// A fall is over in its 141st tick, a death in its 151st: the life is lost then.
enum { FALL_LAST_TIMER = 140, DIE_LAST_TIMER = 150 };

// Where the pictures of the painter are drawn against his 48 x 48 box.
enum { SHADOW_DX = 3, SHADOW_DY = 37, CROUCH_PICTURE_INSET = 7, JUMP_PICTURE_INSET = 18 };
// The shadow in the air lies half a cell (crouching, landing) or a whole cell
// (jumping) right of and below him.
enum { AIR_SHADOW_LOW = 24, AIR_SHADOW_HIGH = 48 };

// The footprint: the 16 x 16 square in the middle of the box.
enum { FOOTPRINT_NEAR = 16, FOOTPRINT_FAR = 31 };

// Shadow pictures given as 65 or less count from OBJ_AIR_SHADOWS.
enum { LAST_SHADOW_OFFSET = 65 };

int house_width()
{
    return house_bitmap->w;
}

int house_columns()
{
    return house_width() / TILE_SIZE;
}

bool wall_at(int column, int row)
{
    return house_map[column * MAP_ROWS + row] == CELL_WALL;
}

void move_player(int direction)
{
    switch (direction) {
    case DIR_UP:
        player.y -= STEP_SPEED;
        break;
    case DIR_RIGHT:
        player.x += STEP_SPEED;
        break;
    case DIR_DOWN:
        player.y += STEP_SPEED;
        break;
    case DIR_LEFT:
        player.x -= STEP_SPEED;
        break;
    }
}

bool action_button_held()
{
    return controls[CTRL_ACTION1] || controls[CTRL_ACTION2] || controls[CTRL_ACTION3] ||
           controls[CTRL_ACTION4] || controls[CTRL_ACTION5];
}

BITMAP *walking_picture()
{
    return object_bitmap(OBJ_PLAYER_WALK + player.facing * 3 + player.frame);
}

void draw_crouching_picture()
{
    draw_sprite(play_area, object_bitmap(OBJ_PLAYER_CROUCH), player.x - scroll_x - CROUCH_PICTURE_INSET,
                player.y - CROUCH_PICTURE_INSET);
}

void die_on_landing()
{
    stop_music();
    player.state = PLAYER_DIE;
    player.timer = 0;
    play_effect(SFX_KILLED, 0);
}

// Moves the painter one tick along his step; the footstep that falls due in it,
// or -1.
int step_player()
{
    int footstep = -1;
    if (player.step != 0) {
        if (player.step == STEP_FOOT_CHANGE) {
            player.frame = 0;
            player.foot = -player.foot;
            footstep = player.foot == 1 ? SFX_STEP_1 : SFX_STEP_2;
        }
        if (++player.step == STEP_TICKS)
            player.step = 0;
        if (can_player_move(static_cast<signed char>(player.facing)))
            move_player(player.facing);
        return footstep;
    }
    // Only the four straight directions start a step, in this order.
    for (int d = DIR_UP; d <= DIR_LEFT; d++) {
        if (controls[2 * d] && can_player_move(static_cast<signed char>(d))) {
            player.facing = d;
            player.step = 1;
            player.frame = player.foot;
            move_player(d);
            break;
        }
    }
    return footstep;
}

// The clipping rectangle of play_area set to a rectangle of cells (in signed
// play-area coordinates), the picture drawn through it. A rectangle that lies
// wholly outside the play area shows nothing.
void draw_through(BITMAP *picture, int x, int y, int left, int top, int right, int bottom)
{
    if (right < 0 || bottom < 0 || left >= PLAY_AREA_WIDTH || top >= PLAY_AREA_HEIGHT)
        return;
    set_clip_rect(play_area, left, top, right, bottom);
    draw_trans_sprite(play_area, picture, x, y);
}

void draw_through_cells(BITMAP *picture, int x, int y, int c0, int r0, int c1, int r1)
{
    draw_through(picture, x, y, c0 * TILE_SIZE - scroll_x, r0 * TILE_SIZE,
                 c1 * TILE_SIZE - scroll_x + TILE_SIZE - 1, r1 * TILE_SIZE + TILE_SIZE - 1);
}

} // namespace

const PlayerStateHandler player_state_handlers[PLAYER_STATE_COUNT] = {
    player_state_walk,   // PLAYER_WALK
    player_state_crouch, // PLAYER_CROUCH
    player_state_jump,   // PLAYER_JUMP
    player_state_land,   // PLAYER_LAND
    player_state_fall,   // PLAYER_FALL
    player_state_die,    // PLAYER_DIE
    player_state_lift,   // PLAYER_LIFT
};

int player_state_walk()
{
    bool moved = player.step != 0;
    if (banner_state == BANNER_DONE) {
        if (action_button_held() && player.timer == 0) {
            player.state = PLAYER_CROUCH;
            player.timer = CROUCH_TICKS;
            player.frame = 0;
            track_occupied_cells(1);
            play_effect(SFX_CROUCH, 0);
            return 1;
        }
        apply_player_slide();
        walk_player();
    }
    track_occupied_cells(0);
    draw_shadow(OBJ_SHADOW, player.x + SHADOW_DX, player.y + SHADOW_DY);
    draw_sprite(play_area, walking_picture(), player.x - scroll_x, player.y);
    if (player.timer != 0)
        player.timer--;
    int16_t cell;
    int v = footprint_value(player.x, player.y, &cell);
    if (v >= 0 && v <= CELL_TAKEN && v != CELL_CONVEYOR)
        act_on_floor_cell(static_cast<uint8_t>(v), cell, moved);
    return 0;
}

// The crouch: eight ticks low on the floor. It ends in a jump when an action
// button is held through its last six ticks.
int player_state_crouch()
{
    if (player.timer == JUMP_LATCH_TIMER)
        jump_latch = 1;
    if (!action_button_held())
        jump_latch = 0;
    apply_player_slide();
    walk_player();
    draw_shadow(0, player.x + AIR_SHADOW_LOW, player.y + AIR_SHADOW_LOW);
    draw_crouching_picture();
    if (player.timer != 0) {
        player.timer--;
        return 0;
    }
    if (jump_latch) {
        player.timer = JUMP_TICKS;
        player.state = PLAYER_JUMP;
    } else {
        player.timer = WALK_TICKS_BEFORE_CROUCH;
        player.state = PLAYER_WALK;
    }
    return 0;
}

// The jump: up to 57 ticks in the air while a button is held, walking on; a
// flyer's catch holds him where he is.
int player_state_jump()
{
    if (!caught_in_air)
        walk_player();
    int k = player.timer & 15;
    draw_shadow(k <= 7 ? 1 : 0, player.x + AIR_SHADOW_HIGH, player.y + AIR_SHADOW_HIGH);
    draw_sprite(play_area, object_bitmap(k > 7 ? OBJ_PLAYER_JUMP : OBJ_PLAYER_JUMP + 1),
                player.x - scroll_x - JUMP_PICTURE_INSET, player.y - JUMP_PICTURE_INSET);
    if (player.timer == JUMP_TICKS || player.timer == JUMP_TICKS / 2)
        play_effect(SFX_JUMP, 0);
    if (player.timer == 0 || !action_button_held() || (caught_in_air && player.timer <= CAUGHT_LAST_TIMER)) {
        player.timer = LAND_TICKS;
        player.state = PLAYER_LAND;
    } else {
        player.timer--;
    }
    return 0;
}

// The landing: eight ticks, then the cells under his feet decide.
int player_state_land()
{
    if (!caught_in_air)
        walk_player();
    draw_shadow(0, player.x + AIR_SHADOW_LOW, player.y + AIR_SHADOW_LOW);
    draw_crouching_picture();
    if (player.timer != 0) {
        player.timer--;
        return 0;
    }
    int16_t cell;
    int under = footprint_value(player.x, player.y, &cell);
    if (under == CELL_GAP) {
        bool on_block = false;
        for (int i = 0; i < block_count; i++) {
            if (std::abs(player.x - blocks.x[i]) >= ON_BLOCK_REACH || std::abs(player.y - blocks.y[i]) >= ON_BLOCK_REACH)
                continue;
            on_block = true;
            if (caught_in_air) {
                die_on_landing();
            } else {
                player.timer = WALK_TICKS_BEFORE_CROUCH;
                player.state = PLAYER_WALK;
            }
        }
        if (!on_block) {
            stop_music();
            player.state = PLAYER_FALL;
            player.timer = 0;
            track_occupied_cells(1);
        }
    } else if (caught_in_air) {
        die_on_landing();
    } else if (under == CELL_LIFT && player.x % TILE_SIZE == 0 && player.y % TILE_SIZE == 0) {
        player.timer = 0;
        player.foot = 0;
        player.state = PLAYER_LIFT;
    } else {
        player.timer = WALK_TICKS_BEFORE_CROUCH;
        player.state = PLAYER_WALK;
    }
    return 0;
}

// Waiting for the sinking picture to be built: the fall only takes its time and
// then costs the life.
int player_state_fall()
{
    if (player.timer < FALL_LAST_TIMER) {
        player.timer++;
        return 0;
    }
    if (!training_mode)
        lives--;
    restart_pending = 1;
    return 0;
}

// Waiting for the explosion to be built: the death only takes its time and then
// costs the life.
int player_state_die()
{
    if (player.timer < DIE_LAST_TIMER) {
        player.timer++;
        return 0;
    }
    if (!training_mode)
        lives--;
    restart_pending = 1;
    return 0;
}

// Waiting for the lift to be built: the ride hands back to walking where it began.
int player_state_lift()
{
    player.frame = 0;
    player.foot = 1;
    player.timer = WALK_TICKS_BEFORE_CROUCH;
    player.state = PLAYER_WALK;
    return 0;
}

void walk_player()
{
    int footstep = step_player();
    if (footstep >= 0 && player.state == PLAYER_WALK)
        play_effect(footstep, 0);
}

void apply_player_slide()
{
    if ((player.slide & 15) == 0)
        return;
    int d = player.slide >> 4;
    if (can_player_move(static_cast<signed char>(d)))
        move_player(d);
    player.slide--;
}

unsigned char can_player_move(signed char direction)
{
    int x = player.x, y = player.y;
    int near = TILE_SIZE - 1;
    switch (direction) {
    case DIR_UP:
        if (y == 0)
            return 0;
        return !wall_at(x / TILE_SIZE, (y - 1) / TILE_SIZE) && !wall_at((x + near) / TILE_SIZE, (y - 1) / TILE_SIZE);
    case DIR_RIGHT:
        if (x == house_width() - 2 * TILE_SIZE)
            return 0;
        return !wall_at((x + TILE_SIZE) / TILE_SIZE, y / TILE_SIZE) &&
               !wall_at((x + TILE_SIZE) / TILE_SIZE, (y + near) / TILE_SIZE);
    case DIR_DOWN:
        if (y == PLAY_AREA_HEIGHT - TILE_SIZE)
            return 0;
        return !wall_at(x / TILE_SIZE, (y + TILE_SIZE) / TILE_SIZE) &&
               !wall_at((x + near) / TILE_SIZE, (y + TILE_SIZE) / TILE_SIZE);
    case DIR_LEFT:
        if (x == TILE_SIZE)
            return 0;
        return !wall_at((x - 1) / TILE_SIZE, y / TILE_SIZE) && !wall_at((x - 1) / TILE_SIZE, (y + near) / TILE_SIZE);
    default:
        return 1;
    }
}

int footprint_value(int x, int y, int16_t *cell)
{
    auto at = [](int px, int py) { return house_map[(px / TILE_SIZE) * MAP_ROWS + py / TILE_SIZE]; };
    int v = at(x + FOOTPRINT_NEAR, y + FOOTPRINT_NEAR);
    *cell = static_cast<int16_t>(((x + FOOTPRINT_NEAR) / TILE_SIZE) * MAP_ROWS + (y + FOOTPRINT_NEAR) / TILE_SIZE);
    if (at(x + FOOTPRINT_FAR, y + FOOTPRINT_NEAR) != v || at(x + FOOTPRINT_FAR, y + FOOTPRINT_FAR) != v ||
        at(x + FOOTPRINT_NEAR, y + FOOTPRINT_FAR) != v)
        return -1;
    return v;
}

void draw_shadow(int sprite, int x, int y)
{
    if (sprite <= LAST_SHADOW_OFFSET)
        sprite += OBJ_AIR_SHADOWS;
    if (y > PLAY_AREA_HEIGHT - 1)
        return;
    BITMAP *picture = object_bitmap(sprite);
    int c0 = x / TILE_SIZE, c1 = (x + TILE_SIZE - 1) / TILE_SIZE;
    int r0 = y / TILE_SIZE, r1 = (y + TILE_SIZE - 1) / TILE_SIZE;
    if (r1 == MAP_ROWS)
        r1 = MAP_ROWS - 1;
    // A column at or past the house's last one (a flyer's shadow at its right
    // end) counts as solid and is never read from the map.
    auto solid = [](int c, int r) { return c >= house_columns() || house_map[c * MAP_ROWS + r] != CELL_GAP; };
    bool s00 = solid(c0, r0), s10 = solid(c1, r0), s01 = solid(c0, r1), s11 = solid(c1, r1);
    int px = x - scroll_x;
    if (s00 && s10 && s01 && s11) {
        draw_trans_sprite(play_area, picture, px, y);
        return;
    }
    // The shadow shows on the blocks standing in gaps...
    for (int b = 0; b < block_count; b++) {
        int bx = blocks.x[b] - scroll_x, by = blocks.y[b];
        draw_through(picture, px, y, bx, by, bx + TILE_SIZE - 1, by + TILE_SIZE - 1);
    }
    // ...and on the solid cells, each covered once so that no pixel is blended twice.
    bool done10 = false, done01 = false, done11 = false;
    if (s00) {
        if (s10) {
            draw_through_cells(picture, px, y, c0, r0, c1, r0);
            done10 = true;
        } else if (s01) {
            draw_through_cells(picture, px, y, c0, r0, c0, r1);
            done01 = true;
        } else {
            draw_through_cells(picture, px, y, c0, r0, c0, r0);
        }
    }
    if (s10 && !done10) {
        if (s11) {
            draw_through_cells(picture, px, y, c1, r0, c1, r1);
            done11 = true;
        } else {
            draw_through_cells(picture, px, y, c1, r0, c1, r0);
        }
    }
    if (s01 && !done01) {
        if (s11 && !done11) {
            draw_through_cells(picture, px, y, c0, r1, c1, r1);
            done11 = true;
        } else {
            draw_through_cells(picture, px, y, c0, r1, c0, r1);
        }
    }
    if (s11 && !done11)
        draw_through_cells(picture, px, y, c1, r1, c1, r1);
    set_clip_rect(play_area, 0, 0, PLAY_AREA_WIDTH - 1, PLAY_AREA_HEIGHT - 1);
}
