// The head-up display's icons and bar, the menu background and the logo.
#include <algorithm>
#include <cmath>
#include <vector>

#include "painter.h"
#include "pictures.h"

using namespace style;

namespace {

void badge(cairo_t *cr, uint32_t c)
{
    set_colour(cr, 0x000000);
    cairo_paint(cr);
    rounded_rect(cr, 2, 2, 44, 44, 9);
    shade(cr, c, 18, 16, 34, 0.35, 0.35);
    fill_ink(cr, 2.0, lighter(c, 0.55));
    rounded_rect(cr, 5, 5, 38, 38, 7);
    set_colour(cr, darker(c, 0.3));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void snowflake(cairo_t *cr, double cx, double cy, double r, uint32_t c)
{
    for (int i = 0; i < 3; i++) {
        double t = i * M_PI / 3, dx = r * cos(t), dy = r * sin(t);
        line(cr, cx - dx, cy - dy, cx + dx, cy + dy, 5, INK);
        line(cr, cx - dx, cy - dy, cx + dx, cy + dy, 2.6, c);
        for (int e = -1; e <= 1; e += 2) {
            double ex = cx + e * dx * 0.6, ey = cy + e * dy * 0.6;
            for (double a : {0.8, -0.8}) {
                double fx = ex + e * r * 0.35 * cos(t + a), fy = ey + e * r * 0.35 * sin(t + a);
                line(cr, ex, ey, fx, fy, 2.0, c);
            }
        }
    }
}

// One brush-lettered glyph of the logo, as strokes in a box whose x-height runs
// from y 0 to 40; returns its advance.
double glyph(cairo_t *cr, char c, double x)
{
    cairo_new_path(cr);
    switch (c) {
    case 'w':
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x + 9, 40);
        cairo_line_to(cr, x + 19, 12);
        cairo_line_to(cr, x + 29, 40);
        cairo_line_to(cr, x + 38, 0);
        return 38;
    case 'e':
        cairo_move_to(cr, x + 2, 20);
        cairo_line_to(cr, x + 33, 20);
        cairo_arc_negative(cr, x + 17, 20, 16, 0, 0.3 * M_PI);
        return 33;
    case 't':
        cairo_move_to(cr, x + 8, -14);
        cairo_line_to(cr, x + 8, 30);
        cairo_curve_to(cr, x + 8, 38, x + 12, 40, x + 20, 39);
        cairo_move_to(cr, x - 1, 4);
        cairo_line_to(cr, x + 19, 4);
        return 20;
    case 'p':
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 56);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 15, 20, 15, 0, 2 * M_PI);
        return 30;
    case 'a':
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + 15, 20, 15, 0, 2 * M_PI);
        cairo_move_to(cr, x + 30, 0);
        cairo_line_to(cr, x + 30, 40);
        return 30;
    case 'i':
        cairo_move_to(cr, x, 6);
        cairo_line_to(cr, x, 40);
        cairo_move_to(cr, x, -12);
        cairo_line_to(cr, x, -11);
        return 0;
    case 'n':
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, 40);
        cairo_move_to(cr, x, 16);
        cairo_curve_to(cr, x + 2, 2, x + 26, -2, x + 28, 16);
        cairo_line_to(cr, x + 28, 40);
        return 28;
    default:
        return 8;
    }
}

void drip(cairo_t *cr, double x, double y, double len)
{
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x - 4, y);
    cairo_line_to(cr, x - 3, y + len);
    cairo_arc_negative(cr, x, y + len, 3.6, M_PI, 0);
    cairo_line_to(cr, x + 4, y);
    cairo_close_path(cr);
}

} // namespace

Image power_icon(int n)
{
    Sketch s(48, 48);
    cairo_t *cr = s.cr;
    if (n == 0) {
        // Hunter: the roller turned weapon, with a burst behind it.
        badge(cr, 0xD8322E);
        cairo_new_path(cr);
        for (int i = 0; i < 16; i++) {
            double r = i % 2 ? 9 : 17, t = i * M_PI / 8;
            cairo_line_to(cr, 24 + r * cos(t), 24 + r * sin(t));
        }
        cairo_close_path(cr);
        set_colour(cr, 0xFFB030);
        cairo_fill(cr);
        line(cr, 14, 36, 28, 20, 5.4, INK);
        line(cr, 14, 36, 28, 20, 3.0, 0xC8CCD8);
        cairo_save(cr);
        cairo_translate(cr, 31, 16);
        cairo_rotate(cr, -M_PI / 4);
        rounded_rect(cr, -10, -5, 20, 10, 4);
        cairo_restore(cr);
        shade(cr, PAINT_YELLOW, 31, 16, 10, 0.5, 0.3);
        fill_ink(cr, 1.8);
    } else if (n == 1) {
        badge(cr, 0x2E62D8);
        cairo_new_path(cr);
        cairo_move_to(cr, 24, 8);
        cairo_curve_to(cr, 30, 11, 35, 11, 38, 11);
        cairo_curve_to(cr, 38, 27, 34, 35, 24, 41);
        cairo_curve_to(cr, 14, 35, 10, 27, 10, 11);
        cairo_curve_to(cr, 13, 11, 18, 11, 24, 8);
        cairo_close_path(cr);
        shade(cr, 0xE8F0FF, 20, 18, 18, 0.4, 0.3);
        fill_ink(cr, 1.8);
        line(cr, 24, 14, 24, 35, 3.6, 0x2E62D8);
        line(cr, 15, 21, 33, 21, 3.6, 0x2E62D8);
    } else {
        badge(cr, 0x1E9AC8);
        snowflake(cr, 24, 24, 15, WHITE);
    }
    return s.opaque(0x000000);
}

Image power_bar(int n)
{
    // 83 is the last to go (red), 84 the middle (amber), 85 the first (green).
    const uint32_t colours[3] = {0xF03A3A, 0xFFB42A, 0x4AD85A};
    Sketch s(15, 48);
    cairo_t *cr = s.cr;
    set_colour(cr, 0x000000);
    cairo_paint(cr);
    rounded_rect(cr, 1.5, 3, 12, 42, 4);
    cairo_pattern_t *p = cairo_pattern_create_linear(1.5, 0, 13.5, 0);
    uint32_t c = colours[n];
    uint32_t l = lighter(c, 0.45), d = darker(c, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 0, red(d) / 255.0, green(d) / 255.0, blue(d) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 0.35, red(l) / 255.0, green(l) / 255.0, blue(l) / 255.0);
    cairo_pattern_add_color_stop_rgb(p, 1, red(c) / 255.0, green(c) / 255.0, blue(c) / 255.0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    fill_ink(cr, 1.4, lighter(c, 0.6));
    rounded_rect(cr, 4, 6, 3, 14, 1.5);
    set_colour(cr, WHITE, 0.7);
    cairo_fill(cr);
    return s.opaque(0x000000);
}

Image cells_icon()
{
    // A floor cell being painted: the tile, half of it fresh paint, a roller.
    Sketch s(44, 44);
    cairo_t *cr = s.cr;
    double tile[] = {4, 18, 26, 8, 40, 22, 18, 34};
    polygon(cr, tile, 4);
    set_colour(cr, 0x8A8478);
    fill_ink(cr, 1.8);
    double paint[] = {4, 18, 26, 8, 33, 15, 11, 26};
    polygon(cr, paint, 4);
    set_colour(cr, PAINT_YELLOW);
    fill_ink(cr, 1.4);
    ellipse(cr, 16, 14, 3, 1.3);
    set_colour(cr, WHITE, 0.8);
    cairo_fill(cr);
    line(cr, 30, 22, 36, 38, 5.0, INK);
    line(cr, 30, 22, 36, 38, 2.6, 0xC8CCD8);
    cairo_save(cr);
    cairo_translate(cr, 27, 20);
    cairo_rotate(cr, -0.47);
    rounded_rect(cr, -10, -4, 20, 8, 3.5);
    cairo_restore(cr);
    shade(cr, PAINT_YELLOW, 27, 20, 10, 0.5, 0.3);
    fill_ink(cr, 1.6);
    rounded_rect(cr, 33, 35, 6, 8, 2);
    fill_ink(cr, PAINTER_CAP, 1.4);
    Image img = s.masked(0.5);
    outline(img, INK);
    return img;
}

Image menu_background()
{
    Sketch s(640, 480);
    cairo_t *cr = s.cr;
    vertical_gradient(cr, 0, MENU_SKY_TOP, 480, MENU_SKY_BOTTOM);
    cairo_paint(cr);
    // Wallpaper: a quiet lattice of diamonds with a dot in each.
    set_colour(cr, WHITE, 0.06);
    cairo_set_line_width(cr, 1.5);
    for (int k = -12; k < 24; k++) {
        cairo_move_to(cr, k * 40, 0);
        cairo_line_to(cr, k * 40 + 480, 480);
        cairo_move_to(cr, k * 40, 0);
        cairo_line_to(cr, k * 40 - 480, 480);
    }
    cairo_stroke(cr);
    for (int j = 0; j < 25; j++)
        for (int i = 0; i < 33; i++) {
            ellipse(cr, i * 40 + ((j % 2) ? 20 : 0), j * 20 + 10, 1.6, 1.6);
            set_colour(cr, WHITE, 0.08);
            cairo_fill(cr);
        }
    // Paint running down from the top edge, in the game's colours, first its
    // shadow, then the paint. Over the logo (drawn at LOGO_X, LOGO_Y on every
    // front-end screen) the drips stop short of the letters, so that none
    // runs into them.
    const uint32_t paints[] = {0xFFD23F, 0xFF70B2, 0x4FB8F5, 0x52DC8E, 0xFF9236, 0xA06CF5};
    const int LOGO_X = 64, LOGO_Y = 28, CLEARANCE = 5;
    Image lg = logo();
    auto room_below = [&](double dx) {
        double lowest = 480;
        for (int x = int(dx) - 6; x <= int(dx) + 7; x++)
            for (int y = 0; y < lg.h; y++)
                if (lg.opaque(x - LOGO_X, y)) {
                    lowest = std::min(lowest, double(LOGO_Y + y));
                    break;
                }
        // From the drip's top at 4, less its round end, its shadow and the gap.
        return lowest - 4 - 3.6 - 3 - CLEARANCE;
    };
    struct Run {
        double x, w;
        uint32_t colour;
        std::vector<std::pair<double, double>> drips;
    };
    std::vector<Run> runs;
    Rng rng(87);
    for (double x = 0; x < 640;) {
        Run run{x, rng.range(70, 130), paints[runs.size() % 6], {}};
        for (double dx = x + 8; dx < x + run.w - 6; dx += rng.range(14, 30))
            run.drips.push_back({dx, std::min(rng.range(6, 46), room_below(dx))});
        x += run.w;
        runs.push_back(run);
    }
    for (int pass = 0; pass < 2; pass++)
        for (const Run &run : runs) {
            cairo_save(cr);
            if (pass == 0)
                cairo_translate(cr, 2, 3);
            cairo_new_path(cr);
            cairo_rectangle(cr, run.x, 0, run.w + 1, 10);
            for (auto &d : run.drips)
                drip(cr, d.first, 4, std::max(1.0, d.second));
            if (pass == 0)
                set_colour(cr, INK, 0.35);
            else
                vertical_gradient(cr, 0, run.colour, 50, darker(run.colour, 0.15));
            cairo_fill(cr);
            cairo_restore(cr);
        }
    // Gloss on the wet paint.
    cairo_rectangle(cr, 0, 2, 640, 2);
    set_colour(cr, WHITE, 0.35);
    cairo_fill(cr);
    // The floor along the bottom: a skirting board and painted boards.
    cairo_rectangle(cr, 0, 456, 640, 24);
    vertical_gradient(cr, 456, 0x4A3A6A, 480, 0x2E2448);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 452, 640, 5);
    vertical_gradient(cr, 452, 0xE8E0F0, 457, 0xA8A0C0);
    cairo_fill(cr);
    for (int i = 0; i < 9; i++)
        line(cr, i * 80 + 30, 458, i * 80 + 30, 480, 1.2, 0x241C3A);
    // A roller's stroke of pink across the lower right, and splashes.
    cairo_new_path(cr);
    cairo_move_to(cr, 560, 470);
    cairo_curve_to(cr, 590, 400, 610, 330, 660, 300);
    set_colour(cr, 0xFF70B2, 0.55);
    cairo_set_line_width(cr, 34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double splats[][4] = {{602, 236, 9, 0}, {588, 262, 4, 1}, {624, 210, 5, 2},
                                {22, 300, 7, 3}, {34, 326, 4, 4}, {14, 350, 3, 5}};
    for (auto &sp : splats) {
        ellipse(cr, sp[0], sp[1], sp[2], sp[2]);
        set_colour(cr, paints[int(sp[3])], 0.8);
        cairo_fill(cr);
    }
    // A paint pot and a brush resting on the floor at the right.
    double px = 568, py = 410;
    cairo_new_path(cr);
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px + 44, py);
    cairo_line_to(cr, px + 40, py + 44);
    cairo_line_to(cr, px + 4, py + 44);
    cairo_close_path(cr);
    shade(cr, 0x4A86E4, px + 16, py + 16, 30, 0.35, 0.3);
    fill_ink(cr, 2.0);
    ellipse(cr, px + 22, py, 22, 5);
    fill_ink(cr, PAINT_YELLOW, 2.0);
    drip(cr, px + 10, py + 2, 10);
    drip(cr, px + 30, py + 2, 18);
    set_colour(cr, PAINT_YELLOW);
    fill_ink(cr, 1.6);
    line(cr, px + 26, py - 2, px + 56, py - 40, 7, INK);
    line(cr, px + 26, py - 2, px + 56, py - 40, 4.5, 0xB8783A);
    // The painter's roller leaning at the left.
    double rx = 8, ry = 400;
    line(cr, rx + 14, ry + 52, rx + 6, ry, 6, INK);
    line(cr, rx + 14, ry + 52, rx + 6, ry, 3.5, 0xA8AEC2);
    rounded_rect(cr, rx - 6, ry - 10, 28, 12, 5);
    shade(cr, PAINT_YELLOW, rx + 8, ry - 4, 14, 0.5, 0.3);
    fill_ink(cr, 2.0);
    return s.opaque(0x000000);
}

Image logo()
{
    // "wet paint", brush-lettered in fresh colours, dripping.
    const char *text = "wet paint";
    const uint32_t colours[] = {0x4FB8F5, 0xFF70B2, 0x52DC8E, 0, PAINT_YELLOW,
                                0xFF9236, 0xF55A50, 0xA06CF5, 0x4FB8F5};
    const double gap = 16, stroke = 12;
    // Measure, then fit the word into 512 pixels across and about 80 down, so
    // that it sits between the top of the screen and the menu's first line.
    Sketch probe(1, 1);
    double width = 0;
    for (int i = 0; text[i]; i++)
        width += glyph(probe.cr, text[i], 0) + (text[i + 1] ? gap : 0);
    width += stroke;
    Sketch s(512, 100);
    cairo_t *cr = s.cr;
    double scale_x = 500 / width, scale_y = 0.86;
    cairo_translate(cr, (512 - width * scale_x) / 2 + stroke / 2 * scale_x, 22);
    cairo_scale(cr, scale_x, scale_y);
    // Paint running off four of the letters, each drip hanging from the foot
    // of a stroke so that it is part of its letter (nothing that could be read
    // as a stop or a comma): letter, where on it, where the foot is, how long.
    const double drips[][4] = {{0, 9, 40, 13}, {1, 18, 35, 9}, {5, 30, 40, 15}, {7, 28, 40, 10}};
    for (int pass = 0; pass < 4; pass++) {
        double x = 0;
        for (int i = 0; text[i]; i++) {
            double adv = glyph(cr, text[i], x);
            cairo_new_path(cr);
            uint32_t c = colours[i];
            // The letter's strokes, then its drips as filled shapes (no drips
            // in the gloss); the shadow pass lies 3 right and 4 down, the
            // gloss up and left.
            for (int part = 0; text[i] != ' ' && part < (pass == 3 ? 1 : 2); part++) {
                cairo_save(cr);
                if (pass == 0)
                    cairo_translate(cr, 3, 4);
                if (pass == 3)
                    cairo_translate(cr, -2.2, -2.5);
                if (part == 0)
                    glyph(cr, text[i], x);
                for (auto &d : drips)
                    if (part == 1 && int(d[0]) == i)
                        drip(cr, x + d[1], d[2], d[3]);
                if (pass < 2) {
                    set_colour(cr, INK);
                    cairo_set_line_width(cr, part ? 6 : stroke + 6);
                    if (part)
                        cairo_fill_preserve(cr);
                    cairo_stroke(cr);
                } else if (pass == 2) {
                    vertical_gradient(cr, -6, lighter(c, 0.35), 46, darker(c, 0.12));
                    cairo_set_line_width(cr, stroke);
                    if (part)
                        cairo_fill(cr);
                    else
                        cairo_stroke(cr);
                } else {
                    set_colour(cr, WHITE, 0.55);
                    cairo_set_line_width(cr, 2.6);
                    cairo_stroke(cr);
                }
                cairo_restore(cr);
            }
            x += adv + gap;
        }
    }
    Image img = s.masked(0.5);
    // Trim to what is drawn, keeping the width.
    int top = 0, bottom = img.h - 1;
    auto row_empty = [&](int y) {
        for (int x = 0; x < img.w; x++)
            if (img.at(x, y) != MASK)
                return false;
        return true;
    };
    while (top < bottom && row_empty(top))
        top++;
    while (bottom > top && row_empty(bottom))
        bottom--;
    return crop(img, 0, top, img.w, bottom - top + 1);
}
