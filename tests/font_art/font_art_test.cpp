// The font (abc.dat) and the title and ending pictures (imgt.dat) as the game
// loads them: real datafiles from the build, read with load_datafile.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data.h"
#include "harness.h"
#include "text.h"

namespace {


struct Datafile {
    DATAFILE *data = nullptr;
    explicit Datafile(const std::string &name)
    {
        data = load_datafile((data_dir() + "/" + name).c_str());
    }
    ~Datafile()
    {
        if (data)
            unload_datafile(data);
    }
    int count() const
    {
        int n = 0;
        while (data[n].type != DAT_END)
            n++;
        return n;
    }
    BITMAP *bitmap(int n) const { return static_cast<BITMAP *>(data[n].dat); }
};

bool is_mask(BITMAP *b, int x, int y)
{
    return getpixel(b, x, y) == bitmap_mask_color(b);
}

// A colour that is not the mask colour but would turn into it at 16 bits, or
// a blend of a glyph with magenta.
bool near_magenta(int r, int g, int b)
{
    return r >= 248 && g < 4 && b >= 248;
}

std::vector<int> pixels_of(BITMAP *b)
{
    std::vector<int> p;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            p.push_back(getpixel(b, x, y));
    return p;
}

int opaque_in_rows(BITMAP *b, int from, int to)
{
    int n = 0;
    for (int y = from; y <= to; y++)
        for (int x = 0; x < b->w; x++)
            n += !is_mask(b, x, y);
    return n;
}

TEST(Font, HoldsFiftyTwoGlyphsOfThirtyTwoByThirtyTwo)
{
    start_headless_allegro(32);
    Datafile font("abc.dat");
    ASSERT_NE(font.data, nullptr) << "abc.dat in " << data_dir();
    ASSERT_EQ(font.count(), GLYPH_COUNT);
    for (int n = 0; n < GLYPH_COUNT; n++) {
        ASSERT_EQ(font.data[n].type, DAT_BITMAP) << "glyph " << n;
        EXPECT_EQ(font.bitmap(n)->w, GLYPH_SIZE) << "glyph " << n;
        EXPECT_EQ(font.bitmap(n)->h, GLYPH_SIZE) << "glyph " << n;
    }
}

// Glyphs are drawn masked and translucent over any background: a pixel is the
// exact mask colour or fully part of the glyph, and the glyph's edge toward the
// mask is its dark outline, never a light or magenta-tinted fringe.
TEST(Font, GlyphsAreOpaqueOrMaskWithADarkOutline)
{
    start_headless_allegro(32);
    Datafile font("abc.dat");
    ASSERT_NE(font.data, nullptr);
    ASSERT_EQ(font.count(), GLYPH_COUNT);
    for (int n = 0; n < GLYPH_COUNT; n++) {
        BITMAP *g = font.bitmap(n);
        int opaque = 0;
        for (int y = 0; y < g->h; y++)
            for (int x = 0; x < g->w; x++) {
                if (is_mask(g, x, y))
                    continue;
                opaque++;
                int c = getpixel(g, x, y);
                int r = getr32(c), gr = getg32(c), b = getb32(c);
                ASSERT_FALSE(near_magenta(r, gr, b)) << "glyph " << n << " at " << x << "," << y;
                bool edge = x == 0 || y == 0 || x == g->w - 1 || y == g->h - 1 ||
                            is_mask(g, x - 1, y) || is_mask(g, x + 1, y) ||
                            is_mask(g, x, y - 1) || is_mask(g, x, y + 1);
                if (edge) {
                    ASSERT_LT(r + gr + b, 3 * 80)
                        << "glyph " << n << " has a light edge pixel at " << x << "," << y;
                }
            }
        EXPECT_GT(opaque, 40) << "glyph " << n << " is (nearly) empty";
        EXPECT_LT(opaque, GLYPH_SIZE * GLYPH_SIZE) << "glyph " << n << " fills its whole cell";
    }
}

TEST(Font, AllGlyphsDifferFromEachOther)
{
    start_headless_allegro(32);
    Datafile font("abc.dat");
    ASSERT_NE(font.data, nullptr);
    ASSERT_EQ(font.count(), GLYPH_COUNT);
    std::vector<std::vector<int>> seen;
    for (int n = 0; n < GLYPH_COUNT; n++)
        seen.push_back(pixels_of(font.bitmap(n)));
    for (int a = 0; a < GLYPH_COUNT; a++)
        for (int b = a + 1; b < GLYPH_COUNT; b++)
            EXPECT_NE(seen[size_t(a)], seen[size_t(b)]) << "glyphs " << a << " and " << b;
}

// The accented letters carry their mark above the letter: where the plain
// letter has nothing at the top of the cell, the accented one has ink.
TEST(Font, AccentedLettersCarryTheirMarkAboveThePlainLetter)
{
    start_headless_allegro(32);
    Datafile font("abc.dat");
    ASSERT_NE(font.data, nullptr);
    ASSERT_EQ(font.count(), GLYPH_COUNT);
    struct Pair {
        int marked;
        char plain;
    } pairs[] = {{37, 'a'}, {38, 'e'}, {39, 'i'}, {40, 'o'}, {41, 'u'}, {43, 'n'}};
    for (const Pair &p : pairs) {
        BITMAP *marked = font.bitmap(p.marked), *plain = font.bitmap(p.plain - 'a');
        EXPECT_NE(pixels_of(marked), pixels_of(plain)) << p.marked << " vs " << p.plain;
        EXPECT_GT(opaque_in_rows(marked, 0, 4), 0) << "glyph " << p.marked;
        if (p.plain != 'i') { // the dot of the i is up there too
            EXPECT_EQ(opaque_in_rows(plain, 0, 4), 0) << "letter " << p.plain;
        }
        // Below the mark the letter is the same shape: its lower half matches.
        int same = 0, total = 0;
        for (int y = 20; y < GLYPH_SIZE; y++)
            for (int x = 0; x < GLYPH_SIZE; x++) {
                total++;
                same += is_mask(marked, x, y) == is_mask(plain, x, y);
            }
        EXPECT_GT(same, total * 9 / 10) << "glyph " << p.marked << " vs " << p.plain;
    }
}

// The game may run at 16 bits: the glyphs keep their shape (no colour of a
// glyph turns into the mask colour) and the pictures get no holes.
TEST(Font, KeepsItsShapesAtSixteenBits)
{
    std::vector<int> mask_counts;
    {
        start_headless_allegro(32);
        Datafile font("abc.dat");
        ASSERT_NE(font.data, nullptr);
        ASSERT_EQ(font.count(), GLYPH_COUNT);
        for (int n = 0; n < GLYPH_COUNT; n++) {
            BITMAP *g = font.bitmap(n);
            mask_counts.push_back(GLYPH_SIZE * GLYPH_SIZE - opaque_in_rows(g, 0, GLYPH_SIZE - 1));
        }
    }
    start_headless_allegro(16);
    Datafile font("abc.dat");
    ASSERT_NE(font.data, nullptr);
    for (int n = 0; n < GLYPH_COUNT; n++) {
        BITMAP *g = font.bitmap(n);
        ASSERT_EQ(bitmap_color_depth(g), 16);
        EXPECT_EQ(GLYPH_SIZE * GLYPH_SIZE - opaque_in_rows(g, 0, GLYPH_SIZE - 1),
                  mask_counts[size_t(n)])
            << "glyph " << n;
    }
    Datafile pictures("imgt.dat");
    ASSERT_NE(pictures.data, nullptr);
    for (int n = 0; n < 2; n++) {
        BITMAP *b = pictures.bitmap(n);
        EXPECT_EQ(opaque_in_rows(b, 0, b->h - 1), b->w * b->h) << "picture " << n;
    }
}

TEST(Pictures, HoldTheEndingAndTheTitleAtTheirSizes)
{
    start_headless_allegro(32);
    Datafile pictures("imgt.dat");
    ASSERT_NE(pictures.data, nullptr) << "imgt.dat in " << data_dir();
    ASSERT_EQ(pictures.count(), IMGT_COUNT);
    ASSERT_EQ(pictures.data[IMGT_ENDING].type, DAT_BITMAP);
    ASSERT_EQ(pictures.data[IMGT_TITLE].type, DAT_BITMAP);
    EXPECT_EQ(pictures.bitmap(IMGT_ENDING)->w, 640);
    EXPECT_EQ(pictures.bitmap(IMGT_ENDING)->h, 480);
    EXPECT_EQ(pictures.bitmap(IMGT_TITLE)->w, 503);
    EXPECT_EQ(pictures.bitmap(IMGT_TITLE)->h, 320);
}

// Pictures, not plain grounds: many colours, light and dark parts in every
// region of the picture, and no pixel of the mask colour (the title is drawn
// with draw_trans_sprite, which would leave a hole there).
TEST(Pictures, AreIllustrationsWithoutMaskPixels)
{
    start_headless_allegro(32);
    Datafile pictures("imgt.dat");
    ASSERT_NE(pictures.data, nullptr);
    ASSERT_EQ(pictures.count(), IMGT_COUNT);
    for (int n = 0; n < 2; n++) {
        BITMAP *b = pictures.bitmap(n);
        std::set<int> colours;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                int c = getpixel(b, x, y);
                colours.insert(c);
                ASSERT_FALSE(near_magenta(getr32(c), getg32(c), getb32(c)))
                    << "picture " << n << " at " << x << "," << y;
            }
        EXPECT_GT(colours.size(), 2000u) << "picture " << n;
        // Every quarter of the picture has something drawn in it.
        for (int q = 0; q < 4; q++) {
            int x0 = q % 2 * b->w / 2, y0 = q / 2 * b->h / 2;
            int lo = 255 * 3, hi = 0;
            for (int y = y0; y < y0 + b->h / 2; y++)
                for (int x = x0; x < x0 + b->w / 2; x++) {
                    int c = getpixel(b, x, y);
                    int sum = getr32(c) + getg32(c) + getb32(c);
                    lo = std::min(lo, sum);
                    hi = std::max(hi, sum);
                }
            EXPECT_GT(hi - lo, 300) << "picture " << n << " quarter " << q << " is flat";
        }
    }
}

std::vector<char> file_bytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The generator draws the same bytes every time, and what it draws now is what
// the build put beside the game.
TEST(FontArtGenerator, WritesTheSameBytesOnEveryRun)
{
    std::string dir = fresh_test_dir("font_art");
    std::string runs[2] = {dir + "/first", dir + "/second"};
    for (const std::string &out : runs) {
        std::string command = "mkdir -p '" + out + "' && '" FONT_ART_PROGRAM "' '" + out +
                              "' '" FONT_ART_LETTER_FACE "' '" FONT_ART_LABEL_FACE "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    for (const char *name : {"abc.dat", "imgt.dat"}) {
        std::vector<char> first = file_bytes(runs[0] + "/" + name);
        ASSERT_GT(first.size(), 1000u) << name;
        EXPECT_EQ(first, file_bytes(runs[1] + "/" + name)) << name;
        EXPECT_EQ(first, file_bytes(data_dir() + "/" + name)) << name;
    }
}

} // namespace
