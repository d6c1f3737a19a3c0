// What every built-in stage must be: its sizes and counts from the stage list
// (stage_list.h), the invariants the game relies on, and the particular
// features of some stages.
#ifndef WETPAINT_TOOLS_STAGE_RULES_H
#define WETPAINT_TOOLS_STAGE_RULES_H

#include "stage_file.h"

#include <string>
#include <vector>

// True for a cell value that an enemy may walk onto.
bool enemy_can_enter(int value);

// Every way in which the stage breaks a rule, one message each (empty when it
// keeps them all). `index` is the stage's place in the list, 0 to 39.
std::vector<std::string> check_stage(int index, const StageDesign &stage);

// The rules over all 40 stages together (totals of kinds and looks, table
// sizes). Expects the stages in order.
std::vector<std::string> check_all_stages(const std::vector<StageDesign> &stages);

#endif
