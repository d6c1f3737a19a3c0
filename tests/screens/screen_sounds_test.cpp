// What the menus and the options do with the sound, against the capture
// device of scripts/test and the game's own "snd.dat" and "msc.dat": the
// language menu is silent, the main menu feeds its tune from its first frame,
// the music stops at 0 and starts again from its beginning one step up, and
// the looping preview follows the effects volume.
#include <aldumb.h>
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <unistd.h>

#include "controls.h"
#include "data.h"
#include "frontend.h"
#include "harness.h"
#include "menus.h"
#include "options.h"
#include "screen_driver.h"
#include "screen_fixture.h"
#include "screens.h"
#include "settings.h"
#include "sound.h"
#include "text.h"

namespace {

// The options: the creature first stands for the poll after frame 77; a row
// takes 9 frames and a side 23.
const int OPTIONS_FIRST_POLL = 77;
const int ROW_WALK = 9, SIDE_WALK = 23;

class ScreenSounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        require_display();
        std::string dir = fresh_test_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        link_datafiles(dir);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        setenv("SND_CAPTURE", (dir + "/capture.wav").c_str(), 1);
        ASSERT_EQ(allegro_init(), 0);
        set_color_depth(32);
        ASSERT_TRUE(load_text_font());
        ASSERT_TRUE(load_game_data());
        // The keys are read straight from key[], with no keyboard driver.
        bind_key(CTRL_ACTION1, KEY_SPACE);
        bind_key(CTRL_DOWN, KEY_DOWN);
        bind_key(CTRL_RIGHT, KEY_RIGHT);
        ASSERT_TRUE(init_sound());
        ASSERT_EQ(digi_driver->voices, 8) << "no sound device: " << digi_driver->name;
        fresh_settings(LANGUAGE_SPANISH);
        park_critters();
    }
    void TearDown() override
    {
        stop_all_effects();
        stop_music();
        release_all_keys();
    }

    // The slot whose voice plays the preview, or -1.
    static int preview_slot()
    {
        for (int i = 0; i < EFFECT_SLOT_COUNT; i++) {
            const EffectSlot &s = effect_slots[i];
            if (s.busy && voice_check(s.voice) == effects_data[SFX_FREEZE].dat && voice_get_position(s.voice) >= 0)
                return i;
        }
        return -1;
    }
    static int preview_level()
    {
        int slot = preview_slot();
        return slot < 0 ? -1 : voice_get_volume(effect_slots[slot].voice);
    }
};

TEST_F(ScreenSounds, TheLanguageMenuIsSilentAndTheMainMenuFeedsItsTuneFromItsFirstFrame)
{
    fresh_settings(LANGUAGE_UNSET);
    bool music_in_language_menu = false;
    {
        FrameScript script;
        script.on_frame = [&](int, BITMAP *) {
            set_key(KEY_SPACE, true);
            music_in_language_menu = music_in_language_menu || music_player != nullptr;
        };
        run_language_menu();
    }
    EXPECT_FALSE(music_in_language_menu);
    release_all_keys();

    int first_frame_fed = -1;
    FrameScript script;
    script.on_frame = [&](int n, BITMAP *) {
        if (first_frame_fed < 0 && music_player)
            first_frame_fed = n;
    };
    EXPECT_EQ(run_main_menu(), STATE_INTRO); // nothing pressed for 3500 frames
    EXPECT_EQ(first_frame_fed, 0);
    EXPECT_EQ(music_player, nullptr) << "the way back to the intro stops the tune";
}

TEST_F(ScreenSounds, TheMusicStopsAtZeroAndStartsAgainFromItsBeginningOneStepUp)
{
    music_volume_percent = 2;
    set_music_volume(2);
    const int s = OPTIONS_FIRST_POLL;
    const int at_music_left = s + 2 * ROW_WALK;
    const int at_music_right = at_music_left + 2 + SIDE_WALK;
    long position_before_stop = -1, position_after_start = -1;
    bool silent_at_zero = true;
    FrameScript script;
    script.on_frame = [&](int n, BITMAP *) {
        apply_holds({{KEY_DOWN, s, s + ROW_WALK},
                     {KEY_SPACE, at_music_left, at_music_left + 1},   // 2 to 1 to 0
                     {KEY_RIGHT, at_music_left + 2, at_music_left + 2},
                     {KEY_SPACE, at_music_right, at_music_right},     // 0 to 1
                     {KEY_DOWN, at_music_right + 10, at_music_right + 10},
                     {KEY_RIGHT, at_music_right + 15, ALWAYS}},
                    n);
        if (n == at_music_left && music_player)
            position_before_stop = al_duh_get_position(music_player);
        if (n > at_music_left + 1 && n <= at_music_right)
            silent_at_zero = silent_at_zero && music_player == nullptr;
        if (n == at_music_right + 1 && music_player)
            position_after_start = al_duh_get_position(music_player);
        // The tune is fed as the game feeds it, about once a tick.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    };
    run_options_menu();
    EXPECT_EQ(music_volume_percent, 1);
    EXPECT_GT(position_before_stop, 65536L) << "the tune had played for more than a second";
    EXPECT_TRUE(silent_at_zero) << "no tune while the volume is 0";
    EXPECT_GE(position_after_start, 0) << "one step up starts it at the next frame";
    EXPECT_LT(position_after_start, 65536L / 5) << "from its beginning";
}

struct PreviewCase {
    const char *what;
    int start;
    bool right;
    std::vector<int> levels; // the preview's voice volume after each poll with the button (-1: none)
    int end;
};

TEST_F(ScreenSounds, ThePreviewSoundsAtEachNewLevelAndStopsInTheFirstFrameWithoutAChange)
{
    const PreviewCase cases[] = {
        // 2, 1 and 0 percent are levels 5, 2 and 0; at 0 nothing changes any more.
        {"down from 3", 3, false, {5, 2, 0, -1, -1}, 0},
        // From 0 the effects are off when the preview would start; it starts at
        // the next step, at 2 percent.
        {"up from 0", 0, true, {-1, 5, 7, 10, 12}, 5},
        {"up to 100 and no further", 98, true, {252, 255, -1, -1, -1}, 100},
    };
    const int s = OPTIONS_FIRST_POLL;
    for (const PreviewCase &c : cases) {
        SCOPED_TRACE(c.what);
        fresh_settings(LANGUAGE_SPANISH);
        effects_volume_percent = static_cast<unsigned char>(c.start);
        set_effects_volume(c.start, -1);
        const int at_row = c.right ? s + SIDE_WALK + ROW_WALK : s + ROW_WALK;
        const int presses = int(c.levels.size());
        std::vector<int> levels;
        int after_release = -2;
        FrameScript script;
        script.on_frame = [&](int n, BITMAP *) {
            std::vector<Hold> holds = {{KEY_SPACE, at_row, at_row + presses - 1},
                                       {KEY_DOWN, at_row + presses + 2, ALWAYS},
                                       {KEY_SPACE, at_row + presses + 12, ALWAYS}};
            if (c.right) {
                holds.push_back({KEY_RIGHT, s, s});
                holds.push_back({KEY_DOWN, s + SIDE_WALK, s + SIDE_WALK});
            } else {
                holds.push_back({KEY_DOWN, s, s});
            }
            apply_holds(holds, n);
            if (n > at_row && n <= at_row + presses)
                levels.push_back(preview_level());
            if (n == at_row + presses + 1)
                after_release = preview_slot();
        };
        run_options_menu();
        EXPECT_EQ(levels, c.levels);
        EXPECT_EQ(after_release, -1) << "the first frame without a change stops it";
        EXPECT_EQ(effects_volume_percent, c.end);
        EXPECT_EQ(preview_slot(), -1);
    }
}

} // namespace
