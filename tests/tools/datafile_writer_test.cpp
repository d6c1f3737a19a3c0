// What the generators write must load with Allegro's own loader, object for
// object and pixel for pixel.
#include <allegro.h>
#include <gtest/gtest.h>

#include "datafile_writer.h"
#include "harness.h"

namespace {

TEST(DatafileWriter, BitmapsSamplesAndRawObjectsLoadBackWithAllegro)
{
    start_headless_allegro(32);
    std::string path = fresh_test_dir("writer") + "/t.dat";

    DatafileWriter w;
    // Pixels are given row by row as red, green, blue, so the fourth one, magenta, is the start of
    // the second row.
    w.add_bitmap("B", 3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0x123456, 0xFFFFFF});
    w.add_sample_8("S8", 22050, {0, 128, 255});
    w.add_sample_16("S16", 44100, {-32768, 0, 32767, 1});
    w.add_object("RAW", "XYZW", {1, 2, 3, 4, 5});
    ASSERT_TRUE(w.write(path));

    DATAFILE *d = load_datafile(path.c_str());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d[0].type, DAT_BITMAP);
    EXPECT_EQ(d[1].type, DAT_SAMPLE);
    EXPECT_EQ(d[2].type, DAT_SAMPLE);
    EXPECT_EQ(d[3].type, DAT_ID('X', 'Y', 'Z', 'W'));
    // The loader closes the array with an end marker, so its place also proves that exactly four
    // objects were written.
    EXPECT_EQ(d[4].type, DAT_END);
    EXPECT_STREQ(get_datafile_property(&d[0], DAT_ID('N', 'A', 'M', 'E')), "B");

    BITMAP *b = static_cast<BITMAP *>(d[0].dat);
    ASSERT_EQ(b->w, 3);
    ASSERT_EQ(b->h, 2);
    const int expected[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                                {255, 0, 255}, {0x12, 0x34, 0x56}, {255, 255, 255}};
    for (int i = 0; i < 6; i++) {
        // Index 4 is column 1, row 1, the colour 0x123456, whose three different parts would
        // reveal swapped channels.
        int c = getpixel(b, i % 3, i / 3);
        EXPECT_EQ(getr32(c), expected[i][0]) << i;
        EXPECT_EQ(getg32(c), expected[i][1]) << i;
        EXPECT_EQ(getb32(c), expected[i][2]) << i;
    }
    EXPECT_EQ(getpixel(b, 0, 1), bitmap_mask_color(b)) << "magenta stays the mask colour";

    SAMPLE *s8 = static_cast<SAMPLE *>(d[1].dat);
    EXPECT_EQ(s8->bits, 8);
    EXPECT_EQ(s8->freq, 22050);
    ASSERT_EQ(s8->len, 3u);
    EXPECT_EQ(static_cast<unsigned char *>(s8->data)[2], 255);

    SAMPLE *s16 = static_cast<SAMPLE *>(d[2].dat);
    EXPECT_EQ(s16->bits, 16);
    EXPECT_EQ(s16->freq, 44100);
    // The length counts samples, not bytes: four 16-bit values give 4, not 8.
    ASSERT_EQ(s16->len, 4u);
    const unsigned short *v = static_cast<unsigned short *>(s16->data);
    // Allegro keeps 16-bit samples unsigned, so each signed input comes back raised by 32768:
    // -32768 becomes 0, 0 becomes 32768 and 1 becomes 32769.
    EXPECT_EQ(v[0], 0);
    EXPECT_EQ(v[1], 32768);
    EXPECT_EQ(v[2], 65535);
    EXPECT_EQ(v[3], 32769);

    ASSERT_EQ(d[3].size, 5);
    EXPECT_EQ(static_cast<unsigned char *>(d[3].dat)[4], 5);
    unload_datafile(d);
}

TEST(DatafileWriter, TheSameObjectsGiveTheSameBytes)
{
    // Every call builds a new writer, so the comparison fails if the output depends on anything
    // besides the objects, such as the time of writing.
    auto make = [] {
        DatafileWriter w;
        w.add_bitmap("A", 1, 1, {0x010203});
        w.add_sample_8("S", 8000, {7});
        return w.bytes();
    };
    EXPECT_EQ(make(), make());
}

} // namespace
