// Shows, for the stages named (all when none is), which floor cells the
// painter's own movement can paint, and draws the cells that no found way
// paints. A designer's aid: the test of the built-in stages runs the same
// proof.
//
//   prove_stages <maps directory> [stage ...]
#include "paint_check.h"
#include "stage_file.h"
#include "stage_rules.h"
#include "stage_set.h"

#include <stages/stages.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Draws the house with '?' over each cell listed as unpainted or unreached, so the two kinds look
// alike here. Cells are stored column by column but printed row by row, so the index is worked out
// for each: column 2, row 3 is 2 * 7 + 3 = 17.
static void show(const StageDesign &s, const PaintProof &proof)
{
    // Two header lines give the column number, tens above ones; their seven spaces match the width
    // of the row label.
    std::printf("       ");
    for (int c = 0; c < s.columns; c++)
        std::printf("%d", c / 10 % 10);
    std::printf("\n       ");
    for (int c = 0; c < s.columns; c++)
        std::printf("%d", c % 10);
    std::printf("\n");
    for (int r = 0; r < MAP_ROWS; r++) {
        std::printf("row %d  ", r);
        for (int c = 0; c < s.columns; c++) {
            int i = c * MAP_ROWS + r;
            char ch = cell_char(s.cells[i]);
            // cell_char gives '>' for a belt of either direction, so the '<' has to come from the
            // drawn direction.
            if (s.drawn_belt[i] < 0)
                ch = '<';
            bool missing = false;
            for (int u : proof.unpainted)
                missing = missing || u == i;
            for (int u : proof.unreached)
                missing = missing || u == i;
            std::printf("%c", missing ? '?' : ch);
        }
        std::printf("\n");
    }
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <maps directory> [stage ...]\n", argv[0]);
        return 2;
    }
    std::vector<int> which;
    for (int i = 2; i < argc; i++)
        which.push_back(std::atoi(argv[i]));
    if (which.empty())
        for (int i = 0; i < STAGE_COUNT; i++)
            which.push_back(i);
    int failures = 0;
    for (int i : which) {
        StageDesign s;
        std::string error;
        // An unreadable map counts as a failure, but the run goes on to the remaining stages.
        if (!read_stage_file(stage_file_path(argv[1], i), s, error)) {
            std::printf("%s\n", error.c_str());
            failures++;
            continue;
        }
        std::vector<std::string> broken = check_stage(i, s);
        for (const std::string &e : broken)
            std::printf("rule: %s\n", e.c_str());
        auto t0 = std::chrono::steady_clock::now();
        PaintProof proof = prove_paintable(s.cells, s.columns, s.conveyor_mask);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // A search cut short or a broken rule fails the stage even when both lists are empty; the
        // map drawn then has no '?' in it.
        bool ok = proof.unpainted.empty() && proof.unreached.empty() && !proof.truncated && broken.empty();
        std::printf("stage %2d: %s, %zu floor cells unpainted, %zu items unreached, %ld states%s, %.0f ms\n", i,
                    ok ? "ok" : "FAILS", proof.unpainted.size(), proof.unreached.size(), proof.states,
                    proof.truncated ? " (search cut short)" : "", ms);
        if (!ok) {
            show(s, proof);
            failures++;
        }
    }
    // Status 1 means at least one stage failed; 2 is kept for a call without a maps directory.
    return failures ? 1 : 0;
}
