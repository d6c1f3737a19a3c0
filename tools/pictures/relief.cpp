/*
 * Builds square material tiles as a pair of maps, colour and height, and lights them into finished
 * pictures. Relief draws shapes with Cairo on two canvases, and bake turns these into a Surface,
 * which grain and soften can then alter. The noise and stone helpers supply patterns that join up
 * across opposite tile edges. At the end bare_floor, wet_paint or wall_top turns height
 * differences between neighbouring pixels into normals and shades the colours by one shared light.
 * Random numbers come from the Rng passed in or a seed, so the order of draws shapes the result.
 */
#include "relief.h"

#include <algorithm>
#include <cmath>

namespace {

// Heights are drawn as gray levels, so Cairo blends them at soft edges and by alpha just as it
// blends colours.
void gray(cairo_t *cr, double v, double alpha = 1.0)
{
    v = std::clamp(v, 0.0, 1.0);
    cairo_set_source_rgba(cr, v, v, v, alpha);
}

} // namespace

Relief::Relief(uint32_t ground, double height, bool wrap)
    : colour_(TILE, TILE), height_(TILE, TILE), wrap_(wrap)
{
    set_colour(colour_.cr, ground);
    cairo_paint(colour_.cr);
    gray(height_.cr, height);
    cairo_paint(height_.cr);
}

// With wrap_ on, the shape is drawn nine times, shifted by one tile each way, so a part sticking
// out 3 pixels on the right reappears in the first 3 columns. The shape function therefore runs
// repeatedly and must give the same path each time.
void Relief::each(cairo_t *cr, const Shape &s, const std::function<void()> &finish)
{
    int reach = wrap_ ? 1 : 0;
    for (int dy = -reach; dy <= reach; dy++)
        for (int dx = -reach; dx <= reach; dx++) {
            cairo_save(cr);
            cairo_translate(cr, dx * TILE, dy * TILE);
            if (transposed_) {
                cairo_matrix_t swap;
                // Swaps x and y. It is applied after the shift, so the copies still move along the
                // tile's own axes.
                cairo_matrix_init(&swap, 0, 1, 1, 0, 0, 0);
                cairo_transform(cr, &swap);
            }
            cairo_new_path(cr);
            s(cr);
            // Runs before the restore, so line widths and gradients are measured in whatever
            // transform the shape left behind.
            finish();
            cairo_restore(cr);
        }
}

void Relief::fill(const Shape &s, uint32_t colour, double height)
{
    paint(s, colour);
    raise(s, height);
}

void Relief::paint(const Shape &s, uint32_t colour, double alpha)
{
    cairo_t *cr = colour_.cr;
    each(cr, s, [&] {
        set_colour(cr, colour, alpha);
        cairo_fill(cr);
    });
}

void Relief::raise(const Shape &s, double height, double alpha)
{
    cairo_t *cr = height_.cr;
    each(cr, s, [&] {
        gray(cr, height, alpha);
        cairo_fill(cr);
    });
}

void Relief::stroke(const Shape &s, double width, uint32_t colour, double height)
{
    cairo_t *cr = colour_.cr;
    each(cr, s, [&] {
        set_colour(cr, colour);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    });
    // A negative height means colour only: the line leaves the relief beneath it as it was.
    if (height < 0)
        return;
    cr = height_.cr;
    each(cr, s, [&] {
        gray(cr, height);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
    });
}

void Relief::dome(double cx, double cy, double rx, double ry, double edge, double top)
{
    cairo_t *cr = height_.cr;
    // A rounded profile: the height of a sphere sampled at a few radii.
    const double stops[][2] = {{0, 1}, {0.5, 0.87}, {0.75, 0.66}, {0.9, 0.44}, {1, 0}};
    // The scale turns the oval into a unit circle and is still in force when the gradient is made,
    // so one radial gradient of radius 1 fits any rx and ry. With edge 0.2 and top 0.8, halfway
    // out gives 0.2 + 0.6 * 0.87 = 0.722.
    each(cr, [&](cairo_t *c) {
        cairo_translate(c, cx, cy);
        cairo_scale(c, rx, ry);
        cairo_arc(c, 0, 0, 1, 0, 2 * M_PI);
    }, [&] {
        cairo_pattern_t *p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
        for (auto &st : stops) {
            double v = std::clamp(edge + (top - edge) * st[1], 0.0, 1.0);
            cairo_pattern_add_color_stop_rgb(p, st[0], v, v, v);
        }
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // The context holds its own reference to the source, so this drops only the local one.
        cairo_pattern_destroy(p);
    });
}

// Stacks inset rounded rectangles from the outside in, each covering the middle of the one before.
// A band of 3 gives insets 0, 1 and 2 with t about 0.58, 0.82 and 1, so the side climbs steeply at
// first and the last layer leaves the centre at top.
void Relief::pillow(double x, double y, double w, double h, double band, double edge, double top)
{
    int steps = std::max(1, int(std::ceil(band)));
    for (int k = 0; k < steps; k++) {
        double t = std::sqrt((k + 1.0) / steps);
        double in = band * k / steps;
        raise(round_rect(x + in, y + in, w - 2 * in, h - 2 * in, band - in + 0.5),
              edge + (top - edge) * t);
    }
}

Surface Relief::bake() const
{
    Surface s;
    Image c = colour_.opaque(0x000000), h = height_.opaque(0x000000);
    for (int i = 0; i < TILE * TILE; i++) {
        s.colour[size_t(i)] = c.px[size_t(i)];
        // Red stands for the gray level, which brings heights back to 0 to 1 in steps of 1/255.
        s.height[size_t(i)] = red(h.px[size_t(i)]) / 255.0;
    }
    return s;
}

Relief::Shape rect(double x, double y, double w, double h)
{
    return [=](cairo_t *cr) { cairo_rectangle(cr, x, y, w, h); };
}

Relief::Shape round_rect(double x, double y, double w, double h, double r)
{
    return [=](cairo_t *cr) { rounded_rect(cr, x, y, w, h, r); };
}

Relief::Shape oval(double cx, double cy, double rx, double ry)
{
    return [=](cairo_t *cr) { ellipse(cr, cx, cy, rx, ry); };
}

// An open path with no area: it shows when stroked, while filling it draws nothing.
Relief::Shape segment(double x0, double y0, double x1, double y1)
{
    return [=](cairo_t *cr) {
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
    };
}

Relief::Shape poly(std::vector<double> xy)
{
    // The lambda keeps its own copy of the points, since it runs after poly has returned. The list
    // is x, y pairs, hence half its size.
    return [xy](cairo_t *cr) { polygon(cr, xy.data(), int(xy.size() / 2)); };
}

TileNoise::TileNoise(Rng &rng, int cells) : n_(cells), v_(size_t(cells * cells))
{
    for (double &v : v_)
        v = rng.uniform();
}

// Blends the four surrounding lattice values, with weights eased so that the slope is zero at
// lattice points and no creases show.
double TileNoise::at(double x, double y) const
{
    double gx = x / TILE * n_, gy = y / TILE * n_;
    double fx = std::floor(gx), fy = std::floor(gy);
    double tx = gx - fx, ty = gy - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    auto v = [this](int i, int j) {
        // Wraps negative indices too: with 4 cells, -1 becomes 3. This makes the noise repeat
        // every TILE pixels.
        i = ((i % n_) + n_) % n_;
        j = ((j % n_) + n_) % n_;
        return v_[size_t(j * n_ + i)];
    };
    int i = int(fx), j = int(fy);
    double top = v(i, j) + (v(i + 1, j) - v(i, j)) * tx;
    double bottom = v(i, j + 1) + (v(i + 1, j + 1) - v(i, j + 1)) * tx;
    return top + (bottom - top) * ty;
}

// Each layer doubles the lattice, so 3 cells and a count of 3 give 3, 6 and 12. All take their
// values from the same rng in turn.
std::vector<TileNoise> octaves(Rng &rng, int cells, int count)
{
    std::vector<TileNoise> o;
    for (int k = 0; k < count; k++)
        o.emplace_back(rng, cells << k);
    return o;
}

double fractal(const std::vector<TileNoise> &octaves, double x, double y)
{
    double sum = 0, weight = 0, w = 1;
    for (const TileNoise &n : octaves) {
        sum += n.at(x, y) * w;
        weight += w;
        w *= 0.5;
    }
    // Dividing by the summed weights (1.75 for three layers) keeps the result within the range of
    // the layers; an empty list gives the middle value.
    return weight > 0 ? sum / weight : 0.5;
}

Stones stones(Rng &rng, int count, double spacing, double sx, double sy)
{
    // Distance on a tile whose opposite edges meet, so stones continue across the seam. A larger
    // sx or sy makes distances count for less along that axis and stretches the stones that way.
    auto dist = [sx, sy](double ax, double ay, double bx, double by) {
        double dx = std::fabs(ax - bx), dy = std::fabs(ay - by);
        dx = std::min(dx, TILE - dx) / sx;
        dy = std::min(dy, TILE - dy) / sy;
        return std::sqrt(dx * dx + dy * dy);
    };
    std::vector<std::pair<double, double>> seeds;
    // Random placing may run out of room, so the last 1000 tries accept 0.6 of the spacing. Fewer
    // than count seeds may result, which is why out.count is taken from the list.
    for (int tries = 0; int(seeds.size()) < count && tries < 4000; tries++) {
        double x = rng.range(0, TILE), y = rng.range(0, TILE);
        bool free = true;
        for (auto &p : seeds)
            free = free && dist(x, y, p.first, p.second) >= spacing * (tries < 3000 ? 1.0 : 0.6);
        if (free)
            seeds.push_back({x, y});
    }
    Stones out;
    out.count = int(seeds.size());
    out.id.resize(TILE * TILE);
    out.border.resize(TILE * TILE);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            // Tracks the nearest and second nearest seed, measured from the pixel's centre. On a
            // tie the earlier seed keeps the pixel.
            double d1 = 1e9, d2 = 1e9;
            int best = 0;
            for (int k = 0; k < out.count; k++) {
                double d = dist(x + 0.5, y + 0.5, seeds[size_t(k)].first, seeds[size_t(k)].second);
                if (d < d1) {
                    d2 = d1;
                    d1 = d;
                    best = k;
                } else if (d < d2) {
                    d2 = d;
                }
            }
            out.id[size_t(y * TILE + x)] = best;
            // Zero where two stones are equally near, growing inward. Distances of 4 and 10 with
            // sx = sy = 1 give 3, and the smaller scale turns the value back into roughly pixels.
            out.border[size_t(y * TILE + x)] = (d2 - d1) / 2 * std::min(sx, sy);
        }
    return out;
}

void grain(Surface &s, Rng &rng, int amount)
{
    for (uint32_t &p : s.colour) {
        // One offset serves all three channels, so the grain changes brightness rather than tint.
        int d = rng.below(2 * amount + 1) - amount;
        p = rgb(red(p) + d, green(p) + d, blue(p) + d);
    }
}

void soften(Surface &s, int passes)
{
    for (int k = 0; k < passes; k++) {
        // Read from a copy, or pixels already smoothed would leak into their neighbours. The
        // weights 4, 2 and 1 add up to 16, so a level area keeps its height.
        Surface src = s;
        for (int y = 0; y < TILE; y++)
            for (int x = 0; x < TILE; x++) {
                double sum = 0;
                for (int j = -1; j <= 1; j++)
                    for (int i = -1; i <= 1; i++)
                        sum += src.h(x + i, y + j) * (i == 0 && j == 0 ? 4 : (i == 0 || j == 0 ? 2 : 1));
                s.h(x, y) = sum / 16;
            }
    }
}

namespace {

struct Vec {
    double x, y, z;
};

Vec normalised(Vec v)
{
    double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / l, v.y / l, v.z / l};
}

double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Points from the surface to the light: up and to the left, as y runs downward, and toward the
// viewer. HALFWAY below is built from it and must stay after it.
const Vec LIGHT = normalised({-1.0, -1.15, 1.4});
const Vec HALFWAY = normalised({LIGHT.x, LIGHT.y, LIGHT.z + 1.0});

Vec normal_at(const Surface &s, int x, int y, double relief, double jx = 0, double jy = 0)
{
    // Half the difference of the two neighbours is the slope at this pixel; relief sets how steep
    // it counts, and jx and jy tilt it further.
    double gx = (s.h(x + 1, y) - s.h(x - 1, y)) / 2 * relief + jx;
    double gy = (s.h(x, y + 1) - s.h(x, y - 1)) / 2 * relief + jy;
    return normalised({-gx, -gy, 1.0});
}

// How much a slope lightens (above 1) or darkens (below 1) what lies on it.
double slope_light(Vec n, double strength)
{
    // Dividing by LIGHT.z makes level ground exactly 1, so flat areas keep their colour. A slope
    // of 1 rising to the right faces the light: d is about 1.21, and strength 0.5 gives about
    // 1.11.
    double d = dot(n, LIGHT) / LIGHT.z;
    return std::clamp(1 + strength * (d - 1), 0.3, 1.7);
}

uint32_t lit(uint32_t c, double k)
{
    return rgb(int(std::lround(red(c) * k)), int(std::lround(green(c) * k)),
               int(std::lround(blue(c) * k)));
}

double luma(uint32_t c) { return 0.3 * red(c) + 0.59 * green(c) + 0.11 * blue(c); }

Image to_image(const std::vector<uint32_t> &px)
{
    Image img(TILE, TILE);
    for (size_t i = 0; i < px.size(); i++)
        img.px[i] = avoid_mask(px[i]);
    return img;
}

} // namespace

Image bare_floor(const Surface &s, const Finish &f)
{
    std::vector<uint32_t> out(TILE * TILE);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++)
            out[size_t(y * TILE + x)] = lit(s.c(x, y), slope_light(normal_at(s, x, y, f.relief), f.diffuse));
    return to_image(out);
}

Image wet_paint(const Surface &s, const Finish &f, uint32_t paint, uint64_t seed)
{
    // The paint rounds the edges off a little.
    Surface coat = s;
    soften(coat, 1);
    double mean = 0, spread = 0;
    for (uint32_t c : s.colour)
        mean += luma(c);
    // The floor of 1 keeps the divisions by mean defined for a black material.
    mean = std::max(1.0, mean / (TILE * TILE));
    for (uint32_t c : s.colour)
        spread += (luma(c) / mean - 1) * (luma(c) / mean - 1);
    // The typical deviation of brightness relative to the mean. A spread of 0.14 makes show 0.5,
    // so a spot with tone 1.4 lightens the paint by 1.2.
    spread = std::sqrt(spread / (TILE * TILE));
    // A calm material shows through as much as a busy one: the coat keeps
    // some light and dark of its own.
    double show = std::clamp(0.07 / std::max(spread, 1e-3), 0.3, 1.0);
    double top = *std::max_element(s.height.begin(), s.height.end());
    uint32_t pooled = mix(scaled(paint, 0.7), paint, 0.25);
    Rng nap(seed);
    std::vector<uint32_t> out(TILE * TILE);
    // flat, about 0.12, is the highlight level ground would get. Subtracting it below leaves level
    // paint without white, and dividing by 1 - flat restores the full range.
    const double shine = 24, flat = std::pow(HALFWAY.z, shine);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            // The material's own light and dark shows through the thin coat.
            double tone = std::clamp(luma(s.c(x, y)) / mean, 0.55, 1.45);
            uint32_t c = lit(paint, 1 + show * (tone - 1));
            // Paint gathers, darker, in the joints.
            double low = std::clamp((top * 0.55 - coat.h(x, y)) / (top * 0.55), 0.0, 1.0);
            c = mix(c, pooled, low * 0.8);
            // Tilts each pixel's slope by up to 0.06 for a fine texture. Two draws per pixel, row
            // by row, tie the pattern to the seed.
            double jx = (nap.uniform() - 0.5) * 0.12, jy = (nap.uniform() - 0.5) * 0.12;
            Vec n = normal_at(coat, x, y, f.relief * 0.85, jx, jy);
            c = lit(c, slope_light(n, f.diffuse * 0.8));
            // The wet highlight: only where the surface turns toward the light.
            double spec = std::max(0.0, (std::pow(std::max(0.0, dot(n, HALFWAY)), shine) - flat) / (1 - flat));
            c = mix(c, style::WHITE, std::min(0.8, spec * 1.3));
            out[size_t(y * TILE + x)] = c;
        }
    return to_image(out);
}

Image wall_top(const Surface &s, const Finish &f)
{
    Surface block = s;
    const double band = 3.5;
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            double e = std::min(std::min(x, y), std::min(TILE - 1 - x, TILE - 1 - y)) + 0.5;
            // Lowers the three outermost rings by about 0.47, 0.31 and 0.16. Heights may drop
            // below 0, which is harmless as only differences are used.
            if (e < band)
                block.h(x, y) -= (band - e) / band * 0.55;
        }
    std::vector<uint32_t> out(TILE * TILE);
    for (int y = 0; y < TILE; y++)
        for (int x = 0; x < TILE; x++) {
            // Read the bevel inside the cell only: a wall cell is a block of its own.
            auto h = [&](int i, int j) {
                return block.h(std::clamp(i, 0, TILE - 1), std::clamp(j, 0, TILE - 1));
            };
            double gx = (h(x + 1, y) - h(x - 1, y)) / 2 * f.relief;
            double gy = (h(x, y + 1) - h(x, y - 1)) / 2 * f.relief;
            Vec n = normalised({-gx, -gy, 1.0});
            uint32_t c = lit(block.c(x, y), slope_light(n, f.diffuse));
            // Darkens the two sides facing away from the light, so cells set side by side show a
            // single line between them.
            if (x == TILE - 1 || y == TILE - 1)
                c = mix(c, style::INK, 0.45);
            out[size_t(y * TILE + x)] = c;
        }
    return to_image(out);
}
