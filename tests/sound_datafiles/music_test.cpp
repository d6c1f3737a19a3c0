// msc.dat as the game loads it, through DUMB's datafile type, rendered offline
// the way the game's music stream renders it: 44100 Hz stereo, 16-bit, at the
// gain each tune is started with at full music volume.
#include <allegro.h>
#include <aldumb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "harness.h"
#include "it_layout.h"
#include "sound.h"

namespace {

struct TuneLimits {
    int index; // the game's MUSIC_* index
    const char *name;
    float start_gain; // at full music volume
    double min_seconds, max_seconds;
};

// A row's index and the name the datafile gives the tune: the game's own.
#define TUNE(index) index, #index

const TuneLimits TUNES[MUSIC_COUNT] = {
    {TUNE(MUSIC_STAGE_EVEN), 1.3f, 60.0, 120.0},
    {TUNE(MUSIC_STAGE_ODD), 1.6f, 60.0, 120.0},
    {TUNE(MUSIC_MENU), 1.0f, 60.0, 120.0},
};

constexpr int RATE = 44100;

// The modules written beside the datafile (the same bytes as its objects).
const char *const TUNE_FILES[MUSIC_COUNT] = {"stage_even.it", "stage_odd.it", "menu.it"};
// Our modules put the pitched parts on their first seven channels (lead, second
// voice, arpeggio, three chord voices, bass) and the drums after them.
constexpr int PITCHED_CHANNELS = 7;

// The fundamental of a steady tone (the YIN method), or 0 when there is none.
double pitch_of(const std::vector<double> &x, double lowest_hz, double highest_hz)
{
    const size_t tau_min = size_t(RATE / highest_hz), tau_max = size_t(RATE / lowest_hz);
    if (x.size() <= 2 * tau_max)
        return 0;
    const size_t w = x.size() - tau_max;
    std::vector<double> d(tau_max + 2, 0.0), cmnd(tau_max + 2, 1.0);
    double running = 0;
    for (size_t tau = 1; tau <= tau_max + 1; tau++) {
        for (size_t j = 0; j < w; j++)
            d[tau] += (x[j] - x[j + tau]) * (x[j] - x[j + tau]);
        running += d[tau];
        cmnd[tau] = running > 0 ? d[tau] * double(tau) / running : 1.0;
    }
    size_t best = 0;
    for (size_t tau = tau_min; tau <= tau_max; tau++) {
        if (cmnd[tau] < 0.15) {
            while (tau + 1 <= tau_max && cmnd[tau + 1] < cmnd[tau])
                tau++;
            best = tau;
            break;
        }
    }
    if (!best)
        return 0;
    double a = cmnd[best - 1], b = cmnd[best], c = cmnd[best + 1];
    double shift = (a - 2 * b + c) != 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0.0;
    return RATE / (double(best) + shift);
}

class Music : public ::testing::Test {
protected:
    static DATAFILE *data;
    static std::string work_dir;
    static void SetUpTestSuite()
    {
        start_headless_allegro(32);
        // DUMB may leave files in the current directory; keep them in sight.
        work_dir = fresh_test_dir("music");
        std::string path = data_dir() + "/msc.dat";
        if (path[0] != '/')
            path = std::filesystem::absolute(path).string();
        if (chdir(work_dir.c_str()) != 0)
            return;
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
        dumb_it_set_loop_callback(duh_get_it_sigrenderer(sr), dumb_it_callback_terminate, nullptr);
        std::vector<short> all, block(4096 * 2);
        for (int guard = 0; guard < 10000; guard++) {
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
    for (int i = 0; i < MUSIC_COUNT; i++) {
        ASSERT_EQ(TUNES[i].index, i) << TUNES[i].name;
        EXPECT_EQ(data[i].type, int(DUMB_ID('I', 'T', ' ', ' '))) << i;
        EXPECT_STREQ(get_datafile_property(&data[i], DAT_ID('N', 'A', 'M', 'E')), TUNES[i].name) << i;
        EXPECT_NE(data[i].dat, nullptr) << TUNES[i].name << " did not become a DUH";
    }
    EXPECT_EQ(data[MUSIC_COUNT].type, DAT_END) << "exactly three tunes";
}

TEST_F(Music, EachTuneLastsItsLengthAndNoSecondOfItsFirstMinuteIsSilent)
{
    ASSERT_NE(data, nullptr);
    for (int i = 0; i < MUSIC_COUNT; i++) {
        const TuneLimits &t = TUNES[i];
        std::vector<short> s = render(i, t.start_gain);
        double seconds = double(s.size() / 2) / RATE;
        EXPECT_GE(seconds, t.min_seconds) << t.name;
        EXPECT_LE(seconds, t.max_seconds) << t.name;
        // DUMB's own idea of the length, worked out when the module was read.
        EXPECT_NEAR(seconds, duh_get_length(static_cast<DUH *>(data[i].dat)) / 65536.0, 0.1) << t.name;

        for (int second = 0; second < 60 && size_t(second + 1) * RATE * 2 <= s.size(); second++) {
            double e = 0;
            for (size_t k = size_t(second) * RATE * 2; k < size_t(second + 1) * RATE * 2; k++)
                e += double(s[k]) * s[k];
            double level = std::sqrt(e / (2.0 * RATE)) / 32768.0;
            EXPECT_GT(level, 0.01) << t.name << " is silent in second " << second;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(work_dir + "/dupentry.txt"))
        << "DUMB found two events on one channel in one row";
}

// Each pitched part, heard alone, sounds the first note written for it: the
// instruments are tuned to the notes DUMB plays them at.
TEST_F(Music, EveryInstrumentSoundsTheNoteWrittenForIt)
{
    ASSERT_NE(data, nullptr);
    for (int i = 0; i < MUSIC_COUNT; i++) {
        std::ifstream in(data_dir() + "/tunes/" + TUNE_FILES[i], std::ios::binary);
        ItLayout l = read_it_layout(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
        ASSERT_TRUE(l.problems.empty()) << TUNE_FILES[i];
        const double row_seconds = l.speed * 2.5 / l.tempo;
        int checked = 0;
        for (const ItFirstNote &n : l.first_notes) {
            if (n.channel >= PITCHED_CHANNELS)
                continue;
            double start = n.row * row_seconds + 0.015; // past the attack
            double end = n.next_row > n.row ? n.next_row * row_seconds : start + 0.2;
            end = std::min(end, start + 0.1);

            DUH_SIGRENDERER *sr = duh_start_sigrenderer(static_cast<DUH *>(data[i].dat), 0, 1, 0);
            for (int ch = 0; ch < 64; ch++)
                dumb_it_sr_set_channel_muted(duh_get_it_sigrenderer(sr), ch, ch != n.channel);
            std::vector<short> s(size_t(end * RATE));
            long got = duh_render(sr, 16, 0, 1.0f, 65536.0f / RATE, long(s.size()), s.data());
            duh_end_sigrenderer(sr);
            ASSERT_EQ(got, long(s.size())) << TUNE_FILES[i];
            std::vector<double> x;
            for (size_t k = size_t(start * RATE); k < s.size(); k++)
                x.push_back(s[k] / 32768.0);

            double hz = pitch_of(x, 40.0, 2500.0);
            ASSERT_GT(hz, 0) << TUNE_FILES[i] << " channel " << n.channel + 1 << " has no clear pitch";
            double heard = 69 + 12 * std::log2(hz / 440.0);
            EXPECT_NEAR(heard, n.note, 0.35) << TUNE_FILES[i] << " channel " << n.channel + 1;
            checked++;
        }
        EXPECT_EQ(checked, PITCHED_CHANNELS) << TUNE_FILES[i] << ": every pitched part plays";
    }
}

TEST_F(Music, NoTuneClipsAtTheGainItStartsWithYetNoneIsFaint)
{
    ASSERT_NE(data, nullptr);
    for (int i = 0; i < MUSIC_COUNT; i++) {
        const TuneLimits &t = TUNES[i];
        std::vector<short> s = render(i, t.start_gain);
        ASSERT_FALSE(s.empty()) << t.name;
        int peak = 0;
        long at_limit = 0;
        for (short v : s) {
            peak = std::max(peak, std::abs(int(v)));
            if (v >= 32767 || v <= -32768)
                at_limit++;
        }
        EXPECT_EQ(at_limit, 0) << t.name << " clips at gain " << t.start_gain;
        EXPECT_LT(peak, 32000) << t.name << " leaves no headroom at gain " << t.start_gain;
        EXPECT_GT(peak, 32768 / 3) << t.name << " is faint at gain " << t.start_gain;
    }
}

} // namespace
