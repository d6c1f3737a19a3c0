// The language menu of the first run and the main menu.
#ifndef WETPAINT_MENUS_H
#define WETPAINT_MENUS_H

// Asks for the language in both languages, sets it and saves the settings.
void run_language_menu();

// The hub of the screens: a normal or an easy game (easy_mode set first), the
// options, the high-score table, the other language (switched and saved, then
// this menu again) or the exit; the intro after 3500 frames without input.
int run_main_menu();

#endif
