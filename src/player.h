// The painter: his seven states, dispatched through player_state_handlers, and
// the movement operations they share (walking in 16-pixel steps, pushes, the
// walls that stop him), the footprint that decides which cell acts under his
// feet, and his shadow.
#ifndef WETPAINT_PLAYER_H
#define WETPAINT_PLAYER_H

#include <cstdint>

enum { PLAYER_STATE_COUNT = 7 };

// A state handler runs one tick of its state. It returns 1 when the play loop
// must run the handler of the (new) state again in the same tick; only the
// walking state does, when it has just started a crouch.
typedef int (*PlayerStateHandler)();
extern const PlayerStateHandler player_state_handlers[PLAYER_STATE_COUNT];

int player_state_walk();
int player_state_crouch();
int player_state_jump();
int player_state_land();
int player_state_fall();
int player_state_die();
int player_state_lift();

// Goes on with the step under way, or starts one from the direction controls.
void walk_player();
// One tick of a pending push (slide).
void apply_player_slide();
// 1 when the painter's box may move one pixel further that way (DIR_*).
unsigned char can_player_move(signed char direction);

// The footprint rule: the 16 x 16 square in the middle of a box at (x, y). When
// its four corners lie on cells of one value, that value, and in *cell the
// index of the top-left corner's cell; else -1.
int footprint_value(int x, int y, int16_t *cell);

// Draws a shadow picture (an index of 65 or less counts from OBJ_AIR_SHADOWS)
// translucently at house (x, y) on play_area, except over gaps that carry no
// block.
void draw_shadow(int sprite, int x, int y);

#endif
