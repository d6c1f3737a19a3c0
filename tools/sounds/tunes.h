// The game's three tunes, in the notation of score.h, in the order of
// "msc.dat": the tune of even stages, the tune of odd stages, the menu tune.
#ifndef WETPAINT_TUNES_H
#define WETPAINT_TUNES_H

#include <vector>

#include "score.h"

struct TuneFile {
    const char *object_name; // its name in the datafile
    const char *file_name;   // the module written beside it, for other players
    Tune tune;
};

std::vector<TuneFile> make_tunes();

#endif
