// What every screen and the play do when the machine has no memory left for a
// bitmap or a record: the player is told (message box and stderr) and the
// program ends with status 1. Nothing goes on with a missing bitmap.
#ifndef WETPAINT_MEMORY_H
#define WETPAINT_MEMORY_H

#include <cstddef>

struct BITMAP;

// Tells the player and ends the program with status 1.
[[noreturn]] void out_of_memory();

// create_bitmap, create_sub_bitmap and malloc that never give back null.
BITMAP *create_bitmap_checked(int width, int height);
BITMAP *create_sub_bitmap_checked(BITMAP *parent, int x, int y, int width, int height);
void *malloc_checked(std::size_t size);
void *realloc_checked(void *block, std::size_t size);

#endif
