// What the banner, the game-over screen, the pause menu and the shared frame
// of the front-end screens do with the sound, against the capture device of
// scripts/test and the game's own "snd.dat" and "msc.dat".
#include <aldumb.h>
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <unistd.h>

#include "banner.h"
#include "controls.h"
#include "data.h"
#include "frontend.h"
#include "harness.h"
#include "pause.h"
#include "play_state.h"
#include "screen_fixture.h"
#include "settings.h"
#include "sound.h"
#include "sound_fixture.h"
#include "text.h"

namespace {

// Each test runs in a directory named after it and records to its own capture.wav. Times from
// now() are compared with positions in that recording, so both have to start together.
class ScreenSound : public ::testing::Test {
protected:
    std::string wav;
    std::chrono::steady_clock::time_point t0;

    void SetUp() override
    {
        require_display();
        std::string dir = fresh_test_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        link_datafiles(dir);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        wav = dir + "/capture.wav";
        // Has to be set before init_sound opens the device that records to this path.
        setenv("SND_CAPTURE", wav.c_str(), 1);
        ASSERT_EQ(allegro_init(), 0);
        set_color_depth(32);
        ASSERT_TRUE(load_text_font());
        ASSERT_TRUE(load_game_data());
        // The keys are read straight from key[], with no keyboard driver.
        bind_key(CTRL_ACTION1, KEY_SPACE);
        bind_key(CTRL_DOWN, KEY_DOWN);
        // Taken right before the sound starts, so that second 0 of now() lies close to the
        // beginning of the recording.
        t0 = std::chrono::steady_clock::now();
        ASSERT_TRUE(init_sound());
        // A driver with another number of voices counts as no sound device, even when init_sound
        // has succeeded; the timing checks would have nothing to measure.
        ASSERT_EQ(digi_driver->voices, 8) << "no sound device: " << digi_driver->name;
        set_effects_volume(100, -1);
        set_music_volume(100);
        reset_input(LANGUAGE_SPANISH);
        back_buffer = create_bitmap(640, 480);
        fill_pattern(back_buffer);
    }
    void TearDown() override
    {
        destroy_bitmap(back_buffer);
        back_buffer = nullptr;
        release_all_keys();
    }
    double now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); }

    static bool any_effect_busy()
    {
        for (const EffectSlot &s : effect_slots)
            if (s.busy)
                return true;
        return false;
    }
    // The slot playing that effect's sample, or -1.
    static int slot_playing(int effect)
    {
        // The busy flag alone is not enough: the voice must also hold this effect's sample, and
        // its position must not be -1, which Allegro gives once a voice has finished.
        for (int i = 0; i < EFFECT_SLOT_COUNT; i++) {
            const EffectSlot &s = effect_slots[i];
            if (s.busy && voice_check(s.voice) == effects_data[effect].dat && voice_get_position(s.voice) >= 0)
                return i;
        }
        return -1;
    }
};

TEST_F(ScreenSound, TheBannerSoundsItsEffectFromItsFirstFrame)
{
    // -2 means that the callback never ran, as opposed to -1, a frame on which the effect was not
    // playing. Both fail the check below.
    int first = -2;
    FrameScript script;
    script.on_frame = [&](int n, BITMAP *) {
        if (n == 0)
            first = slot_playing(SFX_BANNER);
    };
    show_stage_banner(0);
    EXPECT_GE(first, 0);
    EXPECT_EQ(script.frames, 100);
}

TEST_F(ScreenSound, AButtonHeldWhenTheGameIsOverCutsItsEffectOffAfterTheFirstFrame)
{
    SAMPLE *sample = static_cast<SAMPLE *>(effects_data[SFX_GAME_OVER].dat);
    // The sample's len counts sample frames, not bytes, so 44100 of them at 22050 Hz last 2
    // seconds. An effect of over 1 second cannot end by itself during the 0.4 seconds that the
    // frame stays up.
    double length = double(sample->len) / sample->freq;
    ASSERT_GT(length, 1.0) << "the effect must outlast the frame shown";
    // Leaves a stretch of silence in the recording, so that the start of the loud span stands out.
    sleep_seconds(0.3);

    set_key(KEY_SPACE, true);
    int during = -2;
    double started = 0, ended = 0;
    FrameScript script;
    script.on_frame = [&](int, BITMAP *) {
        during = slot_playing(SFX_GAME_OVER);
        started = now();
        sleep_seconds(0.4); // the one frame stays up for a while
    };
    show_game_over();
    ended = now();
    EXPECT_EQ(script.frames, 1);
    EXPECT_GE(during, 0) << "it played during the frame";
    EXPECT_FALSE(any_effect_busy()) << "every effect is stopped";
    // Recording goes on well beyond the 0.15 seconds of tolerance below, so an effect that was
    // still sounding would push the end of the span too far.
    sleep_seconds(0.6);
    // Closes the device before the recording is read back.
    remove_sound();

    Capture c = read_capture(wav);
    auto spans = c.loud_spans(200);
    ASSERT_EQ(spans.size(), 1u);
    // The span should start near the first frame and last about 0.4 seconds; the limits leave room
    // for the delay of the device.
    EXPECT_NEAR(spans[0].first, started, 0.12);
    EXPECT_LT(spans[0].second, ended + 0.15) << "cut off when the screen ended, not after " << length << " s";
    EXPECT_GT(spans[0].second - spans[0].first, 0.25);
}

TEST_F(ScreenSound, LeavingFromThePauseMenuStopsEveryEffectAndGoingOnStopsNone)
{
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leave" : "go on");
        // Looped, so that it cannot run out by itself: if the slot is free afterwards, the menu
        // stopped it.
        int slot = play_effect(SFX_FREEZE, PLAYMODE_LOOP);
        ASSERT_GE(slot, 0);
        FrameScript script;
        script.on_frame = [&](int n, BITMAP *) {
            // The fade in takes frames 0 to 22, so frame 23 gives menu frame 1. Down is thus held
            // from frame 23 to 30 and the button from frame 36 on, which leaves the cursor time to
            // reach the second line.
            int menu_frame = n - 22;
            set_key(KEY_DOWN, leave && menu_frame >= 1 && menu_frame <= 8);
            set_key(KEY_SPACE, menu_frame >= 14);
        };
        EXPECT_EQ(run_pause_menu(back_buffer, MUSIC_NONE, &cells_left), leave ? 0 : 1);
        EXPECT_EQ(any_effect_busy(), !leave);
        EXPECT_EQ(slot_playing(SFX_FREEZE) >= 0, !leave);
        release_all_keys();
        // After going on, the loop is still playing and would otherwise carry over into the next
        // round.
        stop_all_effects();
    }
}

TEST_F(ScreenSound, ThePauseMenuFeedsTheStageTuneOnlyWhenItIsGivenOne)
{
    set_key(KEY_SPACE, true);
    {
        // Each run has its own block because a FrameScript detaches on destruction; the first must
        // be gone before the second attaches.
        FrameScript script;
        cells_left = -100; // the wait after a cleared stage: no music
        EXPECT_EQ(run_pause_menu(back_buffer, MUSIC_NONE, &cells_left), 1);
        EXPECT_EQ(music_player, nullptr);
    }
    {
        FrameScript script;
        cells_left = 12;
        // Stays -1 if no frame is shown, and otherwise holds 0 or 1 for whether the player existed
        // on frame 0.
        int fed_on_first_frame = -1;
        script.on_frame = [&](int n, BITMAP *) {
            if (n == 0)
                fed_on_first_frame = music_player != nullptr;
        };
        EXPECT_EQ(run_pause_menu(back_buffer, MUSIC_STAGE_ODD, &cells_left), 1);
        EXPECT_EQ(fed_on_first_frame, 1) << "from the first fade frame on";
        EXPECT_NE(music_player, nullptr);
    }
    stop_music();
}

TEST_F(ScreenSound, TheFrontScreensFeedTheirTuneEveryFrameFadesIncluded)
{
    {
        FrontScreen silent(GROUND_MENU_STILL, MUSIC_NONE);
        FrameScript script;
        silent.fade_in(fade_end(4), [](BITMAP *, int) {});
        EXPECT_EQ(music_player, nullptr);
    }
    FrontScreen screen(GROUND_MENU, MUSIC_MENU);
    FrameScript script;
    // Frames do not wait for the timer under a script, so without this pause they would all pass
    // before any tune could be recorded. The 40 menu frames alone take at least 0.8 seconds.
    script.on_frame = [&](int, BITMAP *) { sleep_seconds(0.02); };
    screen.fade_in(fade_end(6), [](BITMAP *, int) {});
    ASSERT_NE(music_player, nullptr);
    double heard_from = now();
    for (int f = 0; f < 40; f++)
        screen.menu_frame([](BITMAP *, int) {});
    screen.fade_out(fade_end(6), [](BITMAP *, int) {});
    double heard_to = now();
    stop_music();
    sleep_seconds(0.3);
    remove_sound();
    Capture c = read_capture(wav);
    // The last 0.2 seconds are left out, so that the stopping of the tune does not lower the
    // measured level.
    EXPECT_GT(c.rms(heard_from, heard_to - 0.2), 500) << "the menu tune plays on through the frames";
}

} // namespace
