/*
 * Draws pictures in two ways and converts between them: directly on arrays of 0xRRGGBB pixels,
 * where one mask colour stands for transparent, and with cairo on the surface of a Sketch. The
 * cairo helpers share the context's state: shape functions only build a path, gradients and
 * colours set the source, and the fill and stroke functions use up both. A finished sketch becomes
 * a pixel image through masked or opaque. Colours that would be mistaken for the mask are shifted
 * on the way, and a small seeded generator supplies repeatable random numbers.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

// Clips pixel by pixel, so x and y may be negative or reach past the edge. Without masked, mask
// pixels are copied too and make holes in the destination.
void paste(Image &dst, const Image &src, int x, int y, bool masked)
{
    for (int j = 0; j < src.h; j++)
        for (int i = 0; i < src.w; i++) {
            uint32_t c = src.at(i, j);
            if (masked && c == style::MASK)
                continue;
            if (dst.inside(x + i, y + j))
                dst.at(x + i, y + j) = c;
        }
}

Image mirrored(const Image &src)
{
    Image out(src.w, src.h);
    for (int j = 0; j < src.h; j++)
        for (int i = 0; i < src.w; i++)
            out.at(src.w - 1 - i, j) = src.at(i, j);
    return out;
}

// The rectangle may reach outside the source; those pixels keep the value a new Image starts with.
Image crop(const Image &src, int x, int y, int w, int h)
{
    Image out(w, h);
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            if (src.inside(x + i, y + j))
                out.at(i, j) = src.at(x + i, y + j);
    return out;
}

void outline(Image &img, uint32_t ink, bool corners)
{
    // Neighbours are looked up in this copy. Testing the image being changed would count fresh ink
    // as part of the shape and spread it to the right and downwards.
    Image src = img;
    for (int y = 0; y < img.h; y++)
        for (int x = 0; x < img.w; x++) {
            if (src.at(x, y) != style::MASK)
                continue;
            bool near = src.opaque(x - 1, y) || src.opaque(x + 1, y) || src.opaque(x, y - 1) ||
                        src.opaque(x, y + 1);
            if (corners)
                near = near || src.opaque(x - 1, y - 1) || src.opaque(x + 1, y - 1) ||
                       src.opaque(x - 1, y + 1) || src.opaque(x + 1, y + 1);
            if (near)
                img.at(x, y) = ink;
        }
}

void flatten(Image &img, uint32_t colour)
{
    for (uint32_t &p : img.px)
        if (p != style::MASK)
            p = colour;
}

uint32_t rgb(int r, int g, int b)
{
    // Without the clamp, a value above 255 or below 0 would spill into the neighbouring channels
    // when they are packed.
    r = std::clamp(r, 0, 255);
    g = std::clamp(g, 0, 255);
    b = std::clamp(b, 0, 255);
    return uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
}

// A t of 0 gives a and 1 gives b; values outside are clamped. Channels 100 and 200 at 0.25 give
// 125.
uint32_t mix(uint32_t a, uint32_t b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return rgb(m(red(a), red(b)), m(green(a), green(b)), m(blue(a), blue(b)));
}

uint32_t lighter(uint32_t c, double t) { return mix(c, style::WHITE, t); }
uint32_t darker(uint32_t c, double t) { return mix(c, style::INK, t); }

uint32_t scaled(uint32_t c, double factor)
{
    // Limits the product before it is converted to int. Each channel is clipped on its own, so a
    // factor above 1 can shift the hue: 200 * 1.5 stops at 255 while 100 becomes 150.
    auto m = [factor](int x) { return int(std::lround(std::fmin(255.0, std::fmax(0.0, x * factor)))); };
    return rgb(m(red(c)), m(green(c)), m(blue(c)));
}

bool is_mask_like(uint32_t c)
{
    // Compares only the top 5, 6 and 5 bits, the precision of a 16-bit pixel, so near magentas
    // count too: 0xFA02FC is mask-like.
    return (red(c) >> 3) == 31 && (green(c) >> 2) == 0 && (blue(c) >> 3) == 31;
}

uint32_t avoid_mask(uint32_t c)
{
    // Green becomes 4, the smallest value that survives the loss of its two low bits: 0xFA02FC
    // turns into 0xFA04FC.
    return is_mask_like(c) ? (c & 0xFF00FF) | 0x000400 : c;
}

Sketch::Sketch(int width, int height) : w(width), h(height)
{
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(surface);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

Sketch::~Sketch()
{
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

namespace {

// Un-premultiplied colour and coverage of one pixel of an ARGB32 surface.
void read_pixel(cairo_surface_t *s, int x, int y, uint32_t &colour, double &alpha)
{
    const unsigned char *data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // Cairo stores ARGB32 pixels as native 32-bit words with alpha on top, and its rows may be
    // longer than the width, so the stride has to be used.
    uint32_t p = *reinterpret_cast<const uint32_t *>(data + y * stride + x * 4);
    int a = int(p >> 24);
    alpha = a / 255.0;
    // An uncovered pixel has no colour to recover, and the division below would be by zero.
    if (a == 0) {
        colour = 0;
        return;
    }
    // Cairo stores colours multiplied by alpha; this divides it out again with rounding. A stored
    // 64 at alpha 128 gives (64 * 255 + 64) / 128 = 128.
    auto un = [a](int v) { return std::min(255, (v * 255 + a / 2) / a); };
    colour = rgb(un(int(p >> 16) & 255), un(int(p >> 8) & 255), un(int(p) & 255));
}

} // namespace

Image Sketch::masked(double threshold) const
{
    cairo_surface_flush(surface);
    Image out(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t c;
            double a;
            read_pixel(surface, x, y, c, a);
            // Each pixel is kept whole or left out, so soft edges become hard ones. The second
            // condition keeps uncovered pixels out even when the threshold is 0, and a drawn
            // colour equal to the mask is shifted so that it doesn't vanish.
            if (a >= threshold && a > 0)
                out.at(x, y) = c == style::MASK ? 0xFE00FE : c;
        }
    return out;
}

Image Sketch::opaque(uint32_t background) const
{
    cairo_surface_flush(surface);
    Image out(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            uint32_t c;
            double a;
            read_pixel(surface, x, y, c, a);
            // Blends with the recovered colour, not the premultiplied one, which would apply alpha
            // twice. Zero coverage gives exactly the background.
            uint32_t v = mix(background, c, a);
            out.at(x, y) = v == style::MASK ? 0xFE00FE : v;
        }
    return out;
}

Image image_from_surface(cairo_surface_t *surface)
{
    cairo_surface_flush(surface);
    Image img(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < img.h; y++) {
        const uint32_t *row = reinterpret_cast<const uint32_t *>(data + y * stride);
        // Drops alpha without dividing it out, so colours are true only for opaque pixels; white
        // at half coverage would come out as mid grey.
        for (int x = 0; x < img.w; x++)
            img.at(x, y) = avoid_mask(row[x] & 0xFFFFFF);
    }
    return img;
}

void Sketch::put(const Image &img, int x, int y)
{
    // Pending drawing has to reach the memory before it is written directly, and the surface must
    // be marked dirty afterwards so that cairo doesn't go on using old contents.
    cairo_surface_flush(surface);
    unsigned char *data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int j = 0; j < img.h; j++)
        for (int i = 0; i < img.w; i++) {
            uint32_t c = img.at(i, j);
            // Mask pixels and those off the surface are skipped. The others replace what is there
            // at full alpha, where premultiplied and plain colours are the same.
            if (c == style::MASK || x + i < 0 || y + j < 0 || x + i >= w || y + j >= h)
                continue;
            *reinterpret_cast<uint32_t *>(data + (y + j) * stride + (x + i) * 4) = 0xFF000000u | c;
        }
    cairo_surface_mark_dirty(surface);
}

void set_colour(cairo_t *cr, uint32_t c, double alpha)
{
    cairo_set_source_rgba(cr, red(c) / 255.0, green(c) / 255.0, blue(c) / 255.0, alpha);
}

void ellipse(cairo_t *cr, double cx, double cy, double rx, double ry)
{
    cairo_new_sub_path(cr);
    // The scale applies only while the path is built; restoring before any stroke keeps the
    // outline equally thick all round. Neither radius may be 0, since cairo rejects such a scale
    // and puts the context into an error state.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
}

// Reads n pairs of x and y, and the first pair without a check, so n must be at least 1.
void polygon(cairo_t *cr, const double *xy, int n)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, xy[0], xy[1]);
    for (int i = 1; i < n; i++)
        cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    cairo_close_path(cr);
}

void star_path(cairo_t *cr, double cx, double cy, double r0, double r1, int points, double turn)
{
    // Unlike the other shapes, this one throws away any path already begun, so it can't be
    // combined with an earlier one.
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; i++) {
        // Starts straight up and alternates the radii, r0 for even corners and r1 for odd ones.
        // Five points make ten corners, 36 degrees apart.
        double r = i % 2 ? r1 : r0, t = -M_PI / 2 + turn + i * M_PI / points;
        cairo_line_to(cr, cx + r * cos(t), cy + r * sin(t));
    }
    cairo_close_path(cr);
}

void rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r)
{
    // A radius larger than half the shorter side would make the corner arcs overlap; in a box of
    // 20 by 10 a radius of 8 becomes 5.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

namespace {

void add_stop(cairo_pattern_t *p, double at, uint32_t c)
{
    cairo_pattern_add_color_stop_rgb(p, at, red(c) / 255.0, green(c) / 255.0, blue(c) / 255.0);
}

} // namespace

void body_gradient(cairo_t *cr, double fx, double fy, double r0, double cx, double cy, double r1,
                   uint32_t inner, uint32_t base, uint32_t rim)
{
    cairo_pattern_t *p = cairo_pattern_create_radial(fx, fy, r0, cx, cy, r1);
    add_stop(p, 0.0, inner);
    add_stop(p, 0.45, base);
    add_stop(p, 1.0, rim);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this one can be given up right away.
    cairo_pattern_destroy(p);
}

void shade(cairo_t *cr, uint32_t base, double cx, double cy, double r, double light, double dark)
{
    // Places the highlight up and to the left: for radius 20 at (50, 50) it is centred on (43, 41)
    // with radius 1, and the rim colour is reached at radius 23, just outside the shape.
    body_gradient(cr, cx - r * 0.35, cy - r * 0.45, r * 0.05, cx, cy, r * 1.15, lighter(base, light),
                  base, darker(base, dark));
}

void vertical_gradient(cairo_t *cr, double y0, uint32_t top, double y1, uint32_t bottom)
{
    cairo_pattern_t *p = cairo_pattern_create_linear(0, y0, 0, y1);
    add_stop(p, 0.0, top);
    add_stop(p, 1.0, bottom);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Replaces the current source and uses up the path, so a gradient must be set again for the next
// shape.
void stroke_ink(cairo_t *cr, double line, uint32_t ink)
{
    set_colour(cr, ink);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fill_ink(cairo_t *cr, double line, uint32_t ink)
{
    // Fills with whatever source is in force and keeps the path for the outline. With no outline
    // the path is cleared by hand, or it would become part of the next shape.
    cairo_fill_preserve(cr);
    if (line > 0)
        stroke_ink(cr, line, ink);
    else
        cairo_new_path(cr);
}

void fill_ink(cairo_t *cr, uint32_t fill, double line, uint32_t ink)
{
    set_colour(cr, fill);
    fill_ink(cr, line, ink);
}

void line(cairo_t *cr, double x0, double y0, double x1, double y1, double width, uint32_t c)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    set_colour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void limb(cairo_t *cr, double x0, double y0, double x1, double y1, double width, uint32_t colour,
          double edge)
{
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The ink goes down first and wider by edge on both sides, so the coloured line leaves a
    // border: width 6 with edge 1 gives ink 8 wide.
    line(cr, x0, y0, x1, y1, width + 2 * edge, style::INK);
    line(cr, x0, y0, x1, y1, width, colour);
}

void eye(cairo_t *cr, double cx, double cy, double r, double px, double py, uint32_t iris)
{
    ellipse(cr, cx, cy, r, r * 1.1);
    fill_ink(cr, style::WHITE, 1.0);
    double pr = r * 0.55;
    // px and py give the direction of the gaze, from -1 to 1. For r 10 the iris has radius 5.5 and
    // moves at most 4.5 along an axis, which just touches the rim of the white.
    double ex = cx + px * (r - pr), ey = cy + py * (r - pr);
    ellipse(cr, ex, ey, pr, pr * 1.1);
    set_colour(cr, iris);
    cairo_fill(cr);
    ellipse(cr, ex - pr * 0.35, ey - pr * 0.4, pr * 0.35, pr * 0.35);
    set_colour(cr, style::WHITE);
    cairo_fill(cr);
}

// The output depends on the state alone, so equal seeds give equal pictures. The sums and products
// are meant to wrap, which is well defined for unsigned types.
uint32_t Rng::next()
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return uint32_t((z ^ (z >> 31)) >> 32);
}

// Dividing by 2 to the 32nd gives values from 0 up to but not including 1.
double Rng::uniform() { return next() / 4294967296.0; }
// For n of 0 or less it returns 0 without drawing a number, so the sequence does not advance.
int Rng::below(int n) { return n <= 0 ? 0 : int(next() % uint32_t(n)); }
double Rng::range(double a, double b) { return a + (b - a) * uniform(); }
