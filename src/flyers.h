// The two flying creatures: they roam over the house with their shadows and can
// catch a jumping painter.
#ifndef WETPAINT_FLYERS_H
#define WETPAINT_FLYERS_H

#include <cstdint>

// One tick of the flyers; with shadows_only set, only their shadows are drawn
// (the play loop does that first while the painter is in the air).
void update_flyers(int32_t shadows_only);

#endif
