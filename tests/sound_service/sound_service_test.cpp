// The sound service without a sound device (Allegro's silent driver), the
// message for a missing datafile, and the library calls that can fail, which
// are replaced at link time so that their failures can be staged.
#include <aldumb.h>
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "harness.h"
#include "sound.h"
#include "sound_fixture.h"

namespace {

bool voices_fail = false;
int start_failures_left = 0; // al_start_duh fails this many more times
int start_calls = 0, poll_calls = 0;

} // namespace

extern "C" int __real_allocate_voice(const SAMPLE *spl);
extern "C" int __wrap_allocate_voice(const SAMPLE *spl)
{
    return voices_fail ? -1 : __real_allocate_voice(spl);
}

extern "C" AL_DUH_PLAYER *__real_al_start_duh(DUH *, int, long, float, long, int);
extern "C" AL_DUH_PLAYER *__wrap_al_start_duh(DUH *duh, int channels, long pos, float volume,
                                              long bufsize, int freq)
{
    start_calls++;
    if (start_failures_left > 0) {
        start_failures_left--;
        return nullptr;
    }
    return __real_al_start_duh(duh, channels, pos, volume, bufsize, freq);
}

extern "C" int __real_al_poll_duh(AL_DUH_PLAYER *);
extern "C" int __wrap_al_poll_duh(AL_DUH_PLAYER *dp)
{
    poll_calls++;
    return __real_al_poll_duh(dp);
}

namespace {

// Allegro with no devices at all and the game's sound over the test datafiles.
void start_silent(const std::string &name)
{
    start_headless_allegro();
    enter_sound_test_dir(name);
    start_calls = poll_calls = 0;
    ASSERT_TRUE(init_sound());
}

std::string current_dir()
{
    char dir[4096];
    return getcwd(dir, sizeof dir) ? dir : "";
}

TEST(SoundService, BothDatafilesAreLoadedFromTheCurrentDirectory)
{
    start_silent("loads");
    ASSERT_NE(music_data, nullptr);
    ASSERT_NE(effects_data, nullptr);
    for (int i = 0; i < MUSIC_COUNT; i++) {
        EXPECT_EQ(music_data[i].type, DUMB_DAT_IT) << i;
        ASSERT_NE(music_data[i].dat, nullptr) << i;
        // 0.96 s until the tune starts over, in 65536ths of a second.
        EXPECT_NEAR(duh_get_length(static_cast<DUH *>(music_data[i].dat)) / 65536.0,
                    8 * TUNE_STEP_SECONDS, 0.01) << i;
    }
    for (int i = 0; i < SFX_COUNT; i++) {
        ASSERT_EQ(effects_data[i].type, DAT_SAMPLE) << i;
        EXPECT_EQ(static_cast<SAMPLE *>(effects_data[i].dat)->freq, SAMPLE_RATE) << i;
    }
    EXPECT_EQ(static_cast<SAMPLE *>(effects_data[TEST_LONG].dat)->len,
              unsigned(LONG_SECONDS * SAMPLE_RATE));
    EXPECT_TRUE(allegro_messages.empty());

    shutdown_sound();
    EXPECT_EQ(music_data, nullptr);
    EXPECT_EQ(effects_data, nullptr);
}

TEST(SoundService, AMissingOrUnreadableDatafileIsNamedAndNothingStaysLoaded)
{
    // Not among them: a datafile with a damaged module inside, on which Allegro
    // 4.4's load_datafile frees a block twice before it returns null.
    const struct {
        DatafileFault fault;
        const char *file;
    } cases[] = {
        {NO_MUSIC_FILE, "msc.dat"},
        {MUSIC_NOT_A_DATAFILE, "msc.dat"},
        {NO_EFFECTS_FILE, "snd.dat"},
        {TOO_FEW_EFFECTS, "snd.dat"},
    };
    start_headless_allegro();
    for (const auto &k : cases) {
        SCOPED_TRACE(k.fault);
        enter_sound_test_dir("missing", k.fault);
        std::string dir = current_dir();
        allegro_messages.clear();
        testing::internal::CaptureStderr();
        bool ok = init_sound();
        std::string err = testing::internal::GetCapturedStderr();

        EXPECT_FALSE(ok);
        EXPECT_EQ(music_data, nullptr);
        EXPECT_EQ(effects_data, nullptr);
        ASSERT_EQ(allegro_messages.size(), 1u);
        const std::string &m = allegro_messages[0];
        EXPECT_NE(m.find(std::string("\"") + k.file + "\""), std::string::npos) << m;
        EXPECT_NE(m.find(dir), std::string::npos) << m;
        EXPECT_NE(err.find(m), std::string::npos) << "the same text on stderr: " << err;
        // Two lines: the Spanish sentence, a real line break, the English one.
        std::string file = std::string("\"") + k.file + "\"";
        EXPECT_EQ(m, "No se ha podido leer " + file + " en " + dir + ".\nCould not read " + file +
                         " in " + dir + ".");
    }
}

TEST(SoundService, EffectsVolumePercentagesBecomeVoiceLevels)
{
    const struct {
        unsigned percent;
        int level;
    } cases[] = {{0, 0}, {1, 2}, {20, 51}, {40, 102}, {50, 127}, {60, 153}, {80, 204}, {99, 252}, {100, 255}};
    for (const auto &k : cases) {
        set_effects_volume(k.percent, -1);
        EXPECT_EQ(effects_level, k.level) << k.percent << "%";
    }
}

// The sound service as the program starts. Its globals are constant-initialised,
// so this copy, made while the test program itself starts, sees them before any
// test has touched them.
struct ServiceState {
    float music_gain;
    unsigned char effects_level;
    AL_DUH_PLAYER *music_player;
    EffectSlot effect_slots[EFFECT_SLOT_COUNT];
};

ServiceState service_state()
{
    ServiceState s{music_gain, effects_level, music_player, {}};
    std::copy(std::begin(effect_slots), std::end(effect_slots), s.effect_slots);
    return s;
}

const ServiceState AT_START = service_state();

TEST(SoundService, NothingCanSoundUntilTheVolumesAreSet)
{
    EXPECT_EQ(AT_START.music_gain, 0.0f);
    EXPECT_EQ(AT_START.effects_level, 0);
    EXPECT_EQ(AT_START.music_player, nullptr);
    for (const EffectSlot &s : AT_START.effect_slots)
        EXPECT_EQ(s.busy, 0);
    // The same state now, whatever the tests before this one played: no tune,
    // no effect, both volumes as before the settings are applied.
    stop_music();
    stop_all_effects();
    set_music_volume(0);
    set_effects_volume(0, -1);
    start_silent("unset");
    play_music(MUSIC_MENU);
    EXPECT_EQ(music_player, nullptr);
    EXPECT_EQ(play_effect(SFX_BANNER, 0), -1);
}

TEST(SoundService, MusicVolumePercentagesBecomeGains)
{
    const struct {
        unsigned char percent;
        float gain;
    } cases[] = {{100, 1.0f}, {50, 0.5f}, {1, 0.01f}, {30, 0.3f}, {0, 0.0f}};
    for (const auto &k : cases) {
        set_music_volume(k.percent);
        EXPECT_EQ(music_gain, k.gain) << int(k.percent) << "%";
    }
}

TEST(SoundService, WithoutASoundDeviceEverythingRunsSilent)
{
    start_silent("silent");
    set_music_volume(100);
    set_effects_volume(100, -1);
    for (int frame = 0; frame < 20; frame++)
        play_music(frame < 10 ? MUSIC_MENU : MUSIC_STAGE_ODD);
    set_music_volume(50);
    stop_music();
    EXPECT_EQ(music_player, nullptr);

    for (int index = 0; index < SFX_COUNT; index++) {
        int slot = play_effect(index, index == SFX_FREEZE ? PLAYMODE_LOOP : 0);
        ASSERT_GE(slot, -1);
        ASSERT_LT(slot, EFFECT_SLOT_COUNT);
        if (slot >= 0) {
            EXPECT_EQ(voice_get_position(effect_slots[slot].voice), -1) << "nothing sounds";
            rewind_effect(slot);
            set_effects_volume(50, slot);
        }
        // What the silent driver hands out never sounds, so it is reclaimed at once.
        int busy = 0;
        for (const EffectSlot &s : effect_slots)
            busy += s.busy;
        EXPECT_LE(busy, 1) << index;
        stop_effect(index % 2 ? slot : -1);
    }
    stop_all_effects();
    for (const EffectSlot &s : effect_slots)
        EXPECT_EQ(s.busy, 0);
    set_music_volume(0);
    shutdown_sound();
}

TEST(SoundService, AnEffectWithoutAVoiceIsNotStarted)
{
    start_silent("novoice");
    set_effects_volume(100, -1);
    voices_fail = true;
    EXPECT_EQ(play_effect(SFX_BANNER, 0), -1);
    EXPECT_EQ(effect_slots[0].busy, 0) << "the slot stays free";
    EXPECT_EQ(effect_slots[0].voice, -1);
    voices_fail = false;
    EXPECT_EQ(play_effect(SFX_BANNER, 0), 0);
    EXPECT_EQ(effect_slots[0].busy, 1);
    stop_all_effects();
}

TEST(SoundService, ATuneThatCannotStartIsTriedAgainAtTheNextFrame)
{
    start_silent("nostart");
    set_music_volume(100);
    start_failures_left = 3;
    for (int frame = 0; frame < 3; frame++) {
        play_music(MUSIC_MENU);
        EXPECT_EQ(music_player, nullptr) << frame;
    }
    EXPECT_EQ(start_calls, 3);
    play_music(MUSIC_MENU);
    EXPECT_NE(music_player, nullptr);
    play_music(MUSIC_MENU);
    EXPECT_EQ(start_calls, 4) << "a tune that plays is not started again";
    EXPECT_EQ(poll_calls, 5) << "every call feeds the stream";
    stop_music();
}

TEST(SoundService, AtMusicVolumeZeroTheStreamIsNeitherStartedNorFed)
{
    start_silent("mute");
    set_music_volume(0);
    for (int frame = 0; frame < 5; frame++)
        play_music(MUSIC_STAGE_EVEN);
    EXPECT_EQ(start_calls, 0);
    EXPECT_EQ(poll_calls, 0);
    EXPECT_EQ(music_player, nullptr);
}

} // namespace
