// Start-up, the screen state machine and shut-down.
#ifndef WETPAINT_MAIN_H
#define WETPAINT_MAIN_H

// States of the screen state machine; a state indexes screen_handlers.
enum {
    STATE_QUIT = -1,
    STATE_MAIN_MENU = 0,
    STATE_GAME = 1,
    STATE_INTRO = 2,
    STATE_HIGH_SCORES = 3,
    STATE_OPTIONS = 4,
    STATE_ENTER_INITIALS = 5,
    STATE_COUNT = 6
};

// A screen runs its own frame loop to the end and returns the next state. Only
// the low 8 bits of the result count, read as a signed value (255 quits).
typedef int (*ScreenHandler)();

extern const ScreenHandler screen_handlers[STATE_COUNT];

// Runs handlers from the given state until one asks for STATE_QUIT.
void run_screen_machine(const ScreenHandler *handlers, int state);

// The whole program: start-up, the language question on a first run, the state
// machine from the intro, shut-down. Returns the process's exit status: 0, or 1
// when no graphics mode could be set.
int wetpaint_main();

#endif
