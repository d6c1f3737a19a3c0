// The stage's enemies: hidden for a moment after each start of the stage, they
// appear behind the explosion frames, then touch the walking painter (killing
// him, or destroyed by him under the hunter power), move by their kinds
// (enemy_moves), animate, and are drawn with their shadows. A destroyed enemy
// shows its dying frames and is gone for the rest of the stage.
#ifndef WETPAINT_ENEMIES_H
#define WETPAINT_ENEMIES_H

#include <cstdint>

struct BITMAP;

// One tick of every enemy of the stage; ends in their drawing into play_area.
void update_enemies();

// What touching the painter does to an enemy in this tick, by the power-up and
// the training mode: nothing (no contact is tested), nothing but the touch, the
// enemy destroyed, or the painter killed.
enum EnemyContact {
    CONTACT_UNTESTED = 0, // he is not walking, or the shield lets the enemies pass
    CONTACT_HARMLESS = 1, // in training, a touch without the hunter power does nothing
    CONTACT_DESTROYS = 2, // the hunter destroys the enemy
    CONTACT_KILLS = 3     // the painter dies
};
EnemyContact enemy_contact_rule();

// The picture an enemy shows, or none when its record named a look outside the
// creature tiles (only a changed stage file can).
BITMAP *enemy_picture(int32_t slot);

#endif
