#include "banner.h"

#include <allegro.h>
#include <cstdlib>

#include "controls.h"
#include "memory.h"
#include "play_state.h"
#include "settings.h"
#include "sound.h"
#include "text.h"
#include "video.h"

namespace {

// ---- The stage banner ----

// One second large in the middle, then one second to shrink into the corner.
const int BANNER_HOLD_TICKS = 50;
const int BANNER_SHRINK_TICKS = 50;

// The saved area of back_buffer starts here, and so does the final label.
const int BANNER_CORNER_X = 16, BANNER_CORNER_Y = 6;
const int BANNER_SAVED_HEIGHT = 238;

// A value of the moving rectangle: a whole step every tick, and a remainder
// step that adds up to one more pixel each time it passes 50.
struct Stride {
    int16_t value;
    int16_t remainder;
    int16_t step;
    int16_t remainder_step;

    void advance()
    {
        value = int16_t(value + step);
        remainder = int16_t(remainder + remainder_step);
        if (remainder >= BANNER_SHRINK_TICKS) {
            value++;
            remainder = int16_t(remainder - BANNER_SHRINK_TICKS);
        } else if (remainder <= -BANNER_SHRINK_TICKS) {
            value--;
            remainder = int16_t(remainder + BANNER_SHRINK_TICKS);
        }
    }
};

struct BannerLayout {
    const char *label;
    int width;    // of the banner at natural size; 32 high
    int number_x; // of the two digits inside it
    int saved_width;
    // x, y, w, h: start and steps from the large rectangle to the final one.
    int start[4], step[4], remainder_step[4];
};

const BannerLayout SPANISH_BANNER = {
    "faseE0", 224, 160, 544, {96, 180, 448, 64}, {-1, -3, -4, 0}, {-30, -24, -24, -32}};
const BannerLayout ENGLISH_BANNER = {
    "stageE0", 256, 192, 592, {64, 180, 512, 64}, {0, -3, -5, 0}, {-48, -24, -6, -32}};

// ---- The game-over screen ----

const int GAME_OVER_LETTERS = 8;
const char *const GAME_OVER_TEXTS[GAME_OVER_LETTERS] = {"g", "a", "m", "e", "o", "v", "e", "r"};
const int LETTER_SIZE = 64; // a glyph at twice its size

// The letters and their jitter stay inside this area, which is restored every frame.
const int GAME_OVER_AREA_X = 44, GAME_OVER_AREA_Y = 177;
const int GAME_OVER_AREA_W = 552, GAME_OVER_AREA_H = 72;

// The letters' rest places and their shaking: a jump of -4, 0 or 4 on each axis.
const int LETTERS_LEFT = 48;
const int LETTER_REST_Y = 181;
const int LETTER_JUMP = 4;
const int WORD_GAP = 32; // between "game" and "over"

// Fully transparent at first, 12 more alpha a frame; the letters are placed
// anew every 9 frames.
const int FADE_START = 255;
const int FADE_STEP = 12;
const int PLACEMENT_FRAMES = 8; // frames between two placements

int mask_colour()
{
    return makecol(255, 0, 255);
}

bool game_over_button_held()
{
    return controls[CTRL_ACTION1] || controls[CTRL_PAUSE] || controls[CTRL_ACTION2] ||
           controls[CTRL_ACTION3] || controls[CTRL_ACTION4] || controls[CTRL_ACTION5];
}

// Letter i at rest, or shaken about its rest place (two draws, x first).
void place_letters(int x[], int y[], bool shake)
{
    for (int i = 0; i < GAME_OVER_LETTERS; i++) {
        int rest_x = LETTERS_LEFT + i * LETTER_SIZE + (i < 4 ? 0 : WORD_GAP);
        if (!shake) {
            x[i] = rest_x;
            y[i] = LETTER_REST_Y;
            continue;
        }
        x[i] = rest_x - LETTER_JUMP + std::rand() % 3 * LETTER_JUMP;
        y[i] = LETTER_REST_Y - LETTER_JUMP + std::rand() % 3 * LETTER_JUMP;
    }
}

} // namespace

void show_stage_banner(int stage)
{
    banner_state = BANNER_DONE;
    play_effect(SFX_BANNER, 0);
    const BannerLayout &layout = language == LANGUAGE_SPANISH ? SPANISH_BANNER : ENGLISH_BANNER;

    BITMAP *banner = create_bitmap_checked(layout.width, GLYPH_SIZE);
    clear_to_color(banner, mask_colour());
    draw_text(banner, layout.label, 0, 0, 0);
    draw_number(banner, stage + 1, 2, layout.number_x, 0, 0);

    BITMAP *saved = create_bitmap_checked(layout.saved_width, BANNER_SAVED_HEIGHT);
    blit(back_buffer, saved, BANNER_CORNER_X, BANNER_CORNER_Y, 0, 0, layout.saved_width,
         BANNER_SAVED_HEIGHT);

    Stride r[4];
    for (int v = 0; v < 4; v++)
        r[v] = {int16_t(layout.start[v]), 0, int16_t(layout.step[v]), int16_t(layout.remainder_step[v])};
    Stride &x = r[0], &y = r[1], &w = r[2], &h = r[3];

    stretch_sprite(back_buffer, banner, x.value, y.value, w.value, h.value);
    for (int t = 0; t < BANNER_HOLD_TICKS; t++)
        present_frame(back_buffer);

    for (int t = 0; t < BANNER_SHRINK_TICKS; t++) {
        // Only what the banner covered in the last frame is put back.
        blit(saved, back_buffer, x.value - BANNER_CORNER_X, y.value - BANNER_CORNER_Y, x.value,
             y.value, w.value, h.value);
        for (Stride &s : r)
            s.advance();
        stretch_sprite(back_buffer, banner, x.value, y.value, w.value, h.value);
        present_frame(back_buffer);
    }

    // The label stays at natural size for the head-up display.
    blit(saved, back_buffer, 0, 0, BANNER_CORNER_X, BANNER_CORNER_Y, layout.saved_width,
         BANNER_SAVED_HEIGHT);
    draw_sprite(back_buffer, banner, BANNER_CORNER_X, BANNER_CORNER_Y);

    destroy_bitmap(banner);
    destroy_bitmap(saved);
}

void show_game_over()
{
    BITMAP *saved = create_bitmap_checked(GAME_OVER_AREA_W, GAME_OVER_AREA_H);
    int fade = FADE_START;
    int placement = PLACEMENT_FRAMES;

    // Each glyph is drawn at its own size into one scratch bitmap, which is
    // then stretched to twice the size into the letter's own bitmap.
    BITMAP *letters[GAME_OVER_LETTERS];
    BITMAP *scratch = create_bitmap_checked(GLYPH_SIZE, GLYPH_SIZE);
    for (int i = 0; i < GAME_OVER_LETTERS; i++) {
        clear_to_color(scratch, mask_colour());
        draw_text(scratch, GAME_OVER_TEXTS[i], 0, 0, 0);
        letters[i] = create_bitmap_checked(LETTER_SIZE, LETTER_SIZE);
        clear_to_color(letters[i], mask_colour());
        stretch_sprite(letters[i], scratch, 0, 0, LETTER_SIZE, LETTER_SIZE);
    }
    destroy_bitmap(scratch);

    blit(back_buffer, saved, GAME_OVER_AREA_X, GAME_OVER_AREA_Y, 0, 0, GAME_OVER_AREA_W,
         GAME_OVER_AREA_H);
    play_effect(SFX_GAME_OVER, 0);

    int x[GAME_OVER_LETTERS], y[GAME_OVER_LETTERS];
    do {
        if (placement == PLACEMENT_FRAMES) {
            placement = 0;
            place_letters(x, y, fade == 0);
        } else {
            placement++;
        }
        blit(saved, back_buffer, 0, 0, GAME_OVER_AREA_X, GAME_OVER_AREA_Y, GAME_OVER_AREA_W,
             GAME_OVER_AREA_H);
        if (fade != 0) {
            set_trans_blender(0, 0, 0, FADE_START - fade);
            for (int i = 0; i < GAME_OVER_LETTERS; i++)
                draw_trans_sprite(back_buffer, letters[i], x[i], y[i]);
        } else {
            for (int i = 0; i < GAME_OVER_LETTERS; i++)
                draw_sprite(back_buffer, letters[i], x[i], y[i]);
        }
        fade = fade < FADE_STEP ? 0 : fade - FADE_STEP;
        present_frame(back_buffer);
        poll_controls();
    } while (!game_over_button_held());

    destroy_bitmap(saved);
    for (BITMAP *letter : letters)
        destroy_bitmap(letter);
    stop_all_effects();
}
