// What the tests of the menus, the options, the score screens, the game flow
// and the intro share: keys held over ranges of frames, the settings file's
// bytes written out by hand, and the pieces of an expected frame.
#ifndef WETPAINT_SCREEN_DRIVER_H
#define WETPAINT_SCREEN_DRIVER_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct BITMAP;

// The pictures of load_game_pictures, and the sound service with the built
// "msc.dat" and "snd.dat" (silent without a display), once per process.
void load_screen_data();

// A key held for the polls that follow frames from..to (frames counted as
// FrameScript counts them, 0 first); ALWAYS runs to the end.
struct Hold {
    int key, from, to;
};
const int ALWAYS = 10000000;

// Sets key[] for the poll after frame n.
void apply_holds(const std::vector<Hold> &holds, int n);

// ---- The settings file ----

struct Row {
    std::string name;
    int32_t score;
};
extern const Row DEFAULT_ROWS[5];

struct Settings {
    int language = 2, parallax = 1, best_normal = 0, best_easy = 0, effects = 100, music = 100;
    std::vector<Row> rows{DEFAULT_ROWS, DEFAULT_ROWS + 5};
};

// The 56 bytes of "cfg.dat" for these values, laid out by hand.
std::vector<unsigned char> settings_bytes(const Settings &s);
std::vector<unsigned char> read_file(const char *name);

// No "cfg.dat" in the current directory, the defaults loaded, then the
// language as given.
void fresh_settings(int language_value);

// ---- Expected frames ----

// One creature of the menu background stands still over the logo, the other
// five far off the screen: a screen that draws the critters shows exactly one.
void park_critters();

// The menu background, the critters as they stand now and the logo; without
// critters when `with_critters` is false.
void draw_menu_ground(BITMAP *bitmap, bool with_critters);
// menu_cursor as it stands now (its state after the frame's step is what the
// frame shows).
void draw_menu_cursor(BITMAP *bitmap);

// ---- The fixture ----

// What each screen's test starts from: the data loaded, no key held, a fresh
// "cfg.dat" with the language given, the critters parked, and a 640 x 480
// bitmap for the frame a test expects. No key is left held afterwards.
class ScreenTest : public ::testing::Test {
protected:
    explicit ScreenTest(int settings_language);
    void SetUp() override;
    void TearDown() override;

    BITMAP *expected = nullptr;

private:
    int settings_language;
};

#endif
