/*
 * Tests text and number drawing by reading pixels back from a bitmap. The font is generated so
 * that every glyph has a colour of its own, and the colour found at a position tells which glyph
 * was drawn there. The fixture writes that font into a fresh directory, makes it the working
 * directory, loads the font and clears a black target before each test. Tests that draw several
 * strings must clear the target themselves between them, or old glyphs would be read as new ones.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include "datafile_writer.h"
#include "harness.h"
#include "text.h"

namespace {

// A font of our own: glyph n is filled with colour_of(n), except its last
// column, which is the mask colour.
uint32_t colour_of(int glyph)
{
    // Red rises and green falls by 4 per glyph, so glyph 25 is (100, 155, 100). The formula stays
    // within a byte up to glyph 63, and the fixed blue of 100 keeps every glyph distinct from the
    // black background.
    return uint32_t((glyph * 4) << 16 | (255 - glyph * 4) << 8 | 100);
}

// The number of glyphs is a parameter so that a test can write a font that is one short.
void write_test_font(const std::string &path, int glyphs)
{
    DatafileWriter w;
    for (int g = 0; g < glyphs; g++) {
        std::vector<uint32_t> px(32 * 32, colour_of(g));
        for (int y = 0; y < 32; y++)
            px[size_t(y * 32 + 31)] = 0xFF00FF;
        w.add_bitmap("g" + std::to_string(g), 32, 32, px);
    }
    ASSERT_TRUE(w.write(path));
}

class Text : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because the font and the target are created afterwards, and the tests read
        // pixels with the 32-bit colour functions.
        start_headless_allegro(32);
        dir = fresh_test_dir("text");
        // The loader is given no path and the font is written under a relative name, so both
        // depend on the working directory.
        ASSERT_EQ(chdir(dir.c_str()), 0);
        write_test_font("abc.dat", GLYPH_COUNT);
        ASSERT_TRUE(load_text_font());
        target = create_bitmap(700, 40);
        clear_to_color(target, makecol(0, 0, 0));
    }
    // Unloads the font after each test, so a test that unloads it itself has to load it again
    // before it ends.
    void TearDown() override
    {
        destroy_bitmap(target);
        unload_text_font();
    }
    // The glyph drawn with its corner at (x, 0), -1 for none.
    int glyph_at(int x) const
    {
        // Samples one pixel in from the corner, well away from the masked last column. Black or
        // any other colour matches no glyph and gives -1.
        int c = getpixel(target, x + 1, 1);
        for (int g = 0; g < GLYPH_COUNT; g++) {
            uint32_t want = colour_of(g);
            if (getr32(c) == int(want >> 16) && getg32(c) == int((want >> 8) & 255) &&
                getb32(c) == int(want & 255))
                return g;
        }
        return -1;
    }
    // The glyphs along the line, one per 16 pixels ("." for none).
    std::string line(int width) const
    {
        std::string s;
        // The step is half a glyph, so a drawn glyph shows up twice and a space once: "aXb" over
        // 112 pixels reads "0 0 . . 1 1 . ".
        for (int x = 0; x < width; x += 16) {
            int g = glyph_at(x);
            s += (g < 0 ? "." : std::to_string(g)) + " ";
        }
        return s;
    }
    std::string dir;
    BITMAP *target = nullptr;
};

TEST_F(Text, TheEncodingPicksGlyphsAndAdvances)
{
    // Letters a to z are glyphs 0 to 25 and digits 26 to 35. "E" with a lower-case hexadecimal
    // digit is a single glyph, 36 plus the digit, so E6 is 42 and Ef is 51.
    const struct {
        const char *text;
        std::vector<int> glyphs; // glyph per 32-pixel cell; -2 marks a 16-pixel space
    } cases[] = {
        {"juego fE1cil", {9, 20, 4, 6, 14, -2, 5, 37, 2, 8, 11}},
        {"E6E6E6E6E6", {42, 42, 42, 42, 42}},
        {"az09", {0, 25, 26, 35}},
        {"E0Ef", {36, 51}},
    };
    for (const auto &c : cases) {
        clear_to_color(target, makecol(0, 0, 0));
        draw_text(target, c.text, 0, 0, 0);
        int x = 0;
        for (int g : c.glyphs) {
            if (g == -2) {
                EXPECT_EQ(glyph_at(x), -1) << c.text << " space at " << x;
                x += 16;
                continue;
            }
            EXPECT_EQ(glyph_at(x), g) << c.text << " at x " << x;
            x += 32;
        }
        EXPECT_EQ(glyph_at(x), -1) << c.text << ": nothing after the text";
    }
    // The text of the easy game is 10 glyphs and a space wide.
    clear_to_color(target, makecol(0, 0, 0));
    draw_text(target, "juego fE1cil", 0, 0, 0);
    // Ten glyphs of 32 pixels and a space of 16 end at 336. Column 335 is the last glyph's masked
    // one, so 334 is the last coloured column.
    EXPECT_NE(getpixel(target, 335 - 1, 5), makecol(0, 0, 0));
    EXPECT_EQ(getpixel(target, 336 + 1, 5), makecol(0, 0, 0));
}

TEST_F(Text, BytesOutsideTheEncodingDrawNothingButKeepTheirPlace)
{
    // An unknown byte still takes 32 pixels, two entries here. In "EAb" both "E" and "A" are
    // unknown, so "b" starts at 64. The "a" after the two high bytes is a separate literal because
    // the hexadecimal escape would otherwise swallow it.
    const struct {
        const char *text;
        const char *expected; // one entry per 16 pixels
    } cases[] = {
        {"aXb", "0 0 . . 1 1 . "},
        {"a!b", "0 0 . . 1 1 . "},
        {"Egb", ". . 6 6 1 1 . "},   // "E" without a digit: an empty glyph, then "g"
        {"EAb", ". . . . 1 1 . "},   // capital hexadecimal digits are not digits
        {"abE", "0 0 1 1 . . . "},   // "E" at the very end
        {"\x80\xff" "a", ". . . . 0 0 . "},
    };
    for (const auto &c : cases) {
        clear_to_color(target, makecol(0, 0, 0));
        draw_text(target, c.text, 0, 0, 0);
        EXPECT_EQ(line(112), c.expected) << "text " << c.text;
    }
}

TEST_F(Text, NumbersHaveExactlyTheirDigits)
{
    // Out-of-range values are clamped: negative ones show as zeros and ones too long for the field
    // as nines. The smallest int is written as a subtraction because 2147483648 does not fit in an
    // int.
    const struct {
        int value, digits;
        std::vector<int> shown;
    } cases[] = {
        {7, 2, {0, 7}},
        {100, 3, {1, 0, 0}},
        {0, 6, {0, 0, 0, 0, 0, 0}},
        {-1, 3, {0, 0, 0}},
        {-2147483647 - 1, 2, {0, 0}},
        {1234567, 6, {9, 9, 9, 9, 9, 9}},  // more digits than asked: the largest that fits
        {2147483647, 3, {9, 9, 9}},
        {987654, 6, {9, 8, 7, 6, 5, 4}},
    };
    for (const auto &c : cases) {
        clear_to_color(target, makecol(0, 0, 0));
        draw_number(target, c.value, c.digits, 10, 0, 0);
        for (size_t i = 0; i < c.shown.size(); i++)
            EXPECT_EQ(glyph_at(10 + 32 * int(i)), GLYPH_FIRST_DIGIT + c.shown[i])
                << c.value << " digit " << i;
        EXPECT_EQ(glyph_at(10 + 32 * int(c.shown.size())), -1) << c.value;
    }
}

TEST_F(Text, MaskedPixelsAreNotDrawn)
{
    // The background is neither black nor a glyph colour, so a masked column painted black would
    // be noticed as well.
    clear_to_color(target, makecol(1, 2, 3));
    draw_text(target, "a", 0, 0, 0);
    EXPECT_EQ(getpixel(target, 31, 5), makecol(1, 2, 3));
    draw_number(target, 5, 1, 100, 0, 0);
    EXPECT_EQ(getpixel(target, 131, 5), makecol(1, 2, 3));
}

// Blends glyph colour over black the way the library's trans blender does.
int blended_red(int glyph, int alpha)
{
    // The division truncates while the blender rounds in its own way, hence the tolerance of 1
    // where this is used. Glyph 25 at alpha 136 gives 100 * 136 / 255 = 53.
    return int((colour_of(glyph) >> 16) * alpha / 255);
}

TEST_F(Text, TranslucentTextSelectsItsBlenderOnceAndLeavesIt)
{
    BITMAP *probe = create_bitmap(1, 1);
    clear_to_color(probe, makecol(200, 200, 200));
    // Allegro's blender is global state, so it is measured by its effect: grey 200 drawn over
    // black comes out as 141 when the alpha is 180.
    auto alpha_in_force = [&] {
        BITMAP *dst = create_bitmap(1, 1);
        clear_to_color(dst, makecol(0, 0, 0));
        draw_trans_sprite(dst, probe, 0, 0);
        int r = getr32(getpixel(dst, 0, 0));
        destroy_bitmap(dst);
        return r; // 200 * alpha / 255, give or take the blender's rounding
    };

    // Sets a known alpha first, so that a change made by the opaque text would show.
    set_trans_blender(0, 0, 0, 180);
    draw_text(target, "z", 0, 0, 0);
    EXPECT_NEAR(alpha_in_force(), 200 * 180 / 255, 1) << "opaque text leaves the blender alone";
    EXPECT_EQ(getr32(getpixel(target, 5, 5)), int(colour_of(25) >> 16)) << "drawn opaque";

    clear_to_color(target, makecol(0, 0, 0));
    draw_text(target, "z", 0, 0, 120);
    EXPECT_NEAR(getr32(getpixel(target, 5, 5)), blended_red(25, 136), 1) << "alpha 256 - 120";
    EXPECT_NEAR(alpha_in_force(), 200 * 136 / 255, 1) << "and it stays selected";

    // The argument is transparency, not alpha: 248 leaves an alpha of 8, which the probe reads as
    // about 6.
    draw_text(target, "", 0, 0, 248); // an empty text still selects its blender
    EXPECT_NEAR(alpha_in_force(), 200 * 8 / 255, 1);

    clear_to_color(target, makecol(0, 0, 0));
    draw_number(target, 9, 1, 0, 0, 56);
    EXPECT_NEAR(getr32(getpixel(target, 5, 5)), blended_red(35, 200), 1);
    EXPECT_NEAR(alpha_in_force(), 200 * 200 / 255, 1);
    destroy_bitmap(probe);
}

TEST_F(Text, AMissingOrIncompleteFontIsReportedWithItsDirectory)
{
    unload_text_font();
    // One glyph short, so the file itself can be read and the failure comes from its contents.
    write_test_font("abc.dat", GLYPH_COUNT - 1);
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(load_text_font());
    testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"abc.dat\""), std::string::npos) << err;
    EXPECT_NE(err.find(dir), std::string::npos) << err;
    // A failed load must leave the pointer null, not pointing at a partly usable font.
    EXPECT_EQ(text_font_data, nullptr);

    unlink("abc.dat");
    // The earlier captures were collected first, since GoogleTest allows only one capture per
    // stream at a time.
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(load_text_font());
    testing::internal::GetCapturedStdout();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Could not read \"abc.dat\""), std::string::npos);

    write_test_font("abc.dat", GLYPH_COUNT); // for TearDown
    ASSERT_TRUE(load_text_font());
}

} // namespace
