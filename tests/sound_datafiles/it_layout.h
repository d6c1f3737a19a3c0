// Reads an Impulse Tracker module's bytes the way a forward-only loader does
// and lists what such a loader would trip over; also counts what the song holds.
#ifndef WETPAINT_TEST_IT_LAYOUT_H
#define WETPAINT_TEST_IT_LAYOUT_H

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// The first note a channel plays in a pass, and where that channel next
// changes (a note, a cut or an off), both as rows from the start of the pass.
struct ItFirstNote {
    int channel = -1, row = -1, note = -1, next_row = -1;
};

struct ItLayout {
    std::vector<std::string> problems; // empty when the module is sound
    int orders = 0;                    // without the end marker
    int samples = 0, patterns = 0;
    int speed = 0, tempo = 0; // as the header starts them
    int rows_played = 0; // rows in one pass through the orders
    int notes_played = 0; // notes struck in one pass
    std::vector<ItFirstNote> first_notes; // one per channel that plays a note
    std::vector<int> row_ticks;           // ticks of every row played, after the speed commands (A)
    std::vector<std::vector<uint8_t>> sample_data; // each sample's bytes

    // Seconds from the start of the pass to the start of `row`.
    double seconds_at(int row) const
    {
        long ticks = 0;
        for (int r = 0; r < row && r < int(row_ticks.size()); r++)
            ticks += row_ticks[size_t(r)];
        return tempo ? ticks * 2.5 / tempo : 0.0;
    }
    double seconds_played() const { return seconds_at(rows_played); }
};

namespace it_layout {

// The module's bytes, read little-endian (0 past the end), and the layout
// being filled in.
struct Reader {
    const std::vector<uint8_t> &d;
    ItLayout &out;

    unsigned u16(size_t at) const { return at + 2 <= d.size() ? unsigned(d[at] | d[at + 1] << 8) : 0u; }
    uint32_t u32(size_t at) const
    {
        return at + 4 <= d.size() ? uint32_t(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24)
                                  : 0u;
    }
    void problem(const std::string &p) { out.problems.push_back(p); }
};

// The orders and the offsets of the sample headers and patterns.
struct Tables {
    std::vector<int> orders;
    std::vector<uint32_t> sample_at, pattern_at;
    size_t end = 0; // where the tables end
};

// Every note, cut and off of a pattern.
struct Change {
    int row, channel, note;
};

// What one pattern holds: the notes struck in each row, every change, and
// the speed set in each row (0 where none is).
struct PatternNotes {
    std::vector<std::vector<int>> row_notes;
    std::vector<Change> changes;
    std::vector<int> row_speed;
};

// The header and the tables after it; false when there is no module at all.
inline bool read_header(Reader &r, Tables &t)
{
    const std::vector<uint8_t> &d = r.d;
    if (d.size() < 0xC0 || std::string(d.begin(), d.begin() + 4) != "IMPM") {
        r.problem("no IMPM header");
        return false;
    }
    unsigned ord_num = r.u16(0x20), ins_num = r.u16(0x22), smp_num = r.u16(0x24), pat_num = r.u16(0x26);
    r.out.samples = int(smp_num);
    r.out.patterns = int(pat_num);
    r.out.speed = d[0x32];
    r.out.tempo = d[0x33];
    if (ord_num == 0)
        r.problem("OrdNum is 0");
    if (ins_num != 0 || (r.u16(0x2C) & 4))
        r.problem("not in sample mode");
    size_t at = 0xC0;
    for (unsigned i = 0; i < ord_num && at + i < d.size(); i++)
        t.orders.push_back(d[at + i]);
    if (t.orders.empty() || t.orders.back() != 255)
        r.problem("the orders do not end in 255");
    at += ord_num + 4 * size_t(ins_num);
    for (unsigned i = 0; i < smp_num; i++)
        t.sample_at.push_back(r.u32(at + 4 * i));
    at += 4 * size_t(smp_num);
    for (unsigned i = 0; i < pat_num; i++)
        t.pattern_at.push_back(r.u32(at + 4 * i));
    t.end = at + 4 * size_t(pat_num);
    return true;
}

// The sample headers, each after what comes before it; their data pointers go
// to data_at. False when a header is out of order or missing.
inline bool read_sample_headers(Reader &r, const Tables &t, size_t &cursor, std::vector<uint32_t> &data_at)
{
    const std::vector<uint8_t> &d = r.d;
    for (size_t i = 0; i < t.sample_at.size(); i++) {
        size_t h = t.sample_at[i];
        const std::string n = std::to_string(i + 1);
        if (h < cursor || h + 0x50 > d.size() || std::string(d.begin() + long(h), d.begin() + long(h) + 4) != "IMPS") {
            r.problem("sample header " + n + " out of order or missing");
            return false;
        }
        cursor = h + 0x50;
        if (r.u32(h + 0x3C) == 0)
            r.problem("sample " + n + " has a C5 speed of 0");
        uint32_t length = r.u32(h + 0x30);
        unsigned flags = d[h + 0x12];
        if ((flags & 0x10) && (r.u32(h + 0x34) >= r.u32(h + 0x38) || r.u32(h + 0x38) > length))
            r.problem("sample " + n + " loops outside itself");
        if (r.u32(h + 0x48) <= h)
            r.problem("sample " + n + "'s data lies before its header");
        data_at.push_back(r.u32(h + 0x48));
        size_t bytes = size_t(length) * ((flags & 2) ? 2 : 1), at = r.u32(h + 0x48);
        if (at + bytes <= d.size())
            r.out.sample_data.emplace_back(d.begin() + long(at), d.begin() + long(at + bytes));
        else
            r.problem("sample " + n + "'s data runs past the end");
    }
    return true;
}

// One packed pattern at h, read row by row. False when it is out of order,
// missing or ends inside a row.
inline bool read_pattern(Reader &r, size_t p, size_t h, size_t &cursor, PatternNotes &notes)
{
    const std::vector<uint8_t> &d = r.d;
    if (h < cursor || h + 8 > d.size()) {
        r.problem("pattern " + std::to_string(p) + " out of order or missing");
        return false;
    }
    unsigned length = r.u16(h), rows = r.u16(h + 2);
    size_t i = h + 8, end = h + 8 + length;
    cursor = end;
    notes.row_notes.assign(rows, {});
    notes.row_speed.assign(rows, 0);
    std::vector<int> last_mask(64, 0);
    for (unsigned row = 0; row < rows; row++) {
        std::vector<bool> seen(64, false);
        for (;;) {
            if (i >= end) {
                r.problem("pattern " + std::to_string(p) + " ends inside row " + std::to_string(row));
                return false;
            }
            unsigned cv = d[i++];
            if (cv == 0)
                break;
            unsigned ch = (cv - 1) & 63;
            if (seen[ch])
                r.problem("pattern " + std::to_string(p) + " row " + std::to_string(row) + " names channel " +
                          std::to_string(ch + 1) + " twice");
            seen[ch] = true;
            if (cv & 0x80)
                last_mask[ch] = d[i++];
            int mask = last_mask[ch];
            if (mask & 1) {
                int note = d[i++];
                if (note < 120)
                    notes.row_notes[row].push_back(note);
                notes.changes.push_back({int(row), int(ch), note});
            }
            if (mask & 2)
                i++;
            if (mask & 4)
                i++;
            if (mask & 8) {
                if (i + 1 < end && d[i] == 1 && d[i + 1] > 0) // A: set speed
                    notes.row_speed[row] = d[i + 1];
                i += 2;
            }
        }
    }
    if (i != end)
        r.problem("pattern " + std::to_string(p) + " is longer than its rows");
    return true;
}

// One pass through the orders: the rows and notes played, and each channel's
// first note and its next change.
inline void play_orders(Reader &r, const Tables &t, const std::vector<PatternNotes> &patterns)
{
    ItLayout &out = r.out;
    int current_speed = out.speed;
    for (int o : t.orders) {
        if (o == 255)
            break;
        if (o >= int(patterns.size())) {
            r.problem("an order names a missing pattern");
            continue;
        }
        out.orders++;
        const PatternNotes &pattern = patterns[size_t(o)];
        for (const Change &c : pattern.changes) {
            int row = out.rows_played + c.row;
            auto first = std::find_if(out.first_notes.begin(), out.first_notes.end(),
                                      [&](const ItFirstNote &f) { return f.channel == c.channel; });
            if (first == out.first_notes.end()) {
                if (c.note < 120)
                    out.first_notes.push_back({c.channel, row, c.note, -1});
            } else if (first->next_row < 0 && row > first->row) {
                first->next_row = row;
            }
        }
        out.rows_played += int(pattern.row_notes.size());
        for (const auto &row : pattern.row_notes)
            out.notes_played += int(row.size());
        for (int speed : pattern.row_speed) {
            if (speed > 0)
                current_speed = speed;
            out.row_ticks.push_back(current_speed);
        }
    }
}

} // namespace it_layout

inline ItLayout read_it_layout(const std::vector<uint8_t> &d)
{
    using namespace it_layout;
    ItLayout out;
    Reader r{d, out};
    Tables t;
    if (!read_header(r, t))
        return out;
    // Everything must come after what points to it, in file order.
    size_t cursor = t.end;
    std::vector<uint32_t> data_at;
    if (!read_sample_headers(r, t, cursor, data_at))
        return out;
    std::vector<PatternNotes> patterns(t.pattern_at.size());
    for (size_t p = 0; p < t.pattern_at.size(); p++)
        if (!read_pattern(r, p, t.pattern_at[p], cursor, patterns[p]))
            return out;
    for (uint32_t p : data_at) {
        if (p < cursor)
            r.problem("sample data out of order");
        cursor = p;
    }
    play_orders(r, t, patterns);
    return out;
}

#endif
