// Whether a screenshot shows a reference picture at (x, y), give or take
// `radius` pixels each way: at some offset, the reference's pixels that are
// not the mask colour (magenta) match the screenshot's, each channel within
// 20 of 255, for all but at most 50 of them. Both pictures are BMP files.
// Exits 0 on a match, 1 without, 2 on a wrong call or an unreadable file.
// Usage: screen_match shot.bmp reference.bmp x y [radius]
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

const int CHANNEL_TOLERANCE = 20;
const int DIFFERENT_PIXELS_ALLOWED = 50;

bool matches_at(BITMAP *shot, BITMAP *ref, int x0, int y0)
{
    const int mask = makecol32(255, 0, 255);
    int differ = 0;
    for (int y = 0; y < ref->h; y++) {
        for (int x = 0; x < ref->w; x++) {
            int r = getpixel(ref, x, y);
            if (r == mask)
                continue;
            int s = getpixel(shot, x0 + x, y0 + y);
            bool same = s >= 0 && std::abs(getr32(r) - getr32(s)) <= CHANNEL_TOLERANCE &&
                        std::abs(getg32(r) - getg32(s)) <= CHANNEL_TOLERANCE &&
                        std::abs(getb32(r) - getb32(s)) <= CHANNEL_TOLERANCE;
            if (!same && ++differ > DIFFERENT_PIXELS_ALLOWED)
                return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s shot.bmp reference.bmp x y [radius]\n", argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 2;
    set_color_depth(32);
    set_color_conversion(COLORCONV_TOTAL);
    BITMAP *shot = load_bitmap(argv[1], nullptr);
    BITMAP *ref = load_bitmap(argv[2], nullptr);
    if (!shot || !ref) {
        std::fprintf(stderr, "screen_match: cannot read %s\n", shot ? argv[2] : argv[1]);
        return 2;
    }
    int x = std::atoi(argv[3]), y = std::atoi(argv[4]), radius = argc == 6 ? std::atoi(argv[5]) : 0;
    for (int dy = -radius; dy <= radius; dy++) {
        for (int dx = -radius; dx <= radius; dx++) {
            if (matches_at(shot, ref, x + dx, y + dy))
                return 0;
        }
    }
    return 1;
}
