// The drawing kit of the picture generator: images of 0xRRGGBB pixels with
// magenta as the mask colour, a Cairo sketch pad that turns into such an image
// (masked pictures get no soft fringe toward magenta: a pixel is either opaque
// or magenta), colour mixing and a seeded random generator, so that every build
// draws the same pictures.
#ifndef WETPAINT_PICTURES_CANVAS_H
#define WETPAINT_PICTURES_CANVAS_H

#include <cairo.h>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "style.h"

struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> px;

    Image() = default;
    Image(int width, int height, uint32_t fill = style::MASK)
        : w(width), h(height), px(std::size_t(width) * std::size_t(height), fill) {}
    uint32_t &at(int x, int y) { return px[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
    uint32_t at(int x, int y) const { return px[std::size_t(y) * std::size_t(w) + std::size_t(x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    bool opaque(int x, int y) const { return inside(x, y) && at(x, y) != style::MASK; }
};

// Copies src into dst at (x, y); masked leaves dst alone where src is magenta.
void paste(Image &dst, const Image &src, int x, int y, bool masked = true);
Image mirrored(const Image &src);
Image crop(const Image &src, int x, int y, int w, int h);
// Paints `ink` on every mask pixel that touches an opaque one (diagonals too
// when `corners`): the dark outline around a sprite.
void outline(Image &img, uint32_t ink = style::INK, bool corners = false);
// Every opaque pixel becomes `colour`: the flat pictures drawn translucent.
void flatten(Image &img, uint32_t colour);

// Colours, 0xRRGGBB.
uint32_t rgb(int r, int g, int b);
uint32_t mix(uint32_t a, uint32_t b, double t); // t = 0 gives a, 1 gives b
uint32_t lighter(uint32_t c, double t);         // toward white
uint32_t darker(uint32_t c, double t);          // toward the ink
inline int red(uint32_t c) { return int(c >> 16) & 255; }
inline int green(uint32_t c) { return int(c >> 8) & 255; }
inline int blue(uint32_t c) { return int(c) & 255; }

// A Cairo drawing surface of w x h, transparent at first.
struct Sketch {
    int w, h;
    cairo_surface_t *surface;
    cairo_t *cr;

    Sketch(int width, int height);
    ~Sketch();
    Sketch(const Sketch &) = delete;
    Sketch &operator=(const Sketch &) = delete;

    // Pixels of at least `threshold` coverage become opaque in their own
    // (un-premultiplied) colour, the others magenta.
    Image masked(double threshold = 0.5) const;
    // Everything, composed over `background`.
    Image opaque(uint32_t background = 0x000000) const;
    // Puts an image on the surface (magenta stays transparent).
    void put(const Image &img, int x, int y);
};

// Cairo helpers.
void set_colour(cairo_t *cr, uint32_t c, double alpha = 1.0);
void ellipse(cairo_t *cr, double cx, double cy, double rx, double ry);
void rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r);
// A radial gradient as source: a light spot up-left, the base colour, a
// darker rim: the rounded, lit look of every body in the game.
void shade(cairo_t *cr, uint32_t base, double cx, double cy, double r,
           double light = 0.45, double dark = 0.35);
// A vertical gradient from `top` to `bottom` between y0 and y1.
void vgrad(cairo_t *cr, uint32_t top, uint32_t bottom, double y0, double y1);
// Fills the current path with the current source, then strokes it with ink.
void fill_ink(cairo_t *cr, double line = 1.6, uint32_t ink = style::INK);
// Fills the current path with a colour, then strokes it with ink.
void fill_ink(cairo_t *cr, uint32_t fill, double line = 1.6, uint32_t ink = style::INK);
// Strokes a line from (x0, y0) to (x1, y1) with round caps.
void line(cairo_t *cr, double x0, double y0, double x1, double y1, double width, uint32_t c);
// An eye: white ball, pupil shifted by (px, py) times the free room, glint.
void eye(cairo_t *cr, double cx, double cy, double r, double px = -0.35, double py = 0.1,
         uint32_t iris = style::INK);
// A polygon through n points (x0, y0, x1, y1, ...), as the current path.
void polygon(cairo_t *cr, const double *xy, int n);

// A small seeded generator (splitmix64): the same seed, the same pictures.
struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed) {}
    uint32_t next();
    double uniform();                 // 0 to 1
    int below(int n);                 // 0 to n - 1
    double range(double a, double b); // a to b
};

#endif
