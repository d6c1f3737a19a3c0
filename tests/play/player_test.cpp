// The walking painter: 16-pixel steps with their frames and footsteps, the walls
// that stop him, pushes, the footprint rule, the crouch that an action button
// starts, and his shadow, which never falls on a gap without a block.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "player.h"
#include "stage_builder.h"
#include "sound.h"
#include "stages/stages.h"

namespace {

class Walking : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_play_test();
        set_up_stage(0);
    }
    void TearDown() override { reset_play_state(); }
};

struct Tick {
    int x, frame, foot, step;
};

} // namespace

// The start cell (144, 192) of stage 0 has floor to its right. A tap of the
// right key starts one step that runs its eight ticks; the frame is the foot's
// for four ticks, then 0, with the footstep of the new foot in the fifth.
TEST_F(Walking, AStepRunsEightTicksOfTwoPixelsAndSoundsInItsFifth)
{
    const Tick want[] = {
        {146, 1, 1, 1}, {148, 1, 1, 2}, {150, 1, 1, 3}, {152, 1, 1, 4},
        {154, 0, -1, 5}, {156, 0, -1, 6}, {158, 0, -1, 7}, {160, 0, -1, 0},
    };
    hold_keys({KEY_RIGHT});
    for (int t = 0; t < 8; t++) {
        run_ticks(1);
        hold_keys({}); // released at once: the step goes on
        EXPECT_EQ(player.x, want[t].x) << "tick " << t + 1;
        EXPECT_EQ(player.frame, want[t].frame) << "tick " << t + 1;
        EXPECT_EQ(player.foot, want[t].foot) << "tick " << t + 1;
        EXPECT_EQ(player.step, want[t].step) << "tick " << t + 1;
        EXPECT_EQ(sound_log.count(SFX_STEP_2), t >= 4 ? 1 : 0) << "tick " << t + 1;
    }
    EXPECT_EQ(player.y, 192);
    EXPECT_EQ(sound_log.count(SFX_STEP_1), 0);
    // The next step starts with the other foot's frame and the other footstep.
    hold_keys({KEY_RIGHT});
    run_ticks(1);
    EXPECT_EQ(player.frame, -1);
    run_ticks(7);
    EXPECT_EQ(player.x, 176);
    EXPECT_EQ(sound_log.count(SFX_STEP_1), 1);
}

// Above the start cell is a wall; up and right together make a diagonal, which
// nobody reads.
TEST_F(Walking, AWallOrTwoDirectionsTogetherMoveNobody)
{
    const std::vector<std::vector<int>> holds = {{KEY_UP}, {KEY_UP, KEY_RIGHT}, {KEY_LEFT, KEY_RIGHT}};
    for (const auto &keys : holds) {
        set_up_stage(0);
        sound_log = SoundLog();
        hold_keys(keys);
        run_ticks(10);
        EXPECT_EQ(player.x, 144);
        EXPECT_EQ(player.y, 192);
        EXPECT_EQ(player.facing, DIR_RIGHT) << "he turned";
        EXPECT_EQ(player.step, 0);
        EXPECT_TRUE(sound_log.effects.empty());
        end_play();
    }
}

// Where the box may go: the house's borders and walls stop it, everything
// else may be entered.
TEST_F(Walking, OnlyWallsAndTheBordersStopTheBox)
{
    struct Case {
        int x, y, direction, can;
    };
    draw_cells(4, {"#......",
                   "#.  #.x",
                   "#.BE.L.",
                   "#.<>SF.",
                   "#..1...",
                   "#######",
                   "......."});
    const int w = house_bitmap->w;
    const Case cases[] = {
        {48, 0, DIR_LEFT, 0},         {48, 0, DIR_UP, 0},           {96, 288, DIR_DOWN, 0},
        {w - 96, 288, DIR_RIGHT, 0},  {w - 98, 288, DIR_RIGHT, 1},  {240, 48, DIR_LEFT, 0},
        {242, 48, DIR_LEFT, 1},       {240, 96, DIR_UP, 1},         {384, 96, DIR_UP, 0},         {236, 48, DIR_UP, 0},
        {336, 144, DIR_DOWN, 1},      {288, 96, DIR_RIGHT, 1},      {240, 192, DIR_DOWN, 0},
        {240, 190, DIR_DOWN, 1},      {244, 144, DIR_DOWN, 1},      {240, 144, 7, 1},
    };
    for (const Case &c : cases) {
        player.x = c.x;
        player.y = c.y;
        EXPECT_EQ(can_player_move(static_cast<signed char>(c.direction)), c.can)
            << "at (" << c.x << ", " << c.y << ") toward " << c.direction;
    }
}

// A push moves 2 pixels a tick while its ticks last, and counts them down
// against a wall all the same.
TEST_F(Walking, APushCarriesThePainterUnlessAWallStopsHim)
{
    player.slide = DIR_RIGHT * 16 + 8;
    run_ticks(8);
    EXPECT_EQ(player.x, 160);
    EXPECT_EQ(player.slide, DIR_RIGHT * 16);
    player.slide = DIR_UP * 16 + 8; // a wall above
    run_ticks(8);
    EXPECT_EQ(player.y, 192);
    EXPECT_EQ(player.slide & 15, 0);
}

// The value that all four corners of the footprint share, else none; two cells
// of the same value act as the top-left one.
TEST_F(Walking, TheFootprintActsOnlyWhenWhollyOnOneValue)
{
    draw_cells(4, {"..$$", ".. E", "....", "....", "....", "....", "...."});
    struct Case {
        int x, y, value, cell;
    };
    const Case cases[] = {
        {6 * 48, 0, CELL_BONUS, cell_of(6, 0)},
        {6 * 48 + 18, 0, CELL_BONUS, cell_of(6, 0)},   // across both bonus cells
        {6 * 48 + 16, 16, CELL_BONUS, cell_of(6, 0)},
        {6 * 48, 18, -1, 0},                            // half on the gap below
        {6 * 48, 48, CELL_GAP, cell_of(6, 1)},
        {6 * 48 + 18, 48, -1, 0},                       // the gap and the eraser
        {7 * 48 - 16, 48, CELL_ERASER, cell_of(7, 1)},
        {4 * 48, 96, CELL_UNPAINTED, cell_of(4, 2)},
    };
    for (const Case &c : cases) {
        int16_t cell = -1;
        int v = footprint_value(c.x, c.y, &cell);
        EXPECT_EQ(v, c.value) << "at (" << c.x << ", " << c.y << ")";
        if (c.value >= 0) {
            EXPECT_EQ(cell, c.cell) << "at (" << c.x << ", " << c.y << ")";
        }
    }
}

// While the stage banner is due the painter stands: no walk, no push; he is
// drawn and the cell under his feet still acts.
TEST_F(Walking, WhileTheBannerIsDueHeStandsButTheCellActs)
{
    banner_state = BANNER_PENDING;
    player.slide = DIR_RIGHT * 16 + 8;
    hold_keys({KEY_RIGHT});
    run_ticks(1);
    EXPECT_EQ(player.x, 144);
    EXPECT_EQ(player.slide, DIR_RIGHT * 16 + 8);
    EXPECT_EQ(banner_state, BANNER_DONE);

    build_stage(0);
    start_stage(0);
    draw_cells(3, {"", "", "", "", " "});
    banner_state = BANNER_PENDING;
    run_ticks(1);
    EXPECT_EQ(player.state, PLAYER_FALL);
}

// An action button crouches at once (the cells under him are painted); held on,
// it crouches again once eight walking ticks have passed.
TEST_F(Walking, AnActionButtonCrouchesAgainAfterEightWalkingTicks)
{
    hold_keys({KEY_SPACE});
    std::vector<int> crouch_ticks;
    for (int t = 1; t <= 20; t++) {
        int before = sound_log.count(SFX_CROUCH);
        run_ticks(1);
        if (sound_log.count(SFX_CROUCH) > before)
            crouch_ticks.push_back(t);
        EXPECT_EQ(player.state, PLAYER_WALK);
    }
    EXPECT_EQ(crouch_ticks, (std::vector<int>{1, 10, 19}));
    EXPECT_EQ(house_map[START_CELL], CELL_PAINTED) << "the crouch painted the start cell";
    EXPECT_EQ(cells_left, 97);
    // Pause does not count as an action button.
    set_up_stage(0);
    sound_log = SoundLog();
    hold_keys({KEY_ESC});
    run_ticks(3);
    EXPECT_EQ(sound_log.count(SFX_CROUCH), 0);
}

namespace {

// The shadows are drawn with the crouching painter's shadow (index 0), a
// picture of 48 x 48.
class Shadow : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_play_test();
        set_up_stage(0);
        // Column 4: floor; column 5: floor, a gap, a block in a gap, a gap, floor.
        draw_cells(4, {"..", ". ", ".O", ". ", "..", "..", ".."});
        picture = object_bitmap(OBJ_AIR_SHADOWS);
    }
    void TearDown() override { reset_play_state(); }

    // Draws the shadow at house (x, y) over a plain play area; true for every
    // pixel of the play area that it changed.
    std::vector<bool> changed_by(int x, int y)
    {
        clear_to_color(play_area, makecol(40, 200, 40));
        BITMAP *before = create_bitmap(play_area->w, play_area->h);
        blit(play_area, before, 0, 0, 0, 0, play_area->w, play_area->h);
        draw_shadow(0, x, y);
        std::vector<bool> changed;
        for (int py = 0; py < play_area->h; py++)
            for (int px = 0; px < play_area->w; px++)
                changed.push_back(getpixel(play_area, px, py) != getpixel(before, px, py));
        destroy_bitmap(before);
        return changed;
    }
    // Over the house rectangle [x0, x1) x [y0, y1): the pixels changed, and the
    // opaque pixels of the picture drawn at (x, y).
    struct Count {
        int changed = 0, opaque = 0;
    };
    Count count(const std::vector<bool> &c, int x, int y, int x0, int y0, int x1, int y1)
    {
        Count n;
        for (int py = y0; py < y1; py++)
            for (int px = x0; px < x1; px++) {
                int vx = px - scroll_x;
                if (vx < 0 || vx >= play_area->w || py < 0 || py >= play_area->h)
                    continue;
                n.changed += c[size_t(py * play_area->w + vx)];
                bool inside = px >= x && px < x + picture->w && py >= y && py < y + picture->h;
                n.opaque += inside && getpixel(picture, px - x, py - y) != bitmap_mask_color(picture);
            }
        return n;
    }
    BITMAP *picture = nullptr;
};

} // namespace

TEST_F(Shadow, FallsOnFloorAndBlocksButNotOnGaps)
{
    // Half over floor (column 4), half over the empty gap (5, 1) and the block (5, 2).
    int x = 5 * 48 - 24, y = 72;
    std::vector<bool> c = changed_by(x, y);
    Count floor = count(c, x, y, 4 * 48, 48, 5 * 48, 144);
    Count gap = count(c, x, y, 5 * 48, 48, 6 * 48, 96);
    Count block = count(c, x, y, 5 * 48, 96, 6 * 48, 144);
    ASSERT_GT(floor.opaque, 0);
    ASSERT_GT(gap.opaque, 0);
    ASSERT_GT(block.opaque, 0);
    EXPECT_EQ(floor.changed, floor.opaque);
    EXPECT_EQ(gap.changed, 0);
    EXPECT_EQ(block.changed, block.opaque);
    // The clipping rectangle is the whole play area again.
    EXPECT_EQ(play_area->cl, 0);
    EXPECT_EQ(play_area->cr, 576);
    EXPECT_EQ(play_area->ct, 0);
    EXPECT_EQ(play_area->cb, 336);
}

// Over the solid cells each pixel is blended once, exactly as over floor alone.
TEST_F(Shadow, OverMixedCellsIsBlendedOnceAsOverFloor)
{
    int x = 4 * 48 + 24, y = 4 * 48 + 24; // over (4..5, 4..5), all floor
    changed_by(x, y);
    BITMAP *expected = create_bitmap(play_area->w, play_area->h);
    blit(play_area, expected, 0, 0, 0, 0, play_area->w, play_area->h);
    draw_cells(5, {"", "", "", "", "", " "}); // (5, 5) a gap
    std::vector<bool> c = changed_by(x, y);
    ASSERT_GT(count(c, x, y, 5 * 48, 5 * 48, 6 * 48, 6 * 48).opaque, 0);
    EXPECT_EQ(count(c, x, y, 5 * 48, 5 * 48, 6 * 48, 6 * 48).changed, 0);
    int different = 0;
    for (int py = y; py < y + 48; py++)
        for (int px = x; px < x + 48; px++) {
            bool over_gap = px >= 5 * 48 && py >= 5 * 48;
            if (!over_gap)
                different += getpixel(expected, px - scroll_x, py) != getpixel(play_area, px - scroll_x, py);
        }
    destroy_bitmap(expected);
    EXPECT_EQ(different, 0);
}

// A shadow partly left of the view is clipped to what shows of its solid cells.
TEST_F(Shadow, PartlyLeftOfTheViewIsClippedNotDropped)
{
    scroll_x = 4 * 48 + 20;
    int x = 4 * 48 + 4, y = 4 * 48 + 8;
    draw_cells(4, {"", "", "", "", ". ", "..", ".."}); // (5, 4) a gap
    std::vector<bool> c = changed_by(x, y);
    Count shown = count(c, x, y, scroll_x, 4 * 48, 5 * 48, 6 * 48);
    ASSERT_GT(shown.opaque, 0);
    EXPECT_EQ(shown.changed, shown.opaque);
}

// At the house's right end a flyer's shadow reaches past the last column: that
// column counts as solid and nothing past the map is read (the sanitizer run
// catches a read there).
TEST_F(Shadow, PastTheLastColumnCountsAsSolid)
{
    scroll_x = max_scroll_x;
    int w = house_bitmap->w;
    int x = w - 40, y = 100;
    std::vector<bool> c = changed_by(x, y);
    Count wall = count(c, x, y, w - 48, 0, w, 336);
    ASSERT_GT(wall.opaque, 0);
    EXPECT_EQ(wall.changed, wall.opaque);
}
