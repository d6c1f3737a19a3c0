#include "menus.h"

#include "controls.h"
#include "play_state.h"
#include "placeholder.h"
#include "screens.h"
#include "settings.h"

// After this many frames without input the main menu gives way to the intro.
enum { MAIN_MENU_IDLE_FRAMES = 3500 };

void run_language_menu()
{
    int c = run_placeholder_screen("idioma / language", "left: espanol   right: english", 0);
    language = (c == CTRL_RIGHT) ? LANGUAGE_ENGLISH : LANGUAGE_SPANISH;
    save_settings();
}

int run_main_menu()
{
    int c = run_placeholder_screen(
        "main menu",
        "space: game  shift: easy game  up: options  down: scores  left/right: language  esc: exit",
        MAIN_MENU_IDLE_FRAMES);
    switch (c) {
    case -1:
        return STATE_INTRO;
    case CTRL_PAUSE:
        return STATE_QUIT;
    case CTRL_UP:
        return STATE_OPTIONS;
    case CTRL_DOWN:
        return STATE_HIGH_SCORES;
    case CTRL_LEFT:
    case CTRL_RIGHT:
        language = (language == LANGUAGE_SPANISH) ? LANGUAGE_ENGLISH : LANGUAGE_SPANISH;
        save_settings();
        return STATE_MAIN_MENU;
    default:
        easy_mode = c == CTRL_ACTION2 ? 1 : 0;
        return STATE_GAME;
    }
}
