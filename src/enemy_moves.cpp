#include "enemy_moves.h"

#include "play_state.h"

const EnemyMoveHandler enemy_move_handlers[ENEMY_KIND_COUNT] = {
    enemy_move_bounce,       // ENEMY_BOUNCE
    enemy_move_bounce_chase, // ENEMY_BOUNCE_CHASE
    enemy_move_wander,       // ENEMY_WANDER
    enemy_move_lunge,        // ENEMY_WANDER_LUNGE
    enemy_move_chase,        // ENEMY_CHASE
    enemy_move_lunge,        // ENEMY_CHASE_LUNGE
};

// Waiting for the enemies' movements to be built: the enemies stand still.
void enemy_move_bounce(int32_t)
{
}

void enemy_move_bounce_chase(int32_t)
{
}

void enemy_move_wander(int32_t)
{
}

void enemy_move_lunge(int32_t)
{
}

void enemy_move_chase(int32_t)
{
}

// Waiting for the enemies' movements to be built: every way is blocked.
unsigned char is_enemy_move_blocked(int16_t, signed char)
{
    return 1;
}
