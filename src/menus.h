// The language menu of the first run and the main menu.
#ifndef WETPAINT_MENUS_H
#define WETPAINT_MENUS_H

void run_language_menu();
int run_main_menu();

#endif
