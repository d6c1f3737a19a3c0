/*
 * Turns keys and the first joystick into one set of control flags. Each bindable control owns
 * three slots holding addresses of live device flags, so polling only follows pointers and never
 * asks which device is behind them. init_input wires the slots once: install_controls empties them
 * and places the joystick, then bind_key adds keys to what is left. After that, poll_controls
 * rebuilds the flags from nothing on every call.
 */
#include "controls.h"

#include <allegro.h>

unsigned char controls[CONTROL_COUNT];
volatile unsigned char *control_sources[CONTROL_SOURCE_COUNT];
unsigned char keyboard_installed = 0;
unsigned char joystick_installed = 0;

namespace {

// The first of the three slots of a bindable control; -1 for the diagonals and
// anything out of range.
int first_slot(int control)
{
    if (control < 0 || control > CTRL_ACTION5)
        return -1;
    // Directions are the even controls, so CTRL_LEFT (6) gives 6 / 2 * 3 = slot 9, while an odd
    // one is a diagonal, which only poll_controls sets.
    if (control < CTRL_ACTION1)
        return (control & 1) ? -1 : (control / 2) * SOURCES_PER_CONTROL;
    return FIRST_BUTTON_SLOT + (control - CTRL_ACTION1) * SOURCES_PER_CONTROL;
}

// The control that a source slot sets.
int control_of_slot(int slot)
{
    // The inverse of first_slot for any of a control's three slots: slot 10 gives 10 / 3 * 2 = 6,
    // CTRL_LEFT.
    if (slot < FIRST_BUTTON_SLOT)
        return (slot / SOURCES_PER_CONTROL) * 2;
    return CTRL_ACTION1 + (slot - FIRST_BUTTON_SLOT) / SOURCES_PER_CONTROL;
}

// Joystick flags are ints of 0 or 1; a source reads their lowest byte.
volatile unsigned char *flag_byte(volatile int *flag)
{
    // Relies on little-endian order, where the byte at an int's address is its lowest.
    return reinterpret_cast<volatile unsigned char *>(flag);
}

} // namespace

void install_controls(unsigned char devices)
{
    // This drops key bindings too, so bind_key has to be called after this method, not before.
    for (auto &slot : control_sources)
        slot = nullptr;

    if ((devices & INPUT_KEYBOARD) && !keyboard_installed) {
        install_keyboard();
        keyboard_installed = 1;
    }
    if (devices & INPUT_JOYSTICK) {
        if (!joystick_installed) {
            install_joystick(JOY_TYPE_AUTODETECT);
            joystick_installed = 1;
        }
        // The first stick and buttons take the first slot of each control.
        JOYSTICK_INFO &j = joy[0];
        control_sources[first_slot(CTRL_UP)] = flag_byte(&j.stick[0].axis[1].d1);
        control_sources[first_slot(CTRL_RIGHT)] = flag_byte(&j.stick[0].axis[0].d2);
        control_sources[first_slot(CTRL_DOWN)] = flag_byte(&j.stick[0].axis[1].d2);
        control_sources[first_slot(CTRL_LEFT)] = flag_byte(&j.stick[0].axis[0].d1);
        // Joystick buttons follow the order of the enum, so the second one (b = 1) is CTRL_PAUSE.
        for (int b = 0; b < BUTTON_COUNT; b++)
            control_sources[first_slot(CTRL_ACTION1 + b)] = flag_byte(&j.button[b].b);
    }
}

void bind_key(int control, unsigned char scancode)
{
    int first = first_slot(control);
    if (first < 0)
        return;
    // Takes the first free slot; when all three are in use, the key is silently left unbound.
    for (int slot = first; slot < first + SOURCES_PER_CONTROL; slot++) {
        if (!control_sources[slot]) {
            control_sources[slot] = reinterpret_cast<volatile unsigned char *>(&key[scancode]);
            return;
        }
    }
}

void init_input()
{
    install_controls(INPUT_KEYBOARD | INPUT_JOYSTICK);
    static const struct {
        int control;
        unsigned char scancode;
    } defaults[] = {
        {CTRL_UP, KEY_Q},         {CTRL_DOWN, KEY_A},          {CTRL_LEFT, KEY_O},
        {CTRL_RIGHT, KEY_P},      {CTRL_UP, KEY_UP},           {CTRL_DOWN, KEY_DOWN},
        {CTRL_LEFT, KEY_LEFT},    {CTRL_RIGHT, KEY_RIGHT},     {CTRL_ACTION1, KEY_SPACE},
        {CTRL_ACTION1, KEY_LCONTROL}, {CTRL_PAUSE, KEY_ESC},   {CTRL_ACTION2, KEY_RCONTROL},
        {CTRL_ACTION2, KEY_LSHIFT}, {CTRL_ACTION3, KEY_Z},     {CTRL_ACTION3, KEY_RSHIFT},
        {CTRL_ACTION4, KEY_ENTER}, {CTRL_ACTION4, KEY_ENTER_PAD}, {CTRL_ACTION5, KEY_M},
        {CTRL_ACTION5, KEY_N},
    };
    // With the joystick in the first slot, two keys per control are the most that fit.
    for (const auto &b : defaults)
        bind_key(b.control, b.scancode);
}

void poll_controls()
{
    for (auto &c : controls)
        c = 0;
    if (keyboard_installed)
        poll_keyboard();
    if (joystick_installed)
        poll_joystick();

    for (int slot = 0; slot < FIRST_BUTTON_SLOT; slot++) {
        if (control_sources[slot] && *control_sources[slot])
            controls[control_of_slot(slot)] = 1;
    }

    // Opposites cancel; two neighbours fold into their diagonal.
    unsigned char *c = controls;
    // Must come before the folding: with up, down and right held, up and right would fold first
    // and leave down set beside the diagonal.
    if (c[CTRL_UP] && c[CTRL_DOWN])
        c[CTRL_UP] = c[CTRL_DOWN] = 0;
    if (c[CTRL_LEFT] && c[CTRL_RIGHT])
        c[CTRL_LEFT] = c[CTRL_RIGHT] = 0;
    struct Fold {
        int a, b, diagonal;
    };
    static const Fold folds[] = {
        {CTRL_UP, CTRL_RIGHT, CTRL_UP_RIGHT},
        {CTRL_UP, CTRL_LEFT, CTRL_UP_LEFT},
        {CTRL_DOWN, CTRL_RIGHT, CTRL_DOWN_RIGHT},
        {CTRL_DOWN, CTRL_LEFT, CTRL_DOWN_LEFT},
    };
    // At most one vertical and one horizontal direction are left here, so no more than one row can
    // match.
    for (const Fold &f : folds) {
        if (c[f.a] && c[f.b]) {
            c[f.a] = c[f.b] = 0;
            c[f.diagonal] = 1;
        }
    }

    for (int slot = FIRST_BUTTON_SLOT; slot < CONTROL_SOURCE_COUNT; slot++) {
        if (control_sources[slot] && *control_sources[slot])
            controls[control_of_slot(slot)] = 1;
    }
}
