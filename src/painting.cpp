/*
 * Turns the painter's movement into painted floor. track_occupied_cells finds the cells his box
 * has left and queues them in paint_nodes; update_paint_animations grows their squares in
 * house_bitmap and, at the end, updates the map and the count of cells left and spawns sparkles.
 * update_sparkles draws these into play_area, which has to happen after the house is copied there,
 * or the copy would cover them.
 */
#include "painting.h"

#include <allegro.h>
#include <cstdlib>

#include "data.h"
#include "memory.h"
#include "play_state.h"
#include "stages/stages.h"
#include "sound.h"
#include "stage_builder.h"

namespace {

// A paint animation runs from timer 5 down to 0: six squares of 8 to 48 pixels.
enum { PAINT_START_TIMER = 5, PAINT_GROWTH = 8, PAINT_INSET = 4, PAINT_SHADED_FROM = 2 };
enum { PAINT_POINTS = 5 };
enum { SHADING_ALPHA = 128 };

// Sparkles: four sets of four pictures; each shows 14 frames after waiting up to
// 25 ticks, at a corner up to 7 pixels outside its cell.
enum {
    SPARKLE_SETS = 4, SPARKLE_SET_SIZE = 4,
    SPARKLE_DELAY_RANGE = 25, SPARKLE_OVERHANG = 7,
    SPARKLE_FRAMES = 14, SPARKLE_RISING_FRAMES = 7
};

bool is_unpainted(unsigned char v)
{
    return v >= CELL_UNPAINTED && v < CELL_PAINTED;
}

} // namespace

void cells_under_box(int x, int y, uint16_t cells[4])
{
    // Cells are numbered down the columns: column * MAP_ROWS + row. With 48-pixel tiles, x = 48
    // gives left and right 1, while x = 50 gives 1 and 97 / 48 = 2. Negative places would round
    // towards zero and give the wrong cell.
    int left = x / TILE_SIZE, right = (x + TILE_SIZE - 1) / TILE_SIZE;
    int top = y / TILE_SIZE, bottom = (y + TILE_SIZE - 1) / TILE_SIZE;
    cells[0] = uint16_t(left * MAP_ROWS + top);
    cells[1] = uint16_t(right * MAP_ROWS + top);
    cells[2] = uint16_t(left * MAP_ROWS + bottom);
    cells[3] = uint16_t(right * MAP_ROWS + bottom);
}

void track_occupied_cells(unsigned char leaving)
{
    // Zero stands for no cell, so with `leaving` set the old cells all count as left. This relies
    // on cell 0 not being floor.
    uint16_t now[4] = {0, 0, 0, 0};
    if (!leaving)
        cells_under_box(player.x, player.y, now);
    for (int i = 0; i < 4; i++) {
        uint16_t old = player.occupied[i];
        bool still_under = old == now[0] || old == now[1] || old == now[2] || old == now[3];
        // Two corners can share a cell; start_paint_animation drops the second request.
        if (!still_under && is_unpainted(house_map[old]))
            start_paint_animation(old, PAINT_KIND_PAINT);
        player.occupied[i] = now[i];
    }
}

void start_paint_animation(uint16_t cell, signed char kind)
{
    // The map changes only when the animation ends, so a cell can come up again meanwhile; this
    // search keeps it from being queued and scored twice.
    for (PaintNode *n = paint_nodes; n; n = n->next) {
        if (n->cell == cell)
            return;
    }
    PaintNode *node = static_cast<PaintNode *>(malloc_checked(sizeof(PaintNode)));
    node->cell = cell;
    node->timer = PAINT_START_TIMER;
    node->kind = kind;
    node->next = paint_nodes;
    paint_nodes = node;
    // Integer division: 5 points, or 5 / 2 = 2 with easy_mode at 1.
    if (house_map[cell] > CELL_TAKEN && !training_mode)
        score += PAINT_POINTS / (easy_mode + 1);
}

void update_paint_animations()
{
    bool painted = false;
    PaintNode **link = &paint_nodes;
    // `link` is the address of the pointer that leads to the current node, so the first node is
    // unlinked like any other.
    while (PaintNode *n = *link) {
        int t = n->timer;
        int column = n->cell / MAP_ROWS, row = n->cell % MAP_ROWS;
        // At t = 5 the square is 8 wide at offset 20, at t = 3 it is 24 at 12, and at t = 0 it
        // fills the cell, so it stays centred.
        int side = (PAINT_START_TIMER + 1 - t) * PAINT_GROWTH, offset = PAINT_INSET * t;
        BITMAP *tile = n->kind == PAINT_KIND_PAINT ? painted_tile : unpainted_tile;
        blit(tile, house_bitmap, offset, offset, column * TILE_SIZE + offset, row * TILE_SIZE + offset, side,
             side);
        // The copied tile covers the shading, so it is drawn again over the three largest squares.
        // Allegro's blender is global, hence the return to STANDING_ALPHA.
        if (t <= PAINT_SHADED_FROM) {
            set_trans_blender(0, 0, 0, SHADING_ALPHA);
            draw_wall_shading(n->cell);
            set_trans_blender(0, 0, 0, STANDING_ALPHA);
        }
        if (t > 0) {
            n->timer--;
            link = &n->next;
            continue;
        }
        if (n->kind == PAINT_KIND_PAINT) {
            spawn_sparkles(n->cell);
            if (house_map[n->cell] > CELL_TAKEN) {
                // Adding the distance keeps the floor's variant: CELL_UNPAINTED + 3 becomes
                // CELL_PAINTED + 3.
                house_map[n->cell] += CELL_PAINTED - CELL_UNPAINTED;
                cells_left--;
                painted = true;
            } else {
                house_map[n->cell] = CELL_PAINTED; // a taken item: painted over, not counted
            }
        } else {
            cells_left++;
        }
        *link = n->next;
        std::free(n);
    }
    // One sound a tick, however many cells were finished.
    if (painted)
        play_effect(SFX_PAINT, 0);
}

void spawn_sparkles(uint16_t cell)
{
    int column = cell / MAP_ROWS, row = cell % MAP_ROWS;
    SparkleBurst *b = static_cast<SparkleBurst *>(malloc_checked(sizeof(SparkleBurst)));
    b->next = sparkle_bursts;
    sparkle_bursts = b;
    for (int i = 0; i < SPARKLES_PER_BURST; i++) {
        b->frame[i] = 0;
        b->variant[i] = (std::rand() % SPARKLE_SETS) * SPARKLE_SET_SIZE;
        // `delay` is also the sparkle's state: above 1 it waits, at 1 it shows, at 0 it is over.
        b->delay[i] = std::rand() % SPARKLE_DELAY_RANGE + 1;
        b->x[i] = column * TILE_SIZE + std::rand() % TILE_SIZE - SPARKLE_OVERHANG;
        b->y[i] = row * TILE_SIZE + std::rand() % TILE_SIZE - SPARKLE_OVERHANG;
    }
    b->delay[0] = 1; // the first shows at once
    // Each of these three drops out half the time, so three to six of the six sparkles appear.
    for (int i = 2; i <= 4; i++) {
        if (std::rand() & 1)
            b->delay[i] = 0; // left out
    }
}

void update_sparkles()
{
    SparkleBurst **link = &sparkle_bursts;
    while (SparkleBurst *b = *link) {
        int finished = 0;
        for (int i = 0; i < SPARKLES_PER_BURST; i++) {
            // A sparkle that ends in this tick is counted in the next, so the burst is freed one
            // tick after its last picture.
            if (b->delay[i] == 0) {
                finished++;
            } else if (b->delay[i] > 1) {
                b->delay[i]--;
            } else {
                // f = 7 gives picture 3, f = 8 gives 6 - 4 = 2 and f = 13 gives 6 - 6 = 0.
                int f = b->frame[i];
                // pictures 0, 0, 1, 1, 2, 2, 3, 3, then back down: 2, 2, 1, 1, 0, 0
                int k = f <= SPARKLE_RISING_FRAMES ? f / 2 : SPARKLE_FRAMES / 2 - 1 - f / 2;
                draw_sprite(play_area, object_bitmap(OBJ_SPARKLES + b->variant[i] + k), b->x[i] - scroll_x,
                            b->y[i]);
                if (++b->frame[i] == SPARKLE_FRAMES)
                    b->delay[i] = 0;
            }
        }
        if (finished == SPARKLES_PER_BURST) {
            *link = b->next;
            std::free(b);
        } else {
            link = &b->next;
        }
    }
}
