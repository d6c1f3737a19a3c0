// The starting inputs of the datafile fuzzer: for each of the six datafiles a
// small one that loads cleanly, stored plain and packed. Each input is one byte
// naming the file (see fuzz_datafiles.cpp) followed by the file's bytes.
//
//   make_fuzz_seeds DIR
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "datafile_writer.h"
#include "it_writer.h"

namespace {

// The order of the fuzzer's FUZZED_FILES.
enum { ABC, ENEMIGOS, OBJ, IMGT, MSC, SND };

// Colours are a function of picture number and pixel index alone, so every run gives the same
// bytes and neighbouring pictures start from different colours.
DatafileWriter bitmaps(int count, int w, int h)
{
    DatafileWriter d;
    for (int i = 0; i < count; i++) {
        std::vector<uint32_t> px(size_t(w * h));
        // Picture 1, pixel 2 gets 0x010203 + 2 * 0x40 = 0x010283; the mask keeps the sum within 24
        // bits.
        for (size_t p = 0; p < px.size(); p++)
            px[p] = uint32_t(i * 0x010203 + p * 0x40) & 0xffffff;
        d.add_bitmap("b" + std::to_string(i), w, h, px);
    }
    return d;
}

std::vector<uint8_t> small_tune(int pitch)
{
    ItModule m;
    m.name = "seed";
    m.channels = 1;
    ItSample s;
    s.name = "tone";
    // Eight samples low, eight high, twice over: the 32 samples hold two whole periods, so the
    // loop joins without a break in the wave.
    for (int i = 0; i < 32; i++)
        s.data.push_back(int16_t((i & 8) ? 8000 : -8000));
    s.loop = true;
    s.loop_end = 32;
    m.samples.push_back(s);
    ItPattern p(32, 1);
    p.at(0, 0).note = IT_MIDDLE_C + pitch;
    // Samples count from 1 in a pattern, so this is m.samples[0].
    p.at(0, 0).sample = 1;
    p.at(16, 0).note = IT_NOTE_CUT;
    p.at(31, 0).command = IT_FX_SPEED;
    p.at(31, 0).param = 3;
    m.patterns.push_back(p);
    m.orders.push_back(0);
    return write_it(m);
}

// The number of objects matters as well as their type: 52 pictures, for instance, is the
// GLYPH_COUNT that the font test expects of "abc.dat".
DatafileWriter seed(int file)
{
    switch (file) {
    case ABC:
        return bitmaps(52, 4, 4);
    case ENEMIGOS:
        return bitmaps(1, 12, 8);
    case OBJ:
        return bitmaps(96, 2, 2);
    case IMGT:
        return bitmaps(2, 6, 5);
    case MSC: {
        DatafileWriter d;
        for (int i = 0; i < 3; i++)
            d.add_object("tune" + std::to_string(i), "IT  ", small_tune(i * 4));
        return d;
    }
    default: {
        DatafileWriter d;
        // Even objects are 16-bit and odd ones 8-bit, each i + 1 samples long, so the first holds
        // a single sample. The largest value, 30 * 300 = 9000, fits int16_t.
        for (int i = 0; i < 31; i++) {
            if (i % 2)
                d.add_sample_8("s" + std::to_string(i), 11025, std::vector<uint8_t>(size_t(i + 1), uint8_t(128 + i)));
            else
                d.add_sample_16("s" + std::to_string(i), 22050, std::vector<int16_t>(size_t(i + 1), int16_t(i * 300)));
        }
        return d;
    }
    }
}

bool write(const std::string &path, int file, const std::vector<uint8_t> &bytes)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // The selector is 0 to 5, below 6, so the fuzzer loads each seed at 32 bits.
    bool ok = std::fputc(file, f) != EOF && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing comes first so that it happens even after a failed write; it can also fail itself,
    // when buffered bytes don't reach the disk.
    return std::fclose(f) == 0 && ok;
}

// The same datafile as the library's packer writes it ("slh!" and compressed).
std::vector<uint8_t> packed(const std::vector<uint8_t> &plain, const std::string &scratch)
{
    PACKFILE *f = pack_fopen(scratch.c_str(), F_WRITE_PACKED);
    if (!f)
        return {};
    // The plain file's own "slh." is replaced by the packer's magic.
    pack_fwrite(plain.data() + 4, long(plain.size() - 4), f);
    // Closing flushes the packer's last bytes, so it must come before the file is read back.
    pack_fclose(f);
    std::vector<uint8_t> bytes;
    FILE *in = std::fopen(scratch.c_str(), "rb");
    // An unopened file leaves the result empty, which main treats as a failure. The int keeps a
    // 0xFF byte distinct from EOF.
    for (int c; in && (c = std::fgetc(in)) != EOF;)
        bytes.push_back(uint8_t(c));
    if (in)
        std::fclose(in);
    std::remove(scratch.c_str());
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIR\n");
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    // Indexed by the enum, so both must stay in the same order.
    const char *names[] = {"abc", "enemigos", "obj", "imgt", "msc", "snd"};
    std::string dir = argv[1];
    for (int file = ABC; file <= SND; file++) {
        std::vector<uint8_t> plain = seed(file).bytes();
        std::vector<uint8_t> pack = packed(plain, dir + "/packing.tmp");
        if (pack.empty() || !write(dir + "/" + names[file], file, plain) ||
            !write(dir + "/" + names[file] + "-packed", file, pack)) {
            std::fprintf(stderr, "make_fuzz_seeds: cannot write the seeds into %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}
