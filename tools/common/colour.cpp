/*
 * Turns packed 8-bit sRGB pixels into linear light and Lab and builds its measurements on those.
 * linear_rgb is the shared entry: it unpacks a pixel, linearises it and applies the projection for
 * the chosen vision, after which seen_as re-encodes the result while to_lab and relative_luminance
 * weigh it. The functions over pixel sets average those single-pixel results, and from_lab runs
 * the Lab path backwards without a projection. Nothing is kept between calls.
 */
#include "colour.h"

#include <algorithm>
#include <cmath>

// Indexed by Vision, so the order must follow the enum, as must the rows of PROJECTION.
const char *const VISION_NAMES[VISION_COUNT] = {"normal", "protan", "deutan"};

namespace {

// Dichromat projections in linear RGB (Vienot, Brettel, Mollon 1999): each
// keeps white, black and the colours on the viewer's own axis.
const double PROJECTION[VISION_COUNT][3][3] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {{0.11238, 0.88762, 0.0}, {0.11238, 0.88762, 0.0}, {0.00401, -0.00401, 1.0}},
    {{0.29275, 0.70725, 0.0}, {0.29275, 0.70725, 0.0}, {-0.02234, 0.02234, 1.0}},
};

// D65 white.
const double XN = 0.95047, YN = 1.0, ZN = 1.08883;

void linear_rgb(uint32_t c, Vision v, double out[3])
{
    double in[3] = {srgb_to_linear(int(c >> 16) & 255), srgb_to_linear(int(c >> 8) & 255),
                    srgb_to_linear(int(c) & 255)};
    for (int i = 0; i < 3; i++) {
        const double *m = PROJECTION[v][i];
        // Some rows have negative weights: pure green seen as protan gives -0.00401 in blue, which
        // is clamped to 0 here.
        out[i] = std::clamp(m[0] * in[0] + m[1] * in[1] + m[2] * in[2], 0.0, 1.0);
    }
}

double lab_f(double t)
{
    // Both branches give 6/29 at t = (6/29)^3, so the curve has no step. Black gives 4/29, which
    // to_lab turns into L = 0.
    const double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

double lab_f_inverse(double t)
{
    const double d = 6.0 / 29.0;
    // The threshold is d, not its cube, because this side tests the output of lab_f.
    return t > d ? t * t * t : 3 * d * d * (t - 4.0 / 29.0);
}

} // namespace

double srgb_to_linear(int channel)
{
    double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int linear_to_srgb(double v)
{
    // Out-of-range values must go before packing, or a channel would spill into its neighbour's
    // bits.
    v = std::clamp(v, 0.0, 1.0);
    double c = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return int(std::lround(c * 255));
}

uint32_t seen_as(uint32_t rgb, Vision v)
{
    double l[3];
    linear_rgb(rgb, v, l);
    return uint32_t(linear_to_srgb(l[0])) << 16 | uint32_t(linear_to_srgb(l[1])) << 8 |
           uint32_t(linear_to_srgb(l[2]));
}

Lab to_lab(uint32_t rgb, Vision v)
{
    double l[3];
    linear_rgb(rgb, v, l);
    double x = 0.4124564 * l[0] + 0.3575761 * l[1] + 0.1804375 * l[2];
    double y = 0.2126729 * l[0] + 0.7151522 * l[1] + 0.0721750 * l[2];
    double z = 0.0193339 * l[0] + 0.1191920 * l[1] + 0.9503041 * l[2];
    // The matrix rows sum to XN, YN and ZN, so white gives three ones here: L = 100, a = b = 0.
    double fx = lab_f(x / XN), fy = lab_f(y / YN), fz = lab_f(z / ZN);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

uint32_t from_lab(Lab c)
{
    // Undoes the last line of to_lab. Colours outside sRGB are clipped channel by channel, so they
    // do not come back to the same Lab.
    double fy = (c.L + 16) / 116, fx = fy + c.a / 500, fz = fy - c.b / 200;
    double x = XN * lab_f_inverse(fx), y = YN * lab_f_inverse(fy), z = ZN * lab_f_inverse(fz);
    double r = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
    double g = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
    double b = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
    return uint32_t(linear_to_srgb(r)) << 16 | uint32_t(linear_to_srgb(g)) << 8 |
           uint32_t(linear_to_srgb(b));
}

double relative_luminance(uint32_t rgb, Vision v)
{
    double l[3];
    linear_rgb(rgb, v, l);
    return 0.2126729 * l[0] + 0.7151522 * l[1] + 0.0721750 * l[2];
}

double delta_e(Lab p, Lab q)
{
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

Lab mean_lab(const std::vector<uint32_t> &pixels, Vision v)
{
    Lab m;
    for (uint32_t p : pixels) {
        Lab c = to_lab(p, v);
        m.L += c.L;
        m.a += c.a;
        m.b += c.b;
    }
    // An empty set divides by 1 and yields L = a = b = 0, the same as black.
    double n = pixels.empty() ? 1.0 : double(pixels.size());
    return {m.L / n, m.a / n, m.b / n};
}

double mean_luminance(const std::vector<uint32_t> &pixels, Vision v)
{
    double sum = 0;
    for (uint32_t p : pixels)
        sum += relative_luminance(p, v);
    return pixels.empty() ? 0.0 : sum / double(pixels.size());
}

double lightness_spread(const std::vector<uint32_t> &pixels)
{
    if (pixels.empty())
        return 0;
    // The mean needs a full pass of its own first. L* values of 40 and 60 give mean 50 and spread
    // 10.
    double mean = mean_lab(pixels).L, sum = 0;
    for (uint32_t p : pixels) {
        double d = to_lab(p).L - mean;
        sum += d * d;
    }
    return std::sqrt(sum / double(pixels.size()));
}

double luminance_ratio(double y1, double y2)
{
    // The order of the arguments does not matter. White against black gives 1.05 / 0.05 = 21.
    return (std::max(y1, y2) + 0.05) / (std::min(y1, y2) + 0.05);
}

double mean_pixel_distance(const std::vector<uint32_t> &p, const std::vector<uint32_t> &q)
{
    // Pixels beyond the shorter set are ignored, and two empty sets have distance 0.
    size_t n = std::min(p.size(), q.size());
    double sum = 0;
    for (size_t i = 0; i < n; i++)
        sum += delta_e(to_lab(p[i]), to_lab(q[i]));
    return n ? sum / double(n) : 0.0;
}
