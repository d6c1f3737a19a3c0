#include "enemies.h"

#include "play_state.h"

namespace {

// After a start the enemies stay hidden, then appear behind 16 explosion ticks
// and 4 more in which they show.
enum { APPEAR_TICKS = 20 };

} // namespace

// Waiting for the enemies to be built: only their appearance count runs, so that
// nothing is drawn, moved or touched yet.
void update_enemies()
{
    int t = enemy_appear_timer;
    if (t > 0)
        enemy_appear_timer = t == 1 ? -APPEAR_TICKS : t - 1;
    else if (t < 0)
        enemy_appear_timer = t + 1;
}
