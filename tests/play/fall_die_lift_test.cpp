// The painter's states that run without input: the fall into a gap (the nudge
// off the floor, the sinking picture shrinking, turning and shown only over the
// gap), the death under the explosion, the lives they cost and the restart after
// them, and the lift ride from pad to pad with the view following.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data.h"
#include "floor_items.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "player.h"
#include "sound.h"
#include "stage_builder.h"
#include "stages/stages.h"

namespace {

class Falling : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_play_test();
        set_up_stage(0);
    }
    void TearDown() override { reset_play_state(); }
};

// The column and row of the top-left cell of the pictures below.
const int C = 6, R = 3;

} // namespace

// The nudge in the fall's first four ticks, 2 pixels a tick, pushes the box
// toward the gap and off the floor it still overlaps by 16 pixels; a box wholly
// over the gap, or over gaps on both sides, stays where it is.
TEST_F(Falling, TheNudgeTakesHimOffTheFloorHeStillOverlaps)
{
    struct Case {
        const char *what;
        const char *row3, *row4; // columns 6 and 7
        int dx, dy;              // of the box from (6, 3)'s corner
        int moved_x, moved_y;    // over the fall
    };
    const Case cases[] = {
        {"wholly over the gap", "  ", "  ", 0, 0, 0, 0},
        {"16 over floor on the right", " .", " .", 16, 0, -8, 0},
        {"16 over a gap on the right", "  ", "..", 16, 0, 0, 0},
        {"16 over floor on the left", ". ", ". ", 32, 0, 8, 0},
        {"16 over floor below", "  ", "..", 0, 16, 0, -8},
        {"16 over floor above", "..", "  ", 0, 32, 0, 8},
        {"16 over floor right and below", " .", "..", 16, 16, -8, -8},
        {"16 over floor left and above", "..", ". ", 32, 32, 8, 8},
    };
    for (const Case &c : cases) {
        set_up_stage(0);
        sound_log = SoundLog();
        draw_cells(C, {"", "", "", c.row3, c.row4});
        place_painter(C * 48 + c.dx, R * 48 + c.dy);
        player.state = PLAYER_FALL;
        player.timer = 0;
        player.slide = 0x17; // a push left over from the walk counts for nothing
        for (int t = 0; t < 10; t++)
            player_state_fall();
        EXPECT_EQ(player.x, C * 48 + c.dx + c.moved_x) << c.what;
        EXPECT_EQ(player.y, R * 48 + c.dy + c.moved_y) << c.what;
        EXPECT_EQ(player.timer, 10) << c.what;
        EXPECT_EQ(sound_log.count(SFX_FALL), 1) << c.what;
        EXPECT_EQ(sound_log.effects.size(), 1u) << c.what;
        end_play();
    }
}

namespace {

const int BACKGROUND_RGB[3] = {40, 200, 40};

// A picture of the play area's size over the plain background.
BITMAP *plain_view()
{
    BITMAP *b = create_bitmap(PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
    clear_to_color(b, makecol(BACKGROUND_RGB[0], BACKGROUND_RGB[1], BACKGROUND_RGB[2]));
    return b;
}

// The sinking painter as he must look: the crouching picture about its middle,
// on the middle of his box, at this scale and turn, over the whole view.
BITMAP *sinking_painter(double scale, int angle)
{
    BITMAP *b = plain_view();
    fixed turn = angle < 0 ? -itofix(-angle) : itofix(angle);
    pivot_scaled_sprite(b, object_bitmap(OBJ_PLAYER_CROUCH), player.x - scroll_x + 24, player.y + 24, 31, 31, turn,
                        ftofix(scale));
    return b;
}

struct Rect {
    int x0, y0, x1, y1; // house pixels, x1 and y1 outside
};

bool inside(const std::vector<Rect> &rects, int hx, int hy)
{
    for (const Rect &r : rects)
        if (hx >= r.x0 && hx < r.x1 && hy >= r.y0 && hy < r.y1)
            return true;
    return false;
}

struct Comparison {
    int wrong_inside = 0;  // pixels inside the rectangles unlike the expected picture
    int drawn_outside = 0; // pixels outside them changed from the background
    int shown = 0;         // pixels inside that the expected picture changes
    int hidden = 0;        // pixels outside that the expected picture changes
};

Comparison compare(BITMAP *view, BITMAP *expected, const std::vector<Rect> &shown_in)
{
    Comparison c;
    int bg = makecol(BACKGROUND_RGB[0], BACKGROUND_RGB[1], BACKGROUND_RGB[2]);
    for (int y = 0; y < PLAY_AREA_HEIGHT; y++)
        for (int x = 0; x < PLAY_AREA_WIDTH; x++) {
            int got = getpixel(view, x, y), want = getpixel(expected, x, y);
            if (inside(shown_in, x + scroll_x, y)) {
                c.wrong_inside += got != want;
                c.shown += want != bg;
            } else {
                c.drawn_outside += got != bg;
                c.hidden += want != bg;
            }
        }
    return c;
}

Rect cell_rect(int column, int row)
{
    return {column * 48, row * 48, column * 48 + 48, row * 48 + 48};
}

} // namespace

// The sinking painter: 0.80 of his size in the first tick, 0.01 less each tick,
// turning 3/256 of a turn a tick (one way when he faced up or right, the other
// when he faced down or left), drawn only over the open cells under his box,
// all of it when all four are open; nothing from the 81st tick on.
TEST_F(Falling, TheSinkingPictureShrinksTurnsAndShowsOnlyOverTheGap)
{
    struct Case {
        const char *what;
        const char *row3, *row4;
        int dx, dy;
        std::vector<Rect> open; // where he shows
        bool clipped;           // some of the picture lies over floor
    };
    const Case cases[] = {
        {"over one gap cell, floor on the right", " .", " .", 24, 0, {cell_rect(C, R)}, true},
        {"over three gap cells of four", "  ", " .", 24, 24,
         {cell_rect(C, R), cell_rect(C + 1, R), cell_rect(C, R + 1)}, true},
        {"over four gap cells", "  ", "  ", 16, 16, {{0, 0, 1 << 20, 1 << 20}}, false},
    };
    struct Facing {
        int facing, turn; // +1: the angle grows with the timer
    };
    const Facing facings[] = {{DIR_UP, 1}, {DIR_RIGHT, 1}, {DIR_DOWN, -1}, {DIR_LEFT, -1}};
    for (const Case &c : cases) {
        for (const Facing &f : facings) {
            std::vector<int> shown_at; // by timer
            for (int timer : {4, 30, 60}) {
                set_up_stage(0);
                scroll_x = 96; // the view need not lie on the grid
                draw_cells(C, {"", "", "", c.row3, c.row4});
                place_painter(C * 48 + c.dx, R * 48 + c.dy);
                player.facing = f.facing;
                player.state = PLAYER_FALL;
                player.timer = static_cast<uint8_t>(timer);
                BITMAP *view = plain_view();
                blit(view, play_area, 0, 0, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
                player_state_fall();
                blit(play_area, view, 0, 0, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
                std::string at = std::string(c.what) + ", facing " + std::to_string(f.facing) + ", timer " +
                                 std::to_string(timer);
                double scale = (80 - timer) / 100.0;
                BITMAP *want = sinking_painter(scale, 3 * timer * f.turn);
                Comparison cmp = compare(view, want, c.open);
                EXPECT_EQ(cmp.wrong_inside, 0) << at;
                EXPECT_EQ(cmp.drawn_outside, 0) << at;
                EXPECT_GT(cmp.shown, 0) << at;
                if (c.clipped) {
                    EXPECT_GT(cmp.hidden, 0) << at << ": the case shows no clipping";
                }
                // The other way of turning would look different.
                BITMAP *other = sinking_painter(scale, -3 * timer * f.turn);
                EXPECT_GT(compare(view, other, c.open).wrong_inside, 0) << at;
                shown_at.push_back(cmp.shown + cmp.hidden);
                EXPECT_EQ(play_area->cl, 0) << at;
                EXPECT_EQ(play_area->cr, PLAY_AREA_WIDTH) << at;
                EXPECT_EQ(play_area->ct, 0) << at;
                EXPECT_EQ(play_area->cb, PLAY_AREA_HEIGHT) << at;
                destroy_bitmap(other);
                destroy_bitmap(want);
                destroy_bitmap(view);
                end_play();
            }
            EXPECT_GT(shown_at[0], shown_at[1]) << c.what << ": he shrinks";
            EXPECT_GT(shown_at[1], shown_at[2]) << c.what << ": he shrinks";
        }
    }
    // At 0.80 he is 0.8 of the crouching picture's width across, without a turn.
    set_up_stage(0);
    draw_cells(C, {"", "", "", "  ", "  "});
    place_painter(C * 48 + 16, R * 48 + 16);
    player.state = PLAYER_FALL;
    player.timer = 0;
    player.facing = DIR_RIGHT;
    BITMAP *view = plain_view();
    blit(view, play_area, 0, 0, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
    player_state_fall();
    blit(play_area, view, 0, 0, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
    BITMAP *want = sinking_painter(0.8, 0);
    EXPECT_EQ(compare(view, want, {{0, 0, 1 << 20, 1 << 20}}).wrong_inside, 0);
    destroy_bitmap(want);
    destroy_bitmap(view);
    // From timer 80 on nothing is drawn.
    for (int timer : {80, 100, 139}) {
        view = plain_view();
        blit(view, play_area, 0, 0, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
        player.timer = static_cast<uint8_t>(timer);
        player_state_fall();
        blit(play_area, view, 0, 0, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
        BITMAP *plain = plain_view();
        EXPECT_EQ(compare(view, plain, {}).drawn_outside, 0) << "timer " << timer;
        destroy_bitmap(plain);
        destroy_bitmap(view);
    }
}

// The dying painter shows for 16 ticks under the explosion's five pictures of
// four ticks each; from the 21st tick nothing is drawn, not even a shadow.
TEST_F(Falling, TheDeathShowsThePainterUnderTheExplosion)
{
    struct Case {
        int timer;
        bool painter;
        int explosion; // OBJ_EXPLOSION + n, or -1
    };
    const Case cases[] = {{0, true, 0}, {3, true, 0}, {4, true, 1}, {15, true, 3},
                          {16, false, 4}, {19, false, 4}, {20, false, -1}, {149, false, -1}};
    scroll_x = 50;
    place_painter(6 * 48, 4 * 48);
    player.facing = DIR_LEFT;
    player.frame = 1;
    player.state = PLAYER_DIE;
    for (const Case &c : cases) {
        player.timer = static_cast<uint8_t>(c.timer);
        BITMAP *view = plain_view();
        blit(view, play_area, 0, 0, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
        player_state_die();
        blit(play_area, view, 0, 0, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
        BITMAP *want = plain_view();
        if (c.painter)
            draw_sprite(want, object_bitmap(OBJ_PLAYER_WALK + DIR_LEFT * 3 + 1), 6 * 48 - 50, 4 * 48);
        if (c.explosion >= 0)
            draw_sprite(want, object_bitmap(OBJ_EXPLOSION + c.explosion), 6 * 48 - 50, 4 * 48);
        Comparison cmp = compare(view, want, {{0, 0, 1 << 20, 1 << 20}});
        EXPECT_EQ(cmp.wrong_inside, 0) << "timer " << c.timer;
        EXPECT_EQ(player.timer, c.timer + 1) << "timer " << c.timer;
        destroy_bitmap(want);
        destroy_bitmap(view);
    }
    EXPECT_EQ(restart_pending, 0);
}

namespace {

class Lives : public ::testing::Test {
protected:
    void SetUp() override { start_play_test(); }
    void TearDown() override { reset_play_state(); }
};

} // namespace

// A fall lasts 141 ticks and a death 151; the life goes in the last of them
// (not in training) and the stage restarts in the next tick: the painter back on
// the start cell, walking, the painted floor still painted. With no life left
// the game ends at that tick instead, with the stage as its result.
TEST_F(Lives, AFallOrADeathCostsALifeAndRestartsTheStage)
{
    struct Case {
        const char *what;
        int state;
        bool training;
        int lives_before, lives_after;
        int ticks;
    };
    const Case cases[] = {
        {"a fall", PLAYER_FALL, false, 5, 4, 141},
        {"a fall in training", PLAYER_FALL, true, 5, 5, 141},
        {"a death", PLAYER_DIE, false, 2, 1, 151},
        {"a death in training", PLAYER_DIE, true, 5, 5, 151},
        {"the last life in a fall", PLAYER_FALL, false, 0, -1, 141},
        {"the last life in a death", PLAYER_DIE, false, 0, -1, 151},
    };
    for (const Case &c : cases) {
        set_up_stage(1);
        sound_log = SoundLog();
        training_mode = c.training;
        lives = c.lives_before;
        // Paint the cell to the right, then step back onto the start cell and
        // stand a tick; the start cell gives way (a gap), or he is killed there.
        hold_keys({KEY_RIGHT});
        run_ticks(24);
        hold_keys({KEY_LEFT});
        run_ticks(24);
        hold_keys({});
        run_ticks(8);
        ASSERT_EQ(player.x, START_X) << c.what;
        ASSERT_EQ(house_map[cell_of(4, 4)], CELL_PAINTED) << c.what;
        if (c.state == PLAYER_FALL) {
            house_map[START_CELL] = CELL_GAP;
        } else {
            player.state = PLAYER_DIE; // as an enemy or a bomb would
            player.timer = 0;
        }
        int in_state = 0, result = PLAY_GOES_ON;
        while (result == PLAY_GOES_ON && in_state < 200 && !restart_pending) {
            int state = player.state;
            result = run_ticks(1);
            in_state += state == c.state;
        }
        EXPECT_EQ(in_state, c.ticks) << c.what;
        EXPECT_EQ(player.state, c.state) << c.what;
        EXPECT_EQ(restart_pending, 1) << c.what;
        EXPECT_EQ(lives, c.lives_after) << c.what;
        house_map[START_CELL] = CELL_PAINTED;
        result = run_ticks(1);
        if (c.lives_after < 0) {
            EXPECT_EQ(result, 1) << c.what << ": the game ends in stage 1";
            continue;
        }
        EXPECT_EQ(result, PLAY_GOES_ON) << c.what;
        EXPECT_EQ(restart_pending, 0) << c.what;
        EXPECT_EQ(player.state, PLAYER_WALK) << c.what;
        EXPECT_EQ(player.x, START_X) << c.what;
        EXPECT_EQ(player.y, START_Y) << c.what;
        EXPECT_EQ(player.slide, 0) << c.what;
        EXPECT_EQ(house_map[cell_of(4, 4)], CELL_PAINTED) << c.what;
        EXPECT_EQ(lives, c.lives_after) << c.what;
        end_play();
    }
}

namespace {

class Lift : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_play_test();
        set_up_stage(0); // 30 columns: the view runs from 0 to 864
    }
    void TearDown() override { reset_play_state(); }

    // A row of cells along row `row` from column 1 (the row's own characters).
    void draw_row(int row, const std::string &cells)
    {
        std::vector<std::string> rows(size_t(row + 1));
        rows[size_t(row)] = cells;
        draw_cells(1, rows);
    }
    // The ride from the pad at (column, row), by the lift's handler alone (the
    // loop's own scrolling aside); the sounds played in each tick of it.
    std::vector<std::vector<int>> ride(int column, int row, int view)
    {
        place_painter(column * 48, row * 48);
        scroll_x = view;
        player.state = PLAYER_LIFT;
        player.timer = 0;
        player.foot = 0;
        std::vector<std::vector<int>> sounds;
        for (int t = 0; t < 300 && player.state == PLAYER_LIFT; t++) {
            size_t before = sound_log.effects.size();
            player_state_lift();
            sounds.emplace_back(sound_log.effects.begin() + long(before), sound_log.effects.end());
        }
        return sounds;
    }
};

} // namespace

// The ride takes 166 ticks: the lift's three sounds in its 1st, 42nd and 139th
// tick, the painter moved to the other pad in the 83rd, and then walking again
// with eight ticks before a crouch, on the first frame, the first foot.
TEST_F(Lift, ARideTakes166TicksAndHandsBackToWalking)
{
    for (int row : {0, 6}) {
        draw_row(row, "....L......L....");
        std::vector<int> x_by_tick;
        place_painter(5 * 48, row * 48);
        player.facing = DIR_DOWN;
        player.frame = -1;
        player.state = PLAYER_LIFT;
        player.timer = 0;
        player.foot = 0;
        sound_log = SoundLog();
        std::vector<std::vector<int>> sounds;
        while (player.state == PLAYER_LIFT && sounds.size() < 300) {
            size_t before = sound_log.effects.size();
            player_state_lift();
            sounds.emplace_back(sound_log.effects.begin() + long(before), sound_log.effects.end());
            x_by_tick.push_back(player.x);
            EXPECT_EQ(player.y, row * 48);
        }
        ASSERT_EQ(sounds.size(), 166u) << "row " << row;
        for (size_t t = 0; t < sounds.size(); t++) {
            std::vector<int> want;
            if (t == 0)
                want = {SFX_LIFT_1};
            if (t == 41)
                want = {SFX_LIFT_2};
            if (t == 138)
                want = {SFX_LIFT_3};
            EXPECT_EQ(sounds[t], want) << "row " << row << ", tick " << t + 1;
            EXPECT_EQ(x_by_tick[t], t < 82 ? 5 * 48 : 12 * 48) << "row " << row << ", tick " << t + 1;
        }
        EXPECT_EQ(player.state, PLAYER_WALK);
        EXPECT_EQ(player.timer, 8);
        EXPECT_EQ(player.foot, 1);
        EXPECT_EQ(player.frame, 0);
        EXPECT_EQ(player.facing, DIR_DOWN);
        draw_row(row, "................");
    }
}

// The ride goes to the nearest other pad on the left, and only when there is
// none there to the nearest on the right. The view moves by the same distance
// as far as the house allows, so the painter keeps his place on the screen but
// at its ends.
TEST_F(Lift, TheRideGoesLeftFirstAndTheViewFollowsToTheEndsOfTheHouse)
{
    struct Case {
        const char *what;
        int row;
        const char *cells; // from column 1
        int from, view;    // the pad he rides from, the view's scroll
        int to, view_after;
    };
    const Case cases[] = {
        {"left, though the right is nearer", 6, "...L.....LL.............", 10, 240, 4, 0},
        {"the nearest on the left", 0, ".L..L....L...............", 10, 480, 5, 240},
        {"right, when none is on the left", 0, ".........L.........L.....", 10, 240, 20, 720},
        {"right, to the far end", 6, ".........L.................L", 10, 240, 28, 864},
        {"left, to the near end", 6, "...L...............L......", 20, 576, 4, 0},
    };
    for (const Case &c : cases) {
        set_up_stage(0);
        draw_row(c.row, c.cells);
        ASSERT_EQ(house_map[cell_of(c.from, c.row)], CELL_LIFT) << c.what;
        EXPECT_EQ(lift_target(uint16_t(cell_of(c.from, c.row))), cell_of(c.to, c.row)) << c.what;
        std::vector<std::vector<int>> sounds = ride(c.from, c.row, c.view);
        EXPECT_EQ(sounds.size(), 166u) << c.what;
        EXPECT_EQ(player.x, c.to * 48) << c.what;
        EXPECT_EQ(player.y, c.row * 48) << c.what;
        EXPECT_EQ(scroll_x, c.view_after) << c.what;
        end_play();
    }
}

// A pad with no other pad in its row (no built-in stage has one, a stage file
// could) gives no ride: walked onto or landed on, it is floor. The search to the
// right ends at the house's last column: here the bytes past the house hold lift
// pads, which a search that ran on would find.
TEST_F(Lift, APadWithoutAPartnerGivesNoRideAndNothingPastTheHouseIsRead)
{
    draw_cells(4, {"", "", "", "", ".L."});
    int cells = map_cell_count;
    std::vector<unsigned char> padded(house_map, house_map + cells);
    padded.resize(size_t(cells + 3 * MAP_ROWS), CELL_LIFT);
    struct MapSwap {
        unsigned char *real;
        ~MapSwap() { house_map = real; }
    } swap{house_map};
    house_map = padded.data();
    EXPECT_EQ(lift_target(uint16_t(cell_of(5, 4))), -1);
    // Walked onto: he walks on over it.
    hold_keys({KEY_RIGHT});
    run_ticks(72);
    EXPECT_EQ(player.state, PLAYER_WALK);
    EXPECT_EQ(player.x, 6 * 48);
    // Landed on, on the grid: walking, as on floor.
    hold_keys({});
    place_painter(5 * 48, 4 * 48);
    player.state = PLAYER_LAND;
    player.timer = 0;
    player_state_land();
    EXPECT_EQ(player.state, PLAYER_WALK);
    EXPECT_EQ(player.timer, 8);
    // A pad on the left of the only other pad still finds it.
    house_map[cell_of(2, 4)] = CELL_LIFT;
    EXPECT_EQ(lift_target(uint16_t(cell_of(5, 4))), cell_of(2, 4));
    EXPECT_EQ(lift_target(uint16_t(cell_of(2, 4))), cell_of(5, 4));
}

// Walked onto in a real stage, the lift of stage 19 carries the painter from
// the pad at its west end to the one at its east end and back, through the
// play loop, the view at the far end of the house and then back at its start.
// The ride is the same in training.
TEST_F(Lift, StageNineteensLiftsJoinTheEndsOfTheHouse)
{
    set_up_stage(19);
    training_mode = 1; // the enemies leave him alone
    const int east = 40 * 48, west = 48;
    // From the start (3, 4) down to row 6 and left onto the pad at (1, 6).
    hold_keys({KEY_DOWN});
    run_ticks(48);
    hold_keys({KEY_LEFT});
    run_ticks(48);
    hold_keys({});
    ASSERT_EQ(player.state, PLAYER_LIFT);
    run_ticks(166);
    EXPECT_EQ(player.state, PLAYER_WALK);
    EXPECT_EQ(player.x, east);
    EXPECT_EQ(scroll_x, max_scroll_x);
    EXPECT_EQ(player.x - scroll_x, 480) << "the view stopped at the house's end";
    // Standing still on the pad he does not ride back; off it and on again he does.
    run_ticks(20);
    EXPECT_EQ(player.state, PLAYER_WALK);
    hold_keys({KEY_LEFT});
    run_ticks(24);
    hold_keys({KEY_RIGHT});
    run_ticks(24);
    hold_keys({});
    ASSERT_EQ(player.state, PLAYER_LIFT);
    run_ticks(166);
    EXPECT_EQ(player.state, PLAYER_WALK);
    EXPECT_EQ(player.x, west);
    EXPECT_EQ(scroll_x, 0);
}
