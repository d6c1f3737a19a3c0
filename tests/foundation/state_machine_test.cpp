/*
 * Runs run_screen_machine with fake screens in place of the real ones. Each fake notes its state
 * in visited and returns the next value from results, so a test writes a path in advance and
 * compares it with the states run. The last test checks the real table of handlers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game_flow.h"
#include "intro.h"
#include "main.h"
#include "menus.h"
#include "options.h"
#include "scores.h"

namespace {

std::vector<int> visited;
std::vector<int> results;

// The number is a template argument because handlers take no parameters: each state gets its own
// function.
template <int N> int scripted()
{
    visited.push_back(N);
    // The list must not be empty here, so each script has to end with a value that stops the
    // machine.
    int r = results.front();
    results.erase(results.begin());
    return r;
}

const ScreenHandler fake_handlers[STATE_COUNT] = {scripted<0>, scripted<1>, scripted<2>,
                                                  scripted<3>, scripted<4>, scripted<5>};

TEST(StateMachine, RunsEachReturnedStateUntilQuit)
{
    visited.clear();
    results = {STATE_MAIN_MENU, STATE_GAME, STATE_ENTER_INITIALS, STATE_HIGH_SCORES,
               STATE_MAIN_MENU, STATE_OPTIONS, STATE_MAIN_MENU, STATE_QUIT};
    run_screen_machine(fake_handlers, STATE_INTRO);
    EXPECT_EQ(visited, (std::vector<int>{STATE_INTRO, STATE_MAIN_MENU, STATE_GAME,
                                         STATE_ENTER_INITIALS, STATE_HIGH_SCORES, STATE_MAIN_MENU,
                                         STATE_OPTIONS, STATE_MAIN_MENU}));
    EXPECT_TRUE(results.empty());
}

TEST(StateMachine, OnlyTheLowEightBitsCountAsASignedState)
{
    visited.clear();
    // The bits above the low byte are dropped: 0x100 | STATE_OPTIONS runs the options.
    results = {0x100 | STATE_OPTIONS, 0x7F00 | STATE_MAIN_MENU, 255};
    run_screen_machine(fake_handlers, STATE_INTRO);
    EXPECT_EQ(visited, (std::vector<int>{STATE_INTRO, STATE_OPTIONS, STATE_MAIN_MENU}));
    EXPECT_TRUE(results.empty()) << "255 reads as -1 and ends the loop";
}

TEST(StateMachine, TheTableHoldsTheScreensInStateOrder)
{
    EXPECT_EQ(screen_handlers[STATE_MAIN_MENU], run_main_menu);
    EXPECT_EQ(screen_handlers[STATE_GAME], run_game);
    EXPECT_EQ(screen_handlers[STATE_INTRO], run_intro);
    EXPECT_EQ(screen_handlers[STATE_HIGH_SCORES], show_high_scores);
    EXPECT_EQ(screen_handlers[STATE_OPTIONS], run_options_menu);
    EXPECT_EQ(screen_handlers[STATE_ENTER_INITIALS], enter_initials);
}

} // namespace
