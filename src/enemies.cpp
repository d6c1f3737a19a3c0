#include "enemies.h"

#include <allegro.h>

#include "collision.h"
#include "data.h"
#include "enemy_moves.h"
#include "play_state.h"
#include "sound.h"
#include "video.h"

namespace {

// After a start the enemies stay hidden (start_stage sets the count to 70),
// then show as explosion frames for 16 ticks, then for 4 more under the last
// frame, and from then on walk.
enum { APPEAR_TICKS = 20, APPEAR_LAST_EXPLOSION_ALONE = -5 };

// Five explosion frames, four ticks each.
enum { EXPLOSION_FRAME_TICKS = 4, EXPLOSION_LAST_FRAME = 4 };

// A dying enemy shows under the first four frames, then the last frame alone,
// then it is gone.
enum { DYING_LAST_SHOWN = 15, DYING_LAST_FRAME_TICK = 19 };

enum { ENEMY_POINTS = 500 };

// The walking shadow lies 3 pixels right of and 37 below the enemy's box.
enum { SHADOW_DX = 3, SHADOW_DY = 37 };

void draw_explosion(int32_t slot, int frame)
{
    draw_sprite(play_area, object_bitmap(OBJ_EXPLOSION + frame), enemies.x[slot] - scroll_x, enemies.y[slot]);
}

// The shadow, then the picture, mirrored while the enemy faces right.
void draw_enemy(int32_t slot)
{
    BITMAP *picture = enemy_picture(slot);
    if (!picture)
        return;
    int x = enemies.x[slot] - scroll_x, y = enemies.y[slot];
    draw_trans_sprite(play_area, object_bitmap(OBJ_SHADOW), x + SHADOW_DX, y + SHADOW_DY);
    if (enemies.facing_right[slot])
        draw_sprite_h_flip(play_area, picture, x, y);
    else
        draw_sprite(play_area, picture, x, y);
}

// Explosion frames alone, then the enemy under the last frame.
void show_appearance(int t)
{
    for (int i = 0; i < enemy_count; i++) {
        if (enemies.status[i] != ENEMY_ALIVE)
            continue;
        if (t <= APPEAR_LAST_EXPLOSION_ALONE) {
            draw_explosion(i, (t + APPEAR_TICKS) / EXPLOSION_FRAME_TICKS);
        } else {
            draw_enemy(i);
            draw_explosion(i, EXPLOSION_LAST_FRAME);
        }
    }
}

// A dying enemy stands where it was destroyed under its explosion frames.
void show_dying(int32_t slot)
{
    int &anim = enemies.anim[slot];
    if (anim <= DYING_LAST_SHOWN)
        draw_enemy(slot);
    if (anim <= DYING_LAST_FRAME_TICK) {
        draw_explosion(slot, anim / EXPLOSION_FRAME_TICKS);
        anim++;
    } else {
        enemies.status[slot] = ENEMY_DEAD;
    }
}

void kill_painter()
{
    stop_music();
    player.state = PLAYER_DIE;
    player.timer = 0;
    play_effect(SFX_KILLED, 0);
}

void destroy_enemy(int32_t slot)
{
    enemies.status[slot] = ENEMY_DYING;
    enemies.anim[slot] = 0;
    if (!training_mode)
        score += ENEMY_POINTS / (easy_mode + 1);
    play_effect(SFX_ENEMY_DESTROYED, 0);
}

// The pixel test of the painter's walking picture against the enemy's, both
// where the last tick left them.
bool touches_painter(int32_t slot)
{
    BITMAP *picture = enemy_picture(slot);
    if (!picture)
        return false;
    BITMAP *painter = object_bitmap(OBJ_PLAYER_WALK + player.facing * 3 + player.frame);
    return collide_functions[video_32bpp ? 1 : 0](painter, player.x, player.y, picture, enemies.x[slot],
                                                  enemies.y[slot],
                                                  static_cast<signed char>(enemies.facing_right[slot])) != 0;
}

void meet_painter(int32_t slot)
{
    EnemyContact contact = enemy_contact_rule();
    if (contact == CONTACT_UNTESTED || contact == CONTACT_HARMLESS || !touches_painter(slot))
        return;
    if (contact == CONTACT_DESTROYS)
        destroy_enemy(slot);
    else
        kill_painter();
}

// The enemy's kind picks its move; a kind without a move (only a changed stage
// file can hold one) stands still.
void move_enemy(int32_t slot)
{
    int kind = enemies.kind[slot];
    if (kind >= 0 && kind < ENEMY_KIND_COUNT)
        enemy_move_handlers[kind](slot);
}

// One active tick of an enemy: dying frames, or contact, movement and drawing.
// An enemy that the hunter destroys in this tick still moves and is drawn as
// living; its dying frames begin in the next.
void update_active_enemy(int32_t slot)
{
    if (enemies.status[slot] == ENEMY_DYING)
        show_dying(slot);
    if (enemies.status[slot] != ENEMY_ALIVE)
        return;
    meet_painter(slot);
    if (power_up != POWER_FREEZE) {
        move_enemy(slot);
        step_enemy_walk(slot);
    }
    draw_enemy(slot);
}

} // namespace

EnemyContact enemy_contact_rule()
{
    if (player.state != PLAYER_WALK || power_up == POWER_SHIELD)
        return CONTACT_UNTESTED;
    if (power_up == POWER_HUNTER)
        return CONTACT_DESTROYS;
    if (training_mode)
        return CONTACT_HARMLESS;
    return CONTACT_KILLS;
}

BITMAP *enemy_picture(int32_t slot)
{
    int sprite = enemies.sprite[slot];
    return sprite >= 0 && sprite < ENEMY_TILE_COUNT ? enemy_tiles[sprite] : nullptr;
}

void update_enemies()
{
    int t = enemy_appear_timer;
    if (t > 0) {
        enemy_appear_timer = t == 1 ? -APPEAR_TICKS : t - 1;
        return;
    }
    if (t < 0) {
        show_appearance(t);
        enemy_appear_timer = t + 1;
        return;
    }
    for (int i = 0; i < enemy_count; i++)
        update_active_enemy(i);
}
