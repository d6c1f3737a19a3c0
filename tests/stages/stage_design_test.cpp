// What the player meets over the 40 stages: every creature look moves one way
// in the whole game, the threat never eases from one stage to the next in
// either game, each stage keeps away from the stock ideas (a top-bottom
// mirror, the switch-trap-switch corridor, combs of one-cell niches) and has
// no dead end that holds nothing; the README's catalogue says the same.
#include "stage_decode.h"

#include "stage_list.h"
#include "stage_measures.h"
#include "stage_set.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<StageDesign> built_in_stages()
{
    std::vector<StageDesign> stages;
    std::vector<std::string> errors;
    EXPECT_TRUE(read_and_check_stages(WETPAINT_STAGE_MAPS_DIR, stages, errors));
    EXPECT_EQ(stages.size(), (size_t)STAGE_COUNT);
    return stages;
}

std::vector<StageMeasures> built_in_measures()
{
    std::vector<StageMeasures> all;
    for (const StageDesign &s : built_in_stages())
        all.push_back(measure_stage(s));
    return all;
}

std::string where(int cell)
{
    return "(" + std::to_string(cell / 7) + ", " + std::to_string(cell % 7) + ")";
}

// A small house from seven rows of map characters.
StageDesign house(const std::vector<std::string> &rows)
{
    StageDesign s;
    std::string error;
    EXPECT_TRUE(cells_from_rows(rows, s, error)) << error;
    return s;
}

} // namespace

// The packed records, not only the maps: every enemy moves as its look does.
TEST(CreatureLooks, EveryEnemyMovesAsItsLookDoesInEveryStage)
{
    int looks_of_kind[KIND_COUNT] = {0};
    for (int look = 1; look <= LOOK_COUNT; look++) {
        ASSERT_GE(CREATURE_LOOKS[look].kind, 0) << "look " << look;
        ASSERT_LT(CREATURE_LOOKS[look].kind, KIND_COUNT) << "look " << look;
        looks_of_kind[CREATURE_LOOKS[look].kind]++;
    }
    for (int k = 0; k < KIND_COUNT; k++)
        EXPECT_GT(looks_of_kind[k], 0) << "no look moves as " << KIND_NAMES[k];
    for (int k = 0; k < STAGE_ENEMY_RECORDS; k++) {
        const EnemySpawn &e = stage_enemies[k];
        int look = e.type % 100;
        EXPECT_EQ(e.row_kind & 15, CREATURE_LOOKS[look].kind)
            << "record " << k << ", the " << CREATURE_LOOKS[look].name;
    }
    // The first house fixes four of them.
    EXPECT_EQ(CREATURE_LOOKS[22].kind, ENEMY_BOUNCE);
    EXPECT_EQ(CREATURE_LOOKS[2].kind, ENEMY_WANDER);
    EXPECT_EQ(CREATURE_LOOKS[20].kind, ENEMY_WANDER);
    EXPECT_EQ(CREATURE_LOOKS[27].kind, ENEMY_WANDER);
}

// Chasers and fast creatures, stage by stage, in both games: never fewer
// than in the stage before, none at the start, the most in the last stage.
TEST(StageThreat, NeverEasesFromOneStageToTheNextInEitherGame)
{
    std::vector<StageMeasures> m = built_in_measures();
    ASSERT_EQ(m.size(), (size_t)STAGE_COUNT);
    for (int s = 1; s < STAGE_COUNT; s++) {
        SCOPED_TRACE("stage " + std::to_string(s));
        EXPECT_GE(m[s].normal.chasers, m[s - 1].normal.chasers);
        EXPECT_GE(m[s].easy.chasers, m[s - 1].easy.chasers);
        EXPECT_GE(m[s].normal.fast, m[s - 1].normal.fast);
        EXPECT_GE(m[s].easy.fast, m[s - 1].easy.fast);
        // Steadily: one chaser more at a time.
        EXPECT_LE(m[s].normal.chasers - m[s - 1].normal.chasers, 1);
        EXPECT_LE(m[s].easy.chasers - m[s - 1].easy.chasers, 1);
    }
    EXPECT_EQ(m[0].normal.chasers + m[0].normal.fast, 0);
    EXPECT_GT(m[39].normal.chasers, m[30].normal.chasers);
    EXPECT_GT(m[39].easy.chasers, m[30].easy.chasers);
    EXPECT_GT(m[39].normal.fast, m[20].normal.fast);
    EXPECT_GT(m[39].easy.fast, m[20].easy.fast);
}

// Over every ten stages the share of chasers and of fast creatures among the
// creatures grows, in both games: no peak in the middle of the game.
TEST(StageThreat, TheShareOfHuntersGrowsEveryTenStages)
{
    std::vector<StageMeasures> m = built_in_measures();
    ASSERT_EQ(m.size(), (size_t)STAGE_COUNT);
    double last[4] = {-1, -1, -1, -1};
    for (int first = 0; first < STAGE_COUNT; first += 10) {
        int n = 0, e = 0, nc = 0, ec = 0, nf = 0, ef = 0;
        for (int s = first; s < first + 10; s++) {
            n += m[s].normal.enemies;
            e += m[s].easy.enemies;
            nc += m[s].normal.chasers;
            ec += m[s].easy.chasers;
            nf += m[s].normal.fast;
            ef += m[s].easy.fast;
        }
        double share[4] = {(double)nc / n, (double)ec / e, (double)nf / n, (double)ef / e};
        const char *what[4] = {"chasers, normal game", "chasers, easy game", "fast creatures, normal game",
                               "fast creatures, easy game"};
        for (int i = 0; i < 4; i++) {
            EXPECT_GT(share[i], last[i]) << what[i] << " in stages " << first << " to " << first + 9;
            last[i] = share[i];
        }
    }
}

TEST(StageIdeas, OnlyTheTrapCorridorStageHasASwitchAtEachEndOfItsTrapFloor)
{
    std::vector<StageMeasures> m = built_in_measures();
    for (int s = 0; s < (int)m.size(); s++)
        EXPECT_EQ(m[s].trap_corridors, s == 3 ? 1 : 0) << "stage " << s;
}

TEST(StageIdeas, NoStageHasARowOfOneCellNiches)
{
    std::vector<StageMeasures> m = built_in_measures();
    for (int s = 0; s < (int)m.size(); s++)
        EXPECT_EQ(m[s].niche_rows, 0) << "stage " << s;
}

// The first house (fixed) and the arena (nothing but floor) are the only
// houses that mirror themselves top to bottom.
TEST(StageIdeas, OnlyTheFirstHouseAndTheArenaMirrorTopToBottom)
{
    std::vector<StageMeasures> m = built_in_measures();
    for (int s = 0; s < (int)m.size(); s++) {
        if (s == 0 || s == 33) {
            EXPECT_GE(m[s].mirror, 0.9) << "stage " << s;
        } else {
            EXPECT_LT(m[s].mirror, 0.9) << "stage " << s;
        }
    }
}

// A dead end holds a pick-up, a switch, a bomb, an eraser, a lift pad or a
// belt, or it stands at a pit (to jump from or to meet a block); never plain
// floor that only makes the painter walk back.
TEST(StageIdeas, EveryDeadEndIsThereForAReason)
{
    std::vector<StageMeasures> m = built_in_measures();
    for (int s = 0; s < (int)m.size(); s++) {
        std::string cells;
        for (int c : m[s].idle_dead_ends)
            cells += " " + where(c);
        EXPECT_EQ(cells, "") << "stage " << s << ": dead ends that hold nothing (column, row)";
    }
}

// The measures themselves, on small houses where the answer is plain.
TEST(StageMeasures, CountWhatTheyName)
{
    StageDesign combs = house({
        "###############",
        "#.#.#.#.......#",
        "#.............#",
        "#.##.##.##.##.#",
        "#.............#",
        "#....sxxs..#.##",
        "###############",
    });
    StageMeasures m = measure_stage(combs);
    EXPECT_EQ(m.niche_rows, 1);     // row 1, columns 1, 3 and 5; column 7 opens to the side
    EXPECT_EQ(m.trap_corridors, 1); // row 5, columns 5 to 8
    // The three niches and the pocket at column 12 of row 5 hold nothing.
    EXPECT_EQ(std::set<int>(m.idle_dead_ends.begin(), m.idle_dead_ends.end()),
              (std::set<int>{1 * 7 + 1, 3 * 7 + 1, 5 * 7 + 1, 12 * 7 + 5}));

    StageDesign reasons = house({
        "###############",
        "#$#. ##########",
        "#.....#########",
        "#.###..########",
        "#.............#",
        "#.#############",
        "###############",
    });
    m = measure_stage(reasons);
    // Four dead ends: (1, 1) holds a bonus, (3, 1) faces a pit, (1, 5) and
    // (13, 4) hold nothing.
    EXPECT_EQ(m.dead_ends.size(), 4u);
    EXPECT_EQ(std::set<int>(m.idle_dead_ends.begin(), m.idle_dead_ends.end()),
              (std::set<int>{1 * 7 + 5, 13 * 7 + 4}));

    StageDesign mirrored = house({
        "###############",
        "#...##........#",
        "#.#....#..###.#",
        "#.............#",
        "#.#....#..###.#",
        "#...##........#",
        "###############",
    });
    EXPECT_DOUBLE_EQ(measure_stage(mirrored).mirror, 1.0);
    mirrored.cells[2 * 7 + 5] = CELL_WALL;
    EXPECT_LT(measure_stage(mirrored).mirror, 1.0);
}

TEST(StageMeasures, ThreatOfBothGames)
{
    StageDesign s = house({"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"});
    s.enemies = {{25, false, 1, 1, ENEMY_CHASE_LUNGE, 0},
                 {12, true, 2, 1, ENEMY_CHASE, 0},
                 {9, true, 3, 1, ENEMY_BOUNCE_CHASE, 0},
                 {7, false, 1, 3, ENEMY_WANDER_LUNGE, 0},
                 {1, false, 2, 3, ENEMY_WANDER, 0},
                 {22, false, 3, 3, ENEMY_BOUNCE, 0}};
    StageMeasures m = measure_stage(s);
    EXPECT_EQ(m.normal.enemies, 6);
    EXPECT_EQ(m.normal.chasers, 2);
    EXPECT_EQ(m.normal.fast, 3);
    EXPECT_EQ(m.easy.enemies, 4);
    EXPECT_EQ(m.easy.chasers, 1);
    EXPECT_EQ(m.easy.fast, 2);
}

namespace {

std::string readme()
{
    std::ifstream in(std::string(WETPAINT_STAGE_MAPS_DIR) + "/README.md");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The table rows of the README that start with "| <number> |".
std::vector<std::vector<std::string>> numbered_rows(const std::string &text, const std::string &heading)
{
    std::vector<std::vector<std::string>> rows;
    size_t at = text.find(heading);
    if (at == std::string::npos)
        return rows;
    std::istringstream lines(text.substr(at));
    std::string line;
    std::getline(lines, line);
    bool in_table = false;
    while (std::getline(lines, line)) {
        if (line.rfind("## ", 0) == 0)
            break;
        if (line.rfind("|", 0) != 0) {
            if (in_table)
                break;
            continue;
        }
        in_table = true;
        std::vector<std::string> cells;
        std::stringstream cs(line.substr(1));
        std::string cell;
        while (std::getline(cs, cell, '|')) {
            size_t b = cell.find_first_not_of(' '), e = cell.find_last_not_of(' ');
            cells.push_back(b == std::string::npos ? "" : cell.substr(b, e - b + 1));
        }
        if (!cells.empty() && !cells[0].empty() && std::isdigit((unsigned char)cells[0][0]))
            rows.push_back(cells);
    }
    return rows;
}

} // namespace

// The catalogue names each stage's own idea, no two alike, and lists the
// looks with the kinds the packer holds them to.
TEST(StageReadme, TheCatalogueHasOneIdeaPerStageAndTheLooksAsThePackerHasThem)
{
    std::string text = readme();
    ASSERT_FALSE(text.empty());
    std::vector<std::vector<std::string>> stages = numbered_rows(text, "## The stages");
    ASSERT_EQ(stages.size(), (size_t)STAGE_COUNT);
    std::set<std::string> names;
    for (int s = 0; s < STAGE_COUNT; s++) {
        ASSERT_GE(stages[s].size(), 2u);
        EXPECT_EQ(stages[s][0], std::to_string(s));
        std::string name = stages[s][1].substr(0, stages[s][1].find(':'));
        EXPECT_TRUE(names.insert(name).second) << "stage " << s << " repeats the idea '" << name << "'";
    }
    std::vector<std::vector<std::string>> looks = numbered_rows(text, "## The creatures");
    ASSERT_EQ(looks.size(), (size_t)LOOK_COUNT);
    for (int look = 1; look <= LOOK_COUNT; look++) {
        const std::vector<std::string> &row = looks[look - 1];
        ASSERT_GE(row.size(), 3u);
        EXPECT_EQ(row[0], std::to_string(look));
        EXPECT_EQ(row[1], CREATURE_LOOKS[look].name);
        EXPECT_EQ(row[2], std::string("`") + KIND_NAMES[CREATURE_LOOKS[look].kind] + "`");
    }
}
