/*
 * Checks how held keys and joystick flags become the controls array. The fixture starts Allegro
 * without a display and binds the inputs with init_input. The tests then hold keys through set_key
 * or write the flags in joy[0] directly. Most of them read the result with poll_set, which runs
 * one poll and lists the set controls, so one string comparison also shows that no other control
 * was set. Keys and flags are global state, so they are cleared around each test.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include "controls.h"
#include "harness.h"

namespace {

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_headless_allegro();
        release_all_keys();
        clear_joystick();
        // Binds anew for each test, because one test fills the pause's third slot and another
        // expects it empty.
        init_input();
    }
    void TearDown() override
    {
        release_all_keys();
        clear_joystick();
    }
    static void clear_joystick()
    {
        JOYSTICK_INFO &j = joy[0];
        // Covers just the flags the tests write: two axes of the first stick and six buttons.
        for (int a = 0; a < 2; a++)
            j.stick[0].axis[a].d1 = j.stick[0].axis[a].d2 = 0;
        for (int b = 0; b < 6; b++)
            j.button[b].b = 0;
    }
    // The set controls after one poll, as a string of indices ("2 8").
    static std::string poll_set()
    {
        poll_controls();
        std::string s;
        for (int c = 0; c < CONTROL_COUNT; c++) {
            // A control must read 0 or 1. Any larger value gives a string that equals no expected
            // one, so the comparison fails.
            if (controls[c] > 1)
                return "bad value";
            if (controls[c])
                s += (s.empty() ? "" : " ") + std::to_string(c);
        }
        return s;
    }
};

struct FoldCase {
    std::vector<int> keys;
    std::string expected;
};

TEST_F(Controls, DirectionsFoldToAtMostOne)
{
    // Directions run clockwise from up: 0 up, 1 up-right, 2 right and so on to 7, up-left.
    // Opposite keys cancel before the diagonals are formed, so up, down and right together give
    // "2". Q and up feed the same control and still give a plain "0".
    const FoldCase cases[] = {
        {{}, ""},
        {{KEY_UP}, "0"},
        {{KEY_RIGHT}, "2"},
        {{KEY_DOWN}, "4"},
        {{KEY_LEFT}, "6"},
        {{KEY_UP, KEY_DOWN}, ""},
        {{KEY_LEFT, KEY_RIGHT}, ""},
        {{KEY_UP, KEY_RIGHT}, "1"},
        {{KEY_DOWN, KEY_RIGHT}, "3"},
        {{KEY_DOWN, KEY_LEFT}, "5"},
        {{KEY_UP, KEY_LEFT}, "7"},
        {{KEY_UP, KEY_DOWN, KEY_RIGHT}, "2"},
        {{KEY_LEFT, KEY_RIGHT, KEY_DOWN}, "4"},
        {{KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT}, ""},
        {{KEY_Q, KEY_UP}, "0"},
        {{KEY_Q, KEY_A}, ""},
        {{KEY_O, KEY_P, KEY_A}, "4"},
        {{KEY_UP, KEY_RIGHT, KEY_SPACE}, "1 8"},
    };
    for (const FoldCase &c : cases) {
        // Keys stay held until released, so without this a case would also see the keys of the one
        // before.
        release_all_keys();
        for (int k : c.keys)
            set_key(k, true);
        EXPECT_EQ(poll_set(), c.expected) << "keys held: " << c.keys.size();
    }
}

TEST_F(Controls, DefaultKeysFeedTheirControls)
{
    const struct {
        int scancode;
        int control;
    } bindings[] = {
        {KEY_Q, CTRL_UP},           {KEY_A, CTRL_DOWN},         {KEY_O, CTRL_LEFT},
        {KEY_P, CTRL_RIGHT},        {KEY_UP, CTRL_UP},          {KEY_DOWN, CTRL_DOWN},
        {KEY_LEFT, CTRL_LEFT},      {KEY_RIGHT, CTRL_RIGHT},    {KEY_SPACE, CTRL_ACTION1},
        {KEY_LCONTROL, CTRL_ACTION1}, {KEY_ESC, CTRL_PAUSE},    {KEY_RCONTROL, CTRL_ACTION2},
        {KEY_LSHIFT, CTRL_ACTION2}, {KEY_Z, CTRL_ACTION3},      {KEY_RSHIFT, CTRL_ACTION3},
        {KEY_ENTER, CTRL_ACTION4},  {KEY_ENTER_PAD, CTRL_ACTION4}, {KEY_M, CTRL_ACTION5},
        {KEY_N, CTRL_ACTION5},
    };
    for (const auto &b : bindings) {
        release_all_keys();
        set_key(b.scancode, true);
        // Comparing the whole string proves that the key feeds this control and no other.
        EXPECT_EQ(poll_set(), std::to_string(b.control)) << "scancode " << b.scancode;
    }
    // Keys without a binding feed nothing.
    release_all_keys();
    set_key(KEY_X, true);
    set_key(KEY_F1, true);
    EXPECT_EQ(poll_set(), "");
}

TEST_F(Controls, SlotsHoldJoystickThenKeysInBindingOrder)
{
    // Each control with slots has three in a row, joystick first. The diagonals have none, so from
    // control 8 on the first slot is (control - 4) * 3: pause, control 9, starts at 15, and
    // control 13 at 27.
    EXPECT_EQ(control_sources[0], reinterpret_cast<volatile unsigned char *>(&joy[0].stick[0].axis[1].d1));
    EXPECT_EQ(control_sources[1], reinterpret_cast<volatile unsigned char *>(&key[KEY_Q]));
    EXPECT_EQ(control_sources[2], reinterpret_cast<volatile unsigned char *>(&key[KEY_UP]));
    EXPECT_EQ(control_sources[15], reinterpret_cast<volatile unsigned char *>(&joy[0].button[1].b));
    EXPECT_EQ(control_sources[16], reinterpret_cast<volatile unsigned char *>(&key[KEY_ESC]));
    EXPECT_EQ(control_sources[17], nullptr) << "the pause's third slot stays empty";
    EXPECT_EQ(control_sources[27], reinterpret_cast<volatile unsigned char *>(&joy[0].button[5].b));
    EXPECT_EQ(control_sources[29], reinterpret_cast<volatile unsigned char *>(&key[KEY_N]));
}

TEST_F(Controls, AFullControlDropsFurtherBindings)
{
    bind_key(CTRL_PAUSE, KEY_P);  // fills the third slot
    bind_key(CTRL_PAUSE, KEY_X);  // dropped
    bind_key(CTRL_UP_RIGHT, KEY_X); // diagonals have no slots
    // Numbers outside the controls, on either side, must be ignored and not written as slots.
    bind_key(14, KEY_X);
    bind_key(-1, KEY_X);
    EXPECT_EQ(control_sources[17], reinterpret_cast<volatile unsigned char *>(&key[KEY_P]));
    set_key(KEY_X, true);
    // X was offered to four controls, so an empty result shows that none of them took it.
    EXPECT_EQ(poll_set(), "");
    set_key(KEY_P, true);
    EXPECT_EQ(poll_set(), "2 9") << "P now feeds both right and pause";
}

TEST_F(Controls, JoystickFlagsFeedTheControlsAsOneByte)
{
    JOYSTICK_INFO &j = joy[0];
    j.stick[0].axis[1].d1 = 1;
    EXPECT_EQ(poll_set(), "0");
    j.stick[0].axis[1].d1 = 0;
    j.stick[0].axis[0].d1 = 1;
    EXPECT_EQ(poll_set(), "6");
    j.stick[0].axis[0].d1 = 0;
    for (int b = 0; b < 6; b++) {
        j.button[b].b = 1;
        // Button 0 is the first action, and the others follow from pause: button 1 gives 9, button
        // 5 gives 13.
        int expected = (b == 0) ? CTRL_ACTION1 : CTRL_PAUSE + b - 1;
        EXPECT_EQ(poll_set(), std::to_string(expected)) << "button " << b;
        j.button[b].b = 0;
    }
    // Only the lowest byte of the flag is read.
    j.button[0].b = 0x100;
    // 0x100 is nonzero as an int, but its lowest byte is 0, so the button reads as released.
    EXPECT_EQ(poll_set(), "");
    j.button[0].b = 0;
    // The joystick's up and a key's down cancel like two keys.
    j.stick[0].axis[1].d1 = 1;
    set_key(KEY_DOWN, true);
    EXPECT_EQ(poll_set(), "");
}

TEST_F(Controls, AHeldKeyReadsInEveryFrameAndAReleaseClearsIt)
{
    set_key(KEY_SPACE, true);
    // Polling must not use up the press. The ASSERT stops at the first bad frame instead of
    // reporting up to a hundred.
    for (int frame = 0; frame < 100; frame++)
        ASSERT_EQ(poll_set(), "8") << "frame " << frame;
    set_key(KEY_SPACE, false);
    EXPECT_EQ(poll_set(), "");
}

} // namespace
