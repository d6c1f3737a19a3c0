// The options screen: parallax and the two volumes.
#ifndef WETPAINT_OPTIONS_H
#define WETPAINT_OPTIONS_H

int run_options_menu();

#endif
