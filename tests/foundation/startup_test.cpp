// Start-up under the real X server: the mode, the input and the timer come up,
// one second passes without a frame, the language is asked on a first run, and
// the state machine runs from the intro until the main menu's exit.
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <unistd.h>

#include "controls.h"
#include "harness.h"
#include "main.h"
#include "settings.h"
#include "video.h"

namespace {

// Presses a key for a few frames once the screen has had time to come up, then
// lets it go; one entry per screen that is walked through.
struct KeyPlan {
    std::vector<int> keys;
    size_t pressed = 0;
    int frame_in_screen = 0;

    void step()
    {
        if (pressed >= keys.size())
            return;
        int f = frame_in_screen++;
        if (f == 3)
            set_key(keys[pressed], true);
        if (f == 6) {
            set_key(keys[pressed], false);
            pressed++;
            frame_in_screen = 0;
        }
    }
};

TEST(Startup, WalksFromTheLanguageQuestionToTheExit)
{
    require_display();
    std::string dir = fresh_test_dir("startup");
    ASSERT_EQ(chdir(dir.c_str()), 0);

    FrameScript script;
    int frames_before_pause_ended = -1;
    bool ready_at_first_tick = false;
    script.on_tick = [&](int tick) {
        if (tick == 0)
            ready_at_first_tick = screen != nullptr && SCREEN_W == 640 && SCREEN_H == 480 &&
                                  keyboard_installed && joystick_installed && video_state != VIDEO_FAILED;
        if (tick == TICK_RATE - 1)
            frames_before_pause_ended = script.frames;
    };
    // Language menu: right (English); intro: space; main menu: escape.
    KeyPlan plan{{KEY_RIGHT, KEY_SPACE, KEY_ESC}};
    script.limit = 400;
    script.on_frame = [&](int, BITMAP *bitmap) {
        EXPECT_EQ(bitmap->w, 640);
        EXPECT_EQ(bitmap->h, 480);
        plan.step();
    };

    int status = wetpaint_main();

    EXPECT_EQ(status, 0);
    EXPECT_TRUE(ready_at_first_tick) << "mode, keyboard and joystick come before the pause";
    EXPECT_EQ(script.ticks, TICK_RATE) << "the pause is fifty ticks";
    EXPECT_EQ(frames_before_pause_ended, 0) << "nothing is shown during the pause";
    EXPECT_EQ(plan.pressed, 2u) << "the exit came with the third key, while it was held";
    EXPECT_EQ(language, LANGUAGE_ENGLISH);
}

TEST(Startup, TheFrameTimerTicksFiftyTimesASecond)
{
    require_display();
    ASSERT_EQ(allegro_init(), 0);
    ASSERT_EQ(install_timer(), 0);
    install_frame_timer();
    wait_frame_tick(); // line up with a tick
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; i++)
        wait_frame_tick();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_NEAR(seconds, 2.0, 0.2) << "100 ticks took " << seconds << " s";
}

} // namespace
