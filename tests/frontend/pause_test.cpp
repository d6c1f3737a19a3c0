// The pause menu over a frame of play: its picture in both languages, the
// moves and choices of its cursor creature, the wait after a cleared stage
// that goes on counting while it is shown, and the blender it leaves behind.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "controls.h"
#include "data.h"
#include "frontend.h"
#include "harness.h"
#include "pause.h"
#include "play_state.h"
#include "screen_fixture.h"
#include "settings.h"
#include "sound.h"
#include "text.h"

namespace {

const int FADE_FRAMES = 23;

// A blended channel is off by one at 32 bits; at 16 bits a channel keeps only
// its top five or six bits.
int channel_tolerance()
{
    return test_colour_depth() == 16 ? 8 : 1;
}

// A key held for the polls of menu frames from..to (counted from 1; anything
// below 1 means already held while the menu fades in).
struct Hold {
    int key, from, to;
};
const int ALWAYS = 100000;

struct PauseRun {
    int result = -1;
    int frames = 0;
    int final_y = 0;
};

class Pause : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_game_pictures();
        reset_input(LANGUAGE_SPANISH);
        back_buffer = create_bitmap(640, 480);
        fill_pattern(back_buffer);
        expected = create_bitmap(640, 480);
        cells_left = 37;
    }
    void TearDown() override
    {
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
        destroy_bitmap(expected);
        reset_input(LANGUAGE_SPANISH);
    }

    // Runs the menu over back_buffer with the keys held as given.
    PauseRun run(const std::vector<Hold> &holds, int music = MUSIC_NONE)
    {
        FrameScript script;
        script.limit = 3000;
        script.on_frame = [&](int n, BITMAP *) {
            int menu_frame = n - FADE_FRAMES + 1; // the frame whose poll comes next
            for (const Hold &h : holds) {
                bool down = false;
                for (const Hold &same : holds)
                    down = down || (same.key == h.key && menu_frame >= same.from && menu_frame <= same.to);
                set_key(h.key, down);
            }
        };
        PauseRun r;
        r.result = run_pause_menu(back_buffer, music, &cells_left);
        r.frames = script.frames;
        r.final_y = menu_cursor.y;
        release_all_keys();
        return r;
    }

    // The game frame at half brightness, as the menu shows it.
    void dimmed_into(BITMAP *b)
    {
        clear_bitmap(b);
        set_trans_blender(0, 0, 0, 128);
        draw_trans_sprite(b, back_buffer, 0, 0);
    }

    BITMAP *expected = nullptr;
};

struct Choice {
    const char *what;
    int language;
    std::vector<Hold> holds;
    int result, final_y, frames;
};

TEST_F(Pause, TheCursorChoosesBetweenGoingOnAndLeaving)
{
    // In Spanish the creature walks in for 8 frames to x 48 and takes 50 frames
    // to run off from there; in English 12 frames to x 96, then 46.
    const Choice cases[] = {
        {"an action button at once resumes", LANGUAGE_SPANISH, {{KEY_SPACE, 0, ALWAYS}}, 1, 120, 23 + 58 + 23},
        {"the same in English", LANGUAGE_ENGLISH, {{KEY_SPACE, 0, ALWAYS}}, 1, 120, 23 + 58 + 23},
        {"right confirms like a button", LANGUAGE_SPANISH, {{KEY_RIGHT, 0, ALWAYS}}, 1, 120, 104},
        {"down, then a button, leaves", LANGUAGE_SPANISH, {{KEY_DOWN, 1, 10}, {KEY_SPACE, 20, ALWAYS}}, 0, 180, 23 + 70 + 23},
        {"down and a button together: only down, then the held button leaves",
         LANGUAGE_SPANISH, {{KEY_DOWN, 0, ALWAYS}, {KEY_SPACE, 0, ALWAYS}}, 0, 180, 23 + 63 + 23},
        {"up on the first line does nothing", LANGUAGE_SPANISH, {{KEY_UP, 1, 40}, {KEY_SPACE, 41, ALWAYS}}, 1, 120, 23 + 91 + 23},
        {"down on the second line does nothing", LANGUAGE_SPANISH, {{KEY_DOWN, 1, 40}, {KEY_SPACE, 41, ALWAYS}}, 0, 180, 137},
        {"down, up, a button: back on the first line", LANGUAGE_SPANISH,
         {{KEY_DOWN, 1, 10}, {KEY_UP, 20, 30}, {KEY_SPACE, 40, ALWAYS}}, 1, 120, 23 + 90 + 23},
        {"left does nothing", LANGUAGE_SPANISH, {{KEY_LEFT, 1, 40}, {KEY_SPACE, 41, ALWAYS}}, 1, 120, 137},
        {"the pause button does nothing", LANGUAGE_SPANISH, {{KEY_ESC, 0, ALWAYS}, {KEY_SPACE, 41, ALWAYS}}, 1, 120, 137},
        {"a button let go while it walks in is not seen", LANGUAGE_SPANISH,
         {{KEY_SPACE, 1, 5}, {KEY_SPACE, 60, ALWAYS}}, 1, 120, 23 + 110 + 23},
        {"down while it walks in is not seen", LANGUAGE_SPANISH, {{KEY_DOWN, 1, 7}, {KEY_SPACE, 20, ALWAYS}}, 1, 120, 116},
        {"up and down together give no direction", LANGUAGE_SPANISH,
         {{KEY_UP, 1, 40}, {KEY_DOWN, 1, 40}, {KEY_SPACE, 41, ALWAYS}}, 1, 120, 137},
        {"English: down, then enter, leaves", LANGUAGE_ENGLISH, {{KEY_DOWN, 1, 12}, {KEY_ENTER, 20, ALWAYS}}, 0, 180, 23 + 66 + 23},
    };
    for (const Choice &c : cases) {
        SCOPED_TRACE(c.what);
        reset_input(c.language);
        PauseRun r = run(c.holds);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.final_y, c.final_y);
        EXPECT_EQ(r.frames, c.frames);
    }
}

TEST_F(Pause, EveryActionButtonConfirms)
{
    for (int key : {KEY_SPACE, KEY_LCONTROL, KEY_RCONTROL, KEY_LSHIFT, KEY_Z, KEY_RSHIFT, KEY_ENTER,
                    KEY_ENTER_PAD, KEY_M, KEY_N}) {
        SCOPED_TRACE(::testing::Message() << "scancode " << key);
        PauseRun r = run({{KEY_DOWN, 1, 8}, {key, 14, ALWAYS}});
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.frames, 23 + 64 + 23);
    }
}

TEST_F(Pause, TheWaitAfterAClearedStageGoesOnCountingDuringThePause)
{
    const struct {
        int32_t cells;
        int confirm_frame; // the menu frame whose poll first sees the button
        int frames;
        int32_t after;
    } cases[] = {
        {-100, 204, 300, -400},  // 300 frames of the wait
        {-100, 400, 496, -450},  // longer: the wait stops at its end
        {-449, 8, 104, -450},
        {-450, 8, 104, -450},    // already over: the next tick of play ends it
        {-1, 8, 104, -105},
        {0, 8, 104, 0},          // the last cell was just painted: the wait starts in play
        {37, 204, 300, 37},      // cells still to paint
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "cells_left " << c.cells);
        cells_left = c.cells;
        PauseRun r = run({{KEY_SPACE, c.confirm_frame, ALWAYS}});
        EXPECT_EQ(r.result, 1);
        EXPECT_EQ(r.frames, c.frames);
        EXPECT_EQ(cells_left, c.after);
    }
}

TEST_F(Pause, ResumingLeavesTheGameFrameAsItWas)
{
    BITMAP *before = copy_of(back_buffer);
    PauseRun r = run({{KEY_SPACE, 0, ALWAYS}});
    EXPECT_EQ(r.result, 1);
    EXPECT_TRUE(same_pixels(back_buffer, before));
    destroy_bitmap(before);
}

struct PauseLook {
    int language;
    int text_x;
    const char *lines[2];
};

TEST_F(Pause, ItShowsTheGameFrameAtHalfBrightnessWithItsTwoLinesAndTheCreature)
{
    const PauseLook looks[] = {
        {LANGUAGE_SPANISH, 96, {"volver al juego", "salir del juego"}},
        {LANGUAGE_ENGLISH, 144, {"back to game", "exit game"}},
        {LANGUAGE_UNSET, 144, {"back to game", "exit game"}},
    };
    BITMAP *dimmed = create_bitmap(640, 480);
    dimmed_into(dimmed);
    // Half brightness: a pixel away from the texts is half the game's.
    int game = getpixel(back_buffer, 600, 450), shown = getpixel(dimmed, 600, 450);
    EXPECT_NEAR(getr(shown), getr(game) / 2, channel_tolerance());
    EXPECT_NEAR(getg(shown), getg(game) / 2, channel_tolerance());
    EXPECT_NEAR(getb(shown), getb(game) / 2, channel_tolerance());

    for (const PauseLook &look : looks) {
        SCOPED_TRACE(look.lines[0]);
        reset_input(look.language);
        menu_cursor.flipped = 0;
        int checked = 0;
        FrameScript script;
        script.on_frame = [&](int n, BITMAP *frame) {
            set_key(KEY_SPACE, n >= FADE_FRAMES);
            blit(dimmed, expected, 0, 0, 0, 0, 640, 480);
            if (n == 0) { // line 0 at its first fade value, line 1 not yet
                draw_text(expected, look.lines[0], look.text_x, 130, 248);
            } else if (n == FADE_FRAMES - 1) { // line 1 nearly there
                draw_text(expected, look.lines[0], look.text_x, 130, 0);
                draw_text(expected, look.lines[1], look.text_x, 190, 16);
            } else if (n == FADE_FRAMES) { // the first menu frame: the creature walks in
                draw_text(expected, look.lines[0], look.text_x, 130, 0);
                draw_text(expected, look.lines[1], look.text_x, 190, 0);
                draw_sprite_h_flip(expected, enemy_tiles[0], -36, 120);
            } else if (n == FADE_FRAMES + 5) { // anim 6: the second tile
                draw_text(expected, look.lines[0], look.text_x, 130, 0);
                draw_text(expected, look.lines[1], look.text_x, 190, 0);
                draw_sprite_h_flip(expected, enemy_tiles[1], -48 + 6 * 12, 120);
            } else {
                return;
            }
            checked++;
            EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n;
        };
        EXPECT_EQ(run_pause_menu(back_buffer, MUSIC_NONE, &cells_left), 1);
        EXPECT_EQ(checked, 4);
    }
    destroy_bitmap(dimmed);
}

TEST_F(Pause, TheFadeOutTakesTheLinesAwayInTheReverseOrder)
{
    BITMAP *dimmed = create_bitmap(640, 480);
    dimmed_into(dimmed);
    BITMAP *first_out = create_bitmap(640, 480), *last = create_bitmap(640, 480);
    FrameScript script;
    script.on_frame = [&](int n, BITMAP *frame) {
        set_key(KEY_SPACE, true);
        if (n == 104 - 23)
            blit(frame, first_out, 0, 0, 0, 0, 640, 480);
        blit(frame, last, 0, 0, 0, 0, 640, 480);
    };
    ASSERT_EQ(run_pause_menu(back_buffer, MUSIC_NONE, &cells_left), 1);
    ASSERT_EQ(script.frames, 104);
    blit(dimmed, expected, 0, 0, 0, 0, 640, 480);
    draw_text(expected, "volver al juego", 96, 130, 0);
    draw_text(expected, "salir del juego", 96, 190, 16);
    EXPECT_TRUE(same_pixels(first_out, expected)) << "the creature has gone; line 1 fades first";
    blit(dimmed, expected, 0, 0, 0, 0, 640, 480);
    draw_text(expected, "volver al juego", 96, 130, 248);
    EXPECT_TRUE(same_pixels(last, expected)) << "line 0 last, nearly transparent";
    destroy_bitmap(first_out);
    destroy_bitmap(last);
    destroy_bitmap(dimmed);
}

TEST_F(Pause, ThePlaysShadowsAreDrawnWithAlpha180Afterwards)
{
    BITMAP *white = create_bitmap(8, 8), *black = create_bitmap(8, 8);
    clear_to_color(white, makecol(255, 255, 255));
    for (int choice : {0, 1}) {
        SCOPED_TRACE(choice ? "resumed" : "left");
        set_trans_blender(0, 0, 0, 20);
        PauseRun r = choice ? run({{KEY_SPACE, 0, ALWAYS}}) : run({{KEY_DOWN, 1, 8}, {KEY_SPACE, 14, ALWAYS}});
        EXPECT_EQ(r.result, choice);
        clear_bitmap(black);
        draw_trans_sprite(black, white, 0, 0);
        int c = getpixel(black, 3, 3);
        EXPECT_NEAR(getr(c), 255 * 180 / 256, channel_tolerance());
        EXPECT_NEAR(getg(c), 255 * 180 / 256, channel_tolerance());
    }
    destroy_bitmap(white);
    destroy_bitmap(black);
}

} // namespace
