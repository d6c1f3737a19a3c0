// When the play cannot have a bitmap or a record, the player is told (message
// box and stderr) and the game ends with status 1; nothing goes on with a null
// pointer. create_bitmap, create_sub_bitmap, malloc and realloc fail on demand.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "floor_items.h"
#include "painting.h"
#include "play_fixture.h"
#include "play_loop.h"
#include "play_state.h"
#include "stage_builder.h"
#include "stages/stages.h"

namespace {

// Which call fails next: none, or the next call of one of the four.
enum Failing { NOTHING, NEW_BITMAP, SUB_BITMAP, MALLOC, REALLOC };
Failing failing = NOTHING;

bool fails(Failing what)
{
    if (failing != what)
        return false;
    failing = NOTHING;
    return true;
}

} // namespace

extern "C" BITMAP *__real_create_bitmap(int, int);
extern "C" BITMAP *__wrap_create_bitmap(int w, int h)
{
    return fails(NEW_BITMAP) ? nullptr : __real_create_bitmap(w, h);
}

extern "C" BITMAP *__real_create_sub_bitmap(BITMAP *, int, int, int, int);
extern "C" BITMAP *__wrap_create_sub_bitmap(BITMAP *parent, int x, int y, int w, int h)
{
    return fails(SUB_BITMAP) ? nullptr : __real_create_sub_bitmap(parent, x, y, w, h);
}

extern "C" void *__real_malloc(size_t);
extern "C" void *__wrap_malloc(size_t size)
{
    return fails(MALLOC) ? nullptr : __real_malloc(size);
}

extern "C" void *__real_realloc(void *, size_t);
extern "C" void *__wrap_realloc(void *p, size_t size)
{
    return fails(REALLOC) ? nullptr : __real_realloc(p, size);
}

namespace {

class OutOfMemory : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        start_play_test();
    }
    void TearDown() override { reset_play_state(); }
};

const char MESSAGE[] = "The game has run out of memory";

struct Case {
    const char *what;
    Failing failing;
    bool game_first; // a stage is built before the call fails
    std::function<void()> act;
};

} // namespace

TEST_F(OutOfMemory, ThePlayerIsToldAndTheGameEndsWithStatusOne)
{
    const Case cases[] = {
        {"the back buffer", NEW_BITMAP, false, [] { begin_play(0); }},
        {"the play area", SUB_BITMAP, false, [] { begin_play(0); }},
        {"the house map", MALLOC, false, [] { begin_play(0); }},
        {"a larger house map", REALLOC, true, [] { build_stage(1); }},
        {"a larger house bitmap", NEW_BITMAP, true, [] { build_stage(1); }},
        {"the wall tile", SUB_BITMAP, true, [] { build_stage(0); }},
        {"the far layer", NEW_BITMAP, true, [] { build_stage(0); }},
        {"a paint animation", MALLOC, true, [] { start_paint_animation(START_CELL, PAINT_KIND_PAINT); }},
        {"a sparkle burst", MALLOC, true, [] { spawn_sparkles(START_CELL); }},
        {"an eraser's animation", MALLOC, true,
         [] {
             house_map[START_CELL + 7] = CELL_PAINTED;
             act_on_floor_cell(CELL_ERASER, START_CELL, false);
         }},
    };
    for (const Case &c : cases) {
        EXPECT_EXIT(
            {
                if (c.game_first)
                    set_up_stage(0);
                failing = c.failing;
                c.act();
                std::fprintf(stderr, "went on after the failure\n");
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), MESSAGE)
            << c.what;
    }
}
