#include "devices.h"

#include <allegro.h>

#include "data.h"
#include "painting.h"
#include "sound.h"
#include "stages/stages.h"

namespace {

// ---- Belts ----
// The belt picture repeats every 48 pixels and runs 2 pixels a tick.
enum { BELT_SPEED = 2 };
// The scan for belts starts at column 1, row 1; from a belt it jumps 3 cells
// (row 1 to row 4 of the same column, row 5 to row 1 of the next).
enum { FIRST_BELT_CELL = MAP_ROWS + 1, BELT_SCAN_SKIP = 3 };
// A belt pushes a painter within this many pixels of its cell, both bounds
// inclusive, for 8 ticks of 2 pixels.
enum { BELT_REACH_X = 32, BELT_REACH_Y = 16, PUSH_TICKS = 8 };

// ---- The trap floor ----
// Its glow runs through phases 0 to 7 and back; in 3 and 4 nothing glows.
enum { TRAP_LAST_PHASE = 7, TRAP_FIRST_DARK_PHASE = 3, TRAP_LAST_DARK_PHASE = 4 };
// The glow's alpha by phase, strongest at both ends.
const int TRAP_GLOW_ALPHAS[TRAP_LAST_PHASE + 1] = {140, 120, 100, 0, 0, 100, 120, 140};

// ---- Blocks ----
// A block slides 2 pixels a tick; a push is marked by 100 added to its voice
// until it moves (99: pushed, and it had no sound).
enum { BLOCK_SPEED = 2, BLOCK_PUSH_MARK = 100, BLOCK_PUSHED = 99 };
// The painter rides a block while his box lies less than this far from it.
enum { RIDE_REACH = 32 };
// The lowest row a block can stand in.
enum { LOWEST_ROW_Y = PLAY_AREA_HEIGHT - TILE_SIZE };
const int BLOCK_STEP_X[4] = {0, BLOCK_SPEED, 0, -BLOCK_SPEED};
const int BLOCK_STEP_Y[4] = {-BLOCK_SPEED, 0, BLOCK_SPEED, 0};

// ---- Bombs ----
// A bomb's timeline, by the tick its state names: the warning's glows spread
// from the bomb, the fuse burns down through three pictures with a sound at
// the start of each, the blast lasts 20 ticks, and the call after it puts the
// slot back to idle.
enum {
    BOMB_WARNING_LAST = 15,
    BOMB_FUSE_LAST = 110,
    BOMB_BLAST_FIRST = 111,
    BOMB_BLAST_LAST = 130,
    BOMB_UNDERLAY_LAST = 126, // the last fuse picture lies under the blast until here
};
enum { BOMB_LAST_FUSE_PICTURE = OBJ_BOMB + 2 };
const int BOMB_FUSE_SOUNDS[] = {16, 48, 80};
// The warning's glows move out 3 pixels a tick and grow 17 more opaque.
enum { BOMB_GLOW_SPREAD = 3, BOMB_GLOW_ALPHA_STEP = 17 };
// The fuse's picture changes every 32 ticks, the blast's every 4.
enum { BOMB_FUSE_PICTURE_TICKS = 32, BOMB_BLAST_FRAME_TICKS = 4 };
// The blast reaches a box that overlaps the 3 x 3 cells round the bomb.
enum { BLAST_REACH = 2 * TILE_SIZE };
enum { BLAST_POINTS = 500 };

int cell_x(int cell)
{
    return cell / MAP_ROWS * TILE_SIZE;
}

int cell_y(int cell)
{
    return cell % MAP_ROWS * TILE_SIZE;
}

uint8_t slide_of(int direction)
{
    return static_cast<uint8_t>(direction * 16 + PUSH_TICKS);
}

// The push of the belts found, for a painter who can be pushed.
uint8_t push_from(const uint16_t *cells, int n)
{
    if (player.state != PLAYER_WALK || (player.slide & 15) != 0)
        return 0;
    uint8_t push = 0;
    for (int j = 0; j < n; j++) {
        if (in_belt_push_zone(player.x, player.y, cells[j]))
            push = slide_of(conveyor_dirs[j] ? DIR_LEFT : DIR_RIGHT);
    }
    return push;
}

// A belt carrying left seems to run left: its window into the picture moves
// right, and the other way round.
void draw_belt(uint16_t cell, int carries_left)
{
    int source_x = carries_left ? conveyor_offset : TILE_SIZE - conveyor_offset;
    blit(object_bitmap(OBJ_CONVEYOR), house_bitmap, source_x, 0, cell_x(cell), cell_y(cell), TILE_SIZE,
         TILE_SIZE);
}

void draw_trap_glow()
{
    int picture = trap_glow_picture(trap_phase);
    if (picture < 0)
        return;
    set_trans_blender(0, 0, 0, trap_glow_alpha(trap_phase));
    BITMAP *glow = object_bitmap(picture);
    int found = 0;
    for (int cell = 0; cell < map_cell_count && found < trap_count; cell++) {
        if (house_map[cell] != CELL_TRAP)
            continue;
        draw_trans_sprite(play_area, glow, cell_x(cell) - scroll_x, cell_y(cell));
        found++;
    }
    set_trans_blender(0, 0, 0, STANDING_ALPHA);
}

bool gap_at(int column, int row)
{
    int cell = column * MAP_ROWS + row;
    return column >= 0 && row >= 0 && row < MAP_ROWS && cell < map_cell_count && house_map[cell] == CELL_GAP;
}

// The cells that block i would enter with its next step are gaps: both of them
// when it stands between two cells across its way.
bool gaps_ahead(int i)
{
    int x = blocks.x[i], y = blocks.y[i];
    int left = x / TILE_SIZE, right = (x + TILE_SIZE - 1) / TILE_SIZE;
    int top = y / TILE_SIZE, bottom = (y + TILE_SIZE - 1) / TILE_SIZE;
    switch (blocks.dir[i]) {
    case DIR_UP:
        if (y <= 0)
            return false;
        return gap_at(left, (y - 1) / TILE_SIZE) && gap_at(right, (y - 1) / TILE_SIZE);
    case DIR_RIGHT:
        return gap_at((x + TILE_SIZE) / TILE_SIZE, top) && gap_at((x + TILE_SIZE) / TILE_SIZE, bottom);
    case DIR_DOWN:
        if (y >= LOWEST_ROW_Y)
            return false;
        return gap_at(left, (y + TILE_SIZE) / TILE_SIZE) && gap_at(right, (y + TILE_SIZE) / TILE_SIZE);
    case DIR_LEFT:
        return gap_at((x - 1) / TILE_SIZE, top) && gap_at((x - 1) / TILE_SIZE, bottom);
    default:
        return false;
    }
}

// Block j lies right against block i's side ahead and overlaps it across.
bool block_in_the_way(int i, int j)
{
    int x = blocks.x[i], y = blocks.y[i], xj = blocks.x[j], yj = blocks.y[j];
    bool across_x = x < xj + TILE_SIZE && x + TILE_SIZE > xj;
    bool across_y = y < yj + TILE_SIZE && y + TILE_SIZE > yj;
    switch (blocks.dir[i]) {
    case DIR_UP:
        return across_x && y == yj + TILE_SIZE;
    case DIR_RIGHT:
        return x + TILE_SIZE == xj && across_y;
    case DIR_DOWN:
        return across_x && y + TILE_SIZE == yj;
    case DIR_LEFT:
        return x == xj + TILE_SIZE && across_y;
    default:
        return false;
    }
}

bool painter_on_block(int i)
{
    int x = blocks.x[i], y = blocks.y[i];
    return player.x + RIDE_REACH > x && player.x < x + RIDE_REACH && player.y + RIDE_REACH > y &&
           player.y < y + RIDE_REACH;
}

// A block's sound may have ended and its slot gone to another effect since:
// the slot is stopped only while it still plays that sound.
void stop_block_sound(int slot, int effect)
{
    if (slot >= 0 && effect_in_slot(slot) == effect)
        stop_effect(slot);
}

// Starts a sound of block i. The slot it gets no longer holds the sound of any
// other block, which must then not stop it.
int start_block_sound(int i, int effect)
{
    int slot = play_effect(effect, 0);
    if (slot < 0)
        return -1;
    for (int j = 0; j < block_count; j++) {
        if (j == i)
            continue;
        if (blocks.voice[j] == slot)
            blocks.voice[j] = -1;
        else if (blocks.voice[j] == slot + BLOCK_PUSH_MARK)
            blocks.voice[j] = BLOCK_PUSHED;
    }
    return slot;
}

void move_block(int i)
{
    int d = blocks.dir[i];
    if (player.state == PLAYER_WALK && (player.slide & 15) == 0 && painter_on_block(i))
        player.slide = slide_of(d);
    blocks.x[i] += BLOCK_STEP_X[d];
    blocks.y[i] += BLOCK_STEP_Y[d];
    if (blocks.voice[i] >= BLOCK_PUSHED) {
        // The first move after a push: the stopping sound of the last slide
        // gives way to the sliding sound.
        if (blocks.voice[i] >= BLOCK_PUSH_MARK)
            stop_block_sound(blocks.voice[i] - BLOCK_PUSH_MARK, SFX_BLOCK_STOP);
        blocks.voice[i] = start_block_sound(i, SFX_BLOCK_SLIDE);
    }
}

void stop_block(int i)
{
    blocks.dir[i] = BLOCK_IDLE;
    if (blocks.voice[i] >= BLOCK_PUSHED) {
        // Pushed, but it could not move at all: no sound.
        blocks.voice[i] = -1;
        return;
    }
    stop_block_sound(blocks.voice[i], SFX_BLOCK_SLIDE);
    blocks.voice[i] = start_block_sound(i, SFX_BLOCK_STOP);
}

void draw_bomb_warning(int bx, int by, int s)
{
    BITMAP *glow = object_bitmap(OBJ_BOMB);
    set_trans_blender(0, 0, 0, BOMB_GLOW_ALPHA_STEP * s);
    for (int gx = -1; gx <= 1; gx++)
        for (int gy = -1; gy <= 1; gy++)
            draw_trans_sprite(play_area, glow, bx + BOMB_GLOW_SPREAD * s * gx - scroll_x,
                              by + BOMB_GLOW_SPREAD * s * gy);
    set_trans_blender(0, 0, 0, STANDING_ALPHA);
}

void draw_on_bomb_cells(int bx, int by, int picture)
{
    BITMAP *p = object_bitmap(picture);
    for (int gx = -1; gx <= 1; gx++)
        for (int gy = -1; gy <= 1; gy++)
            draw_sprite(play_area, p, bx + TILE_SIZE * gx - scroll_x, by + TILE_SIZE * gy);
}

void fuse_tick(int slot, int s, int bx, int by)
{
    for (int t : BOMB_FUSE_SOUNDS)
        if (s == t)
            play_effect(SFX_FUSE, 0);
    draw_on_bomb_cells(bx, by, OBJ_BOMB + (s - BOMB_WARNING_LAST) / BOMB_FUSE_PICTURE_TICKS);
    if (s == BOMB_FUSE_LAST) {
        // The bomb's cell is painted over from the next tick on and can arm
        // nothing more.
        uint16_t cell = bomb_cells[slot];
        house_map[cell] = CELL_TAKEN;
        start_paint_animation(cell, PAINT_KIND_PAINT);
    }
}

void blast_tick(int slot, int s, int bx, int by)
{
    if (s == BOMB_BLAST_FIRST)
        play_effect(SFX_EXPLOSION, 0);
    if (s <= BOMB_UNDERLAY_LAST)
        draw_on_bomb_cells(bx, by, BOMB_LAST_FUSE_PICTURE);
    draw_on_bomb_cells(bx, by, OBJ_EXPLOSION + (s - BOMB_BLAST_FIRST) / BOMB_BLAST_FRAME_TICKS);
    if (blast_catches(slot))
        stop_music();
}

} // namespace

// ---- Belts ----

int find_belt_cells(uint16_t cells[MAX_CONVEYORS])
{
    int n = 0;
    int cell = FIRST_BELT_CELL;
    while (n < conveyor_count && n < MAX_CONVEYORS) {
        while (cell < map_cell_count && house_map[cell] != CELL_CONVEYOR)
            cell++;
        if (cell >= map_cell_count)
            break;
        cells[n++] = static_cast<uint16_t>(cell);
        cell += BELT_SCAN_SKIP;
    }
    return n;
}

bool in_belt_push_zone(int x, int y, uint16_t cell)
{
    int cx = cell_x(cell), cy = cell_y(cell);
    return x >= cx - BELT_REACH_X && x <= cx + BELT_REACH_X && y >= cy - BELT_REACH_Y && y <= cy + BELT_REACH_Y;
}

uint8_t belt_push()
{
    uint16_t cells[MAX_CONVEYORS];
    int n = find_belt_cells(cells);
    return push_from(cells, n);
}

void update_conveyors()
{
    conveyor_offset += BELT_SPEED;
    if (conveyor_offset == TILE_SIZE)
        conveyor_offset = 0;
    uint16_t cells[MAX_CONVEYORS];
    int n = find_belt_cells(cells);
    uint8_t push = push_from(cells, n);
    if (push)
        player.slide = push;
    for (int j = 0; j < n; j++)
        draw_belt(cells[j], conveyor_dirs[j]);
}

// ---- The trap floor ----

int trap_glow_picture(int phase)
{
    if (phase < 0 || phase > TRAP_LAST_PHASE || (phase >= TRAP_FIRST_DARK_PHASE && phase <= TRAP_LAST_DARK_PHASE))
        return -1;
    return phase < TRAP_FIRST_DARK_PHASE ? OBJ_TRAP_GLOW : OBJ_TRAP_GLOW + 1;
}

int trap_glow_alpha(int phase)
{
    return phase < 0 || phase > TRAP_LAST_PHASE ? 0 : TRAP_GLOW_ALPHAS[phase];
}

bool advance_trap_floor()
{
    if (trap_phase < 0) {
        trap_phase++;
        return trap_phase == 0;
    }
    if (trap_phase == TRAP_LAST_PHASE)
        trap_phase_step = -1;
    if (trap_phase == 0)
        trap_phase_step = 1;
    trap_phase = static_cast<int16_t>(trap_phase + trap_phase_step);
    return false;
}

void update_trap_floor()
{
    if (trap_phase >= 0)
        draw_trap_glow();
    if (advance_trap_floor())
        play_effect(SFX_TRAP_SWITCH, 0);
}

// ---- Blocks ----

bool block_can_move(int i)
{
    if (!gaps_ahead(i))
        return false;
    for (int j = 0; j < block_count; j++)
        if (j != i && block_in_the_way(i, j))
            return false;
    return true;
}

void update_blocks()
{
    if (blocks_pending == 1) {
        blocks_pending = 0;
        for (int i = 0; i < block_count; i++) {
            if (blocks.dir[i] == BLOCK_IDLE)
                continue;
            if (block_can_move(i))
                move_block(i);
            else
                stop_block(i);
        }
    }
    for (int i = 0; i < block_count; i++)
        blit(object_bitmap(OBJ_BLOCK), play_area, 0, 0, blocks.x[i] - scroll_x, blocks.y[i], TILE_SIZE,
             TILE_SIZE);
}

// ---- Bombs ----

bool in_blast(uint16_t cell, int x, int y)
{
    int bx = cell_x(cell), by = cell_y(cell);
    return x > bx - BLAST_REACH && x < bx + BLAST_REACH && y > by - BLAST_REACH && y < by + BLAST_REACH;
}

bool blast_catches(int slot)
{
    uint16_t cell = bomb_cells[slot];
    bool caught = false;
    if (player.state == PLAYER_WALK && !training_mode && in_blast(cell, player.x, player.y)) {
        player.state = PLAYER_DIE;
        player.timer = 0;
        caught = true;
    }
    for (int i = 0; i < enemy_count && i < MAX_ENEMIES; i++) {
        if (enemies.status[i] != ENEMY_ALIVE || !in_blast(cell, enemies.x[i], enemies.y[i]))
            continue;
        enemies.status[i] = ENEMY_DYING;
        enemies.anim[i] = 0;
        if (!training_mode)
            score += BLAST_POINTS / (easy_mode + 1);
    }
    return caught;
}

void update_bomb(int32_t slot)
{
    if (slot < 0 || slot >= MAX_BOMBS)
        return;
    int s = bomb_states[slot];
    if (s <= 0)
        return;
    if (s > BOMB_BLAST_LAST) {
        bomb_states[slot] = 0; // spent
        return;
    }
    int bx = cell_x(bomb_cells[slot]), by = cell_y(bomb_cells[slot]);
    if (s <= BOMB_WARNING_LAST)
        draw_bomb_warning(bx, by, s);
    else if (s <= BOMB_FUSE_LAST)
        fuse_tick(slot, s, bx, by);
    else
        blast_tick(slot, s, bx, by);
    bomb_states[slot] = s + 1;
}
