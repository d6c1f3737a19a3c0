// Counted bitmaps, for the tests that link bitmap_count (create_bitmap and
// destroy_bitmap replaced at link time).
#ifndef WETPAINT_TEST_BITMAP_COUNT_H
#define WETPAINT_TEST_BITMAP_COUNT_H

// Bitmaps made by create_bitmap and given back by destroy_bitmap so far.
extern int bitmaps_created;
extern int bitmaps_destroyed;
// The creation with this number (counted as bitmaps_created) gives null; 0:
// none fails.
extern int fail_bitmap_creation;

#endif
