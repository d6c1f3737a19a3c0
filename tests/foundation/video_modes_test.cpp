// The four mode tries of init_video, with the library's mode setting, message box
// and initialisation replaced at link time so that any outcome can be staged.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "harness.h"
#include "main.h"
#include "video.h"

namespace {

// One recorded call to set_gfx_mode, with the colour depth in force at that moment.
struct ModeCall {
    int depth, card, w, h;
};
std::vector<ModeCall> mode_calls;
int succeeding_try = 0; // 1 to 4; 0: none succeeds
bool init_fails = false;
int init_calls = 0;

} // namespace

// With the GNU linker's --wrap option, calls to a function go to its __wrap_ name, and __real_
// reaches the library's own.
extern "C" int __real__install_allegro_version_check(int, int *, int (*)(void (*)(void)), int);

extern "C" int __wrap__install_allegro_version_check(int, int *errno_ptr,
                                                      int (*atexit_ptr)(void (*)(void)), int version)
{
    // Counted before the failure is staged, so a failed start still shows as one call.
    init_calls++;
    if (init_fails)
        return -1;
    // SYSTEM_NONE replaces the system asked for, so the library starts without a display.
    return __real__install_allegro_version_check(SYSTEM_NONE, errno_ptr, atexit_ptr, version);
}

extern "C" int __wrap_set_gfx_mode(int card, int w, int h, int, int)
{
    // The mode call carries no depth, so it is read from the library's current setting.
    mode_calls.push_back({get_color_depth(), card, w, h});
    // After the push the size is the number of this try. With succeeding_try at 3, the first two
    // calls fail and the third succeeds. The size is at least 1, so 0 lets none succeed.
    return int(mode_calls.size()) == succeeding_try ? 0 : -1;
}

namespace {

// Stages the next run: winner is the try that succeeds, 0 for none. The recorded calls and
// messages are global and must be emptied, or counts would carry over.
void reset(int winner, bool fail_init = false)
{
    mode_calls.clear();
    allegro_messages.clear();
    succeeding_try = winner;
    init_fails = fail_init;
    init_calls = 0;
    video_state = -1;
    // Neither 0 nor 1, so the value a test expects has to come from init_video itself.
    video_32bpp = -1;
}

const char NO_VIDEO[] =
    "No se ha podido establecer ningun modo de video./nCould not set any video mode.";

TEST(VideoModes, TheFirstModeThatSetsWins)
{
    const struct {
        int winner, state, is_32bpp;
    } cases[] = {
        {1, VIDEO_FULLSCREEN, 0},
        {2, VIDEO_FULLSCREEN, 1},
        {3, VIDEO_WINDOWED, 0},
        {4, VIDEO_WINDOWED, 1},
    };
    // Full screen is tried before a window, and 16 bits before 32 within each. A winner of 3
    // therefore means a 16-bit window after two failed calls.
    const ModeCall order[] = {
        {16, GFX_AUTODETECT_FULLSCREEN, 640, 480},
        {32, GFX_AUTODETECT_FULLSCREEN, 640, 480},
        {16, GFX_AUTODETECT_WINDOWED, 640, 480},
        {32, GFX_AUTODETECT_WINDOWED, 640, 480},
    };
    for (const auto &c : cases) {
        reset(c.winner);
        init_video();
        EXPECT_EQ(video_state, c.state) << "try " << c.winner;
        EXPECT_EQ(video_32bpp, c.is_32bpp) << "try " << c.winner;
        // An ASSERT, because the loop below indexes mode_calls up to the winner.
        ASSERT_EQ(int(mode_calls.size()), c.winner);
        for (int i = 0; i < c.winner; i++) {
            EXPECT_EQ(mode_calls[i].depth, order[i].depth);
            EXPECT_EQ(mode_calls[i].card, order[i].card);
            EXPECT_EQ(mode_calls[i].w, 640);
            EXPECT_EQ(mode_calls[i].h, 480);
        }
        EXPECT_TRUE(allegro_messages.empty());
    }
}

TEST(VideoModes, NoModeShowsTheMessageOnceAndFails)
{
    reset(0);
    testing::internal::CaptureStderr();
    init_video();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(mode_calls.size(), 4u);
    EXPECT_EQ(video_state, VIDEO_FAILED);
    // The 32-bit mark of the last try remains although that try failed too.
    EXPECT_EQ(video_32bpp, 1);
    ASSERT_EQ(allegro_messages.size(), 1u);
    EXPECT_EQ(allegro_messages[0], NO_VIDEO) << "one line: '/n' is two characters, not a break";
    EXPECT_EQ(err, std::string(NO_VIDEO) + "\n");
}

TEST(VideoModes, NoModeEndsTheProgramWithStatusOneBeforeAnythingElse)
{
    reset(0);
    testing::internal::CaptureStderr();
    int status = wetpaint_main();
    // The text is not needed here, but the capture must be ended: Google Test allows only one
    // stderr capture at a time.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(allegro_messages.size(), 1u);
    EXPECT_EQ(keyboard_driver, nullptr) << "no input was installed";
}

TEST(VideoModes, ALibraryThatCannotStartIsReportedTheSameWay)
{
    // The first mode would succeed if tried, so the failure can only come from the library's
    // start.
    reset(1, true);
    testing::internal::CaptureStderr();
    int status = wetpaint_main();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(init_calls, 1);
    EXPECT_TRUE(mode_calls.empty()) << "nothing may be called after a failed start";
    EXPECT_EQ(video_state, VIDEO_FAILED);
    ASSERT_EQ(allegro_messages.size(), 1u);
    EXPECT_EQ(allegro_messages[0], NO_VIDEO);
    EXPECT_EQ(err, std::string(NO_VIDEO) + "\n");
}

} // namespace
