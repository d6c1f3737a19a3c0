#include "flyers.h"

#include <allegro.h>
#include <cstdlib>

#include "collision.h"
#include "data.h"
#include "play_state.h"
#include "player.h"
#include "sound.h"
#include "video.h"

namespace {

enum { FLYER_SPEED = 2 };

// The picture changes every fifth tick.
enum { FLYER_FRAME_LAST_COUNT = 4 };

// A leg is 96 to 479 pixels long; one leg in four also changes the height, by
// 24 to 95 pixels up or down, within the rows.
enum { LEG_SHORTEST = 96, LEG_RANGE = 384, HEIGHT_CHANGE_ONE_IN = 4, CLIMB_LEAST = 24, CLIMB_RANGE = 72 };
enum { FLYER_LOWEST_Y = PLAY_AREA_HEIGHT - TILE_SIZE };

// The shadow falls a cell right of and below the flyer.
enum { SHADOW_OFFSET = TILE_SIZE };

// The jumping painter's picture lies 18 pixels left of and above his box; bit 3
// of his timer picks the frame, as the jump draws it.
enum { JUMP_PICTURE_INSET = 18, JUMP_FRAME_BIT = 8 };

int house_width()
{
    return house_bitmap->w;
}

int clamped(int v, int low, int high)
{
    return v < low ? low : v > high ? high : v;
}

bool flying_right(int i)
{
    return flyers.x[i] < flyers.target_x[i];
}

void draw_flyer_shadow(int i)
{
    int picture = OBJ_FLYER_SHADOWS + flyers.frame[i] + (flying_right(i) ? 2 : 0);
    draw_shadow(picture, flyers.x[i] + SHADOW_OFFSET, flyers.y[i] + SHADOW_OFFSET);
}

void animate(int i)
{
    if (flyers.counter[i] == FLYER_FRAME_LAST_COUNT) {
        flyers.frame[i] = 1 - flyers.frame[i];
        flyers.counter[i] = 0;
    } else {
        flyers.counter[i]++;
    }
}

BITMAP *flyer_picture(int i)
{
    return enemy_tiles[flyers.frame[i] & 1];
}

void draw_and_move(int i, bool right)
{
    BITMAP *picture = flyer_picture(i);
    if (right)
        draw_sprite_h_flip(play_area, picture, flyers.x[i] - scroll_x, flyers.y[i]);
    else
        draw_sprite(play_area, picture, flyers.x[i] - scroll_x, flyers.y[i]);
    flyers.x[i] += right ? FLYER_SPEED : -FLYER_SPEED;
}

// Only a jumping painter can be caught, once until the stage starts again.
void try_to_catch(int i, bool right)
{
    if (training_mode || player.state != PLAYER_JUMP || caught_in_air)
        return;
    BITMAP *jumping = object_bitmap((player.timer & JUMP_FRAME_BIT) ? OBJ_PLAYER_JUMP : OBJ_PLAYER_JUMP + 1);
    if (!collide_functions[video_32bpp ? 1 : 0](jumping, player.x - JUMP_PICTURE_INSET, player.y - JUMP_PICTURE_INSET,
                                                flyer_picture(i), flyers.x[i], flyers.y[i],
                                                static_cast<signed char>(right)))
        return;
    play_effect(SFX_CAUGHT, 0);
    caught_in_air = 1;
}

void keep_to_height(int i)
{
    if (flyers.y[i] < flyers.target_y[i])
        flyers.y[i] += FLYER_SPEED;
    if (flyers.y[i] > flyers.target_y[i])
        flyers.y[i] -= FLYER_SPEED;
}

// At the end of a leg: the next one goes back the way it came, kept inside the
// house; now and then at another height.
void start_next_leg(int i, bool right)
{
    if (flyers.x[i] != flyers.target_x[i])
        return;
    int leg = std::rand() % LEG_RANGE + LEG_SHORTEST;
    int target = right ? flyers.x[i] - leg : flyers.x[i] + leg;
    target -= target % 2;
    flyers.target_x[i] = clamped(target, 0, house_width() - TILE_SIZE);
    if ((std::rand() & (HEIGHT_CHANGE_ONE_IN - 1)) != 0)
        return;
    int climb = std::rand() % CLIMB_RANGE + CLIMB_LEAST;
    int sign = (std::rand() & 1) ? 1 : -1;
    int height = clamped(flyers.y[i] + sign * climb, 0, FLYER_LOWEST_Y);
    flyers.target_y[i] = height - height % 2;
}

} // namespace

void update_flyers(int32_t shadows_only)
{
    if (!flyer_shadows_drawn) {
        for (int i = easy_mode; i < FLYER_COUNT; i++)
            draw_flyer_shadow(i);
    }
    if (shadows_only) {
        flyer_shadows_drawn = 1;
        return;
    }
    for (int i = easy_mode; i < FLYER_COUNT; i++) {
        bool right = flying_right(i);
        animate(i);
        draw_and_move(i, right);
        try_to_catch(i, right);
        keep_to_height(i);
        start_next_leg(i, right);
    }
    flyer_shadows_drawn = 0;
}
