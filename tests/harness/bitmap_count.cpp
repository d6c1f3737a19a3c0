// The bitmaps of the tests that link bitmap_count: the library's create_bitmap
// and destroy_bitmap are replaced at link time, so that every creation is
// counted and any one of them can be made to fail.
#include <allegro.h>

#include "bitmap_count.h"

int bitmaps_created = 0;
int bitmaps_destroyed = 0;
int fail_bitmap_creation = 0;

extern "C" BITMAP *__real_create_bitmap(int width, int height);
extern "C" BITMAP *__wrap_create_bitmap(int width, int height)
{
    if (++bitmaps_created == fail_bitmap_creation)
        return nullptr;
    return __real_create_bitmap(width, height);
}

extern "C" void __real_destroy_bitmap(BITMAP *bitmap);
extern "C" void __wrap_destroy_bitmap(BITMAP *bitmap)
{
    if (bitmap)
        bitmaps_destroyed++;
    __real_destroy_bitmap(bitmap);
}
