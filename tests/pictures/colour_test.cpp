// The colour measures that the room checks and the generators' reports rest
// on, against published values.
#include <gtest/gtest.h>

#include "colour.h"

namespace {

void expect_lab(uint32_t rgb, double L, double a, double b, Vision v = VISION_NORMAL)
{
    Lab c = to_lab(rgb, v);
    EXPECT_NEAR(c.L, L, 0.05) << std::hex << rgb;
    EXPECT_NEAR(c.a, a, 0.05) << std::hex << rgb;
    EXPECT_NEAR(c.b, b, 0.05) << std::hex << rgb;
}

TEST(Colour, SrgbToLabMatchesTheReferenceValues)
{
    expect_lab(0xFFFFFF, 100, 0, 0);
    expect_lab(0x000000, 0, 0, 0);
    expect_lab(0x808080, 53.585, 0, 0);
    expect_lab(0xFF0000, 53.241, 80.092, 67.203);
    expect_lab(0x00FF00, 87.735, -86.183, 83.179);
    expect_lab(0x0000FF, 32.297, 79.188, -107.860);
    // And back.
    for (uint32_t c : {0x123456u, 0xFFD84Au, 0x72C8FAu, 0x3C4868u}) {
        EXPECT_EQ(from_lab(to_lab(c)), c);
    }
}

TEST(Colour, LuminanceAndItsRatio)
{
    EXPECT_NEAR(relative_luminance(0xFFFFFF), 1.0, 1e-6);
    EXPECT_NEAR(relative_luminance(0x000000), 0.0, 1e-9);
    EXPECT_NEAR(relative_luminance(0x808080), 0.2158605, 1e-6);
    EXPECT_NEAR(luminance_ratio(1.0, 0.0), 21.0, 1e-9);
    EXPECT_NEAR(luminance_ratio(0.0, 1.0), 21.0, 1e-9);
    EXPECT_NEAR(luminance_ratio(0.2, 0.2), 1.0, 1e-9);
}

TEST(Colour, DichromatsLoseRedAgainstGreenButKeepGreysAndBlue)
{
    for (Vision v : {VISION_PROTAN, VISION_DEUTAN}) {
        // Greys, white and black are seen as they are.
        for (uint32_t c : {0x000000u, 0x808080u, 0xFFFFFFu})
            EXPECT_EQ(seen_as(c, v), c) << VISION_NAMES[v];
        // A red and a green of like lightness fall together ...
        double normal = delta_e(to_lab(0xC8503C), to_lab(0x5A8A3C));
        double seen = delta_e(to_lab(0xC8503C, v), to_lab(0x5A8A3C, v));
        EXPECT_GT(normal, 50) << VISION_NAMES[v];
        EXPECT_LT(seen, normal / 2) << VISION_NAMES[v];
        // ... while yellow and blue stay far apart.
        EXPECT_GT(delta_e(to_lab(0xF0D040, v), to_lab(0x4060D0, v)), 60) << VISION_NAMES[v];
    }
    // Protanopes see red darker than deuteranopes do.
    EXPECT_LT(to_lab(0xFF0000, VISION_PROTAN).L, to_lab(0xFF0000, VISION_DEUTAN).L);
}

TEST(Colour, MeansAndSpreadsOverPixels)
{
    std::vector<uint32_t> grey(10, 0x808080), mixed = {0x000000, 0xFFFFFF};
    EXPECT_NEAR(mean_lab(grey).L, 53.585, 0.05);
    EXPECT_NEAR(lightness_spread(grey), 0.0, 1e-9);
    EXPECT_NEAR(mean_lab(mixed).L, 50.0, 1e-4);
    EXPECT_NEAR(lightness_spread(mixed), 50.0, 1e-4);
    EXPECT_NEAR(mean_luminance(mixed), 0.5, 1e-6);
    EXPECT_NEAR(mean_pixel_distance(grey, grey), 0.0, 1e-9);
    EXPECT_NEAR(mean_pixel_distance(mixed, {0xFFFFFF, 0x000000}), 100.0, 1e-4);
}

} // namespace
