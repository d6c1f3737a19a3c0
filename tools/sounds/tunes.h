// The game's three tunes, in the notation of score.h, tune n being the game's
// MUSIC_* index n (sound.h): the tune of even stages, of odd stages, the menus.
#ifndef WETPAINT_TUNES_H
#define WETPAINT_TUNES_H

#include <vector>

#include "score.h"
#include "sound.h"

struct TuneFile {
    const char *object_name = nullptr; // its name in the datafile: the game's MUSIC_* name
    const char *file_name = nullptr;   // the module written beside it, for other players
    Tune tune;
};

std::vector<TuneFile> make_tunes();

#endif
