// A game: the stage select, the play and the ending.
#ifndef WETPAINT_GAME_FLOW_H
#define WETPAINT_GAME_FLOW_H

int run_game();

#endif
