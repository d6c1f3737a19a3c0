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
#include "frontend.h"
#include "harness.h"
#include "main.h"
#include "settings.h"
#include "sound.h"
#include "text.h"
#include "video.h"

namespace {

// Walks the real screens by what their cursor creature does: where it stands
// in the language menu it takes the language wanted; in the main menu it goes
// up from the first item, round to the last (exit), and chooses it. Anywhere
// else a button is held, which skips the intro and is not seen while the
// creature walks.
struct Walker {
    int language_wanted;

    static bool stands_at(int x, int y)
    {
        return menu_cursor.move_x == 0 && menu_cursor.move_y == 0 && menu_cursor.x == x && menu_cursor.y == y;
    }
    void step()
    {
        release_all_keys();
        if (stands_at(96, 290) && language_wanted == LANGUAGE_ENGLISH)
            set_key(KEY_DOWN, true);
        else if (stands_at(42, 110))
            set_key(KEY_UP, true);
        else
            set_key(KEY_SPACE, true);
    }
};

// Frames of each screen on that walk: the language menu (Spanish at once, or
// down to English first), the intro skipped by a held button, and the main
// menu from its first item up and round to exit.
const int SPANISH_CHOSEN_FRAMES = 134, ENGLISH_CHOSEN_FRAMES = 139;
const int INTRO_SKIPPED_FRAMES = 263;
const int MAIN_MENU_TO_EXIT_FRAMES = 184;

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
    int frames = 0;
};

// Runs the whole program in this process, walking its screens to the exit.
GameRun run_game_walking(int language_wanted)
{
    GameRun run;
    FrameScript script;
    script.limit = 2000;
    script.on_tick = [&](int tick) {
        if (tick == 0)
            run.loaded_before_pause = screen != nullptr && SCREEN_W == 640 && SCREEN_H == 480 &&
                                      text_font_data && object_data && enemy_tiles[59] &&
                                      keyboard_installed && joystick_installed && music_data &&
                                      effects_data && high_scores[0].name[0] != 0;
        if (tick == TICK_RATE - 1)
            run.frames_during_pause = script.frames;
    };
    Walker walker{language_wanted};
    script.on_frame = [&](int, BITMAP *bitmap) {
        EXPECT_EQ(bitmap->w, 640);
        EXPECT_EQ(bitmap->h, 480);
        walker.step();
    };
    run.status = wetpaint_main();
    run.ticks = script.ticks;
    run.frames = script.frames;
    release_all_keys();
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
    GameRun run = run_game_walking(LANGUAGE_ENGLISH);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.loaded_before_pause) << "everything is up before the pause";
    EXPECT_EQ(run.ticks, TICK_RATE) << "the pause is fifty ticks";
    EXPECT_EQ(run.frames_during_pause, 0) << "nothing is shown during the pause";
    EXPECT_EQ(run.frames, ENGLISH_CHOSEN_FRAMES + INTRO_SKIPPED_FRAMES + MAIN_MENU_TO_EXIT_FRAMES)
        << "the language menu, the intro and the main menu";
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
    GameRun run = run_game_walking(LANGUAGE_SPANISH);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.frames, SPANISH_CHOSEN_FRAMES + INTRO_SKIPPED_FRAMES + MAIN_MENU_TO_EXIT_FRAMES);
    EXPECT_EQ(language, LANGUAGE_SPANISH);
    EXPECT_EQ(read_file("cfg.dat").size(), 56u);
}

TEST_F(Startup, AChosenLanguageGoesStraightToTheIntro)
{
    std::ofstream("cfg.dat", std::ios::binary).write("\x01\x01\x00\x00\x64\x64", 6);
    GameRun run = run_game_walking(LANGUAGE_SPANISH);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.frames, INTRO_SKIPPED_FRAMES + MAIN_MENU_TO_EXIT_FRAMES) << "no language menu";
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
