#include "game_flow.h"

#include "screens.h"
#include "play_loop.h"
#include "sound.h"

int32_t last_score = 0;

// Until the stage select and the ending are made, every game starts at the
// first stage and leads back to the main menu.
int run_game()
{
    stop_music();
    last_score = 0;
    run_play_loop(0, &last_score);
    return STATE_MAIN_MENU;
}
