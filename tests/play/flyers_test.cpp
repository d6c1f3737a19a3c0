// The flyers: their legs back and forth within the house, their height, their
// shadows (never from the bottom row, nothing past the house's right end), the
// catch of a jumping painter only, once per start, and the easy game's one
// flyer.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "collision.h"
#include "data.h"
#include "flyers.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "player.h"
#include "sound.h"
#include "stage_builder.h"

namespace {

class FlyerTicks : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_play_test();
        set_up_stage(0);
        enemy_count = 0;
        place_painter(10 * 48, 2 * 48);
        player.state = PLAYER_WALK;
        clear_area();
    }
    void TearDown() override { reset_play_state(); }

    static int background() { return makecol(30, 90, 160); }
    static void clear_area() { clear_to_color(play_area, background()); }

    static void put_flyer(int i, int x, int y, int target_x, int target_y, int frame = 0)
    {
        flyers.x[i] = x;
        flyers.y[i] = y;
        flyers.target_x[i] = target_x;
        flyers.target_y[i] = target_y;
        flyers.frame[i] = frame;
        flyers.counter[i] = 0;
    }

    // Pixels of the play area that are not the plain background, within a
    // rectangle of it.
    static int drawn(int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = std::max(y0, 0); y < y1 && y < play_area->h; y++)
            for (int x = std::max(x0, 0); x < x1 && x < play_area->w; x++)
                n += getpixel(play_area, x, y) != background();
        return n;
    }
    static int drawn_anywhere() { return drawn(0, 0, play_area->w, play_area->h); }
};

} // namespace

// Legs of 96 to 479 pixels at 2 a tick, each back the way the last came,
// inside the house; now and then a new height, reached 2 pixels a tick.
TEST_F(FlyerTicks, TheyFlyLegsBackAndForthInsideTheHouse)
{
    std::srand(99);
    const int w = house_bitmap->w;
    int legs = 0, climbs = 0, short_legs = 0, bad = 0;
    bool right[2] = {flyers.x[0] < flyers.target_x[0], flyers.x[1] < flyers.target_x[1]};
    for (int t = 0; t < 30000; t++) {
        int x[2] = {flyers.x[0], flyers.x[1]}, y[2] = {flyers.y[0], flyers.y[1]};
        int target_y[2] = {flyers.target_y[0], flyers.target_y[1]};
        update_flyers(0);
        for (int i = 0; i < 2; i++) {
            bad += flyers.x[i] - x[i] != (right[i] ? 2 : -2);
            bad += flyers.x[i] < 0 || flyers.x[i] > w - 48;
            bad += flyers.target_x[i] < 0 || flyers.target_x[i] > w - 48 || flyers.target_x[i] % 2 != 0;
            bad += flyers.target_y[i] < 0 || flyers.target_y[i] > 288 || flyers.target_y[i] % 2 != 0;
            int climb = flyers.y[i] - y[i];
            bad += climb != 0 && climb != (target_y[i] > y[i] ? 2 : -2);
            if (flyers.x[i] != flyers.target_x[i] && flyers.x[i] - x[i] != 0 &&
                (flyers.x[i] < flyers.target_x[i]) != right[i]) {
                // A new leg began: back the other way, from where the last one ended.
                int length = std::abs(flyers.target_x[i] - flyers.x[i]);
                bool clamped = flyers.target_x[i] == 0 || flyers.target_x[i] == w - 48;
                bad += !clamped && (length < 96 || length > 479);
                bad += clamped && length > 479;
                short_legs += clamped;
                legs++;
                climbs += flyers.target_y[i] != target_y[i];
                right[i] = !right[i];
            }
        }
    }
    EXPECT_EQ(bad, 0);
    EXPECT_GT(legs, 100);
    // One leg in four draws a new height (a few land on the height they had).
    EXPECT_NEAR(double(climbs) / legs, 0.25, 0.06) << climbs << " of " << legs << " legs";
    EXPECT_GT(short_legs, 0) << "no leg met an end of the house";
}

// A leg that would leave the house ends at its edge, and the next starts there.
TEST_F(FlyerTicks, ALegEndsAtTheEdgeOfTheHouse)
{
    const int w = house_bitmap->w;
    std::srand(3);
    struct Case {
        int x, target, edge;
    };
    for (Case c : {Case{60, 62, 0}, Case{w - 52, w - 54, w - 48}}) {
        put_flyer(1, c.x, 100, c.target, 100);
        update_flyers(0);
        EXPECT_EQ(flyers.x[1], c.target);
        EXPECT_EQ(flyers.target_x[1], c.edge);
        int ticks = 0;
        while (flyers.x[1] != c.edge && ticks++ < 100)
            update_flyers(0);
        ASSERT_EQ(flyers.x[1], c.edge);
        int leg = flyers.target_x[1] - c.edge;
        EXPECT_GE(std::abs(leg), 96);
        EXPECT_LE(std::abs(leg), 479);
        EXPECT_EQ(leg > 0, c.edge == 0) << "the next leg goes back into the house";
        update_flyers(0);
        EXPECT_EQ(flyers.x[1], c.edge + (c.edge == 0 ? 2 : -2));
    }
}

// The shadow a cell right of and below the flyer, by its frame and way; none
// from the bottom row. A call after the shadows were drawn early draws none.
TEST_F(FlyerTicks, TheirShadowsFallACellAwayButNotFromTheBottomRow)
{
    put_flyer(0, 100, 288, 400, 288);
    // Over floor: the shadow at column 4 to 5, row 3 to 4 of stage 0.
    draw_cells(4, {"", "", "", "..", ".."});
    struct Case {
        int frame, target, picture;
    };
    for (Case c : {Case{0, 600, 68}, Case{1, 600, 69}, Case{0, 0, 66}, Case{1, 0, 67}}) {
        put_flyer(1, 4 * 48 - 48 + 8, 3 * 48 - 48 + 10, c.target, 200, c.frame);
        clear_area();
        update_flyers(1);
        EXPECT_EQ(flyer_shadows_drawn, 1);
        BITMAP *shown = create_bitmap(play_area->w, play_area->h);
        blit(play_area, shown, 0, 0, 0, 0, play_area->w, play_area->h);
        clear_area();
        draw_shadow(c.picture, flyers.x[1] + 48, flyers.y[1] + 48);
        int differ = 0;
        for (int y = 0; y < play_area->h; y++)
            for (int x = 0; x < play_area->w; x++)
                differ += getpixel(shown, x, y) != getpixel(play_area, x, y);
        destroy_bitmap(shown);
        EXPECT_GT(drawn_anywhere(), 0);
        EXPECT_EQ(differ, 0) << "picture " << c.picture;
        // The full call of the tick draws the flyers but no shadow again.
        clear_area();
        update_flyers(0);
        EXPECT_EQ(flyer_shadows_drawn, 0);
        EXPECT_EQ(drawn(4 * 48 + 8, 3 * 48 + 10, 6 * 48, 5 * 48), 0) << "a shadow drawn twice";
        EXPECT_GT(drawn(flyers.x[1] - 10, flyers.y[1], flyers.x[1] + 50, flyers.y[1] + 48), 0) << "no flyer";
    }
    // Both in the bottom row: no shadow at all.
    put_flyer(1, 300, 288, 600, 288);
    clear_area();
    update_flyers(1);
    EXPECT_EQ(drawn_anywhere(), 0);
}

// At the right end of the house the shadow of a flyer at house width - 48
// would lie past the last column: nothing of it is drawn, and nothing past the
// house map is read (the sanitized run checks).
TEST_F(FlyerTicks, AShadowPastTheRightEndDrawsAndReadsNothing)
{
    const int w = house_bitmap->w;
    scroll_x = max_scroll_x;
    put_flyer(0, 100, 288, 400, 288);
    for (int y : {0, 100, 240, 286}) {
        put_flyer(1, w - 48, y, 0, y);
        clear_area();
        update_flyers(1);
        EXPECT_EQ(drawn_anywhere(), 0) << "at y " << y;
        // The flyer itself shows at the right edge of the view.
        clear_area();
        update_flyers(0);
        EXPECT_GT(drawn(576 - 48, y, 576, y + 48), 0);
    }
}

// Only a jumping painter is caught, with SFX_CAUGHT, and only once until the
// stage starts again; not in training.
TEST_F(FlyerTicks, TheyCatchOnlyAJumpingPainterOncePerStart)
{
    put_flyer(0, 100, 288, 400, 288);
    struct Case {
        int state, training, caught;
    };
    const Case cases[] = {
        {PLAYER_JUMP, 0, 1},  {PLAYER_JUMP, 1, 0}, {PLAYER_CROUCH, 0, 0}, {PLAYER_LAND, 0, 0},
        {PLAYER_WALK, 0, 0},  {PLAYER_FALL, 0, 0}, {PLAYER_DIE, 0, 0},    {PLAYER_LIFT, 0, 0},
    };
    for (const Case &c : cases) {
        caught_in_air = 0;
        sound_log = SoundLog();
        training_mode = static_cast<uint8_t>(c.training);
        player.state = c.state;
        player.timer = 30;
        put_flyer(1, player.x - 2, player.y - 10, player.x + 200, player.y - 10);
        for (int t = 0; t < 10; t++)
            update_flyers(0);
        EXPECT_EQ(caught_in_air, c.caught) << "state " << c.state << ", training " << c.training;
        EXPECT_EQ(sound_log.count(SFX_CAUGHT), c.caught) << "state " << c.state;
    }
    // A new start lets him be caught again.
    training_mode = 0;
    start_stage(0);
    place_painter(10 * 48, 2 * 48);
    player.state = PLAYER_JUMP;
    EXPECT_EQ(caught_in_air, 0);
    put_flyer(1, player.x - 2, player.y - 10, player.x + 200, player.y - 10);
    sound_log = SoundLog();
    update_flyers(0);
    EXPECT_EQ(caught_in_air, 1);
    EXPECT_EQ(sound_log.count(SFX_CAUGHT), 1);
}

// The catch is the pixel test of the jump's picture (the frame the jump shows,
// 18 pixels up and left of the box) against the flyer where it has just moved,
// mirrored while it flies right.
TEST_F(FlyerTicks, TheCatchIsThePixelTestOfThePicturesAsDrawn)
{
    put_flyer(0, 100, 288, 400, 288);
    player.state = PLAYER_JUMP;
    int wrong = 0, catches = 0, mirror_matters = 0;
    for (int timer : {8, 20})
        for (int dy = -64; dy <= 64; dy += 16)
            for (int dx = -70; dx <= 70; dx += 4) {
                int caught[2];
                for (int right = 0; right < 2; right++) {
                    caught_in_air = 0;
                    player.timer = static_cast<uint8_t>(timer);
                    int x = player.x + dx, y = player.y + dy;
                    put_flyer(1, x, y, right ? x + 300 : x - 300, y, 1);
                    update_flyers(0);
                    caught[right] = caught_in_air;
                    BITMAP *jump = object_bitmap(timer & 8 ? OBJ_PLAYER_JUMP : OBJ_PLAYER_JUMP + 1);
                    int want = sprites_collide_32(jump, player.x - 18, player.y - 18, enemy_tiles[1],
                                                  x + (right ? 2 : -2), y, static_cast<signed char>(right));
                    wrong += caught[right] != want;
                    catches += caught[right];
                }
                mirror_matters += caught[0] != caught[1];
            }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(catches, 0);
    EXPECT_GT(mirror_matters, 0);
}

// An easy game has the second flyer only: the first is never drawn nor moved.
TEST_F(FlyerTicks, AnEasyGameHasOnlyTheSecond)
{
    easy_mode = 1;
    put_flyer(0, 100, 100, 400, 100);
    put_flyer(1, 1000, 100, 1300, 100); // out of view
    player.state = PLAYER_JUMP;
    place_painter(100, 100);
    for (int t = 0; t < 50; t++) {
        clear_area();
        update_flyers(1);
        update_flyers(0);
        EXPECT_EQ(drawn_anywhere(), 0);
    }
    EXPECT_EQ(flyers.x[0], 100);
    EXPECT_EQ(flyers.counter[0], 0);
    EXPECT_EQ(caught_in_air, 0);
    EXPECT_EQ(flyers.x[1], 1100);
}

// In a game the shadows lie under a painter in the air and over one on the floor.
TEST_F(FlyerTicks, TheShadowsLieUnderAPainterInTheAirAndOverOneOnTheFloor)
{
    for (int state : {PLAYER_WALK, PLAYER_CROUCH}) {
        set_up_stage(0);
        enemy_count = 0;
        const int px = 7 * 48, py = 4 * 48; // on floor
        place_painter(px, py);
        put_flyer(0, 100, 288, 400, 288);
        put_flyer(1, px - 48, py - 48, px + 400, py - 48);
        if (state == PLAYER_CROUCH) {
            hold_keys({KEY_SPACE});
            player.timer = 0;
        }
        // The crouch starts in the first tick; in the second the shadows are
        // drawn before the painter's state.
        run_ticks(2);
        ASSERT_EQ(player.state, state);
        // The painter's picture over the quarter of his box that the flyer
        // itself does not cover: exactly his picture where he is drawn last.
        BITMAP *picture = object_bitmap(state == PLAYER_WALK ? OBJ_PLAYER_WALK + DIR_RIGHT * 3 : OBJ_PLAYER_CROUCH);
        int inset = state == PLAYER_WALK ? 0 : 7;
        int opaque = 0, same = 0;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++) {
                int c = getpixel(picture, x + inset, y + inset);
                if (c == bitmap_mask_color(picture))
                    continue;
                opaque++;
                same += getpixel(play_area, px - scroll_x + x, py + y) == c;
            }
        ASSERT_GT(opaque, 100);
        if (state == PLAYER_WALK)
            EXPECT_LT(same, opaque - 20) << "the shadow does not lie over the walking painter";
        else
            EXPECT_EQ(same, opaque) << "the shadow lies over the crouching painter";
        end_play();
    }
}
