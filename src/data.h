// The game's datafiles and the pictures cut from them.
#ifndef WETPAINT_DATA_H
#define WETPAINT_DATA_H

struct DATAFILE;

// Loads one of the game's datafiles from the current directory and checks that
// it holds at least `objects` objects, all of the given type (a DAT_ID such as
// DAT_BITMAP). When the file is missing, unreadable or holds too little, the
// player is told which file was looked for and in which directory (message box
// and stderr), nothing is kept, and the result is null; start-up then ends with
// status 1 before anything is drawn or played from it.
DATAFILE *load_game_datafile(const char *name, int objects, int type);

#endif
