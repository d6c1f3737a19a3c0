// The six ways an enemy moves, dispatched by its kind through
// enemy_move_handlers, and the test of whether an enemy may leave a cell.
#ifndef WETPAINT_ENEMY_MOVES_H
#define WETPAINT_ENEMY_MOVES_H

#include <cstdint>

enum { ENEMY_KIND_COUNT = 6 };

// A movement operation moves the enemy in that slot by one tick.
typedef void (*EnemyMoveHandler)(int32_t slot);
extern const EnemyMoveHandler enemy_move_handlers[ENEMY_KIND_COUNT];

void enemy_move_bounce(int32_t slot);
void enemy_move_bounce_chase(int32_t slot);
void enemy_move_wander(int32_t slot);
void enemy_move_lunge(int32_t slot);
void enemy_move_chase(int32_t slot);

// 1 when an enemy standing on that cell may not move that way (DIR_*).
unsigned char is_enemy_move_blocked(int16_t cell, signed char way);

#endif
