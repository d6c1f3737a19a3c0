// Colour as a viewer sees it, for the picture generators' reports and the
// picture tests: sRGB pixels (0xRRGGBB) to CIE L*a*b* (D65), relative
// luminance, and how a protanope or a deuteranope sees a colour (the
// dichromat projection of Vienot, Brettel and Mollon, 1999, applied in linear
// RGB). Tile-sized averages are taken over the pixels' Lab values.
#ifndef WETPAINT_COMMON_COLOUR_H
#define WETPAINT_COMMON_COLOUR_H

#include <cstdint>
#include <vector>

struct Lab {
    double L = 0, a = 0, b = 0;
};

enum Vision { VISION_NORMAL, VISION_PROTAN, VISION_DEUTAN, VISION_COUNT };
extern const char *const VISION_NAMES[VISION_COUNT];

double srgb_to_linear(int channel);   // 0..255 to 0..1
int linear_to_srgb(double v);         // 0..1 (clamped) to 0..255, rounded

// The colour as seen with the given vision, still 0xRRGGBB.
uint32_t seen_as(uint32_t rgb, Vision v);
Lab to_lab(uint32_t rgb, Vision v = VISION_NORMAL);
uint32_t from_lab(Lab c);             // clamped into sRGB
double relative_luminance(uint32_t rgb, Vision v = VISION_NORMAL); // 0 (black) .. 1 (white)
double delta_e(Lab p, Lab q);         // CIE 1976: the Euclidean distance in Lab

// Means over a set of pixels: of their Lab values, of their luminance, and the
// spread (standard deviation) of their L*.
Lab mean_lab(const std::vector<uint32_t> &pixels, Vision v = VISION_NORMAL);
double mean_luminance(const std::vector<uint32_t> &pixels, Vision v = VISION_NORMAL);
double lightness_spread(const std::vector<uint32_t> &pixels);
// The contrast of two luminances as (lighter + 0.05) / (darker + 0.05), 1 or more.
double luminance_ratio(double y1, double y2);
// The mean per-pixel Lab distance of two equally long sets of pixels, taken
// pixel by pixel: large when the colours or the patterns differ.
double mean_pixel_distance(const std::vector<uint32_t> &p, const std::vector<uint32_t> &q);

#endif
