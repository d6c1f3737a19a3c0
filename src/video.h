// The graphics mode, the 50 Hz frame timer and the present sequence with which
// every frame loop shows its finished frame.
#ifndef WETPAINT_VIDEO_H
#define WETPAINT_VIDEO_H

#include <atomic>

struct BITMAP;

enum {
    VIDEO_WINDOWED = 0,   // frames are not synchronised with the retrace
    VIDEO_FULLSCREEN = 1, // every present waits for the vertical retrace
    VIDEO_FAILED = 2      // no mode could be set: the program ends
};

enum { TICK_RATE = 50, SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480 };

extern int video_state;
extern int video_32bpp;

// Set by the timer thread on every tick, cleared by whoever waits for it. A flag,
// not a count: a tick that comes while it is set is lost.
extern std::atomic<unsigned char> frame_ready;

void init_video();
void install_frame_timer();
void frame_tick();

// Spins until a tick has come, then clears the flag.
void wait_frame_tick();
// The present sequence: wait for the tick, the retrace in full screen, then one
// copy of the 640 x 480 frame to the screen.
void present_frame(BITMAP *frame);

// One more wait for the vertical retrace in full screen, before a present
// sequence that waits for it again (the intro's title hold shows each frame
// for two retraces). Nothing in a window, nor while a test drives the frames.
void wait_extra_retrace();

// The one seam for tests. When set, present_frame hands each finished frame to
// it instead of waiting and copying, and wait_frame_tick calls it with no frame;
// the observer may change the input for the next frame. Always null in the game.
typedef void (*FrameObserver)(BITMAP *frame);
extern FrameObserver frame_observer;

#endif
