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
    // A value of -1 means "not found". next_row keeps it when the channel never changes again in
    // the pass.
    int channel = -1, row = -1, note = -1, next_row = -1;
};

// A fault that leaves the reader without a usable position ends the read at once, so fields filled
// later then keep their zeros or stay empty. Other faults are collected and reading goes on.
struct ItLayout {
    std::vector<std::string> problems; // empty when the module is sound
    int orders = 0;                    // without the end marker
    int samples = 0, patterns = 0;
    int speed = 0, tempo = 0;
    // Effect bytes are skipped unread, so a pattern break or a jump does not alter this sum.
    int rows_played = 0; // rows in one pass through the orders
    // A pattern that is ordered twice counts twice.
    int notes_played = 0; // notes struck in one pass
    std::vector<ItFirstNote> first_notes; // one per channel that plays a note
};

inline ItLayout read_it_layout(const std::vector<uint8_t> &d)
{
    ItLayout out;
    auto problem = [&](const std::string &p) { out.problems.push_back(p); };
    // Little-endian: bytes 34 12 (hex) give 0x1234. A read past the end gives 0, so an offset from
    // a cut-off table comes out as 0 and fails the order checks below.
    auto u16 = [&](size_t at) -> unsigned { return at + 2 <= d.size() ? unsigned(d[at] | d[at + 1] << 8) : 0u; };
    // The top byte is widened to unsigned before its shift, because shifting it by 24 as an int
    // could reach the sign bit.
    auto u32 = [&](size_t at) -> uint32_t {
        return at + 4 <= d.size() ? uint32_t(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24)
                                  : 0u;
    };
    // The size test comes first because the signature and the speed and tempo bytes are then read
    // without a check of their own.
    if (d.size() < 0xC0 || std::string(d.begin(), d.begin() + 4) != "IMPM") {
        problem("no IMPM header");
        return out;
    }
    unsigned ord_num = u16(0x20), ins_num = u16(0x22), smp_num = u16(0x24), pat_num = u16(0x26);
    out.samples = int(smp_num);
    out.patterns = int(pat_num);
    out.speed = d[0x32];
    out.tempo = d[0x33];
    if (ord_num == 0)
        problem("OrdNum is 0");
    // Bit 4 of the header flags says that the notes refer to instruments instead of directly to
    // samples.
    if (ins_num != 0 || (u16(0x2C) & 4))
        problem("not in sample mode");
    size_t at = 0xC0;
    std::vector<int> orders;
    for (unsigned i = 0; i < ord_num && at + i < d.size(); i++)
        orders.push_back(d[at + i]);
    if (orders.empty() || orders.back() != 255)
        problem("the orders do not end in 255");
    // The offset tables follow the orders without padding. With 3 orders, no instruments, 2
    // samples and 1 pattern, the sample table starts at 0xC3, the pattern table at 0xCB, and the
    // tables end at 0xCF.
    at += ord_num + 4 * size_t(ins_num);
    std::vector<uint32_t> sample_at, pattern_at;
    for (unsigned i = 0; i < smp_num; i++)
        sample_at.push_back(u32(at + 4 * i));
    at += 4 * size_t(smp_num);
    for (unsigned i = 0; i < pat_num; i++)
        pattern_at.push_back(u32(at + 4 * i));
    size_t tables_end = at + 4 * size_t(pat_num);

    // Everything must come after what points to it, in file order.
    size_t cursor = tables_end;
    // The data offsets are kept for later because the sample data must come after the patterns,
    // whose end is not known yet.
    std::vector<uint32_t> data_at;
    for (unsigned i = 0; i < smp_num; i++) {
        size_t h = sample_at[i];
        // The cursor is the end of the last thing read. A header that starts before it would make
        // a forward-only loader seek back. The size test also covers the field reads below, which
        // all lie within the header's 0x50 bytes.
        if (h < cursor || h + 0x50 > d.size() || std::string(d.begin() + long(h), d.begin() + long(h) + 4) != "IMPS") {
            problem("sample header " + std::to_string(i + 1) + " out of order or missing");
            return out;
        }
        cursor = h + 0x50;
        if (u32(h + 0x3C) == 0)
            problem("sample " + std::to_string(i + 1) + " has a C5 speed of 0");
        uint32_t length = u32(h + 0x30);
        unsigned flags = d[h + 0x12];
        // The loop's end is exclusive: with a length of 1000, a loop from 200 to 1000 passes and
        // one that ends at 1001 does not. The bounds are ignored when the loop flag is off.
        if ((flags & 0x10) && (u32(h + 0x34) >= u32(h + 0x38) || u32(h + 0x38) > length))
            problem("sample " + std::to_string(i + 1) + " loops outside itself");
        if (u32(h + 0x48) <= h)
            problem("sample " + std::to_string(i + 1) + "'s data lies before its header");
        data_at.push_back(u32(h + 0x48));
    }
    std::vector<std::vector<std::vector<int>>> notes_by_pattern; // pattern -> row -> notes
    struct Change {
        int row, channel, note;
    };
    std::vector<std::vector<Change>> changes_by_pattern; // every note, cut and off
    for (unsigned p = 0; p < pat_num; p++) {
        size_t h = pattern_at[p];
        if (h < cursor || h + 8 > d.size()) {
            problem("pattern " + std::to_string(p) + " out of order or missing");
            return out;
        }
        // The stored length counts the packed bytes only, without the 8-byte pattern header.
        unsigned length = u16(h), rows = u16(h + 2);
        size_t i = h + 8, end = h + 8 + length;
        cursor = end;
        std::vector<std::vector<int>> row_notes(rows);
        std::vector<Change> changes;
        // Masks carry over from row to row but start afresh with each pattern.
        std::vector<int> last_mask(64, 0);
        for (unsigned r = 0; r < rows; r++) {
            std::vector<bool> seen(64, false);
            for (;;) {
                // Each row closes with a zero byte, so even an empty row takes one byte and
                // running out here means that rows are missing.
                if (i >= end) {
                    problem("pattern " + std::to_string(p) + " ends inside row " + std::to_string(r));
                    return out;
                }
                unsigned cv = d[i++];
                if (cv == 0)
                    break;
                // The low bits hold the channel plus one, and the top bit is dropped by the & 63:
                // both 0x01 and 0x81 give channel 0, and 0xC0 gives channel 63.
                unsigned ch = (cv - 1) & 63;
                if (seen[ch])
                    problem("pattern " + std::to_string(p) + " row " + std::to_string(r) + " names channel " +
                            std::to_string(ch + 1) + " twice");
                seen[ch] = true;
                // With the top bit set, a new mask byte follows. Otherwise the channel's previous
                // mask applies again.
                if (cv & 0x80)
                    last_mask[ch] = d[i++];
                int mask = last_mask[ch];
                // Only the low four mask bits bring bytes of their own: one each for note,
                // instrument and volume, and two for an effect. They must be skipped in this order
                // to reach the next channel byte.
                if (mask & 1) {
                    int note = d[i++];
                    // Values from 120 up are not pitches but events such as a cut or an off, so
                    // they count as changes and not as notes.
                    if (note < 120)
                        row_notes[r].push_back(note);
                    changes.push_back({int(r), int(ch), note});
                }
                if (mask & 2)
                    i++;
                if (mask & 4)
                    i++;
                if (mask & 8)
                    i += 2;
            }
        }
        // The zero byte of the last row must also be the last packed byte.
        if (i != end)
            problem("pattern " + std::to_string(p) + " is longer than its rows");
        notes_by_pattern.push_back(row_notes);
        changes_by_pattern.push_back(changes);
    }
    // The first data must start no earlier than the end of the last pattern, and each later one no
    // earlier than the one before. Only starts are compared, so equal offsets pass.
    for (uint32_t p : data_at) {
        if (p < cursor)
            problem("sample data out of order");
        cursor = p;
    }
    for (int o : orders) {
        if (o == 255)
            break;
        // The format's skip marker, 254, is reported here too unless the module has that many
        // patterns.
        if (o >= int(pat_num)) {
            problem("an order names a missing pattern");
            continue;
        }
        out.orders++;
        for (const Change &c : changes_by_pattern[size_t(o)]) {
            // rows_played still excludes this pattern, so it is the pattern's first row in the
            // pass: after 64 rows, a change in row 8 lands on row 72.
            int row = out.rows_played + c.row;
            auto first = std::find_if(out.first_notes.begin(), out.first_notes.end(),
                                      [&](const ItFirstNote &f) { return f.channel == c.channel; });
            if (first == out.first_notes.end()) {
                // A cut or an off before the channel's first note has nothing to end and is
                // ignored.
                if (c.note < 120)
                    out.first_notes.push_back({c.channel, row, c.note, -1});
            } else if (first->next_row < 0 && row > first->row) {
                // Set once only: for a note at row 4, an off at 12 and a note at 20, it stays 12.
                // A second event in the first note's own row does not count.
                first->next_row = row;
            }
        }
        out.rows_played += int(notes_by_pattern[size_t(o)].size());
        for (const auto &row : notes_by_pattern[size_t(o)])
            out.notes_played += int(row.size());
    }
    return out;
}

#endif
