// The drawing kit of the picture generators (the font, the title and ending
// pictures, the play pictures): images of 0xRRGGBB pixels with magenta as the
// mask colour, a Cairo sketch pad that turns into such an image, colour mixing,
// the Cairo shapes, fills, strokes and gradients that every picture of the game
// is drawn with, and a seeded random generator, so that every build draws the
// same pictures.
#ifndef WETPAINT_COMMON_CANVAS_H
#define WETPAINT_COMMON_CANVAS_H

#include <cairo.h>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "style.h"

// A picture as it goes into a datafile: row by row from the top.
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
uint32_t rgb(int r, int g, int b);              // each channel clamped to 0..255
uint32_t mix(uint32_t a, uint32_t b, double t); // t = 0 (or less) gives a, 1 (or more) b
uint32_t lighter(uint32_t c, double t);         // toward white
uint32_t darker(uint32_t c, double t);          // toward the ink
uint32_t scaled(uint32_t c, double factor);     // each channel multiplied, clamped
inline int red(uint32_t c) { return int(c >> 16) & 255; }
inline int green(uint32_t c) { return int(c >> 8) & 255; }
inline int blue(uint32_t c) { return int(c) & 255; }

// True for a colour that is magenta, or turns into it at 16 bits; avoid_mask
// moves such a colour off it.
bool is_mask_like(uint32_t c);
uint32_t avoid_mask(uint32_t c);

// A Cairo drawing surface of w x h, transparent at first, with round line caps
// and joins.
struct Sketch {
    int w, h;
    cairo_surface_t *surface;
    cairo_t *cr;

    Sketch(int width, int height);
    ~Sketch();
    Sketch(const Sketch &) = delete;
    Sketch &operator=(const Sketch &) = delete;

    // Pixels of at least `threshold` coverage become opaque in their own
    // (un-premultiplied) colour, the others magenta: masked pictures get no
    // soft fringe toward magenta.
    Image masked(double threshold = 0.5) const;
    // Everything, composed over `background`.
    Image opaque(uint32_t background = 0x000000) const;
    // Puts an image on the surface (magenta stays transparent).
    void put(const Image &img, int x, int y);
};

// The opaque picture held by an RGB24 or ARGB32 surface (colour as stored,
// coverage ignored). No pixel comes out mask-like, so that the picture can also
// be drawn as a sprite without holes.
Image image_from_surface(cairo_surface_t *surface);

// Shapes, added to the current path.
void ellipse(cairo_t *cr, double cx, double cy, double rx, double ry);
// The corner radius is at most half the shorter side.
void rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r);
// A closed polygon through n points (x0, y0, x1, y1, ...).
void polygon(cairo_t *cr, const double *xy, int n);
// A star of `points` points, tips at r0 from (cx, cy) and notches at r1, the
// first tip straight up (turned by `turn` radians), as a new path.
void star_path(cairo_t *cr, double cx, double cy, double r0, double r1, int points, double turn = 0);

// Sources.
void set_colour(cairo_t *cr, uint32_t c, double alpha = 1.0);
// A vertical gradient from `top` at y0 to `bottom` at y1.
void vertical_gradient(cairo_t *cr, double y0, uint32_t top, double y1, uint32_t bottom);
// A radial gradient that lights a round body from the upper left: `inner` at
// the spot (fx, fy, radius r0), `base` 45% of the way out, `rim` at the circle
// (cx, cy, r1).
void body_gradient(cairo_t *cr, double fx, double fy, double r0, double cx, double cy, double r1,
                   uint32_t inner, uint32_t base, uint32_t rim);
// The rounded, lit look of every body in the play pictures: a light spot
// up-left, the base colour, a darker rim.
void shade(cairo_t *cr, uint32_t base, double cx, double cy, double r,
           double light = 0.45, double dark = 0.35);

// Strokes and fills.
// Strokes the current path in ink, with round caps and joins.
void stroke_ink(cairo_t *cr, double line, uint32_t ink = style::INK);
// Fills the current path with the current source, then strokes it with ink (a
// line of 0 or less strokes nothing and clears the path).
void fill_ink(cairo_t *cr, double line = 1.6, uint32_t ink = style::INK);
// The same, filled with a colour.
void fill_ink(cairo_t *cr, uint32_t fill, double line = 1.6, uint32_t ink = style::INK);
// Strokes a line from (x0, y0) to (x1, y1).
void line(cairo_t *cr, double x0, double y0, double x1, double y1, double width, uint32_t c);
// A limb or a stick: a thick round-capped line of `colour` with an ink edge of
// `edge` on either side.
void limb(cairo_t *cr, double x0, double y0, double x1, double y1, double width, uint32_t colour,
          double edge = 1.1);
// An eye: white ball, pupil shifted by (px, py) times the free room, glint.
void eye(cairo_t *cr, double cx, double cy, double r, double px = -0.35, double py = 0.1,
         uint32_t iris = style::INK);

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
