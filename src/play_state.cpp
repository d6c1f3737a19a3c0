/*
 * Holds the one copy of the game state, which the player's handlers read and write directly. The
 * pointers start null and are owned here until released. Both functions null what they free, so a
 * second call finds nothing to do.
 */
#include "play_state.h"

#include <allegro.h>
#include <cstdlib>

unsigned char *house_map = nullptr;
uint16_t map_cell_count = 0;
uint16_t map_capacity = 0;

// Zeroed, so foot starts at 0; walking needs it at 1 or -1, because step_player only flips its
// sign.
Player player;
int32_t power_up = POWER_NONE;
int16_t power_up_timer = 0;
int32_t letter_memory = 0;
int32_t lives = 0;
int32_t score = 0;
// While set, he cannot walk in the air, and landing kills him unless he drops into a gap. Caught
// at timer 56, he starts landing by timer 45, the twelfth tick.
int32_t caught_in_air = 0;

Enemies enemies;
int32_t enemy_count = 0;
int32_t enemy_appear_timer = 0;

Flyers flyers;
uint8_t flyer_shadows_drawn = 0;

Blocks blocks;
int32_t block_count = 0;
int32_t blocks_pending = 0;

uint16_t bomb_cells[MAX_BOMBS];
int32_t bomb_states[MAX_BOMBS];
int32_t bomb_count = 0;
int32_t conveyor_count = 0;
int32_t conveyor_offset = 0;
int32_t conveyor_dirs[MAX_CONVEYORS];
int32_t trap_count = 0;
int16_t trap_phase = 0;
int32_t trap_phase_step = 0;

PaintNode *paint_nodes = nullptr;
SparkleBurst *sparkle_bursts = nullptr;

BITMAP *back_buffer = nullptr;
BITMAP *play_area = nullptr;
BITMAP *house_bitmap = nullptr;
BITMAP *unpainted_tile = nullptr;
BITMAP *painted_tile = nullptr;
BITMAP *parallax_bitmap = nullptr;
uint16_t parallax_origin[2];

int32_t cells_left = 0;
int32_t scroll_x = 0;
int32_t max_scroll_x = 0;
uint8_t training_mode = 0;
uint8_t restart_pending = 0;
uint8_t banner_state = BANNER_DONE;
uint8_t jump_latch = 0;

signed char easy_mode = 0;

void free_animation_lists()
{
    while (paint_nodes) {
        // The link is read before its node is freed.
        PaintNode *next = paint_nodes->next;
        std::free(paint_nodes);
        paint_nodes = next;
    }
    while (sparkle_bursts) {
        SparkleBurst *next = sparkle_bursts->next;
        std::free(sparkle_bursts);
        sparkle_bursts = next;
    }
}

void free_play_resources()
{
    // The sub-bitmap goes before its parent.
    if (house_bitmap)
        destroy_bitmap(house_bitmap);
    if (play_area)
        destroy_bitmap(play_area);
    if (back_buffer)
        destroy_bitmap(back_buffer);
    house_bitmap = play_area = back_buffer = nullptr;
    if (house_map)
        std::free(house_map);
    house_map = nullptr;
    // Goes to 0 with the map; map_cell_count keeps its old value.
    map_capacity = 0;
    // The floor tiles are sub-bitmaps of "obj.dat"'s sheets.
    if (unpainted_tile) {
        // One test covers both tiles, so they must be created together.
        destroy_bitmap(unpainted_tile);
        destroy_bitmap(painted_tile);
    }
    unpainted_tile = painted_tile = nullptr;
    free_animation_lists();
}
