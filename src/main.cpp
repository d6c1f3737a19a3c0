#include "main.h"

#include <allegro.h>
#include <cstdlib>
#include <ctime>

#include "controls.h"
#include "data.h"
#include "game_flow.h"
#include "intro.h"
#include "menus.h"
#include "options.h"
#include "scores.h"
#include "settings.h"
#include "sound.h"
#include "text.h"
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

    // A datafile that is missing has been reported by its loader; the game ends
    // before anything is drawn or played from it.
    if (!load_text_font())
        return 1;
    if (!load_game_data()) {
        unload_text_font();
        return 1;
    }
    init_input();
    install_frame_timer();
    if (!init_sound()) {
        unload_text_font();
        free_game_data();
        return 1;
    }
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    load_settings();

    // One second with nothing drawn; a tick that came during the loading above
    // counts as the first of the fifty.
    for (int i = 0; i < TICK_RATE; i++)
        wait_frame_tick();

    if (language == LANGUAGE_UNSET)
        run_language_menu();

    run_screen_machine(screen_handlers, STATE_INTRO);

    unload_text_font();
    free_game_data();
    shutdown_sound();
    return 0;
}
