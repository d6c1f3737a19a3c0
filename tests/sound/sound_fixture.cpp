/*
 * Builds sound data whose pitch, length and loudness are known in advance, then measures a
 * recorded WAV file against them. Synthesised tones and a small tracker module are written as
 * msc.dat and snd.dat in a fresh directory, with an optional fault that spoils or omits one of
 * them. Entering that directory also sets SND_CAPTURE to the path that read_capture() later parses
 * into a Capture. Its measuring methods take times in seconds and work on the left channel alone.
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
#include "sound.h"

const double BEEP_HZ = 1000, BEEP_SECONDS = 0.2, LONG_HZ = 600, LONG_SECONDS = 3,
             BLIP_SECONDS = 0.05, CREATURE_SECONDS = 0.4;
// The module's four notes: 0, 4, 7 and 12 semitones above 440 Hz, each semitone multiplying the
// frequency by 2^(1/12). They must agree with the notes array in make_test_module().
const double TUNE_NOTE_HZ[4] = {440.0, 440.0 * 1.2599210498948732, 440.0 * 1.4983070768766815, 880.0};
const double TUNE_ROW_SECONDS = 0.12;

namespace {

const double PI = 3.14159265358979323846;

// Samples a sine that starts at phase zero. A frequency of 0 gives sin(0) throughout, which is how
// the silent effect is made.
std::vector<int16_t> tone(double hz, double seconds, double amplitude = 12000)
{
    std::vector<int16_t> out(size_t(seconds * SAMPLE_RATE));
    for (size_t i = 0; i < out.size(); i++)
        out[i] = int16_t(std::lround(amplitude * std::sin(2 * PI * hz * double(i) / SAMPLE_RATE)));
    return out;
}

// Overwrites bytes in place, low byte first, so the vector must already reach past the field.
void le16(std::vector<uint8_t> &out, size_t at, uint16_t v)
{
    out[at] = uint8_t(v);
    out[at + 1] = uint8_t(v >> 8);
}

void le32(std::vector<uint8_t> &out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

} // namespace

// An Impulse Tracker module laid out as DUMB reads it, forward only: header,
// orders, the offsets, the sample header, the pattern, then the sample data.
std::vector<uint8_t> make_test_module()
{
    const int ORDERS = 2, PERIOD = 32, PERIODS = 8;
    const size_t HEADER = 0xC0;
    // The header is followed by the order bytes, one 4-byte sample offset and one 4-byte pattern
    // offset: 192 + 2 + 4 + 4 = 202. Adding an instrument, sample or pattern would shift
    // everything after it.
    const size_t SAMPLE_HEADER = HEADER + ORDERS + 4 + 4;
    const size_t PATTERN = SAMPLE_HEADER + 0x50;

    // Eight rows: a note (with sample 1) on channel 1 at rows 0, 2, 4 and 6.
    const uint8_t notes[4] = {60, 64, 67, 72};
    // Four rows with a note take 5 bytes and four empty ones take 1, so this ends up 24 bytes
    // long.
    std::vector<uint8_t> packed;
    for (int row = 0; row < 8; row++) {
        if (row % 2 == 0) {
            packed.push_back(0x81); // channel 1, a mask follows
            packed.push_back(0x03); // note and sample
            packed.push_back(notes[row / 2]);
            packed.push_back(1);
        }
        packed.push_back(0); // end of row
    }
    // The pattern has its own 8-byte header before the packed rows, so the sample data starts at
    // 282 + 8 + 24 = 314.
    const size_t SAMPLE_DATA = PATTERN + 8 + packed.size();
    const uint32_t LENGTH = PERIOD * PERIODS;

    std::vector<uint8_t> m(SAMPLE_DATA + LENGTH, 0);
    std::copy_n("IMPM", 4, m.begin());
    std::copy_n("wet paint test", 14, m.begin() + 4);
    le16(m, 0x20, ORDERS);
    le16(m, 0x22, 0); // no instruments: sample mode
    le16(m, 0x24, 1); // one sample
    le16(m, 0x26, 1); // one pattern
    le16(m, 0x28, 0x0214);
    le16(m, 0x2A, 0x0214);
    le16(m, 0x2C, 0x09); // stereo, linear slides
    m[0x30] = 128;       // global volume
    m[0x31] = 48;        // mixing volume
    m[0x32] = 6;         // speed: ticks per row
    m[0x33] = 125;       // tempo: 50 ticks a second
    m[0x34] = 128;       // separation
    for (int c = 0; c < 64; c++) {
        m[0x40 + size_t(c)] = c == 0 ? 32 : 32 + 128; // centre; all but the first off
        m[0x80 + size_t(c)] = 64;
    }
    // Play pattern 0, then 255 marks the end of the song.
    m[HEADER] = 0;
    m[HEADER + 1] = 255;
    le32(m, HEADER + ORDERS, uint32_t(SAMPLE_HEADER));
    le32(m, HEADER + ORDERS + 4, uint32_t(PATTERN));

    size_t s = SAMPLE_HEADER;
    std::copy_n("IMPS", 4, m.begin() + long(s));
    m[s + 0x11] = 64;          // global volume
    m[s + 0x12] = 0x01 | 0x10; // present, 8-bit, looped
    m[s + 0x13] = 64;          // default volume
    m[s + 0x2E] = 0x01;        // signed data
    m[s + 0x2F] = 32;          // default pan
    le32(m, s + 0x30, LENGTH);
    // The loop covers the whole sample. As that is exactly 8 periods of 32 samples, the wave joins
    // up at the loop point without a click.
    le32(m, s + 0x34, 0);
    le32(m, s + 0x38, LENGTH);
    le32(m, s + 0x3C, 440 * PERIOD); // C-5 plays one period 440 times a second
    le32(m, s + 0x48, uint32_t(SAMPLE_DATA));

    // The stored length counts only the packed rows, not the 8-byte header.
    le16(m, PATTERN, uint16_t(packed.size()));
    le16(m, PATTERN + 2, 8);
    std::copy(packed.begin(), packed.end(), m.begin() + long(PATTERN + 8));

    for (uint32_t i = 0; i < LENGTH; i++)
        m[SAMPLE_DATA + i] = uint8_t(int8_t(std::lround(100 * std::sin(2 * PI * i / PERIOD))));
    return m;
}

// Returns void because ASSERT_TRUE needs it. A failed music write returns at once, leaving the
// effects unwritten, and the caller still carries on.
void write_test_datafiles(const std::string &dir, DatafileFault fault)
{
    if (fault == MUSIC_NOT_A_DATAFILE) {
        std::ofstream(dir + "/msc.dat") << "not a datafile\n";
    } else if (fault != NO_MUSIC_FILE) {
        DatafileWriter music;
        std::vector<uint8_t> module = make_test_module();
        for (int i = 0; i < MUSIC_COUNT; i++)
            music.add_object("TUNE" + std::to_string(i), "IT  ", module);
        ASSERT_TRUE(music.write(dir + "/msc.dat"));
    }
    if (fault != NO_EFFECTS_FILE) {
        DatafileWriter effects;
        // One short means that the effect with the highest index is the one absent; the others
        // keep their numbers.
        int count = fault == TOO_FEW_EFFECTS ? SFX_COUNT - 1 : SFX_COUNT;
        for (int i = 0; i < count; i++) {
            std::vector<int16_t> data;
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

// The working directory and the environment variable belong to the whole process, so both outlast
// the test that called this.
std::string enter_sound_test_dir(const std::string &name, DatafileFault fault)
{
    std::string dir = fresh_test_dir(name);
    write_test_datafiles(dir, fault);
    EXPECT_EQ(chdir(dir.c_str()), 0);
    std::string wav = dir + "/capture.wav";
    setenv("SND_CAPTURE", wav.c_str(), 1);
    return wav;
}

int Capture::peak(double from, double to) const
{
    // The window is clamped to the recording, and one that is empty or starts past the end gives
    // 0.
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
    return b > a ? std::sqrt(sum / double(b - a)) : 0;
}

// Finds stretches of sound as start and end times, the end being just past the last loud sample. A
// stretch closes only after a quiet gap, since a sine dips under the threshold at each zero
// crossing.
std::vector<std::pair<double, double>> Capture::loud_spans(int threshold) const
{
    std::vector<std::pair<double, double>> spans;
    // A fiftieth of a second: 882 samples at 44100 Hz, while a 1000 Hz tone crosses zero about
    // every 22 samples. Sounds separated by less than this merge into one span.
    const size_t gap = size_t(rate / 50);
    size_t last_loud = 0;
    bool open = false;
    size_t start = 0;
    for (size_t i = 0; i < left.size(); i++) {
        if (std::abs(int(left[i])) <= threshold)
            continue;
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
    // A sound that lasts until the recording ends has no later loud sample to close it.
    if (open)
        spans.push_back({double(start) / rate, double(last_loud + 1) / rate});
    return spans;
}

// Averages the period between the first and last upward zero crossings, so a window that cuts
// through a wave does no harm.
double Capture::pitch(double from, double to) const
{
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
    // N crossings enclose N - 1 periods: 11 crossings spread over 441 samples at 44100 Hz give 10
    // * 44100 / 441 = 1000 Hz.
    return double(crossings - 1) * rate / double(last - first);
}

// Walks the RIFF chunks until the data chunk. The format chunk has to come first, because the
// checks on channels, bits and rate run when the data is reached.
Capture read_capture(const std::string &path)
{
    Capture c;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t at) { return uint32_t(b[at] | b[at + 1] << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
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
            EXPECT_EQ(channels, 2);
            EXPECT_EQ(bits, 16);
            EXPECT_EQ(c.rate, 44100);
            // While the device still writes, the chunk's size is not final.
            size_t end = b.size();
            // A size of 0, or one beyond the file's end, means reading whatever has been written
            // so far.
            if (size != 0 && size < end - body)
                end = body + size;
            // A stereo 16-bit frame is 4 bytes with the left sample first. An incomplete last
            // frame is dropped.
            for (size_t i = body; i + 4 <= end; i += 4)
                c.left.push_back(int16_t(u16(i)));
            return c;
        }
        // Chunks are padded to an even length, and the pad byte is not counted in the size.
        at = body + size + (size & 1);
    }
    ADD_FAILURE() << path << " has no data chunk";
    return c;
}

void sleep_seconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Calls play_music() again about every 20 ms until the time is up. With zero or negative seconds
// it is not called at all.
void feed_music(int index, double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        play_music(index);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}
