// The balance of the game's sounds as a player hears them: the effects of
// snd.dat as a centred voice plays them at full effects volume, the tunes of
// msc.dat as DUMB renders them at the gain the game starts each with at full
// music volume (in Allegro's mixer both meet at the same scale). Loudness is
// K-weighted, as EBU R128 measures it.
#include <allegro.h>
#include <aldumb.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "harness.h"
#include "loudness.h"
#include "mix.h"
#include "sound.h"

namespace {

constexpr int RATE = 44100;
// The sound service's start gains at full music volume: 0.3 and 0.6 louder
// for the stage tunes.
const float START_GAIN[MUSIC_COUNT] = {1.3f, 1.6f, 1.0f};

class Mix : public ::testing::Test {
protected:
    static DATAFILE *effects, *music;
    static std::vector<Signal> tunes; // one pass of each, at its start gain

    static void SetUpTestSuite()
    {
        start_headless_allegro(32);
        std::string dir = std::filesystem::absolute(data_dir()).string();
        std::string work = fresh_test_dir("mix"); // DUMB may leave files in the current directory
        if (chdir(work.c_str()) != 0)
            return;
        dumb_register_dat_it(DUMB_ID('I', 'T', ' ', ' '));
        effects = load_datafile((dir + "/snd.dat").c_str());
        music = load_datafile((dir + "/msc.dat").c_str());
        for (int i = 0; music && i < MUSIC_COUNT; i++)
            tunes.push_back(render(static_cast<DUH *>(music[i].dat), START_GAIN[i]));
    }
    static void TearDownTestSuite()
    {
        if (effects)
            unload_datafile(effects);
        if (music)
            unload_datafile(music);
        effects = music = nullptr;
        tunes.clear();
    }

    static Signal render(DUH *duh, float gain)
    {
        DUH_SIGRENDERER *sr = duh_start_sigrenderer(duh, 0, 2, 0);
        dumb_it_set_loop_callback(duh_get_it_sigrenderer(sr), dumb_it_callback_terminate, nullptr);
        std::vector<short> all, block(4096 * 2);
        for (int guard = 0; guard < 10000; guard++) {
            long n = duh_render(sr, 16, 0, gain, 65536.0f / RATE, 4096, block.data());
            all.insert(all.end(), block.begin(), block.begin() + n * 2);
            if (n < 4096)
                break;
        }
        duh_end_sigrenderer(sr);
        return from_stereo16(all, RATE);
    }

    // The effect as a centred voice plays it.
    static Signal effect(int index)
    {
        SAMPLE *s = static_cast<SAMPLE *>(effects[index].dat);
        std::vector<double> v(s->len);
        for (unsigned long i = 0; i < s->len; i++)
            v[i] = s->bits == 16 ? (int(static_cast<unsigned short *>(s->data)[i]) - 32768) / 32768.0
                                 : (int(static_cast<unsigned char *>(s->data)[i]) - 128) / 128.0;
        return centred(v, s->freq);
    }
};

DATAFILE *Mix::effects = nullptr;
DATAFILE *Mix::music = nullptr;
std::vector<Signal> Mix::tunes;

TEST_F(Mix, EveryEffectIsWithinAFewLUOfTheOthersOfItsClass)
{
    ASSERT_NE(effects, nullptr);
    std::set<int> seen;
    for (const EffectClass &c : effect_classes()) {
        double lo = 1e9, hi = -1e9;
        for (int e : c.effects) {
            EXPECT_TRUE(seen.insert(e).second) << "effect " << e << " is in two classes";
            double l = max_momentary_loudness(effect(e));
            lo = std::min(lo, l), hi = std::max(hi, l);
        }
        EXPECT_LE(hi - lo, 3.0) << c.name << ": " << lo << " to " << hi << " LUFS";
    }
    EXPECT_EQ(seen.size(), size_t(SFX_COUNT)) << "every effect belongs to a class";
}

TEST_F(Mix, TheBombsBlastIsAsLoudAsAnythingInTheGame)
{
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(tunes.size(), size_t(MUSIC_COUNT));
    const double blast = max_momentary_loudness(effect(SFX_EXPLOSION));
    for (int e = 0; e < SFX_COUNT; e++) {
        if (e != SFX_EXPLOSION) {
            EXPECT_GE(blast, max_momentary_loudness(effect(e))) << "effect " << e << " is louder than the blast";
        }
    }
    for (int t = 0; t < MUSIC_COUNT; t++)
        EXPECT_GE(blast, max_momentary_loudness(tunes[size_t(t)]) + 3.0) << "tune " << t;
}

// Painting is what the player does all the time: its sound must come through
// the stage tunes where they are loudest (the octave band of the tune's
// highest K-weighted level). Its loudest 50 ms there against the tune's loud
// moments there (the 90th percentile of its 50 ms stretches).
TEST_F(Mix, ThePaintSoundIsHeardThroughTheStageTunes)
{
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(tunes.size(), size_t(MUSIC_COUNT));
    const Signal paint = effect(SFX_PAINT);
    for (int t : {MUSIC_STAGE_EVEN, MUSIC_STAGE_ODD}) {
        const Signal &tune = tunes[size_t(t)];
        double best = -1e9, centre = 0;
        for (double c : OCTAVE_CENTRES) {
            Signal band = octave_band(tune, c);
            for (auto &ch : band.channels)
                ch = k_weighted(ch, tune.rate);
            if (power_db(band) > best)
                best = power_db(band), centre = c;
        }
        Signal band = octave_band(tune, centre);
        std::vector<double> levels;
        for (double at = 0; at + 0.05 <= band.seconds(); at += 0.05)
            levels.push_back(power_db(band, at, 0.05));
        std::sort(levels.begin(), levels.end());
        double tune_level = levels[levels.size() * 9 / 10];
        double paint_level = max_window_power_db(octave_band(paint, centre), 0.05);
        EXPECT_GE(paint_level, tune_level + 3.0)
            << "tune " << t << ", the " << centre << " Hz band: paint " << paint_level << " dB, tune " << tune_level;
    }
}

} // namespace
