/*
 * Builds sound test data from computed sine waves and measures what the sound device recorded of
 * it. The tones and the tune are written into two datafiles in a fresh directory, which becomes
 * the current one, and SND_CAPTURE is set to a WAV path there. After playing, read_capture parses
 * that WAV into a Capture, whose methods measure loudness, timing and pitch over windows given in
 * seconds. The constants at the top describe the generated sounds, so expected values can be
 * derived from them.
 */
#include "sound_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <unistd.h>

#include "datafile_writer.h"
#include "harness.h"
#include "it_writer.h"
#include "sound.h"

const double BEEP_HZ = 1000, BEEP_SECONDS = 0.2, LONG_HZ = 600, LONG_SECONDS = 3,
             BLIP_SECONDS = 0.05, CREATURE_SECONDS = 0.4;
// Equal-tempered steps of 4, 7 and 12 semitones above 440 Hz, matching the notes that
// make_test_module writes; change both together.
const double TUNE_NOTE_HZ[4] = {440.0, 440.0 * 1.2599210498948732, 440.0 * 1.4983070768766815, 880.0};
const double TUNE_STEP_SECONDS = 0.12;

namespace {

const double PI = 3.14159265358979323846;

std::vector<int16_t> tone(double hz, double seconds, double amplitude = 12000)
{
    // The length is cut to whole samples: 0.05 s gives 1102, not 1102.5.
    std::vector<int16_t> out(size_t(seconds * SAMPLE_RATE));
    for (size_t i = 0; i < out.size(); i++)
        out[i] = int16_t(std::lround(amplitude * std::sin(2 * PI * hz * double(i) / SAMPLE_RATE)));
    return out;
}

} // namespace

// The test tune, written with the generators' own module writer: one channel
// of a looped sine sample, C5 speed 440 periods a second so that C-5 sounds at
// 440 Hz. A pattern's shortest length is 32 rows, so the tune steps every four
// rows of 3 ticks at 100 ticks a second (tempo 250): 0.12 s a step, eight steps
// a pass, a note on every second step.
std::vector<uint8_t> make_test_module()
{
    // The loop holds 8 whole periods, 256 samples, so it wraps without a jump in the wave.
    const int PERIOD = 32, PERIODS = 8, ROWS_PER_STEP = 4, STEPS = 8;
    ItModule m;
    m.name = "wet paint test";
    m.channels = 1;
    m.initial_speed = 3;
    m.initial_tempo = 250;

    ItSample tone;
    tone.name = "sine";
    tone.c5_speed = 440 * PERIOD; // C-5 plays one period 440 times a second
    tone.loop = true;
    tone.loop_begin = 0;
    tone.loop_end = PERIOD * PERIODS;
    // Each value is a multiple of 256 and peaks at 256 * 100 = 25600, within 16 bits.
    for (int i = 0; i < PERIOD * PERIODS; i++)
        tone.data.push_back(int16_t(256 * std::lround(100 * std::sin(2 * PI * i / PERIOD))));
    m.samples.push_back(tone);

    const int notes[4] = {IT_MIDDLE_C, IT_MIDDLE_C + 4, IT_MIDDLE_C + 7, IT_MIDDLE_C + 12};
    ItPattern p(ROWS_PER_STEP * STEPS, 1);
    for (int k = 0; k < 4; k++) {
        // The notes land on rows 0, 8, 16 and 24 of 32; no event ends one, so it sounds on through
        // the step after it.
        ItEvent &e = p.at(2 * k * ROWS_PER_STEP, 0);
        e.note = notes[k];
        // Modules number samples from 1, with 0 meaning none.
        e.sample = 1;
    }
    m.patterns.push_back(p);
    m.orders = {0};
    return write_it(m);
}

void write_test_datafiles(const std::string &dir, DatafileFault fault)
{
    if (fault == MUSIC_NOT_A_DATAFILE) {
        std::ofstream(dir + "/msc.dat") << "not a datafile\n";
    } else if (fault != NO_MUSIC_FILE) {
        DatafileWriter music;
        std::vector<uint8_t> module = make_test_module();
        for (int i = 0; i < MUSIC_COUNT; i++)
            music.add_object("TUNE" + std::to_string(i), "IT  ", module);
        // ASSERT_TRUE returns from this function only, so a caller carries on after a failed
        // write.
        ASSERT_TRUE(music.write(dir + "/msc.dat"));
    }
    if (fault != NO_EFFECTS_FILE) {
        DatafileWriter effects;
        int count = fault == TOO_FEW_EFFECTS ? SFX_COUNT - 1 : SFX_COUNT;
        for (int i = 0; i < count; i++) {
            std::vector<int16_t> data;
            // The header's sample numbers pick the tones; a frequency of 0 makes every sine value
            // 0, hence silence.
            switch (i) {
            case TEST_LONG: data = tone(LONG_HZ, LONG_SECONDS); break;
            case TEST_SILENCE: data = tone(0, 0.2); break;
            case TEST_BLIP: data = tone(BEEP_HZ, BLIP_SECONDS); break;
            case TEST_CREATURE: data = tone(BEEP_HZ, CREATURE_SECONDS); break;
            default: data = tone(BEEP_HZ, BEEP_SECONDS); break;
            }
            effects.add_sample_16("SFX" + std::to_string(i), SAMPLE_RATE, data);
        }
        ASSERT_TRUE(effects.write(dir + "/snd.dat"));
    }
}

std::string enter_sound_test_dir(const std::string &name, DatafileFault fault)
{
    std::string dir = fresh_test_dir(name);
    write_test_datafiles(dir, fault);
    // EXPECT, because gtest's ASSERT macros need a function that returns void.
    EXPECT_EQ(chdir(dir.c_str()), 0);
    std::string wav = dir + "/capture.wav";
    setenv("SND_CAPTURE", wav.c_str(), 1);
    return wav;
}

int Capture::peak(double from, double to) const
{
    // The window is cut to the recording, so one lying wholly past its end is empty and yields 0.
    size_t a = size_t(std::max(0.0, from) * rate), b = std::min(left.size(), size_t(to * rate));
    int p = 0;
    for (size_t i = a; i < b; i++)
        p = std::max(p, std::abs(int(left[i])));
    return p;
}

double Capture::rms(double from, double to) const
{
    size_t a = size_t(std::max(0.0, from) * rate), b = std::min(left.size(), size_t(to * rate));
    double sum = 0;
    for (size_t i = a; i < b; i++)
        sum += double(left[i]) * left[i];
    // The test also guards the unsigned b - a, which would wrap for a reversed window.
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

std::vector<std::pair<double, double>> Capture::loud_spans(int threshold) const
{
    std::vector<std::pair<double, double>> spans;
    // 20 ms, or 882 samples at 44100 Hz. A sine dips under the threshold around each zero
    // crossing, and without this allowance one tone would fall into many spans.
    const size_t gap = size_t(rate / 50);
    size_t last_loud = 0;
    bool open = false;
    size_t start = 0;
    for (size_t i = 0; i < left.size(); i++) {
        if (std::abs(int(left[i])) <= threshold)
            continue;
        // A span is closed only when the next loud sample turns up: after one at 1000, a sample at
        // 1882 extends the span and one at 1883 starts a new one.
        if (open && i - last_loud > gap) {
            spans.push_back({double(start) / rate, double(last_loud + 1) / rate});
            open = false;
        }
        if (!open) {
            start = i;
            open = true;
        }
        last_loud = i;
    }
    // The last span has no later loud sample to close it.
    if (open)
        spans.push_back({double(start) / rate, double(last_loud + 1) / rate});
    return spans;
}

double Capture::pitch(double from, double to) const
{
    // Unlike in peak and rms, `from` is not raised to 0 here, so it must not be negative.
    size_t a = size_t(from * rate), b = std::min(left.size(), size_t(to * rate));
    long first = -1, last = -1, crossings = 0;
    for (size_t i = a + 1; i < b; i++) {
        if (left[i - 1] < 0 && left[i] >= 0) {
            if (first < 0)
                first = long(i);
            last = long(i);
            crossings++;
        }
    }
    if (crossings < 2)
        return 0;
    // N crossings enclose N - 1 periods: 100 crossings spread over 4366 samples at 44100 Hz give
    // 99 * 44100 / 4366, about 1000 Hz. Fewer than two would leave no distance to divide by.
    return double(crossings - 1) * rate / double(last - first);
}

Capture read_capture(const std::string &path)
{
    Capture c;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) { return uint32_t(b[at] | b[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    // A file that cannot be opened reads as empty and fails here too; the size test comes first so
    // that the tags are not read out of bounds.
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        ADD_FAILURE() << path << " is not a WAV file (" << b.size() << " bytes)";
        return c;
    }
    int channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + long(at), b.begin() + long(at) + 4);
        size_t size = u32(at + 4), body = at + 8;
        if (id == "fmt ") {
            EXPECT_EQ(u16(body), 1u) << "PCM";
            channels = int(u16(body + 2));
            c.rate = int(u32(body + 4));
            bits = int(u16(body + 14));
        } else if (id == "data") {
            // The format chunk has to come before the data, or these checks see zeros and fail.
            EXPECT_EQ(channels, 2);
            EXPECT_EQ(bits, 16);
            EXPECT_EQ(c.rate, 44100);
            // While the device still writes, the chunk's size is not final.
            size_t end = b.size();
            // A size of 0, or one reaching past the file, falls back to the file's end.
            if (size != 0 && size < end - body)
                end = body + size;
            // A frame is 4 bytes with the left sample first; an incomplete last frame is dropped.
            for (size_t i = body; i + 4 <= end; i += 4)
                c.left.push_back(int16_t(u16(i)));
            return c;
        }
        // RIFF pads chunks to even length, so a 5-byte body advances by 6.
        at = body + size + (size & 1);
    }
    ADD_FAILURE() << path << " has no data chunk";
    return c;
}

void sleep_seconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

void feed_music(int index, double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        play_music(index);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
