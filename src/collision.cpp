#include "collision.h"

const CollideFunction collide_functions[2] = {
    sprites_collide_16, // 16-bit screens
    sprites_collide_32, // 32-bit screens
};

// Waiting for the pixel test to be built: nothing touches anything.
int sprites_collide_16(BITMAP *, int32_t, int32_t, BITMAP *, int32_t, int32_t, signed char)
{
    return 0;
}

int sprites_collide_32(BITMAP *, int32_t, int32_t, BITMAP *, int32_t, int32_t, signed char)
{
    return 0;
}
