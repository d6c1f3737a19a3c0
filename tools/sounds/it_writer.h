// Writes Impulse Tracker modules in sample mode (no instruments): mono 16-bit
// samples, packed patterns, an order list. The layout is the plain one that both
// DUMB and other players read:
//
//   header, orders, sample-header offsets, pattern offsets,
//   every sample header, every pattern, every sample's data
//
// in increasing file order, so a reader that only goes forward finds each part
// after the one that points to it. write_it refuses modules that such a reader
// would choke on (no orders, a sample without a playback rate, a row that names
// one channel twice cannot even be expressed here: a pattern is a grid).
#ifndef WETPAINT_IT_WRITER_H
#define WETPAINT_IT_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

constexpr int IT_MAX_CHANNELS = 64;
constexpr int IT_NOTE_NONE = -1;
constexpr int IT_NOTE_CUT = 254;
constexpr int IT_NOTE_OFF = 255;
constexpr int IT_MIDDLE_C = 60; // C-5, the note at which a sample plays at its C5 speed

// Effect commands (the letter's place in the alphabet).
enum {
    IT_FX_NONE = 0,
    IT_FX_SPEED = 1,   // A
    IT_FX_JUMP = 2,    // B
    IT_FX_BREAK = 3,   // C
    IT_FX_VOLUME_SLIDE = 4, // D
    IT_FX_VIBRATO = 8, // H
    IT_FX_TEMPO = 20   // T
};

struct ItSample {
    std::string name;          // at most 25 characters are kept
    std::vector<int16_t> data; // mono, signed 16-bit
    uint32_t c5_speed = 44100; // playback rate of the note C-5; must not be 0
    bool loop = false;
    uint32_t loop_begin = 0; // first looped sample
    uint32_t loop_end = 0;   // one past the last looped sample
    uint8_t default_volume = 64; // 0..64
    uint8_t global_volume = 64;  // 0..64
};

struct ItEvent {
    int note = IT_NOTE_NONE; // 0..119, IT_NOTE_CUT, IT_NOTE_OFF, or none
    int sample = 0;          // 1-based sample number, 0 for none
    int volume = -1;         // volume column 0..64, -1 for none
    int command = IT_FX_NONE;
    int param = 0;

    bool empty() const
    {
        return note == IT_NOTE_NONE && sample == 0 && volume < 0 && command == IT_FX_NONE;
    }
    bool operator==(const ItEvent &o) const
    {
        return note == o.note && sample == o.sample && volume == o.volume &&
               command == o.command && param == o.param;
    }
};

struct ItPattern {
    int rows = 64; // 32..200
    int channels = 0;
    std::vector<ItEvent> cells; // rows x channels, row by row

    ItPattern() = default;
    ItPattern(int rows_, int channels_)
        : rows(rows_), channels(channels_), cells(size_t(rows_ * channels_))
    {
    }
    ItEvent &at(int row, int channel) { return cells.at(size_t(row * channels + channel)); }
    const ItEvent &at(int row, int channel) const
    {
        return cells.at(size_t(row * channels + channel));
    }
    bool operator==(const ItPattern &o) const
    {
        return rows == o.rows && channels == o.channels && cells == o.cells;
    }
};

struct ItModule {
    std::string name; // at most 25 characters are kept
    int channels = 4; // channels in use, 1..64; the others are switched off
    uint8_t initial_speed = 6;   // ticks per row
    uint8_t initial_tempo = 125; // beats per minute at four rows a beat
    uint8_t global_volume = 128; // 0..128
    uint8_t mixing_volume = 48;  // 0..128
    uint8_t separation = 128;    // stereo separation 0..128
    std::vector<uint8_t> pans;   // per channel in use, 0 (left) .. 64 (right); default centre
    std::vector<ItSample> samples;
    std::vector<ItPattern> patterns;
    std::vector<uint8_t> orders; // pattern numbers; the end marker is added by the writer
};

// The module as the bytes of an .it file. Throws std::invalid_argument when the
// module breaks a rule above (no orders, an order naming no pattern, a sample
// rate of 0, a loop outside its sample, a value out of range).
std::vector<uint8_t> write_it(const ItModule &module);

#endif
