// The rooms as a player sees them, measured on the built "obj.dat": forty
// different rooms, floor cells that read as floor, paint that reads as paint
// (also to protanopes and deuteranopes), walls that read as walls, a sliding
// block that no wall resembles, floors that join without a seam and stay calm
// enough for the creatures to stand out, and the generator's report of the
// floors' colours.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "colour.h"
#include "data.h"
#include "harness.h"
#include "stages/stages.h"

namespace {

typedef std::vector<uint32_t> Pixels;

class Rooms : public ::testing::Test {
protected:
    static DATAFILE *objects;

    static void SetUpTestSuite()
    {
        start_headless_allegro(32);
        objects = load_datafile((data_dir() + "/obj.dat").c_str());
    }
    static void TearDownTestSuite()
    {
        if (objects)
            unload_datafile(objects);
        objects = nullptr;
    }
    void SetUp() override { ASSERT_NE(objects, nullptr) << "obj.dat did not load from " << data_dir(); }

    static BITMAP *obj(int i) { return static_cast<BITMAP *>(objects[i].dat); }
    static uint32_t pixel(BITMAP *b, int x, int y)
    {
        int c = getpixel(b, x, y);
        return uint32_t(getr32(c)) << 16 | uint32_t(getg32(c)) << 8 | uint32_t(getb32(c));
    }
    // The 48 x 48 tile of stage s in one of the three tile sheets, row by row.
    static Pixels tile(int entry, int s)
    {
        Pixels px;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++)
                px.push_back(pixel(obj(entry), (s % 10) * 48 + x, (s / 10) * 48 + y));
        return px;
    }
    static Pixels wall(int s) { return tile(OBJ_WALL_TILES, s); }
    static Pixels floor(int s) { return tile(OBJ_UNPAINTED_TILES, s); }
    static Pixels paint(int s) { return tile(OBJ_PAINTED_TILES, s); }
    static Pixels block()
    {
        Pixels px;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++)
                px.push_back(pixel(obj(OBJ_BLOCK), x, y));
        return px;
    }
};

DATAFILE *Rooms::objects = nullptr;

// The figure a test found nearest its limit, printed and kept with the test's
// result, so that a change to the rooms shows how much room is left.
struct Least {
    std::string what;
    double value = 1e9;
    int stage = -1;
    void see(double v, int s)
    {
        if (v < value) {
            value = v;
            stage = s;
        }
    }
    ~Least()
    {
        std::printf("least %s: %.2f (stage %d)\n", what.c_str(), value, stage);
        ::testing::Test::RecordProperty("least " + what, std::to_string(value) + " at stage " + std::to_string(stage));
    }
};

double distance(const Pixels &p, const Pixels &q, Vision v = VISION_NORMAL)
{
    return delta_e(mean_lab(p, v), mean_lab(q, v));
}

std::vector<double> lightness(const Pixels &p)
{
    std::vector<double> l;
    for (uint32_t c : p)
        l.push_back(to_lab(c).L);
    return l;
}

// ---- Forty rooms ----

TEST_F(Rooms, EveryStageHasItsOwnFloorWallAndPaint)
{
    // No two stages share a wall or a floor: even the most alike pair differs
    // clearly pixel for pixel (two copies of one design with fresh noise
    // differ by about 2 here). Painted floors differ too, if less where two
    // rooms of calm floors got the same paint.
    const struct {
        int entry;
        const char *name;
        double limit;
    } sheets[] = {{OBJ_WALL_TILES, "wall", 10}, {OBJ_UNPAINTED_TILES, "floor", 10},
                  {OBJ_PAINTED_TILES, "painted floor", 5}};
    for (auto &sheet : sheets) {
        Least least{std::string("pixel distance between two stages' ") + sheet.name + "s"};
        for (int s = 0; s < STAGE_COUNT; s++)
            for (int t = s + 1; t < STAGE_COUNT; t++) {
                double d = mean_pixel_distance(tile(sheet.entry, s), tile(sheet.entry, t));
                least.see(d, s);
                EXPECT_GE(d, sheet.limit) << sheet.name << "s of stages " << s << " and " << t;
            }
    }
}

TEST_F(Rooms, NeighbouringStagesLookDifferentAtAGlance)
{
    // From one stage to the next the floor, the wall and the paint each change
    // colour (mean Lab) or pattern (pixel by pixel) by a clear step, and the
    // floor and wall together by a step a player notices.
    Least floor_pattern{"floor pattern step to the next stage"}, wall_pattern{"wall pattern step to the next stage"},
        both{"floor and wall colour step to the next stage"}, paint_step{"paint colour step to the next stage"};
    for (int s = 0; s + 1 < STAGE_COUNT; s++) {
        double f = mean_pixel_distance(floor(s), floor(s + 1)), w = mean_pixel_distance(wall(s), wall(s + 1)),
               colours = distance(floor(s), floor(s + 1)) + distance(wall(s), wall(s + 1)),
               p = distance(paint(s), paint(s + 1));
        floor_pattern.see(f, s);
        wall_pattern.see(w, s);
        both.see(colours, s);
        paint_step.see(p, s);
        EXPECT_GE(f, 12) << "floors of stages " << s << " and " << s + 1;
        EXPECT_GE(w, 20) << "walls of stages " << s << " and " << s + 1;
        EXPECT_GE(colours, 15) << "stages " << s << " and " << s + 1;
        EXPECT_GE(p, 10) << "paint of stages " << s << " and " << s + 1;
    }
}

// ---- Readable cells ----

TEST_F(Rooms, WallsStandApartFromBareAndFromPaintedFloor)
{
    Least bare{"wall to floor distance"}, painted{"wall to painted floor distance"};
    for (int s = 0; s < STAGE_COUNT; s++) {
        bare.see(distance(wall(s), floor(s)), s);
        painted.see(distance(wall(s), paint(s)), s);
        EXPECT_GE(distance(wall(s), floor(s)), 25) << "stage " << s;
        EXPECT_GE(distance(wall(s), paint(s)), 25) << "stage " << s;
    }
}

TEST_F(Rooms, PaintedFloorStandsApartForEveryViewer)
{
    // In colour for normal, protanope and deuteranope vision, and as a clear
    // step of brightness, paint always the lighter.
    Least seen[VISION_COUNT] = {{"paint to floor distance, normal vision"},
                                {"paint to floor distance, protanope"},
                                {"paint to floor distance, deuteranope"}};
    Least ratio{"luminance ratio of paint to floor"};
    for (int s = 0; s < STAGE_COUNT; s++) {
        for (int v = 0; v < VISION_COUNT; v++) {
            double d = distance(paint(s), floor(s), Vision(v));
            seen[v].see(d, s);
            EXPECT_GE(d, 40) << "stage " << s << ", " << VISION_NAMES[v] << " vision";
        }
        double yp = mean_luminance(paint(s)), yf = mean_luminance(floor(s));
        ratio.see(luminance_ratio(yp, yf), s);
        EXPECT_GT(yp, yf) << "stage " << s;
        EXPECT_GE(luminance_ratio(yp, yf), 2.5) << "stage " << s;
    }
}

TEST_F(Rooms, TheSlidingBlockIsLikeNoWall)
{
    // Against every stage's wall: far in mean colour, and most of the block's
    // pixels are of colours that the wall has nowhere.
    Pixels b = block();
    std::vector<Lab> block_lab;
    for (uint32_t c : b)
        block_lab.push_back(to_lab(c));
    Least mean{"block to wall distance"}, share{"share of the block's pixels of colours not in the wall"};
    for (int s = 0; s < STAGE_COUNT; s++) {
        Pixels w = wall(s);
        mean.see(distance(b, w), s);
        EXPECT_GE(distance(b, w), 25) << "stage " << s;
        std::vector<Lab> wall_lab;
        for (uint32_t c : w)
            wall_lab.push_back(to_lab(c));
        int foreign = 0;
        for (const Lab &c : block_lab) {
            bool found = false;
            for (size_t k = 0; k < wall_lab.size() && !found; k++)
                found = delta_e(c, wall_lab[k]) < 10;
            foreign += !found;
        }
        share.see(foreign / double(block_lab.size()), s);
        EXPECT_GE(foreign, int(block_lab.size()) * 7 / 10) << "stage " << s;
    }
}

// ---- Paint that shows the floor under it ----

double correlation(const std::vector<double> &a, const std::vector<double> &b)
{
    double ma = 0, mb = 0;
    for (size_t i = 0; i < a.size(); i++) {
        ma += a[i];
        mb += b[i];
    }
    ma /= double(a.size());
    mb /= double(b.size());
    double sab = 0, saa = 0, sbb = 0;
    for (size_t i = 0; i < a.size(); i++) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return saa > 0 && sbb > 0 ? sab / std::sqrt(saa * sbb) : 0;
}

TEST_F(Rooms, TheFloorsMaterialShowsUnderThePaint)
{
    // The light and dark of the painted floor follow those of the bare floor:
    // the joints, grain and relief are still there under the wet coat.
    Least least{"correlation of painted with bare floor"};
    for (int s = 0; s < STAGE_COUNT; s++) {
        double r = correlation(lightness(paint(s)), lightness(floor(s)));
        least.see(r, s);
        EXPECT_GE(r, 0.5) << "stage " << s;
    }
}

// The mean L* of the nine 16 x 16 squares of a tile, largest less smallest.
double patch_range(const std::vector<double> &l)
{
    double lo = 1e9, hi = -1e9;
    for (int j = 0; j < 3; j++)
        for (int i = 0; i < 3; i++) {
            double sum = 0;
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 16; x++)
                    sum += l[size_t((j * 16 + y) * 48 + i * 16 + x)];
            lo = std::min(lo, sum / 256);
            hi = std::max(hi, sum / 256);
        }
    return hi - lo;
}

TEST_F(Rooms, TheWetGlossHasNoSpotOfItsOwnThatRepeatsEveryCell)
{
    // A highlight laid on the tile (a glint, a band of light) makes one part
    // of every painted cell lighter than the rest, so that painted floor reads
    // as a grid; gloss that follows the material is spread as the material is.
    Least room{"room left under the limit of the painted patches' range"};
    for (int s = 0; s < STAGE_COUNT; s++) {
        double painted = patch_range(lightness(paint(s))), bare = patch_range(lightness(floor(s)));
        room.see(bare * 1.5 + 3 - painted, s);
        EXPECT_LE(painted, bare * 1.5 + 3) << "stage " << s;
    }
}

// How far apart in Lab two neighbouring columns (or rows) of a tile are, on
// average: across the tile's edge (47 to 0) and everywhere inside it.
double step(const Pixels &p, int a, int b, bool columns)
{
    double sum = 0;
    for (int i = 0; i < 48; i++) {
        uint32_t c = columns ? p[size_t(i * 48 + a)] : p[size_t(a * 48 + i)];
        uint32_t d = columns ? p[size_t(i * 48 + b)] : p[size_t(b * 48 + i)];
        sum += delta_e(to_lab(c), to_lab(d));
    }
    return sum / 48;
}

TEST_F(Rooms, FloorTilesJoinWithoutASeam)
{
    // Where two cells meet, the floor runs on as it does inside a cell: the
    // step across the edge is no larger than steps between neighbouring
    // columns and rows inside the tile (a seam is a line of its own there).
    Least room{"largest inside step over the step across the edge"};
    for (int entry : {OBJ_UNPAINTED_TILES, OBJ_PAINTED_TILES})
        for (int s = 0; s < STAGE_COUNT; s++) {
            Pixels p = tile(entry, s);
            for (bool columns : {true, false}) {
                std::vector<double> inside;
                for (int a = 0; a + 1 < 48; a++)
                    inside.push_back(step(p, a, a + 1, columns));
                // (Allowing for chance: the edge is one step among 48.)
                double edge = step(p, 47, 0, columns), largest = *std::max_element(inside.begin(), inside.end());
                room.see(largest / std::max(edge, 1e-6), s);
                EXPECT_LE(edge, largest * 1.25)
                    << (entry == OBJ_PAINTED_TILES ? "painted" : "bare") << " floor of stage " << s
                    << (columns ? ", left and right" : ", top and bottom");
            }
        }
}

TEST_F(Rooms, BareFloorsAreCalm)
{
    // No busy pattern at full contrast: a creature must stand out on every floor.
    Least bare{"room left under the bare floors' L* spread limit"}, painted{"room left under the painted floors' L* spread limit"};
    for (int s = 0; s < STAGE_COUNT; s++) {
        bare.see(13 - lightness_spread(floor(s)), s);
        painted.see(14 - lightness_spread(paint(s)), s);
        EXPECT_LE(lightness_spread(floor(s)), 13) << "stage " << s;
        EXPECT_LE(lightness_spread(paint(s)), 14) << "painted floor of stage " << s;
    }
}

// ---- The generator's report ----

TEST_F(Rooms, TheReportGivesEveryFloorsMeanLabColour)
{
    std::ifstream in(data_dir() + "/pictures_report.txt");
    ASSERT_TRUE(in.good()) << "no pictures_report.txt in " << data_dir();
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int s;
        ASSERT_TRUE(fields >> s) << line;
        ASSERT_EQ(s, rows) << line;
        // The room's name, then the floor's L a b before the first bar.
        std::string word, before = line.substr(0, line.find('|'));
        std::istringstream numbers(before);
        std::vector<std::string> words;
        while (numbers >> word)
            words.push_back(word);
        ASSERT_GE(words.size(), 5u) << line;
        Lab reported{std::stod(words[words.size() - 3]), std::stod(words[words.size() - 2]),
                     std::stod(words[words.size() - 1])};
        Lab measured = mean_lab(floor(s));
        EXPECT_NEAR(reported.L, measured.L, 0.06) << "stage " << s;
        EXPECT_NEAR(reported.a, measured.a, 0.06) << "stage " << s;
        EXPECT_NEAR(reported.b, measured.b, 0.06) << "stage " << s;
        rows++;
    }
    EXPECT_EQ(rows, STAGE_COUNT);
}

} // namespace
