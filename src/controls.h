// The control flags that every screen and the play read, rebuilt once per frame
// from the keyboard and the first joystick.
#ifndef WETPAINT_CONTROLS_H
#define WETPAINT_CONTROLS_H

enum {
    CTRL_UP = 0,
    CTRL_UP_RIGHT = 1,
    CTRL_RIGHT = 2,
    CTRL_DOWN_RIGHT = 3,
    CTRL_DOWN = 4,
    CTRL_DOWN_LEFT = 5,
    CTRL_LEFT = 6,
    CTRL_UP_LEFT = 7,
    CTRL_ACTION1 = 8,
    CTRL_PAUSE = 9,
    CTRL_ACTION2 = 10,
    CTRL_ACTION3 = 11,
    CTRL_ACTION4 = 12,
    CTRL_ACTION5 = 13,
    CONTROL_COUNT = 14
};

// Three source slots for each of the four directions, then for each of the six
// buttons: the direction d (DIR_UP to DIR_LEFT, control 2 * d) owns slots 3 * d
// to 3 * d + 2, the button CTRL_ACTION1 + b slots FIRST_BUTTON_SLOT + 3 * b on.
enum {
    SOURCES_PER_CONTROL = 3,
    DIRECTION_COUNT = 4,
    BUTTON_COUNT = 6,
    FIRST_BUTTON_SLOT = SOURCES_PER_CONTROL * DIRECTION_COUNT,
    CONTROL_SOURCE_COUNT = FIRST_BUTTON_SLOT + SOURCES_PER_CONTROL * BUTTON_COUNT
};

// Device bits of install_controls.
enum { INPUT_KEYBOARD = 1, INPUT_JOYSTICK = 2 };

// 0 or 1 each; level-triggered. At most one of the eight directions is set.
extern unsigned char controls[CONTROL_COUNT];
// Three source slots per bindable control: the address of a flag byte, or null.
extern volatile unsigned char *control_sources[CONTROL_SOURCE_COUNT];
extern unsigned char keyboard_installed;
extern unsigned char joystick_installed;

void init_input();
void install_controls(unsigned char devices);
void bind_key(int control, unsigned char scancode);
void poll_controls();

#endif
