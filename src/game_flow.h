// A game: the stage select, the play and the ending.
#ifndef WETPAINT_GAME_FLOW_H
#define WETPAINT_GAME_FLOW_H

#include <cstdint>

// The score of the game that ended last (0 when it was left from the pause
// menu or played in training); the initials entry inserts it.
extern int32_t last_score;

// One game: the stage select when two or more stages were reached in this mode,
// the play, the ending after the last stage, the record raised and saved, the
// critters placed afresh. Returns STATE_ENTER_INITIALS when last_score beats
// the last row of the table, else STATE_MAIN_MENU.
int run_game();

#endif
