// A game: the stage select, the play and the ending.
#ifndef WETPAINT_GAME_FLOW_H
#define WETPAINT_GAME_FLOW_H

#include <cstdint>

// The score of the game that ended last (0 when it was left from the pause
// menu or played in training); the initials entry inserts it.
extern int32_t last_score;

int run_game();

#endif
