#include "enemy_moves.h"

#include <cstdlib>

#include "play_state.h"
#include "stages/stages.h"

namespace {

// Every move is 2 pixels; an extra step toward the painter 2 more.
enum { ENEMY_SPEED = 2, LUNGE_STEP = 2 };

// The painter is in line with an enemy while his box lies less than a cell
// from the enemy's across the way.
enum { IN_LINE_REACH = TILE_SIZE };

// The wanderer draws rand() % 7 % 3: forward for 0, 3 and 6, each turn for two
// of the other four remainders.
enum { WANDER_DRAW_RANGE = 7, WANDER_OPTIONS = 3 };

// At a decision the chaser rates each way by the distance from the cell it
// leads to; a blocked way gets a value that never wins.
const int BLOCKED_WHILE_CHASING = 1000000;
const int BLOCKED_WHILE_FLEEING = -1;

// The walk counter runs 0 to 7; the picture changes when it passes 7.
enum { WALK_LAST_COUNT = 7 };

// Each way (DIR_*) as a step of one along the axes.
const int WAY_DX[4] = {0, 1, 0, -1};
const int WAY_DY[4] = {-1, 0, 1, 0};

// The cells no enemy enters: walls, gaps, lift pads and belts. A cell outside
// the map (only a changed stage file could lead an enemy there) counts as a wall.
bool cell_blocks_enemies(int cell)
{
    if (cell < 0 || cell >= map_cell_count)
        return true;
    unsigned char v = house_map[cell];
    return v == CELL_WALL || v == CELL_GAP || v == CELL_LIFT || v == CELL_CONVEYOR;
}

bool on_a_cell(int32_t slot)
{
    return enemies.x[slot] % TILE_SIZE == 0 && enemies.y[slot] % TILE_SIZE == 0;
}

int16_t cell_of_enemy(int32_t slot)
{
    return static_cast<int16_t>((enemies.x[slot] / TILE_SIZE) * MAP_ROWS + enemies.y[slot] / TILE_SIZE);
}

int turned_left(int dir)
{
    return dir == DIR_UP ? DIR_LEFT : dir - 1;
}

int turned_right(int dir)
{
    return dir == DIR_LEFT ? DIR_UP : dir + 1;
}

int reversed(int dir)
{
    return dir <= DIR_RIGHT ? dir + 2 : dir - 2;
}

void face_the_way(int32_t slot)
{
    if (enemies.dir[slot] == DIR_RIGHT)
        enemies.facing_right[slot] = 1;
    else if (enemies.dir[slot] == DIR_LEFT)
        enemies.facing_right[slot] = 0;
}

void step_the_way(int32_t slot)
{
    int d = enemies.dir[slot];
    enemies.x[slot] += WAY_DX[d] * ENEMY_SPEED;
    enemies.y[slot] += WAY_DY[d] * ENEMY_SPEED;
}

// A coordinate 2 more than a multiple of 4: an extra step ends on a multiple of 4.
bool halfway_to_four(int coordinate)
{
    return (coordinate / 2) % 2 != 0;
}

bool painter_walks()
{
    return player.state == PLAYER_WALK;
}

bool painter_in_row_band(int32_t slot)
{
    return player.y > enemies.y[slot] - IN_LINE_REACH && player.y < enemies.y[slot] + IN_LINE_REACH;
}

bool painter_in_column_band(int32_t slot)
{
    return player.x > enemies.x[slot] - IN_LINE_REACH && player.x < enemies.x[slot] + IN_LINE_REACH;
}

// The three ways an enemy may take from a cell: forward and the two turns,
// never back; blocked[] of each.
struct Options {
    int way[3];
    bool blocked[3];
    bool all_blocked() const { return blocked[0] && blocked[1] && blocked[2]; }
};

Options options_at(int16_t cell, const int (&ways)[3])
{
    Options o;
    for (int s = 0; s < 3; s++) {
        o.way[s] = ways[s];
        o.blocked[s] = is_enemy_move_blocked(cell, static_cast<signed char>(ways[s])) != 0;
    }
    return o;
}

// The wanderer's choice at a cell; after an extra step forward first.
void choose_wandering_way(int32_t slot, bool keep_forward)
{
    int dir = enemies.dir[slot];
    const int ways[3] = {dir, turned_left(dir), turned_right(dir)};
    Options o = options_at(cell_of_enemy(slot), ways);
    if (o.all_blocked()) {
        enemies.dir[slot] = reversed(dir);
        face_the_way(slot);
        return;
    }
    int choice;
    do {
        if (keep_forward) {
            choice = 0;
            keep_forward = false;
        } else {
            choice = std::rand() % WANDER_DRAW_RANGE % WANDER_OPTIONS;
        }
    } while (o.blocked[choice]);
    enemies.dir[slot] = o.way[choice];
    face_the_way(slot);
}

// The chaser's choice at a cell: the open way whose next cell lies nearest the
// painter (farthest under the hunter power); ties go by a random rotation.
void choose_chasing_way(int32_t slot)
{
    int dir = enemies.dir[slot];
    int k = std::rand() % 3;
    int ways[3];
    ways[k] = dir;
    ways[(k + 1) % 3] = turned_left(dir);
    ways[(k + 2) % 3] = turned_right(dir);
    Options o = options_at(cell_of_enemy(slot), ways);
    if (o.all_blocked()) {
        enemies.dir[slot] = reversed(dir);
        face_the_way(slot);
        return;
    }
    bool fleeing = power_up == POWER_HUNTER;
    int value[3];
    for (int s = 0; s < 3; s++) {
        if (o.blocked[s]) {
            value[s] = fleeing ? BLOCKED_WHILE_FLEEING : BLOCKED_WHILE_CHASING;
            continue;
        }
        int nx = enemies.x[slot] + WAY_DX[o.way[s]] * TILE_SIZE;
        int ny = enemies.y[slot] + WAY_DY[o.way[s]] * TILE_SIZE;
        value[s] = std::abs(player.x - nx) + std::abs(player.y - ny);
    }
    auto beats = [fleeing](int a, int b) { return fleeing ? a > b : a < b; };
    int best = beats(value[0], value[1]) ? 0 : 1;
    if (beats(value[2], value[best]))
        best = 2;
    enemies.dir[slot] = o.way[best];
    face_the_way(slot);
}

} // namespace

const EnemyMoveHandler enemy_move_handlers[ENEMY_KIND_COUNT] = {
    enemy_move_bounce,       // ENEMY_BOUNCE
    enemy_move_bounce_chase, // ENEMY_BOUNCE_CHASE
    enemy_move_wander,       // ENEMY_WANDER
    enemy_move_lunge,        // ENEMY_WANDER_LUNGE
    enemy_move_chase,        // ENEMY_CHASE
    enemy_move_lunge,        // ENEMY_CHASE_LUNGE
};

unsigned char is_enemy_move_blocked(int16_t cell, signed char way)
{
    int row = cell % MAP_ROWS;
    switch (way) {
    case DIR_UP:
        return row == 0 || cell_blocks_enemies(cell - 1);
    case DIR_DOWN:
        return row == MAP_ROWS - 1 || cell_blocks_enemies(cell + 1);
    case DIR_LEFT:
        return cell_blocks_enemies(cell - MAP_ROWS);
    case DIR_RIGHT:
        return cell_blocks_enemies(cell + MAP_ROWS);
    default:
        return 1;
    }
}

void enemy_move_bounce(int32_t slot)
{
    if (enemies.x[slot] % TILE_SIZE == 0) {
        int ahead = cell_of_enemy(slot) + (enemies.facing_right[slot] ? MAP_ROWS : -MAP_ROWS);
        if (cell_blocks_enemies(ahead))
            enemies.facing_right[slot] = 1 - enemies.facing_right[slot];
    }
    enemies.x[slot] += enemies.facing_right[slot] ? ENEMY_SPEED : -ENEMY_SPEED;
}

void enemy_move_bounce_chase(int32_t slot)
{
    enemy_move_bounce(slot);
    bool right = enemies.facing_right[slot] != 0;
    bool ahead = right ? player.x > enemies.x[slot] : player.x < enemies.x[slot];
    if (halfway_to_four(enemies.x[slot]) && painter_walks() && painter_in_row_band(slot) && ahead) {
        enemies.x[slot] += right ? LUNGE_STEP : -LUNGE_STEP;
        step_enemy_walk(slot);
    }
}

void enemy_move_wander(int32_t slot)
{
    bool keep_forward = false;
    if (enemies.dir[slot] > DIR_LEFT) {
        enemies.dir[slot] -= LUNGE_FLAG;
        keep_forward = true;
    }
    if (on_a_cell(slot))
        choose_wandering_way(slot, keep_forward);
    step_the_way(slot);
}

void enemy_move_chase(int32_t slot)
{
    if (!painter_walks()) {
        enemy_move_wander(slot);
        return;
    }
    if (enemies.dir[slot] > DIR_LEFT)
        enemies.dir[slot] -= LUNGE_FLAG;
    if (on_a_cell(slot))
        choose_chasing_way(slot);
    step_the_way(slot);
}

void enemy_move_lunge(int32_t slot)
{
    if (enemies.kind[slot] == ENEMY_WANDER_LUNGE)
        enemy_move_wander(slot);
    else
        enemy_move_chase(slot);
    int x = enemies.x[slot], y = enemies.y[slot], dir = enemies.dir[slot];
    int sx = 0, sy = 0;
    if (halfway_to_four(x) && painter_walks() && painter_in_row_band(slot)) {
        if (dir == DIR_RIGHT ? player.x > x : player.x < x)
            sx = dir == DIR_RIGHT ? LUNGE_STEP : -LUNGE_STEP;
    }
    // Up and down the enemy lunges whatever the painter does.
    if (halfway_to_four(y) && painter_in_column_band(slot)) {
        if (dir == DIR_DOWN ? player.y > y : player.y < y)
            sy = dir == DIR_DOWN ? LUNGE_STEP : -LUNGE_STEP;
    }
    if (sx == 0 && sy == 0)
        return;
    enemies.dir[slot] += LUNGE_FLAG;
    enemies.x[slot] += sx;
    enemies.y[slot] += sy;
    step_enemy_walk(slot);
}

void step_enemy_walk(int32_t slot)
{
    if (enemies.anim[slot] == WALK_LAST_COUNT) {
        enemies.anim[slot] = 0;
        enemies.sprite[slot] += enemies.sprite[slot] % 2 != 0 ? -1 : 1;
    } else {
        enemies.anim[slot]++;
    }
}
