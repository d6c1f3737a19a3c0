// One number for the whole play state after a tick, for the replay test: every
// value of src/play_state.h (the house map, the painter, the enemies, the
// flyers, the blocks, the bombs, the belts, the trap floors, both animation
// lists, score, lives, the view and the flags), the stage being played, and the
// sequence of random numbers drawn so far. The bitmaps are left out.
#ifndef WETPAINT_TESTS_PLAY_HASH_H
#define WETPAINT_TESTS_PLAY_HASH_H

#include <cstdint>

uint64_t hash_play_state();

// Forgets the random numbers drawn so far (rand() is wrapped in the test).
void reset_rand_digest();

#endif
