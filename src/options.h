// The options screen: parallax and the two volumes.
#ifndef WETPAINT_OPTIONS_H
#define WETPAINT_OPTIONS_H

// Changes the settings in place as the player chooses (each volume heard at
// once), saves them on the way out and returns STATE_MAIN_MENU.
int run_options_menu();

#endif
