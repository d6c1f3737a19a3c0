// The options screen: the creature's walks between its rows and sides, the
// parallax switch, the two volumes held up and down, what "cfg.dat" holds when
// the screen is left, and its picture in both languages.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "controls.h"
#include "frontend.h"
#include "harness.h"
#include "options.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "screens.h"
#include "settings.h"
#include "sound.h"
#include "text.h"

namespace {

// 60 fade frames each way; the creature walks 210 pixels in 18 frames and
// first stands for the poll after frame 77. A row down or up takes 9 frames,
// the last row 5, a side 23. It runs off in 40 frames from the left side and
// 18 from the right.
const int FADE = 60;
// Frames 0 to 59 fade and 60 to 77 walk, so the first poll that counts is 77.
const int FIRST_POLL = FADE + 18 - 1;
// The rows are 108 pixels apart, nine steps of 12. The last one is only 54 further down, four and
// a half steps, which take five frames.
const int ROW_WALK = 9, LAST_ROW_WALK = 5, SIDE_WALK = 23;
// From x 160 on the left side there are 480 pixels to the edge at 640, which is 40 steps. The
// right side is nearer to the edge, so the count depends on where the creature stands when it
// leaves.
const int RUN_OFF_LEFT = 40, RUN_OFF_RIGHT = 18;
// The creature must stand on the last row at leave_poll. Leaving from the left side at poll 100
// gives 100 + 40 + 1 + 60 = 201 frames.
int frames_after(int leave_poll, int run_off)
{
    return leave_poll + run_off + 1 + FADE;
}
// From the parallax row, left side, down to the leave row: it stands there at
// this poll after the three downs.
const int AT_LEAVE_ROW = FIRST_POLL + 2 * ROW_WALK + LAST_ROW_WALK;

// Runs the options screen under a script of key holds, starting in Spanish.
class Options : public ScreenTest {
protected:
    Options() : ScreenTest(LANGUAGE_SPANISH) {}

    // Runs the screen; `each` sees every frame after the keys are set.
    int run(const std::vector<Hold> &holds, std::function<void(int)> each = nullptr)
    {
        // The script only has to exist while the screen runs. Its callback refers to holds and
        // each, which outlive it.
        FrameScript script;
        script.limit = 5000;
        script.on_frame = [&](int n, BITMAP *) {
            apply_holds(holds, n);
            // Called before the screen polls the keys of this frame, so a value changed by the
            // poll of frame n is first seen at n + 1. Without a second argument the function is
            // empty and is skipped.
            if (each)
                each(n);
        };
        // The screen has a single way out, so the check stands here and covers all the runs made
        // through this helper.
        EXPECT_EQ(run_options_menu(), STATE_MAIN_MENU);
        release_all_keys();
        return script.frames;
    }
};

// The holds to play and what they must leave behind: the length of the run and the three settings,
// in memory as well as in the file.
struct Walk {
    const char *what;
    std::vector<Hold> holds;
    int frames;
    int parallax, effects, music;
};

// The rows in between change settings when a button is pressed, so the cases also prove which key
// wins. In the first one down and a button are held together, yet both volumes stay at 100: down
// is taken first on each row, and the button works only on the last, where down leads nowhere.
TEST_F(Options, TheCreatureWalksItsRowsAndSidesAndLeavesFromTheLastRow)
{
    const int s = FIRST_POLL;
    // Right at poll 77, the other side at 100, then two rows of 9 frames and the last of 5: poll
    // 123.
    const int right_at_leave = s + SIDE_WALK + 2 * ROW_WALK + LAST_ROW_WALK;
    // In the parallax case the button is held for the four polls 100 to 103 and the switch still
    // ends up off, so holding does not flip it back. It is pressed again at 123, during the walk
    // to the last row, where it cannot touch the music volume, and is taken on arrival at 127. In
    // the effects case 30 polls, 86 to 115, take 100 percent down to 70.
    const Walk walks[] = {
        {"down and a button held: down to the last row, then out, nothing changed",
         {{KEY_DOWN, 0, ALWAYS}, {KEY_SPACE, 0, ALWAYS}}, frames_after(AT_LEAVE_ROW, RUN_OFF_LEFT), 1, 100, 100},
        {"right on the last row leaves", {{KEY_DOWN, 0, s + 2 * ROW_WALK}, {KEY_RIGHT, AT_LEAVE_ROW, ALWAYS}},
         frames_after(AT_LEAVE_ROW, RUN_OFF_LEFT), 1, 100, 100},
        {"from the right side too", {{KEY_RIGHT, s, s}, {KEY_DOWN, s + SIDE_WALK, s + SIDE_WALK + 2 * ROW_WALK},
                                     {KEY_RIGHT, right_at_leave, ALWAYS}},
         frames_after(right_at_leave, RUN_OFF_RIGHT), 1, 100, 100},
        {"a button on the right side of the last row leaves",
         {{KEY_RIGHT, s, s}, {KEY_DOWN, s + SIDE_WALK, s + SIDE_WALK + 2 * ROW_WALK}, {KEY_ENTER, right_at_leave, ALWAYS}},
         frames_after(right_at_leave, RUN_OFF_RIGHT), 1, 100, 100},
        {"left on the last row walks to the left side",
         {{KEY_RIGHT, s, s}, {KEY_DOWN, s + SIDE_WALK, s + SIDE_WALK + 2 * ROW_WALK},
          {KEY_LEFT, right_at_leave, right_at_leave}, {KEY_SPACE, right_at_leave + SIDE_WALK, ALWAYS}},
         frames_after(right_at_leave + SIDE_WALK, RUN_OFF_LEFT), 1, 100, 100},
        {"up on the first row and down on the last do nothing",
         {{KEY_UP, 0, 150}, {KEY_DOWN, 151, 300}, {KEY_SPACE, 301, ALWAYS}}, frames_after(301, RUN_OFF_LEFT), 1, 100, 100},
        {"up from the last row, then down again",
         {{KEY_DOWN, 0, s + 2 * ROW_WALK}, {KEY_UP, AT_LEAVE_ROW, AT_LEAVE_ROW},
          {KEY_DOWN, AT_LEAVE_ROW + LAST_ROW_WALK, AT_LEAVE_ROW + LAST_ROW_WALK},
          {KEY_SPACE, AT_LEAVE_ROW + 2 * LAST_ROW_WALK, ALWAYS}},
         frames_after(AT_LEAVE_ROW + 2 * LAST_ROW_WALK, RUN_OFF_LEFT), 1, 100, 100},
        {"the right side of the parallax row switches it off", {{KEY_RIGHT, s, s}, {KEY_SPACE, s + SIDE_WALK, s + SIDE_WALK + 3},
         {KEY_DOWN, s + SIDE_WALK + 4, ALWAYS}, {KEY_SPACE, s + SIDE_WALK + 4 + 2 * ROW_WALK + 1, ALWAYS}},
         frames_after(s + SIDE_WALK + 4 + 2 * ROW_WALK + LAST_ROW_WALK, RUN_OFF_RIGHT), 0, 100, 100},
        {"the left side of the effects row, a button held 30 frames",
         {{KEY_DOWN, s, s}, {KEY_SPACE, s + ROW_WALK, s + ROW_WALK + 29},
          {KEY_DOWN, s + ROW_WALK + 30, ALWAYS}, {KEY_SPACE, s + ROW_WALK + 40, ALWAYS}},
         frames_after(s + ROW_WALK + 30 + ROW_WALK + LAST_ROW_WALK, RUN_OFF_LEFT), 1, 70, 100},
        {"a button held while the creature walks changes nothing",
         {{KEY_SPACE, s + 1, s + ROW_WALK - 1}, {KEY_DOWN, s, ALWAYS}, {KEY_SPACE, AT_LEAVE_ROW, ALWAYS}},
         frames_after(AT_LEAVE_ROW, RUN_OFF_LEFT), 1, 100, 100},
        {"the pause button does nothing", {{KEY_ESC, 0, 200}, {KEY_DOWN, 201, ALWAYS}, {KEY_SPACE, 201, ALWAYS}},
         frames_after(201 + 2 * ROW_WALK + LAST_ROW_WALK, RUN_OFF_LEFT), 1, 100, 100},
    };
    for (const Walk &w : walks) {
        SCOPED_TRACE(w.what);
        // Puts the switch and both volumes back to their defaults, which the case before may have
        // changed.
        fresh_settings(LANGUAGE_SPANISH);
        EXPECT_EQ(run(w.holds), w.frames);
        EXPECT_EQ(parallax_enabled, w.parallax);
        EXPECT_EQ(effects_volume_percent, w.effects);
        EXPECT_EQ(music_volume_percent, w.music);
        // The file must agree with all the settings, including those the case leaves alone.
        Settings saved;
        saved.language = LANGUAGE_SPANISH;
        saved.parallax = w.parallax;
        saved.effects = w.effects;
        saved.music = w.music;
        EXPECT_EQ(read_file("cfg.dat"), settings_bytes(saved)) << "written once it is left, changed or not";
    }
}

// Fifty polls with the button down must give fifty steps of one percent, stopping at 100.
TEST_F(Options, AButtonHeldOneSecondOnTheRightOfTheMusicRowRaisesItByFiftyUpToAHundred)
{
    const int s = FIRST_POLL;
    // Two rows down and across to the other side: 77 + 18 + 23 = poll 118. The button is held from
    // there to 167, down follows at 168, and right leaves from the last row at 173.
    const int at_music_right = s + 2 * ROW_WALK + SIDE_WALK;
    // From 20 and 40 the full fifty fit, giving 70 and 90. From 60, 99 and 100 the limit is
    // reached on the way or already holds.
    for (int start : {20, 40, 60, 99, 100}) {
        SCOPED_TRACE(start);
        fresh_settings(LANGUAGE_ENGLISH);
        // Has to come after fresh_settings, which sets the volume back to 100.
        music_volume_percent = static_cast<unsigned char>(start);
        std::vector<int> shown;
        run({{KEY_DOWN, s, s + ROW_WALK}, {KEY_RIGHT, s + 2 * ROW_WALK, s + 2 * ROW_WALK},
             {KEY_SPACE, at_music_right, at_music_right + 49},
             {KEY_DOWN, at_music_right + 50, at_music_right + 50}, {KEY_RIGHT, at_music_right + 55, ALWAYS}},
            [&](int n) {
                if (n >= at_music_right)
                    shown.push_back(music_volume_percent);
            });
        // The same limit as on the screen: 60 + 50 would be 110 and becomes 100.
        int end = start + 50 > 100 ? 100 : start + 50;
        EXPECT_EQ(music_volume_percent, end);
        EXPECT_EQ(shown.at(0), start) << "the first press counts after the frame that showed it";
        // The first step shows one frame later; a start at 100 stays there.
        EXPECT_EQ(shown.at(1), start + 1 > 100 ? 100 : start + 1);
        EXPECT_NEAR(music_gain, end / 100.0f, 1e-6) << "every step reaches the music at once";
        Settings saved;
        saved.language = LANGUAGE_ENGLISH;
        saved.music = end;
        EXPECT_EQ(read_file("cfg.dat"), settings_bytes(saved));
    }
}

// The other end of the range: the volume must stop at 0 and not wrap round, although it is kept in
// an unsigned byte.
TEST_F(Options, TheEffectsVolumeStepsDownToZeroAndNoFurther)
{
    // From 3 percent, a button held on the left of the effects row: levels 5, 2
    // and 0 (2, 1 and 0 percent), then no more change.
    const int s = FIRST_POLL;
    fresh_settings(LANGUAGE_SPANISH);
    effects_volume_percent = 3;
    // The level is kept apart from the percentage. Setting only the variable above would leave the
    // level at its old value.
    set_effects_volume(3, -1);
    std::vector<int> levels, percents;
    // Six polls with the button down, 86 to 91. Down then leads past the music row and reaches the
    // last row at 92 + 9 + 5 = 106, exactly when the button is pressed again, so the music volume
    // stays as it is.
    run({{KEY_DOWN, s, s}, {KEY_SPACE, s + ROW_WALK, s + ROW_WALK + 5}, {KEY_DOWN, s + ROW_WALK + 6, ALWAYS},
         {KEY_SPACE, s + ROW_WALK + 20, ALWAYS}},
        [&](int n) {
            // Frame 87 is the first to show the step made at poll 86, hence the range 87 to 92:
            // three steps to zero and three that change nothing.
            if (n > s + ROW_WALK && n <= s + ROW_WALK + 6) {
                levels.push_back(effects_level);
                percents.push_back(effects_volume_percent);
            }
        });
    EXPECT_EQ(percents, (std::vector<int>{2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(levels, (std::vector<int>{5, 2, 0, 0, 0, 0}));
    Settings saved;
    saved.language = LANGUAGE_SPANISH;
    saved.effects = 0;
    EXPECT_EQ(read_file("cfg.dat"), settings_bytes(saved));
}

// The words that differ between the languages with their x positions; "no" is the same in both and
// is written out below.
struct OptionsLook {
    int language;
    const char *title, *yes, *effects, *music, *back;
    int title_x, effects_x, music_x, back_x;
};

// Both languages are drawn with the parallax on and off, four pictures sets in all. What changes
// with the switch is which of the two words is drawn at full strength.
TEST_F(Options, ItShowsTheThreeSettingsWithTheOtherParallaxWordHalfTransparent)
{
    const OptionsLook looks[] = {
        {LANGUAGE_SPANISH, "pE1rallax", "si", "volumen de sonidos", "volumen de mE5sica", "volver", 192, 48, 64, 224},
        {LANGUAGE_ENGLISH, "parallax", "yes", "sound volume", "music volume", "back", 192, 136, 136, 258},
    };
    for (const OptionsLook &look : looks) {
        for (int parallax : {1, 0}) {
            SCOPED_TRACE(::testing::Message() << look.title << ", parallax " << parallax);
            fresh_settings(look.language);
            parallax_enabled = static_cast<unsigned char>(parallax);
            // One digit and two digits, to show how a number sits in its field of three.
            effects_volume_percent = 7;
            music_volume_percent = 45;
            // Draws all the lines for one value of the fade. The index given to t is the line's
            // place in the order of fading: a volume's number and the symbols on both sides of it
            // share one index, its heading has the one before.
            auto draw_lines = [&](int fade) {
                auto t = [fade](int k) { return fade_translucency(k, fade); };
                int half = fade_translucency_half(1, fade);
                draw_fading_text(expected, look.title, look.title_x, 112, t(0));
                draw_fading_text(expected, look.yes, 208, 166, parallax ? t(1) : half);
                draw_fading_text(expected, "no", 368, 166, parallax ? half : t(1));
                draw_fading_text(expected, look.effects, look.effects_x, 220, t(2));
                draw_fading_text(expected, "E8", 208, 274, t(3));
                draw_fading_number(expected, 7, 3, 272, 274, t(3));
                draw_fading_text(expected, "E9", 400, 274, t(3));
                draw_fading_text(expected, look.music, look.music_x, 328, t(4));
                draw_fading_text(expected, "E8", 208, 382, t(5));
                draw_fading_number(expected, 45, 3, 272, 382, t(5));
                draw_fading_text(expected, "E9", 400, 382, t(5));
                draw_fading_text(expected, look.back, look.back_x, 436, t(6));
            };
            int checked = 0;
            FrameScript script;
            script.on_frame = [&](int n, BITMAP *frame) {
                // Both keys go down at frame 87, after the last frame checked, which is 82. Down
                // is taken before the button on the way, so the screen is left without changing a
                // setting.
                set_key(KEY_DOWN, n >= FIRST_POLL + 10);
                set_key(KEY_SPACE, n >= FIRST_POLL + 10);
                draw_menu_ground(expected, true);
                if (n == 10 || n == 40 || n == FADE - 1) { // i 21, 81, 119
                    draw_lines(2 * n + 1);
                } else if (n == FADE + 2 || n == FIRST_POLL + 5) { // walking in, standing
                    // The word not chosen stays half transparent even when the fade is over, so
                    // the lines are drawn through the fade functions here too.
                    draw_lines(FADE_SHOWN);
                    draw_menu_cursor(expected);
                    // The creature stands 10 pixels above the line of its row, 166 - 10, and 48 to
                    // the left of "yes", 208 - 48 = 160.
                    EXPECT_EQ(menu_cursor.y, 156);
                    if (n == FIRST_POLL + 5) {
                        EXPECT_EQ(menu_cursor.x, 160);
                        EXPECT_EQ(menu_cursor.flipped, 1) << "it faces its row";
                    }
                } else {
                    return;
                }
                checked++;
                EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n;
            };
            run_options_menu();
            // Three frames of the fade, one walking and one standing must have been compared.
            EXPECT_EQ(checked, 5);
        }
    }
}

} // namespace
