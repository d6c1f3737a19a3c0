// The creatures of "enemigos.dat": the flyer (pair 0, also the menus' cursor
// creature) and the 29 walking types, two walking frames each, all facing
// left, feet near the bottom of their 48 x 48 square so that the walking
// shadow (3 right of and 37 below the square's corner) lies under them.
#include <cmath>

#include "pictures.h"

using namespace style;

namespace {

void body(cairo_t *cr, double cx, double cy, double rx, double ry, uint32_t c,
          double line_w = 1.6)
{
    ellipse(cr, cx, cy, rx, ry);
    shade(cr, c, cx, cy, std::max(rx, ry));
    fill_ink(cr, line_w);
}

void dot(cairo_t *cr, double cx, double cy, double r, uint32_t c, double a = 1.0)
{
    ellipse(cr, cx, cy, r, r);
    set_colour(cr, c, a);
    cairo_fill(cr);
}

void smile(cairo_t *cr, double cx, double cy, double r, double w = 1.1)
{
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0.2 * M_PI, 0.8 * M_PI);
    set_colour(cr, INK);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// Two feet that take turns: frame 0 the front foot forward.
void feet(cairo_t *cr, double cx, double y, double gap, double rx, double ry, uint32_t c, int f)
{
    double a = f ? 2.5 : -2.5;
    ellipse(cr, cx - gap / 2 + a, y - (f ? 1.5 : 0), rx, ry);
    shade(cr, c, cx - gap / 2, y, rx);
    fill_ink(cr, 1.3);
    ellipse(cr, cx + gap / 2 - a, y - (f ? 0 : 1.5), rx, ry);
    shade(cr, c, cx + gap / 2, y, rx);
    fill_ink(cr, 1.3);
}

// ---- pair 0: the flyer, a round purple bat ----
void flyer(cairo_t *cr, int f)
{
    const uint32_t fur = 0x7B52D0, wing = 0x54379E;
    double b = f ? 3 : 0;
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        double x0 = 24 + side * 6, y0 = 22 + b;
        if (!f) { // wings raised
            cairo_move_to(cr, x0, y0 - 3);
            cairo_curve_to(cr, 24 + side * 12, 4, 24 + side * 20, 2, 24 + side * 23, 8);
            cairo_curve_to(cr, 24 + side * 19, 12, 24 + side * 19, 16, 24 + side * 20, 20);
            cairo_curve_to(cr, 24 + side * 16, 18, 24 + side * 14, 21, 24 + side * 13, 25);
            cairo_curve_to(cr, 24 + side * 11, 23, x0 + side * 2, 25, x0, y0 + 3);
        } else { // wings down
            cairo_move_to(cr, x0, y0 - 3);
            cairo_curve_to(cr, 24 + side * 14, 18, 24 + side * 21, 22, 24 + side * 23, 34);
            cairo_curve_to(cr, 24 + side * 19, 32, 24 + side * 17, 34, 24 + side * 16, 38);
            cairo_curve_to(cr, 24 + side * 13, 34, 24 + side * 11, 35, 24 + side * 9, 38);
            cairo_curve_to(cr, 24 + side * 8, 33, x0 + side * 1, 30, x0, y0 + 3);
        }
        cairo_close_path(cr);
        shade(cr, wing, 24 + side * 14, 16 + b, 14, 0.3, 0.3);
        fill_ink(cr, 1.5);
    }
    // Ears, body, belly, face.
    double xy1[] = {15, 16 + b, 16, 7 + b, 21, 13 + b};
    polygon(cr, xy1, 3);
    fill_ink(cr, fur, 1.4);
    double xy2[] = {27, 13 + b, 32, 7 + b, 33, 16 + b};
    polygon(cr, xy2, 3);
    fill_ink(cr, fur, 1.4);
    body(cr, 24, 23 + b, 10.5, 10, fur);
    ellipse(cr, 24, 27 + b, 6, 5);
    set_colour(cr, 0xB89AF0);
    cairo_fill(cr);
    eye(cr, 19.5, 21 + b, 3.6, -0.5, 0.1);
    eye(cr, 27, 21 + b, 3.6, -0.5, 0.1);
    double fang[] = {20, 27 + b, 21.2, 30 + b, 22.2, 27 + b};
    polygon(cr, fang, 3);
    fill_ink(cr, WHITE, 0.8);
    smile(cr, 22, 25.5 + b, 2.2);
    // Little feet tucked under.
    dot(cr, 21, 33.5 + b, 1.8, 0xF0A040);
    dot(cr, 27, 33.5 + b, 1.8, 0xF0A040);
}

// ---- 1: mouse ----
void mouse(cairo_t *cr, int f)
{
    const uint32_t fur = 0x9C9CB0, pink = 0xF4A0B0;
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 38);
    cairo_curve_to(cr, 44, 40, 47, 34, 44, 26 + f * 2);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 3.6);
    cairo_stroke_preserve(cr);
    set_colour(cr, pink);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    feet(cr, 24, 44, 16, 3.5, 2.2, pink, f);
    body(cr, 26, 34, 13, 9.5, fur);
    body(cr, 14, 30, 8.5, 8, fur);
    body(cr, 17, 21, 5.5, 5.5, fur);
    dot(cr, 17, 21, 3.2, pink);
    ellipse(cr, 5.5, 32, 2.3, 2.1);
    fill_ink(cr, pink, 1.1);
    eye(cr, 11.5, 28, 2.6, -0.5, 0);
    line(cr, 7, 34, 2, 36, 0.8, INK);
    line(cr, 8, 33, 3, 31, 0.8, INK);
    dot(cr, 14, 33.5, 1.5, pink, 0.7);
}

// ---- 2: spider ----
void spider(cairo_t *cr, int f)
{
    const uint32_t c = 0x46335E;
    for (int i = 0; i < 4; i++) {
        double x = 14 + i * 6.5, lift = ((i + f) % 2) ? 3 : 0;
        double kx = x - 5 + i * 1.5, ky = 20 + lift;
        limb(cr, x, 30, kx, ky, 1.8, darker(c, 0.2));
        limb(cr, kx, ky, kx - 4 + i * 2.5, 45 - lift * 0.6, 1.8, darker(c, 0.2));
    }
    body(cr, 30, 27, 11, 10, c);
    dot(cr, 30, 27, 4, 0xE84050);
    double hg[] = {27, 24, 33, 24, 30, 30};
    polygon(cr, hg, 3);
    set_colour(cr, 0xFF9040);
    cairo_fill(cr);
    body(cr, 16, 32, 7, 6.5, c);
    eye(cr, 13, 30.5, 2.4, -0.5, 0, 0xC02030);
    eye(cr, 18.5, 30.5, 2.2, -0.5, 0, 0xC02030);
    line(cr, 11, 36.5, 10, 39, 1.3, WHITE);
    line(cr, 15, 37, 14.5, 39.5, 1.3, WHITE);
}

// ---- 3: snail ----
void snail(cairo_t *cr, int f)
{
    const uint32_t slug = 0xB4E060, shell = 0xF08A3C;
    double s = f ? 2.5 : 0;
    cairo_new_path(cr);
    cairo_move_to(cr, 4 - s, 45);
    cairo_curve_to(cr, 3 - s, 36, 8 - s, 30, 13 - s, 30);
    cairo_line_to(cr, 16 - s, 38);
    cairo_line_to(cr, 44, 40);
    cairo_curve_to(cr, 46, 42, 46, 45, 44, 45.5);
    cairo_close_path(cr);
    shade(cr, slug, 20, 38, 20, 0.3, 0.3);
    fill_ink(cr, 1.6);
    limb(cr, 8 - s, 31, 5 - s, 21 + s, 1.6, slug);
    limb(cr, 12 - s, 31, 12 - s, 20 - s * 0.6, 1.6, slug);
    eye(cr, 5 - s, 20 + s, 2.5, -0.4, 0);
    eye(cr, 12 - s, 19 - s * 0.6, 2.5, -0.4, 0);
    body(cr, 29, 27, 13, 13, shell);
    cairo_new_path(cr);
    for (double t = 0; t < 4.3 * M_PI; t += 0.1) {
        double r = 11 - t * 0.75;
        double x = 29 + r * cos(t + 2.2), y = 27 + r * sin(t + 2.2);
        if (t == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    set_colour(cr, 0x8A3C18);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    smile(cr, 7 - s, 37, 2.3);
}

// ---- 4: ghost ----
void ghost(cairo_t *cr, int f)
{
    const uint32_t c = 0xEDE8FF;
    double b = f ? -2 : 0;
    cairo_new_path(cr);
    cairo_move_to(cr, 8, 42 + b);
    cairo_line_to(cr, 8, 22 + b);
    cairo_curve_to(cr, 8, 6 + b, 40, 6 + b, 40, 22 + b);
    cairo_line_to(cr, 41, 42 + b);
    for (int i = 0; i < 4; i++) {
        double x = 41 - i * 8.25;
        double dip = ((i + f) % 2) ? 4 : 1;
        cairo_curve_to(cr, x - 2, 46 + b - dip, x - 6, 46 + b - dip, x - 8.25, 42 + b);
    }
    cairo_close_path(cr);
    shade(cr, c, 22, 20 + b, 22, 0.4, 0.3);
    fill_ink(cr, 1.7);
    ellipse(cr, 15, 21 + b, 3, 4.2);
    fill_ink(cr, INK, 0);
    ellipse(cr, 24, 21 + b, 3, 4.2);
    fill_ink(cr, INK, 0);
    dot(cr, 14, 19.5 + b, 1.1, WHITE);
    dot(cr, 23, 19.5 + b, 1.1, WHITE);
    ellipse(cr, 18.5, 30 + b, 2.6, 3.2 - f);
    fill_ink(cr, 0x5A3A6A, 1.0);
    dot(cr, 11, 27 + b, 2, 0xFFB0D0, 0.7);
    // An arm raised to frighten.
    limb(cr, 9, 28 + b, 3, 24 + b - f * 2, 3, c);
}

// ---- 5: slime ----
void slime(cairo_t *cr, int f)
{
    const uint32_t c = 0x52C85A;
    double h = f ? 22 : 27, w = f ? 21 : 18;
    cairo_new_path(cr);
    cairo_move_to(cr, 24 - w, 45);
    cairo_curve_to(cr, 24 - w, 45 - h * 1.3, 24 + w, 45 - h * 1.3, 24 + w, 45);
    cairo_close_path(cr);
    shade(cr, c, 20, 45 - h * 0.6, w, 0.45, 0.3);
    fill_ink(cr, 1.7);
    ellipse(cr, 18, 45 - h * 0.8, 4, 2.2);
    set_colour(cr, WHITE, 0.85);
    cairo_fill(cr);
    eye(cr, 14, 45 - h * 0.5, 3.4, -0.5, 0);
    eye(cr, 23, 45 - h * 0.5, 3.4, -0.5, 0);
    smile(cr, 18, 45 - h * 0.32, 3, 1.3);
    dot(cr, 33, 45 - h * 0.35, 2.2, darker(c, 0.25));
    dot(cr, 30, 45 - h * 0.75, 1.4, darker(c, 0.25));
}

// ---- 6: stag beetle ----
void beetle(cairo_t *cr, int f)
{
    const uint32_t shell = 0x2E9C8E;
    for (int i = 0; i < 3; i++) {
        double x = 20 + i * 8, d = ((i + f) % 2) ? 3 : -3;
        limb(cr, x, 36, x + d, 45, 1.8, INK_SOFT);
    }
    // Mandibles.
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 28);
    cairo_curve_to(cr, 4, 24 - f, 2, 18 - f, 5, 14 - f);
    cairo_curve_to(cr, 6, 19, 9, 23, 14, 25);
    cairo_close_path(cr);
    fill_ink(cr, 0x7A4A2A, 1.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 33);
    cairo_curve_to(cr, 4, 36 + f, 1, 33 + f, 3, 29 + f);
    cairo_curve_to(cr, 6, 32, 9, 32, 13, 31);
    cairo_close_path(cr);
    fill_ink(cr, 0x7A4A2A, 1.3);
    body(cr, 15, 30, 6.5, 6, 0x3A4A5A);
    body(cr, 30, 31, 14, 10.5, shell);
    line(cr, 18, 31, 43, 31, 1.2, darker(shell, 0.5));
    ellipse(cr, 27, 26, 6, 2.2);
    set_colour(cr, lighter(shell, 0.7), 0.8);
    cairo_fill(cr);
    eye(cr, 13, 28.5, 2.2, -0.5, 0);
}

// ---- 7: poison frog ----
void frog(cairo_t *cr, int f)
{
    const uint32_t c = 0x3A8EF0;
    double b = f ? -4 : 0;
    if (f) {
        limb(cr, 34, 36 + b, 42, 44, 3.4, darker(c, 0.15));
        limb(cr, 14, 36 + b, 9, 44, 3, darker(c, 0.15));
    } else {
        body(cr, 35, 40, 7, 5, darker(c, 0.1));
        limb(cr, 14, 38, 12, 44, 3, darker(c, 0.15));
    }
    body(cr, 25, 34 + b, 15, 10, c);
    body(cr, 16, 25 + b, 5.5, 5.5, c);
    body(cr, 27, 24 + b, 5.5, 5.5, c);
    eye(cr, 16, 24.5 + b, 3.3, -0.45, 0);
    eye(cr, 27, 23.5 + b, 3.3, -0.45, 0);
    dot(cr, 31, 33 + b, 2.2, INK);
    dot(cr, 36, 37 + b, 1.8, INK);
    dot(cr, 25, 38 + b, 1.6, INK);
    cairo_new_path(cr);
    cairo_arc(cr, 16, 31 + b, 5, 0.15 * M_PI, 0.75 * M_PI);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    ellipse(cr, 18, 40 + b, 7, 2.6);
    set_colour(cr, 0xFFE060, 0.8);
    cairo_fill(cr);
}

// ---- 8: ladybird ----
void ladybird(cairo_t *cr, int f)
{
    for (int i = 0; i < 3; i++) {
        double x = 18 + i * 8, d = ((i + f) % 2) ? 2.5 : -2.5;
        limb(cr, x, 38, x + d, 45, 1.6, INK);
    }
    limb(cr, 10, 27, 5, 19 - f, 1.0, INK);
    limb(cr, 13, 26, 12, 17 + f, 1.0, INK);
    dot(cr, 5, 19 - f, 1.6, INK);
    dot(cr, 12, 17 + f, 1.6, INK);
    body(cr, 12, 33, 7, 7, 0x2A2A3A);
    dot(cr, 9.5, 30, 1.6, WHITE);
    dot(cr, 14.5, 30, 1.6, WHITE);
    cairo_new_path(cr);
    cairo_arc(cr, 28, 38, 16, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    shade(cr, 0xE8322E, 26, 30, 16, 0.4, 0.3);
    fill_ink(cr, 1.7);
    line(cr, 28, 22.5, 28, 38, 1.4, INK);
    dot(cr, 20, 30, 3, INK);
    dot(cr, 35, 29, 3, INK);
    dot(cr, 24, 35, 2.4, INK);
    dot(cr, 39, 35, 2.3, INK);
    dot(cr, 31, 25.5, 2, INK);
    ellipse(cr, 21, 25, 4, 1.8);
    set_colour(cr, WHITE, 0.7);
    cairo_fill(cr);
}

// ---- 9: crab ----
void crab(cairo_t *cr, int f)
{
    const uint32_t c = 0xEE5A36;
    for (int i = 0; i < 3; i++) {
        double x = 14 + i * 10, d = ((i + f) % 2) ? 2 : -2;
        limb(cr, x, 36, x - 3 + d, 44.5, 1.9, darker(c, 0.1));
    }
    limb(cr, 12, 30, 7, 22, 2.6, c);
    limb(cr, 36, 30, 41, 22, 2.6, c);
    // Claws, snapping in turn.
    for (int side = -1; side <= 1; side += 2) {
        double cx = side < 0 ? 7 : 41, cy = 17;
        double open = (side < 0) == (f == 0) ? 0.55 : 0.15;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, 6, open * M_PI - M_PI / 2 + M_PI / 2, 2 * M_PI - open * M_PI);
        cairo_line_to(cr, cx, cy);
        cairo_close_path(cr);
        shade(cr, c, cx, cy, 6);
        fill_ink(cr, 1.5);
    }
    body(cr, 24, 32, 15, 9, c);
    limb(cr, 19, 25, 18, 19, 1.4, c);
    limb(cr, 27, 25, 27, 19, 1.4, c);
    eye(cr, 18, 18, 2.6, -0.5, 0);
    eye(cr, 27, 18, 2.6, -0.5, 0);
    smile(cr, 20, 31, 3, 1.2);
}

// ---- 10: octopus ----
void octopus(cairo_t *cr, int f)
{
    const uint32_t c = 0xB45CC4;
    for (int i = 0; i < 5; i++) {
        double x = 12 + i * 6;
        double w = ((i + f) % 2) ? 3 : -3;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 30);
        cairo_curve_to(cr, x + w, 36, x - w, 40, x + w * 0.7 - 2, 45);
        set_colour(cr, INK);
        cairo_set_line_width(cr, 5.6);
        cairo_stroke_preserve(cr);
        set_colour(cr, darker(c, 0.1));
        cairo_set_line_width(cr, 3.4);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 34);
    cairo_curve_to(cr, 4, 8, 44, 6, 40, 34);
    cairo_close_path(cr);
    shade(cr, c, 22, 20, 18, 0.4, 0.3);
    fill_ink(cr, 1.7);
    eye(cr, 15, 24, 3.6, -0.5, 0.1);
    eye(cr, 24, 24, 3.6, -0.5, 0.1);
    ellipse(cr, 19, 31, 2, 1.6);
    fill_ink(cr, 0x6A2A6A, 1.0);
    dot(cr, 31, 16, 2.2, lighter(c, 0.5));
    dot(cr, 35, 22, 1.5, lighter(c, 0.5));
}

// ---- 11: robot ----
void robot(cairo_t *cr, int f)
{
    const uint32_t metal = 0xB8C4D4;
    line(cr, 24, 12, 24, 5, 1.6, INK);
    dot(cr, 24, 5, 2.6, f ? 0xFF5040 : 0xFFC040);
    rounded_rect(cr, 13, 11, 22, 15, 4);
    shade(cr, metal, 22, 16, 14);
    fill_ink(cr, 1.6);
    rounded_rect(cr, 15, 14, 15, 9, 2);
    fill_ink(cr, 0x183848, 1.2);
    dot(cr, 19, 18, 1.8, 0x60F0FF);
    dot(cr, 25, 18, 1.8, 0x60F0FF);
    rounded_rect(cr, 12, 27, 24, 11, 3);
    shade(cr, darker(metal, 0.15), 22, 31, 14);
    fill_ink(cr, 1.6);
    dot(cr, 18, 32, 1.8, 0xFF5050);
    dot(cr, 23, 32, 1.8, 0x50E070);
    limb(cr, 12, 30, 5, 33 + f * 3, 2.4, metal);
    dot(cr, 5, 33 + f * 3, 2.4, 0x8A94A8);
    // Treads.
    rounded_rect(cr, 9, 38, 30, 7.5, 3.7);
    fill_ink(cr, 0x3A3F4C, 1.5);
    for (int i = 0; i < 5; i++) {
        double x = 12 + i * 6 + (f ? 3 : 0);
        dot(cr, x, 41.8, 1.8, 0x9AA4B8);
    }
}

// ---- 12: cat ----
void cat(cairo_t *cr, int f)
{
    const uint32_t c = 0xF4A042;
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 34);
    cairo_curve_to(cr, 46, 30, 42, 16 + f * 3, 46, 12 + f * 3);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 5.6);
    cairo_stroke_preserve(cr);
    set_colour(cr, c);
    cairo_set_line_width(cr, 3.4);
    cairo_stroke(cr);
    double a = f ? 3 : -3;
    limb(cr, 16, 38, 15 + a, 44, 3.2, darker(c, 0.15));
    limb(cr, 32, 38, 33 - a, 44, 3.2, darker(c, 0.15));
    body(cr, 26, 34, 13, 8, c);
    limb(cr, 20, 38, 21 - a, 44.5, 3.2, c);
    limb(cr, 35, 37, 36 + a, 44.5, 3.2, c);
    for (int i = 0; i < 3; i++)
        line(cr, 24 + i * 5, 27, 23 + i * 5, 32, 1.4, 0xB8601E);
    double e1[] = {7, 21, 9, 11, 15, 17};
    polygon(cr, e1, 3);
    fill_ink(cr, c, 1.4);
    double e2[] = {15, 17, 20, 10, 22, 19};
    polygon(cr, e2, 3);
    fill_ink(cr, c, 1.4);
    body(cr, 14, 25, 9, 8, c);
    eye(cr, 10, 24, 2.4, -0.5, 0, 0x3A8A30);
    eye(cr, 16.5, 24, 2.4, -0.5, 0, 0x3A8A30);
    dot(cr, 12, 28, 1.3, 0xE86080);
    line(cr, 8, 29, 2, 28, 0.8, INK);
    line(cr, 8, 30, 2, 31.5, 0.8, INK);
    ellipse(cr, 13, 31, 4, 2.2);
    set_colour(cr, WHITE, 0.8);
    cairo_fill(cr);
}

// ---- 13: dog ----
void dog(cairo_t *cr, int f)
{
    const uint32_t c = 0xCC9560, ear = 0x7A4A28;
    cairo_new_path(cr);
    cairo_move_to(cr, 37, 31);
    cairo_curve_to(cr, 42, 28, 44, 22, 43 + f * 3, 18);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 5.2);
    cairo_stroke_preserve(cr);
    set_colour(cr, c);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    double a = f ? 3 : -3;
    limb(cr, 18, 37, 17 + a, 44, 3.4, darker(c, 0.15));
    limb(cr, 33, 37, 34 - a, 44, 3.4, darker(c, 0.15));
    body(cr, 27, 33, 12, 8, c);
    limb(cr, 21, 38, 22 - a, 44.5, 3.4, c);
    limb(cr, 36, 36, 37 + a, 44.5, 3.4, c);
    body(cr, 15, 24, 9, 8.5, c);
    body(cr, 7.5, 27, 5, 4, lighter(c, 0.3));
    dot(cr, 4, 25.5, 1.9, INK);
    ellipse(cr, 8, 31.5, 1.8, 2.6 + f);
    fill_ink(cr, 0xF07088, 0.9);
    eye(cr, 12.5, 21.5, 2.5, -0.5, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, 17, 16);
    cairo_curve_to(cr, 24, 14, 26, 22, 23, 28 - f);
    cairo_curve_to(cr, 20, 27, 18, 22, 17, 16);
    cairo_close_path(cr);
    fill_ink(cr, ear, 1.3);
    dot(cr, 29, 31, 3, ear, 0.8);
}

// ---- 14: hedgehog ----
void hedgehog(cairo_t *cr, int f)
{
    const uint32_t spines = 0x8A5A36, face = 0xEBCB9A;
    feet(cr, 25, 44, 14, 3.2, 2.2, 0x5A3A22, f);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 40);
    for (int i = 0; i <= 10; i++) {
        double t = M_PI + i * M_PI / 10;
        double r = (i % 2) ? 19 : 14;
        cairo_line_to(cr, 28 + r * cos(t) * 0.95, 40 + r * sin(t) * 0.95);
    }
    cairo_line_to(cr, 44, 40);
    cairo_close_path(cr);
    shade(cr, spines, 26, 30, 18, 0.35, 0.3);
    fill_ink(cr, 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 17, 28);
    cairo_curve_to(cr, 10, 29, 5, 33, 3, 36);
    cairo_curve_to(cr, 8, 41, 16, 42, 21, 40);
    cairo_close_path(cr);
    shade(cr, face, 12, 34, 10, 0.3, 0.25);
    fill_ink(cr, 1.5);
    dot(cr, 3, 36, 2, INK);
    eye(cr, 12, 33, 2.3, -0.5, 0);
    dot(cr, 14, 37.5, 1.5, 0xF08090, 0.7);
}

// ---- 15: penguin ----
void penguin(cairo_t *cr, int f)
{
    const uint32_t black = 0x2C3046, orange = 0xF49A2A;
    cairo_save(cr);
    cairo_translate(cr, 24, 44);
    cairo_rotate(cr, f ? 0.12 : -0.12);
    cairo_translate(cr, -24, -44);
    feet(cr, 24, 44, 9, 4, 2, orange, f);
    body(cr, 24, 28, 12, 16, black);
    ellipse(cr, 21, 31, 7.5, 11);
    shade(cr, WHITE, 20, 29, 10, 0.1, 0.2);
    cairo_fill(cr);
    eye(cr, 17, 20, 2.6, -0.5, 0);
    double beak[] = {14, 22, 5, 25, 14, 26.5};
    polygon(cr, beak, 3);
    fill_ink(cr, orange, 1.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 29, 24);
    cairo_curve_to(cr, 37, 28, 37, 35, 34, 39);
    cairo_curve_to(cr, 31, 34, 29, 30, 29, 24);
    cairo_close_path(cr);
    fill_ink(cr, darker(black, 0.2), 1.2);
    cairo_restore(cr);
}

// ---- 16: duckling ----
void duck(cairo_t *cr, int f)
{
    const uint32_t c = 0xFFD84E, orange = 0xF48A2A;
    feet(cr, 25, 44.5, 9, 4.2, 1.8, orange, f);
    limb(cr, 22, 38, 22, 43, 1.5, orange);
    limb(cr, 28, 38, 28, 43, 1.5, orange);
    body(cr, 27, 33, 13, 9.5, c);
    body(cr, 16, 21, 8.5, 8, c);
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 21);
    cairo_curve_to(cr, 4, 20, 1, 22, 2, 24);
    cairo_curve_to(cr, 4, 26, 8, 25, 10, 24.5);
    cairo_close_path(cr);
    fill_ink(cr, orange, 1.3);
    eye(cr, 13, 19, 2.4, -0.5, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 29 + f * 2);
    cairo_curve_to(cr, 32, 27, 38, 31, 37, 36);
    cairo_curve_to(cr, 31, 37, 26, 35, 24, 29 + f * 2);
    cairo_close_path(cr);
    fill_ink(cr, darker(c, 0.12), 1.2);
    double tuft[] = {15, 13, 17, 9, 19, 13.5};
    polygon(cr, tuft, 3);
    fill_ink(cr, c, 1.1);
}

// ---- 17: caterpillar ----
void caterpillar(cairo_t *cr, int f)
{
    const uint32_t c = 0x7CCB4E;
    for (int i = 4; i >= 1; i--) {
        double x = 12 + i * 7.5, y = 37 - (((i + f) % 2) ? 3 : 0);
        limb(cr, x, y + 4, x, 45, 1.6, darker(c, 0.3));
        body(cr, x, y, 6, 6, c);
        dot(cr, x, y - 2, 1.6, 0xFFE040);
    }
    body(cr, 10, 30 - f, 8, 7.5, 0xE8483C);
    limb(cr, 8, 23 - f, 4, 16, 1.0, INK);
    limb(cr, 12, 23 - f, 14, 16, 1.0, INK);
    dot(cr, 4, 16, 1.8, 0xFFE040);
    dot(cr, 14, 16, 1.8, 0xFFE040);
    eye(cr, 6.5, 28 - f, 2.4, -0.5, 0);
    eye(cr, 12, 28 - f, 2.4, -0.5, 0);
    smile(cr, 9, 31 - f, 2.3);
}

// ---- 18: toadstool ----
void toadstool(cairo_t *cr, int f)
{
    feet(cr, 24, 44, 10, 3.6, 2.2, 0x8A5A3A, f);
    rounded_rect(cr, 16, 23, 16, 19, 6);
    shade(cr, 0xF4E6C8, 22, 30, 12, 0.2, 0.25);
    fill_ink(cr, 1.6);
    eye(cr, 19, 31, 2.4, -0.5, 0);
    eye(cr, 25, 31, 2.4, -0.5, 0);
    smile(cr, 21, 35, 2.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 26 + f);
    cairo_curve_to(cr, 3, 4 + f, 45, 4 + f, 44, 26 + f);
    cairo_curve_to(cr, 36, 28 + f, 12, 28 + f, 4, 26 + f);
    cairo_close_path(cr);
    shade(cr, 0xE23A3A, 20, 14, 22, 0.4, 0.3);
    fill_ink(cr, 1.7);
    dot(cr, 14, 15 + f, 3.4, WHITE);
    dot(cr, 25, 10 + f, 2.6, WHITE);
    dot(cr, 34, 17 + f, 3, WHITE);
    dot(cr, 9, 22 + f, 1.8, WHITE);
    dot(cr, 22, 20 + f, 2, WHITE);
}

// ---- 19: piglet ----
void piglet(cairo_t *cr, int f)
{
    const uint32_t c = 0xF6A6BC;
    double a = f ? 2.5 : -2.5;
    limb(cr, 16, 38, 15 + a, 44.5, 3.6, darker(c, 0.15));
    limb(cr, 32, 38, 33 - a, 44.5, 3.6, darker(c, 0.15));
    cairo_new_path(cr);
    for (double t = 0; t < 3.5 * M_PI; t += 0.2) {
        double x = 41 + 2.5 * cos(t) + t * 0.3, y = 28 + 2.5 * sin(t);
        if (t == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    set_colour(cr, INK);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke_preserve(cr);
    set_colour(cr, c);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    body(cr, 26, 31, 15, 11, c);
    limb(cr, 20, 39, 21 - a, 45, 3.6, c);
    limb(cr, 35, 38, 36 + a, 45, 3.6, c);
    double ear[] = {16, 22, 19, 14, 23, 21};
    polygon(cr, ear, 3);
    fill_ink(cr, darker(c, 0.1), 1.3);
    rounded_rect(cr, 5, 26, 7, 7, 3);
    fill_ink(cr, lighter(c, 0.2), 1.4);
    dot(cr, 7.5, 29.5, 0.9, INK);
    dot(cr, 10, 29.5, 0.9, INK);
    eye(cr, 14.5, 25, 2.4, -0.5, 0);
    dot(cr, 16, 32, 2, 0xF06088, 0.6);
}

// ---- 20: the fluffball, the intro's special creature ----
void fluffball(cairo_t *cr, int f)
{
    const uint32_t c = 0x36C6BE;
    double b = f ? -2 : 0;
    feet(cr, 24, 44.5, 14, 4.4, 2.4, 0xF49A2A, f);
    line(cr, 22, 12 + b, 19 - f * 3, 3, 1.4, INK);
    // A star on the antenna.
    double sx = 19 - f * 3, sy = 3;
    cairo_new_path(cr);
    for (int i = 0; i < 10; i++) {
        double r = (i % 2) ? 1.6 : 3.8, t = -M_PI / 2 + i * M_PI / 5;
        cairo_line_to(cr, sx + r * cos(t), sy + 2 + r * sin(t));
    }
    cairo_close_path(cr);
    fill_ink(cr, PAINT_YELLOW, 1.1);
    cairo_new_path(cr);
    for (int i = 0; i < 28; i++) {
        double t = i * 2 * M_PI / 28;
        double r = (i % 2) ? 17 : 15;
        double x = 24 + r * cos(t), y = 27 + b + r * sin(t) * 0.92;
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    shade(cr, c, 22, 24 + b, 17, 0.45, 0.3);
    fill_ink(cr, 1.6);
    eye(cr, 15, 24 + b, 5, -0.45, 0.1);
    eye(cr, 27, 24 + b, 5, -0.45, 0.1);
    ellipse(cr, 20, 34 + b, 3.5, 2.2 + f * 1.4);
    fill_ink(cr, 0x8A2A3A, 1.1);
    dot(cr, 10.5, 31 + b, 2.2, 0xFF90B0, 0.7);
    dot(cr, 31, 31 + b, 2.2, 0xFF90B0, 0.7);
}

// ---- 21: teapot ----
void teapot(cairo_t *cr, int f)
{
    const uint32_t china = 0xF2F2FA, blue_c = 0x3064C8;
    feet(cr, 25, 44.5, 12, 3.4, 2, blue_c, f);
    cairo_new_path(cr);
    cairo_move_to(cr, 13, 32);
    cairo_curve_to(cr, 7, 32, 5, 26, 2, 22 + f);
    cairo_line_to(cr, 5, 21 + f);
    cairo_curve_to(cr, 8, 25, 10, 27, 14, 27);
    cairo_close_path(cr);
    fill_ink(cr, china, 1.4);
    cairo_new_path(cr);
    cairo_arc(cr, 38, 30, 6, -M_PI / 2, M_PI / 2);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    set_colour(cr, china);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    body(cr, 25, 31, 13, 11, china);
    line(cr, 14, 26, 36, 26, 1.6, blue_c);
    line(cr, 14, 37, 36, 37, 1.6, blue_c);
    for (int i = 0; i < 3; i++)
        dot(cr, 22 + i * 6, 31.5, 1.4, blue_c);
    ellipse(cr, 25, 20, 8, 2.6);
    fill_ink(cr, china, 1.4);
    dot(cr, 25, 16.5, 2.4, blue_c);
    ellipse(cr, 25, 16.5, 2.4, 2.4);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    eye(cr, 16, 30, 2.4, -0.5, 0);
    eye(cr, 22, 30, 2.4, -0.5, 0);
    if (f) {
        dot(cr, 3, 15, 2, WHITE, 0.9);
        dot(cr, 6, 11, 1.5, WHITE, 0.9);
    }
}

// ---- 22: odd sock ----
void sock(cairo_t *cr, int f)
{
    cairo_save(cr);
    cairo_translate(cr, 26, 44);
    cairo_rotate(cr, f ? -0.1 : 0.08);
    cairo_translate(cr, -26, -44);
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 6);
    cairo_line_to(cr, 38, 6);
    cairo_line_to(cr, 38, 36);
    cairo_curve_to(cr, 38, 45, 32, 46, 24, 46);
    cairo_line_to(cr, 10, 46);
    cairo_curve_to(cr, 3, 46, 3, 36, 10, 35);
    cairo_line_to(cr, 22, 33);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    set_colour(cr, 0xF6F2EA);
    cairo_fill(cr);
    for (int i = 0; i < 5; i++) {
        cairo_rectangle(cr, 0, 10 + i * 8, 48, 4);
    }
    set_colour(cr, 0xE23A40);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 6);
    cairo_line_to(cr, 38, 6);
    cairo_line_to(cr, 38, 36);
    cairo_curve_to(cr, 38, 45, 32, 46, 24, 46);
    cairo_line_to(cr, 10, 46);
    cairo_curve_to(cr, 3, 46, 3, 36, 10, 35);
    cairo_line_to(cr, 22, 33);
    cairo_close_path(cr);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 1.7);
    cairo_stroke(cr);
    rounded_rect(cr, 20.5, 4, 19, 5, 2);
    fill_ink(cr, 0xF6F2EA, 1.4);
    eye(cr, 26, 16, 2.8, -0.5, 0);
    eye(cr, 33, 16, 2.8, -0.5, 0);
    ellipse(cr, 9, 40, 4, 4);
    set_colour(cr, 0x3A7AE0);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- 23: pumpkin ----
void pumpkin(cairo_t *cr, int f)
{
    const uint32_t c = 0xF2822A;
    feet(cr, 24, 44.5, 14, 3.6, 2.2, 0x6A4A2A, f);
    limb(cr, 25, 13, 27, 7, 2.8, 0x4A8A30);
    double b = f ? -1 : 0;
    body(cr, 16, 29 + b, 9, 12, c);
    body(cr, 32, 29 + b, 9, 12, c);
    body(cr, 24, 29 + b, 10, 13, c);
    double e1[] = {13, 25 + b, 17, 20 + b, 20, 26 + b};
    polygon(cr, e1, 3);
    fill_ink(cr, 0xFFE050, 1.0);
    double e2[] = {23, 25 + b, 27, 20 + b, 30, 26 + b};
    polygon(cr, e2, 3);
    fill_ink(cr, 0xFFE050, 1.0);
    double m[] = {12, 32 + b, 16, 34 + b, 19, 32 + b, 23, 35 + b, 27, 32 + b, 30, 34 + b,
                  31, 31 + b, 26, 38 + b, 17, 38 + b};
    polygon(cr, m, 9);
    fill_ink(cr, 0xFFE050, 1.0);
    ellipse(cr, 29, 15, 4, 1.8);
    fill_ink(cr, 0x5AAA3A, 1.0);
}

// ---- 24: paint pot with legs ----
void paint_pot(cairo_t *cr, int f)
{
    const uint32_t tin = 0x4A86E4, paint = 0xE83848;
    feet(cr, 24, 44.5, 14, 3.8, 2.2, 0x3A3F55, f);
    cairo_new_path(cr);
    cairo_arc(cr, 24, 18, 14, M_PI * 1.05, M_PI * 1.95);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 3.8);
    cairo_stroke_preserve(cr);
    set_colour(cr, 0xB0B8C8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 16);
    cairo_line_to(cr, 38, 16);
    cairo_line_to(cr, 35, 41);
    cairo_line_to(cr, 13, 41);
    cairo_close_path(cr);
    shade(cr, tin, 20, 26, 18, 0.35, 0.3);
    fill_ink(cr, 1.7);
    ellipse(cr, 24, 16, 14, 3.5);
    fill_ink(cr, paint, 1.5);
    // Drips over the rim.
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 17);
    cairo_curve_to(cr, 14, 24 + f * 2, 18, 24 + f * 2, 18, 18);
    cairo_move_to(cr, 29, 18);
    cairo_curve_to(cr, 29, 28 - f * 2, 33, 28 - f * 2, 33, 17.5);
    fill_ink(cr, paint, 1.2);
    eye(cr, 17, 30, 2.8, -0.5, 0);
    eye(cr, 24.5, 30, 2.8, -0.5, 0);
    smile(cr, 20.5, 33.5, 2.6, 1.3);
}

// ---- 25: snake ----
void snake(cairo_t *cr, int f)
{
    const uint32_t c = 0xD6C240;
    cairo_new_path(cr);
    double w = f ? 3 : -3;
    cairo_move_to(cr, 13, 24);
    cairo_curve_to(cr, 16, 34, 26, 30 + w, 30, 40);
    cairo_curve_to(cr, 34, 46, 42, 44, 45, 40 - w);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 9.2);
    cairo_stroke_preserve(cr);
    set_colour(cr, c);
    cairo_set_line_width(cr, 6.8);
    cairo_stroke_preserve(cr);
    set_colour(cr, 0x8A5A2A);
    double dash[] = {2.5, 4.5};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    body(cr, 12, 21, 8, 6.5, c);
    eye(cr, 10, 18.5, 2.6, -0.5, 0.1);
    line(cr, 4.5, 23, 1.5, 24.5 + f, 1.0, 0xE83040);
    line(cr, 1.5, 24.5 + f, 0.5, 23 + f * 2, 0.9, 0xE83040);
    dot(cr, 6, 21.5, 0.8, INK);
}

// ---- 26: bee ----
void bee(cairo_t *cr, int f)
{
    const uint32_t wing = 0xDDF2FF;
    double b = f ? -2 : 0;
    for (int i = 0; i < 2; i++) {
        double cx = 24 + i * 7, cy = 16 + b - (f ? 3 : 0);
        ellipse(cr, cx, cy, 5, f ? 8 : 6);
        fill_ink(cr, wing, 1.3);
    }
    double st[] = {38, 30 + b, 45, 32 + b, 38, 34 + b};
    polygon(cr, st, 3);
    fill_ink(cr, INK_SOFT, 1.0);
    ellipse(cr, 26, 31 + b, 13, 9.5);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    shade(cr, 0xFFC832, 22, 28 + b, 14, 0.4, 0.3);
    cairo_fill(cr);
    for (int i = 0; i < 3; i++)
        cairo_rectangle(cr, 19 + i * 7, 18, 3.5, 30);
    set_colour(cr, 0x2A2A3A);
    cairo_fill(cr);
    cairo_restore(cr);
    ellipse(cr, 26, 31 + b, 13, 9.5);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    body(cr, 12, 30 + b, 7, 7, 0xFFD04A);
    limb(cr, 10, 24 + b, 6, 17 + b, 1.0, INK);
    dot(cr, 6, 17 + b, 1.6, INK);
    eye(cr, 9.5, 29 + b, 2.6, -0.5, 0);
    smile(cr, 10, 32.5 + b, 2);
    limb(cr, 22, 40 + b, 20, 44, 1.3, INK);
    limb(cr, 29, 40 + b, 28 - f * 2, 44.5, 1.3, INK);
}

// ---- 27: bunny ----
void bunny(cairo_t *cr, int f)
{
    const uint32_t c = 0xF6F4F2, pink = 0xF7A8BC;
    double b = f ? -3 : 0;
    if (f) {
        limb(cr, 32, 38 + b, 40, 44, 3.4, darker(c, 0.12));
    } else {
        body(cr, 33, 41, 7, 4, darker(c, 0.08));
    }
    body(cr, 39, 31 + b, 4, 4, WHITE);
    body(cr, 27, 34 + b, 12, 9, c);
    limb(cr, 18, 38 + b, 16 - f * 2, 44.5, 3.2, c);
    for (int i = 0; i < 2; i++) {
        double x = 17 + i * 5;
        ellipse(cr, x, 12 + b + i, 3.2, 9);
        fill_ink(cr, c, 1.4);
        ellipse(cr, x, 12.5 + b + i, 1.5, 6.5);
        set_colour(cr, pink);
        cairo_fill(cr);
    }
    body(cr, 15, 26 + b, 8.5, 8, c);
    eye(cr, 12, 24.5 + b, 2.5, -0.5, 0, 0xC03050);
    dot(cr, 7.2, 27.5 + b, 1.6, pink);
    dot(cr, 15, 30 + b, 2, pink, 0.6);
}

// ---- 28: eyeball ----
void eyeball(cairo_t *cr, int f)
{
    double a = f ? 3 : -3;
    limb(cr, 18, 36, 15 + a, 45, 2, 0xB03040);
    limb(cr, 30, 36, 33 - a, 45, 2, 0xB03040);
    body(cr, 24, 25, 15, 15, 0xFAF6F2);
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 15);
    cairo_curve_to(cr, 32, 19, 35, 21, 32, 24);
    cairo_move_to(cr, 37, 28);
    cairo_curve_to(cr, 33, 29, 34, 33, 31, 35);
    cairo_move_to(cr, 26, 11);
    cairo_curve_to(cr, 28, 14, 25, 15, 26, 18);
    set_colour(cr, 0xE04050);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    double ix = f ? 15 : 16;
    body(cr, ix, 24, 7.5, 8, 0x3A8AE8, 1.2);
    dot(cr, ix - 1, 24, 3.6, INK);
    dot(cr, ix - 2.5, 21.5, 1.6, WHITE);
    cairo_new_path(cr);
    cairo_arc(cr, 24, 25, 15, M_PI * 1.05, M_PI * 1.95);
    set_colour(cr, 0xE8B8C0, 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// ---- 29: flame ----
void flame(cairo_t *cr, int f)
{
    double w = f ? 3 : -3;
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 44);
    cairo_curve_to(cr, 10, 44, 7, 32, 12, 24);
    cairo_curve_to(cr, 14, 29, 16, 28, 16, 25);
    cairo_curve_to(cr, 16, 17, 22 + w, 12, 20 + w, 2);
    cairo_curve_to(cr, 30 + w, 9, 33, 14, 31, 22);
    cairo_curve_to(cr, 34, 20, 35, 16, 35 - w, 12);
    cairo_curve_to(cr, 42, 20, 42, 44, 24, 44);
    cairo_close_path(cr);
    vertical_gradient(cr, 4, 0xFF6A2A, 44, 0xE8302A);
    fill_ink(cr, 1.7);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 42);
    cairo_curve_to(cr, 15, 42, 14, 34, 18, 28);
    cairo_curve_to(cr, 20, 31, 22, 30, 23, 26 - w);
    cairo_curve_to(cr, 30, 30, 34, 42, 24, 42);
    cairo_close_path(cr);
    set_colour(cr, 0xFFD84A);
    cairo_fill(cr);
    eye(cr, 18, 33, 2.6, -0.5, 0);
    eye(cr, 25, 33, 2.6, -0.5, 0);
    smile(cr, 21, 36, 2.4, 1.2);
}

typedef void (*CreatureFn)(cairo_t *, int);
const CreatureFn CREATURES[30] = {
    flyer, mouse, spider, snail, ghost, slime, beetle, frog, ladybird, crab,
    octopus, robot, cat, dog, hedgehog, penguin, duck, caterpillar, toadstool, piglet,
    fluffball, teapot, sock, pumpkin, paint_pot, snake, bee, bunny, eyeball, flame,
};

} // namespace

Image creature(int type, int frame)
{
    Sketch s(48, 48);
    CREATURES[type](s.cr, frame);
    Image img = s.masked(0.5);
    outline(img, INK);
    return img;
}

Image creature_sheet()
{
    const int rows = ENEMY_TILE_COUNT / ENEMY_SHEET_COLUMNS;
    Image sheet(ENEMY_SHEET_PITCH * ENEMY_SHEET_COLUMNS, ENEMY_SHEET_PITCH * rows);
    for (int n = 0; n < ENEMY_TILE_COUNT; n++)
        paste(sheet, creature(n / 2, n % 2),
              ENEMY_SHEET_MARGIN + ENEMY_SHEET_PITCH * (n % ENEMY_SHEET_COLUMNS),
              ENEMY_SHEET_MARGIN + ENEMY_SHEET_PITCH * (n / ENEMY_SHEET_COLUMNS), false);
    return sheet;
}

Image collision_mask()
{
    // The body of a creature: an oval in the middle of the square, a little
    // toward the feet, well inside the 48 x 48 picture.
    Image img(48, 48);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++) {
            double dx = (x + 0.5 - 24) / 16.0, dy = (y + 0.5 - 27) / 15.0;
            if (dx * dx + dy * dy <= 1.0)
                img.at(x, y) = 0xFFFFFF;
        }
    return img;
}

Image flyer_shadow(int frame)
{
    Image img = creature(0, frame);
    Image out(48, 48);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++) {
            // The silhouette, a little smaller and squashed: it lies on the floor.
            double sx = (x + 0.5 - 24) / 0.8 + 24, sy = (y + 0.5 - 24) / 0.7 + 24;
            if (img.opaque(int(sx), int(sy)))
                out.at(x, y) = INK;
        }
    return out;
}
