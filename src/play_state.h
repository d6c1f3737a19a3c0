// Everything that describes a game in progress: the house map of the current
// stage, the painter, the enemies, the flyers, the blocks, the bombs, the belts,
// the trap floors, the two animation lists, the bitmaps of the play screen, the
// score and lives, and the flags of the play loop. One instance of each.
//
// Positions are house pixels: x from the left edge of column 0, y from the top
// of row 0. A cell is addressed by its house_map index, column * 7 + row.
#ifndef WETPAINT_PLAY_STATE_H
#define WETPAINT_PLAY_STATE_H

#include <cstdint>

struct BITMAP;

enum {
    TILE_SIZE = 48,
    MAP_ROWS = 7,
    PLAY_AREA_WIDTH = 576,
    PLAY_AREA_HEIGHT = 336,
    MAX_ENEMIES = 20,
    FLYER_COUNT = 2,
    MAX_BLOCKS = 3,
    MAX_BOMBS = 3,
    MAX_CONVEYORS = 16,
    START_LIVES = 5,
    POWER_UP_TICKS = 1320,
    STAGE_CLEAR_TICKS = 450
};

// Cell values of play, beside the stored ones (CELL_WALL to CELL_CONVEYOR).
enum {
    CELL_TAKEN = 19,     // a picked-up item or an exploded bomb, painted over without counting
    CELL_UNPAINTED = 20, // floor still to paint (tests accept 20 to 23)
    CELL_PAINTED = 24    // painted floor (tests accept everything above 23)
};

enum { DIR_UP = 0, DIR_RIGHT = 1, DIR_DOWN = 2, DIR_LEFT = 3 };

enum {
    PLAYER_WALK = 0,
    PLAYER_CROUCH = 1,
    PLAYER_JUMP = 2,
    PLAYER_LAND = 3,
    PLAYER_FALL = 4,
    PLAYER_DIE = 5,
    PLAYER_LIFT = 6
};

enum { POWER_NONE = 0, POWER_FREEZE = 1, POWER_HUNTER = 2, POWER_SHIELD = 3 };

// How an enemy moves; the index into enemy_move_handlers.
enum {
    ENEMY_BOUNCE = 0,
    ENEMY_BOUNCE_CHASE = 1,
    ENEMY_WANDER = 2,
    ENEMY_WANDER_LUNGE = 3,
    ENEMY_CHASE = 4,
    ENEMY_CHASE_LUNGE = 5
};

enum { ENEMY_ALIVE = 0, ENEMY_DYING = 1, ENEMY_DEAD = 2 };

enum { BLOCK_IDLE = 4 };   // a block's dir while it stands still
enum { LUNGE_FLAG = 4 };   // added to an enemy's dir after an extra step toward the painter

enum { BANNER_DONE = 0, BANNER_SHOW = 1, BANNER_PENDING = 2 };

enum { PAINT_KIND_UNPAINT = 0, PAINT_KIND_PAINT = 1 };

// The player's start cell: column 3, row 4.
enum { START_CELL = 25, START_X = 144, START_Y = 192 };

// ---- The house map ----
extern unsigned char *house_map;
extern uint16_t map_cell_count;
extern uint16_t map_capacity;

// ---- The painter ----
struct Player {
    int32_t state;
    int32_t facing;
    int32_t frame;  // -1, 0 or +1: the walking picture
    int32_t foot;   // the foot of the next step; the lift's phase while riding
    int32_t x, y;   // top-left of the 48 x 48 box; always even
    int32_t step;   // 0 at rest, 1 to 7 inside a 16-pixel step
    uint8_t timer;
    uint8_t slide;  // a pending push: direction in the high nibble, ticks left in the low
    uint16_t occupied[4];
};
extern Player player;

extern int32_t power_up;
extern int16_t power_up_timer;
extern int32_t letter_memory;
extern int32_t lives;
extern int32_t score;
extern int32_t caught_in_air;

// ---- Enemies: one array per field, slot i is entry i of each ----
struct Enemies {
    int32_t status[MAX_ENEMIES];
    int32_t dir[MAX_ENEMIES];
    int32_t sprite[MAX_ENEMIES];
    int32_t facing_right[MAX_ENEMIES];
    int32_t kind[MAX_ENEMIES];
    int32_t x[MAX_ENEMIES];
    int32_t y[MAX_ENEMIES];
    int32_t anim[MAX_ENEMIES];
};
extern Enemies enemies;
extern int32_t enemy_count;
extern int32_t enemy_appear_timer;

// ---- Flyers ----
struct Flyers {
    int32_t frame[FLYER_COUNT];
    int32_t x[FLYER_COUNT];
    int32_t y[FLYER_COUNT];
    int32_t target_x[FLYER_COUNT];
    int32_t target_y[FLYER_COUNT];
    int32_t counter[FLYER_COUNT];
};
extern Flyers flyers;
extern uint8_t flyer_shadows_drawn;

// ---- Blocks ----
struct Blocks {
    int32_t x[MAX_BLOCKS];
    int32_t y[MAX_BLOCKS];
    int32_t start_x[MAX_BLOCKS];
    int32_t start_y[MAX_BLOCKS];
    int32_t dir[MAX_BLOCKS];
    int32_t voice[MAX_BLOCKS];
};
extern Blocks blocks;
extern int32_t block_count;
extern int32_t blocks_pending;

// ---- Bombs, belts and trap floors ----
extern uint16_t bomb_cells[MAX_BOMBS];
extern int32_t bomb_states[MAX_BOMBS];
// How many of the slots hold a bomb of this stage (the others keep the cells of
// an earlier stage and are never armed).
extern int32_t bomb_count;
extern int32_t conveyor_count;
extern int32_t conveyor_offset;
extern int32_t conveyor_dirs[MAX_CONVEYORS];
extern int32_t trap_count;
extern int16_t trap_phase;
extern int32_t trap_phase_step;

// ---- The two animation lists, newest first ----
struct PaintNode {
    uint16_t cell;
    int32_t timer;
    int32_t kind;
    PaintNode *next;
};
extern PaintNode *paint_nodes;

enum { SPARKLES_PER_BURST = 6 };
struct SparkleBurst {
    int32_t frame[SPARKLES_PER_BURST];
    int32_t variant[SPARKLES_PER_BURST];
    int32_t delay[SPARKLES_PER_BURST];
    int32_t x[SPARKLES_PER_BURST];
    int32_t y[SPARKLES_PER_BURST];
    SparkleBurst *next;
};
extern SparkleBurst *sparkle_bursts;

// Frees every node of both lists and leaves them empty.
void free_animation_lists();

// ---- The bitmaps of the play screen ----
extern BITMAP *back_buffer;
extern BITMAP *play_area;
extern BITMAP *house_bitmap;
extern BITMAP *unpainted_tile;
extern BITMAP *painted_tile;
extern BITMAP *parallax_bitmap;
extern uint16_t parallax_origin[2];

// ---- The play loop ----
extern int32_t cells_left;
extern int32_t scroll_x;
extern int32_t max_scroll_x;
extern uint8_t training_mode;
extern uint8_t restart_pending;
extern uint8_t banner_state;
extern uint8_t jump_latch;

// 0 for a normal game, 1 for an easy one; points are divided by easy_mode + 1.
extern signed char easy_mode;

// What the last game left for shut-down: the house bitmap, the play area and
// the back buffer (the sub-bitmap before its parent), the house map, the two
// floor tiles (sub-bitmaps of "obj.dat"'s sheets, so this runs before that file
// is unloaded) and both animation lists. What is absent is skipped; everything
// is none afterwards.
void free_play_resources();

#endif
