// The six ways an enemy moves, dispatched by its kind through
// enemy_move_handlers, and the test of whether an enemy may leave a cell. Pure
// rules of the play state: they read the house map, the painter and the power
// up, draw random numbers, and move the enemies; nothing is drawn or heard.
//
// Every enemy walks the grid at 2 pixels a tick and decides only where it stands
// exactly on a cell. None enters a wall, a gap, a lift pad or a belt, nor leaves
// the seven rows. The lunging kinds take an extra 2 pixels toward a painter
// ahead of them, ending on a multiple of 4, so that no enemy ever passes a cell
// alignment without standing on it at the start of a tick.
#ifndef WETPAINT_ENEMY_MOVES_H
#define WETPAINT_ENEMY_MOVES_H

#include <cstdint>

enum { ENEMY_KIND_COUNT = 6 };

// A movement operation moves the enemy in that slot by one tick.
typedef void (*EnemyMoveHandler)(int32_t slot);
// Indexed by an enemy's kind (ENEMY_BOUNCE to ENEMY_CHASE_LUNGE).
extern const EnemyMoveHandler enemy_move_handlers[ENEMY_KIND_COUNT];

// Back and forth along its row, turning where the cell ahead blocks.
void enemy_move_bounce(int32_t slot);
// As the bouncer, with an extra step toward a walking painter ahead in its row.
void enemy_move_bounce_chase(int32_t slot);
// A random walk: at a cell, forward 3/7, each turn 2/7 of the draws, never back
// but at a dead end.
void enemy_move_wander(int32_t slot);
// Kind 3 wanders, kind 5 chases; both with extra steps toward a painter in line
// (horizontally only while he walks, vertically always).
void enemy_move_lunge(int32_t slot);
// Toward the walking painter (away from him under the hunter power); wanders
// while he does not walk.
void enemy_move_chase(int32_t slot);

// 1 when an enemy standing on that cell may not move that way (DIR_*): off the
// top or bottom row, or into a wall, a gap, a lift pad or a belt. The cell
// itself is not looked at.
unsigned char is_enemy_move_blocked(int16_t cell, signed char way);

// One step of an enemy's walk counter: every eighth step shows the other picture
// of its pair.
void step_enemy_walk(int32_t slot);

#endif
