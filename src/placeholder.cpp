/*
 * Redraws a plain text frame and polls the controls until one is pressed or the idle count runs
 * out. A control still held from before does not count: a frame with nothing held has to come
 * first.
 */
#include "placeholder.h"

#include <allegro.h>

#include "controls.h"
#include "video.h"

int run_placeholder_screen(const char *title, const char *hint, int idle_frames)
{
    BITMAP *buffer = create_bitmap(SCREEN_WIDTH, SCREEN_HEIGHT);
    bool armed = false;
    int pressed = -1;
    for (int frame = 0; idle_frames == 0 || frame < idle_frames; frame++) {
        clear_to_color(buffer, makecol(24, 32, 64));
        textout_centre_ex(buffer, font, title, SCREEN_WIDTH / 2, 220, makecol(255, 255, 255), -1);
        textout_centre_ex(buffer, font, hint, SCREEN_WIDTH / 2, 244, makecol(200, 200, 120), -1);
        present_frame(buffer);
        poll_controls();

        int held = -1;
        // With several controls held, the lowest index wins.
        for (int c = 0; c < CONTROL_COUNT && held < 0; c++) {
            if (controls[c])
                held = c;
        }
        if (held < 0)
            armed = true;
        else if (armed) {
            pressed = held;
            break;
        }
        // Set to -1 because the loop's own increment then brings it to 0.
        if (held >= 0)
            frame = -1; // input restarts the idle count
    }
    destroy_bitmap(buffer);
    return pressed;
}
