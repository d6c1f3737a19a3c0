// What the font and the two illustrations draw with beside the drawing kit
// (canvas.h): glyph outlines from a TrueType face, and the random numbers that
// scatter their stars, grass and confetti.
#ifndef WETPAINT_FONT_ART_ART_H
#define WETPAINT_FONT_ART_ART_H

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <functional>
#include <string>

#include "canvas.h"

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

// Small deterministic random numbers for scattering stars, grass and confetti
// (xorshift32; the kit's Rng is another sequence, that of the play pictures).
struct Dice {
    uint32_t state;
    explicit Dice(uint32_t seed) : state(seed ? seed : 1) {}
    uint32_t next();
    double unit();                   // 0 <= u < 1
    double range(double a, double b); // a <= v < b
};

#endif
