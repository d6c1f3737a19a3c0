// Turns the text maps of the 40 built-in stages into the game's packed tables
// (stage_table, stage_cells, stage_enemies), after checking every size, count
// and invariant the game relies on. Any broken rule fails the build with a
// message naming the map.
//
//   make_stage_tables <maps directory> <output .cpp>
#include "stage_file.h"
#include "stage_set.h"

#include <stages/stages.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <maps directory> <output .cpp>\n", argv[0]);
        return 2;
    }
    std::vector<StageDesign> stages;
    std::vector<std::string> errors;
    if (!read_and_check_stages(argv[1], stages, errors)) {
        for (const std::string &e : errors)
            std::fprintf(stderr, "error: %s\n", e.c_str());
        std::fprintf(stderr, "error: the built-in stages break %zu rule(s); no tables written\n", errors.size());
        return 1;
    }

    std::string tmp = std::string(argv[2]) + ".tmp";
    FILE *out = std::fopen(tmp.c_str(), "w");
    if (!out) {
        std::fprintf(stderr, "error: cannot write %s\n", tmp.c_str());
        return 1;
    }
    std::fprintf(out, "// Made by tools/stages/make_stage_tables from src/stages/stage*.txt.\n"
                      "// Do not edit: change the maps.\n"
                      "#include \"stages/stages.h\"\n\n");
    std::fprintf(out, "StageEntry stage_table[STAGE_COUNT] = {\n");
    for (int i = 0; i < STAGE_COUNT; i++)
        std::fprintf(out, "    {%zu, %zu, %d}, // stage %d\n", pack_cells(stages[i]).size(),
                     stages[i].enemies.size(), stages[i].conveyor_mask, i);
    std::fprintf(out, "};\n\nconst uint8_t stage_cells[STAGE_CELL_BYTES] = {\n");
    for (int i = 0; i < STAGE_COUNT; i++) {
        std::vector<uint8_t> bytes = pack_cells(stages[i]);
        std::fprintf(out, "    // stage %d\n", i);
        for (size_t k = 0; k < bytes.size(); k++)
            std::fprintf(out, "%s0x%02x,%s", k % 14 == 0 ? "    " : " ", bytes[k],
                         (k % 14 == 13 || k + 1 == bytes.size()) ? "\n" : "");
    }
    std::fprintf(out, "};\n\nconst EnemySpawn stage_enemies[STAGE_ENEMY_RECORDS] = {\n");
    for (int i = 0; i < STAGE_COUNT; i++) {
        std::vector<uint8_t> bytes = pack_enemies(stages[i]);
        std::fprintf(out, "    // stage %d\n", i);
        for (size_t k = 0; k < bytes.size(); k += 3)
            std::fprintf(out, "    {%d, %d, 0x%02x},\n", bytes[k], bytes[k + 1], bytes[k + 2]);
    }
    std::fprintf(out, "};\n");
    if (std::fclose(out) != 0 || std::rename(tmp.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "error: cannot write %s\n", argv[2]);
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
