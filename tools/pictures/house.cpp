// The house: the wall and floor tiles of the 40 stages, the pictures of the
// special cells, the conveyor belt, the shading that walls cast, the trap
// glow, the bomb's warning marks and the lift carrier.
//
// Stages come in ten rooms of four (hall, kitchen, living room, bathroom,
// cellar, attic, garden, playroom, library, machine room). Unpainted floor is
// always drab and worn; painted floor is always a fresh, saturated, glossy
// colour, a different one in each stage of a room, so that the two can be told
// apart at a glance.
#include <cmath>

#include "pictures.h"
#include "stages/stages.h"

using namespace style;

namespace {

// Per-pixel grain: brightness moved up or down by up to `amount`.
void grain(Image &img, Rng &rng, int amount)
{
    for (uint32_t &p : img.px) {
        if (p == MASK)
            continue;
        int d = rng.below(2 * amount + 1) - amount;
        p = rgb(red(p) + d, green(p) + d, blue(p) + d);
    }
}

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

// ---- walls ----

void wall_bricks(cairo_t *cr, Rng &rng, int)
{
    set_colour(cr, 0xCFC0A8);
    cairo_paint(cr);
    for (int row = 0; row < 4; row++) {
        double off = (row % 2) ? 12 : 0;
        for (int i = -1; i < 3; i++) {
            double x = off + i * 24 + 1, y = row * 12 + 1;
            uint32_t c = mix(0xB4533C, 0x9A4030, rng.uniform());
            rounded_rect(cr, x, y, 22, 10, 1.5);
            shade(cr, c, x + 11, y + 5, 14, 0.25, 0.2);
            cairo_fill(cr);
        }
    }
}

void wall_tiles_kitchen(cairo_t *cr, Rng &, int)
{
    set_colour(cr, 0x8E96A4);
    cairo_paint(cr);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            rounded_rect(cr, i * 24 + 1, j * 24 + 1, 22, 22, 3);
            shade(cr, 0xF4EEE2, i * 24 + 12, j * 24 + 12, 16, 0.5, 0.15);
            cairo_fill(cr);
        }
    // A blue flower on every tile corner crossing.
    for (int k = 0; k < 4; k++) {
        double cx = (k % 2) * 48, cy = (k / 2) * 48;
        ellipse(cr, cx, cy, 5, 5);
        set_colour(cr, 0x3A6AC8);
        cairo_fill(cr);
    }
    ellipse(cr, 24, 24, 5, 5);
    set_colour(cr, 0x3A6AC8);
    cairo_fill(cr);
}

void wall_panels(cairo_t *cr, Rng &, int)
{
    vertical_gradient(cr, 0, 0x80502E, 48, 0x6A3E22);
    cairo_paint(cr);
    rounded_rect(cr, 6, 6, 36, 36, 3);
    shade(cr, 0x94603A, 20, 20, 30, 0.25, 0.25);
    cairo_fill_preserve(cr);
    set_colour(cr, 0x4A2A16);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; i++)
        line(cr, 10, 14 + i * 7, 38, 13 + i * 7, 0.8, 0x7A4A28);
}

void wall_aqua(cairo_t *cr, Rng &rng, int)
{
    set_colour(cr, 0xE8F4F4);
    cairo_paint(cr);
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            uint32_t c = mix(0x4CB8C4, 0x6ED2D8, rng.uniform());
            rounded_rect(cr, i * 12 + 1, j * 12 + 1, 10, 10, 2);
            shade(cr, c, i * 12 + 6, j * 12 + 6, 7, 0.35, 0.15);
            cairo_fill(cr);
        }
}

void wall_stone(cairo_t *cr, Rng &rng, int)
{
    set_colour(cr, 0x5A4E46);
    cairo_paint(cr);
    const double blocks[][4] = {{1, 1, 27, 14}, {29, 1, 18, 14}, {1, 16, 14, 15},
                                {16, 16, 20, 15}, {37, 16, 10, 15}, {1, 32, 22, 15},
                                {24, 32, 23, 15}};
    for (auto &b : blocks) {
        uint32_t c = mix(0xB4A48C, 0xC4B498, rng.uniform());
        rounded_rect(cr, b[0], b[1], b[2], b[3], 3);
        shade(cr, c, b[0] + b[2] / 2, b[1] + b[3] / 2, std::max(b[2], b[3]), 0.3, 0.25);
        cairo_fill(cr);
    }
}

void wall_logs(cairo_t *cr, Rng &rng, int)
{
    set_colour(cr, 0x4A2E1A);
    cairo_paint(cr);
    for (int j = 0; j < 3; j++) {
        double y = j * 16;
        rounded_rect(cr, -4, y + 1, 56, 14, 7);
        vertical_gradient(cr, y + 1, 0xC08850, y + 15, 0x7A4E2A);
        cairo_fill(cr);
        for (int k = 0; k < 3; k++) {
            double x = rng.range(2, 44);
            line(cr, x, y + 5 + k * 2, x + rng.range(4, 9), y + 5 + k * 2, 0.8, 0x6A4022);
        }
    }
}

void wall_hedge(cairo_t *cr, Rng &rng, int)
{
    set_colour(cr, 0x22602A);
    cairo_paint(cr);
    for (int i = 0; i < 46; i++) {
        double x = rng.range(0, 48), y = rng.range(0, 48), r = rng.range(4, 7);
        uint32_t c = mix(0x3C9A3C, 0x6AC24A, rng.uniform());
        for (int dx = -48; dx <= 48; dx += 48)
            for (int dy = -48; dy <= 48; dy += 48) {
                ellipse(cr, x + dx, y + dy, r, r * 0.8);
                shade(cr, c, x + dx, y + dy, r, 0.35, 0.35);
                cairo_fill(cr);
            }
    }
    for (int i = 0; i < 4; i++) {
        double x = rng.range(4, 44), y = rng.range(4, 44);
        ellipse(cr, x, y, 2, 2);
        set_colour(cr, i % 2 ? 0xFFE060 : 0xFF8AB0);
        cairo_fill(cr);
    }
}

void wall_toy(cairo_t *cr, Rng &, int s)
{
    const uint32_t colours[4] = {0xE8403A, 0x3A7AE8, 0x3AB84A, 0xF4C430};
    uint32_t c = colours[s % 4];
    rounded_rect(cr, 0, 0, 48, 48, 4);
    set_colour(cr, c);
    cairo_fill(cr);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            double cx = 13 + i * 22, cy = 13 + j * 22;
            ellipse(cr, cx + 1.5, cy + 2, 7.5, 7.5);
            set_colour(cr, darker(c, 0.35));
            cairo_fill(cr);
            ellipse(cr, cx, cy, 7.5, 7.5);
            shade(cr, c, cx, cy, 8, 0.45, 0.15);
            cairo_fill(cr);
        }
}

void wall_books(cairo_t *cr, Rng &rng, int)
{
    set_colour(cr, 0x3A2414);
    cairo_paint(cr);
    const uint32_t spines[] = {0xC83A3A, 0x3A6AC8, 0x3AA05A, 0xE8B030, 0x8A4AB8, 0xE87A3A, 0x2A8A9A};
    for (int shelf = 0; shelf < 2; shelf++) {
        double y = shelf * 24;
        double x = 0;
        while (x < 48) {
            double w = rng.range(4, 7);
            if (x + w > 48)
                w = 48 - x;
            double h = rng.range(15, 20);
            uint32_t c = spines[rng.below(7)];
            cairo_rectangle(cr, x + 0.5, y + 21 - h, w - 1, h);
            vertical_gradient(cr, y + 21 - h, lighter(c, 0.25), y + 21, darker(c, 0.2));
            cairo_fill(cr);
            line(cr, x + 1, y + 24 - h, x + w - 1.5, y + 24 - h, 1.0, lighter(c, 0.6));
            x += w;
        }
        cairo_rectangle(cr, 0, y + 21, 48, 3);
        set_colour(cr, 0x8A5A32);
        cairo_fill(cr);
    }
}

void wall_steel(cairo_t *cr, Rng &, int)
{
    vertical_gradient(cr, 0, 0x5A6C90, 48, 0x3C4A68);
    cairo_paint(cr);
    line(cr, 0, 24, 48, 24, 1.2, 0x283248);
    line(cr, 24, 0, 24, 24, 1.2, 0x283248);
    line(cr, 12, 24, 12, 48, 1.2, 0x283248);
    line(cr, 36, 24, 36, 48, 1.2, 0x283248);
    const double rivets[][2] = {{4, 4}, {20, 4}, {28, 4}, {44, 4}, {4, 20}, {20, 20},
                                {28, 20}, {44, 20}, {8, 28}, {16, 28}, {32, 28}, {40, 28},
                                {8, 44}, {16, 44}, {32, 44}, {40, 44}};
    for (auto &r : rivets) {
        ellipse(cr, r[0], r[1], 1.6, 1.6);
        shade(cr, 0xC8D2E0, r[0], r[1], 2, 0.6, 0.4);
        cairo_fill(cr);
    }
}

// ---- unpainted floors: worn, dusty and low in colour ----

void floor_boards(cairo_t *cr, Rng &rng, int)
{
    for (int j = 0; j < 4; j++) {
        double y = j * 12;
        uint32_t c = mix(0x8C7C68, 0x7A6C5C, rng.uniform());
        cairo_rectangle(cr, 0, y, 48, 12);
        set_colour(cr, c);
        cairo_fill(cr);
        line(cr, 0, y + 11.5, 48, y + 11.5, 1.0, 0x5A4E42);
        double joint = (j % 2) ? 30 : 10;
        line(cr, joint, y, joint, y + 11, 1.0, 0x5A4E42);
        for (int k = 0; k < 2; k++) {
            double gx = rng.range(0, 40), gy = y + rng.range(3, 9);
            line(cr, gx, gy, gx + rng.range(5, 10), gy, 0.7, darker(c, 0.15));
        }
    }
}

void floor_checks(cairo_t *cr, Rng &, int)
{
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            cairo_rectangle(cr, i * 12, j * 12, 12, 12);
            set_colour(cr, (i + j) % 2 ? 0x86847E : 0xA4A298);
            cairo_fill(cr);
        }
}

void floor_parquet(cairo_t *cr, Rng &rng, int)
{
    set_colour(cr, 0x6E5A44);
    cairo_paint(cr);
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            bool across = (i + j) % 2;
            for (int k = 0; k < 3; k++) {
                uint32_t c = mix(0x9A8064, 0x86704E, rng.uniform());
                if (across)
                    cairo_rectangle(cr, i * 12 + 0.5, j * 12 + k * 4 + 0.5, 11, 3);
                else
                    cairo_rectangle(cr, i * 12 + k * 4 + 0.5, j * 12 + 0.5, 3, 11);
                set_colour(cr, c);
                cairo_fill(cr);
            }
        }
}

void floor_pennies(cairo_t *cr, Rng &rng, int)
{
    set_colour(cr, 0x6A6E74);
    cairo_paint(cr);
    for (int j = 0; j < 6; j++)
        for (int i = 0; i < 6; i++) {
            double x = i * 8 + 4 + ((j % 2) ? 4 : 0), y = j * 8 + 4;
            for (int w = -48; w <= 0; w += 48) {
                ellipse(cr, x + (x + w >= -4 ? w : 0), y, 3.3, 3.3);
                set_colour(cr, mix(0x9A9EA4, 0x8A8E94, rng.uniform()));
                cairo_fill(cr);
            }
        }
}

void floor_concrete(cairo_t *cr, Rng &rng, int)
{
    set_colour(cr, 0x64605A);
    cairo_paint(cr);
    for (int i = 0; i < 5; i++) {
        ellipse(cr, rng.range(6, 42), rng.range(6, 42), rng.range(4, 9), rng.range(3, 6));
        set_colour(cr, 0x56524C, 0.6);
        cairo_fill(cr);
    }
    cairo_move_to(cr, rng.range(5, 15), rng.range(5, 15));
    for (int i = 0; i < 4; i++)
        cairo_rel_line_to(cr, rng.range(3, 8), rng.range(2, 7));
    set_colour(cr, 0x403C38);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
}

void floor_dusty_planks(cairo_t *cr, Rng &rng, int)
{
    for (int i = 0; i < 4; i++) {
        double x = i * 12;
        uint32_t c = mix(0x7E766C, 0x706A60, rng.uniform());
        cairo_rectangle(cr, x, 0, 12, 48);
        set_colour(cr, c);
        cairo_fill(cr);
        line(cr, x + 11.5, 0, x + 11.5, 48, 1.0, 0x4E4A44);
        double joint = (i % 2) ? 34 : 14;
        line(cr, x, joint, x + 11, joint, 1.0, 0x4E4A44);
        ellipse(cr, x + rng.range(3, 9), rng.range(4, 44), 1.3, 1.8);
        set_colour(cr, 0x5A544C);
        cairo_fill(cr);
    }
}

void floor_paving(cairo_t *cr, Rng &rng, int)
{
    set_colour(cr, 0x5E5648);
    cairo_paint(cr);
    const double stones[][4] = {{1, 1, 22, 14}, {25, 1, 22, 22}, {1, 17, 22, 30}, {25, 25, 22, 22}};
    for (auto &b : stones) {
        rounded_rect(cr, b[0], b[1], b[2], b[3], 4);
        set_colour(cr, mix(0x8E8676, 0x7E7666, rng.uniform()));
        cairo_fill(cr);
    }
}

void floor_carpet(cairo_t *cr, Rng &, int)
{
    set_colour(cr, 0x7C7A84);
    cairo_paint(cr);
    for (int j = 0; j < 8; j++)
        for (int i = 0; i < 8; i++)
            if ((i + j) % 2 == 0) {
                cairo_rectangle(cr, i * 6 + 2, j * 6 + 2, 2, 2);
                set_colour(cr, 0x6C6A74);
                cairo_fill(cr);
            }
}

void floor_library(cairo_t *cr, Rng &, int)
{
    set_colour(cr, 0x52584E);
    cairo_paint(cr);
    rounded_rect(cr, 4, 4, 40, 40, 3);
    set_colour(cr, 0x4A5046);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int k = 0; k < 4; k++) {
        ellipse(cr, 24, 24, 4 + k * 4, 4 + k * 4);
        set_colour(cr, 0x5C6258, k % 2 ? 0.9 : 0.0);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void floor_diamond_plate(cairo_t *cr, Rng &, int)
{
    set_colour(cr, 0x80868E);
    cairo_paint(cr);
    for (int j = 0; j < 4; j++)
        for (int i = 0; i < 4; i++) {
            double cx = i * 12 + 6, cy = j * 12 + 6;
            double a = (i + j) % 2 ? 0.7 : -0.7;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, a);
            rounded_rect(cr, -4.5, -1.2, 9, 2.4, 1.2);
            cairo_restore(cr);
            set_colour(cr, 0x9EA4AC);
            cairo_fill(cr);
        }
}

typedef void (*TileFn)(cairo_t *, Rng &, int);

struct Room {
    TileFn wall, floor;
    uint32_t paints[4];
};

const Room ROOMS[10] = {
    {wall_bricks, floor_boards, {0xFFD23F, 0x4FB8F5, 0x52DC8E, 0xFF9236}},
    {wall_tiles_kitchen, floor_checks, {0xF55A50, 0x2AC8BA, 0xA06CF5, 0xA0E23C}},
    {wall_panels, floor_parquet, {0x52B8F8, 0xFF86C2, 0xFFD23F, 0x4ADCA2}},
    {wall_aqua, floor_pennies, {0xFF7CB0, 0xFFD23F, 0xFF9A3A, 0xA472F5}},
    {wall_stone, floor_concrete, {0xFF8A2A, 0xA8E83A, 0x38D2F2, 0xFFD83A}},
    {wall_logs, floor_dusty_planks, {0xAC7CFA, 0x2ED4C2, 0xF54A4A, 0x4E8EFA}},
    {wall_hedge, floor_paving, {0x58C2FA, 0xFF80BA, 0xFFD23F, 0xB484FA}},
    {wall_toy, floor_carpet, {0xFF9030, 0x30DAF2, 0xFF70B2, 0xA2EA40}},
    {wall_books, floor_library, {0xFFC830, 0x62CAFF, 0xFF7262, 0x5EE2A2}},
    {wall_steel, floor_diamond_plate, {0xFF4A4A, 0xFFD23F, 0xF452B4, 0x92F242}},
};

Image wall_tile(int s)
{
    Rng rng(1000 + s / 4);
    Sketch sk(48, 48);
    ROOMS[s / 4].wall(sk.cr, rng, s);
    Image img = sk.opaque();
    bevel(img, 0, 0, 48, 48, 0.22, 0.3, 2);
    Rng g(2000 + s);
    grain(img, g, 4);
    return img;
}

Image unpainted_tile(int s)
{
    Rng rng(3000 + s / 4);
    Sketch sk(48, 48);
    ROOMS[s / 4].floor(sk.cr, rng, s);
    Image img = sk.opaque();
    // Worn and dusty: a grey film, scuffs, a seam at the cell's edge.
    for (uint32_t &p : img.px)
        p = mix(p, 0x6A6872, 0.15);
    Rng g(4000 + s);
    grain(img, g, 7);
    for (int i = 0; i < 48; i++) {
        img.at(47, i) = darker(img.at(47, i), 0.3);
        img.at(i, 47) = darker(img.at(i, 47), 0.3);
    }
    return img;
}

Image painted_tile(int s)
{
    uint32_t c = ROOMS[s / 4].paints[s % 4];
    Rng rng(5000 + s);
    Sketch sk(48, 48);
    cairo_t *cr = sk.cr;
    set_colour(cr, c);
    cairo_paint(cr);
    // The roller's lanes, a touch lighter and darker in turn.
    for (int i = 0; i < 4; i++) {
        cairo_rectangle(cr, i * 12, 0, 12, 48);
        set_colour(cr, i % 2 ? darker(c, 0.06) : lighter(c, 0.06));
        cairo_fill(cr);
        line(cr, i * 12 + 0.5, 0, i * 12 + 0.5, 48, 0.8, darker(c, 0.1));
    }
    // Wet gloss: a soft band of light across the top-left, and a glint.
    cairo_pattern_t *p = cairo_pattern_create_linear(0, 0, 48, 48);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1, 1, 1, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 1, 1, 0.38);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
    ellipse(cr, 13, 10, 4.5, 2);
    set_colour(cr, WHITE, 0.85);
    cairo_fill(cr);
    ellipse(cr, 20, 8, 1.6, 1.1);
    set_colour(cr, WHITE, 0.85);
    cairo_fill(cr);
    Image img = sk.opaque();
    grain(img, rng, 2);
    for (int i = 0; i < 48; i++) {
        img.at(47, i) = darker(img.at(47, i), 0.22);
        img.at(i, 47) = darker(img.at(i, 47), 0.22);
        img.at(0, i) = lighter(img.at(0, i), 0.25);
        img.at(i, 0) = lighter(img.at(i, 0), 0.25);
    }
    return img;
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

Image wall_tiles()
{
    Image sheet(480, 192, 0);
    for (int s = 0; s < STAGE_COUNT; s++)
        paste(sheet, wall_tile(s), (s % 10) * 48, (s / 10) * 48, false);
    return sheet;
}

Image floor_tiles(bool painted)
{
    Image sheet(480, 192, 0);
    for (int s = 0; s < STAGE_COUNT; s++)
        paste(sheet, painted ? painted_tile(s) : unpainted_tile(s), (s % 10) * 48, (s / 10) * 48,
              false);
    return sheet;
}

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

// The sliding block: a wooden crate
Image crate()
{
    Sketch sk(48, 48);
    cairo_t *cr = sk.cr;
    set_colour(cr, 0x6A4020);
    cairo_paint(cr);
    rounded_rect(cr, 1, 1, 46, 46, 3);
    vertical_gradient(cr, 0, 0xD8A060, 48, 0xB07838);
    cairo_fill(cr);
    for (int i = 0; i < 3; i++)
        line(cr, 6, 16 + i * 8, 42, 16 + i * 8, 1.0, 0x8A5A2A);
    double brace[] = {7, 11, 12, 7, 41, 37, 36, 41};
    polygon(cr, brace, 4);
    fill_ink(cr, 0xE8B474, 1.2, 0x6A4020);
    rounded_rect(cr, 4, 4, 40, 40, 2);
    set_colour(cr, 0x7A4A22);
    cairo_set_line_width(cr, 3.4);
    cairo_stroke(cr);
    const double nails[][2] = {{7, 7}, {41, 7}, {7, 41}, {41, 41}};
    for (auto &c : nails) {
        ellipse(cr, c[0], c[1], 1.4, 1.4);
        set_colour(cr, 0xC8CCD8);
        cairo_fill(cr);
    }
    Image img = sk.opaque();
    bevel(img, 0, 0, 48, 48, 0.25, 0.35, 2);
    return img;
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
        trap_floor, bomb, eraser, freeze, nullptr /* the crate */, letter_w,
        letter_p, trap_switch, extra_life, bonus, shield, lift_pad,
    };
    if (n == CELL_BLOCK - CELL_TRAP)
        return crate(); // bevelled as a whole, not finished as a cell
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
