// Prints what a player meets in each of the 40 stages: the creatures of both
// games (how many, how many chasers, how many fast ones), how much of the
// house mirrors itself top to bottom, the stock ideas it repeats and its
// dead ends; then the same over every ten stages. The stage tests hold these
// figures to the design; this is the designer's view of them.
//
//   stage_report <maps directory>
#include "stage_measures.h"
#include "stage_set.h"

#include <stages/stages.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <maps directory>\n", argv[0]);
        return 2;
    }
    std::vector<StageDesign> stages;
    std::vector<std::string> errors;
    bool ok = read_and_check_stages(argv[1], stages, errors);
    for (const std::string &e : errors)
        std::printf("rule: %s\n", e.c_str());
    if (stages.size() != STAGE_COUNT)
        return 1;

    std::printf("stage  creatures  chasers  fast     mirror  trap-corridors  niche-rows  dead-ends (idle)\n");
    std::printf("       normal/easy\n");
    std::vector<StageMeasures> all;
    for (int i = 0; i < STAGE_COUNT; i++) {
        StageMeasures m = measure_stage(stages[i]);
        all.push_back(m);
        std::printf("%5d  %4d/%-4d  %3d/%-3d  %3d/%-3d  %5.0f%%  %14d  %10d  %9zu (%zu)\n", i, m.normal.enemies,
                    m.easy.enemies, m.normal.chasers, m.easy.chasers, m.normal.fast, m.easy.fast, m.mirror * 100,
                    m.trap_corridors, m.niche_rows, m.dead_ends.size(), m.idle_dead_ends.size());
    }

    std::printf("\nstages   chasers normal/easy   fast creatures normal/easy   (share of the creatures)\n");
    for (int first = 0; first < STAGE_COUNT; first += 10) {
        StageThreat n, e;
        for (int i = first; i < first + 10; i++) {
            n.enemies += all[i].normal.enemies;
            n.chasers += all[i].normal.chasers;
            n.fast += all[i].normal.fast;
            e.enemies += all[i].easy.enemies;
            e.chasers += all[i].easy.chasers;
            e.fast += all[i].easy.fast;
        }
        std::printf("%2d-%2d    %5.1f%% / %5.1f%%        %5.1f%% / %5.1f%%\n", first, first + 9,
                    100.0 * n.chasers / n.enemies, 100.0 * e.chasers / e.enemies, 100.0 * n.fast / n.enemies,
                    100.0 * e.fast / e.enemies);
    }

    int mirrored = 0, corridors = 0, combs = 0;
    size_t idle = 0;
    for (const StageMeasures &m : all) {
        mirrored += m.mirror >= 0.9;
        corridors += m.trap_corridors > 0;
        combs += m.niche_rows > 0;
        idle += m.idle_dead_ends.size();
    }
    std::printf("\nstages at least 90%% mirrored top to bottom: %d\n", mirrored);
    std::printf("stages with a switch-trap-switch corridor: %d\n", corridors);
    std::printf("stages with a row of one-cell niches: %d\n", combs);
    std::printf("dead-end cells that hold nothing and face no pit: %zu\n", idle);
    return ok ? 0 : 1;
}
