/*
 * Gives screen tests a loaded game, a known input state and an exact way to judge frames. Allegro
 * and its colour depth must be set up before a bitmap is made or filled here; load_game_pictures
 * does that once for the process. A test can then fill a buffer with the pattern, run a screen
 * over it and compare the outcome with same_pixels.
 */
#include "screen_fixture.h"

#include <allegro.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "controls.h"
#include "data.h"
#include "harness.h"
#include "settings.h"
#include "text.h"

int test_colour_depth()
{
    const char *depth = std::getenv("WETPAINT_TEST_DEPTH");
    return depth && std::strcmp(depth, "16") == 0 ? 16 : 32;
}

void load_game_pictures()
{
    // Becomes true only on the last line: a failed ASSERT returns early, so the next call tries
    // the whole setup again.
    static bool loaded = false;
    if (loaded)
        return;
    start_headless_allegro(test_colour_depth());
    std::string dir = fresh_test_dir("screens");
    link_datafiles(dir);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    ASSERT_TRUE(load_text_font());
    ASSERT_TRUE(load_game_data());
    init_input();
    loaded = true;
}

void fill_pattern(BITMAP *bitmap)
{
    // Green stays within 64 to 191, so the magenta mask colour, whose green is 0, cannot come up.
    // Pixel (0, 0) is (0, 64, 0) and pixel (1, 0) is (7, 65, 1).
    for (int y = 0; y < bitmap->h; y++)
        for (int x = 0; x < bitmap->w; x++)
            putpixel(bitmap, x, y, makecol((x * 7 + y) & 255, 64 + ((y * 5 + x) & 127), (x + y * 3) & 255));
}

BITMAP *copy_of(BITMAP *bitmap)
{
    BITMAP *copy = create_bitmap(bitmap->w, bitmap->h);
    blit(bitmap, copy, 0, 0, 0, 0, bitmap->w, bitmap->h);
    return copy;
}

::testing::AssertionResult same_pixels(BITMAP *actual, BITMAP *expected)
{
    if (actual->w != expected->w || actual->h != expected->h)
        return ::testing::AssertionFailure() << "sizes differ: " << actual->w << " x " << actual->h
                                             << " against " << expected->w << " x " << expected->h;
    long count = 0;
    int first_x = -1, first_y = -1, last_x = -1, last_y = -1;
    size_t row_bytes = size_t(actual->w) * size_t((bitmap_color_depth(actual) + 7) / 8);
    for (int y = 0; y < actual->h; y++) {
        // Comparing raw bytes first means that only rows with a difference pay for the slow
        // getpixel loop.
        if (std::memcmp(actual->line[y], expected->line[y], row_bytes) == 0)
            continue;
        for (int x = 0; x < actual->w; x++) {
            if (getpixel(actual, x, y) == getpixel(expected, x, y))
                continue;
            if (count++ == 0)
                first_x = x, first_y = y;
            last_x = x, last_y = y;
        }
    }
    if (count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << count << " pixels differ, the first at (" << first_x << ", "
                                         << first_y << "), the last at (" << last_x << ", " << last_y << ")";
}

void reset_input(int language_value)
{
    release_all_keys();
    std::memset(controls, 0, sizeof controls);
    language = static_cast<unsigned char>(language_value);
}
