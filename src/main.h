// Start-up, the screen state machine and shut-down.
#ifndef WETPAINT_MAIN_H
#define WETPAINT_MAIN_H

#include "screens.h"

extern const ScreenHandler screen_handlers[STATE_COUNT];

// Runs handlers from the given state until one asks for STATE_QUIT.
void run_screen_machine(const ScreenHandler *handlers, int state);

// The whole program: start-up, the language question on a first run, the state
// machine from the intro, shut-down. Returns the process's exit status: 0, or 1
// when no graphics mode could be set.
int wetpaint_main();

#endif
