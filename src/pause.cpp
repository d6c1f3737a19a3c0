#include "pause.h"

#include <allegro.h>

#include "controls.h"
#include "data.h"
#include "frontend.h"
#include "memory.h"
#include "play_state.h"
#include "settings.h"
#include "sound.h"
#include "text.h"
#include "video.h"

namespace {

const char *const SPANISH_LINES[2] = {"volver al juego", "salir del juego"};
const char *const ENGLISH_LINES[2] = {"back to game", "exit game"};
const int SPANISH_TEXT_X = 96, ENGLISH_TEXT_X = 144;
const int LINE_Y[2] = {130, 190};

// The creature stands 10 pixels above a line; it walks in from the left edge
// and stops 48 pixels left of the texts.
const int CURSOR_ROW[2] = {120, 180};
const int CURSOR_ENTRY_X = -48;

// The game frame is shown at half brightness.
const int DIMMED_ALPHA = 128;

bool confirm_held()
{
    return controls[CTRL_ACTION1] || controls[CTRL_ACTION2] || controls[CTRL_ACTION3] ||
           controls[CTRL_ACTION4] || controls[CTRL_ACTION5] || controls[CTRL_RIGHT];
}

// The tests follow each other within one poll, each seeing what the ones
// before it did, and each only while the creature stands.
void handle_pause_input()
{
    if (menu_cursor_stands() && controls[CTRL_DOWN] && menu_cursor.y < CURSOR_ROW[1])
        menu_cursor.move_y = MENU_ITEM_PITCH;
    if (menu_cursor_stands() && controls[CTRL_UP] && menu_cursor.y > CURSOR_ROW[0])
        menu_cursor.move_y = -MENU_ITEM_PITCH;
    if (menu_cursor_stands() && confirm_held())
        menu_cursor.move_x = MENU_CURSOR_RUN_OFF;
}

} // namespace

int run_pause_menu(BITMAP *frame, int music, int32_t *cells)
{
    bool spanish = language == LANGUAGE_SPANISH;
    const char *const *texts = spanish ? SPANISH_LINES : ENGLISH_LINES;
    int text_x = spanish ? SPANISH_TEXT_X : ENGLISH_TEXT_X;
    int32_t count = *cells;

    BITMAP *dimmed = create_bitmap_checked(SCREEN_WIDTH, SCREEN_HEIGHT);
    int result;
    {
        FrontScreen screen(GROUND_PICTURE, music, dimmed);
        clear_bitmap(dimmed);
        set_trans_blender(0, 0, 0, DIMMED_ALPHA);
        draw_trans_sprite(dimmed, frame, 0, 0);

        // The wait after a cleared stage goes on, one tick a frame, to its end.
        screen.after_present = [&count] {
            if (count < 0 && count > -STAGE_CLEAR_TICKS)
                count--;
        };
        auto lines = [&](BITMAP *work, int fade) {
            for (int k = 0; k < 2; k++)
                draw_fading_text(work, texts[k], text_x, LINE_Y[k], fade_translucency(k, fade));
        };

        screen.fade_in(fade_end(2), lines);
        place_menu_cursor(CURSOR_ENTRY_X, CURSOR_ROW[0], text_x);
        do {
            screen.menu_frame(lines);
            poll_controls();
            handle_pause_input();
        } while (menu_cursor.x < SCREEN_WIDTH);
        screen.fade_out(fade_end(2), lines, true);
        result = menu_cursor.y == CURSOR_ROW[1] ? 0 : 1;
    }
    destroy_bitmap(dimmed);

    *cells = count;
    set_trans_blender(0, 0, 0, STANDING_ALPHA);
    if (result == 0)
        stop_all_effects();
    return result;
}
