// The pixel-exact overlap test of two sprites, in the screen's two pixel
// formats, chosen through collide_functions by video_32bpp. The enemies test
// the walking painter with it, the flyers the jumping one.
#ifndef WETPAINT_COLLISION_H
#define WETPAINT_COLLISION_H

#include <cstdint>

struct BITMAP;

// 1 when the second sprite, drawn at (x2, y2) (mirrored left-right when
// `mirror` is set), overlaps the first at (x1, y1) on a pixel that is opaque in
// both and that the collision mask (OBJ_COLLISION_MASK, laid over the second
// sprite in its own orientation and mirrored with it) marks as harmful; else 0.
// Positions in one coordinate space (house pixels). All three bitmaps are memory
// bitmaps of the variant's pixel width, and the mask is at least as large as
// the second sprite.
typedef int (*CollideFunction)(BITMAP *first, int32_t x1, int32_t y1, BITMAP *second, int32_t x2,
                               int32_t y2, signed char mirror);

// Indexed by video_32bpp: 0 the 16-bit variant, 1 the 32-bit one.
extern const CollideFunction collide_functions[2];

int sprites_collide_16(BITMAP *first, int32_t x1, int32_t y1, BITMAP *second, int32_t x2, int32_t y2,
                       signed char mirror);
int sprites_collide_32(BITMAP *first, int32_t x1, int32_t y1, BITMAP *second, int32_t x2, int32_t y2,
                       signed char mirror);

#endif
