#include "game_flow.h"

#include "main.h"
#include "placeholder.h"

int run_game()
{
    run_placeholder_screen("game", "press a button", 0);
    return STATE_MAIN_MENU;
}
