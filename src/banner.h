// The two short screens that the play loop runs from inside a tick: the stage
// banner that opens every stage, and the game-over letters that end a game.
#ifndef WETPAINT_BANNER_H
#define WETPAINT_BANNER_H

// Shows the banner of the stage (0-based; the player sees stage + 1) and leaves
// its label at (16, 6) of back_buffer; banner_state is BANNER_DONE afterwards.
void show_stage_banner(int stage);

// Shows the game-over letters over the last frame of play in back_buffer until
// a button is pressed.
void show_game_over();

#endif
