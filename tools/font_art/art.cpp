/*
 * Turns font glyphs into Cairo paths by letting FreeType walk an outline and passing each point
 * through a caller's map. The append functions only add to the current path, so the caller chooses
 * the fill or stroke afterwards. append_text_path places glyphs side by side by feeding
 * append_glyph_path a map that scales, shifts and flips them, and text_width adds up the same
 * advances without drawing. Typeface must be opened before any of this; Dice is a separate number
 * generator.
 */
#include "art.h"

#include FT_OUTLINE_H

#include <cmath>

bool Typeface::open(const std::string &path)
{
    if (FT_Init_FreeType(&library))
        return false;
    // FreeType returns 0 for success. When this fails the library stays open until the destructor
    // releases it.
    return FT_New_Face(library, path.c_str(), 0, &face) == 0;
}

Typeface::~Typeface()
{
    // The face goes first, because closing the library also frees the faces still open in it.
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
}

namespace {

// Travels through FreeType's callbacks as the user pointer. The last point is kept unmapped too,
// since walk_conic needs it in font units.
struct Walk {
    cairo_t *cr;
    const OutlineMap *map;
    double last_x, last_y; // last point, mapped
    double last_ux, last_uy; // last point, font units
};

void mapped(const Walk &w, const FT_Vector *v, double &x, double &y)
{
    x = double(v->x);
    y = double(v->y);
    (*w.map)(x, y);
}

int walk_move(const FT_Vector *to, void *user)
{
    Walk &w = *static_cast<Walk *>(user);
    // FreeType reports no end of contour, so each new one closes the one before; append_glyph_path
    // closes the last. The callbacks return 0 to let the walk go on.
    cairo_close_path(w.cr);
    mapped(w, to, w.last_x, w.last_y);
    w.last_ux = double(to->x);
    w.last_uy = double(to->y);
    cairo_move_to(w.cr, w.last_x, w.last_y);
    return 0;
}

int walk_line(const FT_Vector *to, void *user)
{
    Walk &w = *static_cast<Walk *>(user);
    mapped(w, to, w.last_x, w.last_y);
    w.last_ux = double(to->x);
    w.last_uy = double(to->y);
    cairo_line_to(w.cr, w.last_x, w.last_y);
    return 0;
}

// A quadratic segment becomes a cubic one. The control points are raised in
// font units and then mapped, so that a map that bends space keeps the curve's
// shape as well as it keeps the points.
int walk_conic(const FT_Vector *control, const FT_Vector *to, void *user)
{
    Walk &w = *static_cast<Walk *>(user);
    // Each cubic control point lies two thirds of the way from an end point to the quadratic one:
    // start 0, control 300, end 600 gives 200 and 400. last_ux and last_uy must still hold the
    // start here, so they are updated afterwards.
    double c1x = w.last_ux + 2.0 / 3.0 * (double(control->x) - w.last_ux);
    double c1y = w.last_uy + 2.0 / 3.0 * (double(control->y) - w.last_uy);
    double c2x = double(to->x) + 2.0 / 3.0 * (double(control->x) - double(to->x));
    double c2y = double(to->y) + 2.0 / 3.0 * (double(control->y) - double(to->y));
    (*w.map)(c1x, c1y);
    (*w.map)(c2x, c2y);
    mapped(w, to, w.last_x, w.last_y);
    w.last_ux = double(to->x);
    w.last_uy = double(to->y);
    cairo_curve_to(w.cr, c1x, c1y, c2x, c2y, w.last_x, w.last_y);
    return 0;
}

int walk_cubic(const FT_Vector *c1, const FT_Vector *c2, const FT_Vector *to, void *user)
{
    Walk &w = *static_cast<Walk *>(user);
    double ax, ay, bx, by;
    mapped(w, c1, ax, ay);
    mapped(w, c2, bx, by);
    mapped(w, to, w.last_x, w.last_y);
    w.last_ux = double(to->x);
    w.last_uy = double(to->y);
    cairo_curve_to(w.cr, ax, ay, bx, by, w.last_x, w.last_y);
    return 0;
}

bool load_outline(const Typeface &tf, unsigned long ch)
{
    // Index 0 means the font has no such character. A successful load overwrites the face's single
    // glyph slot, so results must be read before the next load.
    FT_UInt index = FT_Get_Char_Index(tf.face, ch);
    if (index == 0)
        return false;
    if (FT_Load_Glyph(tf.face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        return false;
    return tf.face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
}

} // namespace

bool append_glyph_path(cairo_t *cr, const Typeface &tf, unsigned long ch, const OutlineMap &map)
{
    if (!load_outline(tf, ch))
        return false;
    FT_Outline_Funcs funcs = {};
    funcs.move_to = walk_move;
    funcs.line_to = walk_line;
    funcs.conic_to = walk_conic;
    funcs.cubic_to = walk_cubic;
    Walk w{cr, &map, 0, 0, 0, 0};
    // Drops the current point, so that the close in the first walk_move does not join up a path
    // the caller left open.
    cairo_new_sub_path(cr);
    FT_Outline_Decompose(&tf.face->glyph->outline, &funcs, &w);
    cairo_close_path(cr);
    return true;
}

bool glyph_box(const Typeface &tf, unsigned long ch, GlyphBox &box)
{
    if (!load_outline(tf, ch))
        return false;
    const FT_Glyph_Metrics &m = tf.face->glyph->metrics;
    box.x0 = double(m.horiBearingX);
    box.x1 = double(m.horiBearingX + m.width);
    box.y1 = double(m.horiBearingY);
    // Font y grows upward and the height is measured down from the top: a bearing of 700 and a
    // height of 900 give y0 = -200.
    box.y0 = double(m.horiBearingY - m.height);
    box.advance = double(m.horiAdvance);
    return true;
}

double append_text_path(cairo_t *cr, const Typeface &tf, const std::string &text, double x,
                        double baseline, double size, double stretch)
{
    double scale = size / double(tf.face->units_per_EM);
    double pen = x;
    // Each byte is one character code, taken as unsigned so that codes above 127 do not turn
    // negative.
    for (unsigned char c : text) {
        GlyphBox box;
        // A character that cannot be loaded takes no room, in text_width as well, so both agree on
        // the width.
        if (!glyph_box(tf, c, box))
            continue;
        double origin = pen;
        append_glyph_path(cr, tf, c, [&](double &px, double &py) {
            px = origin + px * scale * stretch;
            // Cairo's y grows downward, hence the minus. With 2000 units per em and size 20, a
            // point 1000 units up lands 10 above the baseline.
            py = baseline - py * scale;
        });
        pen += box.advance * scale * stretch;
    }
    return pen - x;
}

double text_width(const Typeface &tf, const std::string &text, double size, double stretch)
{
    double scale = size / double(tf.face->units_per_EM);
    double width = 0;
    for (unsigned char c : text) {
        GlyphBox box;
        if (glyph_box(tf, c, box))
            width += box.advance * scale * stretch;
    }
    return width;
}

// A state of 0 would stay 0 for ever, so the state must start nonzero.
uint32_t Dice::next()
{
    // xorshift32: the same numbers on every machine.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

double Dice::unit()
{
    // Uses the upper 24 bits, which a double holds exactly, so the result runs from 0 to just
    // below 1.
    return (next() >> 8) / double(1u << 24);
}

double Dice::range(double a, double b)
{
    // Also works with b below a, running downward from a.
    return a + (b - a) * unit();
}
