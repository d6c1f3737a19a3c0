// The stage's devices: the belts (their reach, who they push, their moving
// picture), the trap floor's phases and the switch's countdown, the sliding
// blocks (what stops them, two blocks one behind the other, the painter riding,
// their sounds' slots) and the bombs (the 130-tick timeline and the square that
// the blast kills in). Most devices are laid out on stage 33, which is all floor.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data.h"
#include "devices.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "player.h"
#include "sound.h"
#include "stages/stages.h"

namespace {

const int OPEN_STAGE = 33;

// The open stage afresh, with nobody but the painter in it and nothing heard yet.
void fresh_stage()
{
    set_up_stage(OPEN_STAGE);
    enemy_count = 0;
    sound_log = SoundLog();
}

class Devices : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_play_test();
        fresh_stage();
    }
    void TearDown() override { reset_play_state(); }
};

uint8_t slide_of(int direction)
{
    return static_cast<uint8_t>(direction * 16 + 8);
}

// Every pixel of a picture that is not the mask colour shows at (x, y) of the
// play area.
bool shows(int picture, int x, int y)
{
    BITMAP *p = object_bitmap(picture);
    int mask = bitmap_mask_color(p);
    int drawn = 0;
    for (int py = 0; py < p->h; py++)
        for (int px = 0; px < p->w; px++) {
            int c = getpixel(p, px, py);
            if (c == mask || x + px < 0 || y + py < 0 || x + px >= PLAY_AREA_WIDTH || y + py >= PLAY_AREA_HEIGHT)
                continue;
            if (getpixel(play_area, x + px, y + py) != c)
                return false;
            drawn++;
        }
    return drawn > 0;
}

bool same_pixels(BITMAP *a, int ax, int ay, BITMAP *b, int bx, int by, int w, int h)
{
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (getpixel(a, ax + x, ay + y) != getpixel(b, bx + x, by + y))
                return false;
    return true;
}

// The standing blender is in force: a picture drawn translucent now looks as it
// does with alpha 180.
bool standing_blender_in_force()
{
    BITMAP *shadow = object_bitmap(OBJ_SHADOW);
    BITMAP *now = create_bitmap(shadow->w, shadow->h), *want = create_bitmap(shadow->w, shadow->h);
    clear_to_color(now, makecol(90, 160, 30));
    clear_to_color(want, makecol(90, 160, 30));
    draw_trans_sprite(now, shadow, 0, 0);
    set_trans_blender(0, 0, 0, STANDING_ALPHA);
    draw_trans_sprite(want, shadow, 0, 0);
    bool same = same_pixels(now, 0, 0, want, 0, 0, shadow->w, shadow->h);
    destroy_bitmap(now);
    destroy_bitmap(want);
    return same;
}

// ---- Belts ----

// One belt at (6, 1) of the open stage, carrying left (1) or right (0).
void lay_one_belt(int carries_left)
{
    draw_cells(6, {"", ">"});
    conveyor_count = 1;
    conveyor_dirs[0] = carries_left;
}

const int BELT_X = 6 * 48, BELT_Y = 1 * 48;

} // namespace

// A walking painter is pushed 16 pixels along the belt when his box lies up to
// 32 pixels to either side of the belt's cell and up to 16 above or below it.
TEST_F(Devices, ABeltPushesWithinThirtyTwoPixelsSidewaysAndSixteenUpOrDown)
{
    struct Case {
        int dx, dy;
        bool pushed;
    };
    const Case cases[] = {
        {0, 0, true},     {-32, 0, true},  {32, 0, true},   {-34, 0, false}, {34, 0, false},
        {0, -16, true},   {0, 16, true},   {0, -18, false}, {0, 18, false},  {32, 16, true},
        {-32, -16, true}, {34, 16, false}, {32, 18, false}, {-48, 0, false},
    };
    for (int carries_left = 0; carries_left <= 1; carries_left++) {
        fresh_stage();
        lay_one_belt(carries_left);
        uint8_t push = slide_of(carries_left ? DIR_LEFT : DIR_RIGHT);
        for (const Case &c : cases) {
            std::string what = "at (" + std::to_string(c.dx) + ", " + std::to_string(c.dy) + ") carrying " +
                               (carries_left ? "left" : "right");
            player.x = BELT_X + c.dx;
            player.y = BELT_Y + c.dy;
            player.slide = 0;
            EXPECT_EQ(in_belt_push_zone(player.x, player.y, uint16_t(cell_of(6, 1))), c.pushed) << what;
            update_conveyors();
            EXPECT_EQ(player.slide, c.pushed ? push : 0) << what;
        }
    }
}

// Only a walking painter whose last push has run out is pushed.
TEST_F(Devices, ABeltPushesNobodyCrouchingJumpingLandingOrSlidingAlready)
{
    struct Case {
        int state;
        uint8_t slide, after;
    };
    const uint8_t left = slide_of(DIR_LEFT);
    const Case cases[] = {
        {PLAYER_WALK, 0, left},
        {PLAYER_WALK, 0x30, left}, // a push that has run out leaves its direction behind
        {PLAYER_WALK, 0x13, 0x13}, // still sliding: the rest of that push
        {PLAYER_CROUCH, 0, 0},     {PLAYER_JUMP, 0, 0}, {PLAYER_LAND, 0, 0},
        {PLAYER_FALL, 0, 0},       {PLAYER_DIE, 0, 0},  {PLAYER_LIFT, 0, 0},
    };
    lay_one_belt(1);
    for (const Case &c : cases) {
        player.state = c.state;
        player.x = BELT_X;
        player.y = BELT_Y;
        player.slide = c.slide;
        update_conveyors();
        EXPECT_EQ(player.slide, c.after) << "state " << c.state << ", slide " << int(c.slide);
    }
}

// Within reach of two belts, the last in scan order (column by column) decides.
TEST_F(Devices, OfTwoBeltsInReachTheLastInScanOrderDecides)
{
    draw_cells(6, {"", ">>"});
    conveyor_count = 2;
    for (int second_left = 0; second_left <= 1; second_left++) {
        conveyor_dirs[0] = !second_left;
        conveyor_dirs[1] = second_left;
        player.x = BELT_X + 24; // between the two
        player.y = BELT_Y;
        player.slide = 0;
        EXPECT_EQ(belt_push(), slide_of(second_left ? DIR_LEFT : DIR_RIGHT));
    }
}

// The painter walks up to a belt carrying left and is carried over it in pushes
// of 16 pixels until he is out of its reach.
TEST_F(Devices, AWalkingPainterIsCarriedInPushesOfSixteenPixels)
{
    lay_one_belt(1);
    place_painter(BELT_X + 48, BELT_Y);
    hold_keys({KEY_LEFT});
    run_ticks(8); // one step: from 336 to 320, within reach at its end
    hold_keys({});
    EXPECT_EQ(player.x, BELT_X + 32);
    EXPECT_EQ(player.slide, 0);
    const int at_each_push_end[] = {BELT_X + 16, BELT_X, BELT_X - 16, BELT_X - 32, BELT_X - 48};
    for (int x : at_each_push_end) {
        run_ticks(8);
        EXPECT_EQ(player.x, x);
    }
    run_ticks(20);
    EXPECT_EQ(player.x, BELT_X - 48) << "out of reach, he stays";
    EXPECT_EQ(player.y, BELT_Y);
}

// The belts' picture in the house moves 2 pixels a tick, through a window of
// the belt strip that runs right for a belt carrying left and left for one
// carrying right.
TEST_F(Devices, TheBeltPictureRunsTwoPixelsATickTheWayItCarries)
{
    draw_cells(6, {"", "><"});
    conveyor_count = 2;
    conveyor_dirs[0] = 1;
    conveyor_dirs[1] = 0;
    player.state = PLAYER_LIFT; // nobody to push
    BITMAP *strip = object_bitmap(OBJ_CONVEYOR);
    for (int tick = 1; tick <= 30; tick++) {
        update_conveyors();
        int offset = tick * 2 % 48;
        ASSERT_EQ(conveyor_offset, offset) << "tick " << tick;
        EXPECT_TRUE(same_pixels(house_bitmap, BELT_X, BELT_Y, strip, offset, 0, 48, 48)) << "tick " << tick;
        EXPECT_TRUE(same_pixels(house_bitmap, BELT_X + 48, BELT_Y, strip, 48 - offset, 0, 48, 48))
            << "tick " << tick;
    }
}

// The scans for belts and trap floors end with the map, whatever the counts
// say (the sanitized build sees every read).
TEST_F(Devices, TheScansForBeltsAndTrapFloorsEndWithTheMap)
{
    set_up_stage(0);
    uint16_t cells[MAX_CONVEYORS];
    ASSERT_EQ(conveyor_count, 6);
    const uint16_t stage0_belts[] = {
        uint16_t(cell_of(9, 1)), uint16_t(cell_of(9, 5)),  uint16_t(cell_of(10, 1)),
        uint16_t(cell_of(10, 5)), uint16_t(cell_of(11, 5)), uint16_t(cell_of(12, 5)),
    };
    ASSERT_EQ(find_belt_cells(cells), 6);
    for (int j = 0; j < 6; j++)
        EXPECT_EQ(cells[j], stage0_belts[j]) << j;

    conveyor_count = MAX_CONVEYORS;
    EXPECT_EQ(find_belt_cells(cells), 6) << "no belt is found past the last one";
    conveyor_count = 1000;
    EXPECT_EQ(find_belt_cells(cells), 6);
    update_conveyors();

    trap_count = 1000;
    trap_phase = 0;
    update_trap_floor();
    EXPECT_EQ(trap_phase, 1);
}

// ---- The trap floor ----

// The live floor runs through the phases 0 to 7 and back, glowing with picture
// 46 in phases 0 to 2 and 47 in 5 to 7, strongest at both ends, and not at all
// in 3 and 4. Only the trap floors are drawn on, and the standing blender is
// back afterwards.
TEST_F(Devices, TheTrapFloorGlowsThroughItsPhasesUpAndDown)
{
    draw_cells(4, {"", "x", "", "", "", "", "  x"});
    trap_count = 2;
    trap_phase = 0;
    scroll_x = 48;
    const int background = makecol(20, 40, 200);
    const struct {
        int picture, alpha;
    } glow[8] = {{46, 140}, {46, 120}, {46, 100}, {-1, 0}, {-1, 0}, {47, 100}, {47, 120}, {47, 140}};
    const int want_phases[] = {0, 1, 2, 3, 4, 5, 6, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2};
    BITMAP *expected = create_bitmap(PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
    for (int phase : want_phases) {
        ASSERT_EQ(trap_phase, phase);
        EXPECT_EQ(trap_glow_picture(phase), glow[phase].picture) << "phase " << phase;
        EXPECT_EQ(trap_glow_alpha(phase), glow[phase].alpha) << "phase " << phase;
        clear_to_color(play_area, background);
        clear_to_color(expected, background);
        if (glow[phase].picture >= 0) {
            set_trans_blender(0, 0, 0, glow[phase].alpha);
            draw_trans_sprite(expected, object_bitmap(glow[phase].picture), 4 * 48 - 48, 1 * 48);
            draw_trans_sprite(expected, object_bitmap(glow[phase].picture), 6 * 48 - 48, 6 * 48);
            set_trans_blender(0, 0, 0, 1); // the glow must select its own alpha
        }
        update_trap_floor();
        EXPECT_TRUE(same_pixels(play_area, 0, 0, expected, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT))
            << "phase " << phase;
        EXPECT_TRUE(standing_blender_in_force()) << "phase " << phase;
    }
    destroy_bitmap(expected);
    EXPECT_EQ(sound_log.effects.size(), 0u);
}

// Switched off, the floor shows nothing and counts up to 0; at 0 it sounds and
// is live again, and the next tick glows in phase 0.
TEST_F(Devices, TheSwitchedOffFloorCountsBackAndSoundsWhenItIsLive)
{
    draw_cells(4, {"", "x"});
    trap_count = 1;
    trap_phase = -200;
    trap_phase_step = -1;
    const int background = makecol(20, 40, 200);
    clear_to_color(play_area, background);
    for (int tick = 1; tick < 200; tick++)
        update_trap_floor();
    EXPECT_EQ(trap_phase, -1);
    EXPECT_EQ(sound_log.effects.size(), 0u);
    EXPECT_EQ(getpixel(play_area, 4 * 48 + 24, 48 + 24), background) << "no glow while off";
    update_trap_floor();
    EXPECT_EQ(trap_phase, 0) << "the phase does not move in the tick it comes back";
    EXPECT_EQ(sound_log.count(SFX_TRAP_SWITCH), 1);
    EXPECT_EQ(getpixel(play_area, 4 * 48 + 24, 48 + 24), background);
    update_trap_floor();
    EXPECT_EQ(trap_phase, 1);
    EXPECT_NE(getpixel(play_area, 4 * 48 + 24, 48 + 24), background) << "the glow of phase 0";
    EXPECT_EQ(sound_log.count(SFX_TRAP_SWITCH), 1);
}

// A painter standing on the trap floor while it is off lives; in the tick that
// it comes back on, it kills him.
TEST_F(Devices, TheTrapFloorKillsInTheTickItComesBackOn)
{
    draw_cells(4, {"", "", "", "", "x"});
    trap_count = 1;
    place_painter(4 * 48, 4 * 48);
    trap_phase = -5;
    run_ticks(4);
    EXPECT_EQ(player.state, PLAYER_WALK);
    run_ticks(1);
    EXPECT_EQ(player.state, PLAYER_DIE);
    EXPECT_EQ(sound_log.count(SFX_TRAP_SWITCH), 1);
    EXPECT_EQ(sound_log.count(SFX_TRAP), 1);
}

// ---- Blocks ----

namespace {

// The painter pushes block i his way, as the gap under him does.
void push_block(int i, int direction)
{
    blocks.dir[i] = direction;
    blocks.voice[i] += 100;
}

// One tick of the blocks as the play loop gives it.
void tick_blocks()
{
    blocks_pending = 1;
    update_blocks();
}

} // namespace

// A pushed block moves only onto a gap inside the house with no other block in
// the way; otherwise it is idle again at once, without a sound.
TEST_F(Devices, APushedBlockStaysForAWallFloorTheRowEdgesOrAnotherBlock)
{
    struct Case {
        const char *what;
        std::vector<std::string> cells; // from column 10
        int block, direction;
        bool moves;
    };
    const Case cases[] = {
        {"a wall", {"", "", "", "#O "}, 0, DIR_LEFT, false},
        {"floor", {"", "", "", ".O "}, 0, DIR_LEFT, false},
        {"a gap", {"", "", "", " O "}, 0, DIR_LEFT, true},
        {"the top row's edge", {"O", " "}, 0, DIR_UP, false},
        {"down from the top row", {"O", " "}, 0, DIR_DOWN, true},
        {"the bottom row's edge", {"", "", "", "", "", " ", "O"}, 0, DIR_DOWN, false},
        {"up from the bottom row", {"", "", "", "", "", " ", "O"}, 0, DIR_UP, true},
        {"another block", {"", "", "", "OO "}, 0, DIR_RIGHT, false},
        {"another block, the other way", {"", "", "", " OO"}, 1, DIR_LEFT, false},
    };
    for (const Case &c : cases) {
        fresh_stage();
        sound_log.gives_slots = true;
        draw_cells(10, c.cells);
        int x = blocks.x[c.block], y = blocks.y[c.block];
        push_block(c.block, c.direction);
        tick_blocks();
        if (c.moves) {
            EXPECT_NE(blocks.x[c.block] * 1000 + blocks.y[c.block], x * 1000 + y) << c.what;
            EXPECT_EQ(blocks.dir[c.block], c.direction) << c.what;
            EXPECT_EQ(sound_log.count(SFX_BLOCK_SLIDE), 1) << c.what;
            EXPECT_EQ(blocks.voice[c.block], 0) << c.what << ": the slot of its sliding sound";
        } else {
            EXPECT_EQ(blocks.x[c.block], x) << c.what;
            EXPECT_EQ(blocks.y[c.block], y) << c.what;
            EXPECT_EQ(blocks.dir[c.block], BLOCK_IDLE) << c.what;
            EXPECT_EQ(blocks.voice[c.block], -1) << c.what;
            EXPECT_TRUE(sound_log.effects.empty()) << c.what;
        }
    }
}

// A block slides 2 pixels a tick over the gaps, 24 ticks a cell, and stops
// with its sound when the cell ahead is no gap; the sliding sound is stopped.
TEST_F(Devices, ABlockSlidesOverTheGapsAndStopsWithItsSound)
{
    sound_log.gives_slots = true;
    draw_cells(10, {"", "", "", "#O  #"});
    push_block(0, DIR_RIGHT);
    for (int tick = 1; tick <= 48; tick++) {
        tick_blocks();
        ASSERT_EQ(blocks.x[0], 11 * 48 + 2 * tick) << "tick " << tick;
    }
    EXPECT_EQ(blocks.dir[0], DIR_RIGHT);
    EXPECT_EQ(sound_log.count(SFX_BLOCK_SLIDE), 1);
    EXPECT_EQ(sound_log.count(SFX_BLOCK_STOP), 0);
    tick_blocks();
    EXPECT_EQ(blocks.x[0], 13 * 48);
    EXPECT_EQ(blocks.y[0], 3 * 48);
    EXPECT_EQ(blocks.dir[0], BLOCK_IDLE);
    EXPECT_EQ(sound_log.stopped_slots, std::vector<int>({0})) << "the sliding sound";
    EXPECT_EQ(sound_log.count(SFX_BLOCK_STOP), 1);
    EXPECT_EQ(blocks.voice[0], 0) << "the stopping sound got the slot again";

    // Pushed back, the stopping sound gives way to the sliding one.
    push_block(0, DIR_LEFT);
    tick_blocks();
    EXPECT_EQ(blocks.x[0], 13 * 48 - 2);
    EXPECT_EQ(sound_log.stopped_slots, std::vector<int>({0, 0}));
    EXPECT_EQ(sound_log.count(SFX_BLOCK_SLIDE), 2);
}

// A block standing between two cells covers two cells on its side ahead: it
// slides only when both are gaps.
TEST_F(Devices, ABlockBetweenTwoCellsSlidesOnlyWhenBothCellsAheadAreGaps)
{
    struct Case {
        const char *what;
        std::vector<std::string> cells; // rows 0 to 2 from column 10
        int dx, dy; // the block stands this far right of and below (11, 1)
        int direction;
        bool moves;
    };
    const Case cases[] = {
        {"right, floor below", {"", "   ", "  ."}, 0, 24, DIR_RIGHT, false},
        {"right, floor above", {"", "  .", "   "}, 0, 24, DIR_RIGHT, false},
        {"right, gaps", {"", "   ", "   "}, 0, 24, DIR_RIGHT, true},
        {"left, floor below", {"", "   ", ".  "}, 0, 24, DIR_LEFT, false},
        {"left, gaps", {"", "   ", "   "}, 0, 24, DIR_LEFT, true},
        {"down, floor right", {"", "   ", "  ."}, 24, 0, DIR_DOWN, false},
        {"down, gaps", {"", "   ", "   "}, 24, 0, DIR_DOWN, true},
        {"up, floor right", {"  .", "   ", ""}, 24, 0, DIR_UP, false},
        {"up, gaps", {"   ", "   ", ""}, 24, 0, DIR_UP, true},
    };
    for (const Case &c : cases) {
        fresh_stage();
        draw_cells(10, c.cells);
        draw_cells(11, {"", "O"});
        blocks.x[0] += c.dx;
        blocks.y[0] += c.dy;
        push_block(0, c.direction);
        tick_blocks();
        EXPECT_EQ(blocks.dir[0], c.moves ? c.direction : BLOCK_IDLE) << c.what;
        EXPECT_EQ(blocks.x[0] != 11 * 48 + c.dx || blocks.y[0] != 48 + c.dy, c.moves) << c.what;
    }
}

// Another block stops a sliding one when it lies right against its side ahead
// and overlaps it across, also when either stands between two cells.
TEST_F(Devices, AnotherBlockRightAheadStopsASlidingOne)
{
    struct Case {
        int dx, dy; // of the other block from the sliding one
        bool stops;
    };
    const Case cases[] = {
        {48, 0, true}, {48, 24, true}, {48, -46, true}, {48, 48, false}, {48, -48, false}, {50, 0, false},
    };
    for (const Case &c : cases) {
        fresh_stage();
        draw_cells(10, {"", "", "    ", "    ", "    "});
        draw_cells(11, {"", "", "", "O", ""});
        draw_cells(11, {"", "", "", "", "O"});
        blocks.x[1] = blocks.x[0] + c.dx;
        blocks.y[1] = blocks.y[0] + c.dy;
        push_block(0, DIR_RIGHT);
        tick_blocks();
        EXPECT_EQ(blocks.dir[0], c.stops ? int(BLOCK_IDLE) : int(DIR_RIGHT)) << c.dx << ", " << c.dy;
        EXPECT_EQ(blocks.x[0], 11 * 48 + (c.stops ? 0 : 2)) << c.dx << ", " << c.dy;
    }
}

// Two blocks sliding the same way one right behind the other are handled in
// slot order: the rear one stops when its slot comes first, and slides on when
// the front one has already moved away in the same tick.
TEST_F(Devices, TwoBlocksOneBehindTheOtherMoveInSlotOrder)
{
    for (int rear_first = 0; rear_first <= 1; rear_first++) {
        fresh_stage();
        draw_cells(10, {"", "", "", "#    #"});
        if (rear_first) {
            draw_cells(11, {"", "", "", "OO"}); // slot 0 at column 11, slot 1 at 12
        } else {
            draw_cells(12, {"", "", "", "O"});
            draw_cells(11, {"", "", "", "O"});
        }
        int rear = rear_first ? 0 : 1, front = 1 - rear;
        push_block(0, DIR_RIGHT);
        push_block(1, DIR_RIGHT);
        tick_blocks();
        EXPECT_EQ(blocks.x[front], 12 * 48 + 2) << (rear_first ? "rear first" : "front first");
        if (rear_first) {
            EXPECT_EQ(blocks.x[rear], 11 * 48) << "the front one was still in the way";
            EXPECT_EQ(blocks.dir[rear], BLOCK_IDLE);
        } else {
            EXPECT_EQ(blocks.x[rear], 11 * 48 + 2) << "the front one had moved away";
            EXPECT_EQ(blocks.dir[rear], DIR_RIGHT);
        }
    }
}

// However often the blocks are drawn in a tick, they move once, and they are
// drawn where they stand in the view.
TEST_F(Devices, BlocksMoveOncePerTickAndAreDrawnWhereTheyStand)
{
    draw_cells(10, {"", "", "", " O  "});
    scroll_x = 100;
    push_block(0, DIR_RIGHT);
    clear_to_color(play_area, makecol(20, 40, 200));
    tick_blocks();
    update_blocks();
    EXPECT_EQ(blocks.x[0], 11 * 48 + 2);
    EXPECT_EQ(blocks_pending, 0);
    EXPECT_TRUE(same_pixels(play_area, 11 * 48 + 2 - 100, 3 * 48, object_bitmap(OBJ_BLOCK), 0, 0, 48, 48));
}

// A walking painter on a sliding block rides along, pushed with it 2 pixels a
// tick; when the block stops he keeps the rest of his last push.
TEST_F(Devices, ThePainterRidesABlockAndKeepsTheRestOfHisPush)
{
    // The block at column 11 slides right until it meets the one standing
    // half-way into column 13: 24 pixels, 12 ticks.
    draw_cells(10, {"", "", "", "#    #"});
    draw_cells(11, {"", "", "", "O"});
    draw_cells(12, {"", "", "", "O"});
    blocks.x[1] += 24;
    place_painter(11 * 48, 3 * 48);
    push_block(0, DIR_RIGHT);
    run_ticks(1);
    EXPECT_EQ(blocks.x[0], 11 * 48 + 2);
    EXPECT_EQ(player.x, 11 * 48 + 2) << "in step with the block";
    EXPECT_EQ(player.slide, slide_of(DIR_RIGHT) - 1);
    run_ticks(11);
    EXPECT_EQ(blocks.x[0], 11 * 48 + 24);
    EXPECT_EQ(player.x, 11 * 48 + 24);
    run_ticks(1);
    EXPECT_EQ(blocks.dir[0], BLOCK_IDLE);
    run_ticks(10);
    EXPECT_EQ(blocks.x[0], 11 * 48 + 24);
    EXPECT_EQ(player.x, 11 * 48 + 32) << "the second push ran out after the block had stopped";
    EXPECT_EQ(player.state, PLAYER_WALK) << "still over the blocks";

    // Crouching on a block, he is not carried.
    fresh_stage();
    draw_cells(10, {"", "", "", "#    #"});
    draw_cells(11, {"", "", "", "O"});
    place_painter(11 * 48, 3 * 48);
    player.state = PLAYER_CROUCH;
    push_block(0, DIR_RIGHT);
    tick_blocks();
    EXPECT_EQ(player.slide, 0);
}

// A block keeps the slot of its last sound and stops it before its next one,
// but only while that slot still plays the block's own sound: once the sound
// has ended, the slot may have gone to another effect, even to another block.
TEST_F(Devices, ABlockStopsOnlyItsOwnSound)
{
    struct Case {
        const char *what;
        int slot0_then; // what slot 0 plays when the block stops (-1: nothing)
        bool stopped;
    };
    const Case cases[] = {
        {"its sliding sound still plays", SFX_BLOCK_SLIDE, true},
        {"its sound ended, the slot free", -1, false},
        {"its sound ended, the slot given to the paint", SFX_PAINT, false},
    };
    for (const Case &c : cases) {
        fresh_stage();
        sound_log.gives_slots = true;
        draw_cells(10, {"", "", "", "#O #"});
        push_block(0, DIR_RIGHT);
        tick_blocks();
        ASSERT_EQ(blocks.voice[0], 0) << c.what;
        sound_log.slot_effects[0] = c.slot0_then;
        for (int tick = 0; tick < 24; tick++)
            tick_blocks();
        ASSERT_EQ(blocks.dir[0], BLOCK_IDLE) << c.what;
        EXPECT_EQ(sound_log.stopped_slots, c.stopped ? std::vector<int>({0}) : std::vector<int>()) << c.what;
        EXPECT_EQ(sound_log.count(SFX_BLOCK_STOP), 1) << c.what;
        if (!c.stopped && c.slot0_then >= 0) {
            EXPECT_EQ(sound_log.slot_effects[0], c.slot0_then) << c.what << ": not cut off";
        }
    }

    // Pushed again, the block stops its stopping sound only while it plays.
    for (bool still_playing : {true, false}) {
        fresh_stage();
        sound_log.gives_slots = true;
        draw_cells(10, {"", "", "", "#O  #"});
        blocks.voice[0] = 3;
        sound_log.slot_effects[3] = still_playing ? SFX_BLOCK_STOP : SFX_FUSE;
        push_block(0, DIR_RIGHT);
        tick_blocks();
        EXPECT_EQ(sound_log.stopped_slots, still_playing ? std::vector<int>({3}) : std::vector<int>());
        EXPECT_EQ(sound_log.count(SFX_BLOCK_SLIDE), 1);
    }

    // The first block's sliding sound ends and its slot goes to the second
    // block's: the first, stopping, leaves it playing.
    fresh_stage();
    sound_log.gives_slots = true;
    draw_cells(10, {"", "#O #", "", "#O  #"});
    push_block(0, DIR_RIGHT);
    tick_blocks();
    ASSERT_EQ(blocks.voice[0], 0);
    sound_log.slot_effects[0] = -1; // ended
    push_block(1, DIR_RIGHT);
    tick_blocks();
    ASSERT_EQ(blocks.voice[1], 0);
    EXPECT_EQ(blocks.voice[0], -1) << "the slot is no longer the first block's";
    for (int tick = 0; tick < 23; tick++)
        tick_blocks();
    ASSERT_EQ(blocks.dir[0], BLOCK_IDLE);
    ASSERT_EQ(blocks.dir[1], DIR_RIGHT);
    EXPECT_TRUE(sound_log.stopped_slots.empty());
    EXPECT_EQ(sound_log.slot_effects[0], SFX_BLOCK_SLIDE) << "the second block still slides with its sound";
}

// ---- Bombs ----

namespace {

const int BOMB_COLUMN = 10, BOMB_ROW = 3;
const int BOMB_X = BOMB_COLUMN * 48, BOMB_Y = BOMB_ROW * 48;

void lay_bomb(int state)
{
    draw_cells(BOMB_COLUMN, {"", "", "", "B"});
    bomb_cells[0] = uint16_t(cell_of(BOMB_COLUMN, BOMB_ROW));
    bomb_count = 1;
    bomb_states[0] = state;
}

// The bomb's cell shows the picture and, where the picture has none, the
// background.
bool shows_alone(int picture, int x, int y, int background)
{
    BITMAP *p = object_bitmap(picture);
    int mask = bitmap_mask_color(p);
    for (int py = 0; py < p->h; py++)
        for (int px = 0; px < p->w; px++) {
            int c = getpixel(p, px, py);
            if (getpixel(play_area, x + px, y + py) != (c == mask ? background : c))
                return false;
        }
    return true;
}

// Picture p shows at each of the nine cells round the bomb.
bool shows_on_nine_cells(int picture)
{
    for (int gx = -1; gx <= 1; gx++)
        for (int gy = -1; gy <= 1; gy++)
            if (!shows(picture, BOMB_X + 48 * gx - scroll_x, BOMB_Y + 48 * gy))
                return false;
    return true;
}

} // namespace

// The timeline of an armed bomb: the warning's glows spreading for 15 ticks,
// the fuse's three pictures with a sound at the start of each, the cell taken
// and painted over after tick 110, the blast's frames from tick 111 with its
// sound, and the slot idle again in the call after tick 130.
TEST_F(Devices, ABombRunsItsTimelineOf130Ticks)
{
    lay_bomb(1);
    scroll_x = 96;
    const int background = makecol(20, 40, 200);
    BITMAP *expected = create_bitmap(PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
    std::vector<int> sounds_at[132];
    for (int tick = 1; tick <= 131; tick++) {
        std::string at = "tick " + std::to_string(tick);
        ASSERT_EQ(bomb_states[0], tick) << at;
        clear_to_color(play_area, background);
        if (tick <= 15) {
            // Nine glows, 3 pixels further out and 17 more opaque each tick.
            clear_to_color(expected, background);
            set_trans_blender(0, 0, 0, 17 * tick);
            for (int gx = -1; gx <= 1; gx++)
                for (int gy = -1; gy <= 1; gy++)
                    draw_trans_sprite(expected, object_bitmap(OBJ_BOMB), BOMB_X + 3 * tick * gx - scroll_x,
                                      BOMB_Y + 3 * tick * gy);
            set_trans_blender(0, 0, 0, 1);
        }
        size_t before = sound_log.effects.size();
        update_bomb(0);
        sounds_at[tick].assign(sound_log.effects.begin() + long(before), sound_log.effects.end());
        EXPECT_EQ(bomb_states[0], tick == 131 ? 0 : tick + 1) << at;
        EXPECT_EQ(house_map[bomb_cells[0]], tick < 110 ? int(CELL_BOMB) : int(CELL_TAKEN)) << at;
        EXPECT_EQ(paint_nodes != nullptr, tick >= 110) << at;
        if (tick <= 15) {
            EXPECT_TRUE(same_pixels(play_area, 0, 0, expected, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT)) << at;
            EXPECT_TRUE(standing_blender_in_force()) << at;
        } else if (tick <= 110) {
            int fuse = tick <= 46 ? 0 : tick <= 78 ? 1 : 2;
            EXPECT_TRUE(shows_on_nine_cells(OBJ_BOMB + fuse)) << at;
        } else if (tick <= 130) {
            EXPECT_TRUE(shows_on_nine_cells(OBJ_EXPLOSION + (tick - 111) / 4)) << at;
            if (tick >= 127) {
                EXPECT_TRUE(shows_alone(OBJ_EXPLOSION + 4, BOMB_X - scroll_x, BOMB_Y, background))
                    << at << ": the last frame alone";
            }
        } else {
            EXPECT_EQ(getpixel(play_area, BOMB_X - scroll_x + 24, BOMB_Y + 24), background) << at;
        }
    }
    destroy_bitmap(expected);
    for (int tick = 1; tick <= 131; tick++) {
        std::vector<int> want;
        if (tick == 16 || tick == 48 || tick == 80)
            want = {SFX_FUSE};
        if (tick == 111)
            want = {SFX_EXPLOSION};
        EXPECT_EQ(sounds_at[tick], want) << "tick " << tick;
    }
    update_bomb(0);
    EXPECT_EQ(bomb_states[0], 0) << "spent";
    EXPECT_EQ(sound_log.music_stops, 0) << "nobody was caught";
}

// The blast kills a walking painter whose box overlaps the 3 x 3 cells round
// the bomb by a pixel or more: 94 pixels off the bomb's cell, not 96, on both
// axes and both sides.
TEST_F(Devices, TheBlastKillsAWalkingPainterOverlappingItsSquare)
{
    struct Case {
        int dx, dy;
        bool dies;
    };
    const Case cases[] = {
        {0, 0, true},     {-94, 0, true},   {94, 0, true},   {-96, 0, false},  {96, 0, false},
        {0, -94, true},   {0, 94, true},    {0, -96, false}, {0, 96, false},   {-94, 94, true},
        {94, -96, false}, {-96, 94, false},
    };
    for (const Case &c : cases) {
        fresh_stage();
        lay_bomb(111);
        player.x = BOMB_X + c.dx;
        player.y = BOMB_Y + c.dy;
        player.timer = 9;
        std::string what = std::to_string(c.dx) + ", " + std::to_string(c.dy);
        EXPECT_EQ(in_blast(bomb_cells[0], player.x, player.y), c.dies) << what;
        update_bomb(0);
        EXPECT_EQ(player.state, c.dies ? PLAYER_DIE : PLAYER_WALK) << what;
        EXPECT_EQ(player.timer, c.dies ? 0 : 9) << what;
        EXPECT_EQ(sound_log.music_stops, c.dies ? 1 : 0) << what;
    }
}

// Only a walking painter is caught, in every tick of the blast and in none
// before it; the shield does not help, training does.
TEST_F(Devices, TheBlastCatchesOnlyAWalkingPainterOutsideTraining)
{
    struct Case {
        const char *what;
        int state, power, training, bomb_state;
        bool dies;
    };
    const Case cases[] = {
        {"walking", PLAYER_WALK, POWER_NONE, 0, 111, true},
        {"walking, last blast tick", PLAYER_WALK, POWER_NONE, 0, 130, true},
        {"walking, last fuse tick", PLAYER_WALK, POWER_NONE, 0, 110, false},
        {"shielded", PLAYER_WALK, POWER_SHIELD, 0, 120, true},
        {"in training", PLAYER_WALK, POWER_NONE, 1, 120, false},
        {"crouching", PLAYER_CROUCH, POWER_NONE, 0, 120, false},
        {"jumping", PLAYER_JUMP, POWER_NONE, 0, 120, false},
        {"landing", PLAYER_LAND, POWER_NONE, 0, 120, false},
        {"falling", PLAYER_FALL, POWER_NONE, 0, 120, false},
        {"on the lift", PLAYER_LIFT, POWER_NONE, 0, 120, false},
    };
    for (const Case &c : cases) {
        fresh_stage();
        lay_bomb(c.bomb_state);
        player.x = BOMB_X;
        player.y = BOMB_Y;
        player.state = c.state;
        power_up = c.power;
        training_mode = static_cast<uint8_t>(c.training);
        update_bomb(0);
        EXPECT_EQ(player.state, c.dies ? PLAYER_DIE : c.state) << c.what;
    }
}

// Every living enemy in the square starts dying, for 500 points (250 in an easy
// game, none in training); dying and dead ones and unused slots are left alone.
TEST_F(Devices, TheBlastDestroysTheLivingEnemiesInItsSquare)
{
    struct Mode {
        int easy, training, points;
    };
    const Mode modes[] = {{0, 0, 1000}, {1, 0, 500}, {0, 1, 0}};
    for (const Mode &m : modes) {
        fresh_stage();
        lay_bomb(115);
        easy_mode = static_cast<signed char>(m.easy);
        training_mode = static_cast<uint8_t>(m.training);
        player.x = BOMB_X + 200; // out of reach
        enemy_count = 5;
        const struct {
            int dx, dy, status, anim;
        } placed[6] = {
            {94, 0, ENEMY_ALIVE, 5}, {-96, 0, ENEMY_ALIVE, 5}, {0, -94, ENEMY_ALIVE, 3},
            {0, 0, ENEMY_DYING, 7},  {0, 0, ENEMY_DEAD, 2},    {0, 0, ENEMY_ALIVE, 1}, // slot 5 is not used
        };
        for (int i = 0; i < 6; i++) {
            enemies.x[i] = BOMB_X + placed[i].dx;
            enemies.y[i] = BOMB_Y + placed[i].dy;
            enemies.status[i] = placed[i].status;
            enemies.anim[i] = placed[i].anim;
        }
        score = 0;
        update_bomb(0);
        const int status_after[6] = {ENEMY_DYING, ENEMY_ALIVE, ENEMY_DYING, ENEMY_DYING, ENEMY_DEAD, ENEMY_ALIVE};
        const int anim_after[6] = {0, 5, 0, 7, 2, 1};
        for (int i = 0; i < 6; i++) {
            EXPECT_EQ(enemies.status[i], status_after[i]) << "slot " << i;
            EXPECT_EQ(enemies.anim[i], anim_after[i]) << "slot " << i;
        }
        EXPECT_EQ(score, m.points) << "easy " << m.easy << ", training " << m.training;
        EXPECT_EQ(player.state, PLAYER_WALK);
    }
}

// In a game: the painter steps on a bomb and stays there; it is armed in that
// tick, goes off 111 ticks later and kills him, and its cell is painted over.
TEST_F(Devices, ABombSteppedOnKillsThePainterWhoStaysWhenItGoesOff)
{
    lay_bomb(0);
    place_painter(BOMB_X, BOMB_Y);
    run_ticks(1);
    EXPECT_EQ(bomb_states[0], 1);
    run_ticks(110);
    EXPECT_EQ(player.state, PLAYER_WALK);
    EXPECT_EQ(sound_log.count(SFX_FUSE), 3);
    EXPECT_EQ(house_map[bomb_cells[0]], CELL_TAKEN) << "to be painted over";
    EXPECT_EQ(paint_nodes_of_kind(PAINT_KIND_PAINT), 1);
    run_ticks(1);
    EXPECT_EQ(player.state, PLAYER_DIE);
    EXPECT_EQ(sound_log.count(SFX_EXPLOSION), 1);
    run_ticks(6);
    EXPECT_EQ(house_map[bomb_cells[0]], CELL_PAINTED);
    EXPECT_EQ(cells_left, 210) << "the bomb's cell did not count";
}
