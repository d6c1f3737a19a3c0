// The language menu of the first run and the main menu: their frame counts,
// the walks of the cursor creature, the choices and what they save, the idle
// return to the intro, and their pictures in both languages.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "controls.h"
#include "data.h"
#include "frontend.h"
#include "harness.h"
#include "menus.h"
#include "play_state.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "screens.h"
#include "settings.h"
#include "text.h"

namespace {

// The language menu: 38 fade frames each way; the creature walks 144 pixels
// (12 frames) and first stands for the poll after frame 49; from x 96 it runs
// off in 46 frames.
const int LANGUAGE_FADE = 38;
// Frames count from 0, so 0 to 37 fade in and 38 to 49 walk: the creature arrives on frame 49, not
// 50. The keys set during that frame are the first it acts on.
const int LANGUAGE_FIRST_POLL = LANGUAGE_FADE + 12 - 1;
// Turns the poll at which a choice is made into the length of the whole run. For poll 49 it gives
// 134: frames 0 to 49 make 50, which is what the 1 is for, then 46 run off and 38 fade out. The 46
// are 544 pixels, from x 96 to 640, at 12 a frame, rounded up.
int language_frames(int select_poll)
{
    return select_poll + 46 + 1 + LANGUAGE_FADE;
}

// The main menu: 53 fade frames each way; the creature walks 90 pixels (8
// frames) and first stands for the poll after frame 60; from x 42 it runs off
// in 50 frames; a walk of one item takes 5 frames.
const int MENU_FADE = 53;
// Ninety pixels are seven and a half steps of 12, so the eighth frame moves only 6. The walk fills
// frames 53 to 60.
const int MENU_FIRST_POLL = MENU_FADE + 8 - 1;
// The items lie 60 pixels apart and the creature moves 12 a frame. While it walks no key is read,
// so polls that matter come five frames apart.
const int ITEM_WALK = 5;
// For poll 60 this gives 164: 61 frames up to and including the poll, 50 to run off, 53 to fade
// out. The idle return has no fade-out and must not be counted with it.
int menu_frames(int select_poll)
{
    return select_poll + 50 + 1 + MENU_FADE;
}
// The poll at which the creature stands at item k after k downs from the first.
int item_poll(int k)
{
    // Gives 60 for the first item and 85 for the last. It holds for k from 0 to 5 only, because
    // the step from the last item round to the first takes 16 frames instead of 5.
    return MENU_FIRST_POLL + k * ITEM_WALK;
}

// Starts with no language chosen, as on a first run. Tests of the main menu that depend on the
// language set it themselves.
class Menus : public ScreenTest {
protected:
    Menus() : ScreenTest(LANGUAGE_UNSET) {}

    // Plays the given key holds against the language menu and returns how many frames it drew. The
    // script is never passed to the menu: it has to be alive while the menu runs, and its callback
    // sets the keys for frame n before the menu polls them. The limit lies far above the length of
    // the runs expected here.
    int run_language(const std::vector<Hold> &holds)
    {
        FrameScript script;
        script.limit = 5000;
        script.on_frame = [&](int n, BITMAP *) { apply_holds(holds, n); };
        run_language_menu();
        // Many holds last until ALWAYS, so without this a key would still be down when the next
        // case starts.
        release_all_keys();
        return script.frames;
    }

    struct MenuRun {
        int result, frames;
    };
    // Works like run_language, but also keeps the state that the menu returns. The higher limit
    // leaves room for the idle return, whose longest expected run is 4501 frames.
    MenuRun run_menu(const std::vector<Hold> &holds)
    {
        FrameScript script;
        script.limit = 10000;
        script.on_frame = [&](int n, BITMAP *) { apply_holds(holds, n); };
        // Only the low byte counts, read with its sign: a byte of 255 compares as -1 and not as
        // 255.
        int result = static_cast<signed char>(run_main_menu());
        release_all_keys();
        return {result, script.frames};
    }
};

// A hold names a key with its first and last frame, both included, so equal numbers press it for a
// single poll.
struct LanguageCase {
    const char *what;
    std::vector<Hold> holds;
    int language, frames;
};

// The exact frame count is what shows when a key was accepted; the language alone would not tell a
// choice at poll 49 from one at 54. With down and a button both held, down wins at poll 49, the
// walk takes 5 frames, and the button is taken at 54, where down no longer leads anywhere: 139
// frames.
TEST_F(Menus, TheLanguageMenuChoosesWithTheCreatureAndSavesTheChoice)
{
    const int s = LANGUAGE_FIRST_POLL;
    const LanguageCase cases[] = {
        {"a button at once: Spanish", {{KEY_SPACE, 0, ALWAYS}}, LANGUAGE_SPANISH, language_frames(s)},
        {"right confirms like a button", {{KEY_RIGHT, 0, ALWAYS}}, LANGUAGE_SPANISH, language_frames(s)},
        {"enter confirms", {{KEY_ENTER, 0, ALWAYS}}, LANGUAGE_SPANISH, language_frames(s)},
        {"down and a button held: English", {{KEY_DOWN, 0, ALWAYS}, {KEY_SPACE, 0, ALWAYS}},
         LANGUAGE_ENGLISH, language_frames(s + 5)},
        {"down, up, a button: Spanish", {{KEY_DOWN, 0, s}, {KEY_UP, s + 5, s + 5}, {KEY_SPACE, s + 10, ALWAYS}},
         LANGUAGE_SPANISH, language_frames(s + 10)},
        {"up at the first choice does nothing", {{KEY_UP, 0, 100}, {KEY_SPACE, 101, ALWAYS}},
         LANGUAGE_SPANISH, language_frames(101)},
        {"down at the second choice does nothing", {{KEY_DOWN, 0, 100}, {KEY_SPACE, 101, ALWAYS}},
         LANGUAGE_ENGLISH, language_frames(101)},
        {"the pause button does nothing", {{KEY_ESC, 0, 100}, {KEY_M, 101, ALWAYS}},
         LANGUAGE_SPANISH, language_frames(101)},
        {"left does nothing", {{KEY_LEFT, 0, 100}, {KEY_DOWN, 101, 101}, {KEY_Z, 106, ALWAYS}},
         LANGUAGE_ENGLISH, language_frames(106)},
        {"a button let go while the creature walks in is not seen",
         {{KEY_SPACE, LANGUAGE_FADE, s - 1}, {KEY_DOWN, s + 20, s + 20}, {KEY_SPACE, s + 30, ALWAYS}},
         LANGUAGE_ENGLISH, language_frames(s + 30)},
    };
    for (const LanguageCase &c : cases) {
        SCOPED_TRACE(c.what);
        // Run before each case, because the case before has chosen a language and written the
        // file.
        fresh_settings(LANGUAGE_UNSET);
        EXPECT_EQ(run_language(c.holds), c.frames);
        EXPECT_EQ(language, c.language);
        // Starting from the default settings and changing only the language makes the comparison
        // fail if the menu alters anything else.
        Settings saved;
        saved.language = c.language;
        EXPECT_EQ(read_file("cfg.dat"), settings_bytes(saved)) << "a first run saves the defaults";
    }
}

// The expected bytes are spelled out here and not built with settings_bytes, which the other tests
// rely on. A change to the file format made in both the program and that helper would pass there,
// but fails here.
TEST_F(Menus, AFirstRunInSpanishWritesTheDefaultsByteForByte)
{
    fresh_settings(LANGUAGE_UNSET);
    run_language({{KEY_SPACE, 0, ALWAYS}});
    const std::vector<unsigned char> file = {
        0x00, 0x01, 0x00, 0x00, 0x64, 0x64,
        'k', 'o', 'v', 0, 0, 0, 0xa8, 0x61, 0x00, 0x00,
        't', 'u', 'p', 0, 0, 0, 0x20, 0x4e, 0x00, 0x00,
        'l', 'e', 'm', 0, 0, 0, 0x98, 0x3a, 0x00, 0x00,
        'b', 'a', 'f', 0, 0, 0, 0x10, 0x27, 0x00, 0x00,
        'w', 'u', 'n', 0, 0, 0, 0x88, 0x13, 0x00, 0x00,
    };
    EXPECT_EQ(read_file("cfg.dat"), file);
}

// Rebuilds four chosen frames with the drawing functions and compares them pixel by pixel with
// what the menu drew: two while fading in, one walking, one standing.
TEST_F(Menus, TheLanguageMenuShowsBothLanguagesOnTheStillBackground)
{
    const struct {
        const char *text;
        int x, y;
    } lines[] = {
        {"elige tu idioma", 96, 150},
        {"choose your language", 16, 210},
        {"espaE7ol", 144, 300},
        {"english", 144, 360},
    };
    int checked = 0;
    FrameScript script;
    script.on_frame = [&](int n, BITMAP *frame) {
        // The button goes down only at the first standing poll, so the run ends by itself after
        // the last frame that is checked.
        set_key(KEY_SPACE, n >= LANGUAGE_FIRST_POLL);
        // The fade advances by 2 a frame and starts at 1: frame 15 gives 31 and frame 37 gives 75.
        int fade = 2 * n + 1;
        if (n == 15 || n == LANGUAGE_FADE - 1) { // fade frames: i 31 and 75
            draw_menu_ground(expected, false);
            for (int k = 0; k < 4; k++)
                draw_fading_text(expected, lines[k].text, lines[k].x, lines[k].y, fade_translucency(k, fade));
        } else if (n == LANGUAGE_FADE + 4 || n == LANGUAGE_FIRST_POLL) { // walking in, standing
            draw_menu_ground(expected, false);
            for (auto &l : lines)
                draw_text(expected, l.text, l.x, l.y, 0);
            // The creature is drawn where menu_cursor says it is, so a wrong position would appear
            // in both pictures alike. That is why its coordinates are checked separately below.
            draw_menu_cursor(expected);
            EXPECT_EQ(menu_cursor.y, 290);
            // The walk starts at x -48 and frame 38 already shows the first step, so frame 42
            // shows the fifth: -48 + 60 = 12.
            EXPECT_EQ(menu_cursor.x, n == LANGUAGE_FIRST_POLL ? 96 : -48 + 5 * 12);
        } else {
            return;
        }
        checked++;
        EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n;
    };
    run_language_menu();
    // The comparisons sit inside the callback. If the menu ended early they would never run, and
    // only this count would notice.
    EXPECT_EQ(checked, 4);
}

// What a run is expected to return, to leave in easy_mode and to last.
struct MenuCase {
    const char *what;
    std::vector<Hold> holds;
    int result, easy, frames;
};

// Each case pairs the state returned with the frame count, so a walk of the wrong length fails
// even if it ends on the right item.
TEST_F(Menus, TheMainMenuWalksBetweenItsItemsAndWrapsAtBothEnds)
{
    const int s = MENU_FIRST_POLL;
    // Holding down over the polls of k items walks k items.
    auto downs = [](int k) { return Hold{KEY_DOWN, 0, item_poll(k - 1)}; };
    // From item 5, down walks 200 pixels: 6 frames to y 482, then in from the
    // top at y -4 and 10 frames to item 0. From item 0, up: 14 frames to y -58,
    // then in from the bottom at y 482 and 6 frames to item 5.
    const int wrap_down_poll = item_poll(5) + 16, wrap_up_poll = s + 20;
    // Item k stands at y 110 + 60 k. Going down from item 5, 410 to 482 takes 6 frames and -4 to
    // 110 takes 10, the last one a half step, so the sixth down at poll 85 arrives at poll 101.
    // Going up from item 0, 14 and 6 frames lead from poll 60 to poll 80.
    const MenuCase cases[] = {
        {"a button held through the fade: the normal game", {{KEY_SPACE, 0, ALWAYS}}, STATE_GAME, 0, menu_frames(s)},
        {"right chooses like a button", {{KEY_RIGHT, 0, ALWAYS}}, STATE_GAME, 0, menu_frames(s)},
        {"down once: the easy game", {downs(1), {KEY_SPACE, item_poll(1), ALWAYS}}, STATE_GAME, 1, menu_frames(item_poll(1))},
        {"twice: the options", {downs(2), {KEY_ENTER, item_poll(2), ALWAYS}}, STATE_OPTIONS, -1, menu_frames(item_poll(2))},
        {"three times: the scores", {downs(3), {KEY_LCONTROL, item_poll(3), ALWAYS}}, STATE_HIGH_SCORES, -1, menu_frames(item_poll(3))},
        {"five times: exit", {downs(5), {KEY_N, item_poll(5), ALWAYS}}, STATE_QUIT, -1, menu_frames(item_poll(5))},
        {"six times: round to the normal game", {downs(6), {KEY_SPACE, wrap_down_poll, ALWAYS}}, STATE_GAME, 0, menu_frames(wrap_down_poll)},
        {"up from the first item: exit", {{KEY_UP, 0, s}, {KEY_SPACE, wrap_up_poll, ALWAYS}}, STATE_QUIT, -1, menu_frames(wrap_up_poll)},
        {"up, then down: round to the normal game",
         {{KEY_UP, 0, s}, {KEY_DOWN, wrap_up_poll, wrap_up_poll}, {KEY_SPACE, wrap_up_poll + 16, ALWAYS}},
         STATE_GAME, 0, menu_frames(wrap_up_poll + 16)},
        {"up and down together give no direction", {{KEY_UP, 0, 100}, {KEY_DOWN, 0, 100}, {KEY_SPACE, 101, ALWAYS}},
         STATE_GAME, 0, menu_frames(101)},
        {"left and the pause button do nothing", {{KEY_LEFT, 0, 90}, {KEY_ESC, 91, 110}, {KEY_SPACE, 111, ALWAYS}},
         STATE_GAME, 0, menu_frames(111)},
        {"keys while it walks in are not seen",
         {{KEY_DOWN, MENU_FADE, s - 1}, {KEY_SPACE, MENU_FADE, s - 1}, {KEY_SPACE, s + 3, ALWAYS}},
         STATE_GAME, 0, menu_frames(s + 3)},
        {"a key while it walks between items is not seen",
         {downs(1), {KEY_DOWN, item_poll(0) + 1, item_poll(1) - 1}, {KEY_SPACE, item_poll(1), ALWAYS}},
         STATE_GAME, 1, menu_frames(item_poll(1))},
    };
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A value that neither game item stores. The easy game must turn it into 1 and the normal
        // game into 0, while the other choices must leave it at -1.
        easy_mode = -1;
        MenuRun r = run_menu(c.holds);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(easy_mode, c.easy);
        EXPECT_EQ(r.frames, c.frames);
    }
}

// Records the creature's x on the ten frames from 53 on. The step from 36 to 42 is the short last
// one of the walk in; the run off then goes on from 42 in full steps of 12, to 54 and 66.
TEST_F(Menus, AButtonHeldThroughTheFadeStopsTheCreatureForOneFrameBesideTheFirstItem)
{
    std::vector<int> xs;
    FrameScript script;
    script.on_frame = [&](int n, BITMAP *) {
        set_key(KEY_SPACE, true);
        if (n >= MENU_FADE && xs.size() < 10)
            xs.push_back(menu_cursor.x);
    };
    EXPECT_EQ(run_main_menu(), STATE_GAME);
    EXPECT_EQ(xs, (std::vector<int>{-36, -24, -12, 0, 12, 24, 36, 42, 54, 66}));
}

TEST_F(Menus, NothingPressedFor3500MenuFramesLeadsBackToTheIntro)
{
    // The count begins when the fade is over, and the menu returns without fading out, so the
    // total is 53 + 3500 = 3553.
    const int idle_frames = MENU_FADE + 3500;
    // Frame 53 is menu frame 1, which makes frame 1000 menu frame 948. A move accepted there gives
    // 53 + 948 + 3500 = 4501 frames in all; a key that is not accepted leaves the total as it was.
    const MenuCase cases[] = {
        {"nothing at all", {}, STATE_INTRO, -1, idle_frames},
        {"keys while the creature walks in do not count", {{KEY_DOWN, 0, MENU_FIRST_POLL - 1}}, STATE_INTRO, -1, idle_frames},
        // A move accepted at the poll of menu frame 948 starts the count again.
        {"an accepted move starts the count again", {{KEY_DOWN, 1000, 1000}}, STATE_INTRO, -1, MENU_FADE + 948 + 3500},
        {"a key while it walks after that does not", {{KEY_DOWN, 1000, 1000}, {KEY_UP, 1001, 1004}},
         STATE_INTRO, -1, MENU_FADE + 948 + 3500},
    };
    for (const MenuCase &c : cases) {
        SCOPED_TRACE(c.what);
        easy_mode = -1;
        MenuRun r = run_menu(c.holds);
        EXPECT_EQ(r.result, c.result);
        EXPECT_EQ(r.frames, c.frames) << "no fade-out";
    }
}

// Down held over the polls 60, 65, 70 and 75 walks to item 4, and the button is taken at 80. The
// menu returns its own state, which is how it comes to be shown again in the new language.
TEST_F(Menus, TheLanguageItemSwitchesTheLanguageSavesItAndTheMenuComesBackInTheOther)
{
    fresh_settings(LANGUAGE_ENGLISH);
    MenuRun r = run_menu({{KEY_DOWN, 0, item_poll(3)}, {KEY_SPACE, item_poll(4), ALWAYS}});
    EXPECT_EQ(r.result, STATE_MAIN_MENU);
    EXPECT_EQ(language, LANGUAGE_SPANISH);
    Settings saved;
    saved.language = LANGUAGE_SPANISH;
    EXPECT_EQ(read_file("cfg.dat"), settings_bytes(saved));

    // The settings are deliberately carried over from the first run, so this one must switch back.
    // The same holds work because the creature starts at the first item again.
    r = run_menu({{KEY_DOWN, 0, item_poll(3)}, {KEY_SPACE, item_poll(4), ALWAYS}});
    EXPECT_EQ(r.result, STATE_MAIN_MENU);
    EXPECT_EQ(language, LANGUAGE_ENGLISH);
    saved.language = LANGUAGE_ENGLISH;
    EXPECT_EQ(read_file("cfg.dat"), settings_bytes(saved));
}

TEST_F(Menus, NoOtherChoiceWritesTheSettings)
{
    fresh_settings(LANGUAGE_SPANISH);
    // Item 4 is left out because it is the one that saves.
    for (int k : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(k);
        std::vector<Hold> holds = {{KEY_SPACE, item_poll(k), ALWAYS}};
        // The first item needs no walk. For the others down is held until the poll before the one
        // at which the button is taken.
        if (k > 0)
            holds.push_back({KEY_DOWN, 0, item_poll(k - 1)});
        run_menu(holds);
        EXPECT_TRUE(read_file("cfg.dat").empty());
    }
    run_menu({});
    EXPECT_TRUE(read_file("cfg.dat").empty()) << "nor the return to the intro";
}

// The expected words for one language, from top to bottom. The fifth names the language that is
// not in use.
struct MenuLook {
    int language;
    const char *items[6];
};

TEST_F(Menus, TheMainMenuShowsItsItemsInTheLanguageWithTheOtherLanguageAsItemFour)
{
    const MenuLook looks[] = {
        {LANGUAGE_SPANISH, {"juego normal", "juego fE1cil", "opciones", "puntuaciones", "english", "salir"}},
        {LANGUAGE_ENGLISH, {"normal game", "easy game", "options", "high scores", "espaE7ol", "exit"}},
    };
    for (const MenuLook &look : looks) {
        SCOPED_TRACE(look.items[0]);
        language = static_cast<unsigned char>(look.language);
        int checked = 0;
        FrameScript script;
        script.on_frame = [&](int n, BITMAP *frame) {
            // Also releases the key on the early frames of the second language, which would
            // otherwise start with the button still down. The choice falls at poll 80, after the
            // standing frame 70 has been checked.
            set_key(KEY_SPACE, n >= MENU_FIRST_POLL + 20);
            int fade = 2 * n + 1;
            draw_menu_ground(expected, true);
            if (n == 20 || n == MENU_FADE - 1) { // fade frames: i 41 and 105
                for (int k = 0; k < 6; k++)
                    draw_fading_text(expected, look.items[k], 90, 120 + 60 * k, fade_translucency(k, fade));
            } else if (n == MENU_FADE + 3 || n == MENU_FIRST_POLL + 10) { // walking in, standing
                for (int k = 0; k < 6; k++)
                    draw_text(expected, look.items[k], 90, 120 + 60 * k, 0);
                draw_menu_cursor(expected);
                EXPECT_EQ(menu_cursor.y, 110);
            } else if (n == MENU_FIRST_POLL + 21 + 50) { // the first fade-out frame
                for (int k = 0; k < 6; k++)
                    draw_fading_text(expected, look.items[k], 90, 120 + 60 * k, fade_translucency(k, 105));
            } else {
                return;
            }
            checked++;
            EXPECT_TRUE(same_pixels(frame, expected)) << "frame " << n;
        };
        EXPECT_EQ(run_main_menu(), STATE_GAME);
        EXPECT_EQ(checked, 5);
    }
}

} // namespace
