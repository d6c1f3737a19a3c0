// The title and ending pictures, drawn with Cairo in the game's palette: bright
// colours, soft light from the upper left and dark ink outlines.
//
// Both show the same cottage and the same painter. The title has the cottage
// half painted on a sunny day, the painter at work with his roller on a long
// pole and the "wet paint" sign on the lawn; the ending has the cottage finished
// at dusk, its windows lit, bunting on the roof, fireworks in the sky and the
// painter jumping for joy.
#include "scenes.h"

#include "style.h"

#include <algorithm>
#include <cmath>

namespace {

// Colours of the scenes that the shared palette does not hold.
const uint32_t SKY_DAY_TOP = 0x5BB8EE;
const uint32_t SKY_DAY_LOW = 0xCFEFFB;
const uint32_t HILL_FAR = 0x8CCB8A;
const uint32_t HILL_NEAR = 0x63B45A;
const uint32_t LAWN = 0x5DB347;
const uint32_t LAWN_DARK = 0x3C8A37;
const uint32_t OLD_WALL = 0xB4AFA2;      // weathered boards before the paint
const uint32_t OLD_WALL_LINE = 0x8D877A;
const uint32_t ROOF = 0xC4553C;
const uint32_t ROOF_DARK = 0x8E3629;
const uint32_t TRIM = 0xF6F2E6;
const uint32_t GLASS = 0x9ED8F2;
const uint32_t GLASS_NIGHT = 0xFFC862;
const uint32_t DOOR = 0x9A5E38;
const uint32_t SHUTTER = 0x3F9C88;
const uint32_t BRICK = 0xA9483A;
const uint32_t WOOD = 0xC98B52;
const uint32_t WOOD_DARK = 0x8C5A32;
const uint32_t SHOE = 0x5A3424;
const uint32_t HAIR = 0x6B3F22;
const uint32_t METAL = 0xB8BCC8;
const uint32_t GRIP = 0x2A2A38;
const uint32_t FLOWER_RED = 0xF04E5E;
const uint32_t FLOWER_PINK = 0xF79AC0;
const uint32_t FLOWER_WHITE = 0xFFFFFF;
const uint32_t CHIMNEY_CAP = 0x6E6A78;
const uint32_t TIN_RIM = 0x9AA0AE;

const double INK_LINE = 2.6; // outline width at the scale of the pictures

// A source that lights a round body of the scenes from the upper left: a light
// spot, the base colour, a darker rim.
void lit(cairo_t *cr, uint32_t base, double cx, double cy, double r, double light = 0.35,
         double dark = 0.78)
{
    body_gradient(cr, cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r * 1.15,
                  mix(base, style::WHITE, light), base, scaled(base, dark));
}

// ---------------------------------------------------------------- landscape

// A cloud: a row of puffs outlined as one shape (every puff is inked first,
// then all are filled over the inner lines).
void cloud(cairo_t *cr, double x, double y, double size, double glow = 0)
{
    const double puffs[][3] = {{0, 0, 0.55},     {0.55, -0.3, 0.7}, {1.25, -0.15, 0.6},
                               {1.8, 0.05, 0.45}, {-0.5, 0.12, 0.4}, {0.9, 0.2, 0.5}};
    auto path = [&] {
        for (const auto &p : puffs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + p[0] * size, y + p[1] * size, p[2] * size, 0, 2 * M_PI);
        }
    };
    path();
    set_colour(cr, style::INK);
    cairo_set_line_width(cr, INK_LINE * 2);
    cairo_stroke(cr);
    path();
    vertical_gradient(cr, y - size, mix(style::WHITE, 0xFFE9A8, glow), y + 0.7 * size,
                      mix(0xD6E6F5, 0xB98FC0, glow));
    cairo_fill(cr);
}

void hills(cairo_t *cr, double w, double y, double height, uint32_t top, uint32_t bottom,
           double phase, double bottom_y)
{
    cairo_move_to(cr, -10, bottom_y);
    for (double x = -10; x <= w + 10; x += 4) {
        double h = std::sin(x / w * 5.1 + phase) * 0.5 + std::sin(x / w * 11.3 + phase * 2) * 0.22;
        cairo_line_to(cr, x, y - height * (0.5 + 0.5 * h));
    }
    cairo_line_to(cr, w + 10, bottom_y);
    cairo_close_path(cr);
    vertical_gradient(cr, y - height, top, bottom_y, bottom);
    cairo_fill_preserve(cr);
    set_colour(cr, style::INK, 0.55);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Lawn from y to the bottom, with tufts of grass and a few flowers.
void lawn(cairo_t *cr, double w, double y, double bottom, uint32_t top, uint32_t low,
          uint32_t seed, double flowers)
{
    cairo_rectangle(cr, -5, y, w + 10, bottom - y + 5);
    vertical_gradient(cr, y, top, bottom, low);
    cairo_fill(cr);
    cairo_move_to(cr, -5, y);
    cairo_line_to(cr, w + 5, y);
    stroke_ink(cr, 2.4);
    Dice dice(seed);
    int tufts = int(w / 9);
    for (int i = 0; i < tufts; i++) {
        double tx = dice.range(0, w), ty = dice.range(y + 6, bottom - 2);
        double s = 0.6 + (ty - y) / (bottom - y) * 0.8;
        set_colour(cr, scaled(low, 0.75));
        cairo_set_line_width(cr, 1.6 * s);
        for (int k = -1; k <= 1; k++) {
            cairo_move_to(cr, tx + k * 2.5 * s, ty);
            cairo_line_to(cr, tx + k * 5 * s, ty - 6 * s);
        }
        cairo_stroke(cr);
    }
    int count = int(w / 40 * flowers);
    for (int i = 0; i < count; i++) {
        double fx = dice.range(0, w), fy = dice.range(y + 10, bottom - 4);
        double s = 0.7 + (fy - y) / (bottom - y) * 0.7;
        uint32_t c = i % 3 == 0 ? FLOWER_RED : i % 3 == 1 ? FLOWER_WHITE : FLOWER_PINK;
        for (int k = 0; k < 5; k++) {
            double a = k * 2 * M_PI / 5;
            ellipse(cr, fx + std::cos(a) * 2.6 * s, fy + std::sin(a) * 2.6 * s, 2.2 * s, 2.2 * s);
        }
        set_colour(cr, style::INK);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke_preserve(cr);
        set_colour(cr, c);
        cairo_fill(cr);
        ellipse(cr, fx, fy, 1.6 * s, 1.6 * s);
        set_colour(cr, style::PAINT_YELLOW);
        cairo_fill(cr);
    }
}

void sun(cairo_t *cr, double x, double y, double r)
{
    cairo_pattern_t *glow = cairo_pattern_create_radial(x, y, r * 0.8, x, y, r * 3.2);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.96, 0.75, 0.75);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.96, 0.75, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    for (int i = 0; i < 12; i++) {
        double a = i * M_PI / 6 + 0.13;
        double ax = std::cos(a), ay = std::sin(a), px = -ay, py = ax;
        double in = r * 1.25, out = r * (i % 2 ? 1.65 : 1.9), half = r * 0.16;
        double pts[] = {x + ax * in + px * half, y + ay * in + py * half, x + ax * out,
                        y + ay * out, x + ax * in - px * half, y + ay * in - py * half};
        polygon(cr, pts, 3);
        fill_ink(cr, 0xFFE27A, 2.0);
    }
    ellipse(cr, x, y, r, r);
    lit(cr, style::PAINT_YELLOW, x, y, r, 0.55, 0.9);
    fill_ink(cr, INK_LINE);
}

// ---------------------------------------------------------------- the cottage

struct HouseLook {
    double painted_to;  // boards left of this x (house units, 0..300) are painted
    bool night;         // windows lit from within
    bool bunting;       // flags along the eaves
    double stripe_from; // a fresh roller stripe from here to painted_to, down to stripe_low
    double stripe_low;
};

// The wall boards: painted yellow left of the edge, old grey right of it. The
// edge is not straight: it follows the roller's strokes.
void walls(cairo_t *cr, const HouseLook &look)
{
    const double x0 = 0, x1 = 300, y0 = 128, y1 = 280;
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    cairo_clip(cr);
    // The old boards.
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    vertical_gradient(cr, y0, mix(OLD_WALL, style::WHITE, 0.15), y1, scaled(OLD_WALL, 0.88));
    cairo_fill(cr);
    for (double y = y0 + 15; y < y1; y += 15) {
        cairo_move_to(cr, x0, y);
        cairo_line_to(cr, x1, y);
    }
    set_colour(cr, OLD_WALL_LINE);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Knots and cracks in the old wood.
    Dice dice(77);
    for (int i = 0; i < 26; i++) {
        double cx = dice.range(x0, x1), cy = y0 + 15 * int(dice.range(0, 10)) + 7.5;
        double len = dice.range(6, 18);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + len * 0.3, cy - 2, cx + len * 0.6, cy + 2, cx + len, cy);
    }
    set_colour(cr, scaled(OLD_WALL_LINE, 0.9));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);

    // The painted part, with a wavy edge.
    if (look.painted_to > 0) {
        auto edge = [&](double y, double at) {
            return at + 3.0 * std::sin(y * 0.11) + 1.6 * std::sin(y * 0.37 + 1.0);
        };
        auto painted = [&](double at, double top, double bottom) {
            cairo_move_to(cr, x0 - 5, top);
            for (double y = top; y <= bottom; y += 3)
                cairo_line_to(cr, edge(y, at), y);
            cairo_line_to(cr, x0 - 5, bottom);
            cairo_close_path(cr);
        };
        double full = look.stripe_from > 0 ? look.stripe_from : look.painted_to;
        painted(full, y0 - 2, y1 + 2);
        if (look.stripe_from > 0) {
            // The stripe that the roller is laying now: it reaches down to
            // stripe_low, with a rounded end where the roller is.
            cairo_new_sub_path(cr);
            cairo_move_to(cr, full - 4, y0 - 2);
            cairo_line_to(cr, look.painted_to, y0 - 2);
            for (double y = y0; y <= look.stripe_low; y += 3)
                cairo_line_to(cr, edge(y, look.painted_to), y);
            cairo_curve_to(cr, look.painted_to, look.stripe_low + 8, full, look.stripe_low + 8,
                           full - 4, look.stripe_low);
            cairo_close_path(cr);
        }
        cairo_path_t *shape = cairo_copy_path(cr);
        vertical_gradient(cr, y0, mix(style::PAINT_YELLOW, style::WHITE, 0.2), y1,
                          scaled(style::PAINT_YELLOW, 0.93));
        cairo_fill(cr);
        // Board lines on the paint, and a wet shine.
        cairo_append_path(cr, shape);
        cairo_save(cr);
        cairo_clip(cr);
        for (double y = y0 + 15; y < y1; y += 15) {
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x1, y);
        }
        set_colour(cr, style::PAINT_YELLOW_SHADE);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        for (double y = y0 + 4; y < y1; y += 15) {
            cairo_move_to(cr, x0, y);
            cairo_line_to(cr, x1, y);
        }
        set_colour(cr, style::WHITE, 0.45);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_append_path(cr, shape);
        set_colour(cr, style::PAINT_YELLOW_SHADE);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_path_destroy(shape);
        // Drips below the wet stripe.
        if (look.stripe_from > 0) {
            double mid = (look.stripe_from + look.painted_to) / 2;
            const double drips[][2] = {{-10, 16}, {2, 26}, {11, 12}};
            for (const auto &d : drips) {
                double dx = mid + d[0], top = look.stripe_low + 2, len = d[1];
                cairo_move_to(cr, dx - 3, top);
                cairo_line_to(cr, dx - 2, top + len);
                cairo_arc_negative(cr, dx, top + len, 2.6, M_PI, 0);
                cairo_line_to(cr, dx + 3, top);
                cairo_close_path(cr);
                set_colour(cr, style::PAINT_YELLOW);
                cairo_fill_preserve(cr);
                set_colour(cr, style::PAINT_YELLOW_SHADE);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
        }
    }
    // Shade under the eaves.
    cairo_rectangle(cr, x0, y0, x1 - x0, 16);
    vertical_gradient(cr, y0, 0x000000, y0 + 16, 0x000000);
    cairo_pattern_t *p = cairo_pattern_create_linear(0, y0, 0, y0 + 18);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.1, 0.08, 0.2, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.1, 0.08, 0.2, 0);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
    stroke_ink(cr, INK_LINE);
}

void window(cairo_t *cr, double x, double y, double w, double h, const HouseLook &look,
            bool painted)
{
    // Shutters.
    for (int side = 0; side < 2; side++) {
        double sx = side ? x + w + 3 : x - 3 - w * 0.32;
        cairo_rectangle(cr, sx, y - 2, w * 0.32, h + 4);
        uint32_t c = painted ? SHUTTER : scaled(mix(SHUTTER, OLD_WALL, 0.55), 0.95);
        vertical_gradient(cr, y, mix(c, style::WHITE, 0.15), y + h, scaled(c, 0.85));
        fill_ink(cr, 2.0);
        for (int k = 1; k < 5; k++) {
            cairo_move_to(cr, sx + 3, y - 2 + k * (h + 4) / 5);
            cairo_line_to(cr, sx + w * 0.32 - 3, y - 2 + k * (h + 4) / 5);
        }
        set_colour(cr, scaled(c, 0.7));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // Frame and glass.
    rounded_rect(cr, x - 4, y - 4, w + 8, h + 8, 3);
    fill_ink(cr, TRIM, INK_LINE);
    cairo_rectangle(cr, x, y, w, h);
    if (look.night) {
        cairo_pattern_t *p = cairo_pattern_create_radial(x + w / 2, y + h * 0.6, 2, x + w / 2,
                                                         y + h / 2, w * 0.8);
        cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.95, 0.7);
        cairo_pattern_add_color_stop_rgb(p, 1, 0.95, 0.62, 0.25);
        cairo_set_source(cr, p);
        cairo_pattern_destroy(p);
    } else {
        vertical_gradient(cr, y, mix(GLASS, style::WHITE, 0.35), y + h, scaled(GLASS, 0.8));
    }
    fill_ink(cr, 2.0);
    if (!look.night) {
        // Reflections.
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        set_colour(cr, style::WHITE, 0.6);
        cairo_set_line_width(cr, 5);
        cairo_move_to(cr, x + w * 0.15, y + h * 0.55);
        cairo_line_to(cr, x + w * 0.55, y + h * 0.05);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, x + w * 0.4, y + h * 0.75);
        cairo_line_to(cr, x + w * 0.85, y + h * 0.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    } else {
        // Curtains.
        for (int side = 0; side < 2; side++) {
            double cx = side ? x + w : x;
            double dir = side ? -1 : 1;
            cairo_move_to(cr, cx, y);
            cairo_line_to(cr, cx + dir * w * 0.3, y);
            cairo_curve_to(cr, cx + dir * w * 0.15, y + h * 0.4, cx + dir * w * 0.12, y + h * 0.7,
                           cx + dir * w * 0.22, y + h);
            cairo_line_to(cr, cx, y + h);
            cairo_close_path(cr);
            set_colour(cr, 0xE0584A);
            fill_ink(cr, 1.6);
        }
    }
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h / 2);
    cairo_line_to(cr, x + w, y + h / 2);
    set_colour(cr, TRIM);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    cairo_save(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // Flower box.
    rounded_rect(cr, x - 6, y + h + 3, w + 12, 10, 2);
    fill_ink(cr, WOOD, 2.0);
    const uint32_t colours[] = {FLOWER_RED, FLOWER_PINK, FLOWER_WHITE, FLOWER_RED, FLOWER_PINK};
    for (int k = 0; k < 5; k++) {
        double fx = x - 1 + (w + 2) * k / 4.0, fy = y + h + 1;
        ellipse(cr, fx, fy, 4.2, 4.2);
        fill_ink(cr, colours[k], 1.5);
        ellipse(cr, fx, fy, 1.5, 1.5);
        set_colour(cr, style::PAINT_YELLOW);
        cairo_fill(cr);
    }
}

void door(cairo_t *cr, const HouseLook &look)
{
    const double x = 124, y = 186, w = 52, h = 94;
    // Little porch roof.
    double porch[] = {x - 14, y - 6, x + w / 2, y - 26, x + w + 14, y - 6};
    cairo_move_to(cr, porch[0], porch[1]);
    cairo_line_to(cr, porch[2], porch[3]);
    cairo_line_to(cr, porch[4], porch[5]);
    cairo_line_to(cr, porch[4] - 4, porch[5] + 5);
    cairo_line_to(cr, porch[0] + 4, porch[1] + 5);
    cairo_close_path(cr);
    fill_ink(cr, ROOF, INK_LINE);
    rounded_rect(cr, x - 5, y - 4, w + 10, h + 8, 4);
    fill_ink(cr, TRIM, INK_LINE);
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + 14);
    cairo_arc(cr, x + w / 2, y + 14, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    vertical_gradient(cr, y, mix(DOOR, style::WHITE, 0.12), y + h, scaled(DOOR, 0.8));
    fill_ink(cr, INK_LINE);
    // Panels, a round pane, the knob.
    rounded_rect(cr, x + 8, y + 44, w / 2 - 12, 40, 3);
    rounded_rect(cr, x + w / 2 + 4, y + 44, w / 2 - 12, 40, 3);
    set_colour(cr, scaled(DOOR, 0.78));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipse(cr, x + w / 2, y + 20, 10, 10);
    if (look.night)
        set_colour(cr, GLASS_NIGHT);
    else
        set_colour(cr, GLASS);
    fill_ink(cr, 2.0);
    ellipse(cr, x + w - 9, y + 60, 3.2, 3.2);
    fill_ink(cr, style::PAINT_YELLOW, 1.5);
    // Step.
    rounded_rect(cr, x - 12, y + h - 2, w + 24, 8, 2);
    fill_ink(cr, 0xC9C2B4, 2.0);
}

void roof(cairo_t *cr, const HouseLook &look)
{
    // Chimney, behind the roof.
    cairo_rectangle(cr, 214, 24, 30, 70);
    vertical_gradient(cr, 24, mix(BRICK, style::WHITE, 0.1), 94, scaled(BRICK, 0.8));
    fill_ink(cr, INK_LINE);
    for (int row = 0; row < 4; row++) {
        double y = 34 + row * 10;
        cairo_move_to(cr, 214, y);
        cairo_line_to(cr, 244, y);
        double off = row % 2 ? 10 : 20;
        cairo_move_to(cr, 214 + off, y - 10);
        cairo_line_to(cr, 214 + off, y);
    }
    set_colour(cr, scaled(BRICK, 0.7));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    rounded_rect(cr, 209, 16, 40, 10, 2);
    fill_ink(cr, CHIMNEY_CAP, INK_LINE);
    if (look.night) {
        // A thin curl of smoke.
        cairo_move_to(cr, 229, 12);
        cairo_curve_to(cr, 215, -2, 245, -12, 232, -30);
        set_colour(cr, 0xD8D0E8, 0.55);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
    }

    // The gable: tiles in rows of scallops.
    const double apex_x = 150, apex_y = 8, left = -24, right = 324, eave = 134;
    auto outline = [&] {
        cairo_move_to(cr, apex_x, apex_y);
        cairo_line_to(cr, right, eave);
        cairo_line_to(cr, left, eave);
        cairo_close_path(cr);
    };
    outline();
    vertical_gradient(cr, apex_y, mix(ROOF, style::WHITE, 0.12), eave, scaled(ROOF, 0.86));
    cairo_fill(cr);
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    for (int row = 0; row < 9; row++) {
        double y = apex_y + 22 + row * 13.5;
        double off = row % 2 ? 0 : 9;
        for (double x = left - 20 + off; x < right + 20; x += 18) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + 9, y - 2, 9, 0.15, M_PI - 0.15);
        }
    }
    set_colour(cr, ROOF_DARK);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    outline();
    stroke_ink(cr, INK_LINE);
    // Barge boards and the eave's trim.
    cairo_move_to(cr, left - 4, eave + 2);
    cairo_line_to(cr, apex_x, apex_y - 6);
    cairo_line_to(cr, right + 4, eave + 2);
    set_colour(cr, style::INK);
    cairo_set_line_width(cr, 12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, left - 4, eave + 2);
    cairo_line_to(cr, apex_x, apex_y - 6);
    cairo_line_to(cr, right + 4, eave + 2);
    set_colour(cr, TRIM);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // Round attic window.
    ellipse(cr, apex_x, 80, 19, 19);
    fill_ink(cr, TRIM, INK_LINE);
    ellipse(cr, apex_x, 80, 13, 13);
    if (look.night)
        set_colour(cr, GLASS_NIGHT);
    else
        vertical_gradient(cr, 67, mix(GLASS, style::WHITE, 0.3), 93, scaled(GLASS, 0.8));
    fill_ink(cr, 2.0);
    cairo_move_to(cr, apex_x - 13, 80);
    cairo_line_to(cr, apex_x + 13, 80);
    cairo_move_to(cr, apex_x, 67);
    cairo_line_to(cr, apex_x, 93);
    set_colour(cr, TRIM);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);

    if (look.bunting) {
        // Flags hanging along both slopes of the roof.
        const uint32_t flags[] = {style::PAINTER_CAP, style::PAINT_YELLOW, style::PAINTER_OVERALLS,
                                  style::WHITE, 0x59C25A};
        for (int side = 0; side < 2; side++) {
            double ex = side ? right - 6 : left + 6;
            int n = 7;
            for (int k = 0; k < n; k++) {
                double t0 = (k + 0.1) / n, t1 = (k + 0.9) / n;
                auto at = [&](double t, double &x, double &y) {
                    x = apex_x + (ex - apex_x) * t;
                    y = apex_y + 10 + (eave - apex_y - 4) * t + std::sin(t * M_PI) * 12;
                };
                double ax, ay, bx, by;
                at(t0, ax, ay);
                at(t1, bx, by);
                double mx = (ax + bx) / 2, my = (ay + by) / 2 + 15;
                double pts[] = {ax, ay, bx, by, mx, my};
                polygon(cr, pts, 3);
                fill_ink(cr, flags[(k + side * 2) % 5], 1.8);
            }
            cairo_move_to(cr, apex_x, apex_y + 10);
            for (int k = 0; k <= 20; k++) {
                double t = k / 20.0;
                cairo_line_to(cr, apex_x + (ex - apex_x) * t,
                              apex_y + 10 + (eave - apex_y - 4) * t + std::sin(t * M_PI) * 12);
            }
            set_colour(cr, style::INK);
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
        }
    }
}

// The cottage, 300 units wide, walls from y 128 to 280, roof up to y 8.
void house(cairo_t *cr, const HouseLook &look)
{
    // Its shadow on the lawn.
    ellipse(cr, 150, 282, 175, 12);
    set_colour(cr, style::INK, 0.28);
    cairo_fill(cr);
    roof(cr, look); // the chimney stands behind the roof; the roof's trim
                    // overlaps the top of the walls, so the walls come after
    walls(cr, look);
    // The eave's trim is drawn again over the top of the walls.
    cairo_move_to(cr, -28, 138);
    cairo_line_to(cr, 328, 138);
    set_colour(cr, style::INK);
    cairo_set_line_width(cr, 12);
    cairo_stroke(cr);
    cairo_move_to(cr, -28, 138);
    cairo_line_to(cr, 328, 138);
    set_colour(cr, TRIM);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    double p = look.stripe_from > 0 ? look.stripe_from : look.painted_to;
    window(cr, 36, 170, 48, 44, look, p >= 90);
    window(cr, 216, 170, 48, 44, look, p >= 270);
    door(cr, look);
    // Corner boards.
    cairo_rectangle(cr, -2, 140, 7, 140);
    cairo_rectangle(cr, 295, 140, 7, 140);
    fill_ink(cr, TRIM, 2.0);
}

// ---------------------------------------------------------------- the painter

struct Point {
    double x, y;
};

struct PainterPose {
    Point hand_left, hand_right; // relative to the feet, the viewer's left and right
    Point elbow_left, elbow_right;
    double lift;                 // how far the feet are off the ground
    bool legs_apart;             // a jump with the legs spread
    double roller_angle;         // direction of the roller's handle from the right hand
    double roller_reach;         // length of the handle (a long pole at work)
    double roller_axis;          // slope of the roller's axle
    bool roller_rightward;       // the roller sits right of the handle
    bool mouth_open;
    double look_x;               // where the eyes look, -1 .. 1
};

// The roller on its handle: a dark grip in the hand, a metal pole of `reach`
// units along `angle`, and a frame that holds the roller with its axle along
// `axis` (0 is level), off to the left of the pole (or to the right when
// `rightward`).
void roller(cairo_t *cr, Point hand, double angle, double reach, double axis, bool rightward,
            bool dripping)
{
    double ax = std::cos(angle), ay = std::sin(angle);
    Point end = {hand.x + ax * reach, hand.y + ay * reach};
    limb(cr, hand.x - ax * 16, hand.y - ay * 16, hand.x + ax * 18, hand.y + ay * 18, 8, GRIP,
         INK_LINE);
    limb(cr, hand.x + ax * 18, hand.y + ay * 18, end.x, end.y, 4, METAL, INK_LINE);
    double ux = std::cos(axis), uy = std::sin(axis), nx = -uy, ny = ux; // n points down
    if (rightward) {
        ux = -ux;
        uy = -uy;
    }
    const double half = 30, thick = 11;
    Point bend = {end.x - nx * 20, end.y - ny * 20};
    Point axle = {bend.x - ux * 6, bend.y - uy * 6};
    limb(cr, end.x, end.y, bend.x, bend.y, 4, METAL, INK_LINE);
    limb(cr, bend.x, bend.y, axle.x, axle.y, 4, METAL, INK_LINE);
    Point c = {axle.x - ux * half, axle.y - uy * half};
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, axis);
    rounded_rect(cr, -half, -thick, 2 * half, 2 * thick, thick * 0.8);
    vertical_gradient(cr, -thick, mix(style::PAINT_YELLOW, style::WHITE, 0.45), thick,
                      style::PAINT_YELLOW_SHADE);
    fill_ink(cr, INK_LINE);
    // Fluff and shine.
    cairo_move_to(cr, -half + 8, -thick * 0.45);
    cairo_line_to(cr, half - 8, -thick * 0.45);
    set_colour(cr, style::WHITE, 0.7);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int k = -2; k <= 2; k++) {
        cairo_move_to(cr, k * 11 - 3, thick * 0.35);
        cairo_line_to(cr, k * 11 + 3, thick * 0.35);
    }
    set_colour(cr, style::PAINT_YELLOW_SHADE);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    if (dripping) {
        // Drops falling from the roller.
        const double drops[][2] = {{-18, 16}, {4, 34}, {20, 12}};
        for (const auto &d : drops) {
            double x = c.x + ux * d[0], y = c.y + uy * d[0] + thick + d[1];
            cairo_move_to(cr, x, y - 7);
            cairo_curve_to(cr, x + 4.5, y - 1, x + 4.5, y + 3.5, x, y + 3.5);
            cairo_curve_to(cr, x - 4.5, y + 3.5, x - 4.5, y - 1, x, y - 7);
            cairo_close_path(cr);
            fill_ink(cr, style::PAINT_YELLOW, 1.6);
        }
    }
}

// The painter's legs and shoes.
void painter_legs(cairo_t *cr, const PainterPose &pose)
{
    double spread = pose.legs_apart ? 12 : 0;
    for (int side = -1; side <= 1; side += 2) {
        double hip = side * 12, foot = side * (15 + spread);
        double leg[] = {hip - 13, -78, hip + 13, -78, foot + 12, -14, foot - 12, -14};
        polygon(cr, leg, 4);
        vertical_gradient(cr, -78, style::PAINTER_OVERALLS, -14, style::PAINTER_OVERALLS_SHADE);
        fill_ink(cr, INK_LINE);
        // Turned-up cuff.
        rounded_rect(cr, foot - 14, -22, 28, 10, 3);
        fill_ink(cr, mix(style::PAINTER_OVERALLS, style::WHITE, 0.2), INK_LINE);
        ellipse(cr, foot + side * 5, -7, 17, 8.5);
        lit(cr, SHOE, foot + side * 5, -9, 17, 0.3, 0.8);
        fill_ink(cr, INK_LINE);
    }
}

// His shirt (the body), then the bib of the overalls, its straps and pocket, and
// splashes of paint.
void painter_body(cairo_t *cr)
{
    rounded_rect(cr, -31, -152, 62, 84, 16);
    vertical_gradient(cr, -152, style::PAINTER_SHIRT, -70, scaled(style::PAINTER_SHIRT, 0.86));
    fill_ink(cr, INK_LINE);
    cairo_move_to(cr, -30, -92);
    cairo_line_to(cr, -20, -92);
    cairo_line_to(cr, -20, -122);
    cairo_line_to(cr, 20, -122);
    cairo_line_to(cr, 20, -92);
    cairo_line_to(cr, 30, -92);
    cairo_line_to(cr, 29, -70);
    cairo_curve_to(cr, 20, -62, -20, -62, -29, -70);
    cairo_close_path(cr);
    vertical_gradient(cr, -122, mix(style::PAINTER_OVERALLS, style::WHITE, 0.15), -64,
                      style::PAINTER_OVERALLS_SHADE);
    fill_ink(cr, INK_LINE);
    // Pocket with a brush in it, and the yellow patch below it.
    limb(cr, 8, -122, 12, -136, 3, WOOD, INK_LINE);
    rounded_rect(cr, -10, -114, 20, 14, 3);
    fill_ink(cr, style::PAINTER_OVERALLS_SHADE, 2.0);
    ellipse(cr, 0, -88, 6, 3.6);
    fill_ink(cr, style::PAINT_YELLOW, 1.6);
    for (int side = -1; side <= 1; side += 2) {
        limb(cr, side * 16, -120, side * 22, -150, 6, style::PAINTER_OVERALLS, INK_LINE);
        ellipse(cr, side * 16, -119, 3.6, 3.6);
        fill_ink(cr, style::PAINT_YELLOW, 1.6);
    }
    // Paint splashes on the overalls.
    ellipse(cr, -14, -48, 4, 3);
    ellipse(cr, 17, -30, 3, 2.5);
    ellipse(cr, 9, -82, 2.5, 2);
    set_colour(cr, style::PAINT_YELLOW);
    cairo_fill(cr);
}

// His arms in the long white sleeves of the shirt, the roller, and round hands.
void painter_arms(cairo_t *cr, const PainterPose &pose, bool dripping)
{
    Point shoulder_l = {-28, -142}, shoulder_r = {28, -142};
    Point hands[2] = {pose.hand_left, pose.hand_right};
    Point elbows[2] = {pose.elbow_left, pose.elbow_right};
    Point shoulders[2] = {shoulder_l, shoulder_r};
    for (int k = 0; k < 2; k++) {
        Point e = elbows[k];
        limb(cr, e.x, e.y, hands[k].x, hands[k].y, 15, style::PAINTER_SHIRT, INK_LINE);
        limb(cr, shoulders[k].x, shoulders[k].y, e.x, e.y, 17, style::PAINTER_SHIRT, INK_LINE);
    }
    if (pose.roller_reach > 0)
        roller(cr, pose.hand_right, pose.roller_angle, pose.roller_reach, pose.roller_axis,
               pose.roller_rightward, dripping);
    for (int k = 0; k < 2; k++) {
        ellipse(cr, hands[k].x, hands[k].y, 9, 9);
        lit(cr, style::PAINTER_SKIN, hands[k].x, hands[k].y, 9);
        fill_ink(cr, INK_LINE);
    }
}

// His head: ears, face, hair, cap; a big head, as cartoon heroes have.
void painter_head(cairo_t *cr, const PainterPose &pose)
{
    cairo_translate(cr, 0, -150);
    cairo_scale(cr, 1.22, 1.22);
    cairo_translate(cr, 0, 150);
    const double hx = 0, hy = -172, hr = 27;
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, hx + side * 26, hy + 3, 7, 9);
        fill_ink(cr, style::PAINTER_SKIN, INK_LINE);
    }
    ellipse(cr, hx, hy, hr, hr * 1.02);
    lit(cr, style::PAINTER_SKIN, hx, hy, hr, 0.3, 0.85);
    fill_ink(cr, INK_LINE);
    // Tufts of hair under the cap.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, hx + side * 25, hy - 8);
        cairo_curve_to(cr, hx + side * 30, hy - 2, hx + side * 27, hy + 4, hx + side * 22, hy + 2);
        cairo_curve_to(cr, hx + side * 24, hy - 4, hx + side * 20, hy - 8, hx + side * 16, hy - 10);
        cairo_close_path(cr);
        fill_ink(cr, HAIR, 1.8);
    }
    // Cheeks.
    for (int side = -1; side <= 1; side += 2) {
        ellipse(cr, hx + side * 15, hy + 8, 5.5, 3.5);
        set_colour(cr, 0xF08C7A, 0.6);
        cairo_fill(cr);
    }
    // Eyes.
    for (int side = -1; side <= 1; side += 2) {
        double ex = hx + side * 9.5, ey = hy - 3;
        ellipse(cr, ex, ey, 5.2, 7);
        fill_ink(cr, style::WHITE, 1.8);
        ellipse(cr, ex + pose.look_x * 1.8, ey + 1, 2.8, 3.6);
        set_colour(cr, style::INK);
        cairo_fill(cr);
        ellipse(cr, ex + pose.look_x * 1.8 - 0.9, ey - 0.4, 1, 1);
        set_colour(cr, style::WHITE);
        cairo_fill(cr);
        // Eyebrow.
        cairo_move_to(cr, ex - 5, ey - 10.5 + (pose.mouth_open ? -2 : 0));
        cairo_curve_to(cr, ex - 2, ey - 13 + (pose.mouth_open ? -2 : 0), ex + 2,
                       ey - 13 + (pose.mouth_open ? -2 : 0), ex + 5, ey - 11);
        stroke_ink(cr, 2.2);
    }
    // Nose.
    ellipse(cr, hx + 1, hy + 6, 5, 4);
    lit(cr, style::PAINTER_SKIN_SHADE, hx + 1, hy + 6, 5, 0.5, 0.9);
    fill_ink(cr, 1.8);
    // Mouth.
    if (pose.mouth_open) {
        cairo_move_to(cr, hx - 11, hy + 12);
        cairo_curve_to(cr, hx - 8, hy + 26, hx + 8, hy + 26, hx + 11, hy + 12);
        cairo_close_path(cr);
        fill_ink(cr, 0x8A2430, 2.0);
        ellipse(cr, hx, hy + 20, 5, 2.5);
        set_colour(cr, 0xF06A78);
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, hx - 10, hy + 13);
        cairo_curve_to(cr, hx - 5, hy + 20, hx + 5, hy + 20, hx + 10, hy + 13);
        stroke_ink(cr, 2.4);
    }
    // The red cap: a dome and a visor to the front.
    cairo_move_to(cr, hx - 28, hy - 10);
    cairo_curve_to(cr, hx - 30, hy - 46, hx + 30, hy - 46, hx + 28, hy - 10);
    cairo_curve_to(cr, hx + 14, hy - 15, hx - 14, hy - 15, hx - 28, hy - 10);
    cairo_close_path(cr);
    lit(cr, style::PAINTER_CAP, hx - 4, hy - 26, 30, 0.3, 0.8);
    fill_ink(cr, INK_LINE);
    // The button on top, and the visor.
    ellipse(cr, hx, hy - 37, 3.2, 2.4);
    fill_ink(cr, style::PAINTER_CAP, 1.5);
    cairo_move_to(cr, hx - 27, hy - 11);
    cairo_curve_to(cr, hx - 16, hy - 16, hx + 16, hy - 16, hx + 27, hy - 11);
    cairo_curve_to(cr, hx + 22, hy - 3, hx - 22, hy - 3, hx - 27, hy - 11);
    cairo_close_path(cr);
    vertical_gradient(cr, hy - 16, style::PAINTER_CAP, hy - 4, style::PAINTER_CAP_SHADE);
    fill_ink(cr, INK_LINE);
    // The yellow badge on the front of the cap.
    double badge[] = {hx, hy - 33, hx + 7.5, hy - 19, hx - 7.5, hy - 19};
    polygon(cr, badge, 3);
    fill_ink(cr, style::PAINT_YELLOW, 1.8);
}

// The painter, front view, standing on (x, y) and `height` tall.
void painter(cairo_t *cr, double x, double y, double height, const PainterPose &pose,
             bool dripping)
{
    cairo_save(cr);
    // Shadow on the ground (it stays down when he jumps).
    ellipse(cr, x, y, height * 0.2 * (1 - pose.lift / 200), height * 0.035);
    set_colour(cr, style::INK, 0.3);
    cairo_fill(cr);
    cairo_translate(cr, x, y - pose.lift);
    double s = height / 222.0;
    cairo_scale(cr, s, s);
    // Below, units with 0 at the soles and the top of the cap at -222.

    painter_legs(cr, pose);
    painter_body(cr);
    painter_arms(cr, pose, dripping);
    painter_head(cr, pose);
    cairo_restore(cr);
}

// A paint tin with yellow paint.
void paint_tin(cairo_t *cr, double x, double y, double s, bool spilt)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    ellipse(cr, 0, 2, 30, 6);
    set_colour(cr, style::INK, 0.3);
    cairo_fill(cr);
    if (spilt) {
        ellipse(cr, 26, 2, 22, 5);
        fill_ink(cr, style::PAINT_YELLOW, 2.0);
    }
    cairo_move_to(cr, -22, -40);
    cairo_line_to(cr, -20, 0);
    cairo_curve_to(cr, -10, 5, 10, 5, 20, 0);
    cairo_line_to(cr, 22, -40);
    cairo_close_path(cr);
    cairo_pattern_t *p = cairo_pattern_create_linear(-22, 0, 22, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.62, 0.65, 0.72);
    cairo_pattern_add_color_stop_rgb(p, 0.35, 0.93, 0.94, 0.97);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.52, 0.55, 0.63);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
    fill_ink(cr, INK_LINE);
    // Label.
    cairo_rectangle(cr, -20.5, -30, 41, 16);
    set_colour(cr, style::PAINTER_CAP);
    cairo_fill_preserve(cr);
    stroke_ink(cr, 1.6);
    ellipse(cr, 0, -22, 6, 5);
    fill_ink(cr, style::PAINT_YELLOW, 1.4);
    // The paint inside and running over the rim.
    ellipse(cr, 0, -40, 22, 6);
    fill_ink(cr, TIN_RIM, INK_LINE);
    ellipse(cr, 0, -39.5, 18.5, 4.4);
    set_colour(cr, style::PAINT_YELLOW);
    cairo_fill(cr);
    cairo_move_to(cr, 8, -41);
    cairo_curve_to(cr, 14, -40, 16, -30, 14, -24);
    cairo_curve_to(cr, 12, -20, 9, -22, 10, -28);
    cairo_curve_to(cr, 10, -32, 6, -38, 8, -41);
    cairo_close_path(cr);
    fill_ink(cr, style::PAINT_YELLOW, 1.6);
    // Handle.
    cairo_move_to(cr, -21, -36);
    cairo_curve_to(cr, -18, -66, 18, -66, 21, -36);
    set_colour(cr, style::INK);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- the night

void stars(cairo_t *cr, double w, double h, uint32_t seed)
{
    Dice dice(seed);
    for (int i = 0; i < 90; i++) {
        double x = dice.range(0, w), y = dice.range(0, h) * dice.unit();
        double r = dice.range(0.6, 1.6);
        ellipse(cr, x, y, r, r);
        set_colour(cr, style::WHITE, dice.range(0.45, 0.95));
        cairo_fill(cr);
    }
    // A few twinkling ones.
    for (int i = 0; i < 9; i++) {
        double x = dice.range(10, w - 10), y = dice.range(10, h * 0.6), r = dice.range(3, 6);
        cairo_move_to(cr, x, y - r);
        cairo_curve_to(cr, x, y, x, y, x + r, y);
        cairo_curve_to(cr, x, y, x, y, x, y + r);
        cairo_curve_to(cr, x, y, x, y, x - r, y);
        cairo_curve_to(cr, x, y, x, y, x, y - r);
        cairo_close_path(cr);
        set_colour(cr, 0xFFF6D8);
        cairo_fill(cr);
    }
}

void moon(cairo_t *cr, double x, double y, double r)
{
    cairo_pattern_t *glow = cairo_pattern_create_radial(x, y, r, x, y, r * 2.6);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.97, 0.85, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.97, 0.85, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // A crescent: the disc less a disc moved toward the upper right. Both
    // arcs run between the two points where the circles cross.
    double ox = x + r * 0.5, oy = y - r * 0.3, orr = r * 0.85;
    double dx = ox - x, dy = oy - y, d = std::sqrt(dx * dx + dy * dy);
    double along = (d * d + r * r - orr * orr) / (2 * d);
    double half = std::acos(along / r);
    double base = std::atan2(dy, dx);
    double p1 = base + half, p2 = base - half; // on the moon's own circle
    double q1 = std::atan2(y + r * std::sin(p1) - oy, x + r * std::cos(p1) - ox);
    double q2 = std::atan2(y + r * std::sin(p2) - oy, x + r * std::cos(p2) - ox);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, p1, p2 + 2 * M_PI);
    cairo_arc_negative(cr, ox, oy, orr, q2, q1);
    cairo_close_path(cr);
    lit(cr, 0xFFF1C0, x - r * 0.3, y, r, 0.5, 0.85);
    fill_ink(cr, 2.2);
}

// A burst of light: a soft glow, streaks of sparks running out from the
// centre, brighter dots at their ends.
void firework(cairo_t *cr, double x, double y, double r, uint32_t colour, uint32_t core,
              int rays, uint32_t seed)
{
    Dice dice(seed * 7919u);
    cairo_pattern_t *glow = cairo_pattern_create_radial(x, y, 0, x, y, r * 1.25);
    double cr_ = ((colour >> 16) & 255) / 255.0, cg = ((colour >> 8) & 255) / 255.0,
           cb = (colour & 255) / 255.0;
    cairo_pattern_add_color_stop_rgba(glow, 0, cr_, cg, cb, 0.35);
    cairo_pattern_add_color_stop_rgba(glow, 1, cr_, cg, cb, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, x, y, r * 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < rays; i++) {
        double a = i * 2 * M_PI / rays + dice.range(-0.08, 0.08);
        double len = r * dice.range(0.8, 1.0);
        double x0 = x + std::cos(a) * len * 0.25, y0 = y + std::sin(a) * len * 0.25;
        double x1 = x + std::cos(a) * len, y1 = y + std::sin(a) * len + len * 0.08;
        cairo_pattern_t *streak = cairo_pattern_create_linear(x0, y0, x1, y1);
        cairo_pattern_add_color_stop_rgba(streak, 0, cr_, cg, cb, 0);
        cairo_pattern_add_color_stop_rgba(streak, 1, cr_, cg, cb, 0.95);
        cairo_move_to(cr, x0, y0);
        cairo_curve_to(cr, (x0 + x1) / 2, (y0 + y1) / 2 - 2, x1, y1 - len * 0.04, x1, y1);
        cairo_set_source(cr, streak);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
        cairo_pattern_destroy(streak);
        ellipse(cr, x1, y1, 2.6, 2.6);
        set_colour(cr, core);
        cairo_fill(cr);
        // A trailing spark further out on every other ray.
        if (i % 2 == 0) {
            double x2 = x + std::cos(a) * len * 1.12, y2 = y + std::sin(a) * len * 1.12 + len * 0.14;
            ellipse(cr, x2, y2, 1.5, 1.5);
            set_colour(cr, colour, 0.9);
            cairo_fill(cr);
        }
    }
    ellipse(cr, x, y, r * 0.12, r * 0.12);
    set_colour(cr, core, 0.85);
    cairo_fill(cr);
}

// Paper confetti in the painter's colours, falling over the lower half.
void confetti(cairo_t *cr, double w, double top, uint32_t seed)
{
    const uint32_t colours[] = {style::PAINTER_CAP, style::PAINT_YELLOW, style::PAINTER_OVERALLS,
                                style::WHITE, 0x59C25A, FLOWER_PINK};
    Dice dice(seed);
    for (int i = 0; i < 46; i++) {
        double x = dice.range(380, w - 4), y = dice.range(top - 200, top + 40);
        double a = dice.range(0, M_PI);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -3.5, -1.8, 7, 3.6);
        set_colour(cr, colours[i % 6]);
        cairo_fill_preserve(cr);
        set_colour(cr, style::INK, 0.8);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

// ---------------------------------------------------------------- the title

void wet_paint_sign(cairo_t *cr, const Typeface &lettering, double x, double y)
{
    // A board on a stake stuck in the lawn, lettered by hand in red.
    limb(cr, x + 44, y + 30, x + 46, y + 118, 8, WOOD_DARK, INK_LINE);
    cairo_save(cr);
    cairo_translate(cr, x + 45, y + 28);
    cairo_rotate(cr, -0.06);
    rounded_rect(cr, -46, -30, 92, 60, 5);
    vertical_gradient(cr, -30, mix(WOOD, style::WHITE, 0.55), 30, mix(WOOD, style::WHITE, 0.2));
    fill_ink(cr, INK_LINE);
    for (int k = -1; k <= 1; k += 2) {
        ellipse(cr, k * 38, -22, 2.2, 2.2);
        set_colour(cr, style::INK_SOFT);
        cairo_fill(cr);
    }
    const char *words[2] = {"wet", "paint"};
    for (int k = 0; k < 2; k++) {
        double size = 26;
        double w = text_width(lettering, words[k], size, 0.95);
        append_text_path(cr, lettering, words[k], -w / 2, k ? 21 : -3, size, 0.95);
        set_colour(cr, style::INK);
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        set_colour(cr, style::PAINTER_CAP);
        cairo_fill(cr);
    }
    // A run of red paint from the last letter.
    cairo_move_to(cr, 30, 20);
    cairo_line_to(cr, 30.5, 30);
    cairo_arc_negative(cr, 32, 30, 1.6, M_PI, 0);
    cairo_line_to(cr, 33.5, 20);
    set_colour(cr, style::PAINTER_CAP);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The picture's edge: an ink frame with rounded corners; what lies outside the
// corners takes the colour of the ground the picture is shown on.
void frame(cairo_t *cr, double w, double h, uint32_t ground)
{
    const double r = 14;
    cairo_rectangle(cr, 0, 0, w, h);
    rounded_rect(cr, 2, 2, w - 4, h - 4, r);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    set_colour(cr, ground);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    rounded_rect(cr, 3.5, 3.5, w - 7, h - 7, r - 1.5);
    set_colour(cr, style::INK);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    rounded_rect(cr, 7.5, 7.5, w - 15, h - 15, r - 5);
    set_colour(cr, style::WHITE, 0.5);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

Image finish(cairo_surface_t *surface, cairo_t *cr)
{
    cairo_destroy(cr);
    Image pic = image_from_surface(surface);
    cairo_surface_destroy(surface);
    return pic;
}

} // namespace

Image make_title_picture(const Typeface &lettering)
{
    const double W = TITLE_WIDTH, H = TITLE_HEIGHT;
    cairo_surface_t *surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, TITLE_WIDTH, TITLE_HEIGHT);
    cairo_t *cr = cairo_create(surface);

    cairo_rectangle(cr, 0, 0, W, H);
    vertical_gradient(cr, 0, SKY_DAY_TOP, 230, SKY_DAY_LOW);
    cairo_fill(cr);
    sun(cr, 430, 58, 24);
    cloud(cr, 60, 48, 26);
    cloud(cr, 300, 36, 20);
    hills(cr, W, 228, 60, HILL_FAR, mix(HILL_FAR, HILL_NEAR, 0.5), 0.6, 252);
    hills(cr, W, 248, 34, HILL_NEAR, LAWN, 2.2, 262);
    lawn(cr, W, 252, H, LAWN, LAWN_DARK, 11, 1.0);

    // The cottage, two thirds painted: the roller is laying its next stripe.
    cairo_save(cr);
    cairo_translate(cr, 34, 16);
    cairo_scale(cr, 0.85, 0.85);
    HouseLook look{236, false, false, 208, 158};
    house(cr, look);
    cairo_restore(cr);

    // The painter on the lawn, pushing the roller up the wall on its pole.
    PainterPose pose{};
    pose.hand_right = {-6, -100};
    pose.roller_angle = -2.66;
    pose.roller_reach = 166;
    pose.hand_left = {-6 + std::cos(pose.roller_angle) * 48, -100 + std::sin(pose.roller_angle) * 48};
    pose.elbow_left = {-52, -98};
    pose.elbow_right = {30, -104};
    pose.look_x = -0.7;
    painter(cr, 362, 300, 175, pose, false);
    paint_tin(cr, 262, 300, 0.62, false);
    cairo_save(cr);
    cairo_translate(cr, 391, 166);
    cairo_scale(cr, 1.12, 1.12);
    wet_paint_sign(cr, lettering, 0, 0);
    cairo_restore(cr);

    frame(cr, W, H, 0x9595C6);
    return finish(surface, cr);
}

Image make_ending_picture(const Typeface &lettering)
{
    (void)lettering;
    const double W = ENDING_WIDTH, H = ENDING_HEIGHT;
    cairo_surface_t *surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, ENDING_WIDTH, ENDING_HEIGHT);
    cairo_t *cr = cairo_create(surface);

    // Dusk: deep blue above, violet, then a warm glow behind the hills.
    cairo_pattern_t *sky = cairo_pattern_create_linear(0, 0, 0, 380);
    auto stop = [sky](double at, uint32_t c) {
        cairo_pattern_add_color_stop_rgb(sky, at, ((c >> 16) & 255) / 255.0,
                                         ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
    };
    stop(0, 0x141C4A);
    stop(0.45, style::MENU_SKY_TOP);
    stop(0.78, style::MENU_SKY_BOTTOM);
    stop(1, 0xF0A070);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    stars(cr, W, 300, 5);
    moon(cr, 585, 52, 22);
    firework(cr, 130, 120, 78, style::PAINT_YELLOW, 0xFFF3C0, 24, 1);
    firework(cr, 468, 104, 92, FLOWER_PINK, 0xFFE0EE, 28, 2);
    firework(cr, 318, 44, 44, 0x8FD8FF, style::WHITE, 18, 3);
    firework(cr, 590, 232, 50, 0x8CF08A, 0xE8FFE0, 18, 4);
    firework(cr, 300, 218, 36, 0xFFA050, 0xFFE8C8, 16, 5);
    cloud(cr, 40, 260, 18, 0.6);
    cloud(cr, 400, 300, 14, 0.6);

    hills(cr, W, 372, 70, 0x5A4C8C, 0x3E3A6E, 0.3, 400);
    hills(cr, W, 398, 40, 0x3F6E5A, 0x2F5A48, 2.0, 412);
    lawn(cr, W, 404, H, 0x4E9A44, 0x2F6A34, 23, 1.4);

    // Light from the windows spills on the lawn.
    cairo_pattern_t *spill = cairo_pattern_create_radial(150, 445, 10, 150, 445, 190);
    cairo_pattern_add_color_stop_rgba(spill, 0, 1, 0.85, 0.45, 0.35);
    cairo_pattern_add_color_stop_rgba(spill, 1, 1, 0.85, 0.45, 0);
    cairo_rectangle(cr, 0, 404, W, H - 404);
    cairo_set_source(cr, spill);
    cairo_fill(cr);
    cairo_pattern_destroy(spill);

    // The finished cottage, every board yellow, lit up and dressed with flags.
    cairo_save(cr);
    cairo_translate(cr, 28, 222);
    cairo_scale(cr, 0.8, 0.8);
    HouseLook look{400, true, true, 0, 0};
    house(cr, look);
    cairo_restore(cr);

    // The garden path from the door.
    cairo_move_to(cr, 130, 448);
    cairo_curve_to(cr, 150, 462, 250, 468, 300, 490);
    cairo_line_to(cr, 200, 490);
    cairo_curve_to(cr, 160, 470, 120, 462, 112, 448);
    cairo_close_path(cr);
    vertical_gradient(cr, 448, 0xD8C8A8, 480, 0xB8A484);
    fill_ink(cr, 2.0);

    paint_tin(cr, 392, 462, 0.7, true);
    paint_tin(cr, 440, 470, 0.55, false);

    // The painter jumps for joy, roller held high.
    PainterPose pose{};
    pose.hand_left = {-62, -196};
    pose.elbow_left = {-56, -160};
    pose.hand_right = {58, -204};
    pose.elbow_right = {56, -168};
    pose.roller_angle = -1.62;
    pose.roller_reach = 44;
    pose.roller_axis = 0.2;
    pose.roller_rightward = true;
    pose.lift = 16;
    pose.legs_apart = true;
    pose.mouth_open = true;
    confetti(cr, W, 360, 31);
    painter(cr, 530, 470, 172, pose, true);
    return finish(surface, cr);
}
