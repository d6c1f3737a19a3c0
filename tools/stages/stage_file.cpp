/*
 * Turns a text map into a StageDesign, and a StageDesign into the bytes of the game's tables.
 * read_stage_file goes through the lines once, storing numbers and enemies as it meets them but
 * holding the row texts back until all seven are known to be there; cells_from_rows then makes
 * stored values and drawn belt directions of them. The pack functions check no ranges and lean on
 * the limits the reader has enforced. belt_directions ignores the drawn directions and works from
 * the cells and the mask alone.
 */
#include "stage_file.h"

#include <stages/stages.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

const char *const KIND_NAMES[KIND_COUNT] = {
    "bounce", "bounce_chase", "wander", "wander_lunge", "chase", "chase_lunge"
};

// The map characters by stored value; the belt has two (by direction).
static const char CELL_CHARS[16] = {
    '#', '.', ' ', 'x', 'B', 'E', 'F', 'O', '1', '2', 's', '+', '$', 'S', 'L', '>'
};

char cell_char(int value)
{
    return value >= 0 && value < 16 ? CELL_CHARS[value] : '?';
}

// Both belt characters give the same stored value; the direction they show is kept apart, in
// drawn_belt. -1 marks a character that stands for no cell.
static int cell_value(char c)
{
    if (c == '<')
        return CELL_CONVEYOR;
    for (int v = 0; v < 16; v++)
        if (CELL_CHARS[v] == c)
            return v;
    return -1;
}

// The whole word must be a number: for "12x" strtol stops at the 'x', which is not the terminator,
// so the word is refused. An empty word, which is what a missing one leaves, needs its own test
// because strtol would end on the terminator and give 0.
static bool parse_int(const std::string &word, int &value)
{
    if (word.empty())
        return false;
    char *end = nullptr;
    long v = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0')
        return false;
    value = (int)v;
    return true;
}

// Messages from here name no file, which the caller adds. A failure can leave `out` partly filled.
bool cells_from_rows(const std::vector<std::string> &rows, StageDesign &out, std::string &error)
{
    if (rows.size() != MAP_ROWS) {
        error = "a house has 7 rows";
        return false;
    }
    out.columns = (int)rows[0].size();
    for (int r = 1; r < MAP_ROWS; r++)
        if ((int)rows[r].size() != out.columns) {
            error = "row " + std::to_string(r) + " has " + std::to_string(rows[r].size()) + " cells, row 0 has "
                + std::to_string(out.columns);
            return false;
        }
    out.cells.assign(out.columns * MAP_ROWS, CELL_WALL);
    out.drawn_belt.assign(out.columns * MAP_ROWS, 0);
    for (int c = 0; c < out.columns; c++)
        for (int r = 0; r < MAP_ROWS; r++) {
            char ch = rows[r][c];
            int v = cell_value(ch);
            if (v < 0) {
                error = std::string("unknown cell character '") + ch + "' at column " + std::to_string(c)
                    + ", row " + std::to_string(r);
                return false;
            }
            out.cells[c * MAP_ROWS + r] = (uint8_t)v;
            if (ch == '>')
                out.drawn_belt[c * MAP_ROWS + r] = 1;
            else if (ch == '<')
                out.drawn_belt[c * MAP_ROWS + r] = -1;
        }
    return true;
}

bool read_stage_file(const std::string &path, StageDesign &out, std::string &error)
{
    // The reset puts index and conveyor_mask back to -1, which the checks after the loop take to
    // mean that the map never gave them.
    out = StageDesign();
    out.path = path;
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::vector<std::string> rows(MAP_ROWS);
    std::vector<bool> row_seen(MAP_ROWS, false);
    std::string line;
    int number = 0;
    // Returns false so that a caller can report and leave in one statement. The line number is
    // left out of the message while `number` is 0.
    auto fail = [&](const std::string &message) {
        error = path + (number ? ":" + std::to_string(number) : std::string()) + ": " + message;
        return false;
    };
    while (std::getline(in, line)) {
        number++;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "stage") {
            std::string w, extra;
            words >> w;
            if (!parse_int(w, out.index) || (words >> extra))
                return fail("expected 'stage <number>'");
        } else if (key == "conveyor_mask") {
            std::string w, extra;
            words >> w;
            if (!parse_int(w, out.conveyor_mask) || out.conveyor_mask < 0 || out.conveyor_mask > 255
                || (words >> extra))
                return fail("expected 'conveyor_mask <0 to 255>'");
        } else if (key == "row") {
            std::string w;
            words >> w;
            int r;
            if (!parse_int(w, r) || r < 0 || r >= MAP_ROWS)
                return fail("expected 'row <0 to 6>' followed by the cells from '#' to '#'");
            if (row_seen[r])
                return fail("row " + std::to_string(r) + " is given twice");
            // A space is a cell too, so the row cannot be read as words and is cut from the raw
            // line, from the first '#' after the row number to the last one. In "row 3  #..x#" the
            // search starts at position 5, finds the walls at 7 and 11, and takes five characters.
            size_t start = line.find('#', line.find(w, first + 3) + w.size());
            size_t end = line.rfind('#');
            if (start == std::string::npos || end == start)
                return fail("a row runs from the wall of column 0 ('#') to the closing wall ('#')");
            rows[r] = line.substr(start, end - start + 1);
            row_seen[r] = true;
        } else if (key == "enemy") {
            std::string look_w, col_w, row_w, kind_w, game_w, extra;
            words >> look_w >> col_w >> row_w >> kind_w;
            DesignEnemy e;
            e.line = number;
            if (!parse_int(look_w, e.look) || !parse_int(col_w, e.column)
                || !parse_int(row_w, e.row) || kind_w.empty())
                return fail("expected 'enemy <look> <column> <row> <kind> [normal]'");
            e.kind = -1;
            for (int k = 0; k < KIND_COUNT; k++)
                if (kind_w == KIND_NAMES[k])
                    e.kind = k;
            if (e.kind < 0)
                return fail("unknown movement kind '" + kind_w + "' (bounce, bounce_chase, wander, "
                            "wander_lunge, chase, chase_lunge)");
            e.normal_only = false;
            if (words >> game_w) {
                if (game_w != "normal")
                    return fail("the last word of an enemy is 'normal' (normal game only) or nothing");
                e.normal_only = true;
            }
            if (words >> extra)
                return fail("too many words for an enemy");
            // These limits also make the enemy fit its packed record: look + 100 is at most 129,
            // the column fills one byte, and the row fits in four bits.
            if (e.look < 1 || e.look > LOOK_COUNT)
                return fail("an enemy's look is 1 to 29");
            if (e.row < 0 || e.row >= MAP_ROWS)
                return fail("an enemy's row is 0 to 6");
            if (e.column < 0 || e.column > 255)
                return fail("an enemy's column is 0 to 255");
            out.enemies.push_back(e);
        } else {
            return fail("unknown line '" + key + "'");
        }
    }
    // What follows concerns the map as a whole, so its messages carry no line number.
    number = 0;
    if (out.index < 0)
        return fail("the map names no stage ('stage <number>')");
    if (out.conveyor_mask < 0)
        return fail("the map gives no 'conveyor_mask'");
    for (int r = 0; r < MAP_ROWS; r++)
        if (!row_seen[r])
            return fail("row " + std::to_string(r) + " is missing");
    std::string message;
    if (!cells_from_rows(rows, out, message))
        return fail(message);
    return true;
}

std::vector<uint8_t> pack_cells(const StageDesign &stage)
{
    std::vector<uint8_t> bytes;
    // The two wall columns are not packed. Five columns leave 3 * 7 = 21 cells, which take 11
    // bytes, the low half of the last staying 0.
    int inner = (stage.columns - 2) * MAP_ROWS;
    if (inner <= 0)
        return bytes;
    bytes.assign((inner + 1) / 2, 0);
    for (int k = 0; k < inner; k++) {
        // Adding MAP_ROWS skips column 0; the loop ends before the last column.
        uint8_t v = stage.cells[MAP_ROWS + k] & 15;
        if (k % 2 == 0)
            bytes[k / 2] |= (uint8_t)(v << 4);
        else
            bytes[k / 2] |= v;
    }
    return bytes;
}

std::vector<uint8_t> pack_enemies(const StageDesign &stage)
{
    std::vector<uint8_t> bytes;
    for (const DesignEnemy &e : stage.enemies) {
        bytes.push_back((uint8_t)(e.look + (e.normal_only ? 100 : 0)));
        bytes.push_back((uint8_t)e.column);
        // Row 3 with kind 2 gives 3 * 16 + 2 = 50.
        bytes.push_back((uint8_t)(e.row << 4 | e.kind));
    }
    return bytes;
}

std::vector<Belt> belt_directions(const std::vector<uint8_t> &cells, int columns, int mask)
{
    // The builder's scan: cell i is row 1 of a column, cell i + 4 row 5.
    std::vector<Belt> belts;
    int count = columns * MAP_ROWS;
    unsigned m = (unsigned)mask & 255;
    // Starts at column 1, row 1 and stops short of the last column, so the wall columns are not
    // scanned.
    for (int i = 8; i < count - 7; i += 7) {
        if (cells[i] == CELL_CONVEYOR)
            belts.push_back({i, false});
        // Each row 5 belt uses up one mask bit, lowest first; a column without one uses none. A
        // set bit turns the row 5 belt left; a clear bit turns the row 1 belt of that column left
        // instead, if there is one. With mask 2 and two columns holding both belts, the first gets
        // row 1 left and row 5 right, the second the reverse. Past the eighth such belt the bits
        // read as clear.
        if (cells[i + 4] == CELL_CONVEYOR) {
            bool row5_left = false;
            if (m & 1)
                row5_left = true;
            else if (cells[i] == CELL_CONVEYOR)
                belts.back().left = true;
            belts.push_back({i + 4, row5_left});
            m >>= 1;
        }
    }
    return belts;
}
