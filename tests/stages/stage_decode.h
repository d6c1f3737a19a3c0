// The built-in stages as the game reads them: the running totals that
// start-up makes of the stage table, and a stage's house decoded the way the
// stage builder lays it out.
#ifndef WETPAINT_TESTS_STAGE_DECODE_H
#define WETPAINT_TESTS_STAGE_DECODE_H

#include "stage_builder.h"
#include "stages/stages.h"

#include <stdint.h>
#include <vector>

struct StageSlices {
    uint16_t cell_end[STAGE_COUNT];   // converted cell_bytes
    uint16_t enemy_end[STAGE_COUNT];  // converted enemy_records
};

// The conversion start-up does in place, done here on a copy so that the
// game's table keeps its stored counts for the other checks.
inline StageSlices running_totals()
{
    StageSlices t;
    for (int i = 0; i < STAGE_COUNT; i++) {
        t.cell_end[i] = stage_table[i].cell_bytes;
        t.enemy_end[i] = stage_table[i].enemy_records;
    }
    for (int i = 1; i < STAGE_COUNT; i++) {
        t.cell_end[i] = (uint16_t)(t.cell_end[i] + t.cell_end[i - 1]);
        t.enemy_end[i] = (uint16_t)(t.enemy_end[i] + t.enemy_end[i - 1]);
    }
    return t;
}

struct DecodedStage {
    int raw = 0;                // the map's allocation: 2 * bytes + 14
    int count = 0;              // the house's cells: a multiple of 7
    int columns = 0;
    std::vector<uint8_t> cells; // raw values, house_map order, `count` of them used
    int first_byte = 0, last_byte = 0; // the stage's slice of stage_cells
    int first_record = 0, last_record = 0; // and of stage_enemies (end exclusive)
};

// Decodes stage s with the stage builder's own decoding, from the slices of the
// running totals above.
inline DecodedStage decode_stage(int s, const StageSlices &t)
{
    DecodedStage d;
    d.first_byte = s ? t.cell_end[s - 1] : 0;
    d.last_byte = t.cell_end[s];
    d.first_record = s ? t.enemy_end[s - 1] : 0;
    d.last_record = t.enemy_end[s];
    uint16_t bytes = (uint16_t)(d.last_byte - d.first_byte);
    StageShape shape = stage_shape(bytes);
    d.raw = shape.raw;
    d.count = shape.count;
    d.columns = d.count / 7;
    d.cells.assign(d.raw, 0xff);
    decode_stage_cells(stage_cells + d.first_byte, bytes, d.cells.data());
    d.cells.resize(d.count);
    return d;
}

inline uint8_t cell_at(const DecodedStage &d, int column, int row)
{
    return d.cells[column * 7 + row];
}

#endif
