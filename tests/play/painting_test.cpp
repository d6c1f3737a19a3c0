// Painting: a floor cell is painted when the painter's box has left it (or when
// he leaves the floor on it), over six ticks of a growing square, then counted,
// with sparkles and the paint sound; its points come when it is left.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data.h"
#include "painting.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "sound.h"
#include "stage_builder.h"

namespace {

class Painting : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_play_test();
        set_up_stage(0);
    }
    void TearDown() override { reset_play_state(); }
};

int bursts()
{
    int n = 0;
    for (SparkleBurst *b = sparkle_bursts; b; b = b->next)
        n++;
    return n;
}

} // namespace

// Walking right off the start cell: the points in the tick the box leaves it,
// the count and the sound six ticks later.
TEST_F(Painting, ACellIsScoredWhenLeftAndCountedSixTicksLater)
{
    struct Case {
        int easy, training, points;
    };
    const Case cases[] = {{0, 0, 5}, {1, 0, 2}, {0, 1, 0}};
    for (const Case &c : cases) {
        set_up_stage(0);
        easy_mode = static_cast<signed char>(c.easy);
        training_mode = static_cast<uint8_t>(c.training);
        sound_log = SoundLog();
        hold_keys({KEY_RIGHT});
        run_ticks(23);
        EXPECT_EQ(paint_nodes, nullptr) << "the start cell is painted only once he is off it";
        EXPECT_EQ(score, 0);
        run_ticks(1);
        hold_keys({});
        EXPECT_EQ(player.x, 192);
        EXPECT_EQ(score, c.points);
        ASSERT_EQ(paint_nodes_of_kind(PAINT_KIND_PAINT), 1);
        run_ticks(5);
        EXPECT_EQ(house_map[START_CELL], CELL_UNPAINTED);
        EXPECT_EQ(cells_left, 98);
        EXPECT_EQ(sound_log.count(SFX_PAINT), 0);
        run_ticks(1);
        EXPECT_EQ(house_map[START_CELL], CELL_PAINTED);
        EXPECT_EQ(cells_left, 97);
        EXPECT_EQ(sound_log.count(SFX_PAINT), 1);
        EXPECT_EQ(bursts(), 1);
        EXPECT_EQ(paint_nodes, nullptr);
        EXPECT_EQ(score, c.points);
        end_play();
    }
}

// Back onto a cell whose painting runs, and off it again: nothing more is
// queued and no more points are given. The same for a cell being turned back.
TEST_F(Painting, ACellWithAnAnimationGetsNoSecondOne)
{
    draw_cells(4, {"", "", "", "", "..."});
    int a = cell_of(4, 4);
    place_painter(4 * 48, 4 * 48);
    player.x = 5 * 48; // a push: he has left cell a
    track_occupied_cells(0);
    ASSERT_EQ(paint_nodes_of_kind(PAINT_KIND_PAINT), 1);
    EXPECT_EQ(score, 5);
    player.x = 5 * 48 - 2; // back onto a
    track_occupied_cells(0);
    player.x = 5 * 48; // and off again
    track_occupied_cells(0);
    EXPECT_EQ(paint_nodes_of_kind(PAINT_KIND_PAINT), 1);
    EXPECT_EQ(score, 5);

    free_animation_lists();
    house_map[a] = CELL_UNPAINTED;
    PaintNode *unpaint = static_cast<PaintNode *>(std::malloc(sizeof(PaintNode)));
    *unpaint = PaintNode{uint16_t(a), 3, PAINT_KIND_UNPAINT, nullptr};
    paint_nodes = unpaint;
    place_painter(4 * 48, 4 * 48);
    player.x = 5 * 48;
    track_occupied_cells(0);
    EXPECT_EQ(paint_nodes_of_kind(PAINT_KIND_PAINT), 0);
    EXPECT_EQ(paint_nodes_of_kind(PAINT_KIND_UNPAINT), 1);
    EXPECT_EQ(score, 5);
}

// A crouch over four unpainted cells paints all four; they end together with
// one paint sound.
TEST_F(Painting, CellsEndingTogetherSoundOnce)
{
    draw_cells(4, {"", "", "..", "..", "", "", ""});
    place_painter(4 * 48 + 24, 2 * 48 + 24);
    hold_keys({KEY_SPACE});
    run_ticks(1);
    hold_keys({});
    EXPECT_EQ(paint_nodes_of_kind(PAINT_KIND_PAINT), 4);
    EXPECT_EQ(score, 20);
    run_ticks(6);
    EXPECT_EQ(sound_log.count(SFX_PAINT), 1);
    EXPECT_EQ(cells_left, 98 - 4);
    EXPECT_EQ(bursts(), 4);
    for (int c : {cell_of(4, 2), cell_of(5, 2), cell_of(4, 3), cell_of(5, 3)})
        EXPECT_EQ(house_map[c], CELL_PAINTED);
}

// A taken item's cell is painted over without points, count or sound.
TEST_F(Painting, ATakenItemIsPaintedOverWithoutCounting)
{
    int c = cell_of(25, 3); // the freeze pick-up
    house_map[c] = CELL_TAKEN;
    start_paint_animation(uint16_t(c), PAINT_KIND_PAINT);
    for (int i = 0; i < 6; i++)
        update_paint_animations();
    EXPECT_EQ(house_map[c], CELL_PAINTED);
    EXPECT_EQ(cells_left, 98);
    EXPECT_EQ(score, 0);
    EXPECT_EQ(sound_log.count(SFX_PAINT), 0);
    EXPECT_EQ(bursts(), 1);
    EXPECT_EQ(paint_nodes, nullptr);
}

// The square grows from the cell's centre by 8 pixels an update, in the
// painted tile (or the unpainted one, turning a cell back).
TEST_F(Painting, TheSquareGrowsFromTheCentre)
{
    draw_cells(8, {"", "", "...", "...", "", "", ""}); // (9, 3) has no wall near it
    int column = 9, row = 3, c = cell_of(column, row);
    for (int kind : {PAINT_KIND_PAINT, PAINT_KIND_UNPAINT}) {
        free_animation_lists();
        BITMAP *from = kind == PAINT_KIND_PAINT ? unpainted_tile : painted_tile;
        BITMAP *to = kind == PAINT_KIND_PAINT ? painted_tile : unpainted_tile;
        blit(from, house_bitmap, 0, 0, column * 48, row * 48, 48, 48);
        if (kind == PAINT_KIND_PAINT) {
            start_paint_animation(uint16_t(c), PAINT_KIND_PAINT);
        } else {
            PaintNode *n = static_cast<PaintNode *>(std::malloc(sizeof(PaintNode)));
            *n = PaintNode{uint16_t(c), 5, PAINT_KIND_UNPAINT, nullptr};
            paint_nodes = n;
        }
        for (int side = 8; side <= 48; side += 8) {
            update_paint_animations();
            int offset = (48 - side) / 2, wrong = 0;
            for (int y = 0; y < 48; y++)
                for (int x = 0; x < 48; x++) {
                    bool inside = x >= offset && x < offset + side && y >= offset && y < offset + side;
                    int want = getpixel(inside ? to : from, x, y);
                    wrong += getpixel(house_bitmap, column * 48 + x, row * 48 + y) != want;
                }
            EXPECT_EQ(wrong, 0) << "kind " << kind << ", square of " << side;
        }
        EXPECT_EQ(paint_nodes, nullptr);
    }
}

// A burst shows its first sparkle at once and is freed in the pass after its
// last sparkle ends, at the latest in its 39th update.
TEST_F(Painting, ABurstLastsUntilItsLastSparkleHasShown)
{
    int c = cell_of(9, 3);
    for (unsigned seed = 1; seed <= 20; seed++) {
        std::srand(seed);
        spawn_sparkles(uint16_t(c));
        SparkleBurst *b = sparkle_bursts;
        EXPECT_EQ(b->delay[0], 1);
        EXPECT_GT(b->delay[1], 0);
        EXPECT_GT(b->delay[5], 0);
        int last = 0;
        for (int i = 0; i < 6; i++) {
            if (b->delay[i] > 0)
                last = std::max(last, b->delay[i] + 14);
            EXPECT_GE(b->x[i], 9 * 48 - 7);
            EXPECT_LE(b->x[i], 9 * 48 + 40);
            EXPECT_GE(b->y[i], 3 * 48 - 7);
            EXPECT_LE(b->y[i], 3 * 48 + 40);
            EXPECT_TRUE(b->variant[i] % 4 == 0 && b->variant[i] <= 12);
        }
        int updates = 0;
        while (sparkle_bursts && updates < 100) {
            update_sparkles();
            updates++;
            if (updates == 1) {
                EXPECT_EQ(sparkle_bursts->frame[0], 1) << "sparkle 0 shows in the first update";
            }
        }
        EXPECT_EQ(updates, last) << "seed " << seed;
        EXPECT_LE(updates, 39);
    }
}
