// The sound service against a real sound device: the capture device of
// scripts/test, which records everything the mixer plays into a WAV file that
// each test reads back.
#include <aldumb.h>
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>

#include "harness.h"
#include "sound.h"
#include "sound_fixture.h"

namespace {

// Allegro under the X server (so that its ALSA driver is there), the game's
// sound brought up over the test datafiles, and a recording of its own.
class SoundDevice : public ::testing::Test {
protected:
    // Path of this test's recording: SetUp obtains it, and finish() reads the file back once the
    // device is closed.
    std::string wav;
    // Zero of the time scale that now() shares with the recording, so a time noted by a test can
    // be compared with a span found in the WAV.
    std::chrono::steady_clock::time_point t0;

    // Every step here needs the one before it. A failed ASSERT ends SetUp and GoogleTest then
    // skips the test's body, so the tests can rely on an open device.
    void SetUp() override
    {
        require_display();
        // The running test's name is passed on, so that each test reads its own recording and not
        // another's.
        wav = enter_sound_test_dir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_EQ(allegro_init(), 0);
        t0 = std::chrono::steady_clock::now(); // the recording starts with install_sound
        ASSERT_TRUE(init_sound());
        ASSERT_NE(digi_driver, nullptr);
        // A driver pointer alone does not prove that there is a device, so the voice count is
        // checked too.
        ASSERT_EQ(digi_driver->voices, 8) << "no sound device: " << digi_driver->name;
    }

    // Seconds since the recording started.
    double now() const
    {
        // The steady clock is not moved by changes to the system time, which would shift the
        // expected spans.
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }

    // Closes the device, which completes the WAV, and reads it.
    Capture finish()
    {
        // After this no voice can be queried any more, so tests make their checks on slots and
        // voices before they call finish().
        remove_sound();
        return read_capture(wav);
    }

    // Offset in samples of the voice the slot names, or -1 once that voice has ended. It does not
    // look at busy, so it also answers for a stopped slot, which keeps its voice number. The index
    // is not checked.
    static int position(int slot) { return voice_get_position(effect_slots[slot].voice); }
};

// The two levels are apart on purpose: a stray level of 100 does not count as sound, yet it still
// fails a check for silence.
const int LOUD = 200;  // what counts as sound in the recording
const int QUIET = 50;  // and as silence
// A beep played at 0.30 s may begin in the recording from 0.27 to 0.42 s. LATE is also added to
// the start of level measurements, to keep the sound from before a change out of them.
const double EARLY = 0.03, LATE = 0.12; // how far the recording may lead or lag the calls

TEST_F(SoundDevice, AnEffectIsHeardWhileItPlaysAndNothingElseIs)
{
    // Slot -1 means that no sounding voice is changed; only effects played later get this volume.
    set_effects_volume(100, -1);
    // Leaves a silent stretch in front of the beep for the check on silence below.
    sleep_seconds(0.3);
    double beep_at = now();
    ASSERT_EQ(play_effect(TEST_BEEP, 0), 0);
    sleep_seconds(0.4);
    // A silent sample goes through the same path as the beep but must add no second span. Its slot
    // is left open, because it depends on whether the beep has ended.
    ASSERT_GE(play_effect(TEST_SILENCE, 0), 0);
    sleep_seconds(0.4);
    Capture c = finish();

    ASSERT_GT(c.left.size(), size_t(c.rate)) << "a second of recording at least";
    auto spans = c.loud_spans(LOUD);
    ASSERT_EQ(spans.size(), 1u) << "only the beep is heard";
    // This allows LATE both ways; the next check narrows the early side to EARLY.
    EXPECT_NEAR(spans[0].first, beep_at, LATE) << "the beep sounds when it is played";
    EXPECT_GE(spans[0].first, beep_at - EARLY);
    // Both ends come from the recording, so the delay between call and sound cancels out and 20 ms
    // is enough.
    EXPECT_NEAR(spans[0].second - spans[0].first, BEEP_SECONDS, 0.02);
    EXPECT_NEAR(c.pitch(spans[0].first, spans[0].second), BEEP_HZ, BEEP_HZ * 0.01);
    // The 5 ms margins keep the beep's own edges out of the silence; the end of 1e9 stands for the
    // rest of the recording.
    EXPECT_LT(c.peak(0, spans[0].first - 0.005), QUIET) << "silence before the beep";
    EXPECT_LT(c.peak(spans[0].second + 0.005, 1e9), QUIET) << "silence after it";
}

TEST_F(SoundDevice, ATuneIsHeardUntilItsVolumeIsZeroAndThenStartsAgainFromItsBeginning)
{
    set_music_volume(100);
    sleep_seconds(0.3);
    double first_at = now();
    // Long enough to reach the third note, whose pitch is checked at the end.
    feed_music(MUSIC_MENU, 0.7);
    ASSERT_NE(music_player, nullptr);

    set_music_volume(0);
    double stopped_at = now();
    EXPECT_EQ(music_player, nullptr) << "volume 0 stops and forgets the player";
    // Also makes the gap that parts the two spans in the recording.
    feed_music(MUSIC_MENU, 0.4);
    EXPECT_EQ(music_player, nullptr) << "nothing starts while the volume is 0";

    set_music_volume(100);
    sleep_seconds(0.3);
    EXPECT_EQ(music_player, nullptr) << "a new volume alone starts nothing";
    double second_at = now();
    feed_music(MUSIC_MENU, 0.5);
    EXPECT_NE(music_player, nullptr);
    stop_music();
    double stopped_again_at = now();
    EXPECT_EQ(music_player, nullptr);
    sleep_seconds(0.3);
    Capture c = finish();

    auto spans = c.loud_spans(LOUD);
    ASSERT_EQ(spans.size(), 2u) << "the tune, silence, the tune again";
    EXPECT_NEAR(spans[0].first, first_at, LATE);
    EXPECT_NEAR(spans[0].second, stopped_at, LATE) << "silence follows volume 0";
    EXPECT_NEAR(spans[1].first, second_at, LATE);
    EXPECT_NEAR(spans[1].second, stopped_again_at, LATE) << "and stop_music";
    EXPECT_LT(c.peak(spans[0].second + 0.005, spans[1].first - 0.005), QUIET);
    EXPECT_LT(c.peak(spans[1].second + 0.005, 1e9), QUIET);

    // The notes: C-5 first; the third note (G-5) was playing when the volume
    // went to 0; the tune starts again with C-5, not where it stopped.
    double first = spans[0].first, second = spans[1].first;
    // Note times count from the start of the span, not from the call, so the device's delay does
    // not matter. The first 20 ms are skipped to stay clear of the note's onset.
    EXPECT_NEAR(c.pitch(first + 0.02, first + 0.2), TUNE_NOTE_HZ[0], 5);
    // The first two notes last two steps each, so the second is measured between steps 2 and 4.
    EXPECT_NEAR(c.pitch(first + 2 * TUNE_STEP_SECONDS + 0.02, first + 4 * TUNE_STEP_SECONDS - 0.02),
                TUNE_NOTE_HZ[1], 5);
    EXPECT_NEAR(c.pitch(first + 4 * TUNE_STEP_SECONDS + 0.02, spans[0].second - 0.01),
                TUNE_NOTE_HZ[2], 5);
    EXPECT_NEAR(c.pitch(second + 0.02, second + 0.2), TUNE_NOTE_HZ[0], 5);
}

TEST_F(SoundDevice, TunesStartAtTheMusicVolumeAndTheStageTunesLouder)
{
    // The stage tunes' extra is added, not multiplied: 0.3 for the even tune and 0.6 for the odd
    // one. At 50% the even tune starts at 0.5 + 0.3 = 0.8, where a factor of 1.3 would give 0.65.
    const struct {
        unsigned char percent;
        int tune;
        float start_volume;
    } cases[] = {
        {100, MUSIC_STAGE_EVEN, 1.3f}, {100, MUSIC_STAGE_ODD, 1.6f}, {100, MUSIC_MENU, 1.0f},
        {50, MUSIC_STAGE_EVEN, 0.8f},  {50, MUSIC_STAGE_ODD, 1.1f},  {50, MUSIC_MENU, 0.5f},
    };
    for (const auto &k : cases) {
        // Without the cast the unsigned char would be printed as a character.
        SCOPED_TRACE(testing::Message() << int(k.percent) << "% tune " << k.tune);
        set_music_volume(k.percent);
        play_music(k.tune);
        AL_DUH_PLAYER *player = music_player;
        ASSERT_NE(player, nullptr);
        EXPECT_FLOAT_EQ(al_duh_get_volume(player), k.start_volume);

        // A tune that plays is left alone by play_music, whatever the index.
        play_music((k.tune + 1) % MUSIC_COUNT);
        // The same pointer shows that the player was kept, not replaced by one for the other tune.
        EXPECT_EQ(music_player, player);
        EXPECT_FLOAT_EQ(al_duh_get_volume(player), k.start_volume);

        // A new volume is applied as it is, without the stage tunes' extra.
        set_music_volume(k.percent);
        // At 50% the even tune drops from 0.8 to 0.5 here.
        EXPECT_FLOAT_EQ(al_duh_get_volume(music_player), k.percent / 100.0f);
        // Needed between cases: while a player exists, play_music would leave it alone and the
        // next start volume would not be seen.
        stop_music();
        EXPECT_EQ(music_player, nullptr);
    }
}

TEST_F(SoundDevice, ANinthEffectWhileEightSoundIsNotStarted)
{
    set_effects_volume(100, -1);
    // Slots are given out from 0 upwards, and the long effect keeps each one occupied until the
    // ninth is tried.
    for (int i = 0; i < EFFECT_SLOT_COUNT; i++)
        ASSERT_EQ(play_effect(TEST_LONG, 0), i);
    EXPECT_EQ(play_effect(TEST_BEEP, 0), -1);
    for (int i = 0; i < EFFECT_SLOT_COUNT; i++) {
        EXPECT_EQ(effect_slots[i].busy, 1) << i;
        EXPECT_GE(position(i), 0) << "slot " << i << " still sounds";
    }

    // The voice numbers are noted before the stop, so the check on silence does not depend on what
    // the stop leaves in the slots.
    int voices[EFFECT_SLOT_COUNT];
    for (int i = 0; i < EFFECT_SLOT_COUNT; i++)
        voices[i] = effect_slots[i].voice;
    stop_all_effects();
    for (int i = 0; i < EFFECT_SLOT_COUNT; i++) {
        EXPECT_EQ(effect_slots[i].busy, 0) << i;
        EXPECT_EQ(voice_get_position(voices[i]), -1) << "slot " << i << " was silenced";
    }
    EXPECT_EQ(play_effect(TEST_BEEP, 0), 0) << "all eight are free again";
}

TEST_F(SoundDevice, AnEndedEffectsSlotGoesToTheNextEffectUpToTheFirstFreeSlot)
{
    set_effects_volume(100, -1);
    // The blips sit in slots 3 and 5 with a long effect between them, which shows how far the scan
    // for a free slot goes.
    const int plays[EFFECT_SLOT_COUNT] = {TEST_LONG, TEST_LONG, TEST_LONG, TEST_BLIP,
                                          TEST_LONG, TEST_BLIP, TEST_LONG, TEST_LONG};
    for (int i = 0; i < EFFECT_SLOT_COUNT; i++)
        ASSERT_EQ(play_effect(plays[i], 0), i);
    sleep_seconds(BLIP_SECONDS + 0.15);
    ASSERT_EQ(position(3), -1) << "the blip in slot 3 has ended";
    ASSERT_EQ(position(5), -1);
    for (int i : {0, 1, 2, 4, 6, 7})
        ASSERT_GE(position(i), 0) << "slot " << i << " still sounds";
    // An ended voice does not clear busy by itself; play_effect does that while it looks for a
    // slot.
    EXPECT_EQ(effect_slots[3].busy, 1) << "nothing is reclaimed until an effect is played";

    EXPECT_EQ(play_effect(TEST_BEEP, 0), 3);
    EXPECT_GE(position(3), 0);
    EXPECT_EQ(effect_slots[5].busy, 1) << "the scan stopped at slot 3";
    // This scan passes slot 3, busy again with the beep, and reclaims slot 5. After that all eight
    // sound, so the next call gets -1.
    EXPECT_EQ(play_effect(TEST_BEEP, 0), 5);
    EXPECT_EQ(play_effect(TEST_BEEP, 0), -1);
    stop_all_effects();
}

TEST_F(SoundDevice, TheIntroCreaturePlaysAt17000Hz)
{
    set_effects_volume(100, -1);
    sleep_seconds(0.2);
    int beep = play_effect(TEST_BEEP, 0);
    ASSERT_EQ(beep, 0);
    EXPECT_EQ(voice_get_frequency(effect_slots[beep].voice), SAMPLE_RATE) << "its own rate";
    // Lets the beep end first, so that the two tones form separate spans.
    sleep_seconds(0.4);
    int creature = play_effect(SFX_INTRO_CREATURE, 0);
    ASSERT_GE(creature, 0);
    EXPECT_EQ(voice_get_frequency(effect_slots[creature].voice), 17000);
    sleep_seconds(0.7);
    Capture c = finish();

    auto spans = c.loud_spans(LOUD);
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(c.pitch(spans[0].first, spans[0].second), BEEP_HZ, BEEP_HZ * 0.01);
    // The same tone, slowed from 22050 to 17000 samples a second.
    const double slower = 17000.0 / SAMPLE_RATE;
    // Playing slower lowers the pitch by the same factor that lengthens the sound: 17000 / 22050
    // is about 0.77, so one second of samples would last about 1.3 s.
    EXPECT_NEAR(c.pitch(spans[1].first, spans[1].second), BEEP_HZ * slower, BEEP_HZ * 0.01);
    EXPECT_NEAR(spans[1].second - spans[1].first, CREATURE_SECONDS / slower, 0.02);
}

TEST_F(SoundDevice, NoEffectStartsAtEffectsVolumeZero)
{
    set_effects_volume(0, -1);
    sleep_seconds(0.1);
    // The casts give the list a single type, which the loop needs to deduce it.
    for (int index : {int(TEST_BEEP), int(TEST_LONG), int(SFX_INTRO_CREATURE)})
        EXPECT_EQ(play_effect(index, 0), -1) << index;
    for (int i = 0; i < EFFECT_SLOT_COUNT; i++) {
        EXPECT_EQ(effect_slots[i].busy, 0) << i;
        EXPECT_EQ(effect_slots[i].voice, -1) << "slot " << i << " never had a voice";
    }
    // The library hands out its lowest free voice: none was taken.
    int voice = allocate_voice(static_cast<SAMPLE *>(effects_data[TEST_BEEP].dat));
    EXPECT_EQ(voice, 0);
    deallocate_voice(voice);
    sleep_seconds(0.3);
    Capture c = finish();
    EXPECT_LT(c.peak(0, 1e9), QUIET);
}

TEST_F(SoundDevice, StopAndRewindTouchOnlyBusySlots)
{
    set_effects_volume(100, -1);
    ASSERT_EQ(play_effect(TEST_LONG, 0), 0);
    ASSERT_EQ(play_effect(TEST_LONG, 0), 1);
    stop_effect(1);
    EXPECT_EQ(effect_slots[1].busy, 0);
    EXPECT_EQ(position(1), -1) << "stop_effect silences its voice";

    // Slot 1 still names its old voice; let someone else own that voice now.
    int other = allocate_voice(static_cast<SAMPLE *>(effects_data[TEST_LONG].dat));
    // Guards the test's setup: the checks below mean something only if the outsider holds the very
    // voice that slot 1 still names.
    ASSERT_EQ(other, effect_slots[1].voice);
    voice_start(other);
    sleep_seconds(0.3);

    // One index out of range, one stopped slot with an old voice number, and two slots never used.
    for (int slot : {-1, 1, 2, 7}) {
        stop_effect(slot);
        rewind_effect(slot);
    }
    // 5512 samples, a little less than the 0.3 s just slept. A voice that had been rewound or
    // stopped would be below it.
    const int played = int(0.25 * SAMPLE_RATE);
    EXPECT_EQ(effect_slots[0].busy, 1);
    EXPECT_GT(position(0), played) << "slot 0 went on undisturbed";
    EXPECT_GT(voice_get_position(other), played) << "the free slot's old voice was left alone";

    rewind_effect(0);
    // Read once, because the voice moves on between two calls. The limit of 1102 samples is far
    // below the 5512 it had already passed.
    int rewound = position(0);
    EXPECT_GE(rewound, 0) << "still playing";
    EXPECT_LT(rewound, int(0.05 * SAMPLE_RATE)) << "from the start again";

    // An effect that has ended is not started again by a rewind.
    int blip = play_effect(TEST_BLIP, 0);
    // The free slot 1 is used again, but with another voice, since its old one is still taken.
    ASSERT_EQ(blip, 1);
    sleep_seconds(BLIP_SECONDS + 0.1);
    ASSERT_EQ(position(blip), -1);
    rewind_effect(blip);
    sleep_seconds(0.05);
    EXPECT_EQ(position(blip), -1);
    EXPECT_EQ(effect_slots[blip].busy, 1);

    // This voice belongs to no slot, so stop_all_effects would not release it.
    deallocate_voice(other);
    stop_all_effects();
}

// What a slot plays: the effect while it sounds; nothing once it has ended,
// been stopped, or before anything was played in it; and the next effect once
// the slot has been given to it.
TEST_F(SoundDevice, ASlotTellsWhichEffectStillSoundsInIt)
{
    set_effects_volume(100, -1);
    // Both ends of the valid range and the first index beyond each.
    for (int slot : {-1, 0, 7, 8})
        EXPECT_EQ(effect_in_slot(slot), -1) << "slot " << slot << " before anything played";
    ASSERT_EQ(play_effect(TEST_LONG, 0), 0);
    ASSERT_EQ(play_effect(TEST_BLIP, 0), 1);
    ASSERT_EQ(play_effect(TEST_LONG, 0), 2);
    EXPECT_EQ(effect_in_slot(0), TEST_LONG);
    EXPECT_EQ(effect_in_slot(1), TEST_BLIP);
    sleep_seconds(BLIP_SECONDS + 0.1);
    // Asking what a slot plays does not free it: busy stays 1 while the answer is already -1.
    EXPECT_EQ(effect_slots[1].busy, 1) << "not reclaimed yet";
    EXPECT_EQ(effect_in_slot(1), -1) << "the blip has ended";
    EXPECT_EQ(effect_in_slot(0), TEST_LONG);
    stop_effect(2);
    EXPECT_EQ(effect_in_slot(2), -1) << "stopped";

    // The ended blip's slot goes to the next effect, and tells so.
    ASSERT_EQ(play_effect(TEST_BEEP, 0), 1);
    EXPECT_EQ(effect_in_slot(1), TEST_BEEP);
    stop_all_effects();
    for (int slot = 0; slot < EFFECT_SLOT_COUNT; slot++)
        EXPECT_EQ(effect_in_slot(slot), -1) << slot;
}

TEST_F(SoundDevice, StopAllEffectsLeavesTheMusicPlaying)
{
    set_music_volume(100);
    set_effects_volume(100, -1);
    double music_at = now();
    feed_music(MUSIC_MENU, 0.4);
    AL_DUH_PLAYER *player = music_player;
    ASSERT_NE(player, nullptr);
    double effects_at = now();
    // The numbering starts at 0 although the tune is playing, so music takes up no effect slot.
    for (int i = 0; i < 4; i++)
        ASSERT_EQ(play_effect(TEST_LONG, 0), i);
    feed_music(MUSIC_MENU, 0.3);
    double stopped_at = now();
    stop_all_effects();
    for (int i = 0; i < EFFECT_SLOT_COUNT; i++)
        EXPECT_EQ(effect_slots[i].busy, 0) << i;
    EXPECT_EQ(music_player, player);
    feed_music(MUSIC_MENU, 0.4);
    double music_stopped_at = now();
    stop_music();
    sleep_seconds(0.2);
    Capture c = finish();

    auto spans = c.loud_spans(LOUD);
    ASSERT_EQ(spans.size(), 1u) << "the music runs on unbroken";
    EXPECT_NEAR(spans[0].first, music_at, LATE);
    EXPECT_NEAR(spans[0].second, music_stopped_at, LATE);
    // Each level is measured from LATE after one change up to the next, so that it holds one
    // mixture only: here about 0.28 s of music alone.
    double music_alone = c.rms(music_at + LATE, effects_at);
    double with_effects = c.rms(effects_at + LATE, stopped_at);
    double after = c.rms(stopped_at + LATE, music_stopped_at);
    EXPECT_GT(with_effects, music_alone * 1.5) << "the effects were heard";
    EXPECT_NEAR(after, music_alone, music_alone * 0.1) << "then the music alone";
}

TEST_F(SoundDevice, TheEffectsVolumeLevelsNewEffectsAndTheGivenSlotAtOnce)
{
    set_effects_volume(100, -1);
    sleep_seconds(0.1);
    double loud_at = now();
    ASSERT_EQ(play_effect(TEST_LONG, 0), 0);
    // The percentage is scaled to 0..255 and rounded down: 100 gives 255, 50 gives 127 and 20
    // gives 51.
    EXPECT_EQ(voice_get_volume(effect_slots[0].voice), 255);
    sleep_seconds(0.3);

    set_effects_volume(50, -1);
    EXPECT_EQ(voice_get_volume(effect_slots[0].voice), 255) << "slot -1 leaves the voices alone";
    // Silent, so that the second slot can be checked without adding to the levels measured for the
    // first.
    ASSERT_EQ(play_effect(TEST_SILENCE, 0), 1);
    EXPECT_EQ(voice_get_volume(effect_slots[1].voice), 127);

    double quiet_at = now();
    set_effects_volume(20, 0);
    EXPECT_EQ(voice_get_volume(effect_slots[0].voice), 51);
    EXPECT_EQ(voice_get_volume(effect_slots[1].voice), 127);
    sleep_seconds(0.3);
    double end_at = now();
    stop_all_effects();
    Capture c = finish();

    double loud = c.rms(loud_at + LATE, quiet_at);
    double quiet = c.rms(quiet_at + LATE, end_at);
    // Makes sure that the ratio below compares two audible levels and not noise.
    ASSERT_GT(quiet, QUIET);
    // 255 / 51 is 5, so the recorded levels may differ by a factor of 4.8 to 5.2.
    EXPECT_NEAR(loud / quiet, 255.0 / 51, 0.2) << loud << " then " << quiet;
}

TEST_F(SoundDevice, APlayModeGoesToTheVoice)
{
    set_effects_volume(100, -1);
    ASSERT_EQ(play_effect(TEST_BLIP, 0), 0);
    ASSERT_EQ(play_effect(TEST_BLIP, PLAYMODE_LOOP), 1);
    // Four lengths of the blip: the single one is long over, while the looped one has started
    // again several times.
    sleep_seconds(BLIP_SECONDS * 4);
    EXPECT_EQ(position(0), -1) << "played once";
    EXPECT_GE(position(1), 0) << "looped, still sounding";
    EXPECT_EQ(play_effect(TEST_BEEP, 0), 0) << "the ended one gives up its slot, the looped one not";
    stop_all_effects();
}

} // namespace
