// The pixel test of two sprites at 16 and 32 bits: only pixels opaque in both
// pictures and harmful by the collision mask count, the mask lies over the
// second sprite and is mirrored with it, and a mirrored sprite is tested as it
// is drawn.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collision.h"
#include "data.h"
#include "play_fixture.h"
#include "play_state.h"
#include "video.h"

namespace {

// A 48 x 48 picture of the given depth from eight rows of eight characters,
// each standing for a square of 6 x 6 pixels: '#' opaque, '.' the mask colour.
BITMAP *picture(int depth, const std::vector<std::string> &rows)
{
    BITMAP *b = create_bitmap_ex(depth, 48, 48);
    int opaque = makecol_depth(depth, 200, 120, 40);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++)
            putpixel(b, x, y, rows[size_t(y / 6)][size_t(x / 6)] == '#' ? opaque : bitmap_mask_color(b));
    return b;
}

const std::vector<std::string> SOLID = {"########", "########", "########", "########",
                                        "########", "########", "########", "########"};
const std::vector<std::string> LEFT_HALF = {"####....", "####....", "####....", "####....",
                                            "####....", "####....", "####....", "####...."};
// One opaque square of 6 x 6 in the top-left corner.
const std::vector<std::string> TOP_LEFT = {"#.......", "........", "........", "........",
                                           "........", "........", "........", "........"};

// The mask of the test in place of the game's for the duration of a case.
class SwappedMask {
public:
    explicit SwappedMask(BITMAP *mask) : saved(object_data[OBJ_COLLISION_MASK].dat), mask(mask)
    {
        object_data[OBJ_COLLISION_MASK].dat = mask;
    }
    ~SwappedMask()
    {
        object_data[OBJ_COLLISION_MASK].dat = saved;
        destroy_bitmap(mask);
    }
    SwappedMask(const SwappedMask &) = delete;
    SwappedMask &operator=(const SwappedMask &) = delete;

private:
    void *saved;
    BITMAP *mask;
};

class Collision : public ::testing::Test {
protected:
    void SetUp() override { start_play_test(); }
    void TearDown() override { reset_play_state(); }
};

} // namespace

// The first sprite at (100, 200); the second placed against it.
TEST_F(Collision, OnlyOpaqueHarmfulPixelsOfBothCountAtBothDepths)
{
    struct Case {
        const char *what;
        std::vector<std::string> first, second, mask;
        int dx, dy, mirror, hit;
    };
    const Case cases[] = {
        {"edges touching on the right", SOLID, SOLID, SOLID, 48, 0, 0, 0},
        {"one column over on the right", SOLID, SOLID, SOLID, 47, 0, 0, 1},
        {"edges touching on the left", SOLID, SOLID, SOLID, -48, 0, 0, 0},
        {"one column over on the left", SOLID, SOLID, SOLID, -47, 0, 0, 1},
        {"edges touching below", SOLID, SOLID, SOLID, 0, 48, 0, 0},
        {"one row over below", SOLID, SOLID, SOLID, 0, 47, 0, 1},
        {"edges touching above", SOLID, SOLID, SOLID, 0, -48, 0, 0},
        {"corners touching", SOLID, SOLID, SOLID, 48, 48, 0, 0},
        {"one pixel of the corners over", SOLID, SOLID, SOLID, 47, -47, 0, 1},
        {"far apart", SOLID, SOLID, SOLID, 300, 10, 0, 0},
        // The first sprite's right half is transparent.
        {"over the first's transparent half", LEFT_HALF, SOLID, SOLID, 24, 0, 0, 0},
        {"one column into the first's opaque half", LEFT_HALF, SOLID, SOLID, 23, 0, 0, 1},
        // The second sprite's right half is transparent.
        {"over the second's transparent half", SOLID, LEFT_HALF, SOLID, -24, 0, 0, 0},
        {"one column into the second's opaque half", SOLID, LEFT_HALF, SOLID, -23, 0, 0, 1},
        // Both opaque, the mask harmless on the right half.
        {"over the mask's transparent half", SOLID, SOLID, LEFT_HALF, -24, 0, 0, 0},
        {"one column into the mask's harmful half", SOLID, SOLID, LEFT_HALF, -23, 0, 0, 1},
        {"no harmful pixel at all", SOLID, SOLID, std::vector<std::string>(8, "........"), 0, 0, 0, 0},
        // Mirrored, the second's opaque half is drawn on its right.
        {"mirrored: its opaque half over the first", SOLID, LEFT_HALF, SOLID, -24, 0, 1, 1},
        {"mirrored: its transparent half over the first", SOLID, LEFT_HALF, SOLID, 24, 0, 1, 0},
        // Mirrored, the mask's harmful half lies on the right with it.
        {"mirrored: the mask's harmful half over the first", SOLID, SOLID, LEFT_HALF, -24, 0, 1, 1},
        {"mirrored: the mask's harmless half over the first", SOLID, SOLID, LEFT_HALF, 24, 0, 1, 0},
        // A single opaque square in a corner of each, met corner to corner.
        {"two corner squares overlapping", TOP_LEFT, TOP_LEFT, SOLID, 5, 5, 0, 1},
        {"two corner squares side by side", TOP_LEFT, TOP_LEFT, SOLID, 6, 0, 0, 0},
        // Mirrored, the square is drawn in the top-right corner, columns 42 to 47.
        {"a mirrored square reaching one column over", TOP_LEFT, TOP_LEFT, SOLID, -37, 0, 1, 1},
        {"a mirrored square beside the first's", TOP_LEFT, TOP_LEFT, SOLID, -36, 0, 1, 0},
        {"the same square not mirrored, far off", TOP_LEFT, TOP_LEFT, SOLID, -37, 0, 0, 0},
    };
    for (int depth : {16, 32}) {
        for (const Case &c : cases) {
            SwappedMask mask(picture(depth, c.mask));
            BITMAP *a = picture(depth, c.first), *b = picture(depth, c.second);
            int hit = collide_functions[depth == 32](a, 100, 200, b, 100 + c.dx, 200 + c.dy,
                                                     static_cast<signed char>(c.mirror));
            EXPECT_EQ(hit, c.hit) << c.what << " at " << depth << " bits";
            destroy_bitmap(a);
            destroy_bitmap(b);
        }
    }
    EXPECT_EQ(collide_functions[0], &sprites_collide_16);
    EXPECT_EQ(collide_functions[1], &sprites_collide_32);
}

namespace {

// The truth, from the pictures as the game draws them: the first sprite drawn,
// the second drawn (mirrored when asked) with only its harmful pixels, and a
// pixel that both cover.
bool drawn_pictures_overlap(BITMAP *a, BITMAP *b, int dx, int dy, bool mirror)
{
    BITMAP *mask = object_bitmap(OBJ_COLLISION_MASK);
    int depth = bitmap_color_depth(a);
    BITMAP *harmful = create_bitmap_ex(depth, b->w, b->h);
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            bool hurts = getpixel(mask, x, y) != bitmap_mask_color(mask);
            putpixel(harmful, x, y, hurts ? getpixel(b, x, y) : bitmap_mask_color(b));
        }
    const int origin = 60, size = 170;
    BITMAP *first = create_bitmap_ex(depth, size, size), *second = create_bitmap_ex(depth, size, size);
    clear_to_color(first, bitmap_mask_color(first));
    clear_to_color(second, bitmap_mask_color(second));
    draw_sprite(first, a, origin, origin);
    if (mirror)
        draw_sprite_h_flip(second, harmful, origin + dx, origin + dy);
    else
        draw_sprite(second, harmful, origin + dx, origin + dy);
    bool both = false;
    for (int y = origin; y < origin + a->h && !both; y++)
        for (int x = origin; x < origin + a->w && !both; x++)
            both = getpixel(first, x, y) != bitmap_mask_color(first) &&
                   getpixel(second, x, y) != bitmap_mask_color(second);
    destroy_bitmap(harmful);
    destroy_bitmap(first);
    destroy_bitmap(second);
    return both;
}

} // namespace

// The game's own pictures, the walking painter and an enemy (its stored picture
// faces left), at every offset around the painter, plain and mirrored: the test
// says what the drawn pictures show, at both depths.
TEST_F(Collision, TheGamesPicturesCollideAsTheyAreDrawn)
{
    for (int depth : {16, 32}) {
        start_play_test(depth);
        BITMAP *painter = object_bitmap(OBJ_PLAYER_WALK + DIR_RIGHT * 3);
        BITMAP *enemy = enemy_tiles[2 * 22];
        int hits = 0, misses = 0, wrong = 0, mirrored_differ = 0;
        for (int dy = -48; dy <= 48; dy += 8)
            for (int dx = -48; dx <= 48; dx += 2) {
                int plain = 0;
                for (int mirror = 0; mirror < 2; mirror++) {
                    int got = collide_functions[video_32bpp](painter, 500, 100, enemy, 500 + dx, 100 + dy,
                                                             static_cast<signed char>(mirror));
                    bool want = drawn_pictures_overlap(painter, enemy, dx, dy, mirror);
                    wrong += got != int(want);
                    hits += want;
                    misses += !want;
                    if (mirror == 0)
                        plain = got;
                    else
                        mirrored_differ += got != plain;
                }
            }
        EXPECT_EQ(wrong, 0) << depth << " bits";
        EXPECT_GT(hits, 0);
        EXPECT_GT(misses, 0);
        EXPECT_GT(mirrored_differ, 0) << "the mirrored enemy never differed from the plain one";
    }
    start_play_test(32);
}
