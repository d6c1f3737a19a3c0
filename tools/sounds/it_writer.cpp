/*
 * Serialises a module into the bytes of an Impulse Tracker file, appended front to back to one
 * vector. The module is checked first, because the later code narrows values to 8 or 16 bits
 * without testing them again. Header, order list, two offset tables, sample headers, patterns and
 * sample data follow in that order. Offsets count from the start of the file and are first written
 * as zeros, then overwritten once their target's position is known. A failed check throws, so the
 * caller gets a complete file or none.
 */
#include "it_writer.h"

#include <stdexcept>

namespace {

constexpr size_t HEADER_SIZE = 0xC0;
constexpr size_t SAMPLE_HEADER_SIZE = 0x50;

void put8(std::vector<uint8_t> &out, unsigned v)
{
    out.push_back(uint8_t(v));
}

void put16(std::vector<uint8_t> &out, unsigned v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t> &out, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out.push_back(uint8_t(v >> (8 * i)));
}

void set32(std::vector<uint8_t> &out, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out.at(at + size_t(i)) = uint8_t(v >> (8 * i));
}

// A fixed-size, NUL-padded text field; the last byte always stays NUL.
void put_text(std::vector<uint8_t> &out, const std::string &text, size_t size)
{
    for (size_t i = 0; i < size; i++)
        out.push_back(i + 1 < size && i < text.size() ? uint8_t(text[i]) : 0);
}

void fail(const std::string &what)
{
    throw std::invalid_argument("IT module: " + what);
}

// Throws at the first broken rule. The order matters in places: order entries are compared with
// the pattern count, and patterns with m.channels, only after those are known to be in range.
void check(const ItModule &m)
{
    if (m.channels < 1 || m.channels > IT_MAX_CHANNELS)
        fail("channel count out of range");
    if (m.orders.empty())
        fail("no orders"); // a reader may divide by the order count
    if (m.orders.size() > 255)
        fail("too many orders");
    if (m.patterns.empty() || m.patterns.size() > 200)
        fail("pattern count out of range");
    if (m.samples.empty() || m.samples.size() > 99)
        fail("sample count out of range");
    if (m.initial_speed == 0 || m.initial_tempo < 32)
        fail("speed or tempo out of range");
    if (m.global_volume > 128 || m.mixing_volume > 128 || m.separation > 128)
        fail("volume out of range");
    if (!m.pans.empty() && m.pans.size() != size_t(m.channels))
        fail("one pan per channel");
    for (uint8_t p : m.pans)
        if (p > 64)
            fail("pan out of range");
    // With at most 200 patterns, this also keeps 254 and 255, the format's skip and end markers,
    // out of the list.
    for (uint8_t o : m.orders)
        if (o >= m.patterns.size())
            fail("order names a missing pattern");
    for (const ItSample &s : m.samples) {
        if (s.c5_speed == 0)
            fail("sample " + s.name + " has no playback rate");
        if (s.data.empty())
            fail("sample " + s.name + " is empty");
        if (s.default_volume > 64 || s.global_volume > 64)
            fail("sample " + s.name + " volume out of range");
        // loop_end is one past the last looped sample, so it may equal the data size: 0 to 100 is
        // valid for 100 samples.
        if (s.loop && (s.loop_begin >= s.loop_end || s.loop_end > s.data.size()))
            fail("sample " + s.name + " loop outside the sample");
    }
    for (const ItPattern &p : m.patterns) {
        if (p.rows < 32 || p.rows > 200 || p.channels != m.channels ||
            p.cells.size() != size_t(p.rows * p.channels))
            fail("pattern shape");
        for (const ItEvent &e : p.cells) {
            if (e.note != IT_NOTE_NONE && e.note != IT_NOTE_CUT && e.note != IT_NOTE_OFF &&
                (e.note < 0 || e.note > 119))
                fail("note out of range");
            // Events number samples from 1, with 0 for none, so an index equal to the sample count
            // is the last sample.
            if (e.sample < 0 || e.sample > int(m.samples.size()))
                fail("event names a missing sample");
            if (e.volume > 64)
                fail("volume column out of range");
            if (e.command < 0 || e.command > 26 || e.param < 0 || e.param > 255)
                fail("effect out of range");
        }
    }
}

// One pattern's packed rows. Every event is written with its channel and its
// own mask (no "same as last time" compression), which every reader accepts.
std::vector<uint8_t> pack_pattern(const ItPattern &p)
{
    std::vector<uint8_t> out;
    for (int row = 0; row < p.rows; row++) {
        for (int ch = 0; ch < p.channels; ch++) {
            const ItEvent &e = p.at(row, ch);
            if (e.empty())
                continue;
            // Each mask bit announces one field, and the fields must follow in bit order. Note 60
            // with sample 3 on channel 0, without volume or command, packs to 0x81 0x03 60 3.
            unsigned mask = 0;
            if (e.note != IT_NOTE_NONE)
                mask |= 1;
            if (e.sample > 0)
                mask |= 2;
            // Volume 0 is a real setting, silence, so only a negative value means the column is
            // blank.
            if (e.volume >= 0)
                mask |= 4;
            if (e.command != IT_FX_NONE)
                mask |= 8;
            // The high bit says a mask byte follows. With it set the byte can't be 0, which is
            // kept for the end of a row.
            put8(out, 0x80 | unsigned(ch + 1));
            put8(out, mask);
            if (mask & 1)
                put8(out, unsigned(e.note));
            if (mask & 2)
                put8(out, unsigned(e.sample));
            if (mask & 4)
                put8(out, unsigned(e.volume));
            if (mask & 8) {
                put8(out, unsigned(e.command));
                put8(out, unsigned(e.param));
            }
        }
        put8(out, 0); // end of row
    }
    return out;
}

} // namespace

std::vector<uint8_t> write_it(const ItModule &m)
{
    check(m);
    const size_t order_count = m.orders.size() + 1; // with the end marker
    const size_t n_samples = m.samples.size();
    const size_t n_patterns = m.patterns.size();

    std::vector<uint8_t> out;
    out.insert(out.end(), {'I', 'M', 'P', 'M'});
    put_text(out, m.name, 26);
    put8(out, 4);  // pattern highlight: rows per beat
    put8(out, 16); // rows per bar
    put16(out, unsigned(order_count));
    put16(out, 0); // no instruments: sample mode
    put16(out, unsigned(n_samples));
    put16(out, unsigned(n_patterns));
    put16(out, 0x0214); // made with
    put16(out, 0x0214); // compatible with
    put16(out, 0x09);   // stereo, linear slides
    put16(out, 0);      // no message, no edit history
    put8(out, m.global_volume);
    put8(out, m.mixing_volume);
    put8(out, m.initial_speed);
    put8(out, m.initial_tempo);
    put8(out, m.separation);
    put8(out, 0);  // pitch wheel depth
    put16(out, 0); // message length
    put32(out, 0); // message offset
    put32(out, 0); // reserved
    for (int ch = 0; ch < IT_MAX_CHANNELS; ch++) {
        if (ch < m.channels)
            put8(out, m.pans.empty() ? 32 : m.pans[size_t(ch)]);
        else
            put8(out, 32 + 128); // switched off
    }
    for (int ch = 0; ch < IT_MAX_CHANNELS; ch++)
        put8(out, 64);
    // There are 64 fixed bytes plus a pan and a volume byte per channel: with 64 channels that is
    // 192, or 0xC0. A changed field or channel limit stops here instead of shifting every later
    // table.
    if (out.size() != HEADER_SIZE)
        fail("internal: header size");

    out.insert(out.end(), m.orders.begin(), m.orders.end());
    put8(out, 255);

    const size_t sample_offsets = out.size();
    out.resize(out.size() + 4 * n_samples);
    const size_t pattern_offsets = out.size();
    out.resize(out.size() + 4 * n_patterns);

    // Sample headers; their data pointers are filled in once the data's place
    // is known.
    std::vector<size_t> data_pointer_at(n_samples);
    for (size_t i = 0; i < n_samples; i++) {
        const ItSample &s = m.samples[i];
        size_t start = out.size();
        set32(out, sample_offsets + 4 * i, uint32_t(start));
        out.insert(out.end(), {'I', 'M', 'P', 'S'});
        put_text(out, "", 12); // DOS file name
        put8(out, 0);
        put8(out, s.global_volume);
        put8(out, 0x01 | 0x02 | (s.loop ? 0x10 : 0)); // present, 16-bit, loop
        put8(out, s.default_volume);
        put_text(out, s.name, 26);
        put8(out, 0x01); // signed samples
        put8(out, 32);   // default pan, not used
        // Length and loop points count 16-bit samples, not bytes: 1000 samples are written as 1000
        // though they take 2000 bytes.
        put32(out, uint32_t(s.data.size()));
        put32(out, s.loop ? s.loop_begin : 0);
        put32(out, s.loop ? s.loop_end : 0);
        put32(out, s.c5_speed);
        put32(out, 0); // sustain loop
        put32(out, 0);
        data_pointer_at[i] = out.size();
        put32(out, 0);
        put32(out, 0); // no auto-vibrato
        if (out.size() - start != SAMPLE_HEADER_SIZE)
            fail("internal: sample header size");
    }

    for (size_t i = 0; i < n_patterns; i++) {
        const ItPattern &p = m.patterns[i];
        std::vector<uint8_t> packed = pack_pattern(p);
        // The length field has 16 bits. An event takes up to 7 bytes, so 200 full rows of 64
        // channels, 89,600 bytes plus row ends, pass check() and are caught only here.
        if (packed.size() > 65535)
            fail("pattern too large");
        set32(out, pattern_offsets + 4 * i, uint32_t(out.size()));
        // The stored length covers the packed rows alone, without this 8-byte header.
        put16(out, unsigned(packed.size()));
        put16(out, unsigned(p.rows));
        put32(out, 0);
        out.insert(out.end(), packed.begin(), packed.end());
    }

    for (size_t i = 0; i < n_samples; i++) {
        set32(out, data_pointer_at[i], uint32_t(out.size()));
        // The cast keeps the two's complement bits, so -2 is stored as FE FF, matching the signed
        // flag in the sample header.
        for (int16_t v : m.samples[i].data)
            put16(out, uint16_t(v));
    }
    return out;
}
