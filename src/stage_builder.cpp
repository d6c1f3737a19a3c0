#include "stage_builder.h"

#include <allegro.h>
#include <cstdlib>
#include <ctime>

#include "data.h"
#include "memory.h"
#include "play_state.h"
#include "settings.h"
#include "stages/stages.h"
#include "text.h"

namespace {

// A gap without the far layer: light dots, and now and then a decoration.
enum {
    GAP_DOTS = 10,
    DOT_LIGHTEST_RANGE = 76, // each colour component is 180 to 255
    DOT_DARKEST = 180,
    DECORATION_ONE_IN = 3,
    DECORATION_COUNT = 10
};

// The walls' shading is drawn at this alpha.
enum { SHADING_ALPHA = 128 };

// The far layer is drawn at a quarter of the house's horizontal scale; a gap
// column at house x needs layer columns up to x / 4 + 443.
enum { PARALLAX_SCALE = 4, PARALLAX_REACH = 444 };

// Where the flyers start: away from the end walls, heading somewhere 96 to 479
// pixels to one side.
enum { FLYER_MARGIN = 48, FLYER_MIN_TRIP = 96, FLYER_TRIP_RANGE = 384, FLYER_TOP_RANGE = 288 };

// The fixed parts of the head-up display.
enum {
    TRAINING_MARK_X = 5, TRAINING_MARK_Y = 5,
    STAGE_LABEL_X = 16, STAGE_LABEL_Y = 6,
    STAGE_NUMBER_X_SPANISH = 176, STAGE_NUMBER_X_ENGLISH = 208,
    SCORE_LABEL_X = 304, SCORE_LABEL_Y = 6,
    LIVES_ICON_X = 26, LIVES_ICON_Y = 388,
    CELLS_ICON_X = 432, CELLS_ICON_Y = 406,
    CELLS_COLON_X = 480, CELLS_COLON_Y = 414
};

// After a start the enemies stay hidden for this many ticks, then appear.
enum { ENEMY_APPEAR_TICKS = 70 };

const uint16_t FIRST_INNER_CELL = MAP_ROWS;

bool is_gap_or_block(unsigned char v)
{
    return v == CELL_GAP || v == CELL_BLOCK;
}

int house_width()
{
    return house_bitmap->w;
}

// Ten light dots and perhaps a decoration over the 48 x 48 square at (x, y).
void draw_gap_dots(BITMAP *bitmap, int x, int y)
{
    for (int i = 0; i < GAP_DOTS; i++) {
        int b = std::rand() % DOT_LIGHTEST_RANGE + DOT_DARKEST;
        int g = std::rand() % DOT_LIGHTEST_RANGE + DOT_DARKEST;
        int r = std::rand() % DOT_LIGHTEST_RANGE + DOT_DARKEST;
        int yy = std::rand() % TILE_SIZE;
        int xx = std::rand() % TILE_SIZE;
        putpixel(bitmap, x + xx, y + yy, makecol(r, g, b));
    }
    if (std::rand() % DECORATION_ONE_IN == 0) {
        BITMAP *p = object_bitmap(OBJ_DECORATIONS + std::rand() % DECORATION_COUNT);
        int yy = std::rand() % TILE_SIZE;
        int xx = std::rand() % TILE_SIZE;
        draw_sprite(bitmap, p, x + xx - p->w / 2, y + yy - p->h / 2);
    }
}

// The map and the house bitmap are kept from the last build when the stage's
// allocation is the same size.
void size_house(StageShape shape)
{
    if (map_capacity == shape.raw)
        return;
    map_capacity = shape.raw;
    house_map = static_cast<unsigned char *>(house_map ? realloc_checked(house_map, shape.raw)
                                                       : malloc_checked(shape.raw));
    if (house_bitmap)
        destroy_bitmap(house_bitmap);
    house_bitmap = create_bitmap_checked(shape.count / MAP_ROWS * TILE_SIZE, PLAY_AREA_HEIGHT);
}

// Each belt of rows 1 and 5 gets its direction from the stage's mask, in the
// order in which the belts are found: column by column, row 1 before row 5.
void find_conveyors(uint8_t mask)
{
    conveyor_offset = 0;
    conveyor_count = 0;
    for (int32_t &d : conveyor_dirs)
        d = 0;
    unsigned m = mask;
    for (int i = FIRST_INNER_CELL + 1; i < map_cell_count - MAP_ROWS; i += MAP_ROWS) {
        bool upper = house_map[i] == CELL_CONVEYOR;
        if (upper)
            conveyor_count++;
        if (house_map[i + 4] == CELL_CONVEYOR) {
            if (m & 1)
                conveyor_dirs[conveyor_count] = 1; // the row-5 belt carries left
            else if (upper)
                conveyor_dirs[conveyor_count - 1] = 1; // the row-1 belt carries left
            conveyor_count++;
            m >>= 1;
        }
    }
}

// The stage's own bombs fill the slots from 0; the slots after them keep the
// cell they held, but only the first bomb_count slots can be armed.
void find_traps_and_bombs()
{
    trap_count = 0;
    trap_phase = 0;
    for (int32_t &s : bomb_states)
        s = 0;
    int n = 0;
    for (int i = FIRST_INNER_CELL; i < map_cell_count - MAP_ROWS; i++) {
        if (house_map[i] == CELL_TRAP)
            trap_count++;
        else if (house_map[i] == CELL_BOMB && n < MAX_BOMBS)
            bomb_cells[n++] = uint16_t(i);
    }
    bomb_count = n;
}

void take_floor_tiles(int s)
{
    if (unpainted_tile) {
        destroy_bitmap(unpainted_tile);
        destroy_bitmap(painted_tile);
    }
    int tx = (s % 10) * TILE_SIZE, ty = (s / 10) * TILE_SIZE;
    unpainted_tile = create_sub_bitmap_checked(object_bitmap(OBJ_UNPAINTED_TILES), tx, ty, TILE_SIZE, TILE_SIZE);
    painted_tile = create_sub_bitmap_checked(object_bitmap(OBJ_PAINTED_TILES), tx, ty, TILE_SIZE, TILE_SIZE);
}

// The far layer covers the box of all the house's gaps at a quarter of the
// horizontal scale, filled with gap dots; stages without gaps have none.
void build_parallax_layer()
{
    if (parallax_bitmap)
        destroy_bitmap(parallax_bitmap);
    parallax_bitmap = nullptr;
    bool found = false;
    int top = 0, bottom = 0, right = 0;
    int cell = 0;
    for (int x = 0; x < house_width(); x += TILE_SIZE) {
        bool column_has_gap = false;
        for (int y = 0; y < PLAY_AREA_HEIGHT; y += TILE_SIZE, cell++) {
            if (!is_gap_or_block(house_map[cell]))
                continue;
            if (!found) {
                found = true;
                parallax_origin[0] = uint16_t(x / PARALLAX_SCALE);
                top = bottom = y;
            } else {
                top = y < top ? y : top;
                bottom = y > bottom ? y : bottom;
            }
            if (!column_has_gap) {
                column_has_gap = true;
                right = x / PARALLAX_SCALE + PARALLAX_REACH;
            }
        }
    }
    if (!found)
        return;
    parallax_origin[1] = uint16_t(top);
    parallax_bitmap = create_bitmap_checked(right - parallax_origin[0], bottom - top + TILE_SIZE);
    clear_bitmap(parallax_bitmap);
    for (int lx = 0; lx < parallax_bitmap->w; lx += TILE_SIZE)
        for (int ly = 0; ly < parallax_bitmap->h; ly += TILE_SIZE)
            draw_gap_dots(parallax_bitmap, lx, ly);
}

// Gaps show the far layer through the mask colour, or dots of their own that
// are the same at every build of the stage. A block's cell becomes a gap with
// the block standing in it.
void draw_gaps_and_place_blocks(int s)
{
    block_count = 0;
    std::srand(unsigned(s));
    int cell = 0;
    for (int x = 0; x < house_width(); x += TILE_SIZE) {
        for (int y = 0; y < PLAY_AREA_HEIGHT; y += TILE_SIZE, cell++) {
            if (!is_gap_or_block(house_map[cell]))
                continue;
            if (parallax_enabled)
                rectfill(house_bitmap, x, y, x + TILE_SIZE - 1, y + TILE_SIZE - 1, makecol(255, 0, 255));
            else
                draw_gap_dots(house_bitmap, x, y);
            if (house_map[cell] == CELL_BLOCK && block_count < MAX_BLOCKS) {
                house_map[cell] = CELL_GAP;
                int b = block_count++;
                blocks.x[b] = blocks.start_x[b] = x;
                blocks.y[b] = blocks.start_y[b] = y;
                blocks.dir[b] = BLOCK_IDLE;
                blocks.voice[b] = -1;
            }
        }
    }
}

// Floor, walls and items, each with the shading its walls cast (walls and gaps
// get none).
void draw_cells(BITMAP *wall_tile)
{
    set_trans_blender(0, 0, 0, SHADING_ALPHA);
    int cell = 0;
    for (int x = 0; x < house_width(); x += TILE_SIZE) {
        for (int y = 0; y < PLAY_AREA_HEIGHT; y += TILE_SIZE, cell++) {
            unsigned char v = house_map[cell];
            BITMAP *picture = nullptr;
            if (v == CELL_FLOOR) {
                house_map[cell] = v = CELL_UNPAINTED;
                picture = unpainted_tile;
            } else if (v == CELL_WALL) {
                picture = wall_tile;
            } else if (v != CELL_GAP) {
                picture = object_bitmap(OBJ_CELL_PICTURES + v - CELL_TRAP);
            }
            if (picture)
                blit(picture, house_bitmap, 0, 0, x, y, TILE_SIZE, TILE_SIZE);
            if (v > CELL_GAP)
                draw_wall_shading(uint16_t(cell));
        }
    }
    set_trans_blender(0, 0, 0, STANDING_ALPHA);
}

void place_flyers()
{
    int w = house_width();
    for (int i = easy_mode; i <= 1; i++) {
        flyers.frame[i] = std::rand() % 2;
        int x = std::rand() % (w - 2 * FLYER_MARGIN) + FLYER_MARGIN;
        int trip = std::rand() % FLYER_TRIP_RANGE + FLYER_MIN_TRIP;
        int sign = (std::rand() & 1) ? -1 : 1;
        int target = x + sign * trip;
        if (target < 0)
            target = 0;
        if (target > w - TILE_SIZE)
            target = w - TILE_SIZE;
        int y = std::rand() % FLYER_TOP_RANGE;
        flyers.x[i] = x - x % 2;
        flyers.target_x[i] = target - target % 2;
        flyers.y[i] = flyers.target_y[i] = y - y % 2;
        flyers.counter[i] = std::rand() % 4;
    }
}

void draw_fixed_display(int s)
{
    clear_bitmap(back_buffer);
    if (training_mode) {
        draw_training_mark();
        bool spanish = language == LANGUAGE_SPANISH;
        draw_text(back_buffer, spanish ? "faseE0" : "stageE0", STAGE_LABEL_X, STAGE_LABEL_Y, 0);
        draw_number(back_buffer, s + 1, 2, spanish ? STAGE_NUMBER_X_SPANISH : STAGE_NUMBER_X_ENGLISH,
                    STAGE_LABEL_Y, 0);
        banner_state = BANNER_DONE;
    } else {
        banner_state = BANNER_PENDING;
    }
    draw_text(back_buffer, "ptsE0", SCORE_LABEL_X, SCORE_LABEL_Y, 0);
    draw_sprite(back_buffer, object_bitmap(OBJ_PLAYER_JUMP), LIVES_ICON_X, LIVES_ICON_Y);
    draw_sprite(back_buffer, object_bitmap(OBJ_CELLS_ICON), CELLS_ICON_X, CELLS_ICON_Y);
    draw_text(back_buffer, "E0", CELLS_COLON_X, CELLS_COLON_Y, 0);
}

} // namespace

StageShape stage_shape(uint16_t cell_bytes)
{
    StageShape shape;
    shape.raw = uint16_t(cell_bytes * 2 + 2 * MAP_ROWS);
    shape.count = shape.raw % MAP_ROWS == 0 ? shape.raw : uint16_t(shape.raw - 1);
    return shape;
}

int decode_stage_cells(const uint8_t *packed, uint16_t cell_bytes, unsigned char *map)
{
    int count = stage_shape(cell_bytes).count;
    int floor = 0;
    int i = 0;
    for (; i < FIRST_INNER_CELL; i++)
        map[i] = CELL_WALL;
    for (const uint8_t *b = packed; i < count - MAP_ROWS; b++, i += 2) {
        map[i] = *b >> 4;
        map[i + 1] = *b & 15;
        floor += (map[i] == CELL_FLOOR) + (map[i + 1] == CELL_FLOOR);
    }
    for (; i < count; i++)
        map[i] = CELL_WALL;
    return floor;
}

uint16_t stage_first_byte(int stage)
{
    return stage > 0 ? stage_table[stage - 1].cell_bytes : 0;
}

uint16_t stage_byte_count(int stage)
{
    return uint16_t(stage_table[stage].cell_bytes - stage_first_byte(stage));
}

void build_stage(int s)
{
    uint16_t bytes = stage_byte_count(s);
    StageShape shape = stage_shape(bytes);
    int tx = (s % 10) * TILE_SIZE, ty = (s / 10) * TILE_SIZE;
    BITMAP *wall_tile = create_sub_bitmap_checked(object_bitmap(OBJ_WALL_TILES), tx, ty, TILE_SIZE, TILE_SIZE);
    map_cell_count = shape.count;
    size_house(shape);
    clear_bitmap(house_bitmap);

    cells_left = decode_stage_cells(stage_cells + stage_first_byte(s), bytes, house_map);
    find_conveyors(stage_table[s].conveyor_mask);
    find_traps_and_bombs();
    take_floor_tiles(s);
    if (parallax_enabled)
        build_parallax_layer();
    draw_gaps_and_place_blocks(s);
    draw_cells(wall_tile);
    destroy_bitmap(wall_tile);
    std::srand(unsigned(std::time(nullptr)));

    for (int32_t &status : enemies.status)
        status = ENEMY_ALIVE;
    place_flyers();
    restart_pending = 1;
    max_scroll_x = house_width() - PLAY_AREA_WIDTH;
    free_animation_lists();
    power_up = POWER_NONE;
    letter_memory = 0;
    power_up_timer = 0;
    draw_fixed_display(s);
}

void draw_training_mark()
{
    textprintf_ex(back_buffer, font, TRAINING_MARK_X, TRAINING_MARK_Y, -1, -1, "T");
}

void draw_wall_shading(uint16_t cell)
{
    int row = cell % MAP_ROWS, column = cell / MAP_ROWS;
    int s = 0;
    if (row != 0) {
        if (house_map[cell - 1] == CELL_WALL)
            s = 1;
        if (house_map[cell - MAP_ROWS - 1] == CELL_WALL)
            s += 2;
    } else {
        s = 3; // the top row is shaded as if walls lay above it
    }
    if (house_map[cell - MAP_ROWS] == CELL_WALL)
        s += 4;
    if (s == 7)
        s = 5;
    if (s != 0)
        draw_trans_sprite(house_bitmap, object_bitmap(OBJ_WALL_SHADING - 1 + s), column * TILE_SIZE,
                          row * TILE_SIZE);
}

void start_stage(int s)
{
    player.facing = DIR_RIGHT;
    player.frame = 0;
    player.x = START_X;
    player.y = START_Y;
    player.step = 0;
    player.timer = 0;
    player.slide = 0;
    player.foot = 1;
    player.state = PLAYER_WALK;
    for (uint16_t &c : player.occupied)
        c = START_CELL;
    caught_in_air = 0;
    scroll_x = 0;

    for (int b = 0; b < MAX_BLOCKS; b++) {
        blocks.x[b] = blocks.start_x[b];
        blocks.y[b] = blocks.start_y[b];
        blocks.dir[b] = BLOCK_IDLE;
        blocks.voice[b] = -1;
    }

    enemy_count = 0;
    enemy_appear_timer = ENEMY_APPEAR_TICKS;
    int first = s > 0 ? stage_table[s - 1].enemy_records : 0;
    int k = 0;
    for (int r = first; r < stage_table[s].enemy_records && k < MAX_ENEMIES; r++) {
        const EnemySpawn &e = stage_enemies[r];
        if (easy_mode && e.type > 99)
            continue;
        enemy_count++;
        if (enemies.status[k] != ENEMY_ALIVE)
            enemies.status[k] = ENEMY_DEAD;
        enemies.kind[k] = e.row_kind & 15;
        int look = e.type > 99 ? e.type - 100 : e.type;
        enemies.sprite[k] = 2 * look + std::rand() % 2;
        if (enemies.kind[k] == ENEMY_BOUNCE || enemies.kind[k] == ENEMY_BOUNCE_CHASE)
            enemies.dir[k] = (std::rand() % 2) * 2 + 1;
        else
            enemies.dir[k] = std::rand() % 4;
        enemies.facing_right[k] = enemies.dir[k] == DIR_UP || enemies.dir[k] == DIR_RIGHT;
        enemies.x[k] = e.column * TILE_SIZE;
        enemies.y[k] = (e.row_kind >> 4) * TILE_SIZE;
        enemies.anim[k] = 0;
        k++;
    }
    restart_pending = 0;
}
