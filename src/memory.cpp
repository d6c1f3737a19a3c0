/*
 * Wraps the bitmap and heap allocators so that a null result ends the program in out_of_memory and
 * callers need no check of their own.
 */
#include "memory.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>

namespace {

const char OUT_OF_MEMORY_MESSAGE[] =
    "No queda memoria para el juego.\nThe game has run out of memory.";

} // namespace

void out_of_memory()
{
    std::fprintf(stderr, "%s\n", OUT_OF_MEMORY_MESSAGE);
    allegro_message("%s", OUT_OF_MEMORY_MESSAGE);
    std::exit(1);
}

BITMAP *create_bitmap_checked(int width, int height)
{
    BITMAP *b = create_bitmap(width, height);
    if (!b)
        out_of_memory();
    return b;
}

BITMAP *create_sub_bitmap_checked(BITMAP *parent, int x, int y, int width, int height)
{
    BITMAP *b = create_sub_bitmap(parent, x, y, width, height);
    if (!b)
        out_of_memory();
    return b;
}

// Ask for more than zero bytes: malloc may answer null for zero, which would count here as memory
// running out.
void *malloc_checked(std::size_t size)
{
    void *p = std::malloc(size);
    if (!p)
        out_of_memory();
    return p;
}

void *realloc_checked(void *block, std::size_t size)
{
    void *p = std::realloc(block, size);
    if (!p)
        out_of_memory();
    return p;
}
