// Reading the 40 maps of the built-in stages from their directory.
#ifndef WETPAINT_TOOLS_STAGE_SET_H
#define WETPAINT_TOOLS_STAGE_SET_H

#include "stage_file.h"

#include <string>
#include <vector>

// The file of stage `index` in the maps' directory: stage00.txt to stage39.txt.
std::string stage_file_path(const std::string &directory, int index);

// Reads every map and checks every rule; the messages of all that is wrong
// go to `errors`. True when all 40 were read and keep every rule.
bool read_and_check_stages(const std::string &directory, std::vector<StageDesign> &stages,
                           std::vector<std::string> &errors);

#endif
