// Reading the text maps of the built-in stages (src/stages/stageNN.txt) and
// packing them into the form the game carries.
#ifndef WETPAINT_TOOLS_STAGE_FILE_H
#define WETPAINT_TOOLS_STAGE_FILE_H

#include <stdint.h>
#include <string>
#include <vector>

#include "play_state.h"

enum {
    KIND_COUNT = ENEMY_CHASE_LUNGE + 1, // the movement kinds, ENEMY_BOUNCE to ENEMY_CHASE_LUNGE
    LOOK_COUNT = 29
};

// The names of the movement kinds, as the maps write them, by kind number.
extern const char *const KIND_NAMES[KIND_COUNT];

struct DesignEnemy {
    int look;         // 1 to 29
    bool normal_only; // left out of an easy game (stored as look + 100)
    int column;       // house column, 0 being the added wall column
    int row;
    int kind;         // ENEMY_BOUNCE to ENEMY_CHASE_LUNGE
    int line;         // line of the map file, for messages
};

struct StageDesign {
    std::string path;
    int index = -1;          // stage number 0 to 39 as the file states it
    int columns = 0;         // house columns, the two added wall columns included
    std::vector<uint8_t> cells;     // columns * MAP_ROWS stored values, column-major
    std::vector<int8_t> drawn_belt; // per cell: +1 belt drawn '>', -1 drawn '<', 0 none
    int conveyor_mask = -1;
    std::vector<DesignEnemy> enemies;

    uint8_t at(int column, int row) const { return cells[column * MAP_ROWS + row]; }
};

// The character that stands for a stored cell value in the maps (a belt is
// drawn as '>' or '<', by its direction; this gives '>').
char cell_char(int value);

// Fills the house of `out` (columns, cells, drawn belts) from its seven rows of
// map characters, the wall columns included.
bool cells_from_rows(const std::vector<std::string> &rows, StageDesign &out, std::string &error);

// Reads one map. On failure returns false with a message that names the file
// and the line.
bool read_stage_file(const std::string &path, StageDesign &out, std::string &error);

// The stage's bytes of the packed cell table: the inner columns, two cells a
// byte, high nibble first, column-major, a last padding nibble 0 when the
// number of cells is odd.
std::vector<uint8_t> pack_cells(const StageDesign &stage);

// The stage's enemy records as the game stores them: type, column, row_kind.
std::vector<uint8_t> pack_enemies(const StageDesign &stage);

// The belts of a house in the order the game scans them (column by column,
// row 1 before row 5), with the direction each gets from the conveyor mask:
// true when it carries the painter to the left. Only rows 1 and 5 are looked
// at, as the game does.
struct Belt {
    int cell;
    bool left;
};
std::vector<Belt> belt_directions(const std::vector<uint8_t> &cells, int columns, int mask);

#endif
