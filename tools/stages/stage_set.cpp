/*
 * Reads the numbered map files of one directory in order, checks each design by itself and, if all
 * could be read, the whole set together.
 */
#include "stage_set.h"

#include "stage_rules.h"

#include <stages/stages.h>

#include <cstdio>

std::string stage_file_path(const std::string &directory, int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "stage%02d.txt", index);
    return directory + "/" + name;
}

bool read_and_check_stages(const std::string &directory, std::vector<StageDesign> &stages,
                           std::vector<std::string> &errors)
{
    stages.clear();
    bool all_read = true;
    for (int i = 0; i < STAGE_COUNT; i++) {
        StageDesign s;
        std::string error;
        if (!read_stage_file(stage_file_path(directory, i), s, error)) {
            errors.push_back(error);
            all_read = false;
            // An empty design keeps the place, so that stages[i] still belongs to stage i after a
            // failed read.
            stages.push_back(StageDesign());
            continue;
        }
        for (const std::string &e : check_stage(i, s))
            errors.push_back(e);
        stages.push_back(s);
    }
    if (all_read)
        for (const std::string &e : check_all_stages(stages))
            errors.push_back(e);
    // Messages already in errors on entry also make this false, since the list is only added to.
    return errors.empty();
}
