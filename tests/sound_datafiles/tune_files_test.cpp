// The tune modules as files: laid out for DUMB's forward-only reader, valid
// Impulse Tracker for an independent player, lively or calm as their use asks,
// and made the same, byte for byte, every time the generator runs.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"
#include "it_layout.h"
#include "sound.h"

namespace {

const char *const TUNE_FILES[MUSIC_COUNT] = {"stage_even.it", "stage_odd.it", "menu.it"};

std::vector<uint8_t> read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The modules as stored in msc.dat, read without DUMB's loader (raw objects).
std::vector<std::vector<uint8_t>> modules_in_datafile()
{
    start_headless_allegro(32);
    std::vector<std::vector<uint8_t>> out;
    DATAFILE *d = load_datafile((data_dir() + "/msc.dat").c_str());
    if (!d)
        return out;
    for (int i = 0; d[i].type != DAT_END; i++) {
        const uint8_t *p = static_cast<const uint8_t *>(d[i].dat);
        out.emplace_back(p, p + d[i].size);
    }
    unload_datafile(d);
    return out;
}

// Runs a command, returns its exit status and everything it printed.
int run(const std::string &command, std::string &output)
{
    output.clear();
    FILE *p = popen((command + " 2>&1").c_str(), "r");
    if (!p)
        return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        output.append(buf, n);
    return pclose(p);
}

TEST(TuneFiles, TheModulesBesideTheDatafileAreTheOnesInIt)
{
    std::vector<std::vector<uint8_t>> modules = modules_in_datafile();
    ASSERT_EQ(modules.size(), size_t(MUSIC_COUNT));
    for (int i = 0; i < MUSIC_COUNT; i++)
        EXPECT_EQ(read_file(data_dir() + "/tunes/" + TUNE_FILES[i]), modules[size_t(i)]) << TUNE_FILES[i];
}

TEST(TuneFiles, EachModuleSuitsAForwardOnlyReader)
{
    std::vector<std::vector<uint8_t>> modules = modules_in_datafile();
    ASSERT_EQ(modules.size(), size_t(MUSIC_COUNT));
    for (int i = 0; i < MUSIC_COUNT; i++) {
        ItLayout l = read_it_layout(modules[size_t(i)]);
        for (const std::string &p : l.problems)
            ADD_FAILURE() << TUNE_FILES[i] << ": " << p;
        EXPECT_GT(l.orders, 0) << TUNE_FILES[i];
        EXPECT_GT(l.samples, 0) << TUNE_FILES[i];
        EXPECT_GT(l.notes_played, 0) << TUNE_FILES[i];
    }
}

// Both stage tunes are faster and busier than the menu tune.
TEST(TuneFiles, TheStageTunesAreLivelierThanTheMenuTune)
{
    std::vector<std::vector<uint8_t>> modules = modules_in_datafile();
    ASSERT_EQ(modules.size(), size_t(MUSIC_COUNT));
    double notes_per_second[MUSIC_COUNT];
    int tempo[MUSIC_COUNT];
    for (int i = 0; i < MUSIC_COUNT; i++) {
        ItLayout l = read_it_layout(modules[size_t(i)]);
        ASSERT_TRUE(l.problems.empty()) << TUNE_FILES[i];
        double seconds = l.seconds_played();
        tempo[i] = int(std::lround(60.0 * l.rows_played / seconds / 4)); // beats a minute, four rows a beat
        notes_per_second[i] = l.notes_played / seconds;
    }
    for (int stage : {MUSIC_STAGE_EVEN, MUSIC_STAGE_ODD}) {
        EXPECT_GE(tempo[stage], tempo[MUSIC_MENU] + 30) << TUNE_FILES[stage];
        EXPECT_GT(notes_per_second[stage], 1.3 * notes_per_second[MUSIC_MENU]) << TUNE_FILES[stage];
    }
}

// The two stage tunes are told apart at once: no instrument in common, a tempo
// of their own, and one shuffles while the other runs straight.
TEST(TuneFiles, TheStageTunesShareNoInstrumentTempoOrGroove)
{
    std::vector<std::vector<uint8_t>> modules = modules_in_datafile();
    ASSERT_EQ(modules.size(), size_t(MUSIC_COUNT));
    ItLayout even = read_it_layout(modules[MUSIC_STAGE_EVEN]), odd = read_it_layout(modules[MUSIC_STAGE_ODD]);
    ASSERT_TRUE(even.problems.empty() && odd.problems.empty());
    ASSERT_FALSE(even.sample_data.empty());
    for (const auto &a : even.sample_data)
        for (const auto &b : odd.sample_data)
            EXPECT_NE(a, b) << "the stage tunes share an instrument";

    auto beats_a_minute = [](const ItLayout &l) { return 60.0 * l.rows_played / l.seconds_played() / 4; };
    EXPECT_GE(std::fabs(beats_a_minute(even) - beats_a_minute(odd)), 20.0);

    // A shuffle: the rows on the beat and half beat last longer than the rows after them.
    auto shuffles = [](const ItLayout &l) {
        for (size_t r = 0; r + 1 < 16 && r + 1 < l.row_ticks.size(); r += 2)
            if (l.row_ticks[r] <= l.row_ticks[r + 1])
                return false;
        return true;
    };
    ASSERT_GE(even.row_ticks.size(), 16u);
    EXPECT_NE(shuffles(even), shuffles(odd)) << "both tunes have the same groove";
}

// A little-endian field of a WAV file.
uint32_t le32(const std::vector<uint8_t> &d, size_t at)
{
    return uint32_t(d[at] | d[at + 1] << 8 | d[at + 2] << 16 | uint32_t(d[at + 3]) << 24);
}

TEST(TuneFiles, AnIndependentPlayerRendersEachWithoutComplaint)
{
    std::string dir = fresh_test_dir("openmpt");
    for (const char *name : TUNE_FILES) {
        std::string module = dir + "/" + name;
        std::filesystem::copy_file(data_dir() + "/tunes/" + name, module);
        std::string output;
        int status = run("openmpt123 --render --force --no-float --samplerate 44100 '" + module + "'", output);
        ASSERT_EQ(status, 0) << name << ":\n" << output;
        for (const char *word : {"arning", "rror", "ailed", "nvalid", "orrupt", "runcated"})
            EXPECT_EQ(output.find(word), std::string::npos) << name << " drew a complaint:\n" << output;

        // The rendering: 44100 Hz, stereo, 16-bit; as long as the tune and not silent.
        std::vector<uint8_t> wav = read_file(module + ".wav");
        ASSERT_GT(wav.size(), 44u) << name;
        ASSERT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        size_t at = 12, data_at = 0, data_size = 0;
        while (at + 8 <= wav.size()) {
            std::string id(wav.begin() + long(at), wav.begin() + long(at) + 4);
            size_t size = le32(wav, at + 4);
            if (id == "data") {
                data_at = at + 8;
                data_size = std::min(size, wav.size() - data_at);
                break;
            }
            at += 8 + size + (size & 1);
        }
        ASSERT_GT(data_size, 0u) << name;
        double seconds = double(data_size) / (44100 * 4);
        ItLayout l = read_it_layout(read_file(module));
        EXPECT_NEAR(seconds, l.seconds_played(), 0.5) << name;
        int peak = 0;
        for (size_t i = data_at; i + 1 < data_at + data_size; i += 2)
            peak = std::max(peak, std::abs(int(int16_t(wav[i] | wav[i + 1] << 8))));
        EXPECT_GT(peak, 3000) << name << " renders silent";
    }
}

TEST(TuneFiles, TheGeneratorGivesTheSameBytesTwice)
{
    std::string a = fresh_test_dir("generate-a"), b = fresh_test_dir("generate-b");
    std::string output;
    ASSERT_EQ(run(std::string("'") + MAKE_SOUNDS + "' '" + a + "'", output), 0) << output;
    ASSERT_EQ(run(std::string("'") + MAKE_SOUNDS + "' '" + b + "'", output), 0) << output;
    std::vector<std::string> files = {"snd.dat", "msc.dat"};
    for (const char *t : TUNE_FILES)
        files.push_back(std::string("tunes/") + t);
    for (const std::string &f : files) {
        std::vector<uint8_t> first = read_file(a + "/" + f);
        EXPECT_FALSE(first.empty()) << f;
        EXPECT_EQ(first, read_file(b + "/" + f)) << f << " differs between two runs";
        EXPECT_EQ(first, read_file(data_dir() + "/" + f)) << f << " differs from the build's";
    }
}

} // namespace
