// Materials of the house as surfaces: a 48 x 48 tile of colour and of height,
// drawn with Cairo or pixel by pixel, lit from the upper left (where the walls'
// shadows fall away from) and finished as bare floor, wet paint over that
// floor, or the top of a wall. Floors wrap: every shape is drawn at its place
// and at its eight neighbouring copies, and every pixel operation reads its
// neighbours across the tile's edges, so that cells join without a seam.
#ifndef WETPAINT_PICTURES_RELIEF_H
#define WETPAINT_PICTURES_RELIEF_H

#include <functional>
#include <vector>

#include "canvas.h"

enum { TILE = 48 };

// One tile of material: colour (0xRRGGBB) and height (0 the bottom of a joint,
// about 0.6 to 0.8 a surface), read with wrap-around.
struct Surface {
    std::vector<uint32_t> colour;
    std::vector<double> height;

    Surface() : colour(TILE * TILE, 0x808080), height(TILE * TILE, 0.6) {}
    static int wrap(int v) { return ((v % TILE) + TILE) % TILE; }
    uint32_t &c(int x, int y) { return colour[size_t(wrap(y) * TILE + wrap(x))]; }
    uint32_t c(int x, int y) const { return colour[size_t(wrap(y) * TILE + wrap(x))]; }
    double &h(int x, int y) { return height[size_t(wrap(y) * TILE + wrap(x))]; }
    double h(int x, int y) const { return height[size_t(wrap(y) * TILE + wrap(x))]; }
};

// Draws a surface with Cairo, colour and height together.
class Relief {
public:
    using Shape = std::function<void(cairo_t *)>;

    // `wrap` draws every shape nine times, so that the tile repeats seamlessly.
    explicit Relief(uint32_t ground, double height = 0.6, bool wrap = true);
    Relief(const Relief &) = delete;
    Relief &operator=(const Relief &) = delete;

    // Everything drawn from now on has x and y swapped (boards across become
    // boards along).
    void transpose() { transposed_ = true; }

    void fill(const Shape &s, uint32_t colour, double height);            // both maps
    void paint(const Shape &s, uint32_t colour, double alpha = 1.0);      // colour only
    void raise(const Shape &s, double height, double alpha = 1.0);        // height only
    // A line: colour and height; a negative height leaves the height alone.
    void stroke(const Shape &s, double width, uint32_t colour, double height);
    // A dome over an ellipse: `edge` at its rim to `top` at its middle.
    void dome(double cx, double cy, double rx, double ry, double edge, double top);
    // A pillow over a rectangle: `edge` along its sides up to `top` a band of
    // `band` pixels in.
    void pillow(double x, double y, double w, double h, double band, double edge, double top);

    Surface bake() const;

private:
    void each(cairo_t *cr, const Shape &s, const std::function<void()> &finish);
    Sketch colour_, height_;
    bool wrap_, transposed_ = false;
};

// Shapes for Relief, in tile pixels.
Relief::Shape rect(double x, double y, double w, double h);
Relief::Shape round_rect(double x, double y, double w, double h, double r);
Relief::Shape oval(double cx, double cy, double rx, double ry);
Relief::Shape segment(double x0, double y0, double x1, double y1);
Relief::Shape poly(std::vector<double> xy);

// Smooth noise that repeats every 48 pixels: `cells` lattice points across the
// tile, smoothly interpolated; 0 to 1.
class TileNoise {
public:
    TileNoise(Rng &rng, int cells);
    double at(double x, double y) const;

private:
    int n_;
    std::vector<double> v_;
};
// Several octaves from `cells` up, each finer one half as strong: 0 to 1.
double fractal(const std::vector<TileNoise> &octaves, double x, double y);
std::vector<TileNoise> octaves(Rng &rng, int cells, int count);

// Stones, cobbles and chips: the tile divided among seed points (with
// wrap-around), each pixel knowing its stone and how far it lies from the
// stone's border.
struct Stones {
    std::vector<int> id;
    std::vector<double> border; // pixels to the nearest other stone, about
    int count = 0;
};
// `count` seeds kept at least `spacing` apart (as far as that goes), stretched
// by (sx, sy) so that stones can be long.
Stones stones(Rng &rng, int count, double spacing, double sx = 1, double sy = 1);

// Per-pixel grain: the colour's brightness moved by up to `amount`.
void grain(Surface &s, Rng &rng, int amount);
// Averages the height with its neighbours `passes` times (with wrap-around).
void soften(Surface &s, int passes);

// The finishes. Light comes from the upper left.
struct Finish {
    double relief = 5;    // how steep a unit of height looks
    double diffuse = 0.6; // how much the slopes lighten and darken
};
// Bare floor: the material lit, matt.
Image bare_floor(const Surface &s, const Finish &f);
// Wet paint over the same floor: the paint's colour, the material's tone and
// relief showing through, paint pooled in the joints, a wet highlight on every
// edge that faces the light and a fine sheen of the roller's nap.
Image wet_paint(const Surface &s, const Finish &f, uint32_t paint, uint64_t seed);
// The top of a wall block: the material lit, with a bevel round the cell.
Image wall_top(const Surface &s, const Finish &f);

#endif
