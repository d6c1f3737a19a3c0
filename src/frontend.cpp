#include "frontend.h"

#include <allegro.h>
#include <cstdlib>

#include "data.h"
#include "memory.h"
#include "sound.h"
#include "text.h"
#include "video.h"

MenuCursor menu_cursor;
Critter critters[CRITTER_COUNT];

namespace {

// The cursor creature: a half step ends a walk whose distance is not a whole
// number of steps; the jitter changes on these two frames of its 10-frame cycle.
const int CURSOR_HALF_STEP = 6;
const int CURSOR_ANIM_FRAMES = 10;
const int CURSOR_FRAMES_PER_TILE = 5;
const int JITTER_LIMIT = 2;

// Every creature is a 48 x 48 tile.
const int CREATURE_SIZE = 48;

// The critters: 7 frames per picture, 14 per cycle; 2 pixels a frame.
const int CRITTER_ANIM_FRAMES = 14;
const int CRITTER_FRAMES_PER_TILE = 7;
const int CRITTER_SPEED = 2;
const int CRITTER_CREATURES = 29; // pairs 1 to 29 of enemy_tiles
const int CRITTER_START_ANIMS = 8;

// The fade: lines appear 15 counter steps apart and take 30 to fade in.
const int FADE_LINE_DELAY = 15;
const int FADE_LINE_LENGTH = 30;
const int HALF_TRANSLUCENCY = 128;

const int LOGO_X = 64, LOGO_Y = 28;

// One step of a walk toward 0: the distance left shrinks by the step taken,
// which is returned with the sign of the walk.
int walk_step(int32_t &move)
{
    if (move < 0) {
        int step = move <= -MENU_CURSOR_STEP ? MENU_CURSOR_STEP : CURSOR_HALF_STEP;
        move += step;
        return -step;
    }
    if (move > 0) {
        int step = move >= MENU_CURSOR_STEP ? MENU_CURSOR_STEP : CURSOR_HALF_STEP;
        move -= step;
        return step;
    }
    return 0;
}

// -2, 0 or +2 more, kept within -2 to 2.
void wobble(int32_t &jitter)
{
    jitter += std::rand() % 3 * 2 - 2;
    if (jitter < -JITTER_LIMIT)
        jitter = -JITTER_LIMIT;
    if (jitter > JITTER_LIMIT)
        jitter = JITTER_LIMIT;
}

void draw_creature(BITMAP *bitmap, BITMAP *tile, int x, int y, int flipped)
{
    if (flipped)
        draw_sprite_h_flip(bitmap, tile, x, y);
    else
        draw_sprite(bitmap, tile, x, y);
}

bool critter_has_left(const Critter &c)
{
    return (c.x > SCREEN_WIDTH - 1 && c.dx > 0) || (c.x <= -CREATURE_SIZE && c.dx < 0) ||
           (c.y > SCREEN_HEIGHT - 1 && c.dy > 0) || (c.y <= -CREATURE_SIZE && c.dy < 0);
}

// A new creature at a random edge, heading across. On a reset, critter p waits
// p creature widths further out, so that they come in one after another.
void respawn_critter(int p, bool reset)
{
    Critter &c = critters[p];
    int stagger = reset ? CREATURE_SIZE * p : 0;
    c.first_tile = std::rand() % CRITTER_CREATURES * 2 + 2;
    c.anim = std::rand() % CRITTER_START_ANIMS;
    switch (std::rand() % 4) {
    case 0: // from the left
        c.x = -CREATURE_SIZE - stagger;
        c.y = std::rand() % (SCREEN_HEIGHT - CREATURE_SIZE);
        c.dx = CRITTER_SPEED;
        c.dy = 0;
        c.flipped = 1;
        break;
    case 1: // from the right
        c.x = SCREEN_WIDTH + stagger;
        c.y = std::rand() % (SCREEN_HEIGHT - CREATURE_SIZE);
        c.dx = -CRITTER_SPEED;
        c.dy = 0;
        c.flipped = 0;
        break;
    case 2: // from the top
        c.y = -CREATURE_SIZE - stagger;
        c.x = std::rand() % (SCREEN_WIDTH - CREATURE_SIZE);
        c.dx = 0;
        c.dy = CRITTER_SPEED;
        c.flipped = std::rand() % 2;
        break;
    default: // from the bottom
        c.y = SCREEN_HEIGHT + stagger;
        c.x = std::rand() % (SCREEN_WIDTH - CREATURE_SIZE);
        c.dx = 0;
        c.dy = -CRITTER_SPEED;
        c.flipped = std::rand() % 2;
        break;
    }
}

} // namespace

// ---- The walking cursor creature ----

void update_menu_cursor(BITMAP *bitmap)
{
    MenuCursor &c = menu_cursor;
    c.anim = c.anim == CURSOR_ANIM_FRAMES - 1 ? 0 : c.anim + 1;
    if (c.move_x != 0 || c.move_y != 0) {
        // Left, then right: a walk that overshoots turns back in the same frame.
        if (c.move_x < 0) {
            c.x += walk_step(c.move_x);
            c.flipped = 0;
        }
        if (c.move_x > 0) {
            c.x += walk_step(c.move_x);
            c.flipped = 1;
        }
        if (c.move_y < 0)
            c.y += walk_step(c.move_y);
        if (c.move_y > 0)
            c.y += walk_step(c.move_y);
    } else if (c.anim % CURSOR_FRAMES_PER_TILE == 0) {
        wobble(c.jitter_x);
        wobble(c.jitter_y);
    }
    draw_creature(bitmap, enemy_tiles[c.anim / CURSOR_FRAMES_PER_TILE], c.x + c.jitter_x,
                  c.y + c.jitter_y, c.flipped);
}

void place_menu_cursor(int x, int y, int move_x)
{
    menu_cursor.x = x;
    menu_cursor.y = y;
    menu_cursor.jitter_x = menu_cursor.jitter_y = 0;
    menu_cursor.move_x = move_x;
    menu_cursor.move_y = 0;
    menu_cursor.anim = 0;
}

bool menu_cursor_stands()
{
    return menu_cursor.move_x == 0 && menu_cursor.move_y == 0;
}

// ---- The critters ----

void update_critters(unsigned char reset, BITMAP *bitmap)
{
    if (!reset) {
        for (Critter &c : critters) {
            c.x += c.dx;
            c.y += c.dy;
            c.anim = c.anim == CRITTER_ANIM_FRAMES - 1 ? 0 : c.anim + 1;
            draw_creature(bitmap, enemy_tiles[c.first_tile + c.anim / CRITTER_FRAMES_PER_TILE], c.x,
                          c.y, c.flipped);
        }
    }
    for (int p = 0; p < CRITTER_COUNT; p++) {
        if (reset || critter_has_left(critters[p]))
            respawn_critter(p, reset != 0);
    }
}

// ---- The fade ----

int fade_end(int lines)
{
    return FADE_LINE_DELAY * (lines - 1) + FADE_LINE_LENGTH;
}

int fade_translucency(int line, int fade)
{
    int start = FADE_LINE_DELAY * line;
    if (line > 0 && fade <= start)
        return LINE_HIDDEN;
    if (fade > start + FADE_LINE_LENGTH)
        return 0;
    // 248 or 240 in the line's first frame, 16 less in each frame after.
    return (120 * line - 8 * fade) & 255;
}

int fade_translucency_half(int line, int fade)
{
    int start = FADE_LINE_DELAY * line;
    if (line > 0 && fade <= start)
        return LINE_HIDDEN;
    if (fade > start + FADE_LINE_LENGTH)
        return HALF_TRANSLUCENCY;
    // Half the way of a full line: from 252 or 248 down to 136 or 140.
    return (60 * line - 4 * fade) & 255;
}

void draw_fading_text(BITMAP *bitmap, const char *text, int x, int y, int translucency)
{
    if (translucency != LINE_HIDDEN)
        draw_text(bitmap, text, x, y, static_cast<unsigned char>(translucency));
}

void draw_fading_number(BITMAP *bitmap, int value, int digits, int x, int y, int translucency)
{
    if (translucency != LINE_HIDDEN)
        draw_number(bitmap, value, digits, x, y, static_cast<unsigned char>(translucency));
}

// ---- The frame ----

FrontScreen::FrontScreen(int ground_kind, int tune, BITMAP *ground_picture)
    : work(create_bitmap_checked(SCREEN_WIDTH, SCREEN_HEIGHT)), ground(ground_kind),
      picture(ground_picture), music(tune)
{
}

FrontScreen::~FrontScreen()
{
    destroy_bitmap(work);
}

void FrontScreen::draw_ground()
{
    switch (ground) {
    case GROUND_MENU:
    case GROUND_MENU_STILL:
        blit(object_bitmap(OBJ_MENU_BACKGROUND), work, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        if (ground == GROUND_MENU)
            update_critters(0, work);
        draw_sprite(work, object_bitmap(OBJ_LOGO), LOGO_X, LOGO_Y);
        break;
    case GROUND_PICTURE:
        blit(picture, work, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
        break;
    default:
        clear_bitmap(work);
        break;
    }
}

void FrontScreen::present()
{
    if (music < MUSIC_NONE)
        play_music(music);
    present_frame(work);
    if (after_present)
        after_present();
}

void FrontScreen::fade_in(int end, const FrontLines &lines)
{
    for (int fade = 1; fade <= end; fade += 2) {
        draw_ground();
        lines(work, fade);
        present();
    }
}

void FrontScreen::fade_out(int start, const FrontLines &lines, bool with_cursor)
{
    for (int fade = start; fade > 0; fade -= 2) {
        draw_ground();
        lines(work, fade);
        if (with_cursor)
            update_menu_cursor(work);
        present();
    }
}

void FrontScreen::draw_menu_frame(const FrontLines &lines)
{
    draw_ground();
    lines(work, FADE_SHOWN);
    update_menu_cursor(work);
}

void FrontScreen::menu_frame(const FrontLines &lines)
{
    draw_menu_frame(lines);
    present();
}
