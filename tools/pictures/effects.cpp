// Effects: the small pictures seen in the dark gaps (stars, planets, a comet,
// a rocket...), the five frames of an explosion and the four sets of sparkles
// that a freshly painted cell throws off.
#include <cmath>

#include "pictures.h"

using namespace style;

namespace {

// Last step of the ten decorations and of the explosion: the drawing becomes an image first, and
// only then can the ink rim go round the finished shape. Decorations pass false and go without the
// rim, explosion() passes true. sparkle() does not come through here, as it has its own cut and a
// softer rim.
Image finish(Sketch &s, bool ink_ring)
{
    Image img = s.masked(0.5);
    if (ink_ring)
        outline(img, INK);
    return img;
}

// A twinkle
Image twinkle()
{
    Sketch s(9, 9);
    star_path(s.cr, 4.5, 4.5, 4.5, 1.0, 4);
    set_colour(s.cr, 0xB8D8FF);
    cairo_fill(s.cr);
    // On a 9 x 9 canvas this unit square covers exactly the middle pixel (4, 4), so the white core
    // stays sharp. An even-sized canvas would have no middle pixel.
    cairo_rectangle(s.cr, 4, 4, 1, 1);
    set_colour(s.cr, WHITE);
    cairo_fill(s.cr);
    return finish(s, false);
}

// A yellow star
Image yellow_star()
{
    Sketch s(13, 13);
    // With one point up, the star reaches 6.3 above its centre but only 6.3 * cos 36° = 5.1 below,
    // so a centre at y = 7 rather than 6.5 balances it on the canvas.
    star_path(s.cr, 6.5, 7, 6.3, 2.7, 5);
    shade(s.cr, 0xFFE060, 6.5, 6.5, 6);
    cairo_fill(s.cr);
    return finish(s, false);
}

// A bright blue star with rays
Image ray_star()
{
    Sketch s(17, 17);
    star_path(s.cr, 8.5, 8.5, 8.5, 1.3, 4);
    set_colour(s.cr, 0x9AD8FF);
    cairo_fill(s.cr);
    // An eighth of a turn puts these shorter rays between the four long ones.
    star_path(s.cr, 8.5, 8.5, 5, 1.3, 4, M_PI / 4);
    set_colour(s.cr, 0xCFEFFF);
    cairo_fill(s.cr);
    ellipse(s.cr, 8.5, 8.5, 2, 2);
    set_colour(s.cr, WHITE);
    cairo_fill(s.cr);
    return finish(s, false);
}

// A ringed planet
Image ringed_planet()
{
    Sketch s(34, 22);
    cairo_t *cr = s.cr;
    ellipse(cr, 17, 11, 8, 8);
    shade(cr, 0xF0A050, 17, 11, 8, 0.4, 0.45);
    cairo_fill(cr);
    line(cr, 10, 8, 24, 9, 1.2, 0xC87838);
    cairo_save(cr);
    cairo_translate(cr, 17, 11);
    cairo_rotate(cr, -0.25);
    cairo_scale(cr, 1, 0.3);
    cairo_new_path(cr);
    // With y running downwards, angles 0 to pi trace the lower half of the ring, the part that
    // passes in front of the planet.
    cairo_arc(cr, 0, 0, 15, 0, M_PI);
    // Cairo keeps the current path across a restore, so the arc stays flattened and tilted, while
    // the stroke below gets an even 2.2 pixel pen instead of one squashed to 0.3 of its height.
    cairo_restore(cr);
    set_colour(cr, 0xF4E0A8);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    return finish(s, false);
}

// A small red planet
Image red_planet()
{
    Sketch s(15, 15);
    ellipse(s.cr, 7.5, 7.5, 7, 7);
    shade(s.cr, 0xE0603A, 7.5, 7.5, 7, 0.4, 0.5);
    cairo_fill(s.cr);
    ellipse(s.cr, 9, 9, 2, 1.4);
    set_colour(s.cr, 0xA83A22);
    cairo_fill(s.cr);
    return finish(s, false);
}

// A blue and green world
Image blue_green_world()
{
    Sketch s(23, 23);
    cairo_t *cr = s.cr;
    ellipse(cr, 11.5, 11.5, 11, 11);
    shade(cr, 0x3A8AE8, 11.5, 11.5, 11, 0.4, 0.5);
    cairo_fill(cr);
    ellipse(cr, 8, 9, 4.5, 3);
    set_colour(cr, 0x52C85A);
    cairo_fill(cr);
    ellipse(cr, 15, 15, 3.5, 2.5);
    set_colour(cr, 0x52C85A);
    cairo_fill(cr);
    ellipse(cr, 13, 5, 3, 1.2);
    set_colour(cr, WHITE, 0.9);
    cairo_fill(cr);
    return finish(s, false);
}

// A crescent moon
Image crescent_moon()
{
    Sketch s(19, 19);
    cairo_t *cr = s.cr;
    ellipse(cr, 9.5, 9.5, 9, 9);
    ellipse(cr, 13, 7, 8, 8);
    // A point inside both discs is crossed twice, so this rule leaves it empty and the crescent
    // remains. It must be set before the fill.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    shade(cr, 0xFFF0B0, 7, 9, 9, 0.3, 0.2);
    cairo_fill(cr);
    return finish(s, false);
}

// A comet
Image comet()
{
    Sketch s(32, 14);
    cairo_t *cr = s.cr;
    cairo_move_to(cr, 25, 3);
    cairo_line_to(cr, 2, 8);
    cairo_line_to(cr, 25, 12);
    cairo_close_path(cr);
    // The colour changes only along x, from deep blue at the tail's tip to pale blue at the head.
    cairo_pattern_t *p = cairo_pattern_create_linear(2, 0, 26, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.35, 0.45, 0.9);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.75, 0.92, 1.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this drops ours; without it each call
    // would leak one.
    cairo_pattern_destroy(p);
    // Drawn after the tail, so that the head hides its blunt end at x = 25.
    ellipse(cr, 26, 7.5, 5, 5);
    set_colour(cr, WHITE);
    cairo_fill(cr);
    return finish(s, false);
}

// A spiral galaxy
Image spiral_galaxy()
{
    Sketch s(27, 19);
    cairo_t *cr = s.cr;
    cairo_save(cr);
    cairo_translate(cr, 13.5, 9.5);
    cairo_scale(cr, 1, 0.62);
    for (int arm = 0; arm < 2; arm++) {
        cairo_new_path(cr);
        // Each arm winds 1.3 turns outwards, from radius 1 to about 13.6, and the second starts
        // half a turn from the first. After cairo_new_path the first cairo_line_to acts as a move,
        // so no stray line comes from the centre.
        for (double t = 0; t < 2.6 * M_PI; t += 0.1) {
            double r = 1 + t * 1.55, a = t + arm * M_PI;
            cairo_line_to(cr, r * cos(a), r * sin(a));
        }
        set_colour(cr, 0xC898F0);
        cairo_set_line_width(cr, 2.2);
        // Stroked while the scale still holds, unlike the planet's ring, so the arms are thinner
        // where they run level: 2.2 * 0.62 = 1.4 pixels.
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    ellipse(cr, 13.5, 9.5, 3, 2.2);
    set_colour(cr, 0xFFF0FA);
    cairo_fill(cr);
    return finish(s, false);
}

// A little rocket
Image rocket()
{
    Sketch s(16, 28);
    cairo_t *cr = s.cr;
    cairo_move_to(cr, 8, 1);
    cairo_curve_to(cr, 14, 6, 13, 16, 12, 20);
    cairo_line_to(cr, 4, 20);
    cairo_curve_to(cr, 3, 16, 2, 6, 8, 1);
    cairo_close_path(cr);
    shade(cr, 0xEEF0F8, 7, 9, 10, 0.2, 0.3);
    fill_ink(cr, 1.0);
    ellipse(cr, 8, 9, 2.4, 2.4);
    fill_ink(cr, 0x4AA8F0, 0.9);
    double fin1[] = {4, 14, 1, 21, 4.5, 20};
    polygon(cr, fin1, 3);
    fill_ink(cr, 0xE8403A, 0.9);
    double fin2[] = {12, 14, 15, 21, 11.5, 20};
    polygon(cr, fin2, 3);
    fill_ink(cr, 0xE8403A, 0.9);
    double fire[] = {5, 20.5, 8, 27.5, 11, 20.5};
    polygon(cr, fire, 3);
    set_colour(cr, 0xFFB030);
    cairo_fill(cr);
    return finish(s, false);
}

} // namespace

// The ten pictures seen in the gaps.
Image decoration(int n)
{
    typedef Image (*Decoration)();
    // The position in this table is the picture's number, so reordering changes what callers get.
    // A new entry also needs the array size and the limit in the line below raised.
    static const Decoration DECORATIONS[10] = {
        twinkle,          yellow_star,   ray_star, ringed_planet, red_planet,
        blue_green_world, crescent_moon, comet,    spiral_galaxy, rocket,
    };
    return DECORATIONS[n >= 0 && n < 10 ? n : 9](); // the rocket for anything else
}

// n must be 0 to 4, as it indexes radius without a check. Frames 0 to 2 are fire, 3 and 4 smoke.
Image explosion(int n)
{
    // A blast of fire and paint: a white-hot flash, a ball of flame with
    // blobs of paint flying out, then puffs of smoke thinning away.
    Sketch s(48, 48);
    cairo_t *cr = s.cr;
    // Seeded from the frame number alone, so the smoke's scatter does not vary between runs.
    Rng rng(700 + n);
    const double radius[5] = {9, 17, 21, 20, 17};
    double r = radius[n];
    if (n < 3) {
        // The turn grows with n, so the jagged edge changes from frame to frame instead of only
        // swelling.
        star_path(cr, 24, 24, r + 4, r * 0.7, 9, n * 0.3);
        shade(cr, n == 0 ? 0xFFF4C0 : 0xFF8A2A, 24, 24, r + 2, 0.6, 0.25);
        fill_ink(cr, 1.6);
        star_path(cr, 24, 24, r * 0.75, r * 0.45, 7, n * 0.5 + 0.2);
        shade(cr, 0xFFE050, 24, 24, r, 0.7, 0.1);
        cairo_fill(cr);
        if (n > 0) {
            const uint32_t paints[4] = {0x4FB8F5, 0xFF70B2, 0x52DC8E, PAINT_YELLOW};
            for (int k = 0; k < 6; k++) {
                // Six blobs, 60 degrees apart, fly out and shrink: frame 1 has them 17 + 2 + 1.5 =
                // 20.5 from the centre with radius 2.6, frame 2 at 26 with radius 2.2.
                double a = k * M_PI / 3 + n * 0.4, d = r + 2 + n * 1.5;
                ellipse(cr, 24 + d * cos(a), 24 + d * sin(a), 3 - n * 0.4, 3 - n * 0.4);
                fill_ink(cr, paints[k % 4], 1.2);
            }
        }
        ellipse(cr, 24, 24, r * 0.3, r * 0.3);
        set_colour(cr, WHITE);
        cairo_fill(cr);
    } else {
        // Smoke: grey puffs, fewer and smaller in the last frame.
        int puffs = n == 3 ? 8 : 6;
        for (int k = 0; k < puffs; k++) {
            // Even spacing with a jitter of up to 0.2 radians. Before jitter, the eight puffs of
            // frame 3 sit about 9 apart with radius 8 and merge into a cloud; the six of frame 4
            // sit 15 apart with radius 5.5, so gaps open.
            double a = k * 2 * M_PI / puffs + rng.range(-0.2, 0.2);
            double d = n == 3 ? 12 : 15, pr = n == 3 ? 8 : 5.5;
            double x = 24 + d * cos(a), y = 24 + d * sin(a);
            ellipse(cr, x, y, pr, pr);
            shade(cr, n == 3 ? 0xB0A8B8 : 0x8E889A, x, y, pr, 0.4, 0.3);
            fill_ink(cr, 1.3);
        }
        // The last ember, drawn over the inner edges of the puffs; frame 4 leaves its middle open.
        if (n == 3) {
            ellipse(cr, 24, 24, 9, 9);
            shade(cr, 0xFF9A3A, 24, 24, 9, 0.5, 0.3);
            fill_ink(cr, 1.3);
        }
    }
    return finish(s, true);
}

Image sparkle(int set, int frame)
{
    // 15 x 15, centred on (7, 7), growing over the four frames.
    Sketch s(15, 15);
    cairo_t *cr = s.cr;
    // Gives 3.5, 4.8, 6.1 and 7.4 for frames 0 to 3. The last just fits the 7.5 from centre to
    // edge, so a fifth frame would need a larger canvas.
    double r = 3.5 + frame * 1.3;
    switch (set) {
    case 0: // white four-point star
        star_path(cr, 7.5, 7.5, r, r * 0.22, 4);
        set_colour(cr, WHITE);
        cairo_fill(cr);
        break;
    case 1: // gold eight-point star
        star_path(cr, 7.5, 7.5, r, r * 0.35, 8);
        set_colour(cr, 0xFFD84A);
        cairo_fill(cr);
        ellipse(cr, 7.5, 7.5, r * 0.3, r * 0.3);
        set_colour(cr, WHITE);
        cairo_fill(cr);
        break;
    case 2: // pink diamond
        // A star of two points is a diamond: two tips at r and two corners at r / 2, so twice as
        // long as it is wide.
        star_path(cr, 7.5, 7.5, r, r * 0.5, 2, 0);
        set_colour(cr, 0xFF8AC8);
        cairo_fill(cr);
        star_path(cr, 7.5, 7.5, r * 0.5, r * 0.25, 2, 0);
        set_colour(cr, WHITE);
        cairo_fill(cr);
        break;
    default: // cyan twinkle with a ring
        star_path(cr, 7.5, 7.5, r, r * 0.2, 4, M_PI / 4);
        set_colour(cr, 0x7AF0FF);
        cairo_fill(cr);
        cairo_rectangle(cr, 7, 7, 1, 1);
        set_colour(cr, WHITE);
        cairo_fill(cr);
        // The ring waits for frames 2 and 3, where its radius is about 3.4 and 4.1, wide enough to
        // leave space round the white middle pixel.
        if (frame > 1) {
            ellipse(cr, 7.5, 7.5, r * 0.55, r * 0.55);
            set_colour(cr, WHITE);
            cairo_set_line_width(cr, 1.0);
            cairo_stroke(cr);
        }
        break;
    }
    Image img = s.masked(0.45);
    // A dark rim, so that a sparkle reads on a pale floor too.
    outline(img, INK_SOFT);
    return img;
}
