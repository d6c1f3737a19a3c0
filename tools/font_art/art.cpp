#include "art.h"

#include FT_OUTLINE_H

#include <cmath>

bool Typeface::open(const std::string &path)
{
    if (FT_Init_FreeType(&library))
        return false;
    return FT_New_Face(library, path.c_str(), 0, &face) == 0;
}

Typeface::~Typeface()
{
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
}

namespace {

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
    box.y0 = double(m.horiBearingY - m.height);
    box.advance = double(m.horiAdvance);
    return true;
}

double append_text_path(cairo_t *cr, const Typeface &tf, const std::string &text, double x,
                        double baseline, double size, double stretch)
{
    double scale = size / double(tf.face->units_per_EM);
    double pen = x;
    for (unsigned char c : text) {
        GlyphBox box;
        if (!glyph_box(tf, c, box))
            continue;
        double origin = pen;
        append_glyph_path(cr, tf, c, [&](double &px, double &py) {
            px = origin + px * scale * stretch;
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

void set_rgb(cairo_t *cr, uint32_t rgb, double alpha)
{
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0,
                          (rgb & 255) / 255.0, alpha);
}

uint32_t mix(uint32_t a, uint32_t b, double t)
{
    if (t <= 0)
        return a;
    if (t >= 1)
        return b;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        double ca = (a >> shift) & 255, cb = (b >> shift) & 255;
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

uint32_t shade(uint32_t rgb, double factor)
{
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        double c = ((rgb >> shift) & 255) * factor;
        out |= uint32_t(std::lround(std::fmin(255.0, std::fmax(0.0, c)))) << shift;
    }
    return out;
}

void fill_and_ink(cairo_t *cr, uint32_t fill, double ink_width, uint32_t ink)
{
    set_rgb(cr, fill);
    cairo_fill_preserve(cr);
    set_rgb(cr, ink);
    cairo_set_line_width(cr, ink_width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t *cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

cairo_pattern_t *vertical_gradient(double y0, uint32_t top, double y1, uint32_t bottom)
{
    cairo_pattern_t *p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, ((top >> 16) & 255) / 255.0, ((top >> 8) & 255) / 255.0,
                                     (top & 255) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, ((bottom >> 16) & 255) / 255.0,
                                     ((bottom >> 8) & 255) / 255.0, (bottom & 255) / 255.0);
    return p;
}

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
    return (next() >> 8) / double(1u << 24);
}

double Dice::range(double a, double b)
{
    return a + (b - a) * unit();
}

bool is_mask_like(uint32_t rgb)
{
    uint32_t r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    return (r >> 3) == 31 && (g >> 2) == 0 && (b >> 3) == 31;
}

uint32_t avoid_mask(uint32_t rgb)
{
    return is_mask_like(rgb) ? (rgb & 0xFF00FF) | 0x000400 : rgb;
}

Picture picture_from_surface(cairo_surface_t *surface)
{
    cairo_surface_flush(surface);
    Picture pic;
    pic.w = cairo_image_surface_get_width(surface);
    pic.h = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    pic.pixels.resize(size_t(pic.w) * size_t(pic.h));
    for (int y = 0; y < pic.h; y++) {
        const uint32_t *row = reinterpret_cast<const uint32_t *>(data + y * stride);
        for (int x = 0; x < pic.w; x++)
            pic.pixels[size_t(y) * size_t(pic.w) + size_t(x)] = avoid_mask(row[x] & 0xFFFFFF);
    }
    return pic;
}
