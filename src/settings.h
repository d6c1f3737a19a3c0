// The settings, the records of each mode and the high-score table: everything
// that outlives a run, kept in the 56-byte file "cfg.dat" in the current
// directory.
//
// "cfg.dat": language, parallax, best stage of a normal game, best stage of an
// easy game, effects volume, music volume (one byte each), then five rows of
// six bytes of NUL-padded initials and a little-endian 32-bit score.
#ifndef WETPAINT_SETTINGS_H
#define WETPAINT_SETTINGS_H

#include <cstdint>

enum { LANGUAGE_SPANISH = 0, LANGUAGE_ENGLISH = 1, LANGUAGE_UNSET = 2 };

enum {
    HIGH_SCORE_ROWS = 5,
    HIGH_SCORE_NAME_SIZE = 7,  // up to three symbols of program text (six bytes), then NUL
    SETTINGS_FILE_SIZE = 56,
    BEST_STAGE_MAX = 40,
    VOLUME_MAX = 100
};

struct HighScore {
    char name[HIGH_SCORE_NAME_SIZE];
    int32_t score;
};

extern unsigned char language;
extern unsigned char parallax_enabled;
extern unsigned char best_stage_normal;
extern unsigned char best_stage_easy;
extern unsigned char effects_volume_percent;
extern unsigned char music_volume_percent;
extern HighScore high_scores[HIGH_SCORE_ROWS]; // best first

// Reads "cfg.dat" (or takes the defaults when it cannot be opened) and hands both
// volumes to the sound service. What a short file does not supply keeps its
// value from before the load; a score missing any of its four bytes reads -1.
// Values from a damaged or edited file are brought into range.
void load_settings();

// Writes all settings and the whole table to "cfg.dat". The old file is replaced
// only once the new one is completely on disk; when anything fails it stays as
// it was and the values in memory wait for the next save. A "cfg.dat" that
// cannot be opened for writing (made read-only) is left as it is, like a
// directory that cannot be written; one that is a symbolic link is saved
// through the link: the file it leads to is replaced and the link stays.
void save_settings();

#endif
