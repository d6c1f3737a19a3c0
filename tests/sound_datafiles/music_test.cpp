// msc.dat as the game loads it, through DUMB's datafile type, rendered offline
// the way the game's music stream renders it: 44100 Hz stereo, 16-bit, at the
// gain each tune is started with at full music volume.
#include <allegro.h>
#include <aldumb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "harness.h"
#include "it_layout.h"
#include "fft.h"
#include "loudness.h"
#include "sound.h"
#include "tunes.h"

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
// Our modules put the pitched parts on their first eight channels (lead, second
// voice, arpeggio and its echo, three chord voices, bass) and the drums after
// them.
constexpr int PITCHED_CHANNELS = 8;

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

    // One pass through the tune, ending where the tune would loop; or, with
    // `seconds`, that long, running on through the loop. Only the channels
    // whose bit is set in `channels` sound.
    static std::vector<short> render(int index, float gain, double seconds = 0, unsigned channels = ~0u)
    {
        DUH_SIGRENDERER *sr = duh_start_sigrenderer(static_cast<DUH *>(data[index].dat), 0, 2, 0);
        for (int ch = 0; ch < 32; ch++)
            dumb_it_sr_set_channel_muted(duh_get_it_sigrenderer(sr), ch, !(channels >> ch & 1));
        if (seconds <= 0)
            dumb_it_set_loop_callback(duh_get_it_sigrenderer(sr), dumb_it_callback_terminate, nullptr);
        std::vector<short> all, block(4096 * 2);
        const size_t wanted = size_t(seconds * RATE) * 2;
        for (int guard = 0; guard < 10000; guard++) {
            long n = duh_render(sr, 16, 0, gain, 65536.0f / RATE, 4096, block.data());
            all.insert(all.end(), block.begin(), block.begin() + n * 2);
            if (n < 4096 || (seconds > 0 && all.size() >= wanted))
                break;
        }
        duh_end_sigrenderer(sr);
        if (seconds > 0)
            all.resize(std::min(all.size(), wanted));
        return all;
    }
    static ItLayout layout(int index)
    {
        std::ifstream in(data_dir() + "/tunes/" + TUNE_FILES[index], std::ios::binary);
        return read_it_layout(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}));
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
        int checked = 0;
        for (const ItFirstNote &n : l.first_notes) {
            if (n.channel >= PITCHED_CHANNELS)
                continue;
            double start = l.seconds_at(n.row) + 0.015; // past the attack
            double end = n.next_row > n.row ? l.seconds_at(n.next_row) : start + 0.2;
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

// Energy per pitch class of 50 Hz to 2.5 kHz, from Hann-windowed blocks of the
// two channels' sum.
std::vector<double> chroma(const Signal &s, double from = 0, double to = 1e9)
{
    const size_t n = 8192;
    const double pi = 3.14159265358979323846;
    std::vector<double> c(12, 0.0);
    size_t first = size_t(from * s.rate), last = std::min(s.frames(), size_t(to * s.rate));
    for (size_t start = first; start + n <= last; start += n / 2) {
        std::vector<std::complex<double>> a(n);
        for (size_t i = 0; i < n; i++)
            a[i] = (s.channels[0][start + i] + s.channels[1][start + i]) * (0.5 - 0.5 * std::cos(2 * pi * i / n));
        fft(a);
        for (size_t i = 1; i < n / 2; i++) {
            double hz = double(i) * s.rate / n;
            if (hz >= 50 && hz <= 2500)
                c[size_t(std::lround(69 + 12 * std::log2(hz / 440.0))) % 12] += std::abs(a[i]);
        }
    }
    return c;
}

double correlation(const std::vector<double> &a, const std::vector<double> &b)
{
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); i++)
        ma += a[i] / a.size(), mb += b[i] / b.size();
    double num = 0, da = 0, db = 0;
    for (size_t i = 0; i < a.size(); i++)
        num += (a[i] - ma) * (b[i] - mb), da += (a[i] - ma) * (a[i] - ma), db += (b[i] - mb) * (b[i] - mb);
    return num / std::sqrt(da * db);
}

constexpr unsigned PITCHED = (1u << PITCHED_CHANNELS) - 1;
constexpr int LEAD_CHANNEL = 0;

// Pan of a part from its two channels' energy: -1 all left, 1 all right.
double pan_of(const Signal &s)
{
    double l = 0, r = 0;
    for (size_t i = 0; i < s.frames(); i++)
        l += s.channels[0][i] * s.channels[0][i], r += s.channels[1][i] * s.channels[1][i];
    return (std::sqrt(r) - std::sqrt(l)) / (std::sqrt(r) + std::sqrt(l));
}

// Stereo, not near mono, yet holding together; and the two stage tunes put
// their leads on different sides.
TEST_F(Music, EachTuneHasAStereoPictureOfItsOwn)
{
    ASSERT_NE(data, nullptr);
    for (int i = 0; i < MUSIC_COUNT; i++) {
        double c = stereo_correlation(from_stereo16(render(i, TUNES[i].start_gain), RATE));
        EXPECT_LE(c, 0.85) << TUNES[i].name << " is nearly mono";
        EXPECT_GE(c, 0.3) << TUNES[i].name << " falls apart between the speakers";
    }
    double even = pan_of(from_stereo16(render(MUSIC_STAGE_EVEN, 1.0f, 0, 1u << LEAD_CHANNEL), RATE));
    double odd = pan_of(from_stereo16(render(MUSIC_STAGE_ODD, 1.0f, 0, 1u << LEAD_CHANNEL), RATE));
    EXPECT_LT(even * odd, 0) << "the leads stand on one side: " << even << ", " << odd;
    EXPECT_GE(std::min(std::fabs(even), std::fabs(odd)), 0.15) << even << ", " << odd;
}

// The menus' tune is calm, but not dark: a good share of its energy lies above
// 2 kHz, and it is no louder than the stage tunes.
TEST_F(Music, TheMenuTuneIsCalmButBright)
{
    ASSERT_NE(data, nullptr);
    Signal menu = from_stereo16(render(MUSIC_MENU, TUNES[MUSIC_MENU].start_gain), RATE);
    EXPECT_GE(energy_share_above(menu, 2000), 0.08);
    for (int stage : {MUSIC_STAGE_EVEN, MUSIC_STAGE_ODD})
        EXPECT_LE(integrated_loudness(menu),
                  integrated_loudness(from_stereo16(render(stage, TUNES[stage].start_gain), RATE)) + 0.5)
            << TUNES[stage].name;
}

// The stage tunes are in keys far apart: their pitched parts share little.
TEST_F(Music, TheStageTunesAreInDifferentKeys)
{
    ASSERT_NE(data, nullptr);
    std::vector<double> even = chroma(from_stereo16(render(MUSIC_STAGE_EVEN, 1.0f, 0, PITCHED), RATE));
    std::vector<double> odd = chroma(from_stereo16(render(MUSIC_STAGE_ODD, 1.0f, 0, PITCHED), RATE));
    EXPECT_LT(correlation(even, odd), 0.5);
}

// The chord symbols of a section, bar by bar.
std::vector<std::string> bars_of(const std::string &chords)
{
    std::vector<std::string> out(1);
    for (char c : chords) {
        if (c == '|')
            out.emplace_back();
        else if (c != ' ' || !out.back().empty())
            out.back() += c;
    }
    for (std::string &b : out)
        while (!b.empty() && b.back() == ' ')
            b.pop_back();
    return out;
}

// Each stage tune changes key; where a section plays earlier chords in a new
// key, the change is heard: the pitch classes of the earlier bars, moved by
// the section's shift, match its own best.
TEST_F(Music, EveryKeyChangeIsHeard)
{
    ASSERT_NE(data, nullptr);
    std::vector<TuneFile> scores = make_tunes();
    for (int i = 0; i < MUSIC_COUNT; i++) {
        const std::vector<Section> &sections = scores[size_t(i)].tune.sections;
        ItLayout l = layout(i);
        ASSERT_TRUE(l.problems.empty());
        Signal tonal = from_stereo16(render(i, 1.0f, 0, PITCHED), RATE);
        std::vector<int> first_bar;
        for (size_t k = 0, bar = 0; k < sections.size(); bar += size_t(sections[k].bars), k++)
            first_bar.push_back(int(bar));
        int changes = 0;
        for (size_t k = 0; k < sections.size(); k++) {
            if (sections[k].transpose == 0)
                continue;
            std::vector<std::string> own = bars_of(sections[k].chords);
            for (size_t e = 0; e < k; e++) {
                std::vector<std::string> earlier = bars_of(sections[e].chords);
                size_t same = 0;
                while (same < own.size() && same < earlier.size() && own[same] == earlier[same])
                    same++;
                if (sections[e].transpose != 0 || same < 4)
                    continue;
                auto at = [&](size_t section, size_t bar) { return l.seconds_at(int((first_bar[section] + bar) * 16)); };
                std::vector<double> before = chroma(tonal, at(e, 0), at(e, same));
                std::vector<double> after = chroma(tonal, at(k, 0), at(k, same));
                int best = 0;
                double best_r = -2;
                for (int shift = 0; shift < 12; shift++) {
                    std::vector<double> moved(12);
                    for (int p = 0; p < 12; p++)
                        moved[size_t((p + shift) % 12)] = before[size_t(p)];
                    double r = correlation(moved, after);
                    if (r > best_r)
                        best_r = r, best = shift;
                }
                EXPECT_EQ(best, ((sections[k].transpose % 12) + 12) % 12)
                    << TUNES[i].name << ": \"" << sections[k].name << "\" against \"" << sections[e].name << "\"";
                changes++;
                break;
            }
        }
        if (i != MUSIC_MENU) {
            EXPECT_GE(changes, 1) << TUNES[i].name << " never changes key";
        }
    }
}

// Run on through the loop, a tune leaves no hole and no step at its seam, and
// none of its pitched parts stops dead there.
TEST_F(Music, EachTuneLoopsWithoutASeam)
{
    ASSERT_NE(data, nullptr);
    for (int i = 0; i < MUSIC_COUNT; i++) {
        const double pass = double(render(i, TUNES[i].start_gain).size() / 2) / RATE;
        Signal twice = from_stereo16(render(i, TUNES[i].start_gain, pass + 2.0), RATE);
        const double loudness = integrated_loudness(twice);
        std::vector<double> blocks = block_loudness(twice, 0.4, 0.1);
        const size_t seam = size_t(std::lround(pass / 0.1));
        ASSERT_LT(seam + 12, blocks.size());
        for (size_t b = seam - 12; b <= seam + 8; b++)
            EXPECT_GT(blocks[b], loudness - 12.0) << TUNES[i].name << ": a hole " << (double(b) - seam) * 0.1
                                                  << " s from the seam";
        EXPECT_LT(std::fabs(blocks[seam] - blocks[seam - 4]), 6.0) << TUNES[i].name << ": a step at the seam";

        // Each pitched part alone: one that stops at the seam has faded out
        // before it, instead of stopping dead (which DUMB would spare the ears
        // a click of, but not the abrupt end).
        for (int ch = 0; ch < PITCHED_CHANNELS; ch++) {
            Signal part = from_stereo16(render(i, TUNES[i].start_gain, pass + 0.05, 1u << ch), RATE);
            double typical = power_db(part, pass - 2.5, 2.5), before = power_db(part, pass - 0.02, 0.02),
                   after = power_db(part, pass + 0.01, 0.02);
            if (after < before - 20.0) {
                EXPECT_LT(before, typical - 12.0) << TUNES[i].name << " channel " << ch + 1
                                                  << " stops dead at the seam";
            }
        }
    }
}

} // namespace
