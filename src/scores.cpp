#include "scores.h"

#include "placeholder.h"
#include "screens.h"

int show_high_scores()
{
    run_placeholder_screen("high scores", "press a button", 0);
    return STATE_MAIN_MENU;
}

int enter_initials()
{
    run_placeholder_screen("initials", "press a button", 0);
    return STATE_HIGH_SCORES;
}
