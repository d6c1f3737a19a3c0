// The play pictures as the game loads them: "enemigos.dat" and "obj.dat" read
// back with Allegro's own loader at 32 bits, checked for what the drawing code
// relies on (order, kinds, sizes, masks) and for what a player must be able to
// see (creatures that walk, painted floor unlike unpainted floor).
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data.h"
#include "harness.h"
#include "stages/stages.h"

namespace {

struct Rgb {
    int r, g, b;
};

Rgb at(BITMAP *b, int x, int y)
{
    int c = getpixel(b, x, y);
    return {getr32(c), getg32(c), getb32(c)};
}

bool is_mask(Rgb c) { return c.r == 255 && c.g == 0 && c.b == 255; }
bool is_mask(BITMAP *b, int x, int y) { return is_mask(at(b, x, y)); }

// A colour that a soft edge toward magenta would leave behind.
bool near_mask(Rgb c)
{
    return !is_mask(c) && std::abs(c.r - 255) < 60 && c.g < 60 && std::abs(c.b - 255) < 60;
}

struct Area {
    int x, y, w, h;
};

int opaque_pixels(BITMAP *b, Area a)
{
    int n = 0;
    for (int y = a.y; y < a.y + a.h; y++)
        for (int x = a.x; x < a.x + a.w; x++)
            n += !is_mask(b, x, y);
    return n;
}

int distinct_colours(BITMAP *b, Area a)
{
    std::set<int> s;
    for (int y = a.y; y < a.y + a.h; y++)
        for (int x = a.x; x < a.x + a.w; x++) {
            Rgb c = at(b, x, y);
            s.insert(c.r << 16 | c.g << 8 | c.b);
        }
    return int(s.size());
}

// Pixels at which two equally sized areas differ (in mask or in colour).
int differing_pixels(BITMAP *b1, Area a1, BITMAP *b2, Area a2, int tolerance = 24)
{
    int n = 0;
    for (int y = 0; y < a1.h; y++)
        for (int x = 0; x < a1.w; x++) {
            Rgb p = at(b1, a1.x + x, a1.y + y), q = at(b2, a2.x + x, a2.y + y);
            if (is_mask(p) != is_mask(q) || std::abs(p.r - q.r) > tolerance ||
                std::abs(p.g - q.g) > tolerance || std::abs(p.b - q.b) > tolerance)
                n++;
        }
    return n;
}

// Pixels that are opaque in one of two equally sized areas and not in the
// other.
int silhouette_change(BITMAP *b, Area a1, Area a2)
{
    int n = 0;
    for (int y = 0; y < a1.h; y++)
        for (int x = 0; x < a1.w; x++)
            n += is_mask(b, a1.x + x, a1.y + y) != is_mask(b, a2.x + x, a2.y + y);
    return n;
}

// CIE L*a*b* (D65) of a screen colour, and the distance of two (CIE76).
struct Lab {
    double l, a, b;
};

Lab lab_of(Rgb c)
{
    auto linear = [](int v) {
        double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double delta_e(Lab p, Lab q)
{
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

Area whole(BITMAP *b) { return {0, 0, b->w, b->h}; }
Area tile(int n)
{
    return {ENEMY_SHEET_MARGIN + ENEMY_SHEET_PITCH * (n % ENEMY_SHEET_COLUMNS),
            ENEMY_SHEET_MARGIN + ENEMY_SHEET_PITCH * (n / ENEMY_SHEET_COLUMNS), 48, 48};
}
Area stage_tile(int s) { return {(s % 10) * 48, (s / 10) * 48, 48, 48}; }

void mean_colour(BITMAP *b, Area a, double m[3])
{
    m[0] = m[1] = m[2] = 0;
    for (int y = a.y; y < a.y + a.h; y++)
        for (int x = a.x; x < a.x + a.w; x++) {
            Rgb c = at(b, x, y);
            m[0] += c.r;
            m[1] += c.g;
            m[2] += c.b;
        }
    for (int i = 0; i < 3; i++)
        m[i] /= a.w * a.h;
}

class Pictures : public ::testing::Test {
protected:
    static DATAFILE *enemies, *objects;

    static void SetUpTestSuite()
    {
        start_headless_allegro(32);
        enemies = load_datafile((data_dir() + "/enemigos.dat").c_str());
        objects = load_datafile((data_dir() + "/obj.dat").c_str());
    }
    static void TearDownTestSuite()
    {
        if (enemies)
            unload_datafile(enemies);
        if (objects)
            unload_datafile(objects);
        enemies = objects = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(enemies, nullptr) << "enemigos.dat did not load from " << data_dir();
        ASSERT_NE(objects, nullptr) << "obj.dat did not load from " << data_dir();
    }
    static BITMAP *obj(int i) { return static_cast<BITMAP *>(objects[i].dat); }
    static BITMAP *sheet() { return static_cast<BITMAP *>(enemies[0].dat); }
};

DATAFILE *Pictures::enemies = nullptr;
DATAFILE *Pictures::objects = nullptr;

// Entries first to last of "obj.dat", in runs given by their first entry and
// how many there are.
std::vector<int> entries(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<int> out;
    for (const auto &r : runs)
        for (int i = 0; i < r.second; i++)
            out.push_back(r.first + i);
    return out;
}

// The entries drawn with draw_sprite (masked) and those drawn translucent.
const std::vector<int> MASKED = entries({{OBJ_DECORATIONS, 10}, {OBJ_PLAYER_WALK - 1, 12},
                                         {OBJ_PLAYER_CROUCH, 1}, {OBJ_PLAYER_JUMP, 2},
                                         {OBJ_EXPLOSION, 5}, {OBJ_SPARKLES, 16}, {OBJ_BOMB, 3},
                                         {OBJ_LIFT, 6}, {OBJ_CELLS_ICON, 1}, {OBJ_LOGO, 1}});
const std::vector<int> SHADOWS = entries({{OBJ_AIR_SHADOWS, 2}, {OBJ_FLYER_SHADOWS, 4},
                                          {OBJ_SHADOW, 1}, {OBJ_WALL_SHADING, 6}});
const std::vector<int> OPAQUE = entries({{OBJ_CELL_PICTURES, 13}, {OBJ_WALL_TILES, 3},
                                         {OBJ_POWER_ICONS, 3}, {OBJ_POWER_BAR, 3},
                                         {OBJ_MENU_BACKGROUND, 1}});

TEST_F(Pictures, TheCreatureFileIsOneSheetWithSixtyPicturesOnTheirPitch)
{
    ASSERT_EQ(enemies[0].type, DAT_BITMAP);
    EXPECT_EQ(enemies[1].type, DAT_END);
    BITMAP *b = sheet();
    ASSERT_GE(b->w, 500);
    ASSERT_GE(b->h, 300);
    // Nothing of a creature spills into the 2-pixel gutters between pictures,
    // so that cutting the tiles cuts whole creatures.
    for (int y = 0; y < 300; y++)
        for (int x = 0; x < 500; x++) {
            bool in_tile = (x % 50) >= 2 && (y % 50) >= 2;
            if (!in_tile) {
                ASSERT_TRUE(is_mask(b, x, y)) << "gutter pixel (" << x << ", " << y << ")";
            }
        }
}

TEST_F(Pictures, EveryCreatureIsDrawnMaskedWithTwoWalkingFramesThatDiffer)
{
    BITMAP *b = sheet();
    for (int n = 0; n < ENEMY_TILE_COUNT; n++) {
        Area a = tile(n);
        int opaque = opaque_pixels(b, a);
        EXPECT_GT(opaque, 300) << "tile " << n << " is nearly empty";
        EXPECT_LT(opaque, 48 * 48 * 3 / 4) << "tile " << n << " fills its square";
        EXPECT_GE(distinct_colours(b, a), 12) << "tile " << n;
        for (int y = a.y; y < a.y + 48; y++)
            for (int x = a.x; x < a.x + 48; x++)
                ASSERT_FALSE(near_mask(at(b, x, y))) << "soft edge in tile " << n;
    }
    for (int k = 0; k < ENEMY_TILE_COUNT / 2; k++) {
        // The frames differ over a good part of the creature, and in outline
        // too (feet, legs or body move), not only in colour.
        EXPECT_GE(differing_pixels(b, tile(2 * k), b, tile(2 * k + 1)), 250)
            << "the two frames of creature " << k << " are too alike to walk";
        EXPECT_GE(silhouette_change(b, tile(2 * k), tile(2 * k + 1)), 100)
            << "the outline of creature " << k << " hardly moves between its frames";
    }
}

// Nothing of a creature is cut off by its square: its outline keeps two
// pixels from every edge (the feet stay low enough for the shadow, below).
TEST_F(Pictures, EveryCreatureKeepsAMarginInsideItsSquare)
{
    BITMAP *b = sheet();
    for (int n = 0; n < ENEMY_TILE_COUNT; n++) {
        Area a = tile(n);
        int left = 48, right = -1, top = 48, bottom = -1;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++)
                if (!is_mask(b, a.x + x, a.y + y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_GE(left, 2) << "tile " << n;
        EXPECT_LE(right, 45) << "tile " << n;
        EXPECT_GE(top, 2) << "tile " << n;
        EXPECT_LE(bottom, 45) << "tile " << n;
    }
}

// A creature is not lost on the floors of the stages it walks in: most of
// what lies inside its ink outline stands well apart (CIE Lab) from the
// floor's colour, painted or not. (The outline itself only shows on the
// lighter floors; on a dark one the creature must carry itself.)
TEST_F(Pictures, EveryCreatureStandsOutOnTheFloorsOfItsStages)
{
    BITMAP *b = sheet();
    BITMAP *floors[2] = {obj(OBJ_UNPAINTED_TILES), obj(OBJ_PAINTED_TILES)};
    const char *floor_name[2] = {"unpainted", "painted"};
    int record = 0;
    for (int s = 0; s < STAGE_COUNT; s++) {
        std::set<int> looks;
        for (int k = 0; k < stage_table[s].enemy_records; k++, record++)
            looks.insert(stage_enemies[record].type % 100);
        for (int f = 0; f < 2; f++) {
            double m[3];
            mean_colour(floors[f], stage_tile(s), m);
            Lab floor = lab_of(Rgb{int(m[0]), int(m[1]), int(m[2])});
            for (int look : looks)
                for (int frame = 0; frame < 2; frame++) {
                    Area a = tile(2 * look + frame);
                    int opaque = 0, apart = 0;
                    for (int y = a.y; y < a.y + 48; y++)
                        for (int x = a.x; x < a.x + 48; x++) {
                            Rgb c = at(b, x, y);
                            if (is_mask(c) || is_mask(b, x - 1, y) || is_mask(b, x + 1, y) ||
                                is_mask(b, x, y - 1) || is_mask(b, x, y + 1))
                                continue;
                            opaque++;
                            apart += delta_e(lab_of(c), floor) >= 25;
                        }
                    EXPECT_GE(apart, opaque * 7 / 10) << "creature " << look << " on the " << floor_name[f]
                                                      << " floor of stage " << s;
                }
        }
    }
}

TEST_F(Pictures, TheCreaturesCanBeToldApart)
{
    BITMAP *b = sheet();
    for (int i = 0; i < ENEMY_TILE_COUNT / 2; i++)
        for (int j = i + 1; j < ENEMY_TILE_COUNT / 2; j++)
            EXPECT_GE(differing_pixels(b, tile(2 * i), b, tile(2 * j), 40), 400)
                << "creatures " << i << " and " << j << " look alike";
}

TEST_F(Pictures, WalkersStandOnTheBottomOfTheirSquareOverTheirShadow)
{
    // The walking shadow lies 37 to 49 pixels below the square's top.
    BITMAP *b = sheet();
    for (int n = 2; n < ENEMY_TILE_COUNT; n++) {
        Area a = tile(n);
        int lowest = -1;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++)
                if (!is_mask(b, a.x + x, a.y + y))
                    lowest = y;
        EXPECT_GE(lowest, 40) << "tile " << n << " floats above its shadow";
    }
}

TEST_F(Pictures, ThePictureFileHoldsNinetySixBitmapsInOrder)
{
    for (int i = 0; i < OBJ_COUNT; i++)
        ASSERT_EQ(objects[i].type, DAT_BITMAP) << i;
    EXPECT_EQ(objects[OBJ_COUNT].type, DAT_END);
    const struct {
        int index;
        const char *name;
    } names[] = {{OBJ_CELL_PICTURES, "CELL_TRAP"}, {OBJ_CONVEYOR, "CELL_CONVEYOR"},
                 {OBJ_PLAYER_WALK, "WALK_UP_2"},     {OBJ_PLAYER_CROUCH, "CROUCH"},
                 {OBJ_SHADOW, "SHADOW"},             {OBJ_MENU_BACKGROUND, "MENU_BACKGROUND"},
                 {OBJ_COLLISION_MASK, "COLLISION_MASK"}, {OBJ_WALL_SHADING + 5, "SHADING_6"}};
    for (auto &n : names)
        EXPECT_STREQ(get_datafile_property(&objects[n.index], DAT_ID('N', 'A', 'M', 'E')), n.name);
}

TEST_F(Pictures, SizesThatTheDrawingCodeReliesOn)
{
    struct Size {
        int first, last, w, h;
        bool exact;
    };
    const Size sizes[] = {
        {OBJ_CELL_PICTURES, OBJ_CONVEYOR - 1, 48, 48, false},
        {OBJ_CONVEYOR, OBJ_CONVEYOR, 96, 48, false},
        {OBJ_WALL_TILES, OBJ_UNPAINTED_TILES, 480, 192, false},
        {OBJ_PLAYER_WALK - 1, OBJ_PLAYER_WALK + 10, 48, 48, true},
        {OBJ_PLAYER_CROUCH, OBJ_PLAYER_CROUCH, 62, 62, true},
        {OBJ_PLAYER_JUMP, OBJ_PLAYER_JUMP + 1, 84, 84, true},
        {OBJ_EXPLOSION, OBJ_EXPLOSION + 4, 48, 48, true},
        {OBJ_TRAP_GLOW, OBJ_TRAP_GLOW + 1, 48, 48, true},
        {OBJ_AIR_SHADOWS, OBJ_AIR_SHADOWS + 1, 48, 48, true},
        {OBJ_SPARKLES, OBJ_SPARKLES + 15, 15, 15, true},
        {OBJ_FLYER_SHADOWS, OBJ_FLYER_SHADOWS + 3, 48, 48, true},
        {OBJ_BOMB, OBJ_BOMB + 2, 48, 48, true},
        {OBJ_POWER_ICONS, OBJ_POWER_ICONS + 2, 48, 48, true},
        {OBJ_POWER_BAR, OBJ_POWER_BAR + 2, 15, 48, false},
        {OBJ_MENU_BACKGROUND, OBJ_MENU_BACKGROUND, 640, 480, true},
        {OBJ_COLLISION_MASK, OBJ_COLLISION_MASK, 48, 48, false},
    };
    for (const Size &s : sizes)
        for (int i = s.first; i <= s.last; i++) {
            if (s.exact) {
                EXPECT_EQ(obj(i)->w, s.w) << i;
                EXPECT_EQ(obj(i)->h, s.h) << i;
            } else {
                EXPECT_GE(obj(i)->w, s.w) << i;
                EXPECT_GE(obj(i)->h, s.h) << i;
            }
        }
    // The logo at (64, 28) stays on the screen and clear of the menus' first
    // line of text at y 120.
    EXPECT_LE(obj(OBJ_LOGO)->w, 512);
    EXPECT_LE(28 + obj(OBJ_LOGO)->h, 120);
    EXPECT_GE(obj(OBJ_LOGO)->w, 256);
    EXPECT_GE(obj(OBJ_LOGO)->h, 40);
    // The cells-left icon fits between (432, 406) and the colon at x 480.
    EXPECT_LE(obj(OBJ_CELLS_ICON)->w, 48);
    EXPECT_LE(obj(OBJ_CELLS_ICON)->h, 48);
    // The lives icon (the first jump picture at (26, 388)) ends before the lives
    // digits at x 117.
    EXPECT_LE(26 + obj(OBJ_PLAYER_JUMP)->w, 117);
    EXPECT_LE(388 + obj(OBJ_PLAYER_JUMP)->h, 480);
}

TEST_F(Pictures, NoPictureIsEmptyOrOneFlatColour)
{
    for (int i = 0; i < OBJ_COUNT; i++) {
        BITMAP *b = obj(i);
        int opaque = opaque_pixels(b, whole(b));
        EXPECT_GT(opaque, 0) << "entry " << i << " is all magenta";
        bool flat_kind = i == OBJ_COLLISION_MASK || std::find(SHADOWS.begin(), SHADOWS.end(), i) != SHADOWS.end();
        if (!flat_kind) {
            EXPECT_GE(distinct_colours(b, whole(b)), 4) << "entry " << i << " is one flat colour";
        }
    }
}

TEST_F(Pictures, MaskedPicturesAreOpaqueOrExactlyMagenta)
{
    for (int i : MASKED) {
        BITMAP *b = obj(i);
        EXPECT_GT(b->w * b->h - opaque_pixels(b, whole(b)), 0)
            << "entry " << i << " has no transparent part";
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++)
                ASSERT_FALSE(near_mask(at(b, x, y)))
                    << "entry " << i << " has a soft edge at (" << x << ", " << y << ")";
    }
}

TEST_F(Pictures, OpaquePicturesHaveNoMagenta)
{
    for (int i : OPAQUE) {
        BITMAP *b = obj(i);
        EXPECT_EQ(opaque_pixels(b, whole(b)), b->w * b->h) << "entry " << i;
    }
}

TEST_F(Pictures, NoPixelTurnsIntoTheMaskColourAt16Bits)
{
    // In a 16-bit mode a colour close to magenta packs into the mask colour
    // itself and a sprite drawn from it gets a hole: every pixel is either
    // exactly magenta (meant to be transparent) or clear of it.
    for (int i = 0; i < OBJ_COUNT; i++) {
        BITMAP *b = obj(i);
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                Rgb c = at(b, x, y);
                bool packs_to_mask = (c.r >> 3) == 31 && (c.g >> 2) == 0 && (c.b >> 3) == 31;
                ASSERT_TRUE(is_mask(c) || !packs_to_mask)
                    << "entry " << i << " at (" << x << ", " << y << ")";
            }
    }
}

TEST_F(Pictures, ShadowsAreDarkShapesOnMagenta)
{
    for (int i : SHADOWS) {
        BITMAP *b = obj(i);
        int opaque = opaque_pixels(b, whole(b));
        EXPECT_GT(opaque, 20) << i;
        EXPECT_LT(opaque, b->w * b->h) << i;
        for (int y = 0; y < b->h; y++)
            for (int x = 0; x < b->w; x++) {
                Rgb c = at(b, x, y);
                if (!is_mask(c)) {
                    ASSERT_LT(c.r + c.g + c.b, 3 * 80) << "entry " << i << " lightens";
                }
            }
    }
}

TEST_F(Pictures, EachWallShadingCaseDarkensWhereItsWallsCastShadow)
{
    // Probes: along the top, down the left side, just right of and just below
    // the top-left corner's diagonal, and the middle, which no wall shades.
    struct Probe {
        int x, y;
    };
    const Probe top{30, 3}, left{3, 30}, above_diag{6, 1}, below_diag{1, 6}, middle{30, 30};
    const struct {
        int s;
        bool top, left, above_diag, below_diag;
    } cases[] = {
        {1, true, false, true, false},  // a wall above
        {2, false, false, true, true},  // a wall above-left
        {3, true, false, true, true},   // above and above-left, or the top row
        {4, false, true, false, true},  // a wall on the left
        {5, true, true, true, true},    // left and above
        {6, false, true, true, true},   // left and above-left
    };
    for (auto &c : cases) {
        BITMAP *b = obj(OBJ_WALL_SHADING - 1 + c.s);
        auto shaded = [b](Probe p) { return !is_mask(b, p.x, p.y); };
        EXPECT_EQ(shaded(top), c.top) << "case " << c.s;
        EXPECT_EQ(shaded(left), c.left) << "case " << c.s;
        EXPECT_EQ(shaded(above_diag), c.above_diag) << "case " << c.s;
        EXPECT_EQ(shaded(below_diag), c.below_diag) << "case " << c.s;
        EXPECT_FALSE(shaded(middle)) << "case " << c.s;
    }
}

TEST_F(Pictures, PaintedAndUnpaintedFloorDifferClearlyInEveryStage)
{
    BITMAP *painted = obj(OBJ_PAINTED_TILES), *unpainted = obj(OBJ_UNPAINTED_TILES);
    BITMAP *walls = obj(OBJ_WALL_TILES);
    for (int s = 0; s < STAGE_COUNT; s++) {
        Area a = stage_tile(s);
        double p[3], u[3];
        mean_colour(painted, a, p);
        mean_colour(unpainted, a, u);
        double d = std::sqrt((p[0] - u[0]) * (p[0] - u[0]) + (p[1] - u[1]) * (p[1] - u[1]) +
                             (p[2] - u[2]) * (p[2] - u[2]));
        EXPECT_GT(d, 80) << "stage " << s + 1;
        EXPECT_GT(differing_pixels(painted, a, unpainted, a, 40), 48 * 48 * 9 / 10)
            << "stage " << s + 1;
        // Painted floor is the brighter one, by far (rooms_test measures how
        // far, for every viewer).
        EXPECT_GT(p[0] + p[1] + p[2], u[0] + u[1] + u[2] + 150) << "stage " << s + 1;
        // Walls are not floor either.
        EXPECT_GT(differing_pixels(walls, a, unpainted, a, 30), 48 * 48 / 2) << "stage " << s + 1;
    }
}

TEST_F(Pictures, TheBeltRepeatsEvery48Pixels)
{
    BITMAP *b = obj(OBJ_CONVEYOR);
    ASSERT_GE(b->w, 96);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x + 48 < b->w; x++) {
            int p = getpixel(b, x, y), q = getpixel(b, x + 48, y);
            ASSERT_EQ(p, q) << "(" << x << ", " << y << ")";
        }
    EXPECT_GE(distinct_colours(b, {0, 0, 48, 48}), 8);
}

TEST_F(Pictures, TheCollisionMaskCoversTheBodyNotTheWholeSquare)
{
    BITMAP *m = obj(OBJ_COLLISION_MASK);
    int opaque = opaque_pixels(m, {0, 0, 48, 48});
    EXPECT_GT(opaque, 48 * 48 / 4);
    EXPECT_LT(opaque, 48 * 48 * 2 / 3);
    EXPECT_FALSE(is_mask(m, 24, 27)) << "the middle of the body hurts";
    for (int k = 0; k < 4; k++)
        EXPECT_TRUE(is_mask(m, (k % 2) * 47, (k / 2) * 47)) << "corner " << k;
}

// The collision mask is read over every creature's square: it must cover the
// body of each, so that touching a creature hurts where it is, and leave out
// what sticks out (legs, tails, antennae, the streaks of the fast ones).
TEST_F(Pictures, TheCollisionMaskCoversTheBodyOfEveryCreature)
{
    BITMAP *m = obj(OBJ_COLLISION_MASK), *b = sheet();
    for (int n = 2; n < ENEMY_TILE_COUNT; n++) {
        Area a = tile(n);
        int opaque = 0, harmful = 0;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++)
                if (!is_mask(b, a.x + x, a.y + y)) {
                    opaque++;
                    harmful += !is_mask(m, x, y);
                }
        EXPECT_GE(harmful, 450) << "tile " << n << " hurts on too small a part";
        EXPECT_GE(harmful, opaque * 55 / 100) << "tile " << n << " is mostly outside the mask";
    }
}

TEST_F(Pictures, ThePainterWalksInEveryFacingAndJumpsInTwoPoses)
{
    for (int facing = 0; facing < 4; facing++) {
        int still = OBJ_PLAYER_WALK + facing * 3;
        EXPECT_GT(differing_pixels(obj(still - 1), {0, 0, 48, 48}, obj(still), {0, 0, 48, 48}), 30)
            << "facing " << facing;
        EXPECT_GT(differing_pixels(obj(still + 1), {0, 0, 48, 48}, obj(still), {0, 0, 48, 48}), 30)
            << "facing " << facing;
    }
    // The four facings are four different views.
    for (int f = 0; f < 4; f++)
        for (int g = f + 1; g < 4; g++)
            EXPECT_GT(differing_pixels(obj(OBJ_PLAYER_WALK + f * 3), {0, 0, 48, 48},
                                       obj(OBJ_PLAYER_WALK + g * 3), {0, 0, 48, 48}),
                      200);
    BITMAP *tucked = obj(OBJ_PLAYER_JUMP), *spread = obj(OBJ_PLAYER_JUMP + 1);
    EXPECT_GT(differing_pixels(tucked, whole(tucked), spread, whole(spread)), 300);
    // The crouch is centred on (31, 31): about as much of him left as right of it.
    BITMAP *c = obj(OBJ_PLAYER_CROUCH);
    int left = opaque_pixels(c, {0, 0, 31, 62}), right = opaque_pixels(c, {31, 0, 31, 62});
    EXPECT_LT(std::abs(left - right), (left + right) / 4);
}

TEST_F(Pictures, AnimationFramesChangeFromOneToTheNext)
{
    const struct {
        int first, count;
    } runs[] = {{OBJ_EXPLOSION, 5},     {OBJ_SPARKLES, 4},      {OBJ_SPARKLES + 4, 4},
                {OBJ_SPARKLES + 8, 4},  {OBJ_SPARKLES + 12, 4}, {OBJ_BOMB, 3},
                {OBJ_LIFT, 3},          {OBJ_LIFT + 3, 3},      {OBJ_TRAP_GLOW, 2}};
    for (auto &r : runs)
        for (int i = r.first; i + 1 < r.first + r.count; i++) {
            BITMAP *a = obj(i), *b = obj(i + 1);
            ASSERT_EQ(a->w, b->w) << i;
            ASSERT_EQ(a->h, b->h) << i;
            EXPECT_GT(differing_pixels(a, whole(a), b, whole(b)), 4) << i;
        }
    // Flying right, the flyer's shadow is the mirror of flying left.
    for (int f = 0; f < 2; f++)
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++)
                ASSERT_EQ(is_mask(obj(OBJ_FLYER_SHADOWS + f), x, y),
                          is_mask(obj(OBJ_FLYER_SHADOWS + 2 + f), 47 - x, y));
}

double lightness(Rgb c)
{
    auto lin = [](int v) {
        double x = v / 255.0;
        return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
    };
    double y = 0.2126729 * lin(c.r) + 0.7151522 * lin(c.g) + 0.0721750 * lin(c.b);
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

// The logo's lettering: the light faces of its strokes (the ink round them
// and their shadow are dark), as groups of touching pixels, largest first.
struct Blob {
    int pixels = 0, top = 1 << 20, bottom = -1;
};

std::vector<Blob> faces(BITMAP *b)
{
    std::vector<int> seen(size_t(b->w * b->h), 0);
    std::vector<Blob> blobs;
    auto face = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < b->w && y < b->h && !is_mask(b, x, y) &&
               lightness(at(b, x, y)) > 40;
    };
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++) {
            if (!face(x, y) || seen[size_t(y * b->w + x)])
                continue;
            Blob blob;
            std::vector<std::pair<int, int>> todo = {{x, y}};
            seen[size_t(y * b->w + x)] = 1;
            while (!todo.empty()) {
                auto [px, py] = todo.back();
                todo.pop_back();
                blob.pixels++;
                blob.top = std::min(blob.top, py);
                blob.bottom = std::max(blob.bottom, py);
                const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (auto &st : steps) {
                    int nx = px + st[0], ny = py + st[1];
                    if (face(nx, ny) && !seen[size_t(ny * b->w + nx)]) {
                        seen[size_t(ny * b->w + nx)] = 1;
                        todo.push_back({nx, ny});
                    }
                }
            }
            blobs.push_back(blob);
        }
    std::sort(blobs.begin(), blobs.end(), [](const Blob &a, const Blob &c) { return a.pixels > c.pixels; });
    return blobs;
}

TEST_F(Pictures, TheLogoReadsWetPaintWithNoStrayMark)
{
    // "wet paint": eight letters and the dot of the i, nothing else. A drip
    // that hangs free of its letter is a mark of its own and reads as a stop
    // or a comma.
    std::vector<Blob> blobs = faces(obj(OBJ_LOGO));
    ASSERT_EQ(blobs.size(), 9u) << "the logo's lettering is not eight letters and a dot";
    const Blob &dot = blobs.back();
    EXPECT_LT(dot.pixels, blobs[7].pixels / 3) << "the i's dot is as large as a letter";
    for (size_t k = 0; k < 8; k++)
        EXPECT_LT(dot.bottom, blobs[k].bottom - 20) << "the smallest mark is not the i's dot, above the line";
}

TEST_F(Pictures, NoPaintRunsIntoTheLogoOnTheMenuBackground)
{
    // Where the logo lies over the background (at 64, 28), the background
    // next to its letters is the dark wallpaper, not paint running down.
    BITMAP *bg = obj(OBJ_MENU_BACKGROUND), *logo = obj(OBJ_LOGO);
    const int LOGO_X = 64, LOGO_Y = 28, NEAR = 4;
    for (int y = -NEAR; y < logo->h + NEAR; y++)
        for (int x = -NEAR; x < logo->w + NEAR; x++) {
            bool in_logo = x >= 0 && y >= 0 && x < logo->w && y < logo->h && !is_mask(logo, x, y);
            if (in_logo)
                continue;
            bool near_logo = false;
            for (int j = -NEAR; j <= NEAR && !near_logo; j++)
                for (int i = -NEAR; i <= NEAR && !near_logo; i++) {
                    int lx = x + i, ly = y + j;
                    near_logo = lx >= 0 && ly >= 0 && lx < logo->w && ly < logo->h && !is_mask(logo, lx, ly);
                }
            if (near_logo) {
                ASSERT_LT(lightness(at(bg, LOGO_X + x, LOGO_Y + y)), 45)
                    << "paint beside the logo at (" << LOGO_X + x << ", " << LOGO_Y + y << ")";
            }
        }
}

std::vector<char> read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(PictureGenerator, DrawsTheSameBytesEveryTime)
{
    std::string a = fresh_test_dir("pictures-a"), b = fresh_test_dir("pictures-b");
    ASSERT_EQ(std::system(("'" + std::string(MAKE_PICTURES) + "' '" + a + "'").c_str()), 0);
    ASSERT_EQ(std::system(("'" + std::string(MAKE_PICTURES) + "' '" + b + "'").c_str()), 0);
    for (const char *name : {"/enemigos.dat", "/obj.dat"}) {
        std::vector<char> first = read_file(a + name), second = read_file(b + name);
        ASSERT_GT(first.size(), 1000u) << name;
        EXPECT_TRUE(first == second) << name << " differs between two runs";
        EXPECT_TRUE(first == read_file(data_dir() + name)) << name << " differs from the build's";
    }
}

TEST(PictureGenerator, FailsWithoutAWritableDirectory)
{
    std::string dir = fresh_test_dir("pictures-none") + "/missing";
    EXPECT_NE(std::system(("'" + std::string(MAKE_PICTURES) + "' '" + dir + "' 2>/dev/null").c_str()),
              0);
    EXPECT_FALSE(std::ifstream(dir + "/obj.dat").good());
}

} // namespace
