// The rooms in numbers, from the pictures as they go into "obj.dat": per stage
// the mean CIE Lab colour of the bare floor, the painted floor and the wall,
// how far apart they are (also as protanopes and deuteranopes see them), the
// brightness step from bare to painted floor, and how far the sliding block
// lies from the stage's wall. The creatures are drawn to stand out on these
// floors; their checks take the floor colours from here.
#include <cstdio>
#include <string>

#include "colour.h"
#include "pictures.h"
#include "stages/stages.h"

namespace {

std::vector<uint32_t> tile_pixels(const Image &sheet, int s)
{
    std::vector<uint32_t> px;
    int x0 = (s % 10) * 48, y0 = (s / 10) * 48;
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++)
            px.push_back(sheet.at(x0 + x, y0 + y));
    return px;
}

std::string lab_text(Lab c)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%5.1f %6.1f %6.1f", c.L, c.a, c.b);
    return buf;
}

} // namespace

std::string room_report(const std::vector<Image> &objects)
{
    const Image &walls = objects[OBJ_WALL_TILES], &painted = objects[OBJ_PAINTED_TILES],
                &bare = objects[OBJ_UNPAINTED_TILES];
    std::vector<uint32_t> block = tile_pixels(objects[OBJ_BLOCK], 0);
    Lab block_lab = mean_lab(block);
    std::string out =
        "# Wet Paint rooms: mean CIE Lab (D65) of each stage's tiles in obj.dat, and distances\n"
        "# (CIE 1976 delta E) between them: wall-floor, wall-paint, paint-floor as seen with\n"
        "# normal, protan and deutan vision, the luminance ratio of paint to floor, the\n"
        "# floor's L* spread, and the sliding block's distance from the wall.\n";
    out += "# sliding block " + lab_text(block_lab) + "\n";
    out += "#stage room              floor L     a      b  | painted L   a      b  | wall L      a      b  "
           "| w-f  w-p  p-f  p-f(pro) p-f(deu) ratio  spread block-w\n";
    for (int s = 0; s < STAGE_COUNT; s++) {
        std::vector<uint32_t> f = tile_pixels(bare, s), p = tile_pixels(painted, s),
                              w = tile_pixels(walls, s);
        Lab fl = mean_lab(f), pl = mean_lab(p), wl = mean_lab(w);
        double d[VISION_COUNT];
        for (int v = 0; v < VISION_COUNT; v++)
            d[v] = delta_e(mean_lab(p, Vision(v)), mean_lab(f, Vision(v)));
        char line[320];
        std::snprintf(line, sizeof line,
                      "%2d     %-16s %s | %s | %s | %4.0f %4.0f %4.0f %8.0f %8.0f %5.2f %6.1f %6.0f\n", s,
                      room_name(s), lab_text(fl).c_str(), lab_text(pl).c_str(), lab_text(wl).c_str(),
                      delta_e(wl, fl), delta_e(wl, pl), d[VISION_NORMAL], d[VISION_PROTAN],
                      d[VISION_DEUTAN], luminance_ratio(mean_luminance(p), mean_luminance(f)),
                      lightness_spread(f), delta_e(block_lab, wl));
        out += line;
    }
    return out;
}
