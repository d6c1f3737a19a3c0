#include "video.h"

#include <allegro.h>
#include <cerrno>
#include <cstdio>

int video_state = VIDEO_FULLSCREEN;
int video_32bpp = 0;
std::atomic<unsigned char> frame_ready{0};
FrameObserver frame_observer = nullptr;

namespace {

const char NO_VIDEO_MESSAGE[] =
    "No se ha podido establecer ningun modo de video./nCould not set any video mode.";

void report_no_video()
{
    std::fprintf(stderr, "%s\n", NO_VIDEO_MESSAGE);
    allegro_message("%s", NO_VIDEO_MESSAGE);
    video_state = VIDEO_FAILED;
}

// Steps 1 and 2 of the present sequence: spin (no sleep, no yield) until the
// timer thread has set the flag, then clear it.
void spin_until_tick()
{
    while (frame_ready == 0) {
    }
    frame_ready = 0;
}

} // namespace

void init_video()
{
    video_32bpp = 1;
    // Without any display the library cannot start at all; nothing else may be
    // called then, so this is reported like a missing mode.
    if (allegro_init() != 0) {
        report_no_video();
        return;
    }

    struct Try {
        int depth, card, state, is_32bpp;
    };
    static const Try tries[] = {
        {16, GFX_AUTODETECT_FULLSCREEN, VIDEO_FULLSCREEN, 0},
        {32, GFX_AUTODETECT_FULLSCREEN, VIDEO_FULLSCREEN, 1},
        {16, GFX_AUTODETECT_WINDOWED, VIDEO_WINDOWED, 0},
        {32, GFX_AUTODETECT_WINDOWED, VIDEO_WINDOWED, 1},
    };
    video_32bpp = 0;
    video_state = VIDEO_FULLSCREEN;
    for (const Try &t : tries) {
        video_state = t.state;
        video_32bpp = t.is_32bpp;
        set_color_depth(t.depth);
        if (set_gfx_mode(t.card, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0) == 0)
            return;
    }
    report_no_video();
}

void frame_tick()
{
    frame_ready = 1;
}

void install_frame_timer()
{
    install_int_ex(frame_tick, BPS_TO_TIMER(TICK_RATE));
}

void wait_frame_tick()
{
    if (frame_observer) {
        frame_observer(nullptr);
        return;
    }
    spin_until_tick();
}

void present_frame(BITMAP *frame)
{
    if (frame_observer) {
        frame_observer(frame);
        return;
    }
    spin_until_tick();
    if (video_state != VIDEO_WINDOWED)
        vsync();
    acquire_screen();
    blit(frame, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    release_screen();
}

void wait_extra_retrace()
{
    if (frame_observer == nullptr && video_state != VIDEO_WINDOWED)
        vsync();
}
