// The bitmaps and the pictures of the screens around the play: each gives back
// every bitmap it made; when one cannot be made, or "imgt.dat" cannot be read
// for the intro or the ending, the player is told and the program ends with
// status 1 instead of drawing from nothing. The library's create_bitmap,
// destroy_bitmap and message box, and the play, are replaced at link time.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "game_flow.h"
#include "bitmap_count.h"
#include "harness.h"
#include "intro.h"
#include "menus.h"
#include "options.h"
#include "scores.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "settings.h"

// The play: every stage cleared, so that the ending follows.
extern "C" signed char __wrap__Z13run_play_loopaPi(signed char, int32_t *)
{
    return 40;
}

namespace {

struct Screen {
    const char *name;
    int bitmaps; // made and given back by one run
    std::vector<Hold> holds;
    std::function<void()> run;
};

// The initials entry: left to the end symbol once the creature stands, then a
// button.
const int ENTRY_POLL = 66;

const Screen screens[] = {
    {"language menu", 1, {{KEY_SPACE, 0, ALWAYS}}, [] { run_language_menu(); }},
    {"main menu", 1, {{KEY_SPACE, 0, ALWAYS}}, [] { run_main_menu(); }},
    {"options", 1, {{KEY_DOWN, 0, ALWAYS}, {KEY_SPACE, 0, ALWAYS}}, [] { run_options_menu(); }},
    {"high-score table", 1, {{KEY_SPACE, 0, ALWAYS}}, [] { show_high_scores(); }},
    {"initials entry", 1, {{KEY_LEFT, ENTRY_POLL + 1, ENTRY_POLL + 1}, {KEY_SPACE, ENTRY_POLL + 5, ALWAYS}},
     [] { enter_initials(); }},
    {"intro", 1, {{KEY_SPACE, 0, ALWAYS}}, [] { run_intro(); }},
    {"stage select and ending", 2, {{KEY_SPACE, 0, ALWAYS}}, [] {
         best_stage_normal = 2;
         run_game();
     }},
};

class ScreensMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_screen_data();
        reset_input(LANGUAGE_ENGLISH);
        fresh_settings(LANGUAGE_ENGLISH);
        park_critters();
    }
    void TearDown() override { reset_input(LANGUAGE_ENGLISH); }
};

// Runs the screen with its keys.
void run_screen(const Screen &s, int limit = 5000)
{
    FrameScript script;
    script.limit = limit;
    script.on_frame = [&](int n, BITMAP *) { apply_holds(s.holds, n); };
    s.run();
    release_all_keys();
}

TEST_F(ScreensMemory, EachScreenGivesBackEveryBitmapItMade)
{
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.name);
        int made = bitmaps_created, freed = bitmaps_destroyed;
        run_screen(s);
        EXPECT_EQ(bitmaps_created - made, s.bitmaps);
        EXPECT_EQ(bitmaps_destroyed - freed, s.bitmaps);
    }
}

TEST_F(ScreensMemory, ABitmapThatCannotBeMadeEndsTheProgramWithAMessageAndStatusOne)
{
    for (const Screen &s : screens) {
        for (int n = 1; n <= s.bitmaps; n++) {
            SCOPED_TRACE(::testing::Message() << s.name << ", creation " << n);
            EXPECT_EXIT(
                {
                    fail_bitmap_creation = bitmaps_created + n;
                    show_messages_at_exit();
                    run_screen(s);
                    std::fprintf(stderr, "the screen went on\n");
                    std::exit(0);
                },
                ::testing::ExitedWithCode(1), "run out of memory(.|\n)*message box: No queda memoria");
        }
    }
}

TEST_F(ScreensMemory, WithoutImgtDatTheIntroAndTheEndingEndTheProgramWithAMessageAndStatusOne)
{
    for (const Screen &s : {screens[5], screens[6]}) {
        SCOPED_TRACE(s.name);
        EXPECT_EXIT(
            {
                std::string dir = fresh_test_dir("no-imgt");
                link_datafiles(dir);
                if (chdir(dir.c_str()) != 0 || unlink("imgt.dat") != 0)
                    std::exit(2);
                show_messages_at_exit();
                run_screen(s);
                std::fprintf(stderr, "the screen went on\n");
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), "Could not read \"imgt.dat\"(.|\n)*message box: No se ha podido leer");
    }
}

} // namespace
