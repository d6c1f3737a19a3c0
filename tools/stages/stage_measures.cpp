/*
 * Turns one stage map into the figures of StageMeasures. measure_stage starts from a zeroed result
 * and hands the design to separate passes, one over the enemy list and the others over the cell
 * grid. The passes for niches and for dead ends rest on the same look at a cell's four neighbours,
 * with painter_can_stand deciding what counts as ground. The passes share nothing but the result.
 */
#include "stage_measures.h"

#include <stages/stages.h>

namespace {

const int DC[4] = {0, 1, 0, -1}, DR[4] = {-1, 0, 1, 0};

bool is_chaser(int kind) { return kind == ENEMY_CHASE || kind == ENEMY_CHASE_LUNGE; }

bool is_fast(int kind)
{
    return kind == ENEMY_BOUNCE_CHASE || kind == ENEMY_WANDER_LUNGE || kind == ENEMY_CHASE_LUNGE;
}

void count_threat(const StageDesign &s, StageMeasures &m)
{
    for (const DesignEnemy &e : s.enemies) {
        // An enemy marked normal_only counts for the normal game alone and the others count in
        // both, so the easy figures can't exceed the normal ones.
        StageThreat *games[2] = {&m.normal, e.normal_only ? nullptr : &m.easy};
        for (StageThreat *t : games) {
            if (!t)
                continue;
            t->enemies++;
            t->chasers += is_chaser(e.kind);
            t->fast += is_fast(e.kind);
        }
    }
}

double mirror_share(const StageDesign &s)
{
    int same = 0, cells = 0;
    for (int c = 1; c < s.columns - 1; c++)
        for (int r = 0; r < MAP_ROWS / 2; r++) {
            cells++;
            same += s.at(c, r) == s.at(c, MAP_ROWS - 1 - r);
        }
    return cells ? (double)same / cells : 0;
}

// Switch, one or more trap floors, switch: along the rows and the columns.
int count_trap_corridors(const StageDesign &s)
{
    int runs = 0;
    auto scan = [&](int length, auto value_at) {
        for (int i = 0; i < length; i++) {
            if (value_at(i) != CELL_TRAP_SWITCH)
                continue;
            int j = i + 1;
            while (j < length && value_at(j) == CELL_TRAP)
                j++;
            // The closing switch may open the next run, since i moves on by only one cell: switch,
            // trap, switch, trap, switch counts as 2. Two adjacent switches leave j at i + 1 and
            // count as none.
            if (j > i + 1 && j < length && value_at(j) == CELL_TRAP_SWITCH)
                runs++;
        }
    };
    for (int r = 0; r < MAP_ROWS; r++)
        scan(s.columns, [&](int c) { return s.at(c, r); });
    for (int c = 0; c < s.columns; c++)
        scan(MAP_ROWS, [&](int r) { return s.at(c, r); });
    return runs;
}

bool inside(const StageDesign &s, int c, int r) { return c >= 0 && c < s.columns && r >= 0 && r < MAP_ROWS; }

// The neighbours the painter can walk to, and the walls around the cell.
void neighbours(const StageDesign &s, int c, int r, int &open, int &walls, bool &at_pit)
{
    open = walls = 0;
    at_pit = false;
    for (int d = 0; d < 4; d++) {
        int nc = c + DC[d], nr = r + DR[d];
        // A neighbour off the map counts as a wall, so a cell in row 0 already has one.
        if (!inside(s, nc, nr)) {
            walls++;
            continue;
        }
        int v = s.at(nc, nr);
        if (painter_can_stand(v))
            open++;
        else if (v == CELL_WALL)
            walls++;
        else
            at_pit = true;
    }
}

int count_niche_rows(const StageDesign &s)
{
    int combs = 0;
    for (int r = 0; r < MAP_ROWS; r++) {
        int run = 0, last = -100;
        for (int c = 1; c < s.columns - 1; c++) {
            if (!painter_can_stand(s.at(c, r)))
                continue;
            int open, walls;
            bool at_pit;
            neighbours(s, c, r, open, walls, at_pit);
            // With one open side, a pit leaves at most two walls, so a cell beside a gap or block
            // is no niche.
            if (open != 1 || walls != 3)
                continue;
            // Niches at columns 3, 5 and 9 are 2 and 4 apart and make one comb; the next at column
            // 14 is 5 away and starts a new run. The -100 in last makes the first niche of a row
            // start one too.
            if (c - last > 4) {
                if (run >= 3)
                    combs++;
                run = 0;
            }
            run++;
            last = c;
        }
        // A run still open at the end of the row has no later niche to close it.
        if (run >= 3)
            combs++;
    }
    return combs;
}

void find_dead_ends(const StageDesign &s, StageMeasures &m)
{
    for (int c = 1; c < s.columns - 1; c++)
        for (int r = 0; r < MAP_ROWS; r++) {
            int v = s.at(c, r);
            if (!painter_can_stand(v))
                continue;
            int open, walls;
            bool at_pit;
            neighbours(s, c, r, open, walls, at_pit);
            if (open != 1)
                continue;
            // The index runs down each column first: column 5, row 2 is 5 * 7 + 2 = 37.
            m.dead_ends.push_back(c * MAP_ROWS + r);
            bool holds_nothing = v == CELL_FLOOR || v == CELL_TRAP;
            if (holds_nothing && !at_pit)
                m.idle_dead_ends.push_back(c * MAP_ROWS + r);
        }
}

} // namespace

bool painter_can_stand(int value)
{
    return value != CELL_WALL && value != CELL_GAP && value != CELL_BLOCK;
}

StageMeasures measure_stage(const StageDesign &s)
{
    StageMeasures m;
    count_threat(s, m);
    m.mirror = mirror_share(s);
    m.trap_corridors = count_trap_corridors(s);
    m.niche_rows = count_niche_rows(s);
    find_dead_ends(s, m);
    return m;
}
