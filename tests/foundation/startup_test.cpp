// Start-up under the real X server: the mode, the font and pictures, the input,
// the timer, the sound and the settings come up; one second passes without a
// frame; the language is asked while no language has been chosen; the state
// machine runs from the intro until the main menu's exit.
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>

#include "controls.h"
#include "data.h"
#include "harness.h"
#include "main.h"
#include "settings.h"
#include "sound.h"
#include "text.h"
#include "video.h"

namespace {

// Presses one key per screen a few frames after the screen came up, then lets
// it go.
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

std::vector<unsigned char> read_file(const char *name)
{
    std::ifstream f(name, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(f), {});
}

struct GameRun {
    int status = -1;
    int ticks = 0;
    int frames_during_pause = -1;
    bool loaded_before_pause = false;
    size_t keys_used = 0;
};

// Runs the whole program in this process with the given keys, one per screen.
GameRun run_game_with_keys(std::vector<int> keys)
{
    GameRun run;
    FrameScript script;
    script.limit = 600;
    script.on_tick = [&](int tick) {
        if (tick == 0)
            run.loaded_before_pause = screen != nullptr && SCREEN_W == 640 && SCREEN_H == 480 &&
                                      text_font_data && object_data && enemy_tiles[59] &&
                                      keyboard_installed && joystick_installed && music_data &&
                                      effects_data && high_scores[0].name[0] != 0;
        if (tick == TICK_RATE - 1)
            run.frames_during_pause = script.frames;
    };
    KeyPlan plan{std::move(keys)};
    script.on_frame = [&](int, BITMAP *bitmap) {
        EXPECT_EQ(bitmap->w, 640);
        EXPECT_EQ(bitmap->h, 480);
        plan.step();
    };
    run.status = wetpaint_main();
    run.ticks = script.ticks;
    run.keys_used = plan.pressed + (plan.frame_in_screen > 3 ? 1 : 0);
    return run;
}

class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        require_display();
        dir = fresh_test_dir("startup");
        link_datafiles(dir);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        setenv("SND_CAPTURE", (dir + "/capture.wav").c_str(), 1);
    }
    std::string dir;
};

TEST_F(Startup, AFirstRunAsksTheLanguageThenWalksToTheExit)
{
    // Language menu: right (English); intro: space; main menu: escape.
    GameRun run = run_game_with_keys({KEY_RIGHT, KEY_SPACE, KEY_ESC});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.loaded_before_pause) << "everything is up before the pause";
    EXPECT_EQ(run.ticks, TICK_RATE) << "the pause is fifty ticks";
    EXPECT_EQ(run.frames_during_pause, 0) << "nothing is shown during the pause";
    EXPECT_EQ(run.keys_used, 3u);
    EXPECT_EQ(language, LANGUAGE_ENGLISH);
    std::vector<unsigned char> cfg = read_file("cfg.dat");
    ASSERT_EQ(cfg.size(), 56u) << "the language choice is saved";
    EXPECT_EQ(cfg[0], LANGUAGE_ENGLISH);
    // Shut-down released what start-up loaded.
    EXPECT_EQ(text_font_data, nullptr);
    EXPECT_EQ(object_data, nullptr);
    EXPECT_EQ(music_data, nullptr);
    EXPECT_EQ(effects_data, nullptr);
}

TEST_F(Startup, ALanguageOfTwoInTheFileAsksAgain)
{
    std::ofstream("cfg.dat", std::ios::binary).write("\x02\x01\x00\x00\x64\x64", 6);
    GameRun run = run_game_with_keys({KEY_LEFT, KEY_SPACE, KEY_ESC});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.keys_used, 3u);
    EXPECT_EQ(language, LANGUAGE_SPANISH);
    EXPECT_EQ(read_file("cfg.dat").size(), 56u);
}

TEST_F(Startup, AChosenLanguageGoesStraightToTheIntro)
{
    std::ofstream("cfg.dat", std::ios::binary).write("\x01\x01\x00\x00\x64\x64", 6);
    GameRun run = run_game_with_keys({KEY_SPACE, KEY_ESC});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.keys_used, 2u);
    EXPECT_EQ(language, LANGUAGE_ENGLISH);
    EXPECT_EQ(read_file("cfg.dat").size(), 6u) << "nothing changed, so nothing was written";
}

TEST_F(Startup, AMissingDatafileEndsTheGameWithStatusOne)
{
    for (const char *name : {"abc.dat", "enemigos.dat", "obj.dat", "msc.dat", "snd.dat"}) {
        link_datafiles(dir);
        unlink(name);
        testing::internal::CaptureStderr();
        // Each name in its own process: the library starts once per process.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The message box would wait for a click: without xmessage on the
            // path the library prints the message instead.
            setenv("PATH", "/nonexistent", 1);
            FrameScript script;
            script.limit = -1; // not a single frame or tick may come
            _exit(wetpaint_main());
        }
        int status = 0;
        waitpid(child, &status, 0);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << name << " status " << status;
        EXPECT_NE(err.find(std::string("\"") + name + "\""), std::string::npos) << err;
        EXPECT_NE(err.find(dir), std::string::npos) << err;
    }
}

TEST(FrameTimer, TicksFiftyTimesASecond)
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
