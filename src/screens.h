// The states of the screen state machine and the type of a screen handler:
// what main and every screen share. A state indexes screen_handlers.
#ifndef WETPAINT_SCREENS_H
#define WETPAINT_SCREENS_H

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

#endif
