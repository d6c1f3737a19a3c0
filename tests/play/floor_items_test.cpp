// What the cell under the walking painter does: each item in a normal game, an
// easy one and in training, the gap and its blocks, the trap floor and its
// switch, bombs, lift pads, and the eraser with its count of cells to paint.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "data.h"
#include "floor_items.h"
#include "painting.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "player.h"
#include "sound.h"
#include "stage_builder.h"
#include "stages/stages.h"

namespace {

class FloorItems : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_play_test();
        set_up_stage(0);
    }
    void TearDown() override { reset_play_state(); }

    // Puts an item on the cell at (6, 4), the painter at rest on it, and runs
    // one tick: the footprint rule picks the item.
    void stand_on(char item)
    {
        draw_cells(6, {"", "", "", "", std::string(1, item)});
        place_painter(6 * 48, 4 * 48);
        run_ticks(1);
    }

    // The power-up display shows this icon and all twelve segments.
    static bool display_shows(int icon)
    {
        BITMAP *want = object_bitmap(icon);
        for (int y = 0; y < 48; y += 7)
            for (int x = 0; x < 48; x += 7)
                if (getpixel(back_buffer, 193 + x, 406 + y) != getpixel(want, x, y))
                    return false;
        for (int i = 0; i < 12; i++) {
            BITMAP *segment = object_bitmap(OBJ_POWER_BAR + (i < 3 ? 0 : i < 6 ? 1 : 2));
            for (int y = 0; y < 48; y += 5)
                if (getpixel(back_buffer, 243 + 15 * i + 7, 408 + y) != getpixel(segment, 7, y))
                    return false;
        }
        return true;
    }
};

const int ITEM = 6 * 7 + 4; // the cell at (6, 4)

struct Mode {
    int easy, training;
    const char *name;
};
const Mode MODES[] = {{0, 0, "normal"}, {1, 0, "easy"}, {0, 1, "training"}};

} // namespace

// The pick-ups in each mode: taken (and painted over), with their sound, their
// points or life, and their power shown in the display.
TEST_F(FloorItems, PickUpsInEveryMode)
{
    struct Case {
        char item;
        int effect;
        int points[3]; // normal, easy, training
        int lives[3];
        int power;
        int icon;
    };
    const Case cases[] = {
        {'F', SFX_FREEZE, {0, 0, 0}, {0, 0, 0}, POWER_FREEZE, OBJ_POWER_ICONS + 2},
        {'S', SFX_SHIELD, {0, 0, 0}, {0, 0, 0}, POWER_SHIELD, OBJ_POWER_ICONS + 1},
        {'$', SFX_BONUS, {500, 250, 0}, {0, 0, 0}, POWER_NONE, -1},
        {'+', SFX_EXTRA_LIFE, {0, 0, 0}, {1, 1, 0}, POWER_NONE, -1},
    };
    for (const Case &c : cases) {
        for (int m = 0; m < 3; m++) {
            set_up_stage(0);
            easy_mode = static_cast<signed char>(MODES[m].easy);
            training_mode = static_cast<uint8_t>(MODES[m].training);
            sound_log = SoundLog();
            std::string what = std::string("'") + c.item + "' in " + MODES[m].name;
            stand_on(c.item);
            EXPECT_EQ(house_map[ITEM], CELL_TAKEN) << what;
            EXPECT_EQ(score, c.points[m]) << what;
            EXPECT_EQ(lives, 5 + c.lives[m]) << what;
            EXPECT_EQ(sound_log.count(c.effect), 1) << what;
            EXPECT_EQ(power_up, c.power) << what;
            if (c.icon >= 0) {
                EXPECT_EQ(power_up_timer, POWER_UP_TICKS) << what;
                EXPECT_TRUE(display_shows(c.icon)) << what;
            }
            // Six ticks later it is painted floor, and it neither scored nor counted.
            run_ticks(6);
            EXPECT_EQ(house_map[ITEM], CELL_PAINTED) << what;
            EXPECT_EQ(cells_left, 98) << what;
            EXPECT_EQ(score, c.points[m]) << what;
            EXPECT_EQ(sound_log.count(c.effect), 1) << "taken once: " << what;
            end_play();
        }
    }
}

TEST_F(FloorItems, BothLettersInEitherOrderGiveTheHunter)
{
    struct Case {
        std::string letters;
        int memory;
        int power;
    };
    const Case cases[] = {
        {"12", 3, POWER_HUNTER}, {"21", 3, POWER_HUNTER}, {"11", 1, POWER_NONE},
        {"1", 1, POWER_NONE},    {"2", 2, POWER_NONE},    {"122", 2, POWER_HUNTER},
    };
    for (const Case &c : cases) {
        set_up_stage(0);
        sound_log = SoundLog();
        for (char l : c.letters)
            stand_on(l);
        EXPECT_EQ(letter_memory, c.memory) << c.letters;
        EXPECT_EQ(power_up, c.power) << c.letters;
        EXPECT_EQ(sound_log.count(SFX_LETTER), int(c.letters.size())) << c.letters;
        if (c.power == POWER_HUNTER) {
            EXPECT_TRUE(display_shows(OBJ_POWER_ICONS)) << c.letters;
        }
        end_play();
    }
}

// A new power-up replaces the one that runs, with a full time.
TEST_F(FloorItems, APowerUpReplacesTheOneThatRuns)
{
    stand_on('F');
    power_up_timer = 300;
    stand_on('S');
    EXPECT_EQ(power_up, POWER_SHIELD);
    EXPECT_EQ(power_up_timer, POWER_UP_TICKS);
    EXPECT_TRUE(display_shows(OBJ_POWER_ICONS + 1));
}

TEST_F(FloorItems, TheTrapFloorKillsOnlyWhileOnAndNotInTraining)
{
    struct Case {
        int phase, training;
        bool kills;
    };
    const Case cases[] = {{0, 0, true}, {3, 0, true}, {7, 0, true}, {-1, 0, false}, {-200, 0, false}, {0, 1, false}};
    for (const Case &c : cases) {
        set_up_stage(0);
        sound_log = SoundLog();
        training_mode = static_cast<uint8_t>(c.training);
        trap_phase = static_cast<int16_t>(c.phase);
        draw_cells(6, {"", "", "", "", "x"});
        place_painter(6 * 48, 4 * 48);
        act_on_floor_cell(CELL_TRAP, ITEM, false);
        EXPECT_EQ(player.state, c.kills ? PLAYER_DIE : PLAYER_WALK) << "phase " << c.phase;
        EXPECT_EQ(sound_log.count(SFX_TRAP), c.kills ? 1 : 0) << "phase " << c.phase;
        EXPECT_EQ(sound_log.music_stops, c.kills ? 1 : 0) << "phase " << c.phase;
        if (c.kills) {
            EXPECT_EQ(player.timer, 0);
        }
        end_play();
    }
}

// The switch turns the floor off for as long as he stands on it; only turning it
// off sounds.
TEST_F(FloorItems, TheTrapSwitchSoundsOnlyWhenItTurnsTheFloorOff)
{
    draw_cells(6, {"", "", "", "", "s"});
    place_painter(6 * 48, 4 * 48);
    trap_phase = 5;
    act_on_floor_cell(CELL_TRAP_SWITCH, ITEM, false);
    EXPECT_EQ(trap_phase, -200);
    trap_phase = -150;
    act_on_floor_cell(CELL_TRAP_SWITCH, ITEM, false);
    EXPECT_EQ(trap_phase, -200);
    EXPECT_EQ(sound_log.count(SFX_TRAP_SWITCH), 1);
    EXPECT_EQ(house_map[ITEM], CELL_TRAP_SWITCH);
}

TEST_F(FloorItems, ABombIsArmedOnceAndKeepsItsCell)
{
    bomb_states[0] = 0;
    act_on_floor_cell(CELL_BOMB, 135, true);
    EXPECT_EQ(bomb_states[0], 1);
    bomb_states[0] = 50;
    act_on_floor_cell(CELL_BOMB, 135, false);
    EXPECT_EQ(bomb_states[0], 50) << "an armed bomb is not armed again";
    EXPECT_EQ(house_map[135], CELL_BOMB);
    EXPECT_TRUE(sound_log.effects.empty());
}

// A ride starts at the end of a step that lands the box exactly on the pad, and
// only from a pad with another one in its row.
TEST_F(FloorItems, ALiftPadStartsARideOnlyAtTheEndOfAStepOnIt)
{
    struct Case {
        bool moved;
        int x;
        const char *row; // row 4 from column 6
        bool rides;
    };
    const Case cases[] = {
        {true, 6 * 48, "L..L", true},
        {false, 6 * 48, "L..L", false},
        {true, 6 * 48 + 2, "L..L", false},
        {true, 6 * 48, "L...", false}, // no other pad in the row
    };
    for (const Case &c : cases) {
        set_up_stage(0);
        draw_cells(6, {"", "", "", "", c.row});
        place_painter(c.x, 4 * 48);
        player.foot = 1;
        act_on_floor_cell(CELL_LIFT, ITEM, c.moved);
        EXPECT_EQ(player.state, c.rides ? PLAYER_LIFT : PLAYER_WALK) << c.moved << " " << c.x << " " << c.row;
        if (c.rides) {
            EXPECT_EQ(player.timer, 0);
            EXPECT_EQ(player.foot, 0);
        } else {
            EXPECT_EQ(player.foot, 1);
        }
        end_play();
    }
    // Walking onto it: the ride starts in the tick the step ends on the pad.
    set_up_stage(0);
    draw_cells(4, {"", "", "", "", ".L..L"});
    hold_keys({KEY_RIGHT});
    run_ticks(47);
    EXPECT_EQ(player.state, PLAYER_WALK);
    run_ticks(1);
    EXPECT_EQ(player.x, 5 * 48);
    EXPECT_EQ(player.state, PLAYER_LIFT);
}

// A gap swallows the painter unless a block stands under him. A moving painter
// pushes the first block under him if it stands idle.
TEST_F(FloorItems, AGapSwallowsUnlessABlockCarries)
{
    // No block: he falls, and the cells he stood on are painted.
    draw_cells(6, {"", "", "", "", " "});
    place_painter(6 * 48, 4 * 48);
    player.occupied[0] = player.occupied[1] = player.occupied[2] = player.occupied[3] = START_CELL;
    act_on_floor_cell(CELL_GAP, ITEM, true);
    EXPECT_EQ(player.state, PLAYER_FALL);
    EXPECT_EQ(sound_log.music_stops, 1);
    EXPECT_EQ(paint_nodes_of_kind(PAINT_KIND_PAINT), 1) << "the start cell he had not left yet";
    for (uint16_t c : player.occupied)
        EXPECT_EQ(c, 0);

    struct Case {
        bool moving;
        int first_dir; // of the first block under him
        int first_dir_after, first_voice_after, second_dir_after;
    };
    const Case cases[] = {
        {true, BLOCK_IDLE, DIR_RIGHT, 99, BLOCK_IDLE},
        {true, DIR_DOWN, DIR_DOWN, -1, BLOCK_IDLE}, // sliding: it keeps going, the search stops
        {false, BLOCK_IDLE, BLOCK_IDLE, -1, BLOCK_IDLE},
    };
    for (const Case &c : cases) {
        set_up_stage(0);
        sound_log = SoundLog();
        // Two blocks under him: at (6, 4) and 16 pixels below in the same gap column.
        draw_cells(6, {"", "", "", "", "O", "O"});
        blocks.y[1] = 4 * 48 + 16;
        blocks.dir[0] = c.first_dir;
        place_painter(6 * 48, 4 * 48 + 8);
        player.step = c.moving ? 3 : 0;
        act_on_floor_cell(CELL_GAP, ITEM, false);
        EXPECT_EQ(player.state, PLAYER_WALK);
        EXPECT_EQ(blocks.dir[0], c.first_dir_after);
        EXPECT_EQ(blocks.voice[0], c.first_voice_after);
        EXPECT_EQ(blocks.dir[1], c.second_dir_after);
        EXPECT_EQ(blocks.voice[1], -1);
        EXPECT_EQ(sound_log.music_stops, 0);
        end_play();
    }
}

// The eraser turns every painted cell in view back: each costs its points, the
// sound plays once a tick, and when the animations end the count of cells to
// paint is what it was before they were painted.
TEST_F(FloorItems, TheEraserTurnsThePaintedCellsInViewBack)
{
    for (const Mode &m : MODES) {
        set_up_stage(0);
        easy_mode = static_cast<signed char>(m.easy);
        training_mode = static_cast<uint8_t>(m.training);
        scroll_x = 100; // 13 columns in view: 2 to 14
        // Paint cells in view and one outside it.
        const int painted[] = {cell_of(2, 0), cell_of(3, 4), cell_of(8, 6), cell_of(15, 0), cell_of(20, 0)};
        for (int c : painted)
            house_map[c] = CELL_PAINTED;
        cells_left = 98 - 5;
        score = 1000;
        sound_log = SoundLog();
        place_painter(25 * 48, 0);
        act_on_floor_cell(CELL_ERASER, int16_t(cell_of(25, 0)), false);
        EXPECT_EQ(paint_nodes_of_kind(PAINT_KIND_UNPAINT), 3) << m.name;
        EXPECT_EQ(score, 1000 - (m.training ? 0 : 3 * (5 / (m.easy + 1)))) << m.name;
        EXPECT_EQ(sound_log.count(SFX_ERASER), 1) << m.name;
        EXPECT_EQ(house_map[cell_of(2, 0)], CELL_UNPAINTED) << m.name;
        EXPECT_EQ(house_map[cell_of(15, 0)], CELL_PAINTED) << "outside the view, " << m.name;
        // Standing on: nothing more is painted in view, so nothing happens.
        act_on_floor_cell(CELL_ERASER, int16_t(cell_of(25, 0)), false);
        EXPECT_EQ(sound_log.count(SFX_ERASER), 1) << m.name;
        for (int i = 0; i < 6; i++)
            update_paint_animations();
        EXPECT_EQ(cells_left, 98 - 2) << m.name;
        EXPECT_EQ(cells_left, unpainted_cells()) << m.name;
        end_play();
    }
}

// With 4 points or fewer nothing is taken: the score never goes below 0.
TEST_F(FloorItems, TheEraserNeverTakesTheScoreBelowZero)
{
    struct Case {
        int easy, score, after;
    };
    const Case cases[] = {{0, 4, 4}, {0, 12, 2}, {1, 5, 3}, {1, 4, 4}};
    for (const Case &c : cases) {
        set_up_stage(0);
        easy_mode = static_cast<signed char>(c.easy);
        for (int r = 0; r < 7; r++)
            house_map[cell_of(7, r)] = CELL_PAINTED; // seven cells in view
        score = c.score;
        act_on_floor_cell(CELL_ERASER, int16_t(cell_of(25, 0)), false);
        EXPECT_EQ(score, c.after) << "easy " << c.easy << ", from " << c.score;
        end_play();
    }
}

// Walking onto an eraser: the cell just left, queued in the same tick, stays
// unpainted and keeps its points.
TEST_F(FloorItems, TheCellLeftForAnEraserStaysUnpainted)
{
    draw_cells(3, {"", "", "", "", ".E"});
    hold_keys({KEY_RIGHT});
    run_ticks(24);
    hold_keys({});
    EXPECT_EQ(player.x, 4 * 48);
    EXPECT_EQ(score, 5) << "the points stay";
    EXPECT_EQ(paint_nodes, nullptr);
    run_ticks(6);
    EXPECT_EQ(house_map[START_CELL], CELL_UNPAINTED);
    EXPECT_EQ(cells_left, 98);
}

// A bomb blown up in the tick in which the eraser acts has its paint-over
// queued in that tick too: it goes on, and the bomb's picture is covered.
TEST_F(FloorItems, TheEraserLeavesABombsPaintOverAlone)
{
    int bomb = cell_of(19, 2), floor = cell_of(20, 2);
    house_map[bomb] = CELL_TAKEN;
    start_paint_animation(uint16_t(bomb), PAINT_KIND_PAINT);
    start_paint_animation(uint16_t(floor), PAINT_KIND_PAINT);
    act_on_floor_cell(CELL_ERASER, int16_t(cell_of(25, 0)), false);
    ASSERT_EQ(paint_nodes_of_kind(PAINT_KIND_PAINT), 1);
    EXPECT_EQ(paint_nodes->cell, bomb);
    for (int i = 0; i < 6; i++)
        update_paint_animations();
    EXPECT_EQ(house_map[bomb], CELL_PAINTED);
    EXPECT_EQ(house_map[floor], CELL_UNPAINTED);
    EXPECT_EQ(cells_left, 98);
}

// A push across a step under way can bring the painter onto an eraser one to
// four ticks after he left a cell: its painting has begun. The cell shows the
// unpainted tile again and still counts as a cell to paint.
TEST_F(FloorItems, TheEraserUndoesAPaintingUnderWay)
{
    // Walking right from column 5 into 6, pushed down onto the eraser at (6, 5).
    draw_cells(5, {"", "", "", "", "...", ".E.", "..."});
    const int floor = cells_left = unpainted_cells();
    BITMAP *before = create_bitmap(48, 48);
    blit(house_bitmap, before, 5 * 48, 4 * 48, 0, 0, 48, 48);
    place_painter(5 * 48 + 32, 4 * 48 + 16);
    hold_keys({KEY_RIGHT});
    run_ticks(2);
    hold_keys({});
    player.slide = DIR_DOWN * 16 + 8;
    run_ticks(6); // he leaves column 5 now
    EXPECT_EQ(player.x, 6 * 48);
    ASSERT_EQ(paint_nodes_of_kind(PAINT_KIND_PAINT), 2) << "(5, 4) and (5, 5)";
    run_ticks(1);
    EXPECT_EQ(paint_nodes_of_kind(PAINT_KIND_PAINT), 2) << "not on the eraser yet";
    run_ticks(1);
    int16_t cell;
    ASSERT_EQ(footprint_value(player.x, player.y, &cell), CELL_ERASER);
    EXPECT_EQ(paint_nodes_of_kind(PAINT_KIND_PAINT), 0);
    EXPECT_EQ(house_map[cell_of(5, 4)], CELL_UNPAINTED);
    EXPECT_EQ(house_map[cell_of(5, 5)], CELL_UNPAINTED);
    int different = 0;
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++)
            different += getpixel(before, x, y) != getpixel(house_bitmap, 5 * 48 + x, 4 * 48 + y);
    destroy_bitmap(before);
    EXPECT_EQ(different, 0) << "the cell shows what it showed before its painting began";
    run_ticks(10);
    EXPECT_EQ(cells_left, unpainted_cells());
    EXPECT_EQ(cells_left, floor);
}

// The same for a taken item's cell: its paint-over ends, the eraser then turns
// the painted cell back, and from then on it counts as floor to paint.
TEST_F(FloorItems, AnItemPaintedOverUnderTheEraserCountsAsFloor)
{
    draw_cells(5, {"", "", "", "", "$", "E", "."});
    const int floor = cells_left = unpainted_cells();
    int item = cell_of(5, 4);
    place_painter(5 * 48, 4 * 48 + 12);
    player.slide = DIR_DOWN * 16 + 8;
    hold_keys({KEY_DOWN});
    run_ticks(1);
    hold_keys({});
    ASSERT_EQ(house_map[item], CELL_TAKEN);
    run_ticks(4);
    int16_t cell;
    ASSERT_EQ(footprint_value(player.x, player.y, &cell), CELL_ERASER);
    ASSERT_EQ(paint_nodes_of_kind(PAINT_KIND_PAINT), 1) << "the item's painting is under way";
    run_ticks(10);
    EXPECT_EQ(house_map[item], CELL_UNPAINTED);
    EXPECT_EQ(cells_left, unpainted_cells());
    EXPECT_EQ(cells_left, floor + 1);
}
