// The pixel-exact overlap test of two sprites, in the screen's two pixel
// formats, chosen through collide_functions by video_32bpp.
#ifndef WETPAINT_COLLISION_H
#define WETPAINT_COLLISION_H

#include <cstdint>

struct BITMAP;

// 1 when the second sprite, drawn at (x2, y2) (mirrored left-right when
// `mirror` is set), overlaps the first at (x1, y1) on a pixel that is opaque in
// both and harmful by the collision mask. Positions in house pixels.
typedef int (*CollideFunction)(BITMAP *first, int32_t x1, int32_t y1, BITMAP *second, int32_t x2,
                               int32_t y2, signed char mirror);
extern const CollideFunction collide_functions[2];

int sprites_collide_16(BITMAP *first, int32_t x1, int32_t y1, BITMAP *second, int32_t x2, int32_t y2,
                       signed char mirror);
int sprites_collide_32(BITMAP *first, int32_t x1, int32_t y1, BITMAP *second, int32_t x2, int32_t y2,
                       signed char mirror);

#endif
