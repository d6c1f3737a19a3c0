// The walking painter: 16-pixel steps with their frames and footsteps, the walls
// that stop him, pushes, the footprint rule, the crouch that an action button
// starts, and his shadow, which never falls on a gap without a block.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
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

// An action button crouches at once (the cells under him are painted). After a
// crouch has handed back to walking, a button held down starts the next crouch
// eight walking ticks later.
TEST_F(Walking, AnActionButtonCrouchesAgainAfterEightWalkingTicks)
{
    std::vector<int> crouch_ticks;
    for (int t = 1; t <= 20; t++) {
        hold_keys(t == 1 || t >= 9 ? std::vector<int>{KEY_SPACE} : std::vector<int>{});
        int before = sound_log.count(SFX_CROUCH);
        run_ticks(1);
        if (sound_log.count(SFX_CROUCH) > before)
            crouch_ticks.push_back(t);
        if (t == 8) {
            EXPECT_EQ(player.state, PLAYER_WALK);
            EXPECT_EQ(player.timer, 8);
        }
    }
    EXPECT_EQ(crouch_ticks, (std::vector<int>{1, 17}));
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

namespace {

class Jumping : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_play_test();
        set_up_stage(0);
    }
    void TearDown() override { reset_play_state(); }

    // Runs ticks with the action button held on those marked 'A' and the right
    // key on those marked 'R' (both on 'B'); the painter's state after each.
    std::vector<int> states_for(const std::string &presses)
    {
        std::vector<int> states;
        for (char p : presses) {
            std::vector<int> keys;
            if (p == 'A' || p == 'B')
                keys.push_back(KEY_SPACE);
            if (p == 'R' || p == 'B')
                keys.push_back(KEY_RIGHT);
            hold_keys(keys);
            run_ticks(1);
            states.push_back(player.state);
        }
        hold_keys({});
        return states;
    }
};

} // namespace

// The action button's patterns, from the tick it starts the crouch, with the
// right key held all the while on a long floor. The crouch lasts eight ticks and
// paints the cell under him; it ends in a jump only when a button is held on
// each of its last six. The jump lasts while a button is held, 57 ticks at most,
// and sounds at take-off and at timer 28; the landing takes eight ticks. After
// the crouch or the landing, a button held on starts the next crouch after
// eight walking ticks.
TEST_F(Jumping, TheButtonPatternsOfTheCrouchAndTheJump)
{
    struct Case {
        const char *what;
        std::string presses; // one character per tick: 'B' button held, 'R' not
        int jump_ticks;
        int jump_sounds;
    };
    const std::string crouch(8, 'B');
    const Case cases[] = {
        {"a tap", "B" + std::string(7, 'R'), 0, 0},
        {"let go in the second tick, held again from the third", "BR" + std::string(6 + 57, 'B'), 57, 2},
        {"let go in the third", "BBR" + std::string(5, 'B'), 0, 0},
        {"let go in the sixth", "BBBBBRBB", 0, 0},
        {"let go in the last", std::string(7, 'B') + "R", 0, 0},
        {"let go at jump timer 29", crouch + std::string(27, 'B') + "R", 28, 1},
        {"let go at jump timer 28", crouch + std::string(28, 'B') + "R", 29, 2},
        {"held to the end", crouch + std::string(57, 'B'), 57, 2},
    };
    for (const Case &c : cases) {
        set_up_stage(0);
        training_mode = 1; // the enemies, out after 70 ticks, leave him alone
        draw_cells(3, {"", "", "", "", std::string(14, '.')});
        sound_log = SoundLog();
        std::vector<int> ran; // the state whose handler ran in each tick
        std::vector<int> x_before;
        auto tick = [&](const std::vector<int> &keys) {
            int crouches = sound_log.count(SFX_CROUCH);
            int state = player.state;
            x_before.push_back(player.x);
            hold_keys(keys);
            run_ticks(1);
            ran.push_back(sound_log.count(SFX_CROUCH) > crouches ? PLAYER_CROUCH : state);
        };
        for (char p : c.presses)
            tick(p == 'B' ? std::vector<int>{KEY_SPACE, KEY_RIGHT} : std::vector<int>{KEY_RIGHT});
        for (int t = 0; t < 8; t++)
            EXPECT_EQ(ran[size_t(t)], PLAYER_CROUCH) << c.what << ", tick " << t + 1;
        EXPECT_EQ(player.state, c.jump_ticks ? PLAYER_LAND : PLAYER_WALK) << c.what;
        EXPECT_EQ(std::count(ran.begin(), ran.end(), PLAYER_JUMP), c.jump_ticks) << c.what;
        EXPECT_EQ(sound_log.count(SFX_JUMP), c.jump_sounds) << c.what;
        if (c.jump_ticks == 57) {
            size_t first = size_t(std::find(ran.begin(), ran.end(), PLAYER_JUMP) - ran.begin());
            EXPECT_EQ(x_before.back() + 2 - x_before[first], 114) << c.what << ": 2 pixels a tick in the air";
        }
        // A button held on, standing: the landing's ticks, then eight walking
        // ticks before the next crouch.
        size_t after = ran.size();
        for (int t = 0; t < 40 && sound_log.count(SFX_CROUCH) == 1; t++)
            tick({KEY_SPACE});
        ASSERT_EQ(sound_log.count(SFX_CROUCH), 2) << c.what;
        ran.pop_back(); // the tick of the new crouch
        EXPECT_EQ(std::count(ran.begin() + long(after), ran.end(), PLAYER_LAND), c.jump_ticks ? 8 : 0) << c.what;
        EXPECT_EQ(std::count(ran.begin() + long(after), ran.end(), PLAYER_WALK), 8) << c.what;
        EXPECT_EQ(sound_log.count(SFX_STEP_1) + sound_log.count(SFX_STEP_2), 0)
            << c.what << ": a footstep off the floor";
        EXPECT_EQ(house_map[START_CELL], CELL_PAINTED) << c.what << ": the crouch painted the cell under him";
        end_play();
    }
}

// Where a landing ends: the cells under the footprint, a block in the gap, a
// flyer's catch and a lift pad decide. Whatever else lies under his feet acts
// in the first walking tick after the landing.
TEST_F(Jumping, TheLandingIsDecidedByTheCellsUnderHisFeet)
{
    struct Case {
        const char *what;
        const char *row; // row 4 from column 6; he lands on (6, 4)
        int x_off;       // from the cell's corner
        int caught;
        int state;
        int killed;      // SFX_KILLED played
        int then_state;  // after a walking tick that follows a landing on his feet,
        int then_cell;   // and the value of (6, 4) then
    };
    const int UNPAINTED = CELL_UNPAINTED, PAD = CELL_LIFT;
    const Case cases[] = {
        {"floor", "..", 0, 0, PLAYER_WALK, 0, PLAYER_WALK, UNPAINTED},
        {"an empty gap", " .", 0, 0, PLAYER_FALL, 0, -1, -1},
        {"half on a gap", " .", 24, 0, PLAYER_WALK, 0, PLAYER_WALK, CELL_GAP},
        {"a block in a gap", "O.", 0, 0, PLAYER_WALK, 0, PLAYER_WALK, CELL_GAP},
        {"caught, over floor", "..", 0, 1, PLAYER_DIE, 1, -1, -1},
        {"caught, over a block", "O.", 0, 1, PLAYER_DIE, 1, -1, -1},
        {"caught, over an empty gap", " .", 0, 1, PLAYER_FALL, 0, -1, -1},
        {"a lift pad, on the grid", "L..L", 0, 0, PLAYER_LIFT, 0, -1, -1},
        {"a lift pad, off the grid", "L..L", 2, 0, PLAYER_WALK, 0, PLAYER_WALK, PAD},
        {"a lift pad with no other in its row", "L...", 0, 0, PLAYER_WALK, 0, PLAYER_WALK, PAD},
        {"a bonus", "$.", 0, 0, PLAYER_WALK, 0, PLAYER_WALK, CELL_TAKEN},
        {"the trap floor", "x.", 0, 0, PLAYER_WALK, 0, PLAYER_DIE, CELL_TRAP},
    };
    for (const Case &c : cases) {
        set_up_stage(0);
        sound_log = SoundLog();
        draw_cells(6, {"", "", "", "", c.row});
        place_painter(6 * 48 + c.x_off, 4 * 48);
        player.state = PLAYER_LAND;
        player.timer = 0;
        caught_in_air = c.caught;
        player_state_land();
        EXPECT_EQ(player.state, c.state) << c.what;
        EXPECT_EQ(sound_log.count(SFX_KILLED), c.killed) << c.what;
        if (c.state == PLAYER_WALK) {
            EXPECT_EQ(player.timer, 8) << c.what;
            EXPECT_EQ(house_map[cell_of(6, 4)], c.row[0] == '.' ? UNPAINTED : cell_value_of(c.row[0]))
                << c.what << ": nothing acts in the landing";
            player_state_walk();
            EXPECT_EQ(player.state, c.then_state) << c.what;
            EXPECT_EQ(house_map[cell_of(6, 4)], c.then_cell) << c.what;
        }
        if (c.state == PLAYER_FALL) {
            EXPECT_EQ(sound_log.music_stops, 1) << c.what;
            EXPECT_EQ(player.occupied[0], 0) << c.what;
        }
        if (c.state == PLAYER_LIFT) {
            EXPECT_EQ(player.foot, 0) << c.what;
            EXPECT_EQ(player.timer, 0) << c.what;
        }
        end_play();
    }
}

// A caught painter hangs in the air without moving until the timer is down to
// 45; found caught at 45 or below he lands at once.
TEST_F(Jumping, ACaughtPainterHangsUntilTheTimerIsLow)
{
    player.state = PLAYER_JUMP;
    player.timer = 47;
    caught_in_air = 1;
    hold_keys({KEY_SPACE, KEY_RIGHT});
    run_ticks(2);
    EXPECT_EQ(player.state, PLAYER_JUMP);
    EXPECT_EQ(player.x, 144);
    run_ticks(1);
    EXPECT_EQ(player.state, PLAYER_LAND);
}
