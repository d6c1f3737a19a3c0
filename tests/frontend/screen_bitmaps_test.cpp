// The bitmaps of the banner, the game-over screen and the pause menu: each
// screen gives back everything it made, and when one cannot be made the player
// is told and the program ends with status 1 instead of drawing into nothing.
// The library's create_bitmap, destroy_bitmap and message box are replaced at
// link time, so that every creation is counted and any one of them can fail.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "banner.h"
#include "bitmap_count.h"
#include "harness.h"
#include "pause.h"
#include "play_state.h"
#include "screen_fixture.h"
#include "settings.h"
#include "sound.h"

namespace {

struct Screen {
    const char *name;
    int bitmaps; // made and given back by one run
    std::function<void()> run;
};

// Each screen run to its end; a button is held so that the game-over screen
// and the pause menu end at the first chance.
const Screen screens[] = {
    {"stage banner", 2, [] { show_stage_banner(3); }},
    {"game-over screen", 10, [] { show_game_over(); }},
    {"pause menu", 2, [] { run_pause_menu(back_buffer, MUSIC_NONE, &cells_left); }},
};

class ScreenBitmaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_game_pictures();
        reset_input(LANGUAGE_ENGLISH);
        back_buffer = create_bitmap(640, 480);
        fill_pattern(back_buffer);
        set_key(KEY_SPACE, true);
    }
    void TearDown() override
    {
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
        reset_input(LANGUAGE_ENGLISH);
    }
};

TEST_F(ScreenBitmaps, EachScreenGivesBackEveryBitmapItMade)
{
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.name);
        FrameScript script;
        int made = bitmaps_created, freed = bitmaps_destroyed;
        s.run();
        EXPECT_EQ(bitmaps_created - made, s.bitmaps);
        EXPECT_EQ(bitmaps_destroyed - freed, s.bitmaps);
    }
}

TEST_F(ScreenBitmaps, TheGameOverLettersShareOneScratchBitmap)
{
    FrameScript script;
    int live_most = 0, made = bitmaps_created;
    script.on_frame = [&](int, BITMAP *) { live_most = bitmaps_created - bitmaps_destroyed; };
    int live_before = bitmaps_created - bitmaps_destroyed;
    show_game_over();
    EXPECT_EQ(bitmaps_created - made, 1 + 1 + 8) << "the saved area, one scratch, eight letters";
    EXPECT_EQ(live_most - live_before, 1 + 8) << "the scratch is gone before the first frame";
    EXPECT_EQ(bitmaps_created - bitmaps_destroyed, live_before) << "nothing is left behind";
}

TEST_F(ScreenBitmaps, ABitmapThatCannotBeMadeEndsTheProgramWithAMessageAndStatusOne)
{
    for (const Screen &s : screens) {
        for (int n = 1; n <= s.bitmaps; n++) {
            SCOPED_TRACE(::testing::Message() << s.name << ", creation " << n);
            EXPECT_EXIT(
                {
                    FrameScript script;
                    script.limit = 500;
                    fail_bitmap_creation = bitmaps_created + n;
                    show_messages_at_exit();
                    s.run();
                    std::fprintf(stderr, "the screen went on\n");
                    std::exit(0);
                },
                ::testing::ExitedWithCode(1), "run out of memory(.|\n)*message box: No queda memoria");
        }
    }
}

} // namespace
