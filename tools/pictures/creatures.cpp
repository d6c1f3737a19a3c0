// The creatures of "enemigos.dat": the flyer (pair 0, also the menus' cursor
// creature) and the 29 walking types, two walking frames each, all facing
// left, feet near the bottom of their 48 x 48 square so that the walking
// shadow (3 right of and 37 below the square's corner) lies under them.
//
// Each look moves one way in every stage (CREATURE_LOOKS of the stage list,
// src/stages/README.md) and its picture tells how: the bouncing sock and the
// wanderers are harmless and silly, the two patrols glare along their row,
// the chasers are hunters with narrowed eyes and teeth, the lungers lean in
// with streaks behind them. Bodies are light or strongly coloured, so that
// they stand out on the grey floors and on the paint alike; the two frames
// move the outline, not only the colours; nothing comes nearer than two
// pixels to the edge of the square.
#include <algorithm>
#include <cmath>

#include "pictures.h"

using namespace style;

namespace {

// The larger of the two radii goes to shade(), so the shading reaches the far ends of a long body:
// rx 13 with ry 9 shades over 13. fill_ink() gets no colour here and uses the source that shade()
// has just set, so the two calls must keep this order.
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

// Cairo's y axis points down, so the angles from 0.2 pi to 0.8 pi cover the bottom of the circle.
// (cx, cy) is therefore the middle of the circle and lies above the mouth: with r 4 the corners
// are about 3.2 to each side and 2.4 below it, the lowest point 4 below.
void smile(cairo_t *cr, double cx, double cy, double r, double w = 1.1)
{
    // cairo_arc() joins itself to a current point with a straight line, so a path left over from
    // before would show up as a stray stroke.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0.2 * M_PI, 0.8 * M_PI);
    set_colour(cr, INK);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
}

// Two feet that take turns: frame 0 the front foot forward.
void feet(cairo_t *cr, double cx, double y, double gap, double rx, double ry, uint32_t c, int f)
{
    // The feet swing in opposite directions. With cx 24 and gap 14 they stand at 14.5 and 33.5 in
    // frame 0 and at 19.5 and 28.5 in frame 1, a wide step and then a closed one. The right foot
    // is lifted 1.5 in frame 0, the left one in frame 1.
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
    // Body, ears and face all hang on b and sink 3 pixels in the frame with the wings down. The
    // outer wing points are fixed numbers, so moving the creature by b alone leaves the wing tips
    // where they are.
    double b = f ? 3 : 0;
    // Every x of a wing is written as 24 plus side times a distance, which mirrors one outline
    // about the middle column. The wings come before the body, whose oval from 13.5 to 34.5 then
    // hides their roots at 18 and 30.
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

// A hunter's eye: the eye looking ahead, its upper part under a lid of the
// body's colour that slants down toward the middle of the face (`inward` +1:
// toward +x, -1: toward -x), the lid's edge a thick brow.
void glare(cairo_t *cr, double cx, double cy, double r, int inward, uint32_t lid, uint32_t iris = INK)
{
    eye(cr, cx, cy, r, -0.6, 0.2, iris);
    // A smaller y is higher up. With r 4 the high end of the lid lies 3 above the middle of the
    // eye and the low end 0.2 above it; `inward` picks which side gets the low end. A face with
    // two eyes passes +1 for the left and -1 for the right, so that the brows form a V.
    double hi = cy - r * 0.75, lo = cy - r * 0.05;
    double x0 = cx - r * 1.25, x1 = cx + r * 1.25;
    double y0 = inward > 0 ? hi : lo, y1 = inward > 0 ? lo : hi;
    // The lid is cut to an oval slightly larger than the eye. Its ends lie 1.25 r from the middle
    // and the oval reaches r + 0.5, so the lid spans the whole oval from r 2 upward; a smaller eye
    // would show gaps at its sides. A clip can only grow tighter, hence the save and restore
    // around it.
    cairo_save(cr);
    ellipse(cr, cx, cy, r + 0.5, r * 1.1 + 0.5);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x1, cy - r * 2);
    cairo_line_to(cr, x0, cy - r * 2);
    cairo_close_path(cr);
    set_colour(cr, lid);
    cairo_fill(cr);
    cairo_restore(cr);
    // Drawn after the clip is lifted, so that the brow can stick out past the eye. It lies along
    // the lid's lower edge and covers the seam between lid and eye.
    line(cr, x0, y0 - 0.4, x1, y1 - 0.4, 1.7, INK);
}

// Speed streaks trailing behind a fast creature (it faces left, so they
// trail to the right), a little longer in the second frame.
void streaks(cairo_t *cr, double x, double y, int f, double gap = 5)
{
    for (int i = 0; i < 3; i++) {
        // The middle streak starts 1.5 further left and is 2 longer than its neighbours. In frame
        // 0 it runs from x to x + 6 and the others from x + 1.5 to x + 5.5; frame 1 adds 1.5 to
        // the right end of each.
        double len = (i == 1 ? 6 : 4) + (f ? 1.5 : 0);
        double x0 = x + (i == 1 ? 0 : 1.5);
        limb(cr, x0, y + i * gap, x0 + len, y + i * gap, 1.3, WHITE, 0.9);
    }
}

// A row of sharp white teeth along a mouth line from (x0, y) to (x1, y).
void fangs(cairo_t *cr, double x0, double x1, double y, int n, double h)
{
    // Each tooth takes an equal share of the mouth, with its tip in the middle of the share and h
    // below the line. Three teeth from 17 to 25 are 2.67 wide, with tips at 18.33, 21 and 23.67.
    // Closing the path draws the straight gum line; n must be at least 1.
    double w = (x1 - x0) / n;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y);
    for (int i = 0; i < n; i++) {
        cairo_line_to(cr, x0 + w * (i + 0.5), y + h);
        cairo_line_to(cr, x0 + w * (i + 1), y);
    }
    cairo_close_path(cr);
    fill_ink(cr, WHITE, 0.8);
}

// A leg of two parts, hip to knee to foot.
void leg(cairo_t *cr, double hx, double hy, double kx, double ky, double fx, double fy, double w, uint32_t c)
{
    limb(cr, hx, hy, kx, ky, w, c);
    limb(cr, kx, ky, fx, fy, w, c);
}

// ---- 1: mouse (wanders) ----
void mouse(cairo_t *cr, int f)
{
    const uint32_t fur = 0xEFE8F4, pink = 0xF490AC;
    // The two numbers that animate many of the walkers: b raises the body in frame 1 and a swings
    // the feet. The feet keep a fixed y, so the body bobs while they stay on the floor. Here they
    // are at 14 and 34 in frame 0 and at 22 and 26 in frame 1.
    double b = f ? -1.5 : 0, a = f ? 4 : -4;
    cairo_new_path(cr);
    cairo_move_to(cr, 36, 37 + b);
    if (f)
        cairo_curve_to(cr, 44, 36, 45, 27, 40, 23);
    else
        cairo_curve_to(cr, 43, 43, 46, 37, 45, 31);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 3.6);
    // An outlined tube made from one path: a wide stroke in ink, then a narrower one in colour on
    // top. Widths of 3.6 and 1.6 leave 1 pixel of ink on either side. The first stroke must
    // preserve the path, since a plain cairo_stroke() clears it and the second would draw nothing.
    cairo_stroke_preserve(cr);
    set_colour(cr, pink);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    ellipse(cr, 30 - a, 43.5, 4, 2.2);
    fill_ink(cr, pink, 1.2);
    // The rear foot is already drawn and the front foot follows, so the body covers the top of one
    // and lies under the other. This order gives the flat picture its depth.
    body(cr, 26, 34 + b, 13, 9, fur);
    ellipse(cr, 18 + a, 43.5, 4, 2.2);
    fill_ink(cr, pink, 1.2);
    body(cr, 14, 30 + b, 8.5, 8, fur);
    body(cr, 17, 21 + b, 5.5, 5.5, fur);
    dot(cr, 17, 21 + b, 3.2, pink);
    ellipse(cr, 5.5, 32 + b, 2.4, 2.2);
    fill_ink(cr, pink, 1.1);
    eye(cr, 11.5, 28 + b, 3.2, -0.1, -0.2);
    line(cr, 7, 34 + b, 2, 36 + b, 0.8, INK);
    line(cr, 8, 33 + b, 3, 31 + b, 0.8, INK);
    dot(cr, 14, 33.5 + b, 1.6, pink, 0.8);
}

// ---- 2: spider (wanders): fuzzy, goggle-eyed and grinning ----
void spider(cairo_t *cr, int f)
{
    const uint32_t c = 0xF7923A, legs = 0xD0782E;
    double b = f ? -2 : 0;
    // Four legs a side, bent out like elbows, stepping in turn.
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 4; i++) {
            // Neighbouring legs, and the two legs of a left and right pair, are in opposite phase,
            // and the frame number swaps them all. Leg 0 in frame 0 gives 0 on the left (down,
            // foot at 45) and 1 on the right (up, foot at 42).
            bool up = (i + f + (side > 0)) % 2;
            double hx = 25 + side * (4 + i * 2.2), hy = 29 + i * 1.5 + b;
            double kx = 25 + side * (11 + i * 3.2), ky = 23 + i * 2.5 + b - (up ? 3 : 0);
            // The outermost feet land at 25 plus or minus 22.9, that is 2.1 and 47.9. The right
            // one is beyond the margin, so this drawing relies on the fit in creature() to bring
            // it inside the square.
            double fx = 25 + side * (13 + i * 3.3), fy = up ? 42 : 45;
            line(cr, hx, hy, kx, ky, 2.6, legs);
            line(cr, kx, ky, fx, fy, 2.6, legs);
        }
    // The loop below has no cairo_move_to(): after a new path the first cairo_line_to() acts as
    // one. Without the reset the outline would be joined to whatever path came before.
    cairo_new_path(cr);
    for (int i = 0; i < 24; i++) {
        // Points at radius 12.5 and 11 take turns and make the furry edge. The number of points
        // has to be even, or two points of the same radius would meet where the path closes.
        double t = i * 2 * M_PI / 24, r = (i % 2) ? 12.5 : 11;
        cairo_line_to(cr, 25 + r * cos(t), 30 + b + r * sin(t) * 0.9);
    }
    cairo_close_path(cr);
    shade(cr, c, 25, 30 + b, 12, 0.45, 0.3);
    fill_ink(cr, 1.5);
    eye(cr, 19.5, 27 + b, 4.2, -0.4, 0.1);
    eye(cr, 29, 26 + b, 4.2, 0.4, -0.2);
    smile(cr, 24, 32 + b, 4, 1.4);
    dot(cr, 16, 33 + b, 1.8, 0xFF90C0, 0.8);
}

// ---- 3: snail (wanders) ----
void snail(cairo_t *cr, int f)
{
    const uint32_t slug = 0xB4E060, shell = 0xF08A3C;
    // Frame 1 pushes the head end 3 pixels forward while the tail points keep their place, so the
    // snail stretches and draws together again instead of sliding as a whole.
    double s = f ? 3 : 0;
    cairo_new_path(cr);
    cairo_move_to(cr, 4 - s, 45);
    cairo_curve_to(cr, 3 - s, 36, 8 - s, 30, 13 - s, 30);
    cairo_line_to(cr, 16 - s, 38);
    cairo_line_to(cr, 44, 40);
    cairo_curve_to(cr, 46, 42, 46, 45, 44, 45.5);
    cairo_close_path(cr);
    shade(cr, slug, 20, 38, 20, 0.3, 0.3);
    fill_ink(cr, 1.6);
    // The eye stalks move against each other: in frame 1 the front tip drops from 21 to 24 and the
    // rear one rises from 20 to 18.2. The eyes further down repeat these expressions one pixel
    // higher and have to be changed along with them.
    limb(cr, 8 - s, 31, 5 - s, 21 + s, 1.6, slug);
    limb(cr, 12 - s, 31, 12 - s, 20 - s * 0.6, 1.6, slug);
    eye(cr, 5 - s, 20 + s, 2.6, -0.4, 0);
    eye(cr, 12 - s, 19 - s * 0.6, 2.6, 0.3, 0);
    double sb = f ? 1 : 0;
    body(cr, 29, 27 + sb, 13, 13, shell);
    cairo_new_path(cr);
    // The angle runs through a little more than two turns while the radius shrinks from 11 to
    // about 0.9, inside the shell's 13. Past t = 14.6 the radius would turn negative and the
    // spiral would open again, so the limit and the factor 0.75 belong together. Comparing t with
    // 0 is exact, as t starts at 0 and only grows.
    for (double t = 0; t < 4.3 * M_PI; t += 0.1) {
        double r = 11 - t * 0.75;
        double x = 29 + r * cos(t + 2.2), y = 27 + sb + r * sin(t + 2.2);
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

// ---- 4: ghost (chases): leans in with glaring eyes and reaching arms ----
void ghost(cairo_t *cr, int f)
{
    const uint32_t c = 0xF04A4A;
    double b = f ? -2 : 0;
    cairo_save(cr);
    cairo_matrix_t lean;
    // A slant: x becomes x + 0.2 y - 8.4. At y 42 nothing moves, at y 22 the point goes 4 to the
    // left, so the ghost tips forward over its hem. cairo_transform() adds this to the scale and
    // shift set by drawn(); setting the matrix outright would lose the fit.
    cairo_matrix_init(&lean, 1, 0, 0.2, 1, -0.2 * 42, 0);
    cairo_transform(cr, &lean);
    // The arms reach forward, one after the other.
    limb(cr, 14, 27 + b, 3, 22 + b + (f ? 3 : -1), 3.4, c);
    limb(cr, 16, 32 + b, 4, 33 + b + (f ? -3 : 1), 3.4, c);
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 42 + b);
    cairo_line_to(cr, 10, 22 + b);
    cairo_curve_to(cr, 10, 6 + b, 40, 6 + b, 40, 22 + b);
    cairo_line_to(cr, 41, 42 + b);
    for (int i = 0; i < 4; i++) {
        // Four scallops of 7.75 lead from x 41 back to 10, the x where the outline began. A dip of
        // 5 brings the handles up to the hem line and makes that piece flat, so hanging and flat
        // pieces alternate and change places with the frame.
        double x = 41 - i * 7.75;
        double dip = ((i + f) % 2) ? 5 : 0;
        cairo_curve_to(cr, x - 2, 47 + b - dip, x - 6, 47 + b - dip, x - 7.75, 42 + b);
    }
    cairo_close_path(cr);
    shade(cr, c, 22, 20 + b, 22, 0.4, 0.3);
    fill_ink(cr, 1.7);
    // The eye's lid gets the same colour as the body, so that it reads as skin and not as a
    // separate patch. The other glaring creatures follow the same rule with the colour around
    // their eyes.
    glare(cr, 17, 21 + b, 3.8, 1, c, 0x2A3AA0);
    glare(cr, 26, 21 + b, 3.8, -1, c, 0x2A3AA0);
    ellipse(cr, 21, 31 + b, 5, 3.4 + f);
    fill_ink(cr, 0x3A1A4A, 1.0);
    fangs(cr, 17, 25, 28.2 + b, 3, 2.6);
    cairo_restore(cr);
}

// ---- 5: slime (wanders) ----
void slime(cairo_t *cr, int f)
{
    const uint32_t c = 0x5CD862;
    // Squash and stretch: the slime is lower and wider in frame 1. Eyes, mouth and spots are
    // placed at fractions of h above the floor at 45, so they sink with the body and need no
    // numbers of their own per frame.
    double h = f ? 22 : 27, w = f ? 21 : 18;
    cairo_new_path(cr);
    cairo_move_to(cr, 24 - w, 45);
    // A curve with both handles at the same height rises to three quarters of it. Handles at 1.3 h
    // thus give a top at about 0.98 h: 26.3 above the floor for h 27 and 21.5 for h 22.
    cairo_curve_to(cr, 24 - w, 45 - h * 1.3, 24 + w, 45 - h * 1.3, 24 + w, 45);
    cairo_close_path(cr);
    shade(cr, c, 20, 45 - h * 0.6, w, 0.45, 0.3);
    fill_ink(cr, 1.7);
    ellipse(cr, 18, 45 - h * 0.8, 4, 2.2);
    set_colour(cr, WHITE, 0.85);
    cairo_fill(cr);
    eye(cr, 14, 45 - h * 0.5, 3.4, -0.5, 0);
    eye(cr, 23, 45 - h * 0.5, 3.4, 0.2, 0.1);
    smile(cr, 18, 45 - h * 0.32, 3, 1.3);
    dot(cr, 33, 45 - h * 0.35, 2.2, darker(c, 0.25));
    dot(cr, 30, 45 - h * 0.75, 1.4, darker(c, 0.25));
}

// ---- 6: beetle (wanders) ----
void beetle(cairo_t *cr, int f)
{
    const uint32_t shell = 0x5A62F0;
    double b = f ? -1.5 : 0;
    for (int i = 0; i < 3; i++) {
        double x = 20 + i * 8;
        // The middle leg is in opposite phase to the outer two, and the frames swap them. A raised
        // leg has its foot at 42 and 6 ahead of the hip; a standing one is at 45 and 5 behind it,
        // which looks like pushing off.
        bool up = (i + f) % 2;
        leg(cr, x, 36 + b, x + (up ? -4 : 3), 40 + b, x + (up ? -6 : 5), up ? 42 : 45, 1.9, INK_SOFT);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 28 + b);
    // The upper horn moves up by f and the lower one below moves down by f, so the tips go from 15
    // apart to 17 and the pincers open. The roots follow b with the head; the tips do not.
    cairo_curve_to(cr, 4, 24 - f, 2, 18 - f, 5, 14 - f);
    cairo_curve_to(cr, 6, 19, 9, 23, 14, 25 + b);
    cairo_close_path(cr);
    fill_ink(cr, 0xA86A3A, 1.3);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 33 + b);
    cairo_curve_to(cr, 4, 36 + f, 1, 33 + f, 3, 29 + f);
    cairo_curve_to(cr, 6, 32, 9, 32, 13, 31 + b);
    cairo_close_path(cr);
    fill_ink(cr, 0xA86A3A, 1.3);
    body(cr, 15, 30 + b, 6.5, 6, 0x4A5A6A);
    body(cr, 30, 31 + b, 14, 10.5, shell);
    line(cr, 18, 31 + b, 43, 31 + b, 1.2, darker(shell, 0.5));
    ellipse(cr, 27, 26 + b, 6, 2.2);
    set_colour(cr, lighter(shell, 0.7), 0.8);
    cairo_fill(cr);
    eye(cr, 13, 28.5 + b, 2.4, -0.3, -0.1);
}

// ---- 7: frog (wanders, leaps when the painter is in line): crouched, then
// stretched out in its leap, streaks behind ----
void frog(cairo_t *cr, int f)
{
    const uint32_t c = 0x8CE040, belly = 0xF4F0A0;
    // The frog does not share one drawing moved by small offsets: its two frames are separate
    // poses, and a change to eyes, belly or spots has to be made in both branches. The mouth after
    // them is shared and picks its centre by frame.
    if (f) {
        // The leap: long back legs kicked out behind, the body stretched.
        leg(cr, 31, 35, 38, 33, 43, 39, 3.2, darker(c, 0.15));
        limb(cr, 13, 35, 6, 41, 2.8, darker(c, 0.15));
        streaks(cr, 37, 22, f);
        body(cr, 23, 31, 15, 8.5, c);
        body(cr, 14, 23, 5.5, 5.5, c);
        body(cr, 24, 22, 5.5, 5.5, c);
        eye(cr, 14, 22.5, 3.3, -0.6, 0);
        eye(cr, 24, 21.5, 3.3, -0.6, 0);
        ellipse(cr, 17, 36, 7, 2.4);
        set_colour(cr, belly, 0.9);
        cairo_fill(cr);
        dot(cr, 29, 29, 2.2, 0x2A6A2A);
        dot(cr, 34, 32, 1.8, 0x2A6A2A);
    } else {
        // Crouched to spring: haunches up, front feet planted.
        streaks(cr, 39, 28, f);
        // The haunch is drawn ahead of the body and in a darker green, so that it sits behind it
        // and still stands out from it.
        body(cr, 34, 39, 8, 5.5, darker(c, 0.1));
        limb(cr, 15, 38, 12, 44.5, 3, darker(c, 0.15));
        ellipse(cr, 36, 44, 6, 1.8);
        fill_ink(cr, darker(c, 0.15), 1.2);
        body(cr, 25, 36, 15, 9, c);
        body(cr, 16, 27, 5.5, 5.5, c);
        body(cr, 27, 26, 5.5, 5.5, c);
        eye(cr, 16, 26.5, 3.3, -0.6, 0);
        eye(cr, 27, 25.5, 3.3, -0.6, 0);
        ellipse(cr, 18, 41, 7, 2.4);
        set_colour(cr, belly, 0.9);
        cairo_fill(cr);
        dot(cr, 31, 35, 2.2, 0x2A6A2A);
        dot(cr, 36, 38, 1.8, 0x2A6A2A);
    }
    cairo_new_path(cr);
    double my = f ? 28 : 32;
    cairo_arc(cr, f ? 14 : 16, my, 4.5, 0.15 * M_PI, 0.75 * M_PI);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// ---- 8: ladybird (wanders) ----
void ladybird(cairo_t *cr, int f)
{
    double b = f ? -1.5 : 0;
    for (int i = 0; i < 3; i++) {
        double x = 18 + i * 8;
        bool up = (i + f) % 2;
        leg(cr, x, 37 + b, x + (up ? -3 : 2), 41 + b, x + (up ? -5 : 4), up ? 42 : 45, 1.6, INK);
    }
    // The feelers swap heights: tips at 19 and 17 in frame 0, at 17 and 19 in frame 1. The knobs
    // below repeat the same end points, so both must be edited together.
    limb(cr, 10, 27 + b, 5, 19 - f * 2, 1.0, INK);
    limb(cr, 13, 26 + b, 12, 17 + f * 2, 1.0, INK);
    dot(cr, 5, 19 - f * 2, 1.6, INK);
    dot(cr, 12, 17 + f * 2, 1.6, INK);
    body(cr, 12, 33 + b, 7, 7, 0x2A2A3A);
    dot(cr, 9.5, 30 + b, 1.8, WHITE);
    dot(cr, 14.5, 30 + b, 1.8, WHITE);
    cairo_new_path(cr);
    // From pi to 2 pi the arc runs over the top of the circle, as y points down. Closing the path
    // adds the flat underside at y 38 + b, and the wing seam further down ends on that line.
    cairo_arc(cr, 28, 38 + b, 16, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    shade(cr, 0xF03A34, 26, 30 + b, 16, 0.4, 0.3);
    fill_ink(cr, 1.7);
    line(cr, 28, 22.5 + b, 28, 38 + b, 1.4, INK);
    dot(cr, 20, 30 + b, 3, INK);
    dot(cr, 35, 29 + b, 3, INK);
    dot(cr, 24, 35 + b, 2.4, INK);
    dot(cr, 39, 35 + b, 2.3, INK);
    dot(cr, 31, 25.5 + b, 2, INK);
    ellipse(cr, 21, 25 + b, 4, 1.8);
    set_colour(cr, WHITE, 0.7);
    cairo_fill(cr);
}

// ---- 9: crab (patrols its row, rushing at a painter ahead): claws raised,
// eyes on stalks fixed ahead ----
void crab(cairo_t *cr, int f)
{
    const uint32_t c = 0x4A7CF0, belly = 0xC8DAFF;
    // The sway is graded: claws and knees move by s, feet by one and a half times s, the body by
    // half of it, while the hips, the eyes and their stalks stay put. The stare therefore remains
    // fixed while the rest rocks from side to side.
    double s = f ? 2 : -2;
    for (int i = 0; i < 3; i++) {
        double x = 15 + i * 9;
        bool up = (i + f) % 2;
        leg(cr, x, 36, x - 4 + s, 39, x - 5 + s * 1.5, up ? 42 : 45, 2.0, darker(c, 0.15));
    }
    // Claws up and snapping, one open while the other shuts.
    for (int side = -1; side <= 1; side += 2) {
        double cx = side < 0 ? 8 + s : 39 + s, cy = side < 0 ? 12 : 14;
        limb(cr, side < 0 ? 14 : 34, 30, cx, cy + 6, 2.6, c);
        // The left claw is wide open in frame 0 and the right one in frame 1; the comparison of
        // two conditions is true when both hold or neither does.
        double open = (side < 0) == (f == 0) ? 0.6 : 0.15;
        cairo_new_path(cr);
        // The arc leaves out a wedge around the +x direction, and the line to the centre turns it
        // into a pair of pincers. At 0.6 the gap is 1.2 pi, about 216 degrees; at 0.15 it is 54
        // degrees.
        cairo_arc(cr, cx, cy, 6, open * M_PI, 2 * M_PI - open * M_PI);
        cairo_line_to(cr, cx, cy);
        cairo_close_path(cr);
        shade(cr, c, cx, cy, 6);
        fill_ink(cr, 1.5);
    }
    body(cr, 24 + s * 0.5, 32, 15, 9, c);
    ellipse(cr, 24 + s * 0.5, 36, 9, 3.5);
    set_colour(cr, belly, 0.85);
    cairo_fill(cr);
    limb(cr, 19, 25, 18, 19, 1.4, c);
    limb(cr, 27, 25, 27, 19, 1.4, c);
    glare(cr, 18, 18, 2.9, 1, c);
    glare(cr, 27, 18, 2.9, -1, c);
    line(cr, 18, 31, 24, 30, 1.3, INK);
}

// ---- 10: octopus (wanders) ----
void octopus(cairo_t *cr, int f)
{
    const uint32_t c = 0xD07ADC;
    double b = f ? -2 : 0;
    for (int i = 0; i < 5; i++) {
        double x = 12 + i * 6;
        double w = ((i + f) % 2) ? 4.5 : -4.5;
        cairo_new_path(cr);
        cairo_move_to(cr, x, 30 + b);
        // The handles lie on opposite sides of the arm and bend it into an S. The sign of w flips
        // from arm to arm and from frame to frame, and arms with a positive w also end 2 higher,
        // at 43.
        cairo_curve_to(cr, x + w, 36, x - w, 40, x + w * 0.8 - 2, 45 - ((i + f) % 2) * 2);
        set_colour(cr, INK);
        cairo_set_line_width(cr, 5.6);
        cairo_stroke_preserve(cr);
        set_colour(cr, darker(c, 0.1));
        cairo_set_line_width(cr, 3.4);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    // The head's lower edge at 34 + b lies below the arms' upper ends at 30 + b, so drawing it
    // after them hides the joints.
    cairo_move_to(cr, 9, 34 + b);
    cairo_curve_to(cr, 4, 8 + b, 44, 6 + b, 40, 34 + b);
    cairo_close_path(cr);
    shade(cr, c, 22, 20 + b, 18, 0.4, 0.3);
    fill_ink(cr, 1.7);
    eye(cr, 15, 24 + b, 3.8, -0.5, 0.1);
    eye(cr, 24, 24 + b, 3.8, 0.3, -0.1);
    ellipse(cr, 19, 31 + b, 2, 1.6);
    fill_ink(cr, 0x6A2A6A, 1.0);
    dot(cr, 31, 16 + b, 2.2, lighter(c, 0.5));
    dot(cr, 35, 22 + b, 1.5, lighter(c, 0.5));
}

// ---- 11: robot (patrols its row, rushing at a painter ahead): a white
// patrol robot whose red visor scans ahead, its lamp flashing ----
void robot(cairo_t *cr, int f)
{
    const uint32_t shell = 0xF2F0EA, trim = 0x2E68D8;
    double b = f ? -1 : 0;
    limb(cr, 25, 12 + b, 25, 6 + b, 1.2, 0xC8D0E0, 0.6);
    dot(cr, 25, 5 + b, 3, f ? 0xFF3A30 : 0x3A8AFF);
    rounded_rect(cr, 14, 11 + b, 22, 15, 4);
    shade(cr, shell, 23, 16 + b, 14);
    fill_ink(cr, 1.1);
    rounded_rect(cr, 15, 15 + b, 17, 6.5, 3);
    fill_ink(cr, 0xC83A44, 0.9);
    // The bright block slides from 19 to 16 inside the visor, which itself spans 15 to 32. The
    // white glint keeps 2 pixels from the block's left edge in both frames.
    rounded_rect(cr, f ? 16 : 19, 16 + b, 7, 4.5, 2);
    set_colour(cr, 0xFF8A70);
    cairo_fill(cr);
    dot(cr, f ? 18 : 21, 17 + b, 0.9, WHITE);
    rounded_rect(cr, 13, 27 + b, 24, 11, 3);
    shade(cr, darker(shell, 0.1), 23, 31 + b, 14);
    fill_ink(cr, 1.1);
    line(cr, 16, 30.5 + b, 34, 30.5 + b, 1.6, trim);
    dot(cr, 19, 34 + b, 1.8, 0xFF5050);
    dot(cr, 24, 34 + b, 1.8, 0x50E070);
    // The arm points ahead, up and down in turn.
    limb(cr, 14, 31 + b, 6, f ? 26 : 34, 2.6, shell);
    dot(cr, 5.5, f ? 25.5 : 34.5, 2.6, trim);
    // Treads.
    rounded_rect(cr, 10, 38, 30, 7.5, 3.7);
    fill_ink(cr, 0xF08A2A, 1.1);
    for (int i = 0; i < 5; i++) {
        // The wheels are 6 apart and shift by 3, half the spacing. With two frames that is the one
        // step that looks the same on the way out and on the way back, so the treads seem to run
        // evenly.
        double x = 13 + i * 6 + (f ? 3 : 0);
        dot(cr, x, 41.8, 1.8, 0xFFE0A0);
    }
}

// ---- 12: cat (chases): stalks low, eyes narrowed, tail up ----
void cat(cairo_t *cr, int f)
{
    const uint32_t c = 0xF6F2EC, stripe = 0xE8903A;
    cairo_new_path(cr);
    cairo_move_to(cr, 37, 33);
    cairo_curve_to(cr, 45, 30, 41, 18 + f * 3, 44, 12 + f * 4);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 5.6);
    cairo_stroke_preserve(cr);
    set_colour(cr, c);
    cairo_set_line_width(cr, 3.4);
    cairo_stroke(cr);
    double a = f ? 4 : -4;
    // Legs of the far side: darker and drawn before the body, which hides their tops. The near
    // pair comes after the body and swings the other way. In frame 0 the front feet are at 11 and
    // 26, in frame 1 they pass each other at 19 and 18. The piglet walks by the same scheme.
    limb(cr, 17, 37, 15 + a, 44.5, 3.2, darker(c, 0.15));
    limb(cr, 33, 37, 34 - a, 44.5, 3.2, darker(c, 0.15));
    body(cr, 26, 34, 13, 7, c);
    limb(cr, 21, 37, 22 - a, 44.5, 3.2, c);
    limb(cr, 36, 36, 37 + a, 44.5, 3.2, c);
    for (int i = 0; i < 3; i++)
        line(cr, 24 + i * 5, 28, 23 + i * 5, 33, 1.4, stripe);
    // Ears laid back, head low and forward.
    double e1[] = {9, 25, 13, 17, 18, 23};
    polygon(cr, e1, 3);
    fill_ink(cr, c, 1.4);
    double e2[] = {16, 22, 23, 16, 23, 25};
    polygon(cr, e2, 3);
    fill_ink(cr, c, 1.4);
    body(cr, 14, 29, 9, 7.5, c);
    glare(cr, 10, 28, 2.6, 1, c, 0x3A9A30);
    glare(cr, 16.5, 28, 2.6, -1, c, 0x3A9A30);
    dot(cr, 7, 32, 1.3, 0xE86080);
    line(cr, 7, 33, 1.5, 32, 0.8, INK);
    line(cr, 7, 34, 1.5, 35.5, 0.8, INK);
    fangs(cr, 7.5, 12, 34.6, 2, 1.8);
}

// ---- 13: dog (chases): a hound on the run, teeth bared ----
void dog(cairo_t *cr, int f)
{
    const uint32_t c = 0xD8662E, ear = 0x7A3418;
    cairo_new_path(cr);
    cairo_move_to(cr, 37, 31);
    cairo_curve_to(cr, 42, 29, 44, 27, 45, 24 + f * 3);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 5.2);
    cairo_stroke_preserve(cr);
    set_colour(cr, c);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
    // Running: legs stretched out, then gathered under.
    if (f) {
        limb(cr, 20, 37, 23, 44.5, 3.4, darker(c, 0.15));
        limb(cr, 32, 37, 29, 44.5, 3.4, darker(c, 0.15));
    } else {
        limb(cr, 19, 37, 12, 43, 3.4, darker(c, 0.15));
        limb(cr, 34, 37, 40, 43, 3.4, darker(c, 0.15));
    }
    // The body has to come between the far and the near legs, which is why the test of f stands
    // both before and after it. Each pose is thus split over two places.
    body(cr, 27, 33, 12, 7.5, c);
    if (f) {
        limb(cr, 23, 38, 26, 44.5, 3.4, c);
        limb(cr, 35, 36, 32, 44.5, 3.4, c);
    } else {
        limb(cr, 22, 38, 16, 44.5, 3.4, c);
        limb(cr, 36, 36, 42, 44.5, 3.4, c);
    }
    body(cr, 15, 26, 9, 8, c);
    body(cr, 7.5, 29, 5.5, 4.5, lighter(c, 0.3));
    dot(cr, 3.5, 27.5, 2, INK);
    // Jaws open, teeth showing.
    line(cr, 3.5, 31.5, 11, 31.5, 1.4, INK);
    fangs(cr, 4.5, 10.5, 31.5, 3, 2.2);
    glare(cr, 12.5, 23.5, 2.6, 1, c);
    cairo_new_path(cr);
    cairo_move_to(cr, 17, 19);
    cairo_curve_to(cr, 24, 16, 28, 20, 27, 25 - f);
    cairo_curve_to(cr, 23, 25, 20, 23, 17, 19);
    cairo_close_path(cr);
    fill_ink(cr, ear, 1.3);
    dot(cr, 29, 31, 3, ear, 0.8);
}

// ---- 14: hedgehog (wanders) ----
void hedgehog(cairo_t *cr, int f)
{
    const uint32_t spines = 0xC0602A, tips = 0xFFE8C0, face = 0xF6E0BA;
    double b = f ? -2 : 0, a = f ? 4 : -4;
    // The feet are drawn first and take no part in the bobbing, so the spines and the face cover
    // their tops while they stay on the floor.
    ellipse(cr, 30 - a, 44, 3.4, 2);
    fill_ink(cr, 0x5A3A22, 1.2);
    ellipse(cr, 19 + a, 44, 3.4, 2);
    fill_ink(cr, 0x5A3A22, 1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 40 + b);
    for (int i = 0; i <= 10; i++) {
        // Angles from pi to 2 pi run from the left over the top to the right. Even points lie at
        // radius 16 as valleys, odd ones at 21 as spikes; the middle one, i = 5, reaches y 41 - 22
        // = 19 in frame 0.
        double t = M_PI + i * M_PI / 10;
        double r = (i % 2) ? 21 : 16;
        cairo_line_to(cr, 27 + r * cos(t), 41 + b + r * sin(t) * 1.05);
    }
    cairo_line_to(cr, 45, 41 + b);
    cairo_close_path(cr);
    shade(cr, spines, 26, 30 + b, 18, 0.35, 0.3);
    fill_ink(cr, 1.5);
    // The odd steps repeat the angles of the spikes, and 18.5 is halfway between valley and spike,
    // so each dot sits on a spine. Step count, centre and the factor 1.05 must match the outline
    // above.
    for (int i = 1; i <= 9; i += 2) {
        double t = M_PI + i * M_PI / 10;
        dot(cr, 27 + 18.5 * cos(t), 41 + b + 18.5 * sin(t) * 1.05, 1.5, tips);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 17, 28 + b);
    cairo_curve_to(cr, 10, 29 + b, 5, 33 + b, 3, 36 + b);
    cairo_curve_to(cr, 8, 41 + b, 16, 42 + b, 21, 40 + b);
    cairo_close_path(cr);
    shade(cr, face, 12, 34 + b, 10, 0.3, 0.25);
    fill_ink(cr, 1.5);
    dot(cr, 3, 36 + b, 2, INK);
    eye(cr, 12, 33 + b, 2.6, -0.2, -0.1);
    dot(cr, 14, 37.5 + b, 1.5, 0xF08090, 0.7);
}

// ---- 15: penguin (wanders) ----
void penguin(cairo_t *cr, int f)
{
    const uint32_t black = 0x2C3046, orange = 0xF49A2A;
    cairo_save(cr);
    // Shift to the pivot, turn, shift back: the penguin rocks about the floor between its feet by
    // 0.14 radians, about 8 degrees. Positive angles turn clockwise on the screen, so frame 1
    // leans right. The eye, 24 above the pivot, moves about 3.4 pixels to either side.
    cairo_translate(cr, 24, 44);
    cairo_rotate(cr, f ? 0.14 : -0.14);
    cairo_translate(cr, -24, -44);
    feet(cr, 24, 44, 9, 4, 2, orange, f);
    body(cr, 24, 28, 12, 16, black);
    ellipse(cr, 21, 31, 7.5, 11);
    shade(cr, WHITE, 20, 29, 10, 0.1, 0.2);
    cairo_fill(cr);
    eye(cr, 17, 20, 2.8, -0.3, 0);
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

// ---- 16: duckling (wanders) ----
void duck(cairo_t *cr, int f)
{
    const uint32_t c = 0xF8F6F0, orange = 0xF48A2A;
    double b = f ? -2 : 0, a = f ? 4 : -4;
    limb(cr, 28, 38, 29 - a, 43, 1.5, orange);
    ellipse(cr, 27 - a, 44.5, 4.2, 1.8);
    fill_ink(cr, orange, 1.2);
    body(cr, 27, 33 + b, 13, 9.5, c);
    limb(cr, 22, 38, 22 + a, 43, 1.5, orange);
    ellipse(cr, 20 + a, 44.5, 4.2, 1.8);
    fill_ink(cr, orange, 1.2);
    body(cr, 16, 21 + b, 8.5, 8, c);
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 21 + b);
    cairo_curve_to(cr, 4, 20 + b, 1, 22 + b, 2, 24 + b);
    cairo_curve_to(cr, 4, 26 + b, 8, 25 + b, 10, 24.5 + b);
    cairo_close_path(cr);
    fill_ink(cr, orange, 1.3);
    eye(cr, 13, 19 + b, 2.6, -0.2, -0.1);
    // The wing flaps.
    cairo_new_path(cr);
    if (f) {
        // The raised wing's root at 31 + b is 29 in this frame, the same height as in the other
        // branch. The wing thus seems to turn at the shoulder, although the body has moved up by
        // 2.
        cairo_move_to(cr, 25, 31 + b);
        cairo_curve_to(cr, 31, 22, 39, 20, 42, 22);
        cairo_curve_to(cr, 38, 28, 31, 33, 25, 31 + b);
    } else {
        cairo_move_to(cr, 24, 29);
        cairo_curve_to(cr, 32, 27, 38, 31, 37, 36);
        cairo_curve_to(cr, 31, 37, 26, 35, 24, 29);
    }
    cairo_close_path(cr);
    fill_ink(cr, darker(c, 0.12), 1.2);
    double tuft[] = {15, 13 + b, 17, 9 + b, 19, 13.5 + b};
    polygon(cr, tuft, 3);
    fill_ink(cr, c, 1.1);
}

// ---- 17: caterpillar (wanders) ----
void caterpillar(cairo_t *cr, int f)
{
    const uint32_t c = 0x8ADA56;
    // Counting down draws the tail end first, so that each segment overlaps the one behind it. The
    // head, drawn after the loop, lies on top of them all.
    for (int i = 4; i >= 1; i--) {
        // Neighbouring segments alternate between y 36 and 31, and the frames swap them, which
        // makes the wave. The legs reach from the segment to y 45 in either case, so they grow
        // from 5 to 10 pixels and the feet stay on the floor.
        double x = 12 + i * 7.5, y = 36 - (((i + f) % 2) ? 5 : 0);
        line(cr, x, y + 4, x, 45, 2.6, darker(c, 0.1));
        body(cr, x, y, 7, 7, c, 1.0);
        dot(cr, x, y - 2, 1.6, 0xFFE040);
    }
    double hb = f ? -3 : 0;
    body(cr, 10, 30 + hb, 8.5, 8, 0xF0584A, 1.2);
    limb(cr, 8, 23 + hb, 4, 15 + hb, 1.0, INK);
    limb(cr, 12, 23 + hb, 14, 15 + hb, 1.0, INK);
    dot(cr, 4, 15 + hb, 1.8, 0xFFE040);
    dot(cr, 14, 15 + hb, 1.8, 0xFFE040);
    eye(cr, 6.5, 28 + hb, 2.7, -0.3, 0);
    eye(cr, 12, 28 + hb, 2.7, 0.3, 0);
    smile(cr, 9, 31 + hb, 2.3);
}

// ---- 18: toadstool (wanders) ----
void toadstool(cairo_t *cr, int f)
{
    double b = f ? -1.5 : 0;
    feet(cr, 24, 44, 12, 3.6, 2.2, 0x8A5A3A, f);
    rounded_rect(cr, 16, 23 + b, 16, 19, 6);
    shade(cr, 0xF6EAD0, 22, 30 + b, 12, 0.2, 0.25);
    fill_ink(cr, 1.2);
    eye(cr, 19, 31 + b, 2.6, -0.4, 0);
    eye(cr, 25, 31 + b, 2.6, 0.2, 0);
    smile(cr, 21, 35 + b, 2.2);
    cairo_save(cr);
    // Only the cap and its spots turn, about the middle of the rim, while stalk and face stay
    // upright. At 0.08 radians the rim's ends, 20 pixels out, rise and fall by about 1.6.
    cairo_translate(cr, 24, 26 + b);
    cairo_rotate(cr, f ? 0.08 : -0.08);
    cairo_translate(cr, -24, -26 - b);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 26 + b);
    cairo_curve_to(cr, 3, 4 + b, 45, 4 + b, 44, 26 + b);
    cairo_curve_to(cr, 36, 28 + b, 12, 28 + b, 4, 26 + b);
    cairo_close_path(cr);
    shade(cr, 0xF04848, 20, 14 + b, 22, 0.45, 0.25);
    fill_ink(cr, 1.3);
    dot(cr, 14, 15 + b, 3.4, WHITE);
    dot(cr, 25, 10 + b, 2.6, WHITE);
    dot(cr, 34, 17 + b, 3, WHITE);
    dot(cr, 9, 22 + b, 1.8, WHITE);
    dot(cr, 22, 20 + b, 2, WHITE);
    cairo_restore(cr);
}

// ---- 19: piglet (wanders) ----
void piglet(cairo_t *cr, int f)
{
    const uint32_t c = 0xEE8A44;
    double a = f ? 4 : -4, b = f ? -1 : 0;
    limb(cr, 16, 38, 15 + a, 44.5, 3.6, darker(c, 0.15));
    limb(cr, 32, 38, 33 - a, 44.5, 3.6, darker(c, 0.15));
    cairo_new_path(cr);
    // The loop draws nearly two turns of radius 2.5 while x drifts right by 0.3 t, which pulls the
    // circle out into a curl. Adding f to the angle of y alone changes the shape of the curl and
    // not its place.
    for (double t = 0; t < 3.5 * M_PI; t += 0.2) {
        double x = 41 + 2.5 * cos(t) + t * 0.3, y = 28 + b + 2.5 * sin(t + f);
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
    body(cr, 26, 31 + b, 15, 11, c);
    limb(cr, 20, 39, 21 - a, 45, 3.6, c);
    limb(cr, 35, 38, 36 + a, 45, 3.6, c);
    double ear[] = {16, 22 + b, 19, 14 + b, 23, 21 + b};
    polygon(cr, ear, 3);
    fill_ink(cr, darker(c, 0.1), 1.3);
    rounded_rect(cr, 5, 26 + b, 7, 7, 3);
    fill_ink(cr, lighter(c, 0.2), 1.4);
    dot(cr, 7.5, 29.5 + b, 0.9, INK);
    dot(cr, 10, 29.5 + b, 0.9, INK);
    eye(cr, 14.5, 25 + b, 2.6, -0.2, -0.1);
    dot(cr, 16, 32 + b, 2, 0xF06088, 0.6);
}

// ---- 20: the fluffball, the intro's special creature (wanders) ----
void fluffball(cairo_t *cr, int f)
{
    const uint32_t c = 0x3AA0E8;
    double b = f ? -2 : 0;
    feet(cr, 24, 44.5, 14, 4.4, 2.4, 0xF49A2A, f);
    line(cr, 22, 12 + b, 19 - f * 3, 3, 1.4, INK);
    // A star on the antenna.
    double sx = 19 - f * 3, sy = 3;
    cairo_new_path(cr);
    for (int i = 0; i < 10; i++) {
        // Ten points alternate between radius 3.8 and 1.6 and give five tips; starting at minus pi
        // / 2 puts the first one straight up.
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

// ---- 21: teapot (wanders) ----
void teapot(cairo_t *cr, int f)
{
    const uint32_t china = 0xF4F4FC, blue_c = 0x3064C8;
    double b = f ? -2 : 0;
    feet(cr, 25, 44.5, 14, 3.4, 2, blue_c, f);
    cairo_new_path(cr);
    cairo_move_to(cr, 13, 32 + b);
    cairo_curve_to(cr, 7, 32 + b, 5, 26 + b, 2, 22 + b);
    cairo_line_to(cr, 5, 21 + b);
    cairo_curve_to(cr, 8, 25 + b, 10, 27 + b, 14, 27 + b);
    cairo_close_path(cr);
    fill_ink(cr, china, 1.4);
    cairo_new_path(cr);
    // The right half of a circle, stroked twice as a tube. Both ends lie at x 38, the edge of the
    // body, which is drawn afterwards and closes the joint.
    cairo_arc(cr, 38, 30 + b, 6, -M_PI / 2, M_PI / 2);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    set_colour(cr, china);
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    body(cr, 25, 31 + b, 13, 11, china);
    line(cr, 14, 26 + b, 36, 26 + b, 1.6, blue_c);
    line(cr, 14, 37 + b, 36, 37 + b, 1.6, blue_c);
    for (int i = 0; i < 3; i++)
        dot(cr, 22 + i * 6, 31.5 + b, 1.4, blue_c);
    // The lid rattles.
    double lb = b + (f ? -1.5 : 0);
    ellipse(cr, 25, 20 + lb, 8, 2.6);
    fill_ink(cr, china, 1.4);
    dot(cr, 25, 16.5 + lb, 2.4, blue_c);
    ellipse(cr, 25, 16.5 + lb, 2.4, 2.4);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    eye(cr, 16, 30 + b, 2.6, -0.4, 0);
    eye(cr, 22, 30 + b, 2.6, 0.2, 0);
    double p = f ? 0 : 3;
    dot(cr, 3, 16 - p, 2, WHITE, 0.9);
    dot(cr, 6, 11 - p, 1.5, WHITE, 0.9);
}

// ---- 22: odd sock (bounces along its row): hops on its heel ----
void sock(cairo_t *cr, int f)
{
    cairo_save(cr);
    // The shift to the pivot also carries the hop: in frame 1 the heel point (26, 44) lands at y
    // 41. The sock leans to the left in the air and slightly to the right on the floor.
    cairo_translate(cr, 26, 44 - (f ? 3 : 0));
    cairo_rotate(cr, f ? -0.16 : 0.08);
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
    // The outline serves as the clip and, being preserved, also as the shape of the white fill.
    // The stripes can then be plain rectangles across the whole square: the clip cuts them to the
    // sock.
    cairo_clip_preserve(cr);
    set_colour(cr, 0xF6F2EA);
    cairo_fill(cr);
    for (int i = 0; i < 5; i++) {
        cairo_rectangle(cr, 0, 10 + i * 8, 48, 4);
    }
    set_colour(cr, 0xE23A40);
    cairo_fill(cr);
    cairo_restore(cr);
    // The path has to be built again because the fill cleared it, and the stroke has to wait until
    // the clip is gone, or the outer half of the line would be cut off. The two copies of the
    // outline must stay equal.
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
    eye(cr, 26, 16, 3.2, -0.4, 0.2);
    eye(cr, 33, 16, 3.2, 0.4, -0.2);
    smile(cr, 29.5, 21, 3, 1.3);
    ellipse(cr, 9, 40, 4, 4);
    set_colour(cr, 0x3A7AE0);
    cairo_fill(cr);
    cairo_restore(cr);
}

// ---- 23: pumpkin (wanders) ----
void pumpkin(cairo_t *cr, int f)
{
    const uint32_t c = 0xF2822A;
    double b = f ? -2 : 0;
    feet(cr, 24, 44.5, 14, 3.6, 2.2, 0x6A4A2A, f);
    limb(cr, 25, 13 + b, 27, 7 + b, 2.8, 0x4A8A30);
    // The side lobes go first and the middle one covers their inner edges; the ink lines that
    // remain visible form the ribs.
    body(cr, 16, 29 + b, 9, 12, c);
    body(cr, 32, 29 + b, 9, 12, c);
    body(cr, 24, 29 + b, 10, 13, c);
    double e1[] = {13, 25 + b, 17, 20 + b, 20, 26 + b};
    polygon(cr, e1, 3);
    fill_ink(cr, 0xFFE050, 1.0);
    double e2[] = {23, 25 + b, 27, 20 + b, 30, 26 + b};
    polygon(cr, e2, 3);
    fill_ink(cr, 0xFFE050, 1.0);
    // Pairs of x and y: seven points zigzag along the upper edge from 12 to 31, then two close the
    // mouth below. The count handed to polygon() is points, not numbers, so it is 9 for these 18
    // values.
    double m[] = {12, 32 + b, 16, 34 + b, 19, 32 + b, 23, 35 + b, 27, 32 + b, 30, 34 + b,
                  31, 31 + b, 26, 38 + b, 17, 38 + b};
    polygon(cr, m, 9);
    fill_ink(cr, 0xFFE050, 1.0);
    ellipse(cr, 29, 15 + b, 4, 1.8);
    fill_ink(cr, 0x5AAA3A, 1.0);
}

// ---- 24: paint pot (wanders): waddles along, spilling paint ----
void paint_pot(cairo_t *cr, int f)
{
    const uint32_t tin = 0x6A9CF0, paint = 0xF04858;
    double b = f ? -2 : 0;
    feet(cr, 24, 44.5, 14, 3.8, 2.2, 0x3A3F55, f);
    cairo_save(cr);
    cairo_translate(cr, 24, 41);
    cairo_rotate(cr, f ? 0.1 : -0.1);
    cairo_translate(cr, -24, -41);
    // The handle swings.
    cairo_new_path(cr);
    cairo_arc(cr, 24 + (f ? 3 : -3), 18 + b, 13, M_PI * 1.05, M_PI * 1.95);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 3.8);
    cairo_stroke_preserve(cr);
    set_colour(cr, 0xC8D0E0);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // The rim follows b while the bottom stays at 41, so the tin grows 2 taller in frame 1. The
    // sway above turns about the middle of that bottom edge, leaving the feet out of it.
    cairo_move_to(cr, 10, 16 + b);
    cairo_line_to(cr, 38, 16 + b);
    cairo_line_to(cr, 35, 41);
    cairo_line_to(cr, 13, 41);
    cairo_close_path(cr);
    shade(cr, tin, 20, 26, 18, 0.35, 0.3);
    fill_ink(cr, 1.7);
    ellipse(cr, 24, 16 + b, 14, 3.5);
    fill_ink(cr, paint, 1.5);
    cairo_new_path(cr);
    // Two drips in one path: the second cairo_move_to() starts a separate shape, and the fill
    // closes both. In frame 1 the left one grows and the right one shrinks. Their tops overlap the
    // paint's oval, so no gap shows.
    cairo_move_to(cr, 14, 17 + b);
    cairo_curve_to(cr, 14, 25 + f * 3, 18, 25 + f * 3, 18, 18 + b);
    cairo_move_to(cr, 29, 18 + b);
    cairo_curve_to(cr, 29, 29 - f * 3, 33, 29 - f * 3, 33, 17.5 + b);
    fill_ink(cr, paint, 1.2);
    eye(cr, 17, 30, 2.9, -0.4, 0);
    eye(cr, 24.5, 30, 2.9, 0.3, 0);
    smile(cr, 20.5, 33.5, 2.6, 1.3);
    cairo_restore(cr);
}

// ---- 25: snake (chases, darting at a painter in line): reared up, head
// thrust forward, mouth open, streaks behind ----
void snake(cairo_t *cr, int f)
{
    const uint32_t c = 0x5AD06A, belly = 0xE8F4A0;
    // w bends the tail, whose end is at y 43.5 in frame 0 and 36.5 in frame 1; h lifts the head
    // and neck by 2 in frame 1.
    double w = f ? 3.5 : -3.5, h = f ? -2 : 0;
    streaks(cr, 37, 16, f);
    cairo_new_path(cr);
    cairo_move_to(cr, 16, 24 + h);
    cairo_curve_to(cr, 26, 28 + h, 28, 34, 20, 38);
    cairo_curve_to(cr, 14, 42, 22, 46, 30, 43 + w * 0.3);
    cairo_curve_to(cr, 36, 41, 40, 44, 44, 40 - w);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 10.4);
    // One path carries three strokes, ink, skin and markings, each narrower than the last. The
    // first two preserve it for the next.
    cairo_stroke_preserve(cr);
    set_colour(cr, c);
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    set_colour(cr, 0x2A7A3A);
    double dash[] = {2.5, 5};
    // Dash and gap make a period of 7.5. Starting 3.7 into it, about half, puts the marks of frame
    // 1 into the gaps of frame 0, so the pattern seems to run along the body.
    cairo_set_dash(cr, dash, 2, f ? 3.7 : 0);
    cairo_set_line_width(cr, 3.6);
    cairo_stroke(cr);
    // The dash pattern stays set in the cairo context, so without this reset the strokes of the
    // head would come out dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    // The head, jaws open on the strike.
    double jaw = f ? 3.5 : 1.5;
    cairo_new_path(cr);
    cairo_move_to(cr, 21, 19 + h);
    cairo_curve_to(cr, 16, 13 + h, 8, 14 + h, 4, 19 + h);
    cairo_line_to(cr, 13, 21.5 + h);
    // The mouth is a notch in the outline: from the upper lip in to the corner at x 13 and out to
    // the lower lip. The lips are 5 apart in frame 0 and 7 in frame 1.
    cairo_line_to(cr, 4, 22.5 + h + jaw);
    cairo_curve_to(cr, 9, 28 + h + jaw, 18, 28 + h, 21, 25 + h);
    cairo_close_path(cr);
    shade(cr, c, 13, 20 + h, 10);
    fill_ink(cr, 1.5);
    ellipse(cr, 14, 25.5 + h, 5, 1.7);
    set_colour(cr, belly, 0.9);
    cairo_fill(cr);
    fangs(cr, 5, 10, 21.7 + h, 2, 2);
    glare(cr, 13, 17 + h, 2.7, -1, c, 0xE0A020);
    limb(cr, 4, 21.5 + h, 1 - (f ? 0.5 : 0), 19.5 + h + f * 2, 0.7, 0xE83040, 0.4);
}

// ---- 26: bee (chases, darting at a painter in line): dives sting first,
// brows down, streaks behind ----
void bee(cairo_t *cr, int f)
{
    const uint32_t wing = 0xE4F6FF;
    double b = f ? -2 : 0;
    streaks(cr, 38, 26 + b, f, 4.5);
    for (int i = 0; i < 2; i++) {
        // The wing's middle rises while its height grows, so the lower edge keeps meeting the
        // back: 22.5 against the body's 22 in frame 0, and 20 against 20 in frame 1.
        double cx = 25 + i * 6, cy = 17 + b - (f ? 3 : 0);
        ellipse(cr, cx, cy, 5, f ? 8 : 5.5);
        fill_ink(cr, wing, 1.3);
    }
    cairo_save(cr);
    cairo_translate(cr, 26, 31 + b);
    // A negative angle turns counterclockwise on the screen: the head end sinks by about 2 and the
    // sting's end rises by about 3. The head, feeler and legs are drawn after the restore and are
    // not turned.
    cairo_rotate(cr, -0.18);
    cairo_translate(cr, -26, -31 - b);
    double st[] = {37, 29.5 + b, 44, 32 + b, 37, 34.5 + b};
    polygon(cr, st, 3);
    fill_ink(cr, INK_SOFT, 1.0);
    ellipse(cr, 26, 31 + b, 12.5, 9);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    shade(cr, 0xFFD040, 22, 28 + b, 14, 0.4, 0.3);
    cairo_fill(cr);
    for (int i = 0; i < 3; i++)
        cairo_rectangle(cr, 20 + i * 6.5, 18, 3.2, 30);
    set_colour(cr, 0x6A3A1A);
    cairo_fill(cr);
    cairo_restore(cr);
    // The oval is laid out again for the outline, as the fills inside the clip used up the first
    // one. Stroking outside the clip keeps the full width of the line.
    ellipse(cr, 26, 31 + b, 12.5, 9);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    body(cr, 12, 32 + b, 7, 7, 0xFFD84A);
    limb(cr, 10, 26 + b, 5, 20 + b, 1.0, INK);
    dot(cr, 5, 20 + b, 1.6, INK);
    glare(cr, 10, 31 + b, 2.7, 1, 0xFFD84A);
    line(cr, 8, 35.5 + b, 12, 35 + b, 1.2, INK);
    limb(cr, 22, 40 + b, 19, 44, 1.3, INK);
    limb(cr, 29, 40 + b, 27 - f * 3, 44.5, 1.3, INK);
}

// ---- 27: bunny (wanders) ----
void bunny(cairo_t *cr, int f)
{
    const uint32_t c = 0xF6F4F2, pink = 0xF7A8BC;
    double b = f ? -3 : 0;
    // A hop: in the air the hind leg stretches back to the floor, on landing it is folded into a
    // broad foot. Everything tied to b rises 3.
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
        // In frame 1 the front ear reaches up to y 12 - 3 - 9 = 0, above the margin of 2, so the
        // fit in creature() makes the bunny a little smaller in both frames. The head comes later
        // and covers the ears' lower ends.
        ellipse(cr, x, 12 + b + i, 3.2, 9);
        fill_ink(cr, c, 1.4);
        ellipse(cr, x, 12.5 + b + i, 1.5, 6.5);
        set_colour(cr, pink);
        cairo_fill(cr);
    }
    body(cr, 15, 26 + b, 8.5, 8, c);
    eye(cr, 12, 24.5 + b, 2.6, -0.3, 0, 0xC03050);
    dot(cr, 7.2, 27.5 + b, 1.6, pink);
    dot(cr, 15, 30 + b, 2, pink, 0.6);
}

// ---- 28: eyeball (chases): stares at the painter from under a heavy lid ----
void eyeball(cairo_t *cr, int f)
{
    const uint32_t white = 0xFAF6F2, lid = 0xE6B4B4;
    double a = f ? 4 : -4;
    line(cr, 18, 36, 15 + a, 45, 3, 0xF06070);
    line(cr, 30, 36, 33 - a, 45, 3, 0xF06070);
    body(cr, 24, 25, 15, 15, white, 1.2);
    cairo_new_path(cr);
    cairo_move_to(cr, 34, 15);
    cairo_curve_to(cr, 32, 19, 35, 21, 32, 24);
    cairo_move_to(cr, 37, 28);
    cairo_curve_to(cr, 33, 29, 34, 33, 31, 35);
    cairo_move_to(cr, 30, 37);
    cairo_curve_to(cr, 28, 34, 31, 33, 29, 30);
    set_colour(cr, 0xE04050);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    double ix = f ? 14 : 16;
    body(cr, ix, 25, 7.5, 8, 0x3AC070, 1.2);
    dot(cr, ix - 1.5, 25, 3.6, INK);
    dot(cr, ix - 3, 22.5, 1.6, WHITE);
    // The heavy lid, slanting down toward the front: a glare.
    cairo_save(cr);
    // The lid is a plain slanted block wider than the eyeball, so it is clipped to the same
    // circle. Its edge falls from y 13 at the right to 22 at the left, the side the creature
    // faces; the thick line at the end follows that edge past the circle.
    ellipse(cr, 24, 25, 15, 15);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 22);
    cairo_line_to(cr, 42, 13);
    cairo_line_to(cr, 42, 5);
    cairo_line_to(cr, 6, 5);
    cairo_close_path(cr);
    shade(cr, lid, 20, 12, 14, 0.3, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
    line(cr, 7.5, 22, 41, 13.5, 2, INK);
}

// ---- 29: flame (chases): a fierce blue-hot flame with angry eyes ----
void flame(cairo_t *cr, int f)
{
    // The tongues sway against each other: the main tip is at x 17 and the side tip at 38 in frame
    // 0, at 23 and 32 in frame 1. The outline starts and ends at (24, 44), so the foot stands
    // still.
    double w = f ? 3 : -3;
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 44);
    cairo_curve_to(cr, 10, 44, 7, 32, 12, 24);
    cairo_curve_to(cr, 14, 29, 16, 28, 16, 25);
    cairo_curve_to(cr, 16, 17, 22 + w, 12, 20 + w, 3);
    cairo_curve_to(cr, 30 + w, 9, 33, 14, 31, 22);
    cairo_curve_to(cr, 34, 20, 35, 16, 35 - w, 12);
    cairo_curve_to(cr, 42, 20, 42, 44, 24, 44);
    cairo_close_path(cr);
    vertical_gradient(cr, 4, 0x6AB0FF, 44, 0x3A4AE8);
    fill_ink(cr, 1.7);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 42);
    cairo_curve_to(cr, 15, 42, 14, 34, 18, 28);
    cairo_curve_to(cr, 20, 31, 22, 30, 23, 26 - w);
    cairo_curve_to(cr, 30, 30, 34, 42, 24, 42);
    cairo_close_path(cr);
    set_colour(cr, 0xD8F4FF);
    cairo_fill(cr);
    glare(cr, 18, 33, 2.8, 1, 0xD8F4FF);
    glare(cr, 25, 33, 2.8, -1, 0xD8F4FF);
    ellipse(cr, 21.5, 38.5, 3.4, 1.6 + f * 0.6);
    fill_ink(cr, 0x1A2A6A, 1.0);
}

typedef void (*CreatureFn)(cairo_t *, int);
// The position in the table is the type number used by creature() and by the sheet, so the order
// is part of the data's meaning. Type 4 is the ghost. Lookups are not range checked: a type must
// be 0 to 29.
const CreatureFn CREATURES[30] = {
    flyer, mouse, spider, snail, ghost, slime, beetle, frog, ladybird, crab,
    octopus, robot, cat, dog, hedgehog, penguin, duck, caterpillar, toadstool, piglet,
    fluffball, teapot, sock, pumpkin, paint_pot, snake, bee, bunny, eyeball, flame,
};

// How far a creature's picture reaches, its outline included.
struct Extent {
    // The start values are an inside-out box, so the first opaque pixel sets all four sides.
    // Repeated add() calls build the union of several images. If nothing is opaque the box stays
    // inside out and inside() answers true for the margins used here.
    int left = 48, right = -1, top = 48, bottom = -1;
    void add(const Image &img)
    {
        for (int y = 0; y < img.h; y++)
            for (int x = 0; x < img.w; x++)
                if (img.opaque(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
    }
    bool inside(int lo, int hi) const { return left >= lo && right <= hi && top >= lo && bottom <= hi; }
};

// The room a creature's outline keeps from every edge of its square, so
// that nothing of it is cut off where the game draws it.
const int MARGIN = 2;

// One frame drawn scaled by `scale` about the bottom middle (24, `base`),
// then moved by (dx, dy), and outlined.
Image drawn(int type, int frame, double scale, double base, double dx, double dy)
{
    Sketch s(48, 48);
    // Read from the last call up: (24, base) goes to the origin, is scaled there and is set down
    // at (24 + dx, base + dy). That point lands there whatever the scale, and dx and dy count in
    // real pixels. With scale 0.9 and base 45, y 5 becomes 45 - 36 = 9.
    cairo_translate(s.cr, dx + 24, dy + base);
    cairo_scale(s.cr, scale, scale);
    cairo_translate(s.cr, -24, -base);
    CREATURES[type](s.cr, frame);
    Image img = s.masked(0.5);
    // The outline goes on the finished pixels, after scaling, so it is not thinned by the fit.
    // Extent measures the image with it, which is why a fit has to be checked by drawing again.
    outline(img, INK);
    return img;
}

} // namespace

// Both frames of a creature go through the same fit: a creature drawn too
// big for the margin is made a little smaller about its feet, one drawn too
// near a side is moved in.
Image creature(int type, int frame)
{
    // Both frames are measured together, whichever one was asked for. Fitting each by itself could
    // give them different sizes or positions, and the creature would jump as it walks.
    Extent e;
    e.add(drawn(type, 0, 1, 45, 0, 0));
    e.add(drawn(type, 1, 1, 45, 0, 0));
    const int lo = MARGIN, hi = 47 - MARGIN;
    double base = e.bottom, scale = 1, dx = 0, dy = 0;
    // With the margin of 2 the permitted pixels are 2 to 45. One pass may not be enough: parts
    // beyond the 48 x 48 sketch are not measured, and sizes round to whole pixels. After eight
    // passes the last values are used as they are.
    for (int round = 0; round < 8 && !e.inside(lo, hi); round++) {
        // A span has right - left + 1 pixels; both the picture and the room are counted two short
        // of that, which leaves out a border pixel on each side that does not scale. The room is
        // 42. A picture from 0 to 47 has w 46 and is scaled by 42 / 46, about 0.91.
        double w = e.right - e.left - 1, h = e.bottom - e.top - 1, room = hi - lo - 1;
        // The inner limit of 1 avoids dividing by zero or by a negative size when the picture is a
        // pixel or two wide. The outer one means that a small creature is not enlarged.
        scale *= std::min(1.0, std::min(room / std::max(w, 1.0), room / std::max(h, 1.0)));
        // The corrections add up because each pass redraws from the original shapes. If both sides
        // stick out, the left is corrected here and the scale deals with the rest. A picture from
        // 0 to 40 keeps its scale and moves 2 to the right.
        dx += e.left < lo ? lo - e.left : (e.right > hi ? hi - e.right : 0);
        dy += e.bottom > hi ? hi - e.bottom : (e.top < lo ? lo - e.top : 0);
        // add() can only widen the box, so a fresh one is needed to see the smaller picture.
        e = Extent();
        e.add(drawn(type, 0, scale, base, dx, dy));
        e.add(drawn(type, 1, scale, base, dx, dy));
    }
    return drawn(type, frame, scale, base, dx, dy);
}

Image creature_sheet()
{
    // The division drops a remainder, so the tile count has to be a multiple of the column count,
    // or the last tiles would have no row in the sheet.
    const int rows = ENEMY_TILE_COUNT / ENEMY_SHEET_COLUMNS;
    Image sheet(ENEMY_SHEET_PITCH * ENEMY_SHEET_COLUMNS, ENEMY_SHEET_PITCH * rows);
    // Tiles come in pairs, even numbers holding frame 0 and odd ones frame 1: tile 9 is the
    // ghost's second frame. The table of 30 functions therefore allows up to 60 tiles.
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
            // Adding 0.5 tests the middle of each pixel. The oval is centred on (24, 27) with
            // radii 16 and 15 and covers columns 8 to 39 and rows 12 to 41. The mask takes no
            // type, so it is not shaped to any one creature.
            double dx = (x + 0.5 - 24) / 16.0, dy = (y + 0.5 - 27) / 15.0;
            if (dx * dx + dy * dy <= 1.0)
                img.at(x, y) = 0xFFFFFF;
        }
    return img;
}

Image flyer_shadow(int frame)
{
    // The shadow comes from the fitted picture of the same frame, so it flaps along with the flyer
    // and follows any change to its drawing.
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
