// The pause menu that the play loop opens over its frame.
#ifndef WETPAINT_PAUSE_H
#define WETPAINT_PAUSE_H

#include <cstdint>

struct BITMAP;

// Shows the menu over the frame just presented, feeding tune `music` meanwhile
// (MUSIC_NONE: none) and counting on the wait after a cleared stage through
// *cells. Returns 1 to go on playing, 0 to leave the game (every effect stopped).
int run_pause_menu(BITMAP *frame, int music, int32_t *cells);

#endif
