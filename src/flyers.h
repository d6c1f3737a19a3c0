// The two flying creatures: they roam over the house at 2 pixels a tick in legs
// of random length, turning back at the end of each and now and then changing
// height, cast their shadows on the floor, and catch a jumping painter (he dies
// when he comes down). An easy game has only the second.
#ifndef WETPAINT_FLYERS_H
#define WETPAINT_FLYERS_H

#include <cstdint>

// One tick of the flyers. With shadows_only set only their shadows are drawn
// (the play loop does that before the painter while he is in the air); the
// full call that follows in the tick then draws no shadow again, and moves,
// animates and draws the flyers and tests the catch.
void update_flyers(int32_t shadows_only);

#endif
