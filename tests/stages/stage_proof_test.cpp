// Every floor cell of every built-in stage can be painted with the painter's
// own movement, and the checker that proves it refuses what the rules of the
// game refuse.
#include "stage_decode.h"

#include "paint_check.h"
#include "stage_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cells are stored column by column, seven to a column, so an index splits into column c / 7 and
// row c % 7: index 31 prints as (4, 3). An empty list gives " none", which keeps a failure message
// readable when only the other list has entries.
std::string cell_list(const std::vector<int> &cells)
{
    std::string s;
    for (int c : cells)
        s += " (" + std::to_string(c / 7) + ", " + std::to_string(c % 7) + ")";
    return s.empty() ? " none" : s;
}

// The parameter is the stage index, so each stage is a test of its own and one failing stage
// doesn't hide the others.
class EveryStage : public testing::TestWithParam<int> {};

} // namespace

// The stage as the game carries it, decoded from the packed tables.
TEST_P(EveryStage, EveryFloorCellCanBePainted)
{
    int s = GetParam();
    DecodedStage d = decode_stage(s, running_totals());
    PaintProof proof = prove_paintable(d.cells, d.columns, stage_table[s].conveyor_mask);
    // A search that gave up early proves nothing about the cells it had not reached, so this
    // expectation tells a real hole in a stage from a search that was cut short.
    EXPECT_FALSE(proof.truncated) << "the search stopped after " << proof.states << " states";
    EXPECT_TRUE(proof.unpainted.empty()) << "floor cells (column, row) no way paints:" << cell_list(proof.unpainted);
    EXPECT_TRUE(proof.unreached.empty()) << "pick-ups and switches out of reach:" << cell_list(proof.unreached);
}

// Range excludes its upper end, so the last stage tested is STAGE_COUNT - 1.
INSTANTIATE_TEST_SUITE_P(Stages, EveryStage, testing::Range(0, STAGE_COUNT),
                         [](const testing::TestParamInfo<int> &info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names. The two-digit form, such as Stage07, also keeps the stages
                             // in order when names are sorted.
                             char name[16];
                             std::snprintf(name, sizeof name, "Stage%02d", info.param);
                             return std::string(name);
                         });

namespace {

// Small houses, 15 columns, the painter starting at column 3, row 4. In each
// the cells to the right of column `split` are the ones in question: all
// paintable, or none of them.
struct Case {
    // Serves as the failure message and, stripped to letters and digits, as the test's name, so
    // two cases must differ in more than spacing, punctuation or the capital that starts a word.
    const char *what;
    std::vector<std::string> rows;
    // Handed to the checker as the conveyor mask; it is 0 in every case below.
    int mask;
    // True demands that every floor cell beyond the split is painted, false that not one of them
    // is.
    bool far_side_paintable;
};

// The near side is columns 1 to 5, the five cells after the left wall in each row string; every
// obstacle begins at column 6.
const int SPLIT = 5;

// Several cases come as contrasts: the same obstacle with and without the block, lift or switch
// that gets past it, or one just narrow enough beside one too wide. A checker that is too strict
// fails the first kind, one that is too lenient the second.
std::vector<Case> cases()
{
    // Repeats one row over the full height of the house, so the obstacle has no row where it can
    // be walked round.
    auto same = [](const char *row) { return std::vector<std::string>(7, row); };
    return {
        {"a gap two cells wide is jumped", same("#.....  ......#"), 0, true},
        {"a gap three cells wide is not", same("#.....   .....#"), 0, false},
        {"nor is a single wall", same("#.....#.......#"), 0, false},
        {"a block ferries the painter over a wide pit",
         {"#.....####....#", "#.....####....#", "#.....####....#", "#.....O   ....#", "#.....####....#",
          "#.....####....#", "#.....####....#"}, 0, true},
        {"without the block the pit is too wide",
         {"#.....####....#", "#.....####....#", "#.....####....#", "#.....    ....#", "#.....####....#",
          "#.....####....#", "#.....####....#"}, 0, false},
        {"a belt carries him over a wide pit",
         {"#.....    ....#", "#.....>>>>....#", "#.....    ....#", "#.....    ....#", "#.....    ....#",
          "#.....    ....#", "#.....    ....#"}, 0, true},
        {"a lift takes him into a closed room",
         {"#..L..####.L..#", "#.....####....#", "#.....####....#", "#.....####....#", "#.....####....#",
          "#.....####....#", "#.....####....#"}, 0, true},
        {"a closed room without a lift is out of reach", same("#.....####....#"), 0, false},
        {"five trap cells are too many to jump",
         {"#.....#####...#", "#.....#####...#", "#.....#####...#", "#.....xxxxx...#", "#.....#####...#",
          "#.....#####...#", "#.....#####...#"}, 0, false},
        {"the switch turns them off long enough to cross",
         {"#.....#####...#", "#.....#####...#", "#.....#####...#", "#....sxxxxx...#", "#.....#####...#",
          "#.....#####...#", "#.....#####...#"}, 0, true},
        {"four erasers cannot be jumped and undo the painting",
         {"#.....####....#", "#.....####....#", "#.....####....#", "#.....EEEE....#", "#.....####....#",
          "#.....####....#", "#.....####....#"}, 0, false},
        {"two erasers are jumped",
         {"#.....##......#", "#.....##......#", "#.....##......#", "#.....EE......#", "#.....##......#",
          "#.....##......#", "#.....##......#"}, 0, true},
    };
}

class CheckerCase : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(CheckerCase, FarSide)
{
    const Case &k = GetParam();
    StageDesign house;
    std::string error;
    ASSERT_TRUE(cells_from_rows(k.rows, house, error)) << error;
    PaintProof proof = prove_paintable(house.cells, house.columns, k.mask);
    // Must hold before anything else is judged: in a cut-off search a far cell may look
    // unpaintable merely because it was not visited yet, and the negative cases would pass for the
    // wrong reason.
    ASSERT_FALSE(proof.truncated);
    std::vector<int> near_unpainted, far_cells, far_unpainted;
    for (int c = 1; c < house.columns - 1; c++)
        for (int r = 0; r < 7; r++) {
            int i = c * 7 + r;
            // Only cells that start as plain floor are judged; switches, erasers, belts and lift
            // pads are passed over, on both sides of the split.
            if (house.cells[i] != CELL_FLOOR)
                continue;
            bool painted = proof.painted[i];
            if (c <= SPLIT && !painted)
                near_unpainted.push_back(i);
            if (c > SPLIT) {
                far_cells.push_back(i);
                if (!painted)
                    far_unpainted.push_back(i);
            }
        }
    // With no far cells at all, both comparisons below would hold between empty lists, and a
    // mistyped house would pass unnoticed.
    ASSERT_FALSE(far_cells.empty());
    EXPECT_TRUE(near_unpainted.empty()) << k.what << ": near side unpainted:" << cell_list(near_unpainted);
    // Both lists were filled by the same loop in the same order, so in the negative case plain
    // equality means that no far cell was painted, and a single painted one breaks it.
    if (k.far_side_paintable)
        EXPECT_TRUE(far_unpainted.empty()) << k.what << ": unpainted:" << cell_list(far_unpainted);
    else
        EXPECT_EQ(far_unpainted, far_cells) << k.what;
    // The report lists exactly the floor cells found unpainted.
    std::vector<int> all_unpainted = near_unpainted;
    all_unpainted.insert(all_unpainted.end(), far_unpainted.begin(), far_unpainted.end());
    std::sort(all_unpainted.begin(), all_unpainted.end());
    std::vector<int> reported = proof.unpainted;
    // The checker's order is not part of what is tested, so both lists are sorted before they are
    // compared.
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, all_unpainted);
}

// Each word of the description gets a capital and everything else is dropped: "a gap two cells
// wide is jumped" becomes AGapTwoCellsWideIsJumped.
INSTANTIATE_TEST_SUITE_P(Checker, CheckerCase, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case> &info) {
                             std::string name;
                             bool up = true;
                             for (const char *p = info.param.what; *p; p++) {
                                 // The cast matters because the character functions are undefined
                                 // for negative values, which a plain char can hold.
                                 if (std::isalnum((unsigned char)*p)) {
                                     name += up ? (char)std::toupper((unsigned char)*p) : *p;
                                     up = false;
                                 } else {
                                     up = true;
                                 }
                             }
                             return name;
                         });
