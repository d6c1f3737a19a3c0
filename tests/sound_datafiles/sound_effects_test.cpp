// snd.dat as the game loads it: 31 mono samples in the game's order, each
// audible, unclipped and of a length that fits the moment it is played at.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fft.h"
#include "harness.h"
#include "play_state.h"
#include "sound.h"
#include "stage_set.h"
#include "stages/stages.h"

namespace {

// Seconds that each effect may last, and why. Ticks are 1/50 s.
struct EffectLimits {
    int index; // the game's SFX_* index
    const char *name;
    double min_seconds, max_seconds;
    double max_peak; // below 1.0 for sounds that repeat many times a second
    const char *moment;
};

// A row's index and the name the datafile gives the effect: the game's own.
#define EFFECT(index) index, #index

const EffectLimits EFFECTS[SFX_COUNT] = {
    {EFFECT(SFX_STEP_1), 0.03, 0.15, 0.6, "a footstep every 8 ticks"},
    {EFFECT(SFX_STEP_2), 0.03, 0.15, 0.6, "a footstep every 8 ticks"},
    {EFFECT(SFX_CROUCH), 0.17, 0.35, 1.0, "longer than the 8 ticks after which the intro's creature rewinds it"},
    {EFFECT(SFX_JUMP), 0.15, 0.55, 1.0, "sounds again 28 ticks after the take-off"},
    {EFFECT(SFX_CAUGHT), 0.2, 1.0, 1.0, "a flyer's catch"},
    {EFFECT(SFX_KILLED), 0.5, 3.0, 1.0, "the death lasts 151 ticks"},
    {EFFECT(SFX_FALL), 0.8, 2.8, 1.0, "the fall lasts 141 ticks"},
    {EFFECT(SFX_TRAP), 0.5, 3.0, 1.0, "the death lasts 151 ticks"},
    {EFFECT(SFX_BANNER), 0.5, 2.0, 1.0, "the banner lasts 100 ticks"},
    {EFFECT(SFX_STAGE_CLEAR), 8.0, 8.9, 1.0, "fills the nine-second wait and dies away before the banner"},
    {EFFECT(SFX_GAME_OVER), 1.5, 5.0, 1.0, "the game-over letters"},
    {EFFECT(SFX_ERASER), 0.03, 0.2, 0.6, "up to once a tick while cells are rubbed out"},
    {EFFECT(SFX_FUSE), 0.05, 0.6, 1.0, "a fuse tick every 32 ticks"},
    {EFFECT(SFX_EXPLOSION), 0.6, 2.4, 1.0, "the intro plays two, 60 ticks apart"},
    {EFFECT(SFX_PAINT), 0.02, 0.1, 0.7, "up to once a tick while cells are painted, three ticks long"},
    {EFFECT(SFX_FREEZE), 0.3, 2.0, 1.0, "a pick-up, and the looping volume preview"},
    {EFFECT(SFX_LIFT_1), 0.2, 0.84, 1.0, "the lift's arrival and shaking, 41 ticks"},
    {EFFECT(SFX_LIFT_2), 0.3, 1.94, 1.0, "from the shaking's end to the next lift sound, 97 ticks"},
    {EFFECT(SFX_LIFT_3), 0.2, 1.0, 1.0, "the doors open and the lift leaves, 28 ticks"},
    {EFFECT(SFX_BLOCK_SLIDE), 0.4, 8.0, 1.0, "a cell takes 24 ticks; stopped when the block stops"},
    {EFFECT(SFX_BLOCK_STOP), 0.1, 0.6, 1.0, "the block comes to rest"},
    {EFFECT(SFX_TRAP_SWITCH), 0.1, 0.8, 1.0, "a pick-up"},
    {EFFECT(SFX_EXTRA_LIFE), 0.3, 1.5, 1.0, "a pick-up"},
    {EFFECT(SFX_SHIELD), 0.3, 1.5, 1.0, "a pick-up"},
    {EFFECT(SFX_BONUS), 0.2, 1.0, 1.0, "a pick-up"},
    {EFFECT(SFX_LETTER), 0.2, 1.0, 1.0, "a pick-up"},
    {EFFECT(SFX_ENEMY_DESTROYED), 0.2, 1.0, 1.0, "a hunted enemy"},
    {EFFECT(SFX_INTRO_TITLE), 2.0, 6.5, 1.0, "the title sequence; cut off when its hold ends"},
    {EFFECT(SFX_INTRO_LAND), 0.15, 0.8, 1.0, "the painter hops 40 ticks after landing"},
    {EFFECT(SFX_INTRO_CHASE), 1.0, 4.32, 1.0, "the chase lasts up to 216 ticks"},
    {EFFECT(SFX_INTRO_CREATURE), 0.5, 2.72, 1.0, "the creature stands for 136 ticks"},
};

class SoundEffects : public ::testing::Test {
protected:
    static DATAFILE *data;
    static void SetUpTestSuite()
    {
        start_headless_allegro(32);
        data = load_datafile((data_dir() + "/snd.dat").c_str());
    }
    static void TearDownTestSuite()
    {
        if (data)
            unload_datafile(data);
        data = nullptr;
    }
    // The sample's values, -1..1.
    static std::vector<double> values(int index)
    {
        SAMPLE *s = static_cast<SAMPLE *>(data[index].dat);
        std::vector<double> v(s->len);
        for (unsigned long i = 0; i < s->len; i++)
            v[i] = s->bits == 16 ? (int(static_cast<unsigned short *>(s->data)[i]) - 32768) / 32768.0
                                 : (int(static_cast<unsigned char *>(s->data)[i]) - 128) / 128.0;
        return v;
    }
};

DATAFILE *SoundEffects::data = nullptr;

double rms(const std::vector<double> &v, size_t from, size_t count)
{
    double e = 0;
    for (size_t i = from; i < from + count; i++)
        e += v[i] * v[i];
    return std::sqrt(e / double(count));
}

TEST_F(SoundEffects, ThirtyOneMonoSamplesInTheGamesOrder)
{
    ASSERT_NE(data, nullptr) << "snd.dat is missing from " << data_dir();
    for (int i = 0; i < SFX_COUNT; i++) {
        ASSERT_EQ(EFFECTS[i].index, i) << EFFECTS[i].name;
        ASSERT_EQ(data[i].type, DAT_SAMPLE) << i;
        EXPECT_STREQ(get_datafile_property(&data[i], DAT_ID('N', 'A', 'M', 'E')), EFFECTS[i].name) << i;
        SAMPLE *s = static_cast<SAMPLE *>(data[i].dat);
        EXPECT_FALSE(s->stereo) << EFFECTS[i].name;
        EXPECT_TRUE(s->bits == 8 || s->bits == 16) << EFFECTS[i].name;
    }
    EXPECT_EQ(data[SFX_COUNT].type, DAT_END) << "exactly 31 objects";
}

TEST_F(SoundEffects, EachIsAudibleUnclippedAndFitsItsMoment)
{
    ASSERT_NE(data, nullptr);
    for (int i = 0; i < SFX_COUNT; i++) {
        const EffectLimits &e = EFFECTS[i];
        SAMPLE *s = static_cast<SAMPLE *>(data[i].dat);
        double seconds = double(s->len) / s->freq;
        EXPECT_GE(seconds, e.min_seconds) << e.name << ": " << e.moment;
        EXPECT_LE(seconds, e.max_seconds) << e.name << ": " << e.moment;

        std::vector<double> v = values(i);
        double peak = 0;
        for (double x : v)
            peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.2) << e.name << " is nearly silent";
        EXPECT_LT(peak, 0.999) << e.name << " clips";
        EXPECT_LE(peak, e.max_peak) << e.name << " is too loud for " << e.moment;
        EXPECT_GT(rms(v, 0, v.size()), 0.02) << e.name << " is too quiet overall";
        // No click where it starts; a one-shot also ends in silence.
        EXPECT_LT(std::fabs(v.front()), 0.02) << e.name << " starts with a jump";
        if (i != SFX_FREEZE) {
            EXPECT_LT(std::fabs(v.back()), 0.01) << e.name << " is cut off at its end";
        }
    }
}

TEST_F(SoundEffects, TheFreezePreviewLoopsWithoutAClick)
{
    ASSERT_NE(data, nullptr);
    SAMPLE *s = static_cast<SAMPLE *>(data[SFX_FREEZE].dat);
    // PLAYMODE_LOOP repeats the whole sample.
    EXPECT_EQ(s->loop_start, 0u);
    EXPECT_EQ(s->loop_end, s->len);

    std::vector<double> v = values(SFX_FREEZE);
    double largest_step = 0;
    for (size_t i = 1; i < v.size(); i++)
        largest_step = std::max(largest_step, std::fabs(v[i] - v[i - 1]));
    double seam = std::fabs(v.front() - v.back());
    EXPECT_LE(seam, largest_step) << "the step from the last sample to the first is a click";

    // The same level on both sides of the seam, over 10 ms.
    size_t n = size_t(s->freq / 100);
    double start = rms(v, 0, n), end = rms(v, v.size() - n, n);
    ASSERT_GT(start, 0.01);
    EXPECT_LT(std::fabs(20 * std::log10(end / start)), 1.5) << "start " << start << ", end " << end;
}

TEST_F(SoundEffects, TheCreatureCallIsMadeForTheRateItIsPlayedAt)
{
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(static_cast<SAMPLE *>(data[SFX_INTRO_CREATURE].dat)->freq, 17000);
}

// Root mean square of each stretch of `seconds`, in dB of full scale.
std::vector<double> envelope_db(const std::vector<double> &v, int rate, double seconds)
{
    std::vector<double> out;
    size_t n = size_t(seconds * rate);
    for (size_t at = 0; at + n <= v.size(); at += n)
        out.push_back(20 * std::log10(std::max(rms(v, at, n), 1e-9)));
    return out;
}

// The fanfare of a cleared stage fills the wait (STAGE_CLEAR_TICKS, with music
// and effects stopped) and ends on a held chord that dies away before the
// next stage's banner, which comes at the end of the wait.
TEST_F(SoundEffects, TheStageClearFanfareFillsTheWaitAndDiesAwayBeforeTheBanner)
{
    ASSERT_NE(data, nullptr);
    SAMPLE *s = static_cast<SAMPLE *>(data[SFX_STAGE_CLEAR].dat);
    const double wait = STAGE_CLEAR_TICKS / 50.0, seconds = double(s->len) / s->freq;
    EXPECT_LE(seconds, wait - 0.1) << "still sounding when the banner comes";
    EXPECT_GE(seconds, wait - 0.8) << "the wait ends in silence";

    std::vector<double> level = envelope_db(values(SFX_STAGE_CLEAR), s->freq, 0.1);
    ASSERT_GT(level.size(), 40u);
    // No gap anywhere until it dies away.
    for (size_t k = 0; k + 10 < level.size(); k++)
        EXPECT_GT(level[k], -40.0) << "silent at " << k * 0.1 << " s";
    // The held chord: over the last 2.5 s it only falls, to silence.
    const size_t hold = level.size() - 25;
    for (size_t k = hold + 1; k < level.size(); k++)
        EXPECT_LE(level[k], level[k - 1] + 1.0) << "something new at " << k * 0.1 << " s";
    EXPECT_LT(level.back(), level[hold] - 30.0) << "the chord does not die away";
}

// The longest ride a sliding block can make in any stage, in seconds: every
// state the stage's blocks can be pushed into, each push sliding its block
// over gap cells until a wall, a floor or another block stops it, 24 ticks a
// cell. A push comes from the painter stepping onto the block, so the cell
// behind the block must bear him: anything but a wall or an open gap. (Whether
// he can walk there is not asked: this is the most the game could ask of the
// sound.)
struct LongestRide {
    int stage = -1;
    double seconds = 0;
};

LongestRide longest_block_ride(const std::vector<StageDesign> &stages)
{
    LongestRide best;
    for (const StageDesign &st : stages) {
        auto inside = [&](int c, int r) { return c >= 0 && c < st.columns && r >= 0 && r < MAP_ROWS; };
        auto gap = [&](int c, int r) { return inside(c, r) && (st.at(c, r) == CELL_GAP || st.at(c, r) == CELL_BLOCK); };
        std::vector<int> start;
        for (int c = 0; c < st.columns; c++)
            for (int r = 0; r < MAP_ROWS; r++)
                if (st.at(c, r) == CELL_BLOCK)
                    start.push_back(c * MAP_ROWS + r);
        std::set<std::vector<int>> seen = {start};
        std::vector<std::vector<int>> todo = {start};
        while (!todo.empty()) {
            std::vector<int> blocks = todo.back();
            todo.pop_back();
            auto taken = [&](int c, int r) {
                return std::find(blocks.begin(), blocks.end(), c * MAP_ROWS + r) != blocks.end();
            };
            auto bears = [&](int c, int r) { return inside(c, r) && st.at(c, r) != CELL_WALL && (!gap(c, r) || taken(c, r)); };
            for (size_t i = 0; i < blocks.size(); i++)
                for (auto [dc, dr] : {std::pair{0, -1}, {1, 0}, {0, 1}, {-1, 0}}) {
                    int c = blocks[i] / MAP_ROWS, r = blocks[i] % MAP_ROWS, cells = 0;
                    if (!bears(c - dc, r - dr))
                        continue;
                    while (gap(c + dc, r + dr) && !taken(c + dc, r + dr))
                        c += dc, r += dr, cells++;
                    if (cells == 0)
                        continue;
                    if (cells * 24 / 50.0 > best.seconds)
                        best = {st.index, cells * 24 / 50.0};
                    std::vector<int> next = blocks;
                    next[i] = c * MAP_ROWS + r;
                    if (seen.insert(next).second)
                        todo.push_back(next);
                }
        }
    }
    return best;
}

// The slide is not looped and the block stops it when it comes to rest: it
// must still sound at full strength at the end of the longest ride.
TEST_F(SoundEffects, TheBlockSlideOutlastsTheLongestRide)
{
    ASSERT_NE(data, nullptr);
    std::vector<StageDesign> stages;
    std::vector<std::string> errors;
    ASSERT_TRUE(read_and_check_stages(STAGE_MAPS_DIR, stages, errors)) << (errors.empty() ? "" : errors[0]);
    LongestRide ride = longest_block_ride(stages);
    ASSERT_GT(ride.seconds, 0.0) << "no stage has a block";

    SAMPLE *s = static_cast<SAMPLE *>(data[SFX_BLOCK_SLIDE].dat);
    std::vector<double> level = envelope_db(values(SFX_BLOCK_SLIDE), s->freq, 0.1);
    std::vector<double> steady(level.begin() + 2, level.begin() + long(std::min(level.size(), size_t(20))));
    std::sort(steady.begin(), steady.end());
    const double full = steady[steady.size() / 2];
    size_t k = 2;
    while (k < level.size() && level[k] > full - 3.0)
        k++;
    EXPECT_GE(k * 0.1, ride.seconds + 0.1)
        << "the slide fades at " << k * 0.1 << " s; stage " << ride.stage << " has a ride of " << ride.seconds << " s";
}

// A picture of a sound: its energy in octave bands from 100 Hz, over 16
// frames of 40 ms, scaled to length 1.
std::vector<double> fingerprint(const std::vector<double> &v, int rate)
{
    const double PI = 3.14159265358979323846;
    const size_t n = 1024, frames = 16;
    std::vector<double> out;
    for (size_t f = 0; f < frames; f++) {
        size_t start = f * size_t(rate) / 25;
        std::vector<std::complex<double>> a(n);
        for (size_t i = 0; i < n; i++)
            a[i] = (start + i < v.size() ? v[start + i] : 0.0) * (0.5 - 0.5 * std::cos(2 * PI * double(i) / n));
        fft(a);
        std::vector<double> bands(8, 0.0);
        for (size_t k = 1; k < n / 2; k++) {
            double hz = double(k) * rate / double(n);
            if (hz >= 100)
                bands[size_t(std::min(int(std::log2(hz / 100.0)), 7))] += std::norm(a[k]);
        }
        for (double b : bands)
            out.push_back(std::sqrt(b));
    }
    double len = 0;
    for (double x : out)
        len += x * x;
    for (double &x : out)
        x /= std::sqrt(len);
    return out;
}

TEST_F(SoundEffects, ThePickUpsSoundUnlikeEachOther)
{
    ASSERT_NE(data, nullptr);
    const int pickups[7] = {SFX_FREEZE, SFX_TRAP_SWITCH, SFX_EXTRA_LIFE, SFX_SHIELD,
                            SFX_BONUS,  SFX_LETTER,      SFX_ENEMY_DESTROYED};
    std::vector<std::vector<double>> prints;
    for (int p : pickups)
        prints.push_back(fingerprint(values(p), static_cast<SAMPLE *>(data[p].dat)->freq));
    for (size_t a = 0; a < prints.size(); a++)
        for (size_t b = a + 1; b < prints.size(); b++) {
            double dot = 0;
            for (size_t i = 0; i < prints[a].size(); i++)
                dot += prints[a][i] * prints[b][i];
            EXPECT_LT(dot, 0.85) << EFFECTS[pickups[a]].name << " and " << EFFECTS[pickups[b]].name
                                 << " sound too much alike";
        }
}

} // namespace
