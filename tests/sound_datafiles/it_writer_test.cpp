// The Impulse Tracker writer on its own: a small module it writes plays in
// DUMB for exactly its rows, and it refuses modules a reader would choke on.
#include <dumb.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "it_layout.h"
#include "it_writer.h"

namespace {

// Two channels, one looping sine, orders {0, 1, 0}: 3 x 32 rows at speed 6,
// tempo 125, that is 96 rows of 0.12 s.
ItModule small_module()
{
    ItModule m;
    m.name = "test";
    m.channels = 2;
    m.initial_speed = 6;
    m.initial_tempo = 125;
    m.pans = {16, 48};
    ItSample s;
    s.name = "sine";
    // A cycle takes 44.1 values, so 4410 of them hold exactly 100 cycles and the loop's end meets
    // its beginning without a step.
    for (int i = 0; i < 4410; i++)
        s.data.push_back(int16_t(std::lround(20000 * std::sin(2 * 3.14159265358979 * i / 44.1))));
    s.c5_speed = 44100; // 1000 Hz on C-5
    s.loop = true;
    s.loop_begin = 0;
    s.loop_end = 4410;
    m.samples.push_back(s);
    for (int p = 0; p < 2; p++) {
        ItPattern pat(32, 2);
        pat.at(0, 0).note = 60 + p;
        // Events number samples from 1, so this is m.samples[0].
        pat.at(0, 0).sample = 1;
        pat.at(0, 0).volume = 64;
        pat.at(8, 1).note = 67;
        pat.at(8, 1).sample = 1;
        // The reader lists a cut as a change but does not count it as a note struck, so each
        // pattern strikes two notes.
        pat.at(16, 1).note = IT_NOTE_CUT;
        m.patterns.push_back(pat);
    }
    m.orders = {0, 1, 0};
    return m;
}

TEST(ItWriter, ASmallModulePlaysInDumbForExactlyItsRows)
{
    std::vector<uint8_t> bytes = write_it(small_module());
    ItLayout l = read_it_layout(bytes);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(l.problems.empty()) << l.problems.front();
    EXPECT_EQ(l.orders, 3);
    EXPECT_EQ(l.rows_played, 96);
    // Two notes in each pattern, over three orders.
    EXPECT_EQ(l.notes_played, 6);

    DUMBFILE *f = dumbfile_open_memory(reinterpret_cast<const char *>(bytes.data()), long(bytes.size()));
    ASSERT_NE(f, nullptr);
    DUH *duh = dumb_read_it(f);
    dumbfile_close(f);
    ASSERT_NE(duh, nullptr);
    // DUMB gives lengths in 65536ths of a second; 96 rows of 0.12 s make 11.52 s.
    EXPECT_NEAR(duh_get_length(duh) / 65536.0, 96 * 0.12, 0.01);

    DUH_SIGRENDERER *sr = duh_start_sigrenderer(duh, 0, 1, 0);
    // Ends the rendering where the song would loop; otherwise every block would come back full and
    // the loop below would not finish.
    dumb_it_set_loop_callback(duh_get_it_sigrenderer(sr), dumb_it_callback_terminate, nullptr);
    std::vector<short> all, block(4096);
    long n;
    do {
        // A block shorter than 4096 marks the end, and only the n values really rendered are kept.
        n = duh_render(sr, 16, 0, 1.0f, 65536.0f / 44100, 4096, block.data());
        all.insert(all.end(), block.begin(), block.begin() + n);
    } while (n == 4096);
    // The renderer plays from the DUH, so it has to go first.
    duh_end_sigrenderer(sr);
    unload_duh(duh);
    EXPECT_NEAR(all.size() / 44100.0, 96 * 0.12, 0.01);
    int peak = 0;
    for (short v : all)
        peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 1000) << "the notes are not heard";
}

TEST(ItWriter, RefusesModulesAReaderWouldChokeOn)
{
    struct Case {
        const char *what;
        std::function<void(ItModule &)> spoil;
    };
    // Each case breaks one thing, mostly just past a limit: order 2 with patterns 0 and 1, note
    // 120 where 119 is the highest.
    const Case cases[] = {
        {"no orders", [](ItModule &m) { m.orders.clear(); }},
        {"an order past the patterns", [](ItModule &m) { m.orders.push_back(2); }},
        {"a sample without a rate", [](ItModule &m) { m.samples[0].c5_speed = 0; }},
        {"an empty sample", [](ItModule &m) { m.samples[0].data.clear(); }},
        {"a loop past the sample's end", [](ItModule &m) { m.samples[0].loop_end = 5000; }},
        {"a pattern of another channel count", [](ItModule &m) { m.patterns[1] = ItPattern(32, 3); }},
        {"a note out of range", [](ItModule &m) { m.patterns[0].at(1, 0).note = 120; }},
        {"an event naming a missing sample", [](ItModule &m) { m.patterns[0].at(1, 0).sample = 2; }},
    };
    // The unspoiled module must pass, so that a throw below can be put down to the case's own
    // change.
    EXPECT_NO_THROW(write_it(small_module()));
    for (const Case &c : cases) {
        ItModule m = small_module();
        c.spoil(m);
        EXPECT_THROW(write_it(m), std::invalid_argument) << c.what;
    }
}

} // namespace
