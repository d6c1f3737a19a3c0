// How the painter is drawn. All coordinates are in his 48 x 48 box; the box's
// centre is (24, 24) and his shoes touch y 46. Three views: the front (facing
// down), the back (facing up) and the right side (facing left is its mirror).
// Parts are drawn back to front, each filled with a lit gradient and inked.
#include "painter.h"

#include <cmath>

using namespace style;

namespace {

const uint32_t HAIR = 0x6B4226;
const uint32_t SHOE = 0x5A3422;
const uint32_t HANDLE = 0xA8AEC2;
const uint32_t BUTTON = PAINT_YELLOW;
const uint32_t CHEEK = 0xF28C7A;

void shoe(cairo_t *cr, double cx, double cy, double rx, double ry)
{
    ellipse(cr, cx, cy, rx, ry);
    shade(cr, SHOE, cx, cy, rx, 0.3, 0.3);
    fill_ink(cr, 1.4);
}

void hand(cairo_t *cr, double cx, double cy, double r = 2.5)
{
    ellipse(cr, cx, cy, r, r);
    shade(cr, PAINTER_SKIN, cx, cy, r);
    fill_ink(cr, 1.2);
}

// The roller: a handle from the hand to the roller's frame, and the yellow
// cover with a drip. (hx, hy) is the hand, (rx, ry) the cover's centre; the
// cover is w x h (wide when seen from the front, narrow from the side).
void roller(cairo_t *cr, double hx, double hy, double rx, double ry, double w, double h,
            bool drip = true)
{
    double fx = rx, fy = ry + h / 2 + 2.5; // the frame's elbow under the cover
    limb(cr, hx, hy, fx, fy, 1.6, HANDLE);
    limb(cr, fx, fy, rx, ry, 1.4, HANDLE);
    rounded_rect(cr, rx - w / 2, ry - h / 2, w, h, std::min(w, h) * 0.45);
    shade(cr, PAINT_YELLOW, rx, ry, std::max(w, h) * 0.6, 0.5, 0.3);
    fill_ink(cr, 1.5);
    // Wet streaks on the cover.
    set_colour(cr, PAINT_YELLOW_SHADE);
    cairo_set_line_width(cr, 0.9);
    for (int i = 1; i < 3; i++) {
        double x = rx - w / 2 + w * i / 3.0;
        cairo_move_to(cr, x, ry - h / 2 + 1.6);
        cairo_line_to(cr, x, ry + h / 2 - 1.6);
    }
    cairo_stroke(cr);
    if (drip) {
        double dx = rx - w * 0.22, dy = ry + h / 2;
        cairo_move_to(cr, dx - 1.6, dy - 0.5);
        cairo_curve_to(cr, dx - 1.6, dy + 1.5, dx - 1.4, dy + 2.6, dx, dy + 3.4);
        cairo_curve_to(cr, dx + 1.4, dy + 2.6, dx + 1.6, dy + 1.5, dx + 1.6, dy - 0.5);
        cairo_close_path(cr);
        set_colour(cr, PAINT_YELLOW);
        fill_ink(cr, 1.0);
    }
}

// The cap seen from the front: the crown, the yellow paint drop, the visor.
void cap_front(cairo_t *cr, double cx, double cy)
{
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 9.4, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    shade(cr, PAINTER_CAP, cx, cy - 4, 10, 0.45, 0.3);
    fill_ink(cr, 1.6);
    // The badge: a drop of yellow paint.
    cairo_move_to(cr, cx, cy - 7.2);
    cairo_curve_to(cr, cx + 1.0, cy - 5.6, cx + 2.3, cy - 4.2, cx + 2.3, cy - 3.0);
    cairo_curve_to(cr, cx + 2.3, cy - 1.6, cx + 1.2, cy - 0.9, cx, cy - 0.9);
    cairo_curve_to(cr, cx - 1.2, cy - 0.9, cx - 2.3, cy - 1.6, cx - 2.3, cy - 3.0);
    cairo_curve_to(cr, cx - 2.3, cy - 4.2, cx - 1.0, cy - 5.6, cx, cy - 7.2);
    set_colour(cr, PAINT_YELLOW);
    fill_ink(cr, 0.9);
    ellipse(cr, cx, cy + 0.8, 10.2, 2.6);
    shade(cr, PAINTER_CAP_SHADE, cx, cy, 10, 0.25, 0.25);
    fill_ink(cr, 1.5);
    ellipse(cr, cx, cy - 9.2, 1.5, 1.1);
    fill_ink(cr, PAINTER_CAP_SHADE, 1.0);
}

// The front view (facing down), in the order it is drawn: legs and shoes, the
// overalls round the hips, arms flung out or up behind the body, the shirt and
// the bib, arms at the sides, the head, and the roller held up or flung out.
void front_legs(cairo_t *cr, const PainterPose &p)
{
    double b = p.bob;
    double lx0 = 20, rx0 = 28, hip = 35 + b;
    double lfx = 19, rfx = 29, lfy = 43.5 - p.foot_l, rfy = 43.5 - p.foot_r;
    if (p.squat) {
        // Knees out, feet wide, the body low.
        limb(cr, lx0, hip, 13.5, 39.5, 5.6, PAINTER_OVERALLS);
        limb(cr, 13.5, 39.5, 15.5, 43.5, 5.6, PAINTER_OVERALLS);
        limb(cr, rx0, hip, 34.5, 39.5, 5.6, PAINTER_OVERALLS);
        limb(cr, 34.5, 39.5, 32.5, 43.5, 5.6, PAINTER_OVERALLS);
        shoe(cr, 14.5, 45, 4.6, 2.6);
        shoe(cr, 33.5, 45, 4.6, 2.6);
    } else if (p.tuck) {
        limb(cr, lx0, hip, 15, 38 + b, 6.0, PAINTER_OVERALLS);
        limb(cr, 15, 38 + b, 18, 42 + b, 5.6, PAINTER_OVERALLS);
        limb(cr, rx0, hip, 33, 38 + b, 6.0, PAINTER_OVERALLS);
        limb(cr, 33, 38 + b, 30, 42 + b, 5.6, PAINTER_OVERALLS);
        shoe(cr, 18.5, 43.5 + b, 4.2, 2.5);
        shoe(cr, 29.5, 43.5 + b, 4.2, 2.5);
    } else if (p.spread) {
        limb(cr, lx0, hip, 12, 43, 5.6, PAINTER_OVERALLS);
        limb(cr, rx0, hip, 36, 43, 5.6, PAINTER_OVERALLS);
        shoe(cr, 10.5, 44.5, 4.3, 2.6);
        shoe(cr, 37.5, 44.5, 4.3, 2.6);
    } else {
        limb(cr, lx0, hip, lfx, lfy - 1, 5.8, PAINTER_OVERALLS);
        limb(cr, rx0, hip, rfx, rfy - 1, 5.8, PAINTER_OVERALLS);
        shoe(cr, lfx, lfy + 1, 4.2, 2.5);
        shoe(cr, rfx, rfy + 1, 4.2, 2.5);
    }
}

void front_hips(cairo_t *cr, double b)
{
    rounded_rect(cr, 16, 30.5 + b, 16, 7.5, 3);
    shade(cr, PAINTER_OVERALLS, 24, 32 + b, 10, 0.3, 0.3);
    fill_ink(cr, 1.5);
}

void front_arms_behind(cairo_t *cr, const PainterPose &p, double shoulder)
{
    if (p.spread) {
        limb(cr, 16, shoulder, 7, shoulder - 7, 3.8, PAINTER_SHIRT);
        limb(cr, 32, shoulder, 41, shoulder - 7, 3.8, PAINTER_SHIRT);
        hand(cr, 6.5, shoulder - 7.5);
        hand(cr, 41.5, shoulder - 7.5);
    }
    if (p.arms_up) {
        // Arms raised in a V: a fist up on the viewer's right, the roller
        // held high on the left.
        limb(cr, 16, shoulder, 9.5, shoulder - 11, 3.8, PAINTER_SHIRT);
        limb(cr, 32, shoulder, 38.5, shoulder - 11, 3.8, PAINTER_SHIRT);
    }
}

void front_shirt_and_bib(cairo_t *cr, double b)
{
    rounded_rect(cr, 15, 21 + b, 18, 13, 5);
    shade(cr, PAINTER_SHIRT, 24, 25 + b, 11, 0.2, 0.22);
    fill_ink(cr, 1.6);
    rounded_rect(cr, 18.5, 25.5 + b, 11, 8.5, 1.5);
    shade(cr, PAINTER_OVERALLS, 24, 28 + b, 8, 0.35, 0.3);
    fill_ink(cr, 1.2);
    limb(cr, 19.5, 25.5 + b, 17.5, 21.5 + b, 1.4, PAINTER_OVERALLS);
    limb(cr, 28.5, 25.5 + b, 30.5, 21.5 + b, 1.4, PAINTER_OVERALLS);
    ellipse(cr, 20.5, 27 + b, 1.2, 1.2);
    fill_ink(cr, BUTTON, 0.8);
    ellipse(cr, 27.5, 27 + b, 1.2, 1.2);
    fill_ink(cr, BUTTON, 0.8);
    // A pocket on the bib, with a splash of paint on it.
    ellipse(cr, 26, 31 + b, 1.6, 1.0);
    set_colour(cr, PAINT_YELLOW);
    cairo_fill(cr);
}

// Arms at the sides, the roller in his right hand (the viewer's left).
void front_arms_at_sides(cairo_t *cr, const PainterPose &p)
{
    double b = p.bob;
    if (!p.spread && !p.arms_up) {
        double lh = 32 + b + p.hand_l, rh = 32 + b + p.hand_r;
        ellipse(cr, 15.5, 24 + b, 3.4, 3.2);
        fill_ink(cr, PAINTER_SHIRT, 1.4);
        ellipse(cr, 32.5, 24 + b, 3.4, 3.2);
        fill_ink(cr, PAINTER_SHIRT, 1.4);
        limb(cr, 14.5, 26 + b, 13.5, lh - 1.5, 3.4, PAINTER_SKIN);
        limb(cr, 33.5, 26 + b, 34.5, rh - 1.5, 3.4, PAINTER_SKIN);
        hand(cr, 34.6, rh);
        roller(cr, 13.4, lh, 8.5, 6 + b + p.hand_l * 0.5, 12, 6.5);
        hand(cr, 13.4, lh);
    }
}

// Head: ears, face, hair under the cap, the cap.
void front_head(cairo_t *cr, double hy)
{
    ellipse(cr, 15.6, hy + 1.5, 2.1, 2.5);
    fill_ink(cr, PAINTER_SKIN, 1.2);
    ellipse(cr, 32.4, hy + 1.5, 2.1, 2.5);
    fill_ink(cr, PAINTER_SKIN, 1.2);
    ellipse(cr, 24, hy, 8.6, 8.2);
    shade(cr, PAINTER_SKIN, 24, hy, 9, 0.3, 0.25);
    fill_ink(cr, 1.6);
    ellipse(cr, 17, hy - 2, 2.2, 2.6);
    fill_ink(cr, HAIR, 0);
    ellipse(cr, 31, hy - 2, 2.2, 2.6);
    fill_ink(cr, HAIR, 0);
    ellipse(cr, 19.2, hy + 4, 1.8, 1.1);
    set_colour(cr, CHEEK, 0.6);
    cairo_fill(cr);
    ellipse(cr, 28.8, hy + 4, 1.8, 1.1);
    set_colour(cr, CHEEK, 0.6);
    cairo_fill(cr);
    ellipse(cr, 20.8, hy + 1.2, 1.25, 1.75);
    fill_ink(cr, INK, 0);
    ellipse(cr, 27.2, hy + 1.2, 1.25, 1.75);
    fill_ink(cr, INK, 0);
    ellipse(cr, 20.4, hy + 0.6, 0.5, 0.5);
    fill_ink(cr, WHITE, 0);
    ellipse(cr, 26.8, hy + 0.6, 0.5, 0.5);
    fill_ink(cr, WHITE, 0);
    cairo_new_path(cr);
    cairo_arc(cr, 24, hy + 3.2, 2.6, 0.2 * M_PI, 0.8 * M_PI);
    set_colour(cr, INK);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cap_front(cr, 24, hy - 2.6);
}

void front_roller_held_up(cairo_t *cr, const PainterPose &p, double shoulder)
{
    if (p.arms_up) {
        hand(cr, 38.8, shoulder - 11.8, 2.8);
        roller(cr, 9.2, shoulder - 11.8, 7, shoulder - 19.5, 11, 6, false);
        hand(cr, 9.2, shoulder - 11.8, 2.8);
    }
    if (p.spread) {
        // The roller flung out in his right hand.
        roller(cr, 6.5, shoulder - 7.5, 6.5, shoulder - 16, 10, 6, false);
        hand(cr, 6.5, shoulder - 7.5);
    }
}

void front(cairo_t *cr, const PainterPose &p)
{
    double b = p.bob;
    double hy = 14.5 + b; // head centre
    double shoulder = 23.5 + b;
    front_legs(cr, p);
    front_hips(cr, b);
    front_arms_behind(cr, p, shoulder);
    front_shirt_and_bib(cr, b);
    front_arms_at_sides(cr, p);
    front_head(cr, hy);
    front_roller_held_up(cr, p, shoulder);
}

void back(cairo_t *cr, const PainterPose &p)
{
    double b = p.bob;
    double hy = 14.5 + b;
    double hip = 35 + b;
    double lfy = 43.5 - p.foot_l, rfy = 43.5 - p.foot_r;
    limb(cr, 20, hip, 19, lfy - 1, 5.8, PAINTER_OVERALLS);
    limb(cr, 28, hip, 29, rfy - 1, 5.8, PAINTER_OVERALLS);
    shoe(cr, 19, lfy + 0.6, 4.2, 2.7);
    shoe(cr, 29, rfy + 0.6, 4.2, 2.7);
    rounded_rect(cr, 16, 30.5 + b, 16, 7.5, 3);
    shade(cr, PAINTER_OVERALLS, 24, 32 + b, 10, 0.3, 0.3);
    fill_ink(cr, 1.5);
    // A back pocket with a rag in it.
    rounded_rect(cr, 25.5, 32 + b, 4, 3.5, 1);
    fill_ink(cr, PAINTER_OVERALLS_SHADE, 0.9);
    rounded_rect(cr, 15, 21 + b, 18, 13, 5);
    shade(cr, PAINTER_SHIRT, 24, 25 + b, 11, 0.2, 0.22);
    fill_ink(cr, 1.6);
    // Straps crossing on the back.
    limb(cr, 18, 22 + b, 27.5, 31 + b, 1.4, PAINTER_OVERALLS);
    limb(cr, 30, 22 + b, 20.5, 31 + b, 1.4, PAINTER_OVERALLS);
    rounded_rect(cr, 18, 30 + b, 12, 3, 1);
    fill_ink(cr, PAINTER_OVERALLS, 1.0);
    double lh = 32 + b + p.hand_l, rh = 32 + b + p.hand_r;
    ellipse(cr, 15.5, 24 + b, 3.4, 3.2);
    fill_ink(cr, PAINTER_SHIRT, 1.4);
    ellipse(cr, 32.5, 24 + b, 3.4, 3.2);
    fill_ink(cr, PAINTER_SHIRT, 1.4);
    limb(cr, 14.5, 26 + b, 13.5, lh - 1.5, 3.4, PAINTER_SKIN);
    limb(cr, 33.5, 26 + b, 34.5, rh - 1.5, 3.4, PAINTER_SKIN);
    hand(cr, 13.4, lh);
    // The head from behind: ears, nape hair, the cap's back with its strap.
    ellipse(cr, 15.6, hy + 1.5, 2.1, 2.5);
    fill_ink(cr, PAINTER_SKIN, 1.2);
    ellipse(cr, 32.4, hy + 1.5, 2.1, 2.5);
    fill_ink(cr, PAINTER_SKIN, 1.2);
    ellipse(cr, 24, hy, 8.6, 8.2);
    shade(cr, HAIR, 24, hy, 9, 0.3, 0.3);
    fill_ink(cr, 1.6);
    cairo_new_path(cr);
    cairo_arc(cr, 24, hy - 1.5, 9.3, M_PI * 0.95, M_PI * 2.05);
    cairo_close_path(cr);
    shade(cr, PAINTER_CAP, 24, hy - 6, 10, 0.4, 0.3);
    fill_ink(cr, 1.6);
    rounded_rect(cr, 21, hy - 3.2, 6, 3.2, 1.4);
    fill_ink(cr, PAINTER_CAP_SHADE, 1.0);
    ellipse(cr, 24, hy - 10.8, 1.5, 1.1);
    fill_ink(cr, PAINTER_CAP_SHADE, 1.0);
    // The roller in his right hand, now on the viewer's right, over the shoulder.
    roller(cr, 34.6, rh, 39.5, 6 + b + p.hand_r * 0.5, 12, 6.5);
    hand(cr, 34.6, rh);
}

void side(cairo_t *cr, const PainterPose &p)
{
    double b = p.bob;
    double hy = 14.5 + b;
    double hip = 35 + b;
    double s = p.stride;
    // The far leg, a shade darker, then the near one.
    double ffx = 23 - s, nfx = 26 + s;
    double ffy = 43 - (s < 0 ? 1.2 : 0), nfy = 43 - (s > 0 ? 0 : (s < 0 ? 1.2 : 0));
    if (s == 0) {
        ffx = 22;
        nfx = 26;
        ffy = nfy = 43;
    }
    limb(cr, 23, hip, ffx, ffy - 1, 5.6, PAINTER_OVERALLS_SHADE);
    shoe(cr, ffx + 1.6, ffy + 1.3, 4.3, 2.4);
    // The far arm, behind the body.
    limb(cr, 22, 24 + b, 19.5 + s * 0.4, 31 + b, 3.2, PAINTER_SKIN_SHADE);
    limb(cr, 25, hip, nfx, nfy - 1, 5.8, PAINTER_OVERALLS);
    shoe(cr, nfx + 1.8, nfy + 1.3, 4.4, 2.5);
    rounded_rect(cr, 18, 30.5 + b, 13, 7, 3);
    shade(cr, PAINTER_OVERALLS, 24, 32 + b, 9, 0.3, 0.3);
    fill_ink(cr, 1.5);
    rounded_rect(cr, 17.5, 21 + b, 13.5, 13, 5);
    shade(cr, PAINTER_SHIRT, 24, 25 + b, 10, 0.2, 0.22);
    fill_ink(cr, 1.6);
    rounded_rect(cr, 24.5, 25.5 + b, 6.5, 8.5, 1.5);
    shade(cr, PAINTER_OVERALLS, 27, 28 + b, 6, 0.35, 0.3);
    fill_ink(cr, 1.2);
    limb(cr, 25.5, 25.5 + b, 24, 21.5 + b, 1.4, PAINTER_OVERALLS);
    ellipse(cr, 28, 27 + b, 1.1, 1.1);
    fill_ink(cr, BUTTON, 0.8);
    // Head: hair at the back, the ear, face, nose and eye, the cap and visor.
    ellipse(cr, 24.5, hy, 8.5, 8.2);
    shade(cr, PAINTER_SKIN, 25, hy, 9, 0.3, 0.25);
    fill_ink(cr, 1.6);
    cairo_new_path(cr);
    cairo_move_to(cr, 16.5, hy - 3);
    cairo_curve_to(cr, 15.5, hy + 2, 17, hy + 6, 20.5, hy + 6.5);
    cairo_line_to(cr, 22, hy - 3);
    cairo_close_path(cr);
    fill_ink(cr, HAIR, 1.2);
    ellipse(cr, 22.5, hy + 1.5, 2.0, 2.5);
    fill_ink(cr, PAINTER_SKIN, 1.2);
    ellipse(cr, 33, hy + 2.2, 1.9, 1.7);
    fill_ink(cr, PAINTER_SKIN, 1.1);
    ellipse(cr, 29.6, hy + 0.8, 1.2, 1.75);
    fill_ink(cr, INK, 0);
    ellipse(cr, 29.3, hy + 0.2, 0.5, 0.5);
    fill_ink(cr, WHITE, 0);
    ellipse(cr, 29.8, hy + 4.3, 1.6, 0.9);
    set_colour(cr, CHEEK, 0.6);
    cairo_fill(cr);
    line(cr, 30, hy + 5.4, 31.6, hy + 5.1, 1.0, INK);
    cairo_new_path(cr);
    cairo_arc(cr, 24, hy - 1.8, 9.2, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    shade(cr, PAINTER_CAP, 23, hy - 6, 10, 0.45, 0.3);
    fill_ink(cr, 1.6);
    ellipse(cr, 34.5, hy - 1.5, 6.2, 1.9);
    shade(cr, PAINTER_CAP_SHADE, 34, hy - 1.5, 6, 0.25, 0.25);
    fill_ink(cr, 1.4);
    // The paint-drop badge on the side of the crown.
    ellipse(cr, 27, hy - 6, 1.7, 2.1);
    fill_ink(cr, PAINT_YELLOW, 0.9);
    // The near arm holds the roller up in front of him.
    double hx = 30.5, hyh = 31 + b + p.hand_r;
    ellipse(cr, 23.5, 24 + b, 3.2, 3.2);
    fill_ink(cr, PAINTER_SHIRT, 1.4);
    limb(cr, 24, 26 + b, hx - 1, hyh - 1, 3.4, PAINTER_SKIN);
    roller(cr, hx, hyh, 41.5, 7 + b + p.hand_r * 0.5, 7, 9);
    hand(cr, hx, hyh);
}

// Drawn with Cairo at the picture's scale, then thresholded (no soft fringe
// toward the mask colour) and ringed with ink.
Image render(int w, int h, double scale, double cx, double cy, const PainterPose &pose,
             bool mirror = false)
{
    Sketch s(w, h);
    cairo_translate(s.cr, w / 2.0, h / 2.0);
    if (mirror)
        cairo_scale(s.cr, -1, 1);
    cairo_scale(s.cr, scale, scale);
    cairo_translate(s.cr, -cx, -cy);
    draw_painter(s.cr, pose);
    Image img = s.masked(0.5);
    outline(img, INK);
    return img;
}

} // namespace

void draw_painter(cairo_t *cr, const PainterPose &pose)
{
    switch (pose.facing) {
    case DIR_UP:
        back(cr, pose);
        break;
    case DIR_DOWN:
        front(cr, pose);
        break;
    case DIR_RIGHT:
        side(cr, pose);
        break;
    default: {
        cairo_save(cr);
        cairo_translate(cr, 48, 0);
        cairo_scale(cr, -1, 1);
        side(cr, pose);
        cairo_restore(cr);
    }
    }
}

Image painter_walk(int facing, int frame)
{
    PainterPose p;
    p.facing = facing == DIR_LEFT ? DIR_RIGHT : facing;
    if (facing == DIR_RIGHT || facing == DIR_LEFT) {
        p.stride = frame * 4.0;
        p.hand_r = frame * 0.8;
        p.bob = frame == 0 ? 0 : -0.6;
    } else {
        p.foot_l = frame == -1 ? 2.5 : 0;
        p.foot_r = frame == 1 ? 2.5 : 0;
        p.hand_l = frame * -1.5;
        p.hand_r = frame * 1.5;
        p.bob = frame == 0 ? 0 : -0.6;
    }
    // The box is 48 x 48 and the drawing fills it at scale 1; the picture is
    // made in a 48 x 48 frame with the box centre at its centre.
    return render(48, 48, 1.0, 24, 24, p, facing == DIR_LEFT);
}

Image painter_crouch()
{
    PainterPose p;
    p.squat = true;
    p.bob = 4.5;
    p.hand_l = -1;
    p.hand_r = -1;
    return render(62, 62, 1.18, 24, 26, p);
}

Image painter_jump(int frame)
{
    PainterPose p;
    if (frame == 0) {
        p.tuck = true;
        p.arms_up = true;
        p.bob = 1;
    } else {
        p.spread = true;
    }
    return render(84, 84, 1.55, 24, 25, p);
}

Image painter_walk_shadow()
{
    Sketch s(42, 12);
    ellipse(s.cr, 21, 6, 19.5, 5.2);
    set_colour(s.cr, INK);
    cairo_fill(s.cr);
    Image img = s.masked(0.5);
    flatten(img, INK);
    return img;
}

Image painter_air_shadow(int frame)
{
    // The silhouette of the jumping picture, shrunk into 48 x 48.
    Image big = painter_jump(frame);
    Image img(48, 48);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++) {
            // Sample the 84 x 84 picture scaled by 0.62 about its centre.
            double sx = (x + 0.5 - 24) / 0.62 + 42, sy = (y + 0.5 - 24) / 0.62 + 42;
            int ix = int(sx), iy = int(sy);
            if (big.opaque(ix, iy))
                img.at(x, y) = INK;
        }
    return img;
}
