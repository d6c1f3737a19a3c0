/*
 * Checks stage designs against the stage list and the fixed rules of the game, and gathers each
 * breach as a text message. check_stage runs the checks of one stage in turn, all writing to one
 * Report, so a single call can return many messages. The width comes first: when it is wrong, the
 * other checks are skipped. The cells are counted once and the counts are passed to the checks
 * that need them. check_all_stages compares totals that no single stage can show, such as the
 * packed size of all maps and the spread of kinds and looks.
 */
#include "stage_rules.h"

#include "stage_list.h"

#include <stages/stages.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

// Walls and gaps stop an enemy as they stop the painter, but lift pads and belts stop only the
// enemy. check_enemy_start asks this about the start cell and about the neighbours an enemy could
// step to.
bool enemy_can_enter(int value)
{
    return value != CELL_WALL && value != CELL_GAP && value != CELL_LIFT && value != CELL_CONVEYOR;
}

namespace {

std::string where(int column, int row)
{
    return "column " + std::to_string(column) + ", row " + std::to_string(row);
}

std::string file_name(const StageDesign &stage)
{
    size_t slash = stage.path.find_last_of('/');
    return slash == std::string::npos ? stage.path : stage.path.substr(slash + 1);
}

// The messages about one stage, each starting with its map's file name.
struct Report {
    std::string prefix;
    std::vector<std::string> errors;

    void operator()(const std::string &message) { errors.push_back(prefix + message); }
    void count(int index, const char *what, int have, int need)
    {
        if (have != need)
            (*this)("holds " + std::to_string(have) + " " + what + ", stage " + std::to_string(index)
                    + " needs " + std::to_string(need));
    }
};

// How many inner cells hold each stored value.
struct CellCounts {
    // Indexed by the stored cell value, which must lie in 0 to 15.
    int of[16] = {0};
    int operator[](int value) const { return of[value]; }
};

CellCounts count_cells(const StageDesign &s)
{
    CellCounts counts;
    // The two wall columns are left out, so their cells never add to the counts held against the
    // stage list.
    for (int c = 1; c < s.columns - 1; c++)
        for (int r = 0; r < MAP_ROWS; r++)
            counts.of[s.at(c, r)]++;
    return counts;
}

// The stage's place, its width and its packed size; false when the width is
// wrong, after which nothing else is checked.
bool check_size(int index, const StageDesign &s, const StageListEntry &req, Report &error)
{
    if (s.index != index)
        error("says it is stage " + std::to_string(s.index) + ", but stands in place "
              + std::to_string(index));
    if (s.columns != req.columns) {
        error("is " + std::to_string(s.columns) + " columns wide (with both wall columns), stage "
              + std::to_string(index) + " is " + std::to_string(req.columns));
        return false;
    }
    const int inner = (s.columns - 2) * MAP_ROWS;
    // Two cells share a byte, and an odd last cell takes one of its own. A stage 21 columns wide
    // has 19 * 7 = 133 inner cells and needs (133 + 1) / 2 = 67 bytes.
    const int bytes = (inner + 1) / 2;
    if (bytes != req.cell_bytes)
        error("packs into " + std::to_string(bytes) + " bytes, the stage needs "
              + std::to_string(req.cell_bytes));
    return true;
}

// The builder adds the first and last columns as walls; the maps draw them.
void check_wall_columns(const StageDesign &s, Report &error)
{
    for (int r = 0; r < MAP_ROWS; r++) {
        if (s.at(0, r) != CELL_WALL)
            error("the first column must be wall ('#'), " + where(0, r) + " is not");
        if (s.at(s.columns - 1, r) != CELL_WALL)
            error("the last column must be wall ('#'), " + where(s.columns - 1, r) + " is not");
    }
}

// The counts of the stage list and the slot limits of the play.
void check_counts(int index, const StageDesign &s, const StageListEntry &req,
                  const CellCounts &counts, Report &error)
{
    error.count(index, "floor cells", counts[CELL_FLOOR], req.floor_cells);
    error.count(index, "conveyor cells", counts[CELL_CONVEYOR], req.conveyor_cells);
    error.count(index, "bombs", counts[CELL_BOMB], req.bombs);
    error.count(index, "blocks", counts[CELL_BLOCK], req.blocks);
    // These limits stand apart from the list's counts, so a list entry that asked for too many
    // would be caught here too.
    if (counts[CELL_BOMB] > MAX_BOMBS)
        error("holds more than 3 bombs");
    if (counts[CELL_BLOCK] > MAX_BLOCKS)
        error("holds more than 3 blocks");
    if (counts[CELL_FLOOR] < 1)
        error("holds no floor cell");
    if (s.conveyor_mask != req.conveyor_mask)
        error("has conveyor_mask " + std::to_string(s.conveyor_mask) + ", stage "
              + std::to_string(index) + " needs " + std::to_string(req.conveyor_mask));
}

// Belts: rows 1 and 5 only, at most 16, at most 8 columns with a row-5 belt,
// and each drawn the way the mask makes it run.
void check_belts(const StageDesign &s, const CellCounts &counts, Report &error)
{
    int row5_columns = 0;
    for (int c = 1; c < s.columns - 1; c++)
        for (int r = 0; r < MAP_ROWS; r++)
            if (s.at(c, r) == CELL_CONVEYOR) {
                if (r != 1 && r != 5)
                    error("a belt lies at " + where(c, r) + "; belts lie only in rows 1 and 5");
                // A column has one cell in row 5, so counting belts here counts columns.
                if (r == 5)
                    row5_columns++;
            }
    if (counts[CELL_CONVEYOR] > MAX_CONVEYORS)
        error("holds more than 16 belts");
    if (row5_columns > 8)
        error("has belts in row 5 of more than 8 columns");
    // The direction that follows from the mask is held against the arrow drawn on the map, -1 for
    // left and 1 for right. Dividing the cell index by 7 gives the column and the remainder gives
    // the row: cell 36 is column 5, row 1.
    for (const Belt &b : belt_directions(s.cells, s.columns, s.conveyor_mask)) {
        int drawn = s.drawn_belt[b.cell];
        int runs = b.left ? -1 : 1;
        if (drawn != runs)
            error(std::string("the belt at ") + where(b.cell / MAP_ROWS, b.cell % MAP_ROWS) + " carries "
                  + (b.left ? "left ('<')" : "right ('>')") + " by the conveyor mask, but is drawn '"
                  + (drawn < 0 ? '<' : '>') + "'");
    }
}

// Lift pads: rows 0 and 6 only, two in each row that has any.
void check_lift_pads(const StageDesign &s, Report &error)
{
    int pads[MAP_ROWS] = {0};
    for (int c = 1; c < s.columns - 1; c++)
        for (int r = 0; r < MAP_ROWS; r++)
            if (s.at(c, r) == CELL_LIFT)
                pads[r]++;
    for (int r = 0; r < MAP_ROWS; r++) {
        // A row where pads may not lie gets this message alone; the number of pads is judged only
        // in rows 0 and 6, where none or two pass.
        if (pads[r] && r != 0 && r != 6)
            error("a lift pad lies in row " + std::to_string(r) + "; lift pads lie only in rows 0 and 6");
        else if (pads[r] && pads[r] != 2)
            error("row " + std::to_string(r) + " holds " + std::to_string(pads[r])
                  + " lift pads; a row with lift pads holds exactly two");
    }
}

// The two letters come as a pair; the painter starts on floor, or on an eraser
// in stages 9 and 39.
void check_letters_and_start(int index, const StageDesign &s, const CellCounts &counts,
                             Report &error)
{
    // Equal counts of 0 or 1 pass; a '1' without a '2' fails the first test and two full pairs
    // fail the second.
    if (counts[CELL_LETTER_1] != counts[CELL_LETTER_2] || counts[CELL_LETTER_1] > 1)
        error("the letters come as one pair: one '1' and one '2', or none");

    const bool starts_on_eraser = index == 9 || index == 39;
    if (starts_on_eraser && s.at(3, 4) != CELL_ERASER)
        error("the start cell (" + where(3, 4) + ") must be an eraser ('E') in this stage");
    if (!starts_on_eraser && s.at(3, 4) != CELL_FLOOR)
        error("the start cell (" + where(3, 4) + ") must be floor ('.')");
}

// The far layer that the builder sizes from the gaps: its width, height and
// place.
struct FarLayer {
    int w = 0, h = 0, x = -1, y = 0;
};

// Walks the columns from left to right, so the first gap or block sets the left edge and the last
// column holding one sets the right edge. For gaps in columns 17 and 18, rows 2 to 4, x is 17 * 48
// / 4 = 204 and right is (18 * 48 - 528) / 4 + 576 = 660, so w is 456; y is 2 * 48 = 96 and h is
// 192 - 96 + 48 = 144.
FarLayer far_layer_of(const StageDesign &s)
{
    // An origin_x of -1 means that no gap has been found yet. A map without gaps would come out as
    // a 1 x 48 layer at (-1, 0), so check_gaps calls this only once it has counted a gap or block.
    int origin_x = -1, top = 0, bottom = 0, right = 0;
    for (int c = 0; c < s.columns; c++) {
        bool first_in_column = true;
        for (int r = 0; r < MAP_ROWS; r++) {
            int v = s.at(c, r);
            if (v != CELL_GAP && v != CELL_BLOCK)
                continue;
            if (origin_x < 0) {
                origin_x = c * 48 / 4;
                top = bottom = r * 48;
            } else {
                top = std::min(top, r * 48);
                bottom = std::max(bottom, r * 48);
            }
            if (first_in_column)
                right = (c * 48 - 528) / 4 + 576;
            first_in_column = false;
        }
    }
    // bottom is the upper edge of the lowest row, so 48 is added to take in that row's height.
    return {right - origin_x, bottom - top + 48, origin_x, top};
}

// Gaps: stages 24 and 33 have none; stage 19's lie in columns 17 and 18, rows 2
// to 4, and give its far layer 456 x 144 at (204, 96).
void check_gaps(int index, const StageDesign &s, const CellCounts &counts, Report &error)
{
    int gap_cells = counts[CELL_GAP] + counts[CELL_BLOCK];
    if (index == 24 || index == 33) {
        if (gap_cells)
            error("this stage has no gaps and no blocks");
    } else if (!gap_cells) {
        error("has no gap; only stages 24 and 33 have none");
    }
    // The four numbers fix the outermost columns and rows of the gaps. Without any gap there is
    // nothing to measure, and the message above has already said so.
    if (index == 19 && gap_cells) {
        FarLayer f = far_layer_of(s);
        if (f.w != 456 || f.h != 144 || f.x != 204 || f.y != 96)
            error("the gaps give a far layer of " + std::to_string(f.w) + " x " + std::to_string(f.h)
                  + " at (" + std::to_string(f.x) + ", " + std::to_string(f.y)
                  + "); this stage's gaps span columns 17 and 18, rows 2 to 4 (456 x 144 at (204, 96))");
    }
}

// Where one enemy starts: inside the house, on a cell it can walk (but for
// the stated exceptions, which are counted), with room to move, away from the
// painter's start cell.
void check_enemy_start(int index, const StageDesign &s, const DesignEnemy &e, int &on_wall,
                       int &on_gap, int &on_trap, Report &error)
{
    std::string at = "the enemy of line " + std::to_string(e.line) + " (" + where(e.column, e.row) + ")";
    if (e.column < 1 || e.column > s.columns - 2) {
        error(at + " lies outside the house's inner columns");
        // Leaves before s.at is asked for a column that may not exist.
        return;
    }
    int v = s.at(e.column, e.row);
    // The order of the branches matters: enemy_can_enter also refuses walls and gaps, so these are
    // sorted out first and the last message is left with lift pads and belts.
    if (v == CELL_WALL) {
        // Counted whether allowed or not, as are the gap and trap starts below, so that
        // check_enemies can require an exact total.
        on_wall++;
        bool allowed = index == 22 && e.row == 3 && e.kind == ENEMY_WANDER
            && (e.column == 20 || e.column == 22 || e.column == 24 || e.column == 26);
        if (!allowed)
            error(at + " starts on a wall; only stage 22's four wanderers of row 3 do");
    } else if (v == CELL_GAP || v == CELL_BLOCK) {
        on_gap++;
        if (index != 38)
            error(at + " starts on a gap; only stage 38's two enemies do");
    } else if (v == CELL_TRAP) {
        on_trap++;
        if (index != 38)
            error(at + " starts on a trap floor; only stage 38's one enemy does");
    } else if (!enemy_can_enter(v)) {
        error(at + " starts on a cell enemies cannot walk (a lift pad or a belt)");
    }
    bool open = false, open_sideways = false;
    const int dc[4] = {0, 1, 0, -1}, dr[4] = {-1, 0, 1, 0};
    for (int d = 0; d < 4; d++) {
        int c = e.column + dc[d], r = e.row + dr[d];
        if (r < 0 || r >= MAP_ROWS || c < 0 || c >= s.columns)
            continue;
        if (enemy_can_enter(s.at(c, r))) {
            open = true;
            // A step with dr 0 goes left or right, the only kind of use to an enemy that bounces
            // along its row.
            if (dr[d] == 0)
                open_sideways = true;
        }
    }
    if (!open)
        error(at + " has no open neighbour to walk to");
    if ((e.kind == ENEMY_BOUNCE || e.kind == ENEMY_BOUNCE_CHASE) && !open_sideways)
        error(at + " bounces along its row but has no open neighbour to its left or right");
    // Covers the 3 by 3 square around column 3, row 4, diagonals included: an enemy at column 4,
    // row 5 is reported, one at column 5, row 4 is not.
    if (std::abs(e.column - 3) <= 1 && std::abs(e.row - 4) <= 1)
        error(at + " starts next to the painter's start cell");
}

// A look moves one way in every stage.
void check_enemy_kind(const DesignEnemy &e, Report &error)
{
    const CreatureLook &look = CREATURE_LOOKS[e.look];
    if (e.kind != look.kind)
        error("the enemy of line " + std::to_string(e.line) + " is the " + look.name + " (look "
              + std::to_string(e.look) + "), which moves as " + KIND_NAMES[look.kind]
              + " in every stage, not as " + KIND_NAMES[e.kind]);
}

// The enemies: how many in each game, where each starts, how each moves.
void check_enemies(int index, const StageDesign &s, const StageListEntry &req, Report &error)
{
    // The whole list is the normal game; the easy game is the list without the entries marked
    // normal_only.
    int easy = 0;
    for (const DesignEnemy &e : s.enemies)
        if (!e.normal_only)
            easy++;
    error.count(index, "enemies", (int)s.enemies.size(), req.enemies_normal);
    error.count(index, "enemies of the easy game", easy, req.enemies_easy);
    if (s.enemies.size() > 16)
        error("has more than 16 enemies");
    int on_wall = 0, on_gap = 0, on_trap = 0;
    for (const DesignEnemy &e : s.enemies) {
        check_enemy_start(index, s, e, on_wall, on_gap, on_trap, error);
        check_enemy_kind(e, error);
    }
    // check_enemy_start reports enemies on cells they may not start on; these totals also report
    // the required ones that are absent.
    if (index == 22 && on_wall != 4)
        error("stage 22 places exactly four wanderers on the walls of row 3 (columns 20, 22, 24, 26)");
    if (index == 38 && (on_gap != 2 || on_trap != 1))
        error("stage 38 places exactly two enemies on gaps and one on a trap floor");
}

} // namespace

std::vector<std::string> check_stage(int index, const StageDesign &s)
{
    Report error{file_name(s) + ": ", {}};
    // Has to come before index is used to look up STAGE_LIST.
    if (index < 0 || index >= STAGE_COUNT) {
        error("there are only 40 stages");
        return error.errors;
    }
    const StageListEntry &req = STAGE_LIST[index];
    if (!check_size(index, s, req, error))
        return error.errors;
    check_wall_columns(s, error);
    CellCounts counts = count_cells(s);
    check_counts(index, s, req, counts, error);
    check_belts(s, counts, error);
    check_lift_pads(s, error);
    check_letters_and_start(index, s, counts, error);
    check_gaps(index, s, counts, error);
    check_enemies(index, s, req, error);
    return error.errors;
}

std::vector<std::string> check_all_stages(const std::vector<StageDesign> &stages)
{
    std::vector<std::string> errors;
    // With a different number of stages the totals below would be off as well, so this one message
    // is returned alone.
    if (stages.size() != STAGE_COUNT) {
        errors.push_back("there must be 40 stages, found " + std::to_string(stages.size()));
        return errors;
    }
    int bytes = 0, records = 0;
    int kinds[KIND_COUNT] = {0};
    std::set<int> looks;
    for (const StageDesign &s : stages) {
        bytes += (int)pack_cells(s).size();
        records += (int)s.enemies.size();
        for (const DesignEnemy &e : s.enemies) {
            kinds[e.kind]++;
            // Packs look and game into one number: look 5 goes in as 5 for an enemy of both games
            // and as 105 for one of the normal game only. The two ranges stay apart as long as
            // looks are below 100.
            looks.insert(e.look + (e.normal_only ? 100 : 0));
        }
    }
    if (bytes != STAGE_CELL_BYTES)
        errors.push_back("the stages pack into " + std::to_string(bytes) + " bytes, not "
                         + std::to_string(STAGE_CELL_BYTES));
    if (records != STAGE_ENEMY_RECORDS)
        errors.push_back("the stages hold " + std::to_string(records) + " enemies, not "
                         + std::to_string(STAGE_ENEMY_RECORDS));
    for (int k = 0; k < KIND_COUNT; k++)
        if (kinds[k] != KIND_TOTALS[k])
            errors.push_back(std::string("the stages hold ") + std::to_string(kinds[k]) + " enemies of kind "
                             + KIND_NAMES[k] + ", not " + std::to_string(KIND_TOTALS[k]));
    // Each look needs at least two enemies, one of either sort, since an enemy adds a single
    // number to the set.
    for (int look = 1; look <= LOOK_COUNT; look++) {
        if (!looks.count(look))
            errors.push_back("no enemy of both games has look " + std::to_string(look));
        if (!looks.count(look + 100))
            errors.push_back("no enemy of the normal game only has look " + std::to_string(look));
    }
    return errors;
}
