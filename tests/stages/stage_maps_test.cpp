// The text maps of the built-in stages and the checks that keep a broken map
// out of the build: the real maps pass them all, and a map broken in one way
// gets one message that names the file and the fault.
#include "stage_file.h"
#include "stage_rules.h"
#include "stage_set.h"

#include "stages/stages.h"

#include "harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string read_text(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string write_map(const std::string &dir, const std::string &text)
{
    std::string path = dir + "/stage01.txt";
    std::ofstream(path) << text;
    return path;
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string s;
    for (const std::string &l : lines)
        s += l + "\n";
    return s;
}

// Replaces the first occurrence of `from` in `text`, which must be there.
std::string edited(std::string text, const std::string &from, const std::string &to)
{
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the map no longer holds: " << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(StageMaps, TheBuiltInMapsKeepEveryRule)
{
    std::vector<StageDesign> stages;
    std::vector<std::string> errors;
    EXPECT_TRUE(read_and_check_stages(WETPAINT_STAGE_MAPS_DIR, stages, errors));
    EXPECT_EQ(joined(errors), "");
    ASSERT_EQ(stages.size(), 40u);
    EXPECT_EQ(stages[0].columns, 30);
}

// What the packer makes of a map is what the game carries.
TEST(StageMaps, PackedLikeTheGameTables)
{
    std::vector<StageDesign> stages;
    std::vector<std::string> errors;
    ASSERT_TRUE(read_and_check_stages(WETPAINT_STAGE_MAPS_DIR, stages, errors)) << joined(errors);
    size_t byte = 0, record = 0;
    for (int s = 0; s < 40; s++) {
        std::vector<uint8_t> cells = pack_cells(stages[s]);
        std::vector<uint8_t> enemies = pack_enemies(stages[s]);
        for (uint8_t b : cells)
            ASSERT_EQ(b, stage_cells[byte++]) << "stage " << s;
        for (size_t k = 0; k < enemies.size(); k += 3, record++) {
            ASSERT_EQ(enemies[k], stage_enemies[record].type) << "stage " << s;
            ASSERT_EQ(enemies[k + 1], stage_enemies[record].column) << "stage " << s;
            ASSERT_EQ(enemies[k + 2], stage_enemies[record].row_kind) << "stage " << s;
        }
    }
    EXPECT_EQ(byte, (size_t)STAGE_CELL_BYTES);
    EXPECT_EQ(record, (size_t)STAGE_ENEMY_RECORDS);
}

// Stage 1's map, broken one way at a time.
TEST(StageMaps, ABrokenMapIsRefusedWithItsFault)
{
    const std::string good = read_text(std::string(WETPAINT_STAGE_MAPS_DIR) + "/stage01.txt");
    ASSERT_FALSE(good.empty());
    const std::string dir = fresh_test_dir("stage_maps");
    {
        StageDesign s;
        std::string error;
        ASSERT_TRUE(read_stage_file(write_map(dir, good), s, error)) << error;
        EXPECT_EQ(joined(check_stage(1, s)), "");
    }
    struct Fault {
        std::string from, to, message;
    } faults[] = {
        // a floor cell less
        {"row 0    #........#", "row 0    #.#......#", "holds 112 floor cells, stage 1 needs 113"},
        // the start cell
        {"row 4    #.#......#", "row 4    #.#$.....#", "the start cell (column 3, row 4) must be floor"},
        // a belt drawn against the mask
        {"....>>>>....", "....<>>>....", "the belt at column 21, row 1 carries right ('>') by the conveyor mask, but is drawn '<'"},
        // a belt outside rows 1 and 5, a lift pad alone in its row
        {"row 0    #........#", "row 0    #...L....#", "row 0 holds 1 lift pads"},
        {"row 2    #.#......#", "row 2    #.#>.....#", "a belt lies at column 3, row 2"},
        {"conveyor_mask 15", "conveyor_mask 3", "has conveyor_mask 3, stage 1 needs 15"},
        // an enemy on a wall, next to the start, on a wall-locked cell
        {"enemy     5      8   0", "enemy     5      9   0", "starts on a wall"},
        {"enemy     5      8   0", "enemy     5      2   3", "starts next to the painter's start cell"},
        {"enemy    22     32   1  bounce", "enemy    22     17   2  bounce", "has no open neighbour to its left or right"},
        // one record too few for the easy game
        {"enemy    22     32   1  bounce\n", "enemy    22     32   1  bounce        normal\n", "holds 5 enemies of the easy game, stage 1 needs 6"},
        // a look that moves another way than it does everywhere else
        {"enemy    22     32   1  bounce", "enemy    22     32   1  wander",
         "is the sock (look 22), which moves as bounce in every stage, not as wander"},
        {"enemy     6     17   0  wander", "enemy     6     17   0  chase", "is the beetle (look 6), which moves as wander"},
        // a letter without its pair
        {"..$..#..#", "..1..#..#", "the letters come as one pair"},
    };
    for (const Fault &f : faults) {
        SCOPED_TRACE(f.message);
        StageDesign s;
        std::string error;
        ASSERT_TRUE(read_stage_file(write_map(dir, edited(good, f.from, f.to)), s, error)) << error;
        std::string messages = joined(check_stage(1, s));
        EXPECT_NE(messages.find("stage01.txt: "), std::string::npos) << messages;
        EXPECT_NE(messages.find(f.message), std::string::npos) << messages;
    }
}

TEST(StageMaps, AnUnreadableMapNamesItsLine)
{
    const std::string good = read_text(std::string(WETPAINT_STAGE_MAPS_DIR) + "/stage01.txt");
    const std::string dir = fresh_test_dir("stage_maps_syntax");
    struct Fault {
        std::string from, to, message;
    } faults[] = {
        {"row 3    #...##....O", "row 3    #...##...?O", "unknown cell character '?' at column 9, row 3"},
        {"row 5    #...#..#.#", "row 5    #...#..#..#", "row 5 has 35 cells, row 0 has 34"},
        {"  bounce", "  hop", "unknown movement kind 'hop'"},
        {"enemy    22     32   1  bounce", "enemy    30     32   1  bounce", "an enemy's look is 1 to 29"},
        {"conveyor_mask 15", "conveyor_mask", "expected 'conveyor_mask <0 to 255>'"},
        {"row 6    ", "row 9    ", "expected 'row <0 to 6>'"},
    };
    for (const Fault &f : faults) {
        SCOPED_TRACE(f.message);
        StageDesign s;
        std::string error;
        EXPECT_FALSE(read_stage_file(write_map(dir, edited(good, f.from, f.to)), s, error));
        EXPECT_NE(error.find("stage01.txt:"), std::string::npos) << error;
        EXPECT_NE(error.find(f.message), std::string::npos) << error;
    }
    StageDesign s;
    std::string error;
    EXPECT_FALSE(read_stage_file(dir + "/missing.txt", s, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}
