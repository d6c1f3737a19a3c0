// msc.dat as the game loads it, through DUMB's datafile type, rendered offline
// the way the game's music stream renders it: 44100 Hz stereo, 16-bit, at the
// gain each tune is started with at full music volume.
#include <allegro.h>
#include <aldumb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "harness.h"

namespace {

// The length bounds apply to one pass, up to the point where the tune would loop.
struct TuneLimits {
    const char *name;
    float start_gain; // at full music volume
    double min_seconds, max_seconds;
};

// The order must match the datafile, since the tests use one index for both and compare these
// names with the NAME properties.
const TuneLimits TUNES[3] = {
    {"MUSIC_STAGE_EVEN", 1.3f, 60.0, 120.0},
    {"MUSIC_STAGE_ODD", 1.6f, 60.0, 120.0},
    {"MUSIC_MENU", 1.0f, 60.0, 120.0},
};

constexpr int RATE = 44100;

class Music : public ::testing::Test {
protected:
    // Loaded once and shared by all the tests, which only read from it. It stays null if set-up
    // fails, which is why each test asserts it first.
    static DATAFILE *data;
    static std::string work_dir;
    static void SetUpTestSuite()
    {
        start_headless_allegro(32);
        // DUMB may leave files in the current directory; keep them in sight.
        work_dir = fresh_test_dir("music");
        // The path must be absolute before the chdir below, or a relative one would be looked up
        // from the new directory.
        std::string path = data_dir() + "/msc.dat";
        if (path[0] != '/')
            path = std::filesystem::absolute(path).string();
        if (chdir(work_dir.c_str()) != 0)
            return;
        // This must come before load_datafile: Allegro loads objects of an unregistered type as
        // plain binary data, not as a DUH.
        dumb_register_dat_it(DUMB_ID('I', 'T', ' ', ' '));
        data = load_datafile(path.c_str());
    }
    static void TearDownTestSuite()
    {
        if (data)
            unload_datafile(data);
        data = nullptr;
    }

    // One pass through the tune: it ends where the tune would loop.
    static std::vector<short> render(int index, float gain)
    {
        DUH_SIGRENDERER *sr = duh_start_sigrenderer(static_cast<DUH *>(data[index].dat), 0, 2, 0);
        // Without this callback a looping tune would go on until the guard below runs out.
        dumb_it_set_loop_callback(duh_get_it_sigrenderer(sr), dumb_it_callback_terminate, nullptr);
        std::vector<short> all, block(4096 * 2);
        // The guard stops a tune that never ends: 10000 blocks of 4096 frames are about 929
        // seconds, far beyond the longest length allowed.
        for (int guard = 0; guard < 10000; guard++) {
            // DUMB counts 65536 time units to the second, so the step is about 1.486 units per
            // frame. The result is in frames, hence two shorts for each, and a short block means
            // that the tune has ended.
            long n = duh_render(sr, 16, 0, gain, 65536.0f / RATE, 4096, block.data());
            all.insert(all.end(), block.begin(), block.begin() + n * 2);
            if (n < 4096)
                break;
        }
        duh_end_sigrenderer(sr);
        return all;
    }
};

DATAFILE *Music::data = nullptr;
std::string Music::work_dir;

TEST_F(Music, ThreeImpulseTrackerModulesLoadThroughDumb)
{
    ASSERT_NE(data, nullptr) << "msc.dat is missing or does not load";
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(data[i].type, int(DUMB_ID('I', 'T', ' ', ' '))) << i;
        EXPECT_STREQ(get_datafile_property(&data[i], DAT_ID('N', 'A', 'M', 'E')), TUNES[i].name) << i;
        EXPECT_NE(data[i].dat, nullptr) << TUNES[i].name << " did not become a DUH";
    }
    EXPECT_EQ(data[3].type, DAT_END) << "exactly three tunes";
}

TEST_F(Music, EachTuneLastsItsLengthAndNoSecondOfItsFirstMinuteIsSilent)
{
    ASSERT_NE(data, nullptr);
    for (int i = 0; i < 3; i++) {
        const TuneLimits &t = TUNES[i];
        std::vector<short> s = render(i, t.start_gain);
        // The samples are interleaved left and right, so half their number is the number of
        // frames.
        double seconds = double(s.size() / 2) / RATE;
        EXPECT_GE(seconds, t.min_seconds) << t.name;
        EXPECT_LE(seconds, t.max_seconds) << t.name;
        // DUMB's own idea of the length, worked out when the module was read.
        EXPECT_NEAR(seconds, duh_get_length(static_cast<DUH *>(data[i].dat)) / 65536.0, 0.1) << t.name;

        // Only whole seconds are judged, so a tune shorter than a minute is not read past its end.
        for (int second = 0; second < 60 && size_t(second + 1) * RATE * 2 <= s.size(); second++) {
            double e = 0;
            for (size_t k = size_t(second) * RATE * 2; k < size_t(second + 1) * RATE * 2; k++)
                e += double(s[k]) * s[k];
            // This is the root mean square over both channels, as a share of full scale. The limit
            // of 0.01 is about 328 in sample units.
            double level = std::sqrt(e / (2.0 * RATE)) / 32768.0;
            EXPECT_GT(level, 0.01) << t.name << " is silent in second " << second;
        }
    }
    // A file written to the current directory lands in work_dir, because set-up changed to it
    // before loading.
    EXPECT_FALSE(std::filesystem::exists(work_dir + "/dupentry.txt"))
        << "DUMB found two events on one channel in one row";
}

TEST_F(Music, NoTuneClipsAtTheGainItStartsWithYetNoneIsFaint)
{
    ASSERT_NE(data, nullptr);
    for (int i = 0; i < 3; i++) {
        const TuneLimits &t = TUNES[i];
        std::vector<short> s = render(i, t.start_gain);
        ASSERT_FALSE(s.empty()) << t.name;
        int peak = 0;
        long at_limit = 0;
        for (short v : s) {
            peak = std::max(peak, std::abs(int(v)));
            // A sample that was cut off sits exactly at one end of the 16-bit range, so reaching
            // either end counts as clipping.
            if (v >= 32767 || v <= -32768)
                at_limit++;
        }
        EXPECT_EQ(at_limit, 0) << t.name << " clips at gain " << t.start_gain;
        EXPECT_LT(peak, 32000) << t.name << " leaves no headroom at gain " << t.start_gain;
        // The division is in integers, so the peak must be above 10922.
        EXPECT_GT(peak, 32768 / 3) << t.name << " is faint at gain " << t.start_gain;
    }
}

} // namespace
