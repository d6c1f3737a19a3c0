#include "menus.h"

#include <allegro.h>

#include "controls.h"
#include "frontend.h"
#include "screens.h"
#include "play_state.h"
#include "settings.h"
#include "sound.h"
#include "video.h"

namespace {

// ---- Texts ----

struct Line {
    const char *text;
    int x, y;
};

// The language question stands in both languages; the two choices are the
// languages' own names.
const Line LANGUAGE_LINES[] = {
    {"elige tu idioma", 96, 150},
    {"choose your language", 16, 210},
    {"espaE7ol", 144, 300},
    {"english", 144, 360},
};
const int LANGUAGE_LINE_COUNT = 4;

// The main menu's items, all at x 90; item 4 names the other language.
const char *const SPANISH_ITEMS[] = {"juego normal", "juego fE1cil", "opciones",
                                     "puntuaciones", "english",      "salir"};
const char *const ENGLISH_ITEMS[] = {"normal game", "easy game", "options",
                                     "high scores", "espaE7ol",  "exit"};
const int ITEM_COUNT = 6;
const int ITEM_X = 90;
const int FIRST_ITEM_Y = 120;

// ---- Timings and places ----

// The language menu: the creature stands beside the Spanish choice (y 290) or
// the English one (y 350).
const int LANGUAGE_CURSOR_ENTRY_X = -48;
const int LANGUAGE_CURSOR_WALK = 144;
const int SPANISH_CHOICE_Y = 290;
const int ENGLISH_CHOICE_Y = 350;

// The main menu: the creature stands 48 pixels left of the items, 10 above each.
const int MENU_CURSOR_ENTRY_X = -48;
const int MENU_CURSOR_WALK = 90;
const int FIRST_ITEM_ROW = 110;
const int LAST_ITEM_ROW = FIRST_ITEM_ROW + (ITEM_COUNT - 1) * MENU_ITEM_PITCH; // 410
// Walking off one end of the list: the creature goes 200 pixels, and once out
// of sight comes in from the other edge to the item at that end.
const int WRAP_WALK = 200;
const int WRAP_BOTTOM_EDGE = 480, WRAP_TOP_EDGE = -48;
const int WRAP_ENTRY_TOP_Y = -4, WRAP_ENTRY_TOP_WALK = 114;
const int WRAP_ENTRY_BOTTOM_Y = 482, WRAP_ENTRY_BOTTOM_WALK = -72;

// After this many menu frames without an accepted input the intro comes back.
const int MAIN_MENU_IDLE_FRAMES = 3500;

enum { ITEM_NORMAL_GAME, ITEM_EASY_GAME, ITEM_OPTIONS, ITEM_HIGH_SCORES, ITEM_LANGUAGE, ITEM_EXIT };

// The controls that choose an item in both menus.
bool select_held()
{
    return controls[CTRL_ACTION1] || controls[CTRL_ACTION2] || controls[CTRL_ACTION3] ||
           controls[CTRL_ACTION4] || controls[CTRL_ACTION5] || controls[CTRL_RIGHT];
}

void handle_language_input()
{
    if (menu_cursor_stands() && controls[CTRL_DOWN] && menu_cursor.y < ENGLISH_CHOICE_Y)
        menu_cursor.move_y = MENU_ITEM_PITCH;
    if (menu_cursor_stands() && controls[CTRL_UP] && menu_cursor.y > SPANISH_CHOICE_Y)
        menu_cursor.move_y = -MENU_ITEM_PITCH;
    if (menu_cursor_stands() && select_held())
        menu_cursor.move_x = MENU_CURSOR_RUN_OFF;
}

// One frame's input of the main menu; an accepted move or choice starts the
// idle count again.
void handle_main_menu_input(unsigned short &idle)
{
    MenuCursor &c = menu_cursor;
    if (menu_cursor_stands() && controls[CTRL_DOWN]) {
        idle = 0;
        c.move_y = c.y >= LAST_ITEM_ROW ? WRAP_WALK : MENU_ITEM_PITCH;
    }
    if (c.y > WRAP_BOTTOM_EDGE && c.move_y > 0) {
        c.y = WRAP_ENTRY_TOP_Y;
        c.move_y = WRAP_ENTRY_TOP_WALK;
    }
    if (menu_cursor_stands() && controls[CTRL_UP]) {
        idle = 0;
        c.move_y = c.y <= FIRST_ITEM_ROW ? -WRAP_WALK : -MENU_ITEM_PITCH;
    }
    if (c.y < WRAP_TOP_EDGE && c.move_y < 0) {
        c.y = WRAP_ENTRY_BOTTOM_Y;
        c.move_y = WRAP_ENTRY_BOTTOM_WALK;
    }
    if (menu_cursor_stands() && select_held()) {
        idle = 0;
        c.move_x = MENU_CURSOR_RUN_OFF;
    }
}

} // namespace

void run_language_menu()
{
    int chosen_y;
    {
        FrontScreen screen(GROUND_MENU_STILL, MUSIC_NONE);
        auto lines = [](BITMAP *work, int fade) {
            for (int k = 0; k < LANGUAGE_LINE_COUNT; k++) {
                const Line &l = LANGUAGE_LINES[k];
                draw_fading_text(work, l.text, l.x, l.y, fade_translucency(k, fade));
            }
        };
        screen.fade_in(fade_end(LANGUAGE_LINE_COUNT), lines);
        place_menu_cursor(LANGUAGE_CURSOR_ENTRY_X, SPANISH_CHOICE_Y, LANGUAGE_CURSOR_WALK);
        do {
            screen.menu_frame(lines);
            poll_controls();
            handle_language_input();
        } while (menu_cursor.x < SCREEN_WIDTH);
        screen.fade_out(fade_end(LANGUAGE_LINE_COUNT), lines);
        chosen_y = menu_cursor.y;
    }
    language = chosen_y == SPANISH_CHOICE_Y ? LANGUAGE_SPANISH : LANGUAGE_ENGLISH;
    save_settings();
}

int run_main_menu()
{
    int item;
    {
        FrontScreen screen(GROUND_MENU, MUSIC_MENU);
        const char *const *items = language == LANGUAGE_SPANISH ? SPANISH_ITEMS : ENGLISH_ITEMS;
        auto lines = [items](BITMAP *work, int fade) {
            for (int k = 0; k < ITEM_COUNT; k++)
                draw_fading_text(work, items[k], ITEM_X, FIRST_ITEM_Y + k * MENU_ITEM_PITCH,
                                 fade_translucency(k, fade));
        };
        screen.fade_in(fade_end(ITEM_COUNT), lines);
        place_menu_cursor(MENU_CURSOR_ENTRY_X, FIRST_ITEM_ROW, MENU_CURSOR_WALK);
        unsigned short idle = 0;
        do {
            screen.menu_frame(lines);
            idle++;
            poll_controls();
            handle_main_menu_input(idle);
            if (idle == MAIN_MENU_IDLE_FRAMES) {
                stop_music();
                return STATE_INTRO;
            }
        } while (menu_cursor.x < SCREEN_WIDTH);
        screen.fade_out(fade_end(ITEM_COUNT), lines);
        item = (menu_cursor.y - FIRST_ITEM_ROW) / MENU_ITEM_PITCH;
    }

    switch (item) {
    case ITEM_NORMAL_GAME:
        easy_mode = 0;
        return STATE_GAME;
    case ITEM_EASY_GAME:
        easy_mode = 1;
        return STATE_GAME;
    case ITEM_OPTIONS:
        return STATE_OPTIONS;
    case ITEM_HIGH_SCORES:
        return STATE_HIGH_SCORES;
    case ITEM_LANGUAGE:
        language = language == LANGUAGE_SPANISH ? LANGUAGE_ENGLISH : LANGUAGE_SPANISH;
        save_settings();
        return STATE_MAIN_MENU;
    default:
        return STATE_QUIT;
    }
}
