// How a glyph is made: its shape is drawn as a Cairo path (letters and digits
// from the outlines of a bold monospaced face, the other symbols from our own
// shapes), and three coverage masks are taken of it: the face, the face grown by
// the ink outline, and that grown shape moved one pixel down and right as a
// shadow. A pixel is opaque where the grown shape or its shadow covers at least
// half of it and magenta everywhere else, so the glyph has a hard edge toward
// the mask colour; inside it the face blends smoothly into the ink.
#include "glyphs.h"

#include "style.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const int S = GLYPH_SIZE;

// The outline around every shape, and the vertical frame of the letters.
const double OUTLINE = 2.0;       // ink width outside the face, in pixels
const double BASELINE = 24.0;     // y of the baseline in the cell
const double CORE_SCALE = 0.01445; // pixels per font unit between baseline and x-height
const double UPPER_SQUEEZE = 0.72; // ascenders and accents are shortened by this
const double LOWER_SQUEEZE = 0.65; // and the descenders by this
const double WIDTH_SCALE = 0.0226; // pixels per font unit across
const double MAX_FACE_WIDTH = 26.0; // wider letters (m, w, x) are narrowed to this
const double X_HEIGHT_UNITS = 1147;
const double ASCENDER_UNITS = 1556;

// Letters keep their x-height and lose some length above and below it, so that
// the lowercase alphabet fills the cell like a title face while b, d, g, p ...
// still reach out clearly.
double letter_y(double units)
{
    if (units < 0)
        return BASELINE - units * CORE_SCALE * LOWER_SQUEEZE;
    if (units <= X_HEIGHT_UNITS)
        return BASELINE - units * CORE_SCALE;
    return BASELINE - X_HEIGHT_UNITS * CORE_SCALE -
           (units - X_HEIGHT_UNITS) * CORE_SCALE * UPPER_SQUEEZE;
}

// y of the top of the ascenders, where the digits reach too.
double ascender_line()
{
    return letter_y(ASCENDER_UNITS);
}

// Digits and punctuation are scaled evenly so that the digits stand from the
// baseline to the ascender line.
double even_y(double units)
{
    const double digit_units = 1520;
    return BASELINE - units * (BASELINE - ascender_line()) / digit_units;
}

typedef std::function<void(cairo_t *)> PathBuilder;

struct Mask {
    std::vector<double> a = std::vector<double>(size_t(S * S), 0.0);
    double at(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= S || y >= S)
            return 0.0;
        return a[size_t(y * S + x)];
    }
};

// The coverage of the path, grown by `grow` pixels on every side, optionally
// moved by (dx, dy).
Mask coverage(const PathBuilder &build, double grow, double dx = 0, double dy = 0)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_A8, S, S);
    cairo_t *cr = cairo_create(surface);
    cairo_translate(cr, dx, dy);
    build(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (grow > 0) {
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2 * grow);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Mask m;
    const unsigned char *data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < S; y++)
        for (int x = 0; x < S; x++)
            m.a[size_t(y * S + x)] = data[y * stride + x] / 255.0;
    cairo_surface_destroy(surface);
    return m;
}

// The colours of a face: a gradient from top to bottom, lit along its upper
// edges and shaded along its lower ones.
struct FaceLook {
    uint32_t top, bottom;
    double y_top, y_bottom;
};

const FaceLook GOLD = {style::TEXT_FILL, style::TEXT_FILL_LOW, 5.0, 25.0};

uint32_t face_colour(const FaceLook &look, double y)
{
    double t = (y - look.y_top) / (look.y_bottom - look.y_top);
    uint32_t c = mix(look.top, look.bottom, std::clamp(t, 0.0, 1.0));
    if (t > 1.0) // descenders darken a little further down
        c = mix(c, scaled(look.bottom, 0.8), std::clamp(t - 1.0, 0.0, 1.0) * 2.0);
    return c;
}

// Paints the face (with its look) over ink; the result has no colour outside
// `opaque`.
struct Layers {
    Mask opaque; // 1 where the pixel is drawn
    std::vector<uint32_t> colour = std::vector<uint32_t>(size_t(S * S), style::INK);
};

Layers outlined(const PathBuilder &shape)
{
    Mask outer = coverage(shape, OUTLINE);
    Mask shadow = coverage(shape, OUTLINE, 1, 1);
    Layers l;
    for (int i = 0; i < S * S; i++)
        l.opaque.a[size_t(i)] = (outer.a[size_t(i)] >= 0.5 || shadow.a[size_t(i)] >= 0.5) ? 1 : 0;
    return l;
}

void paint_face(Layers &l, const PathBuilder &shape, const FaceLook &look)
{
    Mask face = coverage(shape, 0);
    for (int y = 0; y < S; y++)
        for (int x = 0; x < S; x++) {
            double f = face.at(x, y);
            if (f <= 0 || l.opaque.at(x, y) == 0)
                continue;
            uint32_t c = face_colour(look, y + 0.5);
            // Light on the upper edges, shade on the lower ones.
            double lit = std::clamp(f - face.at(x, y - 1), 0.0, 1.0);
            double dark = std::clamp(f - face.at(x, y + 1), 0.0, 1.0);
            c = mix(c, style::WHITE, lit * 0.75);
            c = mix(c, scaled(look.bottom, 0.72), dark * 0.6);
            size_t i = size_t(y * S + x);
            l.colour[i] = mix(l.colour[i], c, f);
        }
}

Image finish(const Layers &l)
{
    Image p(S, S);
    for (int i = 0; i < S * S; i++)
        p.px[size_t(i)] = l.opaque.a[size_t(i)] > 0 ? avoid_mask(l.colour[size_t(i)]) : style::MASK;
    return p;
}

// Where a character of the letter face goes in the cell.
enum Placement { CENTRED, AFTER_LETTER };

PathBuilder character(const Typeface &tf, unsigned long ch, bool letter, Placement place)
{
    return [&tf, ch, letter, place](cairo_t *cr) {
        GlyphBox box;
        if (!glyph_box(tf, ch, box))
            return;
        double from = 0, to = 0;
        if (place == CENTRED) {
            // Centred on the cell, a half pixel left to make room for the shadow.
            from = (box.x0 + box.x1) / 2;
            to = S / 2.0 - 0.5;
        } else {
            // Close to the left edge, so that it follows the letter before it.
            from = box.x0;
            to = OUTLINE + 1.5;
        }
        double across = std::min(WIDTH_SCALE, MAX_FACE_WIDTH / (box.x1 - box.x0));
        append_glyph_path(cr, tf, ch, [&](double &x, double &y) {
            x = to + (x - from) * across;
            y = letter ? letter_y(y) : even_y(y);
        });
    };
}

// The two volume marks: arrow heads at the height of the digits' middle.
PathBuilder arrow(bool pointing_left)
{
    return [pointing_left](cairo_t *cr) {
        double mid = (BASELINE + ascender_line()) / 2;
        double half = 9.0;
        double tip = pointing_left ? 6.0 : 25.0;
        double back = pointing_left ? 24.0 : 7.0;
        cairo_move_to(cr, tip, mid);
        cairo_line_to(cr, back, mid - half);
        cairo_line_to(cr, back, mid + half);
        cairo_close_path(cr);
    };
}

PathBuilder key_cap()
{
    return [](cairo_t *cr) { rounded_rect(cr, 2.5, 5.0, 25.5, 21.0, 4.0); };
}

// A key of the initials entry: a coloured cap with a light label on it.
Image key_glyph(uint32_t cap, const std::function<void(cairo_t *)> &label)
{
    PathBuilder shape = key_cap();
    Layers l = outlined(shape);
    FaceLook look = {mix(cap, style::WHITE, 0.25), scaled(cap, 0.75), 5.0, 26.0};
    paint_face(l, shape, look);

    // The label, antialiased against the cap (never against the mask).
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_A8, S, S);
    cairo_t *cr = cairo_create(surface);
    label(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < S; y++)
        for (int x = 0; x < S; x++) {
            double a = data[y * stride + x] / 255.0;
            size_t i = size_t(y * S + x);
            if (a > 0 && l.opaque.a[i] > 0)
                l.colour[i] = mix(l.colour[i], style::TEXT_FILL, a);
        }
    cairo_surface_destroy(surface);
    return finish(l);
}

Image word_key(const Typeface &tf, const std::string &word)
{
    return key_glyph(style::PAINTER_OVERALLS, [&tf, word](cairo_t *cr) {
        const double size = 13.0;
        double stretch = 0.92;
        double w = text_width(tf, word, size, stretch);
        append_text_path(cr, tf, word, 15.25 - w / 2, 20.0, size, stretch);
    });
}

Image delete_key()
{
    return key_glyph(style::PAINTER_CAP, [](cairo_t *cr) {
        // A backspace mark: an arrow head with a bar, pointing left.
        cairo_move_to(cr, 6.0, 15.5);
        cairo_line_to(cr, 13.0, 9.0);
        cairo_line_to(cr, 13.0, 13.5);
        cairo_line_to(cr, 24.0, 13.5);
        cairo_line_to(cr, 24.0, 17.5);
        cairo_line_to(cr, 13.0, 17.5);
        cairo_line_to(cr, 13.0, 22.0);
        cairo_close_path(cr);
    });
}

Image shape_glyph(const PathBuilder &shape)
{
    Layers l = outlined(shape);
    paint_face(l, shape, GOLD);
    return finish(l);
}

} // namespace

Image make_glyph(const GlyphFaces &faces, int n)
{
    const Typeface &tf = *faces.letters;
    if (n < GLYPH_FIRST_DIGIT)
        return shape_glyph(character(tf, 'a' + n, true, CENTRED));
    if (n < GLYPH_FIRST_ESCAPE)
        return shape_glyph(character(tf, '0' + (n - GLYPH_FIRST_DIGIT), false, CENTRED));
    switch (n - GLYPH_FIRST_ESCAPE) {
    case 0:
        return shape_glyph(character(tf, ':', false, AFTER_LETTER));
    case 1:
        return shape_glyph(character(tf, 0xE1, true, CENTRED)); // a acute
    case 2:
        return shape_glyph(character(tf, 0xE9, true, CENTRED)); // e acute
    case 3:
        return shape_glyph(character(tf, 0xED, true, CENTRED)); // i acute
    case 4:
        return shape_glyph(character(tf, 0xF3, true, CENTRED)); // o acute
    case 5:
        return shape_glyph(character(tf, 0xFA, true, CENTRED)); // u acute
    case 6:
        return shape_glyph(character(tf, '.', false, AFTER_LETTER));
    case 7:
        return shape_glyph(character(tf, 0xF1, true, CENTRED)); // n tilde
    case 8:
        return shape_glyph(arrow(true));
    case 9:
        return shape_glyph(arrow(false));
    case 10:
        return delete_key();
    case 11:
        return word_key(*faces.labels, "fin");
    case 12:
        return word_key(*faces.labels, "end");
    case 13:
        return shape_glyph(character(tf, ',', false, AFTER_LETTER));
    case 14:
        return shape_glyph(character(tf, '!', false, CENTRED));
    default:
        return shape_glyph(character(tf, '?', false, CENTRED));
    }
}

std::string glyph_name(int n)
{
    if (n < GLYPH_FIRST_DIGIT)
        return std::string(1, char('a' + n));
    if (n < GLYPH_FIRST_ESCAPE)
        return std::string(1, char('0' + n - GLYPH_FIRST_DIGIT));
    static const char *const names[16] = {
        "colon",       "a_acute",      "e_acute",    "i_acute",    "o_acute",   "u_acute",
        "full_stop",   "n_tilde",      "volume_left", "volume_right", "delete",  "end_es",
        "end_en",      "comma",        "exclamation", "question"};
    return names[n - GLYPH_FIRST_ESCAPE];
}
