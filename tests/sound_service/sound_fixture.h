// What the sound tests share: small "msc.dat" and "snd.dat" of known tones, and
// a reader for the WAV file that the test sound device records.
#ifndef WETPAINT_SOUND_FIXTURE_H
#define WETPAINT_SOUND_FIXTURE_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The samples of the test "snd.dat", all mono 16-bit sine tones at 22050 Hz.
// Every effect not named here is a BEEP.
enum {
    SAMPLE_RATE = 22050,
    TEST_BEEP = 0,    // 1000 Hz for 0.2 s
    TEST_LONG = 1,    // 600 Hz for 3 s
    TEST_SILENCE = 2, // 0.2 s of nothing
    TEST_BLIP = 3,    // 1000 Hz for 0.05 s
    TEST_CREATURE = 30, // 1000 Hz for 0.4 s at the sample's own rate
};
extern const double BEEP_HZ, BEEP_SECONDS, LONG_HZ, LONG_SECONDS, BLIP_SECONDS, CREATURE_SECONDS;

// The test tunes: one looped sine sample and eight steps of 0.12 s (one pattern
// of four rows a step) with a note on every second step: C-5, E-5, G-5, C-6,
// then again from the start. The sample's C-5 is 440 Hz.
extern const double TUNE_NOTE_HZ[4];
extern const double TUNE_STEP_SECONDS;
std::vector<uint8_t> make_test_module();

// Which files write_test_datafiles leaves out or spoils.
enum DatafileFault { NO_FAULT, NO_MUSIC_FILE, NO_EFFECTS_FILE, TOO_FEW_EFFECTS, MUSIC_NOT_A_DATAFILE };

// Writes "msc.dat" (three tunes) and "snd.dat" (31 effects) into dir.
void write_test_datafiles(const std::string &dir, DatafileFault fault = NO_FAULT);

// Makes a fresh directory with the test datafiles, makes it current, points the
// capture device at a WAV file in it (before install_sound opens the device)
// and returns the WAV's path.
std::string enter_sound_test_dir(const std::string &name, DatafileFault fault = NO_FAULT);

// The recording: 44100 Hz stereo 16-bit, as the device writes it; only the left
// channel is kept (everything is played in the centre).
struct Capture {
    int rate = 0;
    std::vector<int16_t> left;

    // Loudest sample from `from` to `to` seconds.
    int peak(double from, double to) const;
    // Root mean square from `from` to `to` seconds.
    double rms(double from, double to) const;
    // The stretches louder than `threshold` (after gaps of less than 20 ms are
    // closed), as start and end times in seconds.
    std::vector<std::pair<double, double>> loud_spans(int threshold) const;
    // The frequency of a tone between two times, from its upward zero crossings.
    double pitch(double from, double to) const;
};

// Reads the WAV as it stands (the RIFF header is parsed here; a data chunk that
// is still growing is read up to the end of the file).
Capture read_capture(const std::string &path);

// Waits, calling play_music (index) about every 20 ms like a screen with music.
void feed_music(int index, double seconds);
void sleep_seconds(double seconds);

#endif
