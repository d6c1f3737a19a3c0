// Test harness: runs any frame loop of the game frame by frame with scripted
// input, without waiting for the timer.
#ifndef WETPAINT_TEST_HARNESS_H
#define WETPAINT_TEST_HARNESS_H

#include <ctime>
#include <functional>
#include <string>
#include <vector>

struct BITMAP;

// The clock that the game's calls of time() read in tests.
extern std::time_t harness_clock;

// In a test linked with message_box_log and -Wl,--wrap=allegro_message, every
// message box the game would show is kept here instead (formatted), and nothing
// waits for a click.
extern std::vector<std::string> allegro_messages;
// Has what the message box was given written to stderr, one "message box: "
// line each, when the program ends: for death tests that match it.
void show_messages_at_exit();

// Allegro without any device (SYSTEM_NONE): memory bitmaps at the given depth,
// writable key[] and joy[], the silent sound driver. Safe to call repeatedly.
void start_headless_allegro(int depth = 32);

// Fails the test (fatally) unless the X server of scripts/test is there.
void require_display();

// A directory for the test's files, emptied and created afresh.
std::string fresh_test_dir(const std::string &name);
// The build directory that holds the game's datafiles.
std::string data_dir();
// Makes the game's six datafiles appear in dir (as links), so that the game can
// run from there.
void link_datafiles(const std::string &dir);

// Drives the game's frame loops. While attached, every present_frame of the game
// calls on_frame with the finished frame and its number (0 first), and every
// bare tick wait calls on_tick; both may change key[] and joy[] for the frames
// that follow. Frames are not shown and nothing waits for the timer.
struct FrameScript {
    std::function<void(int frame, BITMAP *bitmap)> on_frame;
    std::function<void(int tick)> on_tick;
    int frames = 0;
    int ticks = 0;
    // More frames and ticks than this end the test process (status 3).
    int limit = 100000;

    FrameScript();
    ~FrameScript();
    FrameScript(const FrameScript &) = delete;
    FrameScript &operator=(const FrameScript &) = delete;
};

// Presses or releases a key as Allegro's keyboard state sees it.
void set_key(int scancode, bool down);
void release_all_keys();

// Saves a bitmap for a person to look at (BMP, PCX or TGA by extension).
void save_frame(BITMAP *bitmap, const std::string &path);

#endif
