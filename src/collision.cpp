#include "collision.h"

#include <allegro.h>
#include <algorithm>

#include "data.h"

namespace {

// The test over the rows of the three bitmaps, read as raw pixels of one width:
// only the rectangle where the two sprites overlap is walked, and the first
// harmful pixel ends it.
template <typename Pixel, Pixel MASK>
int sprites_collide(BITMAP *a, int32_t ax, int32_t ay, BITMAP *b, int32_t bx, int32_t by, signed char mirror)
{
    BITMAP *m = object_bitmap(OBJ_COLLISION_MASK);
    // The overlap in a's rows and columns.
    int top = std::max(by - ay, 0);
    int bottom = std::min(by - ay + b->h, a->h);
    int left = std::max(bx - ax, 0);
    int right = std::min(bx - ax + b->w, a->w);
    for (int ra = top; ra < bottom; ra++) {
        int rb = ra + ay - by;
        const Pixel *row_a = reinterpret_cast<const Pixel *>(a->line[ra]);
        const Pixel *row_b = reinterpret_cast<const Pixel *>(b->line[rb]);
        const Pixel *row_m = reinterpret_cast<const Pixel *>(m->line[rb]);
        for (int ka = left; ka < right; ka++) {
            if (row_a[ka] == MASK)
                continue;
            int kb = ka + ax - bx;
            if (mirror)
                kb = b->w - 1 - kb;
            if (row_b[kb] != MASK && row_m[kb] != MASK)
                return 1;
        }
    }
    return 0;
}

} // namespace

const CollideFunction collide_functions[2] = {
    sprites_collide_16, // 16-bit screens
    sprites_collide_32, // 32-bit screens
};

int sprites_collide_16(BITMAP *first, int32_t x1, int32_t y1, BITMAP *second, int32_t x2, int32_t y2,
                       signed char mirror)
{
    return sprites_collide<uint16_t, MASK_COLOR_16>(first, x1, y1, second, x2, y2, mirror);
}

int sprites_collide_32(BITMAP *first, int32_t x1, int32_t y1, BITMAP *second, int32_t x2, int32_t y2,
                       signed char mirror)
{
    return sprites_collide<uint32_t, MASK_COLOR_32>(first, x1, y1, second, x2, y2, mirror);
}
