// Building a stage from the built-in tables and starting it: the house, its
// devices, the far layer, the fixed head-up display, and the painter and the
// enemies in their places.
#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "data.h"
#include "floor_items.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "settings.h"
#include "stage_builder.h"
#include "stage_list.h"
#include "stages/stages.h"

namespace {

class StageBuilder : public ::testing::Test {
protected:
    void SetUp() override { start_play_test(); }
    void TearDown() override { reset_play_state(); }
};

std::vector<uint32_t> pixels_of(BITMAP *b)
{
    std::vector<uint32_t> px;
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            px.push_back(uint32_t(getpixel(b, x, y)));
    return px;
}

bool region_is_black(BITMAP *b, int x0, int y0, int w, int h)
{
    for (int y = y0; y < y0 + h; y++)
        for (int x = x0; x < x0 + w; x++)
            if (getpixel(b, x, y) != 0)
                return false;
    return true;
}

bool is_mask_colour(int c)
{
    return c == bitmap_mask_color(house_bitmap);
}

} // namespace

TEST_F(StageBuilder, StageZeroAsItIsBuilt)
{
    set_up_stage(0);
    EXPECT_EQ(house_bitmap->w, 1440);
    EXPECT_EQ(house_bitmap->h, 336);
    EXPECT_EQ(map_cell_count, 210);
    EXPECT_EQ(map_capacity, 210);
    EXPECT_EQ(cells_left, 98);
    EXPECT_EQ(unpainted_cells(), 98);
    ASSERT_EQ(conveyor_count, 6);
    const int dirs[] = {0, 1, 0, 1, 1, 1};
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(conveyor_dirs[i], dirs[i]) << "belt " << i;
    EXPECT_EQ(trap_count, 5);
    EXPECT_EQ(bomb_count, 1);
    EXPECT_EQ(bomb_cells[0], 135);
    EXPECT_EQ(block_count, 0);
    EXPECT_EQ(max_scroll_x, 864);
    EXPECT_EQ(house_map[cell_of(19, 2)], CELL_BOMB);
    EXPECT_EQ(house_map[START_CELL], CELL_UNPAINTED);
}

// Every stage's house against the stage list: its width, the floor to paint,
// the belts, bombs and blocks that the builder finds, and the enemies that a
// start places in either game.
TEST_F(StageBuilder, EveryStageAgainstTheStageList)
{
    for (int s = 0; s < STAGE_COUNT; s++) {
        const StageListEntry &want = STAGE_LIST[s];
        for (int easy = 0; easy <= 1; easy++) {
            reset_play_state();
            easy_mode = static_cast<signed char>(easy);
            set_up_stage(s);
            EXPECT_EQ(house_bitmap->w, want.width) << "stage " << s;
            EXPECT_EQ(max_scroll_x, want.columns * 48 - 576) << "stage " << s;
            EXPECT_EQ(cells_left, want.floor_cells) << "stage " << s;
            EXPECT_EQ(unpainted_cells(), want.floor_cells) << "stage " << s;
            EXPECT_EQ(conveyor_count, want.conveyor_cells) << "stage " << s;
            EXPECT_EQ(bomb_count, want.bombs) << "stage " << s;
            EXPECT_EQ(block_count, want.blocks) << "stage " << s;
            EXPECT_EQ(enemy_count, easy ? want.enemies_easy : want.enemies_normal) << "stage " << s;
            for (int i = 0; i < map_cell_count; i++) {
                EXPECT_NE(house_map[i], CELL_FLOOR) << "stage " << s << " cell " << i;
                EXPECT_NE(house_map[i], CELL_BLOCK) << "stage " << s << " cell " << i;
            }
            int last = map_cell_count - 7;
            for (int r = 0; r < 7; r++) {
                EXPECT_EQ(house_map[r], CELL_WALL) << "stage " << s;
                EXPECT_EQ(house_map[last + r], CELL_WALL) << "stage " << s;
            }
        }
    }
}

TEST_F(StageBuilder, AStageWithAPaddingNibbleHasOneCellLessThanItsAllocation)
{
    set_up_stage(5);
    EXPECT_EQ(map_capacity, 302);
    EXPECT_EQ(map_cell_count, 301);
    EXPECT_EQ(house_bitmap->w, 2064);
    EXPECT_EQ(house_map[294], CELL_WALL);
}

TEST_F(StageBuilder, TheFarLayerCoversTheGapsAtAQuarterOfTheScale)
{
    set_up_stage(19);
    ASSERT_NE(parallax_bitmap, nullptr);
    EXPECT_EQ(parallax_bitmap->w, 456);
    EXPECT_EQ(parallax_bitmap->h, 144);
    EXPECT_EQ(parallax_origin[0], 204);
    EXPECT_EQ(parallax_origin[1], 96);
    // The house shows the layer through its gaps.
    EXPECT_TRUE(is_mask_colour(getpixel(house_bitmap, 17 * 48 + 20, 2 * 48 + 20)));
    EXPECT_FALSE(is_mask_colour(getpixel(house_bitmap, 16 * 48 + 20, 2 * 48 + 20)));
}

// The play copies the house opaque and the far layer into its gap cells: that
// is the layer under the house drawn masked only while the gap cells, and
// nothing else, hold the mask colour.
TEST_F(StageBuilder, OnlyTheGapCellsHoldTheMaskColour)
{
    for (int s = 0; s < STAGE_COUNT; s++) {
        set_up_stage(s);
        int mask = bitmap_mask_color(house_bitmap), wrong = 0;
        for (int y = 0; y < house_bitmap->h; y++)
            for (int x = 0; x < house_bitmap->w; x++) {
                bool gap = house_map[x / 48 * 7 + y / 48] == CELL_GAP;
                wrong += gap != (getpixel(house_bitmap, x, y) == mask);
            }
        EXPECT_EQ(wrong, 0) << "stage " << s;
        end_play();
    }
}

TEST_F(StageBuilder, StagesWithoutGapsHaveNoLayer)
{
    for (int s : {24, 33}) {
        set_up_stage(0); // a stage with a layer first: the next build drops it
        ASSERT_NE(parallax_bitmap, nullptr);
        end_play();
        set_up_stage(s);
        EXPECT_EQ(parallax_bitmap, nullptr) << "stage " << s;
        end_play();
    }
}

TEST_F(StageBuilder, WithoutTheLayerTheGapsGetDotsAndNoLayerIsMade)
{
    parallax_enabled = 0;
    set_up_stage(19);
    EXPECT_EQ(parallax_bitmap, nullptr);
    int lit = 0;
    for (int y = 96; y < 240; y++)
        for (int x = 17 * 48; x < 19 * 48; x++) {
            int c = getpixel(house_bitmap, x, y);
            EXPECT_FALSE(is_mask_colour(c));
            lit += c != 0;
        }
    EXPECT_GE(lit, 6 * 10 / 2) << "fewer light dots than six gap cells should have";
}

// A game restarted at the stage where the last ended, or the training mode
// stepping back and forth: the map and the bitmap are kept and the house comes
// out the same, dots and all.
TEST_F(StageBuilder, TheSameStageTwiceDrawsTheSameHouse)
{
    parallax_enabled = 0;
    set_up_stage(0);
    unsigned char *map = house_map;
    BITMAP *bitmap = house_bitmap;
    std::vector<uint32_t> first = pixels_of(house_bitmap);
    std::vector<unsigned char> cells(house_map, house_map + map_cell_count);
    build_stage(0);
    EXPECT_EQ(house_map, map);
    EXPECT_EQ(house_bitmap, bitmap);
    EXPECT_EQ(std::vector<unsigned char>(house_map, house_map + map_cell_count), cells);
    EXPECT_TRUE(pixels_of(house_bitmap) == first) << "the house was drawn differently";
}

TEST_F(StageBuilder, ABlockStandsInAGapThatIsDrawnAsAGap)
{
    set_up_stage(1);
    ASSERT_EQ(block_count, 1);
    int cell = blocks.x[0] / 48 * 7 + blocks.y[0] / 48;
    EXPECT_EQ(blocks.x[0] % 48, 0);
    EXPECT_EQ(blocks.start_x[0], blocks.x[0]);
    EXPECT_EQ(blocks.start_y[0], blocks.y[0]);
    EXPECT_EQ(blocks.dir[0], BLOCK_IDLE);
    EXPECT_EQ(blocks.voice[0], -1);
    EXPECT_EQ(house_map[cell], CELL_GAP);
    // No shading: the whole cell shows the layer.
    for (int d : {0, 2, 24, 47})
        EXPECT_TRUE(is_mask_colour(getpixel(house_bitmap, blocks.x[0] + d, blocks.y[0] + d)));
}

// A stage with fewer bombs than the one before: the slots it does not use are
// idle, keep their old cells, and are never armed.
TEST_F(StageBuilder, BombSlotsOfAnEarlierStageAreIdleAndCannotBeArmed)
{
    set_up_stage(22);
    ASSERT_EQ(bomb_count, 3);
    uint16_t old_cells[3] = {bomb_cells[0], bomb_cells[1], bomb_cells[2]};
    for (int32_t &s : bomb_states)
        s = 40; // still ticking when the stage was cleared
    build_stage(0);
    start_stage(0);
    EXPECT_EQ(bomb_count, 1);
    EXPECT_EQ(bomb_cells[0], 135);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(bomb_states[i], 0) << "slot " << i;
    EXPECT_EQ(bomb_cells[1], old_cells[1]);
    EXPECT_EQ(bomb_cells[2], old_cells[2]);

    // Even where an old slot's cell holds a bomb now, only the stage's own bomb arms.
    house_map[old_cells[1]] = CELL_BOMB;
    act_on_floor_cell(CELL_BOMB, int16_t(old_cells[1]), true);
    EXPECT_EQ(bomb_states[1], 0);
    act_on_floor_cell(CELL_BOMB, 135, true);
    EXPECT_EQ(bomb_states[0], 1);
}

// The shading that the walls above, above-left and left of a cell cast: which
// of the six pictures, or none.
TEST_F(StageBuilder, WallShadingFollowsTheWallsAroundTheCell)
{
    struct Case {
        const char *around; // above-left, above, left: '#' wall, '.' floor
        int row;
        int shading; // 0 none, else OBJ_WALL_SHADING - 1 + shading
    };
    const Case cases[] = {
        {"...", 3, 0}, {".#.", 3, 1}, {"#..", 3, 2}, {"##.", 3, 3}, {"..#", 3, 4},
        {".##", 3, 5}, {"###", 3, 5}, {"#.#", 3, 6}, {"...", 0, 3}, {"..#", 0, 5},
    };
    set_up_stage(0);
    BITMAP *expected = create_bitmap(48, 48);
    for (const Case &c : cases) {
        int column = 10, row = c.row;
        int cell = cell_of(column, row);
        house_map[cell] = CELL_UNPAINTED;
        auto wall_if = [](char ch) { return static_cast<unsigned char>(cell_value_of(ch)); };
        if (row > 0) {
            house_map[cell - 8] = wall_if(c.around[0]);
            house_map[cell - 1] = wall_if(c.around[1]);
        }
        house_map[cell - 7] = wall_if(c.around[2]);
        blit(unpainted_tile, house_bitmap, 0, 0, column * 48, row * 48, 48, 48);
        blit(unpainted_tile, expected, 0, 0, 0, 0, 48, 48);
        set_trans_blender(0, 0, 0, 128);
        if (c.shading)
            draw_trans_sprite(expected, object_bitmap(OBJ_WALL_SHADING - 1 + c.shading), 0, 0);
        draw_wall_shading(uint16_t(cell));
        set_trans_blender(0, 0, 0, 180);
        int differing = 0;
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 48; x++)
                differing += getpixel(expected, x, y) != getpixel(house_bitmap, column * 48 + x, row * 48 + y);
        EXPECT_EQ(differing, 0) << "walls " << c.around << " row " << c.row;
    }
    destroy_bitmap(expected);
}

TEST_F(StageBuilder, OutsideTrainingTheBannerIsAskedForAndTheTopBarIsLeftEmpty)
{
    set_up_stage(3);
    build_stage(3);
    EXPECT_EQ(banner_state, BANNER_PENDING);
    EXPECT_EQ(restart_pending, 1);
    EXPECT_TRUE(region_is_black(back_buffer, 0, 0, 300, 40));
    EXPECT_FALSE(region_is_black(back_buffer, 304, 6, 96, 32)) << "the score label";
    EXPECT_FALSE(region_is_black(back_buffer, 26, 388, 48, 48)) << "the lives icon";
    EXPECT_FALSE(region_is_black(back_buffer, 432, 406, 48, 48)) << "the cells icon";
}

TEST_F(StageBuilder, InTrainingTheStageLabelAndTheMarkAreDrawnAtOnce)
{
    for (int lang : {LANGUAGE_SPANISH, LANGUAGE_ENGLISH}) {
        set_up_stage(3);
        language = static_cast<unsigned char>(lang);
        training_mode = 1;
        build_stage(3);
        EXPECT_EQ(banner_state, BANNER_DONE);
        EXPECT_FALSE(region_is_black(back_buffer, 5, 5, 8, 8)) << "the mark T";
        EXPECT_FALSE(region_is_black(back_buffer, 16, 6, 128, 32)) << "the label";
        int number_x = lang == LANGUAGE_SPANISH ? 176 : 208;
        EXPECT_FALSE(region_is_black(back_buffer, number_x, 6, 64, 32)) << "the number";
        end_play();
    }
}

// In an easy game only the second flyer flies; the first keeps what it held.
TEST_F(StageBuilder, FlyersStartInsideTheHouseOnEvenPositions)
{
    for (int easy = 0; easy <= 1; easy++) {
        reset_play_state();
        easy_mode = static_cast<signed char>(easy);
        flyers.x[0] = 12345;
        set_up_stage(7);
        int w = house_bitmap->w;
        for (int i = easy; i <= 1; i++) {
            EXPECT_GE(flyers.x[i], 48);
            EXPECT_LT(flyers.x[i], w - 48);
            EXPECT_GE(flyers.target_x[i], 0);
            EXPECT_LE(flyers.target_x[i], w - 48);
            EXPECT_GE(flyers.y[i], 0);
            EXPECT_LE(flyers.y[i], 288);
            EXPECT_EQ(flyers.y[i], flyers.target_y[i]);
            for (int v : {flyers.x[i], flyers.target_x[i], flyers.y[i]})
                EXPECT_EQ(v % 2, 0);
            EXPECT_GE(flyers.counter[i], 0);
            EXPECT_LE(flyers.counter[i], 3);
            EXPECT_LE(flyers.frame[i], 1);
        }
        if (easy) {
            EXPECT_EQ(flyers.x[0], 12345);
        }
    }
}

TEST_F(StageBuilder, AStartPlacesTheRecordsOfTheGameInOrder)
{
    struct Case {
        int easy;
        std::vector<int> records; // stage 0's records, by slot
    };
    const Case cases[] = {{0, {0, 1, 2, 3, 4, 5}}, {1, {0, 2, 3, 5}}};
    for (const Case &c : cases) {
        reset_play_state();
        easy_mode = static_cast<signed char>(c.easy);
        set_up_stage(0);
        ASSERT_EQ(enemy_count, int(c.records.size()));
        EXPECT_EQ(enemy_appear_timer, 70);
        for (int k = 0; k < enemy_count; k++) {
            const EnemySpawn &e = stage_enemies[c.records[k]];
            int look = e.type % 100;
            EXPECT_EQ(enemies.x[k], e.column * 48) << "slot " << k;
            EXPECT_EQ(enemies.y[k], (e.row_kind >> 4) * 48) << "slot " << k;
            EXPECT_EQ(enemies.kind[k], e.row_kind & 15) << "slot " << k;
            EXPECT_TRUE(enemies.sprite[k] == 2 * look || enemies.sprite[k] == 2 * look + 1) << "slot " << k;
            if (enemies.kind[k] <= ENEMY_BOUNCE_CHASE) {
                EXPECT_TRUE(enemies.dir[k] == DIR_RIGHT || enemies.dir[k] == DIR_LEFT);
            }
            EXPECT_EQ(enemies.facing_right[k], enemies.dir[k] == DIR_UP || enemies.dir[k] == DIR_RIGHT);
            EXPECT_EQ(enemies.status[k], ENEMY_ALIVE);
        }
    }
}

// After a lost life: the destroyed enemies stay away, the others start again
// from their cells; the painter is back at the start, the blocks at theirs, and
// the painted floor stays painted.
TEST_F(StageBuilder, ARestartKeepsThePaintAndTheDestroyedEnemiesAway)
{
    set_up_stage(1);
    enemies.status[1] = ENEMY_DEAD;
    enemies.status[2] = ENEMY_DYING;
    enemies.x[0] = 500;
    blocks.x[0] += 48;
    blocks.dir[0] = DIR_RIGHT;
    house_map[START_CELL + 7] = CELL_PAINTED;
    place_painter(960, 96);
    scroll_x = 600;
    player.state = PLAYER_DIE;
    caught_in_air = 1;
    int count = enemy_count;
    start_stage(1);
    EXPECT_EQ(enemy_count, count);
    EXPECT_EQ(enemies.status[1], ENEMY_DEAD);
    EXPECT_EQ(enemies.status[2], ENEMY_DEAD);
    EXPECT_EQ(enemies.status[0], ENEMY_ALIVE);
    EXPECT_EQ(enemies.x[0], stage_enemies[stage_table[0].enemy_records].column * 48);
    EXPECT_EQ(blocks.x[0], blocks.start_x[0]);
    EXPECT_EQ(blocks.dir[0], BLOCK_IDLE);
    EXPECT_EQ(player.x, 144);
    EXPECT_EQ(player.y, 192);
    EXPECT_EQ(player.state, PLAYER_WALK);
    EXPECT_EQ(player.facing, DIR_RIGHT);
    EXPECT_EQ(player.foot, 1);
    for (uint16_t c : player.occupied)
        EXPECT_EQ(c, START_CELL);
    EXPECT_EQ(scroll_x, 0);
    EXPECT_EQ(caught_in_air, 0);
    EXPECT_EQ(restart_pending, 0);
    EXPECT_EQ(house_map[START_CELL + 7], CELL_PAINTED);
}
