// Drawing helpers shared by the font and the two illustrations: Cairo with
// colours from the game's palette, glyph outlines from a TrueType font, and the
// step from a Cairo surface to the pixels that go into a datafile.
#ifndef WETPAINT_FONT_ART_ART_H
#define WETPAINT_FONT_ART_ART_H

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A picture as it goes into a datafile: 0xRRGGBB, row by row from the top.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
};

// One TrueType face, opened once for the run.
struct Typeface {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    bool open(const std::string &path);
    ~Typeface();
};

// Maps a point of a glyph outline (font units, y up) to the drawing (pixels,
// y down).
typedef std::function<void(double &x, double &y)> OutlineMap;

// Appends the outline of one character to the current path of cr, each point
// passed through map. Returns false when the face has no such character.
bool append_glyph_path(cairo_t *cr, const Typeface &tf, unsigned long ch, const OutlineMap &map);

// Ink box of a character in font units (x right, y up), and its advance.
struct GlyphBox {
    double x0, y0, x1, y1, advance;
};
bool glyph_box(const Typeface &tf, unsigned long ch, GlyphBox &box);

// A line of text as a path, in the face's own shapes: size is the em in pixels,
// (x, baseline) where the text starts. Returns the width advanced.
double append_text_path(cairo_t *cr, const Typeface &tf, const std::string &text, double x,
                        double baseline, double size, double stretch = 1.0);
double text_width(const Typeface &tf, const std::string &text, double size, double stretch = 1.0);

// Colours.
void set_rgb(cairo_t *cr, uint32_t rgb, double alpha = 1.0);
uint32_t mix(uint32_t a, uint32_t b, double t); // t 0 gives a, 1 gives b
uint32_t shade(uint32_t rgb, double factor);    // multiplies each channel

// Fills the current path with fill, then strokes it with the ink outline.
void fill_and_ink(cairo_t *cr, uint32_t fill, double ink_width, uint32_t ink);
void rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t *cr, double cx, double cy, double rx, double ry);

// A vertical linear gradient from top colour to bottom colour over y0..y1.
cairo_pattern_t *vertical_gradient(double y0, uint32_t top, double y1, uint32_t bottom);

// Small deterministic random numbers for scattering stars, grass and confetti.
struct Dice {
    uint32_t state;
    explicit Dice(uint32_t seed) : state(seed ? seed : 1) {}
    uint32_t next();
    double unit();                   // 0 <= u < 1
    double range(double a, double b); // a <= v < b
};

// The opaque picture held by an RGB24 or ARGB32 surface. No pixel comes out as
// the mask colour, nor as a colour that turns into it at 16 bits, so that the
// pictures can also be drawn as sprites without holes.
Picture picture_from_surface(cairo_surface_t *surface);
bool is_mask_like(uint32_t rgb);
uint32_t avoid_mask(uint32_t rgb);

#endif
