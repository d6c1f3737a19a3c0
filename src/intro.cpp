#include "intro.h"

#include <allegro.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "controls.h"
#include "data.h"
#include "frontend.h"
#include "screens.h"
#include "play_state.h"
#include "settings.h"
#include "sound.h"
#include "text.h"
#include "video.h"

namespace {

// ---- Texts ----

// The credits, one line each; every line is centred. The sentence of the
// authors runs from line 1 (in English) or 2 (in Spanish) through line 4 and on
// into line 5.
const char *const SPANISH_CREDITS[] = {
    "vornquill presenta",
    "un juego por",
    "marta olivarEd",
    "joaquE3n bereguer y",
    "lucE3a santaellaEd",
    "basado en el juego",
    "original de trelmok",
};
const char *const ENGLISH_CREDITS[] = {
    "vornquill presents a",
    "game by marta",
    "olivarEd joaquE3n",
    "bereguer and",
    "lucE3a santaellaEd",
    "based on the original",
    "game by trelmok",
};
const int CREDIT_LINES = 7;
const int CREDITS_FIRST_Y = 40, CREDITS_PITCH = 60;

// ---- Timings ----

// The backdrop's colour counter, from 195 to 5 in steps of 5 (39 frames); the
// blue rises first, then the grey.
const int BACKDROP_HIGH = 195, BACKDROP_LOW = 5, BACKDROP_STEP = 5, BACKDROP_BLUE_ONLY = 149;
// The title's alpha counter, from 248 to 8 in steps of 8 (31 frames).
const int TITLE_FADE_HIGH = 248, TITLE_FADE_LOW = 8, TITLE_FADE_STEP = 8;
const int TITLE_X = 68, TITLE_Y = 80;
const int TITLE_HOLD_FRAMES = 330;
const int CREDITS_HOLD_FRAMES = 250;

// The painter walks down the middle, 2 pixels a frame, and lands.
const int PAINTER_X = 289, PAINTER_START_Y = -46, PAINTER_LAND_Y = 216, PAINTER_HOP_Y = 206;
const int PAINTER_WALK_STEP = 2;
const int LAND_FRAMES = 60;
const int LAND_TURN = 20, LAND_HOP_1 = 40, LAND_DOWN_1 = 45, LAND_HOP_2 = 50, LAND_DOWN_2 = 55;

// The chase: everyone runs 6 pixels a frame to the right.
const int CHASE_STEP = 6;
const int CHASE_PAINTER_X = 296;
const int CHASE_END_X = 295; // the special creature's x that ends the chase
const int SCENE_TOP = 48, SCENE_BOTTOM = 432;
const int CREATURE_SIZE = 48;

// The crowd: 69 creatures in an oval of 640 x 336 left of the screen, and the
// special creature that stays behind.
enum { CROWD_SIZE = 70 };
const int CROWD_AREA_W = 640, CROWD_AREA_H = 336;
const double CROWD_FOCUS_LEFT = 48, CROWD_FOCUS_RIGHT = 592, CROWD_FOCUS_Y = 168,
             CROWD_FOCAL_SUM = 640;
const int CROWD_SHIFT_X = -664, CROWD_SHIFT_Y = 48;
const int CROWD_TILES = 58, CROWD_FIRST_TILE = 2, CROWD_PHASES = 4;
const int SPECIAL_START_X = -1000, SPECIAL_Y = 216, SPECIAL_TILE = 40;
const int SPECIAL_STAND_FRAMES = 136, SPECIAL_POSE_FRAMES = 17;

// The background and the logo drop in over two halves of 60 frames, each
// shaking less every 20 frames.
const int DROP_FRAMES = 120, DROP_HALF = 60, SHAKE_STAGE = 20;
const int LOGO_X = 64, LOGO_Y = 28;
const int LOGO_CLEAR_LEFT = 61, LOGO_CLEAR_TOP = 25, LOGO_CLEAR_RIGHT = 70, LOGO_CLEAR_BOTTOM = 34;

struct Creature {
    int16_t x, y;
    int32_t tile;
    int32_t phase; // 0 to 3; at 3 the tile turns to its partner
};

// The painter's animation: f runs 4, 5 ... 9, 9, 8 ... 2, 2, 3 ... and picks
// frame -1 (f 2, 3), 0 (4 to 7) or +1 (8, 9).
struct Painter {
    int16_t x, y;
    int f, d;

    void advance()
    {
        if (f == 9 && d == 1)
            d = -1;
        else if (f == 2 && d == -1)
            d = 1;
        else
            f += d;
    }
    int picture(int facing) const { return OBJ_PLAYER_WALK + 3 * facing + (f / 4 - 1); }
};

struct Intro {
    FrontScreen screen{GROUND_BLACK, MUSIC_NONE};
    int backdrop = 0;
    int slot = -1; // the title's effect, later the special creature's call
    unsigned char skip = 0;
    Creature crowd[CROWD_SIZE];
    Painter painter{0, 0, 4, 1};
    DATAFILE *pictures = nullptr;

    BITMAP *work() { return screen.work; }
};

// The buttons that end a hold or skip the scene (the pause button is one here).
bool button_held()
{
    return controls[CTRL_ACTION1] || controls[CTRL_PAUSE] || controls[CTRL_ACTION2] ||
           controls[CTRL_ACTION3] || controls[CTRL_ACTION4] || controls[CTRL_ACTION5];
}

bool input_seen()
{
    return button_held() || keypressed();
}

// A frame of the scene: shown, then any input skips the rest.
void scene_frame(Intro &in)
{
    in.screen.present();
    poll_controls();
    if (input_seen())
        in.skip = 1;
}

int partner(int tile)
{
    return tile % 2 == 0 ? tile + 1 : tile - 1;
}

// Every creature's walking step: at phase 3 it turns to its other picture.
void step_creature(Creature &c)
{
    if (c.phase == CROWD_PHASES - 1) {
        c.tile = partner(c.tile);
        c.phase = 0;
    } else {
        c.phase++;
    }
}

// The width of a line of program text: 32 pixels a glyph, 16 a space.
int text_width(const char *text)
{
    int w = 0;
    for (const char *p = text; *p; p++) {
        if (*p == ' ') {
            w += SPACE_ADVANCE;
            continue;
        }
        if (*p == 'E' && p[1])
            p++;
        w += GLYPH_SIZE;
    }
    return w;
}

void place_crowd(Intro &in)
{
    for (int i = 1; i < CROWD_SIZE; i++) {
        int x, y;
        for (;;) {
            x = std::rand() % CROWD_AREA_W;
            y = std::rand() % CROWD_AREA_H;
            double left = std::sqrt((x - CROWD_FOCUS_LEFT) * (x - CROWD_FOCUS_LEFT) +
                                    (y - CROWD_FOCUS_Y) * (y - CROWD_FOCUS_Y));
            double right = std::sqrt((x - CROWD_FOCUS_RIGHT) * (x - CROWD_FOCUS_RIGHT) +
                                     (y - CROWD_FOCUS_Y) * (y - CROWD_FOCUS_Y));
            if (left + right < CROWD_FOCAL_SUM)
                break;
        }
        Creature &c = in.crowd[i];
        c.x = int16_t(x + CROWD_SHIFT_X);
        c.y = int16_t(y + CROWD_SHIFT_Y);
        c.tile = std::rand() % CROWD_TILES + CROWD_FIRST_TILE;
        c.phase = std::rand() % CROWD_PHASES;
    }
    in.crowd[0] = Creature{int16_t(SPECIAL_START_X), int16_t(SPECIAL_Y), SPECIAL_TILE, 0};
}

// ---- Phases 1 to 5: the title ----

int backdrop_colour(int v)
{
    if (v > BACKDROP_BLUE_ONLY)
        return makecol(0, 0, 200 - v);
    return makecol(150 - v, 150 - v, 200 - v);
}

void backdrop_frame(Intro &in, int v)
{
    clear_to_color(in.work(), backdrop_colour(v));
    in.screen.present();
}

BITMAP *title_picture(Intro &in)
{
    return static_cast<BITMAP *>(in.pictures[IMGT_TITLE].dat);
}

void title_fade_frame(Intro &in, int alpha)
{
    clear_to_color(in.work(), in.backdrop);
    set_trans_blender(0, 0, 0, alpha);
    draw_trans_sprite(in.work(), title_picture(in), TITLE_X, TITLE_Y);
    in.screen.present();
}

// The frame stays as it is; each frame waits for a second retrace in full screen.
void hold(Intro &in, int frames, bool extra_retrace)
{
    clear_keybuf();
    for (int n = 1; n <= frames; n++) {
        if (extra_retrace)
            wait_extra_retrace();
        in.screen.present();
        poll_controls();
        if (input_seen())
            break;
    }
}

void show_title(Intro &in)
{
    for (int v = BACKDROP_HIGH; v >= BACKDROP_LOW; v -= BACKDROP_STEP)
        backdrop_frame(in, v);
    for (int a = TITLE_FADE_HIGH; a >= TITLE_FADE_LOW; a -= TITLE_FADE_STEP)
        title_fade_frame(in, 256 - a);

    clear_to_color(in.work(), in.backdrop);
    blit(title_picture(in), in.work(), 0, 0, TITLE_X, TITLE_Y, TITLE_WIDTH, TITLE_HEIGHT);
    hold(in, TITLE_HOLD_FRAMES, true);
    stop_effect(in.slot);
    in.slot = -1;

    for (int a = TITLE_FADE_HIGH; a >= TITLE_FADE_LOW; a -= TITLE_FADE_STEP)
        title_fade_frame(in, a);
    unload_datafile(in.pictures);
    in.pictures = nullptr;
    for (int v = BACKDROP_LOW; v <= BACKDROP_HIGH; v += BACKDROP_STEP)
        backdrop_frame(in, v);
}

// ---- Phases 6 to 8: the credits ----

void show_credits(Intro &in)
{
    const char *const *credits = language == LANGUAGE_SPANISH ? SPANISH_CREDITS : ENGLISH_CREDITS;
    auto lines = [credits](BITMAP *work, int fade) {
        for (int k = 0; k < CREDIT_LINES; k++)
            draw_fading_text(work, credits[k], (SCREEN_WIDTH - text_width(credits[k])) / 2,
                             CREDITS_FIRST_Y + k * CREDITS_PITCH, fade_translucency(k, fade));
    };
    in.screen.fade_in(fade_end(CREDIT_LINES), lines);
    clear_bitmap(in.work());
    lines(in.work(), FADE_SHOWN);
    hold(in, CREDITS_HOLD_FRAMES, false);
    in.screen.fade_out(fade_end(CREDIT_LINES), lines);
    clear_keybuf();
    clear_bitmap(in.work());
}

// ---- Phases 9 to 14: the scene ----

void walk_in(Intro &in)
{
    Painter &p = in.painter;
    p = Painter{int16_t(PAINTER_X), int16_t(PAINTER_START_Y), 4, 1};
    while (p.y <= PAINTER_LAND_Y && !in.skip) {
        rectfill(in.work(), PAINTER_X, p.y - PAINTER_WALK_STEP, PAINTER_X + CREATURE_SIZE - 1,
                 p.y + CREATURE_SIZE - 3, 0);
        draw_sprite(in.work(), object_bitmap(p.picture(DIR_DOWN)), PAINTER_X, p.y);
        p.y += PAINTER_WALK_STEP;
        p.advance();
        if (p.f == 4 && p.d == 1)
            play_effect(SFX_STEP_1, 0);
        if (p.f == 7 && p.d == -1)
            play_effect(SFX_STEP_2, 0);
        scene_frame(in);
    }
}

void land(Intro &in)
{
    if (!in.skip)
        play_effect(SFX_INTRO_LAND, 0);
    int y = PAINTER_LAND_Y;
    int picture = OBJ_PLAYER_WALK + 3 * DIR_DOWN;
    const int facing_left = OBJ_PLAYER_WALK + 3 * DIR_LEFT;
    for (int t = 0; t < LAND_FRAMES && !in.skip; t++) {
        rectfill(in.work(), PAINTER_X, PAINTER_HOP_Y, PAINTER_X + CREATURE_SIZE - 1,
                 PAINTER_LAND_Y + CREATURE_SIZE - 1, 0);
        if (t == LAND_TURN) {
            picture = facing_left;
        } else if (t == LAND_HOP_1 || t == LAND_HOP_2) {
            y = PAINTER_HOP_Y;
            picture = facing_left + (t == LAND_HOP_1 ? -1 : 1);
            play_effect(SFX_CROUCH, 0);
        } else if (t == LAND_DOWN_1 || t == LAND_DOWN_2) {
            y = PAINTER_LAND_Y;
            picture = facing_left;
        }
        draw_sprite(in.work(), object_bitmap(picture), PAINTER_X, y);
        scene_frame(in);
    }
}

// The special creature calls whenever it shows its first picture at the start
// of its step, once it is in sight: a fresh call, then the same one rewound.
void special_call(Intro &in)
{
    const Creature &c = in.crowd[0];
    if (c.x > -CREATURE_SIZE && c.phase == 0 && c.tile == SPECIAL_TILE) {
        if (in.slot == -1)
            in.slot = play_effect(SFX_CROUCH, 0);
        else
            rewind_effect(in.slot);
    }
}

void chase(Intro &in)
{
    if (!in.skip)
        play_effect(SFX_INTRO_CHASE, 0);
    Painter &p = in.painter;
    p.x = CHASE_PAINTER_X;
    p.f = 4;
    p.d = 1;
    while (in.crowd[0].x <= CHASE_END_X && !in.skip) {
        rectfill(in.work(), 0, SCENE_TOP, p.x + CREATURE_SIZE - 1, SCENE_BOTTOM, 0);
        p.x += CHASE_STEP;
        draw_sprite(in.work(), object_bitmap(p.picture(DIR_RIGHT)), p.x, PAINTER_LAND_Y);
        for (Creature &c : in.crowd) {
            c.x += CHASE_STEP;
            step_creature(c);
            draw_sprite_h_flip(in.work(), enemy_tiles[c.tile], c.x, c.y);
        }
        p.advance();
        if (in.slot == -1) {
            if ((p.f == 4 && p.d == 1) || (p.f == 7 && p.d == -1))
                play_effect(SFX_STEP_1, 0);
            if ((p.f == 8 && p.d == 1) || (p.f == 3 && p.d == -1))
                play_effect(SFX_STEP_2, 0);
        }
        special_call(in);
        scene_frame(in);
    }
    in.crowd[0].phase = 0;
    in.crowd[0].tile = SPECIAL_TILE;
    rectfill(in.work(), 0, SCENE_TOP, SCREEN_WIDTH - 1, SCENE_BOTTOM, 0);
    if (!in.skip)
        play_effect(SFX_INTRO_CREATURE, 0);
}

void erase_special(Intro &in)
{
    const Creature &c = in.crowd[0];
    rectfill(in.work(), c.x, c.y, c.x + CREATURE_SIZE - 1, c.y + CREATURE_SIZE - 1, 0);
}

void special_stands(Intro &in)
{
    Creature &c = in.crowd[0];
    for (c.phase = 0; c.phase < SPECIAL_STAND_FRAMES && !in.skip;) {
        erase_special(in);
        if (c.phase % SPECIAL_POSE_FRAMES == 0)
            c.tile = partner(c.tile);
        c.phase++;
        draw_sprite_h_flip(in.work(), enemy_tiles[c.tile], c.x, c.y);
        scene_frame(in);
    }
}

void special_leaves(Intro &in)
{
    Creature &c = in.crowd[0];
    c.phase = 0;
    in.slot = -1;
    while (c.x < SCREEN_WIDTH && !in.skip) {
        erase_special(in);
        step_creature(c);
        c.x += CHASE_STEP;
        draw_sprite_h_flip(in.work(), enemy_tiles[c.tile], c.x, c.y);
        special_call(in);
        scene_frame(in);
    }
}

// -3, 0 or 3 at first, then -2, 0 or 2, then -1, 0 or 1.
int shake(int n)
{
    int stage = n % DROP_HALF / SHAKE_STAGE;
    if (stage == 0)
        return std::rand() % 3 * 3 - 3;
    if (stage == 1)
        return std::rand() % 3 * 2 - 2;
    return std::rand() % 3 - 1;
}

void drop_in(Intro &in)
{
    BITMAP *logo = object_bitmap(OBJ_LOGO);
    for (int n = 0; n < DROP_FRAMES && !in.skip; n++) {
        if (n == 0 || n == DROP_HALF)
            play_effect(SFX_EXPLOSION, 0);
        int dx = shake(n);
        int dy = shake(n);
        if (n < DROP_HALF) {
            clear_bitmap(in.work());
            blit(object_bitmap(OBJ_MENU_BACKGROUND), in.work(), 0, 0, dx, dy, SCREEN_WIDTH,
                 SCREEN_HEIGHT);
        } else {
            rectfill(in.work(), LOGO_CLEAR_LEFT, LOGO_CLEAR_TOP, logo->w + LOGO_CLEAR_RIGHT,
                     logo->h + LOGO_CLEAR_BOTTOM, 0);
            draw_sprite(in.work(), logo, LOGO_X + dx, LOGO_Y + dy);
        }
        scene_frame(in);
    }
}

} // namespace

int run_intro()
{
    {
        Intro in;
        in.backdrop = makecol(149, 149, 198);
        place_crowd(in);
        in.pictures = load_full_pictures();
        in.slot = play_effect(SFX_INTRO_TITLE, 0);

        show_title(in);
        show_credits(in);
        walk_in(in);
        land(in);
        chase(in);
        special_stands(in);
        special_leaves(in);
        drop_in(in);
        stop_all_effects();
    }
    update_critters(1, nullptr);
    return STATE_MAIN_MENU;
}
