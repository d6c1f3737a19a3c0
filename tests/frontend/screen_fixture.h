// What the tests of the front-end machinery, the pause menu, the stage banner
// and the game-over screen share: the game's own font and pictures from the
// build, loaded into Allegro without a display, and ways to compare frames.
#ifndef WETPAINT_SCREEN_FIXTURE_H
#define WETPAINT_SCREEN_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

struct BITMAP;

// The colour depth of the pictures: 32 bits, or 16 when WETPAINT_TEST_DEPTH
// is 16 (the game's choice under X, where a 16-bit mode comes first).
int test_colour_depth();

// Once per process: headless Allegro at the test's colour depth, the built
// "abc.dat", "enemigos.dat" and "obj.dat" loaded from a fresh directory that
// becomes the current one, and the controls with their default keys.
void load_game_pictures();

// A 640 x 480 frame whose neighbouring pixels all differ, so that a rectangle
// put back in the wrong place shows; it never holds the mask colour.
void fill_pattern(BITMAP *bitmap);

BITMAP *copy_of(BITMAP *bitmap);

// Whether two bitmaps of one size hold the same pixels; on failure it tells how
// many differ and where the first and last differences lie.
::testing::AssertionResult same_pixels(BITMAP *actual, BITMAP *expected);

// Every key up, every control flag 0, the language as given.
void reset_input(int language_value);

#endif
