// The house's fittings: the pictures of the special cells (the sliding block
// among them), the conveyor belt, the shading that walls cast, the trap glow,
// the bomb's warning marks and the lift carrier. The rooms' walls and floors
// are in rooms.cpp.
#include <cmath>

#include "pictures.h"
#include "stages/stages.h"

using namespace style;

namespace {

// Light top-left edge, dark bottom-right edge: a raised block.
void bevel(Image &img, int x0, int y0, int w, int h, double light, double dark, int width = 2)
{
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++) {
            uint32_t &p = img.at(x, y);
            int fromtop = y - y0, fromleft = x - x0, fromright = x0 + w - 1 - x,
                frombottom = y0 + h - 1 - y;
            if (frombottom < width || fromright < width)
                p = darker(p, dark);
            else if (fromtop < width || fromleft < width)
                p = lighter(p, light);
        }
}

// The slab under every item: a dark stone set into the floor, so that items
// look alike in every room.
void slab(cairo_t *cr, uint32_t c = 0x4C5270)
{
    set_colour(cr, darker(c, 0.35));
    cairo_paint(cr);
    rounded_rect(cr, 2, 2, 44, 44, 6);
    shade(cr, c, 18, 16, 34, 0.2, 0.25);
    cairo_fill(cr);
    rounded_rect(cr, 5, 5, 38, 38, 5);
    set_colour(cr, lighter(c, 0.15));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

Image finish_cell(Sketch &sk)
{
    Image img = sk.opaque(0x000000);
    bevel(img, 0, 0, 48, 48, 0.15, 0.3, 1);
    return img;
}

void coin_letter(cairo_t *cr, char letter)
{
    slab(cr);
    ellipse(cr, 24, 25, 16, 16);
    set_colour(cr, 0x8A5A10);
    cairo_fill(cr);
    ellipse(cr, 24, 24, 16, 16);
    shade(cr, 0xFFC630, 24, 24, 16, 0.55, 0.3);
    fill_ink(cr, 1.6);
    ellipse(cr, 24, 24, 12.5, 12.5);
    set_colour(cr, 0xD99A1C);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_new_path(cr);
    if (letter == 'W') {
        cairo_move_to(cr, 14.5, 16);
        cairo_line_to(cr, 18.5, 32);
        cairo_line_to(cr, 24, 21);
        cairo_line_to(cr, 29.5, 32);
        cairo_line_to(cr, 33.5, 16);
    } else {
        cairo_move_to(cr, 19, 33);
        cairo_line_to(cr, 19, 15.5);
        cairo_line_to(cr, 25, 15.5);
        cairo_curve_to(cr, 32, 15.5, 32, 25.5, 25, 25.5);
        cairo_line_to(cr, 19.5, 25.5);
    }
    set_colour(cr, INK);
    cairo_set_line_width(cr, 5.6);
    cairo_stroke_preserve(cr);
    set_colour(cr, 0xFFF1C9);
    cairo_set_line_width(cr, 3.0);
    cairo_stroke(cr);
}

} // namespace

namespace {

// Trap floor: a hot grille in a hazard frame
void trap_floor(cairo_t *cr)
{
    set_colour(cr, 0x2A2A34);
    cairo_paint(cr);
    cairo_save(cr);
    rounded_rect(cr, 1, 1, 46, 46, 3);
    cairo_clip(cr);
    for (int i = -6; i < 12; i++) {
        double x = i * 8;
        double q[] = {x, 0, x + 4, 0, x + 4 + 48, 48, x + 48, 48};
        polygon(cr, q, 4);
        set_colour(cr, 0xF2C22A);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    rounded_rect(cr, 7, 7, 34, 34, 3);
    fill_ink(cr, 0x24222C, 1.6);
    for (int i = 0; i < 4; i++) {
        double y = 12 + i * 8;
        cairo_move_to(cr, 11, y);
        for (int k = 0; k < 6; k++)
            cairo_line_to(cr, 13 + k * 4.6, y + ((k % 2) ? 3 : 0));
        cairo_line_to(cr, 37, y);
    }
    set_colour(cr, 0xE8462A);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

// Bomb
void bomb(cairo_t *cr)
{
    slab(cr);
    ellipse(cr, 23, 37, 12, 4);
    set_colour(cr, INK, 0.5);
    cairo_fill(cr);
    ellipse(cr, 22, 27, 12, 12);
    shade(cr, 0x3A3A4C, 22, 27, 12, 0.45, 0.3);
    fill_ink(cr, 1.6);
    rounded_rect(cr, 26, 13, 7, 6, 1.5);
    fill_ink(cr, 0x7A7E90, 1.3);
    cairo_move_to(cr, 30, 14);
    cairo_curve_to(cr, 32, 8, 37, 10, 37, 6);
    set_colour(cr, 0xC8A070);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    star_path(cr, 38, 6, 5, 2, 6);
    fill_ink(cr, 0xFFC030, 0.8);
    ellipse(cr, 18, 22, 3, 2.2);
    set_colour(cr, WHITE, 0.7);
    cairo_fill(cr);
}

// Eraser
void eraser(cairo_t *cr)
{
    slab(cr);
    cairo_save(cr);
    cairo_translate(cr, 24, 24);
    cairo_rotate(cr, -0.45);
    rounded_rect(cr, -15, -7, 30, 15, 3);
    set_colour(cr, INK);
    cairo_fill(cr);
    rounded_rect(cr, -15, -9, 30, 15, 3);
    set_colour(cr, 0xF4869A);
    fill_ink(cr, 1.5);
    rounded_rect(cr, 2, -9, 13, 15, 3);
    fill_ink(cr, 0x4A82E8, 1.5);
    line(cr, -12, -6, -1, -6, 1.3, lighter(0xF4869A, 0.5));
    cairo_restore(cr);
    for (int i = 0; i < 4; i++) {
        ellipse(cr, 12 + i * 6, 38 + (i % 2) * 2, 1.4, 1.1);
        set_colour(cr, 0xF4869A);
        cairo_fill(cr);
    }
}

// Freeze: a snowflake in a bubble of ice
void freeze(cairo_t *cr)
{
    slab(cr);
    ellipse(cr, 24, 24, 16, 16);
    shade(cr, 0x8ED8FF, 24, 24, 16, 0.6, 0.25);
    fill_ink(cr, 1.6);
    for (int i = 0; i < 3; i++) {
        double t = i * M_PI / 3;
        double dx = 11 * cos(t), dy = 11 * sin(t);
        line(cr, 24 - dx, 24 - dy, 24 + dx, 24 + dy, 2.2, WHITE);
        for (int e = -1; e <= 1; e += 2) {
            double ex = 24 + e * dx * 0.6, ey = 24 + e * dy * 0.6;
            line(cr, ex, ey, ex + e * 4 * cos(t + 0.8), ey + e * 4 * sin(t + 0.8), 1.5, WHITE);
            line(cr, ex, ey, ex + e * 4 * cos(t - 0.8), ey + e * 4 * sin(t - 0.8), 1.5, WHITE);
        }
    }
    ellipse(cr, 17, 15, 3.5, 2);
    set_colour(cr, WHITE, 0.8);
    cairo_fill(cr);
}

// The sliding block: a ferry raft over the void, orange, rounded, with the
// dark of the gap round it, arrows out to the four sides it slides to and a
// deck of slats. Nothing of a wall: no wall is orange, none leaves the gap
// showing at its corners, none carries arrows.
Image sliding_block()
{
    const uint32_t VOID = 0x0C0A16;
    Sketch sk(48, 48);
    cairo_t *cr = sk.cr;
    set_colour(cr, VOID);
    cairo_paint(cr);
    rounded_rect(cr, 1, 2, 46, 46, 9);
    set_colour(cr, 0x8A3E0C);
    cairo_fill(cr);
    rounded_rect(cr, 1, 0.5, 46, 46, 9);
    shade(cr, 0xF48A26, 16, 14, 40, 0.3, 0.2);
    fill_ink(cr, 1.4);
    // The deck: light slats between the rails.
    cairo_save(cr);
    rounded_rect(cr, 5.5, 5, 37, 36, 6);
    cairo_clip(cr);
    vertical_gradient(cr, 6, 0xFFE09A, 40, 0xFFC45E);
    cairo_paint(cr);
    for (int i = 1; i < 6; i++)
        line(cr, 6, 6 + i * 5.7, 42, 6 + i * 5.7, 0.9, 0xEBA24A);
    cairo_restore(cr);
    rounded_rect(cr, 5.5, 5, 37, 36, 6);
    stroke_ink(cr, 1.2, 0xC0641C);
    // Arrows out to the four sides it slides to.
    const double cx = 24, cy = 23;
    for (int k = 0; k < 4; k++) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, k * M_PI / 2);
        double xy[] = {-6, -9, 0, -15, 6, -9};
        polygon(cr, xy, 3);
        cairo_restore(cr);
        fill_ink(cr, WHITE, 1.3);
    }
    ellipse(cr, cx, cy, 3.5, 3.5);
    fill_ink(cr, 0xF48A26, 1.3);
    return sk.opaque(VOID);
}

// Trap switch: a big lever
void trap_switch(cairo_t *cr)
{
    slab(cr, 0x4C6A5A);
    rounded_rect(cr, 12, 26, 24, 12, 3);
    shade(cr, 0x8A90A4, 24, 30, 14);
    fill_ink(cr, 1.5);
    line(cr, 24, 31, 17, 12, 5.2, INK);
    line(cr, 24, 31, 17, 12, 3.0, 0xC8CCD8);
    ellipse(cr, 16.5, 11, 4.5, 4.5);
    shade(cr, 0xE8403A, 16.5, 11, 5);
    fill_ink(cr, 1.4);
    ellipse(cr, 31, 32, 2.3, 2.3);
    fill_ink(cr, 0x58F070, 1.0);
}

// Extra life: a heart
void extra_life(cairo_t *cr)
{
    slab(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 38);
    cairo_curve_to(cr, 10, 29, 8, 21, 11, 16);
    cairo_curve_to(cr, 14, 10, 22, 11, 24, 17);
    cairo_curve_to(cr, 26, 11, 34, 10, 37, 16);
    cairo_curve_to(cr, 40, 21, 38, 29, 24, 38);
    cairo_close_path(cr);
    shade(cr, 0xF03A4A, 20, 20, 16, 0.5, 0.3);
    fill_ink(cr, 1.7);
    ellipse(cr, 16, 18, 3, 2);
    set_colour(cr, WHITE, 0.85);
    cairo_fill(cr);
}

// Bonus: a gold star
void bonus(cairo_t *cr)
{
    slab(cr);
    star_path(cr, 24, 26, 17, 7.5, 5);
    shade(cr, 0xFFC830, 22, 22, 17, 0.55, 0.3);
    fill_ink(cr, 1.7);
    ellipse(cr, 19, 20, 2.4, 1.6);
    set_colour(cr, WHITE, 0.9);
    cairo_fill(cr);
}

// Shield
void shield(cairo_t *cr)
{
    slab(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 8);
    cairo_curve_to(cr, 30, 11, 35, 11, 38, 11);
    cairo_curve_to(cr, 38, 26, 34, 35, 24, 41);
    cairo_curve_to(cr, 14, 35, 10, 26, 10, 11);
    cairo_curve_to(cr, 13, 11, 18, 11, 24, 8);
    cairo_close_path(cr);
    shade(cr, 0x3A7AF0, 20, 18, 18, 0.45, 0.3);
    fill_ink(cr, 1.7);
    line(cr, 24, 14, 24, 34, 3, WHITE);
    line(cr, 15, 20, 33, 20, 3, WHITE);
}

// Lift pad
void lift_pad(cairo_t *cr)
{
    set_colour(cr, 0x3A3F55);
    cairo_paint(cr);
    ellipse(cr, 24, 24, 21, 21);
    shade(cr, 0x9AA4BC, 24, 24, 21, 0.35, 0.3);
    fill_ink(cr, 1.6);
    ellipse(cr, 24, 24, 14, 14);
    fill_ink(cr, 0x5A6278, 1.3);
    ellipse(cr, 24, 24, 7, 7);
    shade(cr, 0x6AF0C8, 24, 24, 7, 0.5, 0.2);
    fill_ink(cr, 1.2);
    for (int e = -1; e <= 1; e += 2) {
        double xy[] = {18, 24 + e * 10.0, 24, 24 + e * 16.0, 30, 24 + e * 10.0};
        polygon(cr, xy, 3);
        fill_ink(cr, PAINT_YELLOW, 1.2);
    }
}

void letter_w(cairo_t *cr) { coin_letter(cr, 'W'); }
void letter_p(cairo_t *cr) { coin_letter(cr, 'P'); }

} // namespace

// The pictures of the stored cell values CELL_TRAP to CELL_LIFT, in that order.
Image cell_picture(int n)
{
    typedef void (*CellDrawing)(cairo_t *cr);
    static const CellDrawing DRAWINGS[12] = {
        trap_floor, bomb, eraser, freeze, nullptr /* the sliding block */, letter_w,
        letter_p, trap_switch, extra_life, bonus, shield, lift_pad,
    };
    if (n == CELL_BLOCK - CELL_TRAP)
        return sliding_block(); // its own edge, not finished as a cell
    Sketch sk(48, 48);
    if (n >= 0 && n < 12)
        DRAWINGS[n](sk.cr);
    return finish_cell(sk);
}

Image conveyor_belt()
{
    // Two 48-pixel periods; rollers across the belt every 12 pixels.
    Sketch sk(96, 48);
    cairo_t *cr = sk.cr;
    set_colour(cr, 0x2A2C38);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0, 96, 6);
    vertical_gradient(cr, 0, 0xF2C22A, 6, 0xB08A1A);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 42, 96, 6);
    vertical_gradient(cr, 42, 0xF2C22A, 48, 0xB08A1A);
    cairo_fill(cr);
    for (int i = 0; i < 8; i++) {
        double x = i * 12;
        cairo_rectangle(cr, x + 2, 7, 8, 34);
        cairo_pattern_t *p = cairo_pattern_create_linear(x + 2, 0, x + 10, 0);
        cairo_pattern_add_color_stop_rgb(p, 0, 0.35, 0.37, 0.45);
        cairo_pattern_add_color_stop_rgb(p, 0.4, 0.62, 0.65, 0.74);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.25, 0.26, 0.33);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    for (int i = 0; i < 16; i++) {
        double x = i * 6 + 3;
        line(cr, x, 1.5, x + 2, 4.5, 1.0, 0x3A3020);
        line(cr, x, 43.5, x + 2, 46.5, 1.0, 0x3A3020);
    }
    return sk.opaque();
}

Image wall_shading(int s)
{
    // The walls cast their shadow down and to the right by D pixels: a wall
    // above darkens a band along the top (its left end cut at 45 degrees), a
    // wall on the left a band down the left side, a wall above-left the
    // corner square.
    const int D = 11;
    Image img(48, 48);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++) {
            bool top = y < D, left = x < D;
            bool above_band = top && x >= y;  // cast by a wall above
            bool left_band = left && y >= x;  // cast by a wall on the left
            bool corner = top && left;        // cast by a wall above-left
            bool on = false;
            switch (s) {
            case 1: on = above_band; break;
            case 2: on = corner; break;
            case 3: on = top; break;
            case 4: on = left_band; break;
            case 5: on = top || left; break;
            case 6: on = left; break;
            }
            if (on)
                img.at(x, y) = INK;
        }
    return img;
}

Image trap_glow(int n)
{
    Sketch sk(48, 48);
    cairo_t *cr = sk.cr;
    if (n == 0) {
        // A hot glow filling the grille, whitest in the middle.
        rounded_rect(cr, 3, 3, 42, 42, 6);
        cairo_pattern_t *p = cairo_pattern_create_radial(24, 24, 2, 24, 24, 30);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.55);
        cairo_pattern_add_color_stop_rgb(p, 0.5, 1.0, 0.55, 0.15);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.18, 0.1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    } else {
        // Sparks crackling over the plate.
        cairo_set_line_width(cr, 3);
        set_colour(cr, 0xFFF08A);
        for (int i = 0; i < 3; i++) {
            double y = 9 + i * 15;
            cairo_move_to(cr, 4, y);
            for (int k = 1; k <= 8; k++)
                cairo_line_to(cr, 4 + k * 5, y + ((k % 2) ? 5 : -1));
        }
        cairo_stroke(cr);
        rounded_rect(cr, 2, 2, 44, 44, 5);
        set_colour(cr, 0xFF6A2A);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return sk.masked(0.5);
}

Image bomb_marker(int n)
{
    // Marks of the nine cells that the bomb will blast, fiercer as the fuse
    // burns: corner brackets and rings round an open middle.
    Sketch sk(48, 48);
    cairo_t *cr = sk.cr;
    const uint32_t colours[3] = {0xF04A3A, 0xFF8A2A, 0xFFD83A};
    uint32_t c = colours[n];
    for (int k = 0; k < 4; k++) {
        double x = (k % 2) ? 44 : 4, y = (k / 2) ? 44 : 4;
        double sx = (k % 2) ? -1 : 1, sy = (k / 2) ? -1 : 1;
        cairo_move_to(cr, x, y + sy * 12);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + sx * 12, y);
    }
    set_colour(cr, INK);
    cairo_set_line_width(cr, 6.5);
    cairo_stroke_preserve(cr);
    set_colour(cr, c);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    for (int r = 0; r <= n; r++) {
        ellipse(cr, 24, 24, 15 - r * 4.5, 15 - r * 4.5);
        set_colour(cr, INK);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        set_colour(cr, r == 0 ? c : colours[std::min(2, r + n - 1)]);
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
    }
    if (n == 2) {
        star_path(cr, 24, 24, 4, 1.8, 4, M_PI / 4);
        fill_ink(cr, WHITE, 1.0);
    }
    return sk.masked(0.5);
}

Image lift(int n)
{
    // The lift carrier, a cabin that comes in from outside the house. From
    // above (row 6): a hanging cabin of 48 x 112 whose doorway is its lower
    // part (the painter stands in it 12 pixels above his cell, at rows 60 to
    // 108). From below (row 0): a basket on a scissor lift, 48 x 96, its
    // doorway at the top (the painter at rows -12 to 36). Open, half and
    // closed; the open doorway is see-through so that the painter shows.
    bool above = n < 3;
    int stage = n % 3; // 0 open, 1 half closed, 2 closed
    int h = above ? 112 : 96;
    double d0 = above ? 58 : 0, d1 = above ? 106 : 34; // the doorway rows
    Sketch sk(48, h);
    cairo_t *cr = sk.cr;
    const uint32_t frame = 0xE8B030, cabin = 0x4A6AD0, steel = 0x9AA4BC;
    if (above) {
        line(cr, 12, 0, 14, 22, 2.0, INK);
        line(cr, 36, 0, 34, 22, 2.0, INK);
        ellipse(cr, 24, 14, 8, 8);
        shade(cr, steel, 24, 14, 8);
        fill_ink(cr, 1.5);
        ellipse(cr, 24, 14, 2.5, 2.5);
        fill_ink(cr, 0x3A3F55, 1.0);
        rounded_rect(cr, 2, 22, 44, 38, 6);
        shade(cr, cabin, 18, 32, 30, 0.35, 0.3);
        fill_ink(cr, 1.7);
        rounded_rect(cr, 8, 28, 32, 11, 3);
        fill_ink(cr, PAINT_YELLOW, 1.4);
        for (int i = 0; i < 3; i++) {
            ellipse(cr, 15 + i * 9, 33.5, 2.5, 2.5);
            set_colour(cr, i == 1 ? 0xE8403A : 0x3A6AD0);
            cairo_fill(cr);
        }
        cairo_rectangle(cr, 2, 106, 44, 6);
        shade(cr, frame, 24, 108, 24, 0.3, 0.3);
        fill_ink(cr, 1.5);
    } else {
        // The scissor arms and the base.
        for (int i = 0; i < 3; i++) {
            double y = 42 + i * 14;
            line(cr, 8, y, 40, y + 14, 4.5, INK);
            line(cr, 40, y, 8, y + 14, 4.5, INK);
            line(cr, 8, y, 40, y + 14, 2.4, steel);
            line(cr, 40, y, 8, y + 14, 2.4, steel);
        }
        rounded_rect(cr, 3, 84, 42, 11, 3);
        shade(cr, frame, 24, 88, 24, 0.3, 0.3);
        fill_ink(cr, 1.5);
        for (int i = 0; i < 4; i++) {
            double x = 6 + i * 10;
            double q[] = {x, 85, x + 5, 85, x + 1, 94, x - 4, 94};
            polygon(cr, q, 4);
            set_colour(cr, INK);
            cairo_fill(cr);
        }
        rounded_rect(cr, 1, 34, 46, 10, 3);
        shade(cr, cabin, 24, 38, 24, 0.35, 0.3);
        fill_ink(cr, 1.6);
    }
    // Posts at both sides of the doorway.
    rounded_rect(cr, 0.8, d0, 5, d1 - d0 + 2, 2);
    shade(cr, frame, 3, (d0 + d1) / 2, 10, 0.4, 0.3);
    fill_ink(cr, 1.4);
    rounded_rect(cr, 42.2, d0, 5, d1 - d0 + 2, 2);
    shade(cr, frame, 45, (d0 + d1) / 2, 10, 0.4, 0.3);
    fill_ink(cr, 1.4);
    if (!above) {
        // The basket's front rail, in front of the painter's legs.
        line(cr, 3, 26, 45, 26, 4.4, INK);
        line(cr, 3, 26, 45, 26, 2.4, frame);
    }
    if (stage > 0) {
        // The dark inside, and the doors sliding in from both sides.
        cairo_rectangle(cr, 6, d0 + 1, 36, d1 - d0);
        set_colour(cr, 0x1E2234);
        cairo_fill(cr);
        double w = stage == 1 ? 10 : 18;
        for (int side = 0; side < 2; side++) {
            double x = side ? 42 - w : 6;
            cairo_rectangle(cr, x, d0 + 1, w, d1 - d0);
            vertical_gradient(cr, d0, 0x6A8AE8, d1, 0x3A56B0);
            fill_ink(cr, 1.3);
            rounded_rect(cr, x + 3, d0 + 6, w - 6, (d1 - d0) * 0.35, 2);
            fill_ink(cr, 0x9ADCF8, 1.0);
        }
    }
    Image img = sk.masked(0.5);
    outline(img, INK);
    return img;
}
