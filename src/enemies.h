// The stage's enemies: they appear a moment after each start, touch the walking
// painter, are hunted under the hunter power, and are drawn with their shadows.
#ifndef WETPAINT_ENEMIES_H
#define WETPAINT_ENEMIES_H

// One tick of every enemy of the stage; ends in their drawing.
void update_enemies();

#endif
