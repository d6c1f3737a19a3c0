// The painter, Wet Paint's hero: red cap with a yellow paint drop on it, white
// shirt, blue overalls with yellow buttons, brown shoes, and a roller loaded
// with yellow paint. Drawn in the game's three-quarter view from above, in
// one set of proportions for every picture of him (walking, crouching,
// jumping, the lives icon); the title and ending pictures follow the same
// design (see painter.cpp for the shapes).
#ifndef WETPAINT_PICTURES_PAINTER_H
#define WETPAINT_PICTURES_PAINTER_H

#include "canvas.h"
#include "play_state.h"

// 48 x 48, feet at the bottom of the box; facing DIR_UP to DIR_LEFT, frame -1,
// 0 or +1 of the step.
Image painter_walk(int facing, int frame);
// 62 x 62, centred on (31, 31): squatting, facing the viewer.
Image painter_crouch();
// 84 x 84, centred on (42, 42): in the air, larger because nearer. Frame 0 is
// the tucked jump (also the lives icon), frame 1 the spread one.
Image painter_jump(int frame);
// Flat shadows (dark where they fall, magenta elsewhere), drawn translucent:
// under the walking feet (42 x 12), and of the crouching or jumping painter
// (48 x 48; frame 0 tucked, frame 1 spread).
Image painter_walk_shadow();
Image painter_air_shadow(int frame);

// Draws the painter with Cairo in a 48 x 48 box at the current transform, for
// pictures that show him at other sizes.
struct PainterPose {
    int facing = DIR_DOWN;
    double bob = 0;                  // body moved down by this much
    double foot_l = 0, foot_r = 0;   // feet lifted (front and back views)
    double stride = 0;               // side view: near foot forward by this much
    double hand_l = 0, hand_r = 0;   // hands lowered by this much
    bool arms_up = false;            // front view: roller held up in both hands
    bool squat = false;              // front view: knees out, body low
    bool tuck = false;               // front view: knees drawn up (in the air)
    bool spread = false;             // front view: arms and legs flung out
};
void draw_painter(cairo_t *cr, const PainterPose &pose);

#endif
