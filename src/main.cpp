#include "main.h"

#include <allegro.h>
#include <cstdlib>
#include <ctime>

#include "controls.h"
#include "game_flow.h"
#include "intro.h"
#include "menus.h"
#include "options.h"
#include "scores.h"
#include "settings.h"
#include "video.h"

const ScreenHandler screen_handlers[STATE_COUNT] = {
    run_main_menu,    // STATE_MAIN_MENU
    run_game,         // STATE_GAME
    run_intro,        // STATE_INTRO
    show_high_scores, // STATE_HIGH_SCORES
    run_options_menu, // STATE_OPTIONS
    enter_initials,   // STATE_ENTER_INITIALS
};

void run_screen_machine(const ScreenHandler *handlers, int state)
{
    while (state != STATE_QUIT)
        state = static_cast<signed char>(handlers[state]() & 0xFF);
}

int wetpaint_main()
{
    init_video();
    if (video_state == VIDEO_FAILED)
        return 1;

    init_input();
    install_frame_timer();
    std::srand(static_cast<unsigned>(std::time(nullptr)));

    // One second with nothing drawn; a tick that came during the loading above
    // counts as the first of the fifty.
    for (int i = 0; i < TICK_RATE; i++)
        wait_frame_tick();

    if (language == LANGUAGE_UNSET)
        run_language_menu();

    run_screen_machine(screen_handlers, STATE_INTRO);
    return 0;
}
