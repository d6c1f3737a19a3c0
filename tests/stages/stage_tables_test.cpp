// The tables of the 40 built-in stages against the stage list: sizes, counts,
// the invariants the game relies on, stage 0 cell by cell, the totals over
// all stages, and what is said of particular stages.
#include "stage_decode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "play_state.h"
#include "stage_list.h"

namespace {

// One byte packs both values, the row in the high four bits and the kind in the low four: 50 is
// 0x32, row 3 and kind 2, and 96 is 0x60, row 6 and kind 0.
int row_of(const EnemySpawn &e) { return e.row_kind >> 4; }
int kind_of(const EnemySpawn &e) { return e.row_kind & 15; }

// Judges a cell value only, so the caller must keep row and column in range. Trap floors pass
// here; the test of starting cells excludes them separately.
bool enemy_walkable(int v)
{
    return v != CELL_WALL && v != CELL_GAP && v != CELL_LIFT && v != CELL_CONVEYOR;
}

std::string where(int column, int row)
{
    return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

} // namespace

// Entry s of the totals is where the slice of stage s ends and that of stage s + 1 begins, so the
// last entries must equal the table sizes. The literal numbers are there so that a table and its
// size constant can't drift together unnoticed.
TEST(StageTables, RunningTotalsEndAtTheTableSizes)
{
    StageSlices t = running_totals();
    EXPECT_EQ(t.cell_end[0], 98);
    EXPECT_EQ(t.enemy_end[0], 6);
    EXPECT_EQ(t.cell_end[STAGE_COUNT - 1], STAGE_CELL_BYTES);
    EXPECT_EQ(t.enemy_end[STAGE_COUNT - 1], STAGE_ENEMY_RECORDS);
    EXPECT_EQ(STAGE_CELL_BYTES, 6053);
    EXPECT_EQ(STAGE_ENEMY_RECORDS, 376);
    EXPECT_EQ(sizeof stage_cells, 6053u);
    EXPECT_EQ(sizeof stage_enemies / sizeof stage_enemies[0], 376u);
    // Three bytes means that the record has no padding, so the 376 records take 1128 bytes.
    EXPECT_EQ(sizeof(EnemySpawn), 3u);
    // Stage 0 begins at the start of both tables.
    DecodedStage d = decode_stage(0, t);
    EXPECT_EQ(d.first_byte, 0);
    EXPECT_EQ(d.first_record, 0);
}

// One pass over all 40 stages, decoded as the builder decodes them.
TEST(StageTables, EveryStageMatchesTheStageList)
{
    StageSlices t = running_totals();
    for (int s = 0; s < STAGE_COUNT; s++) {
        SCOPED_TRACE("stage " + std::to_string(s));
        const StageListEntry &x = STAGE_LIST[s];
        // Stops the test if the list is out of order, since the rest would compare the stage with
        // another one's figures.
        ASSERT_EQ(x.stage, s);
        EXPECT_EQ(stage_table[s].cell_bytes, x.cell_bytes);
        EXPECT_EQ(stage_table[s].enemy_records, x.enemy_records);
        EXPECT_EQ(stage_table[s].conveyor_mask, x.conveyor_mask);

        DecodedStage d = decode_stage(s, t);
        EXPECT_EQ(d.columns, x.columns);
        // A byte holds two cells, a column has seven, and two wall columns are added: 98 bytes are
        // 196 cells, 28 columns, 30 with the walls. For 144 bytes the division 288 / 7 gives 41
        // and drops the padding nibble, so there are 43.
        EXPECT_EQ(d.columns, 2 + 2 * x.cell_bytes / 7);
        // A column is 48 pixels wide, so the 30 columns of stage 0 make 1440.
        EXPECT_EQ(d.columns * 48, x.width);

        int counts[16] = {0};
        int belts_off_rows = 0, row5_belt_columns = 0, lift_pads[7] = {0};
        for (int c = 0; c < d.columns; c++)
            for (int r = 0; r < 7; r++) {
                int v = cell_at(d, c, r);
                // Fatal on purpose: the value indexes the 16 counters just below.
                ASSERT_LT(v, 16);
                // The added walls are checked and then skipped, so the counts compared with the
                // stage list cover the inner columns only.
                if (c == 0 || c == d.columns - 1) {
                    EXPECT_EQ(v, CELL_WALL) << where(c, r) << ": the first and last columns are walls";
                    continue;
                }
                counts[v]++;
                if (v == CELL_CONVEYOR && r != 1 && r != 5)
                    belts_off_rows++;
                if (v == CELL_CONVEYOR && r == 5)
                    row5_belt_columns++;
                if (v == CELL_LIFT)
                    lift_pads[r]++;
            }
        EXPECT_EQ(counts[CELL_FLOOR], x.floor_cells);
        EXPECT_EQ(counts[CELL_CONVEYOR], x.conveyor_cells);
        EXPECT_EQ(counts[CELL_BOMB], x.bombs);
        EXPECT_EQ(counts[CELL_BLOCK], x.blocks);

        // Invariants.
        EXPECT_LE(counts[CELL_BOMB], 3);
        EXPECT_LE(counts[CELL_BLOCK], 3);
        EXPECT_EQ(belts_off_rows, 0) << "belts lie only in rows 1 and 5";
        EXPECT_LE(counts[CELL_CONVEYOR], 16);
        // The conveyor mask spends one bit on each column that has a belt in row 5, as the belt
        // test of stage 0 shows, so eight such columns use eight bits.
        EXPECT_LE(row5_belt_columns, 8);
        // A row has either no pads or exactly two, so a pad always has one partner in its own row.
        for (int r = 0; r < 7; r++) {
            if (r != 0 && r != 6) {
                EXPECT_EQ(lift_pads[r], 0) << "lift pads lie only in rows 0 and 6";
            } else {
                EXPECT_TRUE(lift_pads[r] == 0 || lift_pads[r] == 2) << "row " << r << " has " << lift_pads[r] << " pads";
            }
        }
        // The two letters come together or not at all, and at most once in a stage.
        EXPECT_EQ(counts[CELL_LETTER_1], counts[CELL_LETTER_2]);
        EXPECT_LE(counts[CELL_LETTER_1], 1);
        EXPECT_GE(counts[CELL_FLOOR], 1);
        // Column 3, row 4 is cell 25. Stages 9 and 39 have an eraser there, so the start cell
        // can't be assumed to be floor.
        EXPECT_EQ(cell_at(d, 3, 4), (s == 9 || s == 39) ? CELL_ERASER : CELL_FLOOR) << "the start cell";

        // A stage with an odd number of inner columns ends in a zero padding
        // nibble, which lands in row 0 of the closing column.
        int inner_cells = (d.columns - 2) * 7;
        // Stage 5 shows the odd case: 41 inner columns make 287 cells, 144 bytes hold 288 nibbles,
        // and the one left over makes raw one larger than count.
        EXPECT_EQ(d.raw, d.count + inner_cells % 2);
        if (inner_cells % 2) {
            // The high nibble of a byte comes first, so the padding is the low nibble of the
            // stage's last byte. Being zero, it reads as a wall and does no harm to the closing
            // column it falls into.
            EXPECT_EQ(stage_cells[d.last_byte - 1] & 15, 0);
            EXPECT_EQ(cell_at(d, d.columns - 1, 0), CELL_WALL);
        }

        // Enemies.
        int records = d.last_record - d.first_record, easy = 0;
        EXPECT_EQ(records, x.enemies_normal);
        EXPECT_LE(records, 16);
        for (int k = d.first_record; k < d.last_record; k++) {
            const EnemySpawn &e = stage_enemies[k];
            // Types below 100 appear in both games, those above 100 in the normal game only. The
            // easy count is therefore a subset of the records, while the normal count is all of
            // them.
            if (e.type < 100)
                easy++;
            EXPECT_TRUE((e.type >= 1 && e.type <= 29) || (e.type >= 101 && e.type <= 129)) << "record " << k;
            // An enemy stands in an inner column, so the columns to its left and right exist.
            // StartWhereTheyCanMove relies on this and checks only the row before it reads a
            // neighbour.
            EXPECT_GE(e.column, 1);
            EXPECT_LE(e.column, d.columns - 2);
            EXPECT_LE(row_of(e), 6);
            // KindAndLookTotals uses the kind as an index into six counters.
            EXPECT_LE(kind_of(e), 5);
        }
        EXPECT_EQ(easy, x.enemies_easy);
    }
}

TEST(StageTables, BelowTheSlotLimitsOfThePlay)
{
    // At most 16 enemy records (MAX_ENEMIES is 20), three bombs, three
    // blocks, sixteen belts: checked per stage above; here the stored sizes.
    for (int s = 0; s < STAGE_COUNT; s++) {
        // The limits of 98 and 203 bytes correspond to stages of 30 and 60 columns, walls
        // included.
        EXPECT_GE(stage_table[s].cell_bytes, 98);
        EXPECT_LE(stage_table[s].cell_bytes, 203);
        EXPECT_GE(stage_table[s].enemy_records, 5);
        EXPECT_LE(stage_table[s].enemy_records, 16);
    }
}

// Stage 0 exactly as drawn in the stage list: one hex digit per cell, rows 0
// to 6, the 30 columns with both added walls.
TEST(StageZero, CellsAsDrawn)
{
    // Each string is a row, while the table runs down the columns. Reading columns 1 and 2
    // downwards gives 1222221 and 1122211, which packed in pairs are the bytes 12 22 22 11 12 22
    // 11 checked at the end.
    static const char *const PICTURE[7] = {
        "011111111222222111111112151220",
        "021000011ff3211101010121151120",
        "022111011222222111141211222110",
        "022001011222222101010233262330",
        "022111011222222111111211222110",
        "021001011ffff11101010121151120",
        "011111111222222111111112151220",
    };
    DecodedStage d = decode_stage(0, running_totals());
    ASSERT_EQ(d.columns, 30);
    for (int r = 0; r < 7; r++) {
        std::string row = PICTURE[r];
        ASSERT_EQ(row.size(), 30u);
        for (int c = 0; c < 30; c++) {
            // Base 16 is needed for the belts, drawn as f for the value 15.
            int want = std::stoi(row.substr(c, 1), nullptr, 16);
            EXPECT_EQ(cell_at(d, c, r), want) << where(c, r);
        }
    }
    // The first bytes as listed.
    const uint8_t first[7] = {0x12, 0x22, 0x22, 0x11, 0x12, 0x22, 0x11};
    for (int i = 0; i < 7; i++)
        EXPECT_EQ(stage_cells[i], first[i]) << "byte " << i;
}

TEST(StageZero, SixEnemyRecords)
{
    const uint8_t want[6][3] = {{22, 5, 96}, {102, 7, 50}, {22, 7, 0}, {27, 15, 50}, {120, 17, 2}, {20, 23, 82}};
    ASSERT_EQ(stage_table[0].enemy_records, 6);
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(stage_enemies[i].type, want[i][0]) << "record " << i;
        EXPECT_EQ(stage_enemies[i].column, want[i][1]) << "record " << i;
        EXPECT_EQ(stage_enemies[i].row_kind, want[i][2]) << "record " << i;
    }
}

// What the builder derives from stage 0: belts and their directions in scan
// order, the trap floors, the bomb cell.
TEST(StageZero, BeltsTrapsAndBombAsTheBuilderFindsThem)
{
    DecodedStage d = decode_stage(0, running_totals());
    std::vector<int> dirs;
    unsigned m = stage_table[0].conveyor_mask;
    // Index 8 is column 1, row 1, and each step of 7 moves one column to the right, so i + 4 is
    // row 5 of the same column. The bound leaves out the closing wall column.
    for (int i = 8; i < d.count - 7; i += 7) {
        if (d.cells[i] == CELL_CONVEYOR)
            dirs.push_back(0);
        if (d.cells[i + 4] == CELL_CONVEYOR) {
            // A column with a belt in row 5 takes the lowest mask bit. A set bit gives that belt
            // direction 1 and leaves a row 1 belt above it at 0; a clear bit swaps the two.
            if (m & 1)
                dirs.push_back(1);
            else {
                // The last entry belongs to this column only if a row 1 belt was pushed just
                // before. Without the check, a belt of an earlier column would be turned, or
                // back() called on an empty vector.
                if (d.cells[i] == CELL_CONVEYOR)
                    dirs.back() = 1;
                dirs.push_back(0);
            }
            // The mask moves on only in columns with a row 5 belt; a belt in row 1 alone uses no
            // bit.
            m >>= 1;
        }
    }
    // Columns 9 and 10 have belts in both rows and give 0, 1 each; columns 11 and 12 have one in
    // row 5 only and give a single 1 each.
    EXPECT_EQ(dirs, (std::vector<int>{0, 1, 0, 1, 1, 1}));
    int traps = 0;
    std::vector<int> bombs;
    for (int i = 7; i < d.count - 7; i++) {
        traps += d.cells[i] == CELL_TRAP;
        if (d.cells[i] == CELL_BOMB)
            bombs.push_back(i);
    }
    EXPECT_EQ(traps, 5);
    // Cell 135 is column 19, row 2, the 4 in the third row of the picture.
    EXPECT_EQ(bombs, std::vector<int>{135});
}

TEST(StageEnemies, KindAndLookTotals)
{
    int kinds[6] = {0};
    std::set<int> types;
    for (int k = 0; k < STAGE_ENEMY_RECORDS; k++) {
        kinds[kind_of(stage_enemies[k])]++;
        types.insert(stage_enemies[k].type);
    }
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(kinds[i], KIND_TOTALS[i]) << "kind " << i;
    // A type is a look from 1 to 29, plus 100 for the normal game only, and each look must occur
    // at least once in both forms.
    for (int look = 1; look <= 29; look++) {
        EXPECT_TRUE(types.count(look)) << "look " << look << " in both games";
        EXPECT_TRUE(types.count(look + 100)) << "look " << look << " in the normal game only";
    }
}

// Every enemy starts where its kind can move: an open neighbour (a side one
// for the bouncing kinds), on a cell it could walk, except where the stage
// list places them otherwise (stages 22 and 38).
TEST(StageEnemies, StartWhereTheyCanMove)
{
    StageSlices t = running_totals();
    for (int s = 0; s < STAGE_COUNT; s++) {
        DecodedStage d = decode_stage(s, t);
        for (int k = d.first_record; k < d.last_record; k++) {
            const EnemySpawn &e = stage_enemies[k];
            int c = e.column, r = row_of(e), v = cell_at(d, c, r);
            SCOPED_TRACE("stage " + std::to_string(s) + ", record " + std::to_string(k - d.first_record) + " at "
                         + where(c, r));
            bool open = false, sideways = false;
            // The four steps are up, right, down and left; those with dr of 0 are the side ones
            // that the bouncing kinds need.
            const int dc[4] = {0, 1, 0, -1}, dr[4] = {-1, 0, 1, 0};
            for (int i = 0; i < 4; i++) {
                int nc = c + dc[i], nr = r + dr[i];
                // The row test has to come first, because cell_at must not be asked for row -1 or
                // 7.
                if (nr < 0 || nr > 6 || !enemy_walkable(cell_at(d, nc, nr)))
                    continue;
                open = true;
                sideways = sideways || dr[i] == 0;
            }
            EXPECT_TRUE(open);
            if (kind_of(e) == ENEMY_BOUNCE || kind_of(e) == ENEMY_BOUNCE_CHASE) {
                EXPECT_TRUE(sideways);
            }
            // The exceptions are tied to both stage and cell value, so an enemy in stage 22 that
            // starts on a gap, or one in stage 38 that starts in a wall, still fails.
            bool stated = (s == 22 && v == CELL_WALL) || (s == 38 && (v == CELL_GAP || v == CELL_TRAP));
            if (!stated) {
                // A trap floor is good enough as an open neighbour but not as a starting cell,
                // hence the extra condition.
                EXPECT_TRUE(enemy_walkable(v) && v != CELL_TRAP) << "starts on cell value " << v;
            }
        }
    }
}

TEST(StageStatements, StagesTwentyFourAndThirtyThreeHaveNoGaps)
{
    StageSlices t = running_totals();
    for (int s = 0; s < STAGE_COUNT; s++) {
        DecodedStage d = decode_stage(s, t);
        int gaps = 0;
        // A cell holding a block counts as a gap too, as it does when the far layer is sized.
        for (uint8_t v : d.cells)
            gaps += v == CELL_GAP || v == CELL_BLOCK;
        if (s == 24 || s == 33) {
            EXPECT_EQ(gaps, 0) << "stage " << s;
        } else {
            EXPECT_GT(gaps, 0) << "stage " << s;
        }
    }
}

// The far layer of stage 19, sized from its gaps as the builder sizes it.
TEST(StageStatements, StageNineteenFarLayer)
{
    DecodedStage d = decode_stage(19, running_totals());
    // An origin_x of -1 means that no gap was found yet; the first one sets the left edge and
    // starts both top and bottom.
    int origin_x = -1, top = 0, bottom = 0, right = 0;
    std::set<int> gap_columns;
    for (int x = 0; x < d.columns * 48; x += 48) {
        bool first = true;
        for (int y = 0; y <= 288; y += 48) {
            // Turns pixels back into a cell index: x 816 and y 96 are column 17, row 2, so cell
            // 121.
            int v = d.cells[x / 48 * 7 + y / 48];
            if (v != CELL_GAP && v != CELL_BLOCK)
                continue;
            gap_columns.insert(x / 48);
            if (origin_x < 0) {
                origin_x = x / 4;
                top = bottom = y;
            } else {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            // Runs once for each column with a gap, so the last such column decides the right
            // edge. Column 18 is x 864, which gives (864 - 528) / 4 + 576 = 660, and 660 less the
            // origin of 816 / 4 = 204 is the width of 456.
            if (first)
                right = (x - 528) / 4 + 576;
            first = false;
        }
    }
    EXPECT_EQ(gap_columns, (std::set<int>{17, 18}));
    EXPECT_EQ(right - origin_x, 456);
    // The 48 adds the height of the lowest cell itself: gaps from y 96 to y 192 span 144 pixels.
    EXPECT_EQ(bottom - top + 48, 144);
    EXPECT_EQ(origin_x, 204);
    EXPECT_EQ(top, 96);
}

// Pins down the exception that StartWhereTheyCanMove grants stage 22: each enemy found in a wall
// must be a wanderer in row 3, and the set fixes their columns.
TEST(StageStatements, StageTwentyTwoWanderersStartInTheWallsOfRowThree)
{
    StageSlices t = running_totals();
    DecodedStage d = decode_stage(22, t);
    std::set<int> on_walls;
    for (int k = d.first_record; k < d.last_record; k++) {
        const EnemySpawn &e = stage_enemies[k];
        if (cell_at(d, e.column, row_of(e)) != CELL_WALL)
            continue;
        EXPECT_EQ(row_of(e), 3);
        EXPECT_EQ(kind_of(e), ENEMY_WANDER);
        on_walls.insert(e.column);
    }
    EXPECT_EQ(on_walls, (std::set<int>{20, 22, 24, 26}));
}

// The counterpart for stage 38: the exact counts keep its exception from covering further
// misplaced enemies.
TEST(StageStatements, StageThirtyEightEnemiesOnGapsAndATrapFloor)
{
    DecodedStage d = decode_stage(38, running_totals());
    int on_gaps = 0, on_traps = 0;
    for (int k = d.first_record; k < d.last_record; k++) {
        int v = cell_at(d, stage_enemies[k].column, row_of(stage_enemies[k]));
        on_gaps += v == CELL_GAP;
        on_traps += v == CELL_TRAP;
    }
    EXPECT_EQ(on_gaps, 2);
    EXPECT_EQ(on_traps, 1);
}

TEST(StageStatements, OddWidthStages)
{
    StageSlices t = running_totals();
    const int stages[3] = {5, 20, 23}, bytes[3] = {144, 144, 151}, columns[3] = {43, 43, 45};
    for (int i = 0; i < 3; i++) {
        DecodedStage d = decode_stage(stages[i], t);
        EXPECT_EQ(stage_table[stages[i]].cell_bytes, bytes[i]);
        EXPECT_EQ(d.columns, columns[i]);
        EXPECT_EQ(d.raw, d.count + 1);
    }
    // Stage 5: 301 cells in 302 bytes of map; the padding nibble is cell 294,
    // row 0 of the closing column, and a wall.
    DecodedStage five = decode_stage(5, t);
    EXPECT_EQ(five.count, 301);
    EXPECT_EQ(five.raw, 302);
    EXPECT_EQ(five.cells[294], CELL_WALL);
    // Every other stage fills its bytes exactly.
    for (int s = 0; s < STAGE_COUNT; s++) {
        if (s != 5 && s != 20 && s != 23) {
            // The two added walls are 14 cells, a multiple of 7, so the remainder is 0 exactly
            // when the stored nibbles fill whole columns. Stage 5, with 302, leaves 1.
            EXPECT_EQ(decode_stage(s, t).raw % 7, 0) << "stage " << s;
        }
    }
}
