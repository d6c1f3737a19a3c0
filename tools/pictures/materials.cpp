// The floor and wall materials of the house, each drawn as a Surface (colour
// and height) from a Look: two tones, a joint colour and a size. Every floor
// repeats seamlessly every 48 pixels; the walls repeat too, so that the bricks
// of a long wall run on from cell to cell under each block's bevel.
#include "materials.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// A colour at a random place between k.a and k.b; a spread below 1 keeps it nearer to k.a. It
// takes one number from rng, so adding or dropping a call changes whatever is drawn later from the
// same generator.
uint32_t tone(const Look &k, Rng &rng, double spread = 1.0)
{
    return mix(k.a, k.b, rng.uniform() * spread);
}

// A line that wanders a little: the grain of wood along a board.
Relief::Shape wavy(double x0, double y, double length, double amplitude, double phase)
{
    // The values are captured by copy because the shape is run after wavy has returned. Points lie
    // 4 pixels apart and stop at the last multiple of 4 within length: a length of 46 ends at 44.
    // One full wave takes about 30 pixels, 2 pi / 0.21.
    return [=](cairo_t *cr) {
        cairo_move_to(cr, x0, y);
        for (double t = 4; t <= length; t += 4)
            cairo_line_to(cr, x0 + t, y + amplitude * std::sin(phase + t * 0.21));
    };
}

// Common last step for materials drawn wholly as a Relief: bake it to pixels, then roughen those
// pixels. Materials that need their own work on the pixels in between call bake and grain
// themselves.
Material finish(Relief &r, Rng &rng, int grain_amount, Finish f)
{
    Surface s = r.bake();
    grain(s, rng, grain_amount);
    return {s, f};
}

// Boards in rows `size` high: one joint a row where boards are wide, two where
// they are narrow, never near the joint of the row before.
void board_rows(Relief &r, Rng &rng, const Look &k, double gap)
{
    // Whole rows only, so `size` should divide 48 or a strip at the bottom stays joint colour.
    // Size 12 gives four rows with one joint each, size 8 six rows with two.
    int rows = TILE / k.size;
    int joints = k.size >= 12 ? 1 : 2;
    double last = -100;
    for (int j = 0; j < rows; j++) {
        double y = j * k.size;
        double j0 = rng.range(0, TILE);
        double apart = std::fabs(j0 - last);
        // The distance is measured round the tile, since its left and right edges meet. Joints at
        // 2 and 46 are 44 apart directly but 4 across the seam, so the new one moves on by 20, to
        // 66, and wraps to 18.
        if (std::min(apart, TILE - apart) < 12)
            j0 = std::fmod(j0 + 20, TILE);
        last = j0;
        std::vector<double> starts = {j0}, lengths = {double(TILE)};
        if (joints == 2) {
            // A second joint 20 to 28 pixels on leaves 28 to 20 for the other board, as the two
            // add up to 48. Neither can become a stub.
            double j1 = j0 + rng.range(20, 28);
            starts = {j0, j1};
            lengths = {j1 - j0, j0 + TILE - j1};
        }
        for (size_t p = 0; p < starts.size(); p++) {
            uint32_t c = tone(k, rng);
            double x0 = starts[p], len = lengths[p];
            // Starting at j0, a board may run past the right edge, up to nearly 96. The row is
            // seamless as long as that overhang comes back in on the left. Half the gap is taken
            // off at each side, so neighbours share one full gap.
            r.fill(rect(x0 + gap / 2, y + gap / 2, len - gap, k.size - gap), c, 0.72);
            // Three grain lines a board, cut slightly into it: 0.69 against the board's 0.72. They
            // start and end a pixel inside the board, clear of the joints.
            for (int g = 0; g < 3; g++) {
                double gy = y + rng.range(1.5, k.size - 1.5);
                r.stroke(wavy(x0 + 1, gy, len - 2, rng.range(0.3, 0.9), rng.range(0, 6)), 0.6,
                         mix(c, k.c, rng.range(0.12, 0.25)), 0.69);
            }
            // About three boards in ten get a knot, halfway up the board and at least 4 pixels
            // from its ends, a little deeper than the grain.
            if (rng.uniform() < 0.3) {
                double kx = x0 + rng.range(4, len - 4), ky = y + k.size / 2.0;
                r.fill(oval(kx, ky, 1.8, 1.2), mix(c, k.c, 0.45), 0.66);
            }
            // Decided by the Look's n, not by the caller, so a floor_boards Look with n = 1 gets
            // nails as well.
            if (k.n == 1) {
                // Deck boards: a pair of nails at each end.
                for (double nx : {x0 + 2.5, x0 + len - 2.5})
                    for (double ny : {y + 3.0, y + k.size - 3.0})
                        r.fill(oval(nx, ny, 0.8, 0.8), mix(c, k.c, 0.6), 0.7);
            }
        }
    }
}

} // namespace

// ---- floors ----

Material floor_boards(Rng &rng, const Look &k)
{
    Relief r(k.c, 0.05);
    // What n means depends on the material: here 2 turns the boards the other way, elsewhere it is
    // a slat count, a length or a choice of motif. The relief is transposed before board_rows
    // draws into it, so the rows themselves need no second version.
    if (k.n == 2)
        r.transpose();
    board_rows(r, rng, k, 1.0);
    return finish(r, rng, 3, {4, 0.55});
}

Material floor_deck(Rng &rng, const Look &k)
{
    Relief r(k.c, 0.0);
    // The Look is rebuilt with n = 1 so that board_rows adds the nails whatever the caller's n
    // was. The wider gap, 1.6 instead of 1.0, over a ground at height 0 makes the joints read as
    // open slits.
    board_rows(r, rng, {k.a, k.b, k.c, k.size, 1}, 1.6);
    return finish(r, rng, 3, {4, 0.6});
}

Material floor_herringbone(Rng &rng, const Look &k)
{
    // Slats one unit wide and `n` long on a grid of 8 units: each slat across
    // has a slat along starting one unit below its left end.
    const int N = 8, w = TILE / N, L = k.n;
    Relief r(k.c, 0.05);
    std::set<std::pair<int, int>> at;
    // Collects the cells where a pair of slats starts, wrapped round the 8 by 8 grid. Many (i, m)
    // lead to the same cell, and the set drops the repeats, so a pair is drawn once. With n = 4
    // there remain 8 starts, each covering 4 + 4 cells, which fills the 64 exactly; n = 2 gives 16
    // starts of 2 + 2. With n = 3 the slats would overlap. The extra + N is for i - m * L below
    // zero, where % gives a negative result: -4 becomes 4.
    for (int i = 0; i < N; i++)
        for (int m = 0; m < N; m++)
            at.insert({(i + m * L) % N, ((i - m * L) % N + N) % N});
    for (auto &p : at) {
        double x = p.first * w, y = p.second * w;
        uint32_t c1 = tone(k, rng), c2 = tone(k, rng);
        // First the slat across, from the start cell to the right, then the one along, from the
        // cell below it downwards. Both lose half a pixel on each side for the joint, and both get
        // one faint grain line, slightly askew.
        r.fill(rect(x + 0.5, y + 0.5, L * w - 1, w - 1), c1, 0.72);
        r.stroke(segment(x + 1, y + w * 0.5, x + L * w - 1, y + w * 0.45), 0.5, mix(c1, k.c, 0.15), 0.7);
        r.fill(rect(x + 0.5, y + w + 0.5, w - 1, L * w - 1), c2, 0.72);
        r.stroke(segment(x + w * 0.5, y + w + 1, x + w * 0.55, y + w + L * w - 1), 0.5, mix(c2, k.c, 0.15), 0.7);
    }
    return finish(r, rng, 3, {4, 0.55});
}

Material floor_chevron(Rng &rng, const Look &k)
{
    // Columns `size` wide whose slats slope down and up in turn.
    const double cw = k.size, pitch = 6;
    // A slat climbs or falls by its column's full width, so it slopes at 45 degrees. With size 12
    // the slat from y = 0 ends at 12, where a slat of the next column begins. That works because
    // 12 is a multiple of the pitch of 6; another size would break the zigzag between columns. The
    // number of columns has to be even for the slopes to alternate across the tile's edge.
    Relief r(k.c, 0.05);
    for (int col = 0; col < TILE / k.size; col++) {
        double x0 = col * cw, s = (col % 2) ? -1 : 1;
        // Starts one column width above the tile and ends one below it, because a sloping slat
        // that begins outside still covers a corner inside.
        for (double y = -cw; y < TILE + cw; y += pitch) {
            uint32_t c = tone(k, rng);
            double y0 = y, y1 = y + s * cw;
            r.fill(poly({x0 + 0.4, y0 + 0.5, x0 + cw - 0.4, y1 + 0.5, x0 + cw - 0.4, y1 + pitch - 0.5,
                         x0 + 0.4, y0 + pitch - 0.5}),
                   c, 0.72);
        }
    }
    return finish(r, rng, 3, {4, 0.55});
}

Material floor_basket(Rng &rng, const Look &k)
{
    // Squares of `size` holding `n` slats, across and along in turn (an even
    // number of squares across the tile, or two squares alike meet at its edge).
    const int bs = k.size, slats = k.n;
    // Size 12 with 3 slats gives strips 4 pixels wide, drawn 2.8 wide once 0.6 is taken off each
    // side for the joint.
    const double sw = double(bs) / slats;
    Relief r(k.c, 0.05);
    for (int j = 0; j < TILE / bs; j++)
        for (int i = 0; i < TILE / bs; i++) {
            bool across = (i + j) % 2;
            for (int s = 0; s < slats; s++) {
                uint32_t c = tone(k, rng);
                if (across)
                    r.fill(rect(i * bs + 0.6, j * bs + s * sw + 0.6, bs - 1.2, sw - 1.2), c, 0.72);
                else
                    r.fill(rect(i * bs + s * sw + 0.6, j * bs + 0.6, sw - 1.2, bs - 1.2), c, 0.72);
            }
        }
    return finish(r, rng, 3, {4, 0.55});
}

Material floor_square_tiles(Rng &rng, const Look &k)
{
    // Square tiles of `size` in grout, each a little domed at its edges.
    const int s = k.size;
    Relief r(k.c, 0.12);
    for (int j = 0; j < TILE / s; j++)
        for (int i = 0; i < TILE / s; i++) {
            // The spread of 0.7 holds the tiles nearer to k.a, so that the floor looks calmer than
            // the boards do.
            uint32_t c = tone(k, rng, 0.7);
            // paint sets the colour and pillow then shapes the height over the same square. The
            // pixel left free on each side makes a grout line two pixels wide between neighbours.
            r.paint(round_rect(i * s + 1, j * s + 1, s - 2, s - 2, 1.2), c);
            r.pillow(i * s + 1, j * s + 1, s - 2, s - 2, 2.0, 0.3, 0.72);
        }
    return finish(r, rng, 2, {4, 0.5});
}

Material floor_checker(Rng &rng, const Look &k)
{
    // Linoleum squares in two colours, a fine seam between them (an even
    // number of squares across the tile).
    const int s = k.size;
    Relief r(k.c, 0.6);
    for (int j = 0; j < TILE / s; j++)
        for (int i = 0; i < TILE / s; i++)
            r.fill(rect(i * s, j * s, s, s), mix((i + j) % 2 ? k.a : k.b, k.c, rng.range(0, 0.06)), 0.65);
    // The seams are drawn after the squares, which would otherwise cover them, and run a pixel
    // beyond the tile at both ends so that no line end shows inside it. One seam at the start of
    // each square is enough: the next repeat supplies the one at the far edge.
    for (int i = 0; i < TILE / s; i++) {
        r.stroke(segment(i * s, -1, i * s, TILE + 1), 0.7, mix(k.a, k.c, 0.6), 0.45);
        r.stroke(segment(-1, i * s, TILE + 1, i * s), 0.7, mix(k.a, k.c, 0.6), 0.45);
    }
    Surface sf = r.bake();
    // The noise gets a generator of its own, seeded with one number from rng. However many numbers
    // octaves uses, the main sequence moves on by one, and the grain that follows stays as it was.
    Rng g(rng.next());
    std::vector<TileNoise> o = octaves(g, 4, 3);
    // Gentle mottling: a noise value of 0.5 leaves the colour alone, 0 darkens it to 0.95 and 1
    // lightens it to 1.05.
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++)
            sf.c(x, y) = scaled(sf.c(x, y), 0.95 + 0.1 * fractal(o, x, y));
    grain(sf, rng, 2);
    return {sf, {3, 0.45}};
}

Material floor_harlequin(Rng &rng, const Look &k)
{
    // Diamonds in two colours, grout along the diagonals.
    const double d = k.size;
    Relief r(k.c, 0.12);
    // Begins one step before the tile and goes on to its far edge, so the diamonds cut by the
    // border are drawn too. The second half of the diamonds sits half a step right and down, in
    // the gaps of the first. Size 24 puts centres at 0, 24, 48 and at 12, 36, with arms of 11: one
    // less than half, to leave the grout.
    for (int j = -1; j <= TILE / d; j++)
        for (int i = -1; i <= TILE / d; i++)
            for (int half = 0; half < 2; half++) {
                double cx = i * d + half * d / 2, cy = j * d + half * d / 2, h = d / 2 - 1.0;
                uint32_t c = mix(half ? k.a : k.b, k.c, rng.range(0, 0.08));
                r.paint(poly({cx, cy - h, cx + h, cy, cx, cy + h, cx - h, cy}), c);
                // Two raised shapes make a bevel: the whole diamond to 0.55, then one with arms
                // 1.5 shorter to 0.72. The higher one has to come second.
                r.raise(poly({cx, cy - h, cx + h, cy, cx, cy + h, cx - h, cy}), 0.55);
                r.raise(poly({cx, cy - h + 1.5, cx + h - 1.5, cy, cx, cy + h - 1.5, cx - h + 1.5, cy}), 0.72);
            }
    return finish(r, rng, 2, {4, 0.5});
}

Material floor_octagons(Rng &rng, const Look &k)
{
    // Octagons of `size` with small dark squares where four of them meet.
    const double p = k.size, cut = p * 0.3;
    // The ground has the colour of the small squares, k.b, and the octagons leave it bare at their
    // cut corners. With size 16 the cut is 4.8, so the top side runs from 4.8 to 11.2.
    Relief r(k.b, 0.6);
    for (int j = 0; j < TILE / k.size; j++)
        for (int i = 0; i < TILE / k.size; i++) {
            double x = i * p, y = j * p;
            uint32_t c = mix(k.a, k.c, rng.range(0, 0.07));
            std::vector<double> o = {x + cut, y + 0.7, x + p - cut, y + 0.7, x + p - 0.7, y + cut,
                                     x + p - 0.7, y + p - cut, x + p - cut, y + p - 0.7, x + cut, y + p - 0.7,
                                     x + 0.7, y + p - cut, x + 0.7, y + cut};
            r.fill(poly(o), c, 0.72);
        }
    // Lifts the bare corner squares without colouring them, as the ground already has their tone.
    // Their arms end a pixel inside the cut, which leaves a lower line between square and octagon.
    for (int j = 0; j < TILE / k.size; j++)
        for (int i = 0; i < TILE / k.size; i++) {
            double x = i * p, y = j * p, h = cut - 1;
            r.raise(poly({x, y - h, x + h, y, x, y + h, x - h, y}), 0.7);
        }
    return finish(r, rng, 2, {4, 0.5});
}

Material floor_hexagons(Rng &rng, const Look &k)
{
    // Pointy-topped hexagons `size` across, rows fitted to the tile.
    const double W = k.size;
    // A regular hexagon W across has sides of W / sqrt(3), and two rows of them take up three
    // sides in height. Rounding to whole pairs makes the pattern meet itself: for size 16 a pair
    // is 27.7 high, 48 / 27.7 = 1.73 becomes 2, and the side s is 48 / 6 = 8 instead of 9.2, a
    // slightly squat hexagon. At least one pair is kept, since a very large size would round to 0
    // and s would be divided by it.
    int rows2 = std::max(1, int(std::lround(TILE / (3 * W / std::sqrt(3.0)))));
    const double s = TILE / (3.0 * rows2), g = 0.9;
    Relief r(k.c, 0.12);
    for (int row = -1; row <= rows2 * 2; row++)
        for (int i = -1; i <= TILE / W; i++) {
            // Odd rows move half a hexagon to the right. Row -1 has to count as odd as well, and
            // as -1 % 2 is -1 in C++, 2 is added before the second remainder.
            double cx = i * W + ((row % 2 + 2) % 2 ? W / 2 : 0), cy = row * 1.5 * s;
            double hw = W / 2 - g, hs = s - g * 1.15;
            std::vector<double> hex = {cx, cy - hs, cx + hw, cy - hs / 2, cx + hw, cy + hs / 2,
                                       cx, cy + hs, cx - hw, cy + hs / 2, cx - hw, cy - hs / 2};
            r.paint(poly(hex), tone(k, rng, 0.8));
            r.raise(poly(hex), 0.5);
            // The same six corners drawn in to 0.8 of their distance from the centre: a smaller
            // hexagon raised higher, whose step down to the outer one forms the bevel.
            std::vector<double> inner;
            for (size_t q = 0; q < hex.size(); q += 2) {
                inner.push_back(cx + (hex[q] - cx) * 0.8);
                inner.push_back(cy + (hex[q + 1] - cy) * 0.8);
            }
            r.raise(poly(inner), 0.72);
        }
    return finish(r, rng, 2, {4, 0.5});
}

Material floor_pennies(Rng &rng, const Look &k)
{
    const double p = k.size;
    Relief r(k.c, 0.12);
    for (int j = 0; j < TILE / k.size; j++)
        for (int i = 0; i < TILE / k.size; i++) {
            // Odd rows move half a step, so their last disc is centred on the right edge: with
            // size 8 at 40 + 4 + 4 = 48. An even number of rows is needed for the offset to go on
            // alternating into the next tile.
            double x = i * p + p / 2 + (j % 2 ? p / 2 : 0), y = j * p + p / 2;
            r.paint(oval(x, y, p / 2 - 0.8, p / 2 - 0.8), tone(k, rng));
            r.dome(x, y, p / 2 - 0.8, p / 2 - 0.8, 0.4, 0.75);
        }
    return finish(r, rng, 2, {4, 0.5});
}

Material floor_terrazzo(Rng &rng, const Look &k)
{
    // Stone chips set in polished cement.
    Relief r(k.a, 0.6);
    const uint32_t chips[4] = {k.b, k.c, lighter(k.a, 0.25), darker(k.a, 0.25)};
    // Chips are painted but not raised, so the surface stays at 0.6 throughout, as if ground flat.
    // Later chips may cover earlier ones.
    for (int i = 0; i < 150; i++) {
        double x = rng.range(0, TILE), y = rng.range(0, TILE), rad = rng.range(0.7, 2.2);
        std::vector<double> pts;
        int n = 4 + rng.below(3);
        double turn = rng.range(0, 6.3);
        // The corners, four to six of them, go round at equal angles and vary just in distance
        // from the centre. The outline is therefore irregular but cannot cross itself.
        for (int v = 0; v < n; v++) {
            double t = turn + v * 2 * M_PI / n, rr = rad * rng.range(0.6, 1.2);
            pts.push_back(x + rr * std::cos(t));
            pts.push_back(y + rr * std::sin(t));
        }
        r.paint(poly(pts), chips[rng.below(4)]);
    }
    return finish(r, rng, 2, {2, 0.3});
}

Material floor_carpet(Rng &rng, const Look &k)
{
    // Pile: every tuft a little higher or lower; a quiet motif in the weave
    // every `size` pixels.
    Surface s;
    Rng g(rng.next());
    std::vector<TileNoise> o = octaves(g, 6, 3);
    const int p = k.size;
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            // Distances from the middle of the motif's square. With size 12 the middle is at 6,
            // and n = 1 draws a diamond outline 3 steps out with a dot at its centre. Other values
            // of n give a small cross of five pixels. Size may not be 0 here, because the
            // remainder would divide by it.
            int mx = std::abs((x % p) - p / 2), my = std::abs((y % p) - p / 2);
            bool motif = k.n == 1 ? (mx + my == p / 4 || (mx == 0 && my == 0))
                                  : (mx + my <= 1);
            // Colour comes from three layers: motif or ground, smooth noise, and a checkerboard of
            // 2 by 2 tufts, 4 percent lighter and darker in turn. The height gets a fresh random
            // number for each pixel instead, which makes the pile rough; the motif lies 0.05
            // lower.
            uint32_t c = motif ? k.b : k.a;
            // Tufts in rows, each catching the light a little differently.
            double tuft = ((x / 2 + y / 2) % 2) ? 1.04 : 0.96;
            c = scaled(c, (0.9 + 0.2 * fractal(o, x, y)) * tuft);
            s.c(x, y) = c;
            s.h(x, y) = 0.5 + rng.range(-0.12, 0.12) + (motif ? -0.05 : 0);
        }
    grain(s, rng, 5);
    return {s, {2, 0.35}};
}

Material floor_cork(Rng &rng, const Look &k)
{
    // Cork granules, in squares of `size` with fine seams.
    Surface s;
    Rng g(rng.next());
    std::vector<TileNoise> fine = octaves(g, 24, 2), broad = octaves(g, 4, 2);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            // Fine noise counts three times as much as broad noise, so granules dominate and
            // larger patches merely tint them. The same v drives colour and height: at 0.3 or
            // below the colour is pure k.a, at 0.5 it is 0.36 of the way to k.b.
            double v = fractal(fine, x, y) * 0.75 + fractal(broad, x, y) * 0.25;
            s.c(x, y) = mix(k.a, k.b, std::clamp((v - 0.3) * 1.8, 0.0, 1.0));
            s.h(x, y) = 0.6 + (v - 0.5) * 0.2;
            // A size of 0 means no seams, and testing it first also keeps it out of the
            // remainders.
            if (k.size && (x % k.size == 0 || y % k.size == 0)) {
                s.c(x, y) = mix(s.c(x, y), k.c, 0.5);
                s.h(x, y) = 0.45;
            }
        }
    grain(s, rng, 4);
    return {s, {3, 0.45}};
}

Material floor_concrete(Rng &rng, const Look &k)
{
    // Cast floor: broad mottling, pores, a saw cut every `size` pixels.
    Surface s;
    Rng g(rng.next());
    std::vector<TileNoise> o = octaves(g, 3, 4);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            double v = fractal(o, x, y);
            // Stretches the middle of the noise range for contrast: 0.35 and below gives k.a, 0.5
            // gives about a third of k.b, and from about 0.8 it is k.b alone.
            s.c(x, y) = mix(k.a, k.b, std::clamp((v - 0.35) * 2.2, 0.0, 1.0));
            s.h(x, y) = 0.6;
        }
    for (int i = 0; i < 40; i++) {
        int x = rng.below(TILE), y = rng.below(TILE);
        s.c(x, y) = mix(s.c(x, y), k.c, 0.6);
        s.h(x, y) = 0.45;
    }
    // Size 0 leaves the floor uncut. The test is needed for more than that: with a step of 0 the
    // loop over c would not end. Where two cuts cross, the pixel is mixed towards k.c more than
    // once and comes out darker.
    if (k.size)
        for (int i = 0; i < TILE; i++)
            for (int c = 0; c < TILE; c += k.size) {
                s.c(c, i) = mix(s.c(c, i), k.c, 0.7);
                s.h(c, i) = 0.3;
                s.c(i, c) = mix(s.c(i, c), k.c, 0.7);
                s.h(i, c) = 0.3;
            }
    grain(s, rng, 3);
    return {s, {3, 0.45}};
}

namespace {

// Stones of a Stones map: each its own tone, rounded at its border, grout
// between.
Material stonework(Rng &rng, const Look &k, const Stones &st, double grout, double round,
                   double texture)
{
    Surface s;
    // One tone a stone, drawn before the pixels are visited, so that a stone has the same colour
    // all over. The map's id then picks the tone.
    std::vector<uint32_t> tones(size_t(st.count));
    for (uint32_t &t : tones)
        t = tone(k, rng);
    Rng g(rng.next());
    std::vector<TileNoise> o = octaves(g, 8, 3);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            size_t i = size_t(y * TILE + x);
            double b = st.border[i];
            // Pixels nearer to a border than `grout` become joint, low and plain. They skip the
            // noise below, and callers that add texture later recognise them by this height of
            // 0.1.
            if (b < grout) {
                s.c(x, y) = k.c;
                s.h(x, y) = 0.1;
                continue;
            }
            double t = fractal(o, x, y);
            s.c(x, y) = scaled(tones[size_t(st.id[i])], 1 + texture * (t - 0.5));
            // The square root makes a stone rise steeply at its edge and flatten towards the top.
            // With grout 0.8 and round 2.5 the height, before texture, is 0.25 at the joint, 0.5
            // at a distance of 1.425 and 0.75 from 3.3 inwards.
            double up = std::min(1.0, (b - grout) / round);
            s.h(x, y) = 0.25 + 0.5 * std::sqrt(up) + texture * 0.3 * (t - 0.5);
        }
    grain(s, rng, 3);
    return {s, {4, 0.55}};
}

} // namespace

Material floor_flagstones(Rng &rng, const Look &k)
{
    // The stones floors go by the Look's n and leave its size unused. The three last numbers are
    // grout, rounding and texture, the strongest texture of the three floors laid this way here.
    return stonework(rng, k, stones(rng, k.n, 17), 0.8, 2.5, 0.25);
}

Material floor_cobbles(Rng &rng, const Look &k)
{
    // Rounding over 4 pixels means that full height is reached 4.9 from the border. Stones smaller
    // than that have no flat top and look like round heads.
    return stonework(rng, k, stones(rng, k.n, 9), 0.9, 4.0, 0.15);
}

Material floor_gravel(Rng &rng, const Look &k)
{
    // Thinner joints and a short rounding of 2 pixels, so that small pebbles still rise to full
    // height 2.7 from their border.
    return stonework(rng, k, stones(rng, k.n, 4.5), 0.7, 2.0, 0.1);
}

Material floor_bond(Rng &rng, const Look &k)
{
    // Slabs or bricks in running bond: `size` high, twice (n = 2) or three
    // times (n = 3) as long, every row shifted by half a slab.
    const double h = k.size, w = k.size * k.n;
    Relief r(k.c, 0.1);
    // A shifted row starts half a slab outside the tile, so that its left end is covered. With
    // slabs of 16 they begin at -8, 8, 24 and 40.
    for (int j = 0; j < TILE / k.size; j++)
        for (double x = (j % 2) ? -w / 2 : 0; x < TILE; x += w) {
            uint32_t c = tone(k, rng);
            r.paint(rect(x + 0.8, j * h + 0.8, w - 1.6, h - 1.6), c);
            r.pillow(x + 0.8, j * h + 0.8, w - 1.6, h - 1.6, 1.6, 0.35, 0.72);
        }
    Surface s = r.bake();
    Rng g(rng.next());
    std::vector<TileNoise> o = octaves(g, 6, 3);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++)
            if (s.h(x, y) > 0.3)
                s.c(x, y) = scaled(s.c(x, y), 0.93 + 0.14 * fractal(o, x, y));
    grain(s, rng, 3);
    return {s, {4, 0.5}};
}

Material floor_diamond_plate(Rng &rng, const Look &k)
{
    const double p = k.size;
    Relief r(k.a, 0.5);
    for (int j = 0; j < TILE / k.size; j++)
        for (int i = 0; i < TILE / k.size; i++) {
            double cx = i * p + p / 2, cy = j * p + p / 2, a = (i + j) % 2 ? 0.7 : -0.7;
            // One shape serves for both colour and height, so the two cannot drift apart. Save and
            // restore keep the turn of 0.7 radians, about 40 degrees, from affecting what is drawn
            // next; the path built in between survives the restore.
            Relief::Shape bar = [=](cairo_t *cr) {
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, a);
                rounded_rect(cr, -p * 0.36, -1.3, p * 0.72, 2.6, 1.3);
                cairo_restore(cr);
            };
            r.paint(bar, k.b);
            r.raise(bar, 0.85);
        }
    Surface s = r.bake();
    // Softened before the grain goes on, because the other way round the grain would be blurred as
    // well.
    soften(s, 1);
    grain(s, rng, 2);
    return {s, {5, 0.6}};
}

Material floor_studs(Rng &rng, const Look &k)
{
    // Rubber matting with round studs.
    const double p = k.size;
    Relief r(k.a, 0.45);
    for (int j = 0; j < TILE / k.size; j++)
        for (int i = 0; i < TILE / k.size; i++) {
            // One stud in the middle of each square, so it stays clear of the tile's edge. With
            // size 8 the radius is 2.4, which leaves 3.2 between neighbours.
            double cx = i * p + p / 2, cy = j * p + p / 2;
            r.paint(oval(cx, cy, p * 0.3, p * 0.3), k.b);
            r.dome(cx, cy, p * 0.3, p * 0.3, 0.5, 0.8);
        }
    Surface s = r.bake();
    grain(s, rng, 2);
    return {s, {4, 0.6}};
}

Material floor_grating(Rng &rng, const Look &k)
{
    // A steel grating over a dark pit: bars every `size` pixels.
    const double p = k.size;
    Relief r(k.c, 0.0);
    // Bars are 2.6 wide whatever the size, so size 8 leaves holes of 5.4 at height 0. The two
    // directions differ a little in tone and height to stay distinct where they cross.
    for (int i = 0; i < TILE / k.size; i++) {
        r.fill(rect(i * p, -1, 2.6, TILE + 2), k.a, 0.75);
        r.fill(rect(-1, i * p, TILE + 2, 2.6), k.b, 0.7);
    }
    Surface s = r.bake();
    grain(s, rng, 2);
    return {s, {3, 0.4}};
}

Material floor_marble(Rng &rng, const Look &k)
{
    // Slabs of `size` with veins that wander across the tile.
    Surface s;
    Rng g(rng.next());
    std::vector<TileNoise> o = octaves(g, 3, 4);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            double t = fractal(o, x, y);
            // The veins follow a slanting wave bent by noise. Its factors are whole numbers on
            // purpose: 48 pixels across add one full turn and 48 down add two, so the veins meet
            // at the tile's edges.
            double v = std::sin(2 * M_PI * (x + 2.0 * y) / TILE + 7 * t);
            // Thin lines where the wave passes through zero: the sixth power gives 1 at v = 0,
            // about 0.26 at 0.2 and less than 0.02 at 0.5.
            double vein = std::pow(1 - std::fabs(v), 6);
            s.c(x, y) = mix(mix(k.a, k.b, t * 0.4), k.c, vein * 0.8);
            s.h(x, y) = 0.65;
            if (k.size && (x % k.size == 0 || y % k.size == 0)) {
                s.c(x, y) = mix(s.c(x, y), k.c, 0.4);
                s.h(x, y) = 0.4;
            }
        }
    grain(s, rng, 2);
    return {s, {3, 0.45}};
}

Material floor_slate(Rng &rng, const Look &k)
{
    // Riven slate laid as crazy paving, its cleft running across each slab.
    Material m = stonework(rng, k, stones(rng, k.n, 13, 1.6, 1.0), 0.8, 1.5, 0.1);
    Surface &s = m.surface;
    Rng g(rng.next());
    std::vector<TileNoise> along = octaves(g, 12, 2);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++)
            if (s.h(x, y) > 0.2) {
                double t = fractal(along, x * 0.25, y);
                s.c(x, y) = scaled(s.c(x, y), 0.92 + 0.16 * t);
                s.h(x, y) += (t - 0.5) * 0.15;
            }
    return m;
}

Material floor_weave(Rng &rng, const Look &k)
{
    // Sisal: squares of `size` with three strands each, across and along in turn.
    const int bs = k.size;
    const double sw = bs / 3.0;
    Surface s;
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            bool across = ((x / bs) + (y / bs)) % 2;
            // Place within a strand, from 0 at one edge towards 1 at the other. With size 12 a
            // strand is 4 wide, and its third pixel, at 0.5, gets the full ridge. Three strands
            // fill a square exactly, so the remainder can be taken from the tile's own x or y. The
            // squares across the tile must be even in number for the weave to alternate over its
            // edge.
            double f = across ? std::fmod(y, sw) / sw : std::fmod(x, sw) / sw;
            double along = across ? x : y;
            double ridge = std::sin(M_PI * f);
            double fibre = 0.5 + 0.5 * std::sin(along * 1.3 + (across ? y : x) * 0.7);
            s.c(x, y) = scaled(mix(k.a, k.b, fibre * 0.5), 0.8 + 0.25 * ridge);
            s.h(x, y) = 0.35 + 0.4 * ridge;
        }
    grain(s, rng, 4);
    return {s, {3, 0.5}};
}

Material floor_tatami(Rng &rng, const Look &k)
{
    // Two rush mats side by side, edged with cloth along their long sides.
    Surface s;
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            // Two mats of 24. The cloth covers columns 0 to 2 and 21 to 23, so where two mats meet
            // the bands join into one 6 wide.
            int mx = x % 24;
            bool edge = mx < 3 || mx > 20;
            // Repeats every 3 rows, with values of 0.5, 0.93 and 0.07: single strands of rush. As
            // 48 is a multiple of 3 they run on into the next tile.
            double rush = 0.5 + 0.5 * std::sin(y * M_PI / 1.5);
            if (edge) {
                s.c(x, y) = k.c;
                s.h(x, y) = 0.6;
            } else {
                s.c(x, y) = mix(k.a, k.b, rush * 0.6);
                s.h(x, y) = 0.62 + rush * 0.08;
            }
            // Comes after the heights above because it overrides them: a shallow groove at the
            // line between cloth and rush. The colour is left alone.
            if (mx == 3 || mx == 21)
                s.h(x, y) = 0.45;
        }
    grain(s, rng, 3);
    return {s, {3, 0.45}};
}

Material floor_flecks(Rng &rng, const Look &k)
{
    // Flecked linoleum, flat and calm.
    Surface s;
    Rng g(rng.next());
    std::vector<TileNoise> o = octaves(g, 4, 3);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            s.c(x, y) = scaled(k.a, 0.95 + 0.1 * fractal(o, x, y));
            s.h(x, y) = 0.6;
        }
    for (int i = 0; i < 90; i++) {
        double x = rng.range(0, TILE), y = rng.range(0, TILE);
        // Thirty of the ninety flecks take k.c and sixty take k.b. They change the colour but not
        // the height, so the floor remains smooth.
        uint32_t c = i % 3 == 0 ? k.c : k.b;
        int len = 1 + rng.below(2);
        for (int d = 0; d < len; d++)
            s.c(int(x) + d, int(y)) = c;
    }
    grain(s, rng, 2);
    return {s, {2, 0.3}};
}

Material floor_mosaic(Rng &rng, const Look &k)
{
    // Small glass squares of `size`, each its own shade between the two tones.
    const int p = k.size;
    Relief r(k.c, 0.15);
    for (int j = 0; j < TILE / p; j++)
        for (int i = 0; i < TILE / p; i++) {
            // The extra brightness factor lets single pieces go up to a tenth beyond the two
            // tones, for the glitter of glass.
            uint32_t c = scaled(tone(k, rng), rng.range(0.9, 1.1));
            r.paint(rect(i * p + 0.7, j * p + 0.7, p - 1.4, p - 1.4), c);
            // Raised flat, without pillow or dome, so the pieces keep sharp edges. With size 6 the
            // glass is 4.6 wide and the joint 1.4.
            r.raise(rect(i * p + 0.7, j * p + 0.7, p - 1.4, p - 1.4), 0.7);
        }
    return finish(r, rng, 2, {4, 0.5});
}

// ---- walls ----

Material wall_bricks(Rng &rng, const Look &k)
{
    // Bricks `size` high and twice as long in running bond, in mortar.
    const double h = k.size, w = 2 * k.size;
    Relief r(k.c, 0.15);
    // The same layout as floor_bond with n = 2, and the same conditions: twice `size` has to
    // divide 48, and the rows should be even in number.
    for (int j = 0; j < TILE / k.size; j++)
        for (double x = (j % 2) ? -w / 2 : 0; x < TILE; x += w) {
            uint32_t c = tone(k, rng);
            r.paint(rect(x + 1, j * h + 1, w - 2, h - 2), c);
            r.pillow(x + 1, j * h + 1, w - 2, h - 2, 2.0, 0.35, 0.8);
            // Half of the bricks get a dark fleck, kept 3 pixels inside the brick. The size has to
            // be more than 6 for that range to exist: with size 8 the fleck lies 3 to 5 down and 3
            // to 13 along.
            if (rng.uniform() < 0.5)
                r.paint(oval(x + rng.range(3, w - 3), j * h + rng.range(3, h - 3), 1.2, 0.8), darker(c, 0.2));
        }
    Material m = finish(r, rng, 4, {6, 0.8});
    return m;
}

Material wall_panels(Rng &rng, const Look &k)
{
    // A framed wooden panel: a raised field in a moulded frame.
    Relief r(k.a, 0.6, false);
    // The grain goes on first, over the whole cell; the panel drawn next hides its middle and
    // leaves it on the frame.
    for (int i = 0; i < 6; i++)
        r.stroke(segment(0, 4 + i * 8, TILE, 4 + i * 8 + rng.range(-1, 1)), 0.6, mix(k.a, k.c, 0.2), -1);
    // Works from the outside in: a dark sunk square from 7 to 41, then the field from 10 to 38
    // over it. What stays visible of the first is a groove 3 pixels wide round the field.
    r.fill(round_rect(7, 7, 34, 34, 2), mix(k.a, k.c, 0.5), 0.45);
    r.paint(round_rect(10, 10, 28, 28, 2), k.b);
    r.pillow(10, 10, 28, 28, 4, 0.5, 0.8);
    for (int i = 0; i < 4; i++)
        r.stroke(segment(13, 15 + i * 6, 35, 14 + i * 6), 0.6, mix(k.b, k.c, 0.25), -1);
    return finish(r, rng, 3, {6, 0.75});
}

Material wall_glazed(Rng &rng, const Look &k)
{
    // Glazed tiles of `size`; with n = 1 a small flower where four tiles meet.
    const int s = k.size;
    Relief r(k.c, 0.2);
    for (int j = 0; j < TILE / s; j++)
        for (int i = 0; i < TILE / s; i++) {
            r.paint(round_rect(i * s + 1, j * s + 1, s - 2, s - 2, 2), scaled(k.a, rng.range(0.95, 1.03)));
            r.pillow(i * s + 1, j * s + 1, s - 2, s - 2, 2.5, 0.4, 0.8);
        }
    // Flowers wait until the tiles are finished. A flower lies on the corners of four tiles, and a
    // tile drawn later would paint over part of it.
    if (k.n == 1)
        for (int j = 0; j < TILE / s; j++)
            for (int i = 0; i < TILE / s; i++) {
                double cx = i * s, cy = j * s;
                for (int p = 0; p < 4; p++) {
                    // The quarter turn sets the petals on the diagonals, one on each of the four
                    // tiles. The centre has a fixed yellow that does not come from the Look.
                    double t = p * M_PI / 2 + M_PI / 4;
                    r.fill(oval(cx + 2.6 * std::cos(t), cy + 2.6 * std::sin(t), 2.0, 2.0), k.b, 0.8);
                }
                r.fill(oval(cx, cy, 1.3, 1.3), 0xF2C24A, 0.85);
            }
    return finish(r, rng, 2, {6, 0.75});
}

Material wall_ashlar(Rng &rng, const Look &k)
{
    // Dressed stone blocks in courses of different heights.
    Relief r(k.c, 0.15);
    // Top and height of each course. The heights add up to 48, and each top is the sum of the
    // heights before it; both have to be kept when a course is changed.
    const double courses[][2] = {{0, 14}, {14, 18}, {32, 16}};
    for (int j = 0; j < 3; j++) {
        double y = courses[j][0], h = courses[j][1];
        double x = rng.range(0, 16);
        double start = x;
        // Lays blocks over exactly one tile's width from a random start, so that the last one ends
        // where the first begins.
        while (x < start + TILE) {
            double w = std::min(rng.range(14, 26), start + TILE - x);
            // A rest of less than 8 is added to the current block, so no sliver is left over. With
            // 30 to go and a width of 25, the block takes all 30.
            if (start + TILE - x - w < 8)
                w = start + TILE - x;
            r.paint(rect(x + 1, y + 1, w - 2, h - 2), tone(k, rng));
            r.pillow(x + 1, y + 1, w - 2, h - 2, 3, 0.35, 0.8);
            x += w;
        }
    }
    Surface s = r.bake();
    Rng g(rng.next());
    std::vector<TileNoise> o = octaves(g, 8, 2);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++)
            if (s.h(x, y) > 0.3) {
                double t = fractal(o, x, y);
                s.c(x, y) = scaled(s.c(x, y), 0.9 + 0.2 * t);
                s.h(x, y) += (t - 0.5) * 0.2;
            }
    grain(s, rng, 3);
    return {s, {6, 0.75}};
}

Material wall_fieldstone(Rng &rng, const Look &k)
{
    Material m = stonework(rng, k, stones(rng, k.n, 13), 1.2, 5.0, 0.2);
    // stonework returns a finish meant for floors, which is replaced by one for walls.
    m.finish = {7, 0.8};
    return m;
}

Material wall_logs(Rng &rng, const Look &k)
{
    // Round logs laid one on the other, `size` thick.
    Surface s;
    Rng g(rng.next());
    std::vector<TileNoise> bark = octaves(g, 12, 2);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            // Place across a log, from 0 at its top edge to just under 1. The sine of it is then
            // not negative, which the square root below relies on.
            double f = double(y % k.size) / k.size;
            double round = std::sin(M_PI * f);
            double b = fractal(bark, x * 0.4, y * 2);
            s.c(x, y) = scaled(mix(k.a, k.b, b), 0.75 + 0.3 * round);
            s.h(x, y) = 0.15 + 0.7 * std::sqrt(round) + (b - 0.5) * 0.1;
            // Darkens the line between two logs. With size 12 that is one row, the first; with
            // size 16 it is rows 0, 1 and 15.
            if (f < 0.08 || f > 0.92)
                s.c(x, y) = k.c;
        }
    grain(s, rng, 3);
    return {s, {6, 0.75}};
}

Material wall_hedge(Rng &rng, const Look &k)
{
    Relief r(k.c, 0.2);
    // Sixty overlapping tufts, the later ones over the earlier, with the dark ground showing
    // through wherever none falls.
    for (int i = 0; i < 60; i++) {
        double x = rng.range(0, TILE), y = rng.range(0, TILE), rad = rng.range(3.5, 6);
        r.paint(oval(x, y, rad, rad * 0.8), tone(k, rng));
        r.dome(x, y, rad, rad * 0.8, 0.3, 0.85);
    }
    // n is the number of flowers, and 0 gives a plain hedge. They alternate between two fixed
    // colours and sit at 0.9, just above the tops of the leaves at 0.85.
    for (int i = 0; i < k.n; i++) {
        double x = rng.range(0, TILE), y = rng.range(0, TILE);
        r.fill(oval(x, y, 1.6, 1.6), i % 2 ? 0xFFE27A : 0xFFA8C8, 0.9);
    }
    return finish(r, rng, 4, {6, 0.8});
}

Material wall_toy_bricks(Rng &rng, const Look &k)
{
    // A building brick seen from above: four studs.
    Relief r(k.a, 0.55, false);
    for (int j = 0; j < 2; j++)
        for (int i = 0; i < 2; i++) {
            // Studs at 13 and 35, which leaves 13 pixels to the border on both sides. The whole
            // drawing fits inside one cell, so a cell looks like one brick.
            double cx = 13 + i * 22, cy = 13 + j * 22;
            r.paint(oval(cx, cy, 7.5, 7.5), lighter(k.a, 0.1));
            r.raise(oval(cx, cy, 7.5, 7.5), 0.85);
            r.stroke(oval(cx, cy, 7.5, 7.5), 0.8, darker(k.a, 0.15), -1);
            r.paint(oval(cx - 1, cy - 1.5, 3.5, 2.2), lighter(k.a, 0.35), 0.7);
        }
    return finish(r, rng, 2, {6, 0.8});
}

Material wall_books(Rng &rng, const Look &k)
{
    // Two shelves of books: spines of many colours on dark wood.
    Relief r(k.c, 0.1);
    const uint32_t spines[] = {0xB83A3A, 0x3A5AB0, 0x3A8A50, 0xD8D0C0, 0x7A4AA0, 0x8A2A3A, 0x2A7A8A};
    for (int shelf = 0; shelf < 2; shelf++) {
        double y = shelf * 24, x = 0;
        // Books are added until the shelf is full, the last one cut to the space that remains.
        // Stopping half a pixel early keeps a rounding remainder from becoming another book.
        while (x < TILE - 0.5) {
            double w = std::min(rng.range(4, 7), TILE - x);
            double h = rng.range(15, 20);
            uint32_t c = mix(spines[rng.below(7)], k.a, 0.2);
            // Books stand on the line y + 21 and differ at the top: heights of 15 to 20 put their
            // tops 6 to 1 pixels below the shelf's upper limit.
            r.paint(rect(x + 0.4, y + 21 - h, w - 0.8, h), c);
            r.pillow(x + 0.4, y + 21 - h, w - 0.8, h, 1.5, 0.4, 0.75);
            r.paint(rect(x + 1, y + 23.5 - h, w - 2, 1), lighter(c, 0.5));
            x += w;
        }
        // The board comes after its books and stands out further than they do, 0.85 against 0.75.
        r.fill(rect(0, y + 21, TILE, 3), k.b, 0.85);
    }
    return finish(r, rng, 2, {5, 0.7});
}

Material wall_steel(Rng &rng, const Look &k)
{
    // Riveted plates.
    Relief r(k.a, 0.6);
    // One seam across the middle; the seams of the lower row, at 12 and 36, are shifted by 12
    // against the one at 24 above. The rivets listed below lie 4 pixels to either side of these
    // seams, so the two lists have to change together.
    r.stroke(segment(0, 24, TILE, 24), 1.2, k.c, 0.3);
    r.stroke(segment(24, 0, 24, 24), 1.2, k.c, 0.3);
    r.stroke(segment(12, 24, 12, TILE), 1.2, k.c, 0.3);
    r.stroke(segment(36, 24, 36, TILE), 1.2, k.c, 0.3);
    const double rivets[][2] = {{4, 4}, {20, 4}, {28, 4}, {44, 4}, {4, 20}, {20, 20}, {28, 20}, {44, 20},
                                {8, 28}, {16, 28}, {32, 28}, {40, 28}, {8, 44}, {16, 44}, {32, 44}, {40, 44}};
    for (auto &p : rivets) {
        r.paint(oval(p[0], p[1], 1.8, 1.8), k.b);
        r.dome(p[0], p[1], 1.8, 1.8, 0.6, 0.95);
    }
    Surface s = r.bake();
    // A soft light from above, from 1.06 in the top row to about 0.94 in the last. The product
    // with 0.12 is formed first, so the division by TILE is not one of integers.
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++)
            s.c(x, y) = scaled(s.c(x, y), 1.06 - 0.12 * y / TILE);
    grain(s, rng, 2);
    return {s, {6, 0.8}};
}

Material wall_stripes(Rng &rng, const Look &k)
{
    // Striped wallpaper: broad stripes of `size` in two tones, a pinstripe.
    Relief r(k.a, 0.6);
    // Only even stripes are painted; the odd ones are the ground showing through. The stripes
    // should be even in number, or two painted ones meet at the edge: size 8 gives six, size 16
    // just three.
    for (int i = 0; i < TILE / k.size; i += 2)
        r.paint(rect(i * k.size, -1, k.size, TILE + 2), k.b);
    for (int i = 0; i < TILE / k.size; i++)
        r.stroke(segment(i * k.size + 0.5, -1, i * k.size + 0.5, TILE + 1), 0.8, k.c, 0.55);
    Surface s = r.bake();
    Rng g(rng.next());
    std::vector<TileNoise> o = octaves(g, 12, 2);
    // The noise goes into the height and not the colour, so the paper looks slightly uneven in the
    // light while its stripes stay clean.
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++)
            s.h(x, y) += (fractal(o, x, y) - 0.5) * 0.1;
    grain(s, rng, 2);
    return {s, {6, 0.75}};
}

Material wall_damask(Rng &rng, const Look &k)
{
    // Wallpaper with a motif every `size` pixels, rows offset by half.
    Relief r(k.a, 0.6);
    const double p = k.size;
    for (int j = 0; j < TILE / k.size; j++)
        for (int i = 0; i < TILE / k.size; i++) {
            double cx = i * p + (j % 2 ? p / 2 : 0), cy = j * p + p / 2;
            // Two slim diamonds, one upright and one lying, make a four-pointed star. With size 16
            // the arms are 5.1 long and 1.9 wide. The shifted rows need an even number of rows to
            // alternate across the edge.
            double a = p * 0.32, b = p * 0.12;
            r.fill(poly({cx, cy - a, cx + b, cy, cx, cy + a, cx - b, cy}), k.b, 0.68);
            r.fill(poly({cx - a, cy, cx, cy - b, cx + a, cy, cx, cy + b}), k.b, 0.68);
            r.fill(oval(cx, cy, 1.4, 1.4), k.c, 0.7);
        }
    return finish(r, rng, 2, {6, 0.75});
}

Material wall_beadboard(Rng &rng, const Look &k)
{
    // Painted tongue-and-groove boards `size` wide with a bead along each.
    Surface s;
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            // Column 0 of a board is the groove, columns 1 and 2 the bead, the rest the flat face.
            // The half in the sine makes both bead columns equally high, about 0.69, just above
            // the face at 0.65.
            int m = x % k.size;
            double h = 0.65;
            uint32_t c = k.a;
            if (m == 0) {
                h = 0.2;
                c = k.c;
            } else if (m <= 2) {
                h = 0.55 + 0.2 * std::sin(M_PI * (m - 0.5) / 2);
                c = k.b;
            }
            s.c(x, y) = c;
            s.h(x, y) = h;
        }
    grain(s, rng, 2);
    return {s, {6, 0.75}};
}

Material wall_glass_blocks(Rng &rng, const Look &k)
{
    // Glass blocks of `size`: each lit through, brightest at its middle.
    const int p = k.size;
    Surface s;
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            int mx = x % p, my = y % p;
            // Mortar along the first row and column of a block is enough, as the next block brings
            // the line on its other side.
            if (mx == 0 || my == 0) {
                s.c(x, y) = k.c;
                s.h(x, y) = 0.2;
                continue;
            }
            // Offsets from the block's middle, scaled so that its edges lie at -1 and 1. The light
            // fades with the round distance r, with faint rings from the cosine. The height goes
            // by the larger offset instead and so follows the square outline.
            double dx = (mx - p / 2.0) / (p / 2.0), dy = (my - p / 2.0) / (p / 2.0);
            double r = std::sqrt(dx * dx + dy * dy);
            double ripple = 0.5 + 0.5 * std::cos(r * 9);
            s.c(x, y) = mix(k.a, k.b, std::clamp(1 - r * 0.8 + 0.15 * ripple, 0.0, 1.0));
            double edge = std::max(std::fabs(dx), std::fabs(dy));
            // Flat at 0.75 over the inner three quarters, then falling to the rim. With size 16,
            // column 1 has an offset of 0.875 and a height of 0.55.
            s.h(x, y) = 0.75 - std::max(0.0, edge - 0.75) * 1.6;
        }
    grain(s, rng, 2);
    return {s, {6, 0.7}};
}

Material wall_timber(Rng &rng, const Look &k)
{
    // Half-timbering: dark posts and rails, rough plaster between them.
    Relief r(k.b, 0.55);
    Rng g(rng.next());
    // The posts are centred on 0 and 24, so half of the first lies outside the tile. It comes out
    // whole where one cell's wall meets the next.
    for (double x : {0.0, 24.0})
        r.fill(rect(x - 2.5, -1, 5, TILE + 2), k.a, 0.8);
    for (double y : {0.0, 24.0})
        r.fill(rect(-1, y - 2, TILE + 2, 4), k.a, 0.78);
    for (int i = 0; i < 8; i++)
        r.stroke(segment(i * 6 + 2, -1, i * 6 + 2 + rng.range(-0.5, 0.5), TILE + 1), 0.4,
                 mix(k.a, k.c, 0.3), -1);
    Surface s = r.bake();
    std::vector<TileNoise> o = octaves(g, 12, 2);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++)
            if (s.h(x, y) < 0.7) {
                double t = fractal(o, x, y);
                s.c(x, y) = scaled(s.c(x, y), 0.94 + 0.1 * t);
                s.h(x, y) += (t - 0.5) * 0.15;
            }
    grain(s, rng, 2);
    return {s, {6, 0.75}};
}

Material wall_bamboo(Rng &rng, const Look &k)
{
    // Bamboo canes `size` thick, side by side, with their knots.
    Surface s;
    std::vector<int> knots;
    // Picks where the knots of each cane lie before the pixels are drawn. There is one entry per
    // whole cane, and x / k.size indexes it below, so `size` has to divide 48.
    for (int i = 0; i < TILE / k.size; i++)
        knots.push_back(rng.below(TILE));
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            int cane = x / k.size;
            double f = (x % k.size + 0.5) / k.size;
            double round = std::sin(M_PI * f);
            // Distance from the middle between two knots, which follow each other every 24 rows.
            // The remainder is taken twice to stay positive above the first knot. It gives 12 at
            // the knot itself and 11 one row to either side, so a knot is three rows high and a
            // cane has two in the tile.
            int dk = std::abs(((y - knots[size_t(cane)]) % 24 + 24) % 24 - 12);
            bool knot = dk >= 11;
            uint32_t c = scaled(mix(k.a, k.b, f), 0.7 + 0.35 * round);
            if (knot)
                c = mix(c, k.c, 0.6);
            s.c(x, y) = c;
            s.h(x, y) = 0.15 + 0.65 * std::sqrt(round) + (knot ? 0.1 : 0);
        }
    grain(s, rng, 2);
    return {s, {6, 0.75}};
}

Material wall_corrugated(Rng &rng, const Look &k)
{
    // Corrugated sheet with ribs every `size` pixels, rusting in patches.
    Surface s;
    Rng g(rng.next());
    std::vector<TileNoise> o = octaves(g, 4, 3);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            double rib = 0.5 + 0.5 * std::sin(2 * M_PI * x / k.size);
            // Rust begins where the noise passes 0.6: a value of 0.7 gives 0.3. The limit of 0.8
            // lets some metal show even in the worst patches. The height takes no part in it, so
            // the ribs run through the rust unchanged.
            double rust = std::clamp((fractal(o, x, y) - 0.6) * 3, 0.0, 0.8);
            s.c(x, y) = mix(k.a, k.b, rust);
            s.h(x, y) = 0.3 + 0.45 * rib;
        }
    grain(s, rng, 3);
    return {s, {5, 0.8}};
}

Material wall_cupboards(Rng &rng, const Look &k)
{
    // Two cupboard doors a cell, each with a sunk panel and a knob.
    Relief r(k.c, 0.2, false);
    for (int d = 0; d < 2; d++) {
        double x = d * 24;
        r.fill(rect(x + 1, 1, 22, 46), k.a, 0.75);
        r.paint(rect(x + 5, 6, 14, 36), k.b);
        r.raise(rect(x + 5, 6, 14, 36), 0.55);
        r.pillow(x + 7, 8, 10, 32, 2, 0.55, 0.7);
        // The knobs sit on the sides where the doors meet: at 20 on the left door and 28 on the
        // right one, 4 pixels from the line at 24.
        double kx = d ? x + 4 : x + 20;
        r.paint(oval(kx, 24, 2, 2), 0xD8C8A0);
        r.dome(kx, 24, 2, 2, 0.8, 1.0);
    }
    return finish(r, rng, 2, {6, 0.75});
}

Material wall_curtain(Rng &rng, const Look &k)
{
    // Heavy curtains in folds.
    Surface s;
    double phase[3] = {rng.range(0, 6), rng.range(0, 6), rng.range(0, 6)};
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            double t = 2 * M_PI * x / TILE;
            // Three waves with 4, 6 and 2 whole turns across the tile, so the folds join at its
            // edges whatever the phases are. The weights add up to 1, which keeps the sum between
            // -1 and 1 and the next line's result between 0 and 1. Nothing depends on y, so the
            // folds hang straight.
            double f = 0.5 * std::sin(t * 4 + phase[0]) + 0.3 * std::sin(t * 6 + phase[1]) +
                       0.2 * std::sin(t * 2 + phase[2]);
            f = 0.5 + 0.5 * f;
            s.c(x, y) = scaled(mix(k.b, k.a, f), 0.75 + 0.35 * f);
            s.h(x, y) = 0.3 + 0.45 * f;
        }
    grain(s, rng, 2);
    return {s, {5, 0.6}};
}

Material wall_quilted(Rng &rng, const Look &k)
{
    // Padding tufted into diamonds, a button at every corner.
    const double p = k.size;
    Relief r(k.c, 0.2);
    // The layout of floor_harlequin, begun a step outside the tile for the diamonds cut by the
    // border. The domes reach 0.8 of the way to the corners, which leaves the corners low for the
    // buttons.
    for (int j = -1; j <= TILE / k.size; j++)
        for (int i = -1; i <= TILE / k.size; i++)
            for (int half = 0; half < 2; half++) {
                double cx = i * p + half * p / 2, cy = j * p + half * p / 2, h = p / 2 - 0.5;
                r.paint(poly({cx, cy - h, cx + h, cy, cx, cy + h, cx - h, cy}), tone(k, rng, 0.4));
                r.dome(cx, cy, h * 0.8, h * 0.8, 0.4, 0.85);
            }
    // A second pass, because a corner belongs to four diamonds and the later ones would cover a
    // button drawn with the first. The buttons are half a step beside the centres, pressed in to
    // 0.3.
    for (int j = 0; j < TILE / k.size; j++)
        for (int i = 0; i < TILE / k.size; i++)
            for (int half = 0; half < 2; half++) {
                double cx = i * p + half * p / 2 + p / 2, cy = j * p + half * p / 2;
                r.fill(oval(cx, cy, 1.5, 1.5), darker(k.a, 0.3), 0.3);
            }
    return finish(r, rng, 2, {5, 0.7});
}

Material wall_pipes(Rng &rng, const Look &k)
{
    // Pipes along a dark wall, held by brackets.
    Relief r(k.c, 0.3);
    const double ys[3] = {8, 22, 38}, ws[3] = {7, 5, 8};
    for (int i = 0; i < 3; i++) {
        uint32_t c = i == 1 ? k.b : k.a;
        double y = ys[i], w = ws[i];
        // Builds the round of a pipe from five strips, one inside the other, each narrower,
        // lighter and higher than the last. For the pipe 7 thick the innermost strip is 1.4 wide,
        // with brightness 1.18 and height 0.85. The order matters, as the wide strips would hide
        // the narrow ones.
        for (int step = 0; step < 5; step++) {
            double in = step * w / 10;
            r.fill(rect(-1, y - w / 2 + in, TILE + 2, w - 2 * in),
                   scaled(c, 0.7 + 0.12 * step), 0.45 + 0.1 * step);
        }
        r.paint(rect(-1, y - w / 2 + 1.2, TILE + 2, 1), lighter(c, 0.4), 0.7);
        // Brackets at 6, 22 and 38, a different place for each pipe. They are drawn over the
        // finished pipe and stand highest, at 0.95.
        double bx = i * 16 + 6;
        r.fill(rect(bx, y - w / 2 - 1, 3, w + 2), mix(k.c, 0x9AA0A8, 0.6), 0.95);
    }
    return finish(r, rng, 2, {5, 0.7});
}

Material wall_ivy(Rng &rng, const Look &k)
{
    // A wooden trellis with ivy climbing it.
    Relief r(k.c, 0.3);
    // Slats in both diagonals, 24 apart. They start well outside the tile so that its corners get
    // their share, and since 24 divides 48 the lattice runs on from cell to cell.
    for (int i = -2; i < 4; i++) {
        r.stroke(segment(i * 24, 0, i * 24 + 48, 48), 3, k.b, 0.6);
        r.stroke(segment(i * 24 + 48, 0, i * 24, 48), 3, k.b, 0.6);
    }
    // Leaves come after the lattice and rise above it, up to 0.85 against 0.6, so the ivy seems to
    // grow in front.
    for (int i = 0; i < 34; i++) {
        double x = rng.range(0, TILE), y = rng.range(0, TILE), s = rng.range(2.5, 4);
        uint32_t c = mix(k.a, lighter(k.a, 0.3), rng.uniform());
        r.paint(poly({x, y - s, x + s, y - s * 0.2, x + s * 0.5, y + s, x - s * 0.5, y + s, x - s, y - s * 0.2}), c);
        r.dome(x, y, s, s, 0.5, 0.85);
    }
    return finish(r, rng, 3, {6, 0.75});
}

Material wall_stucco(Rng &rng, const Look &k)
{
    // Rough plaster, a crack or two.
    Surface s;
    Rng g(rng.next());
    std::vector<TileNoise> o = octaves(g, 8, 3);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            double t = fractal(o, x, y);
            s.c(x, y) = mix(k.a, k.b, std::clamp((t - 0.3) * 1.5, 0.0, 1.0));
            s.h(x, y) = 0.5 + (t - 0.5) * 0.5;
        }
    // The crack is drawn over the plaster pixel by pixel. It goes down at every step and drifts to
    // the right on average, about 10 down and 6 across over its length. Steps can be shorter than
    // a pixel, so the same one may be set twice.
    double x = rng.range(8, 40), y = rng.range(8, 40);
    for (int i = 0; i < 14; i++) {
        s.c(int(x), int(y)) = k.c;
        s.h(int(x), int(y)) = 0.35;
        x += rng.range(-0.5, 1.5);
        y += rng.range(0.3, 1.2);
    }
    grain(s, rng, 3);
    return {s, {6, 0.75}};
}

Material wall_jars(Rng &rng, const Look &k)
{
    // Pantry shelves of jars, seen from above: lids of many colours.
    Relief r(k.a, 0.3);
    const uint32_t lids[] = {0xC84A3A, 0x8A3A5A, 0x4A8A4A, 0xE8E0D0, 0x3A6AB0};
    for (int shelf = 0; shelf < 2; shelf++) {
        double y = shelf * 24;
        r.fill(rect(-1, y + 20, TILE + 2, 4), k.b, 0.5);
        for (int j = 0; j < 3; j++) {
            // Three jars 16 apart, those on the second shelf moved by 4 so that they do not line
            // up with the first. Rims reach up to 7.5 from the centre, just under half the
            // spacing, so neighbours do not touch.
            double cx = j * 16 + 8 + (shelf ? 4 : 0), cy = y + 10, rad = rng.range(5, 6.5);
            uint32_t c = lids[rng.below(5)];
            // The wider disc goes first: the lid covers all but its outer pixel, which remains as
            // the rim.
            r.paint(oval(cx, cy, rad + 1, rad + 1), k.c);
            r.raise(oval(cx, cy, rad + 1, rad + 1), 0.6);
            r.paint(oval(cx, cy, rad, rad), c);
            r.dome(cx, cy, rad, rad, 0.7, 0.9);
        }
    }
    return finish(r, rng, 2, {6, 0.75});
}

Material wall_radiator(Rng &rng, const Look &k)
{
    // Radiator fins every `size` pixels between a top and a bottom pipe.
    Surface s;
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            // The half pixel puts the sine at the middle of a column. A fin is then symmetrical:
            // with size 8 its first and last columns both give about 0.2, and the square root
            // below gets no negative number.
            double fin = std::sin(M_PI * ((x % k.size) + 0.5) / k.size);
            // Six rows at the top and six at the bottom, where the pipe replaces the fins in both
            // colour and height.
            bool pipe = y < 6 || y >= 42;
            double h = pipe ? 0.75 : 0.2 + 0.55 * std::sqrt(fin);
            s.c(x, y) = pipe ? k.b : scaled(k.a, 0.7 + 0.35 * fin);
            s.h(x, y) = h;
        }
    grain(s, rng, 2);
    return {s, {6, 0.8}};
}

Material wall_wine_rack(Rng &rng, const Look &k)
{
    // A rack of bottles lying end on: glass bottoms in a wooden lattice.
    Relief r(k.a, 0.65);
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            double cx = i * 16 + 8, cy = j * 16 + 8;
            // From the outside in: a dark hole at 0.3, then the glass domed up to 0.45, still well
            // below the wood at 0.65, so the bottles look set back. Radius 5.8 at a spacing of 16
            // leaves 4.4 of wood between holes.
            r.paint(oval(cx, cy, 5.8, 5.8), k.c);
            r.raise(oval(cx, cy, 5.8, 5.8), 0.3);
            // Up to half of a fixed dark green is mixed into k.b, so the bottles differ. The dark
            // centre and the highlight are derived from this colour and follow it.
            uint32_t glass = mix(k.b, 0x1E2A1E, rng.uniform() * 0.5);
            r.paint(oval(cx, cy, 4.6, 4.6), glass);
            r.dome(cx, cy, 4.6, 4.6, 0.3, 0.45);
            r.paint(oval(cx, cy, 1.5, 1.5), darker(glass, 0.4));
            r.paint(oval(cx - 2, cy - 2.2, 1.4, 0.9), lighter(glass, 0.5));
        }
    return finish(r, rng, 2, {6, 0.75});
}
