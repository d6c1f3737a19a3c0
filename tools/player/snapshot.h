// The whole play state of a game in progress, saved and put back: the player
// tries moves ahead in the real game and returns to where it was.
//
// The random numbers are part of it. The game's rand() and srand() are those of
// the C library; the player is linked with -Wl,--wrap=rand -Wl,--wrap=srand and
// computes the same sequence itself (the C library's additive generator), from
// a state it can save. check_rand_clone() compares the two.
#ifndef WETPAINT_TOOLS_PLAYER_SNAPSHOT_H
#define WETPAINT_TOOLS_PLAYER_SNAPSHOT_H

#include <cstdint>
#include <vector>

#include "play_state.h"

struct RandState {
    int32_t table[31];
    int front, rear;
};

// The state of the game's random numbers now, and back.
RandState save_rand();
void restore_rand(const RandState &r);

// True when the clone gives the C library's numbers for a few seeds.
bool check_rand_clone();

struct PlaySnapshot {
    Player player;
    int32_t power_up;
    int16_t power_up_timer;
    int32_t letter_memory, lives, score, caught_in_air;
    Enemies enemies;
    int32_t enemy_count, enemy_appear_timer;
    Flyers flyers;
    uint8_t flyer_shadows_drawn;
    Blocks blocks;
    int32_t block_count, blocks_pending;
    uint16_t bomb_cells[MAX_BOMBS];
    int32_t bomb_states[MAX_BOMBS], bomb_count;
    int32_t conveyor_count, conveyor_offset, conveyor_dirs[MAX_CONVEYORS];
    int32_t trap_count;
    int16_t trap_phase;
    int32_t trap_phase_step;
    std::vector<PaintNode> paint_nodes;       // head first
    std::vector<SparkleBurst> sparkle_bursts; // head first
    std::vector<unsigned char> house_map;
    int32_t cells_left, scroll_x, max_scroll_x;
    uint8_t training_mode, restart_pending, banner_state, jump_latch;
    RandState rand;
};

// Everything of play_state.h but the bitmaps, the stage's layout sizes and the
// settings; the play loop's own stage number is not saved (a snapshot is put
// back only within one stage).
PlaySnapshot save_play();
// With `sparkles` false the bursts of sparkles are left as they are (the
// painter's model never touches them).
void restore_play(const PlaySnapshot &s, bool sparkles = true);

#endif
