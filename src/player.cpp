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

// The fall: the sinking painter shows for 80 ticks, shrinking from 0.80 of his
// size by 0.01 a tick and turning 3/256 of a turn a tick; in its first four
// ticks he is nudged 2 pixels a tick off the floor he still overlaps.
enum { FALL_SHOWN_TICKS = 80, FALL_TURN_PER_TICK = 3, FALL_NUDGE_TICKS = 4, FALL_NUDGE_SPEED = 2 };
const double FALL_SCALE_STEPS = 100.0;
// The crouching picture turns about its own middle, put on the middle of the box.
enum { FALL_PIVOT = 31, BOX_MIDDLE = 24 };
// The box overlaps the next cell by 16 (or the cell before by 16) when it lies
// this far into its cell.
enum { OVERLAP_NEXT = 16, OVERLAP_BEFORE = 32 };
// The nudge's directions, as bit flags in slide.
enum { NUDGE_LEFT = 1, NUDGE_RIGHT = 2, NUDGE_UP = 16, NUDGE_DOWN = 32 };

// The death: the painter shows for 16 ticks under five explosion pictures of
// four ticks each.
enum { DIE_PAINTER_TICKS = 16, EXPLOSION_FRAMES = 5, EXPLOSION_FRAME_TICKS = 4 };

// The lift ride, phase by phase (kept in foot): the empty lift arrives, shakes
// the painter, takes him away, arrives full at the other pad, lets him out and
// leaves empty; 166 ticks in all.
enum {
    LIFT_ARRIVES = 0,
    LIFT_SHAKES = 1,
    LIFT_TAKES_HIM = 2,
    LIFT_ARRIVES_FULL = 3,
    LIFT_LETS_HIM_OUT = 4,
    LIFT_LEAVES = 5
};
// Phases 0, 1, 3 and 5 run timer 0 to 20 (or back), phases 2 and 4 0 to 40.
enum { LIFT_SHORT_PHASE = 20, LIFT_LONG_PHASE = 40 };
// Inside the long phases: the doors close (or open) from 7 and from 14; the
// closed lift leaves at 20 and fades from 27.
enum { LIFT_DOOR_HALF = 7, LIFT_DOOR_CLOSED = 14, LIFT_GOES = 20, LIFT_FADES = 27 };
// The lift fades in and out by 17 of alpha a tick; it is opaque above timer 14.
enum { LIFT_FADE_STEP = 17, LIFT_LAST_FADING = 14, LIFT_FADE_OUT_FROM = 714 };
// The lift travels 3 pixels a tick; it rests 72 pixels above the painter (from
// above) or 24 below him (from below) and has him 12 pixels into its doorway.
enum { LIFT_SPEED = 3, LIFT_ABOVE = 72, LIFT_BELOW = 24, LIFT_DOORWAY = 12 };
// Where it starts or ends its travel, against the painter's y: 60 pixels past
// its resting place.
enum { LIFT_FAR_ABOVE = 132, LIFT_FAR_BELOW = 84 };
// Rows 0 to 3 (y up to 144) take the lift that comes from below, rows 4 to 6
// the one that comes from above.
enum { LAST_Y_OF_LIFT_FROM_BELOW = 144 };
// The pictures: open, half closed, closed; from above, then from below.
enum { LIFT_OPEN = 0, LIFT_HALF = 1, LIFT_CLOSED = 2, LIFT_SET_FROM_BELOW = 3 };
// The shake moves the painter -2, 0 or 2 pixels each way.
enum { LIFT_SHAKE_CHOICES = 3, LIFT_SHAKE_STEP = 2 };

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

// The clipping rectangle of play_area set to a rectangle (in signed play-area
// coordinates), the picture drawn through it. A rectangle that lies wholly
// outside the play area shows nothing.
template <typename Draw>
void draw_through(const Draw &draw, int left, int top, int right, int bottom)
{
    if (right < 0 || bottom < 0 || left >= PLAY_AREA_WIDTH || top >= PLAY_AREA_HEIGHT)
        return;
    set_clip_rect(play_area, left, top, right, bottom);
    draw();
}

template <typename Draw>
void draw_through_cells(const Draw &draw, int c0, int r0, int c1, int r1)
{
    draw_through(draw, c0 * TILE_SIZE - scroll_x, r0 * TILE_SIZE, c1 * TILE_SIZE - scroll_x + TILE_SIZE - 1,
                 r1 * TILE_SIZE + TILE_SIZE - 1);
}

// Draws a picture through the marked ones of the four cells (c0, r0), (c1, r0),
// (c0, r1), (c1, r1) that a 48 x 48 picture can cover, each marked cell once,
// two of them together where they make a row or a column, so that no pixel is
// drawn twice. The clipping rectangle is left set to the last one.
template <typename Draw>
void draw_through_marked_cells(const Draw &draw, const bool marked[4], int c0, int r0, int c1, int r1)
{
    bool m00 = marked[0], m10 = marked[1], m01 = marked[2], m11 = marked[3];
    bool done10 = false, done01 = false, done11 = false;
    if (m00) {
        if (m10) {
            draw_through_cells(draw, c0, r0, c1, r0);
            done10 = true;
        } else if (m01) {
            draw_through_cells(draw, c0, r0, c0, r1);
            done01 = true;
        } else {
            draw_through_cells(draw, c0, r0, c0, r0);
        }
    }
    if (m10 && !done10) {
        if (m11) {
            draw_through_cells(draw, c1, r0, c1, r1);
            done11 = true;
        } else {
            draw_through_cells(draw, c1, r0, c1, r0);
        }
    }
    if (m01 && !done01) {
        if (m11 && !done11) {
            draw_through_cells(draw, c0, r1, c1, r1);
            done11 = true;
        } else {
            draw_through_cells(draw, c0, r1, c0, r1);
        }
    }
    if (m11 && !done11)
        draw_through_cells(draw, c1, r1, c1, r1);
}

void clip_to_whole_play_area()
{
    set_clip_rect(play_area, 0, 0, PLAY_AREA_WIDTH - 1, PLAY_AREA_HEIGHT - 1);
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
    } else if (under == CELL_LIFT && player.x % TILE_SIZE == 0 && player.y % TILE_SIZE == 0 &&
               lift_target(static_cast<uint16_t>(cell)) >= 0) {
        player.timer = 0;
        player.foot = 0;
        player.state = PLAYER_LIFT;
    } else {
        player.timer = WALK_TICKS_BEFORE_CROUCH;
        player.state = PLAYER_WALK;
    }
    return 0;
}

// The fall: the painter sinks into the gap, shrinking and turning, nudged off
// the floor he still overlaps, and is drawn only over the gap's cells. The life
// is lost in the 141st tick.
int player_state_fall()
{
    if (player.timer < FALL_SHOWN_TICKS) {
        int c0 = player.x / TILE_SIZE, c1 = (player.x + TILE_SIZE - 1) / TILE_SIZE;
        int r0 = player.y / TILE_SIZE, r1 = (player.y + TILE_SIZE - 1) / TILE_SIZE;
        auto open = [](int c, int r) { return house_map[c * MAP_ROWS + r] == CELL_GAP; };
        const bool open_cells[4] = {open(c0, r0), open(c1, r0), open(c0, r1), open(c1, r1)};
        if (player.timer == 0) {
            player.slide = 0;
            if (player.x % TILE_SIZE == OVERLAP_NEXT && !(open_cells[1] && open_cells[3]))
                player.slide = NUDGE_LEFT;
            if (player.x % TILE_SIZE == OVERLAP_BEFORE && !(open_cells[0] && open_cells[2]))
                player.slide = NUDGE_RIGHT;
            if (player.y % TILE_SIZE == OVERLAP_NEXT && !(open_cells[2] && open_cells[3]))
                player.slide += NUDGE_UP;
            if (player.y % TILE_SIZE == OVERLAP_BEFORE && !(open_cells[0] && open_cells[1]))
                player.slide += NUDGE_DOWN;
            play_effect(SFX_FALL, 0);
        }
        if (player.timer < FALL_NUDGE_TICKS) {
            if (player.slide & NUDGE_LEFT)
                player.x -= FALL_NUDGE_SPEED;
            if (player.slide & NUDGE_RIGHT)
                player.x += FALL_NUDGE_SPEED;
            if (player.slide & NUDGE_UP)
                player.y -= FALL_NUDGE_SPEED;
            if (player.slide & NUDGE_DOWN)
                player.y += FALL_NUDGE_SPEED;
        }
        double scale = (FALL_SHOWN_TICKS - player.timer) / FALL_SCALE_STEPS;
        // The angle is negated as a fixed-point number: a negative int does not
        // shift into one.
        fixed angle = itofix(FALL_TURN_PER_TICK * player.timer);
        if (player.facing == DIR_DOWN || player.facing == DIR_LEFT)
            angle = -angle;
        BITMAP *picture = object_bitmap(OBJ_PLAYER_CROUCH);
        int px = player.x - scroll_x + BOX_MIDDLE, py = player.y + BOX_MIDDLE;
        auto draw = [&] {
            pivot_scaled_sprite(play_area, picture, px, py, FALL_PIVOT, FALL_PIVOT, angle, ftofix(scale));
        };
        if (open_cells[0] && open_cells[1] && open_cells[2] && open_cells[3]) {
            draw();
        } else {
            draw_through_marked_cells(draw, open_cells, c0, r0, c1, r1);
            clip_to_whole_play_area();
        }
    }
    if (player.timer < FALL_LAST_TIMER) {
        player.timer++;
        return 0;
    }
    if (!training_mode)
        lives--;
    restart_pending = 1;
    return 0;
}

// The death: the painter blown up, then the life lost in the 151st tick.
int player_state_die()
{
    int px = player.x - scroll_x;
    if (player.timer < DIE_PAINTER_TICKS)
        draw_sprite(play_area, walking_picture(), px, player.y);
    if (player.timer < EXPLOSION_FRAMES * EXPLOSION_FRAME_TICKS)
        draw_sprite(play_area, object_bitmap(OBJ_EXPLOSION + player.timer / EXPLOSION_FRAME_TICKS), px, player.y);
    if (player.timer < DIE_LAST_TIMER) {
        player.timer++;
        return 0;
    }
    if (!training_mode)
        lives--;
    restart_pending = 1;
    return 0;
}

namespace {

// What a tick of the ride draws, worked out afresh from where the painter is.
struct LiftView {
    bool from_above;
    int rest_y;    // where the lift picture rests beside the painter
    int doorway;   // how far he stands into its doorway
};

LiftView lift_view()
{
    LiftView v;
    v.from_above = player.y > LAST_Y_OF_LIFT_FROM_BELOW;
    v.rest_y = v.from_above ? player.y - LIFT_ABOVE : player.y + LIFT_BELOW;
    v.doorway = v.from_above ? -LIFT_DOORWAY : LIFT_DOORWAY;
    return v;
}

// The lift picture's place while it travels: at t 20 it rests; at t 0 it is 60
// pixels farther from the painter.
int lift_travel_y(const LiftView &v, int t)
{
    return v.from_above ? player.y + LIFT_SPEED * t - LIFT_FAR_ABOVE : player.y - LIFT_SPEED * t + LIFT_FAR_BELOW;
}

void draw_lift(const LiftView &v, int picture, int y, int alpha = -1)
{
    BITMAP *b = object_bitmap(OBJ_LIFT + (v.from_above ? 0 : LIFT_SET_FROM_BELOW) + picture);
    int x = player.x - scroll_x;
    if (alpha < 0) {
        draw_sprite(play_area, b, x, y);
        return;
    }
    set_trans_blender(0, 0, 0, alpha);
    draw_trans_sprite(play_area, b, x, y);
    set_trans_blender(0, 0, 0, STANDING_ALPHA);
}

// The lift on its way, fading in (or out) while t is 14 or less.
void draw_travelling_lift(const LiftView &v, int picture, int t)
{
    draw_lift(v, picture, lift_travel_y(v, t), t <= LIFT_LAST_FADING ? LIFT_FADE_STEP * t : -1);
}

void draw_painter_shifted(int dx, int dy)
{
    draw_shadow(OBJ_SHADOW, player.x + SHADOW_DX + dx, player.y + SHADOW_DY + dy);
    draw_sprite(play_area, walking_picture(), player.x - scroll_x + dx, player.y + dy);
}

int lift_shake()
{
    return (rand() % LIFT_SHAKE_CHOICES) * LIFT_SHAKE_STEP - LIFT_SHAKE_STEP;
}

// The ride's end of the way: the painter to the other pad, and the view by the
// same distance as far as the house allows.
void ride_to_other_pad()
{
    int pad = (player.x / TILE_SIZE) * MAP_ROWS + player.y / TILE_SIZE;
    int target = lift_target(static_cast<uint16_t>(pad));
    if (target < 0)
        return;
    int d = (target / MAP_ROWS - pad / MAP_ROWS) * TILE_SIZE;
    if (d < 0)
        scroll_x = -d < scroll_x ? scroll_x + d : 0;
    else
        scroll_x = scroll_x + d < max_scroll_x ? scroll_x + d : max_scroll_x;
    player.x = (target / MAP_ROWS) * TILE_SIZE;
}

void lift_arrives(const LiftView &v)
{
    int t = player.timer;
    draw_painter_shifted(0, 0);
    draw_travelling_lift(v, LIFT_OPEN, t);
    if (t == LIFT_SHORT_PHASE) {
        player.foot = LIFT_SHAKES;
        player.timer = 0;
        return;
    }
    if (++player.timer == 1)
        play_effect(SFX_LIFT_1, 0);
}

void lift_shakes(const LiftView &v)
{
    int jx = lift_shake();
    int jy = lift_shake();
    draw_painter_shifted(jx, jy);
    draw_lift(v, LIFT_OPEN, v.rest_y);
    if (player.timer == LIFT_SHORT_PHASE) {
        play_effect(SFX_LIFT_2, 0);
        player.foot = LIFT_TAKES_HIM;
        player.timer = 0;
        return;
    }
    player.timer++;
}

void lift_takes_him(const LiftView &v)
{
    int t = player.timer;
    if (t < LIFT_DOOR_HALF) {
        draw_painter_shifted(0, v.doorway);
        draw_lift(v, LIFT_OPEN, v.rest_y);
    } else if (t < LIFT_DOOR_CLOSED) {
        draw_lift(v, LIFT_HALF, v.rest_y);
    } else if (t < LIFT_GOES) {
        draw_lift(v, LIFT_CLOSED, v.rest_y);
    } else {
        int y = lift_travel_y(v, LIFT_LONG_PHASE - t);
        draw_lift(v, LIFT_CLOSED, y, t < LIFT_FADES ? -1 : LIFT_FADE_OUT_FROM - LIFT_FADE_STEP * t);
    }
    if (t == LIFT_LONG_PHASE) {
        ride_to_other_pad();
        player.foot = LIFT_ARRIVES_FULL;
        player.timer = 0;
        return;
    }
    player.timer++;
}

void lift_arrives_full(const LiftView &v)
{
    draw_travelling_lift(v, LIFT_CLOSED, player.timer);
    if (player.timer == LIFT_SHORT_PHASE) {
        player.foot = LIFT_LETS_HIM_OUT;
        player.timer = LIFT_LONG_PHASE;
        return;
    }
    player.timer++;
}

void lift_lets_him_out(const LiftView &v)
{
    int t = player.timer;
    if (t >= LIFT_DOOR_CLOSED) {
        draw_lift(v, LIFT_CLOSED, v.rest_y);
    } else if (t >= LIFT_DOOR_HALF) {
        draw_lift(v, LIFT_HALF, v.rest_y);
    } else {
        if (t == LIFT_DOOR_HALF - 1)
            play_effect(SFX_LIFT_3, 0);
        draw_painter_shifted(0, v.doorway);
        draw_lift(v, LIFT_OPEN, v.rest_y);
    }
    if (t == 0) {
        player.foot = LIFT_LEAVES;
        player.timer = LIFT_SHORT_PHASE;
        return;
    }
    player.timer--;
}

void lift_leaves(const LiftView &v)
{
    draw_painter_shifted(0, 0);
    draw_travelling_lift(v, LIFT_OPEN, player.timer);
    if (player.timer == 0) {
        player.frame = 0;
        player.foot = 1;
        player.timer = WALK_TICKS_BEFORE_CROUCH;
        player.state = PLAYER_WALK;
        return;
    }
    player.timer--;
}

typedef void (*LiftPhase)(const LiftView &v);
const LiftPhase lift_phases[] = {
    lift_arrives,      // LIFT_ARRIVES
    lift_shakes,       // LIFT_SHAKES
    lift_takes_him,    // LIFT_TAKES_HIM
    lift_arrives_full, // LIFT_ARRIVES_FULL
    lift_lets_him_out, // LIFT_LETS_HIM_OUT
    lift_leaves,       // LIFT_LEAVES
};

} // namespace

// The lift ride from one pad to the other of the row, with the view following;
// each tick draws and then moves on in its phase.
int player_state_lift()
{
    lift_phases[player.foot](lift_view());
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
    auto draw = [&] { draw_trans_sprite(play_area, picture, px, y); };
    // The shadow shows on the blocks standing in gaps...
    for (int b = 0; b < block_count; b++) {
        int bx = blocks.x[b] - scroll_x, by = blocks.y[b];
        draw_through(draw, bx, by, bx + TILE_SIZE - 1, by + TILE_SIZE - 1);
    }
    // ...and on the solid cells, each covered once so that no pixel is blended twice.
    const bool solid_cells[4] = {s00, s10, s01, s11};
    draw_through_marked_cells(draw, solid_cells, c0, r0, c1, r1);
    clip_to_whole_play_area();
}
