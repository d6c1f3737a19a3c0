// The settings as they stand before the file is read: what a short file leaves
// alone. Shared by the settings tests and the fuzzer.
#ifndef WETPAINT_TEST_BEFORE_LOAD_H
#define WETPAINT_TEST_BEFORE_LOAD_H

#include <cstring>

#include "settings.h"

inline void reset_to_before_load()
{
    language = LANGUAGE_UNSET;
    parallax_enabled = 1;
    best_stage_normal = best_stage_easy = 0;
    effects_volume_percent = music_volume_percent = 0;
    std::memset(high_scores, 0, sizeof high_scores);
}

#endif
