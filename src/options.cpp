/*
 * Draws seven fading lines of settings and lets a creature walk among four rows and two sides,
 * where its place decides what a held action button changes. In each frame the picture comes
 * first, then the poll, the cursor, the action and the preview sound, so a change shows in the
 * next frame. The settings are shared globals altered in place. They are saved after the creature
 * has run off the right edge and the lines have faded out.
 */
#include "options.h"

#include <allegro.h>

#include "controls.h"
#include "frontend.h"
#include "screens.h"
#include "settings.h"
#include "sound.h"
#include "video.h"

namespace {

// ---- Texts ----

struct Texts {
    // Each text has its own x, so the two languages can differ in width while sharing the heights
    // below.
    const char *title;
    int title_x;
    const char *yes;
    const char *effects_label;
    int effects_label_x;
    const char *music_label;
    int music_label_x;
    const char *back;
    int back_x;
};

const Texts SPANISH = {"pE1rallax", 192, "si", "volumen de sonidos", 48, "volumen de mE5sica", 64,
                       "volver", 224};
const Texts ENGLISH = {"parallax", 192, "yes", "sound volume", 136, "music volume", 136,
                       "back", 258};
const char NO[] = "no";
const char VOLUME_LEFT_MARK[] = "E8";
const char VOLUME_RIGHT_MARK[] = "E9";

// ---- Places ----

// The lines, numbered as they fade.
enum { LINE_TITLE, LINE_PARALLAX, LINE_EFFECTS_LABEL, LINE_EFFECTS, LINE_MUSIC_LABEL, LINE_MUSIC,
       // Both parallax answers use LINE_PARALLAX and so fade together; the fades' end is computed
       // from LINE_COUNT.
       LINE_BACK, LINE_COUNT };
const int TITLE_Y = 112;
const int PARALLAX_Y = 166, YES_X = 208, NO_X = 368;
const int EFFECTS_LABEL_Y = 220, EFFECTS_Y = 274;
const int MUSIC_LABEL_Y = 328, MUSIC_Y = 382;
const int BACK_Y = 436;
const int MARK_LEFT_X = 208, VOLUME_X = 272, MARK_RIGHT_X = 400, VOLUME_DIGITS = 3;

// The creature's rows (10 pixels above their texts) and sides.
const int ROW_PARALLAX = 156, ROW_EFFECTS = 264, ROW_MUSIC = 372, ROW_BACK = 426;
// Going down, 156 + 108 = 264 and 264 + 108 = 372, then half a pitch, 54, gives 426. Rows are
// compared for equality, so every walk has to land exactly on one.
const int ROW_PITCH = ROW_EFFECTS - ROW_PARALLAX; // 108; the leave row is half as far
const int LEFT_SIDE = 160, RIGHT_SIDE = 430;
const int CURSOR_ENTRY_X = -50;

bool action_held()
{
    return controls[CTRL_ACTION1] || controls[CTRL_ACTION2] || controls[CTRL_ACTION3] ||
           controls[CTRL_ACTION4] || controls[CTRL_ACTION5];
}

void draw_volume(BITMAP *work, int percent, int y, int t)
{
    draw_fading_text(work, VOLUME_LEFT_MARK, MARK_LEFT_X, y, t);
    draw_fading_number(work, percent, VOLUME_DIGITS, VOLUME_X, y, t);
    draw_fading_text(work, VOLUME_RIGHT_MARK, MARK_RIGHT_X, y, t);
}

void draw_lines(BITMAP *work, const Texts &t, int fade)
{
    draw_fading_text(work, t.title, t.title_x, TITLE_Y, fade_translucency(LINE_TITLE, fade));
    // The answer in force is drawn with `shown` and the other with `half`; the two swap when the
    // setting changes.
    int shown = fade_translucency(LINE_PARALLAX, fade);
    int half = fade_translucency_half(LINE_PARALLAX, fade);
    draw_fading_text(work, t.yes, YES_X, PARALLAX_Y, parallax_enabled ? shown : half);
    draw_fading_text(work, NO, NO_X, PARALLAX_Y, parallax_enabled ? half : shown);
    draw_fading_text(work, t.effects_label, t.effects_label_x, EFFECTS_LABEL_Y,
                     fade_translucency(LINE_EFFECTS_LABEL, fade));
    draw_volume(work, effects_volume_percent, EFFECTS_Y, fade_translucency(LINE_EFFECTS, fade));
    draw_fading_text(work, t.music_label, t.music_label_x, MUSIC_LABEL_Y,
                     fade_translucency(LINE_MUSIC_LABEL, fade));
    draw_volume(work, music_volume_percent, MUSIC_Y, fade_translucency(LINE_MUSIC, fade));
    draw_fading_text(work, t.back, t.back_x, BACK_Y, fade_translucency(LINE_BACK, fade));
}

// The cursor's walks between rows and sides, and leaving from the last row.
void move_cursor()
{
    MenuCursor &c = menu_cursor;
    // Each test asks again whether the creature stands, so it sees what the tests before it did.
    // Down from the music row is 54 pixels, from the rows above it 108.
    if (menu_cursor_stands() && controls[CTRL_DOWN] && c.y < ROW_BACK)
        c.move_y = c.y == ROW_MUSIC ? ROW_BACK - ROW_MUSIC : ROW_PITCH;
    if (menu_cursor_stands() && controls[CTRL_UP] && c.y > ROW_PARALLAX)
        c.move_y = c.y == ROW_BACK ? ROW_MUSIC - ROW_BACK : -ROW_PITCH;
    // Comes before the walk to the right side: on the last row, right means leaving, even from the
    // left side.
    if (menu_cursor_stands() && (action_held() || controls[CTRL_RIGHT]) && c.y == ROW_BACK)
        c.move_x = MENU_CURSOR_RUN_OFF;
    if (menu_cursor_stands() && controls[CTRL_RIGHT] && c.x == LEFT_SIDE)
        c.move_x = RIGHT_SIDE - LEFT_SIDE;
    if (menu_cursor_stands() && controls[CTRL_LEFT] && c.x == RIGHT_SIDE)
        c.move_x = LEFT_SIDE - RIGHT_SIDE;
    // Standing, the creature faces its row.
    if (menu_cursor_stands() && c.x == LEFT_SIDE)
        c.flipped = 1;
    if (menu_cursor_stands() && c.x == RIGHT_SIDE)
        c.flipped = 0;
}

// What an action button does where the creature stands: the first rule that
// applies, and only it.
void apply_action()
{
    // Runs in each frame in which a button is held and the creature stands, so a volume moves one
    // percent a frame: from 50 to 80 takes 30 frames. The limits are tested before the change,
    // which keeps both volumes within 0 to VOLUME_MAX.
    const MenuCursor &c = menu_cursor;
    bool left = c.x == LEFT_SIDE, right = c.x == RIGHT_SIDE;
    // Each side sets one fixed value instead of toggling, so a button held for many frames does
    // not flip the setting back and forth.
    if (c.y == ROW_PARALLAX && left && parallax_enabled == 0) {
        parallax_enabled = 1;
    } else if (c.y == ROW_PARALLAX && right && parallax_enabled == 1) {
        parallax_enabled = 0;
    } else if (c.y == ROW_EFFECTS && left && effects_volume_percent > 0) {
        // Only the number changes here; update_preview sees the difference and passes the level
        // on, as it has the voice to apply it to.
        effects_volume_percent--;
    } else if (c.y == ROW_EFFECTS && right && effects_volume_percent < VOLUME_MAX) {
        effects_volume_percent++;
    } else if (c.y == ROW_MUSIC && left && music_volume_percent > 0) {
        music_volume_percent--;
        set_music_volume(music_volume_percent);
    } else if (c.y == ROW_MUSIC && right && music_volume_percent < VOLUME_MAX) {
        music_volume_percent++;
        set_music_volume(music_volume_percent);
    }
}

// The looping preview sounds while the effects volume changes, at the new level,
// and stops in the first frame without a change.
void update_preview(unsigned char before, signed char &preview)
{
    // A change from 40 to 41 starts the loop, and further changes reuse its voice. At a limit the
    // value stands still, so the sound stops even with the button held. The voice is started
    // before the level is set, because the call needs its number; -1 means that none is held.
    if (effects_volume_percent != before) {
        if (preview < 0)
            preview = static_cast<signed char>(play_effect(SFX_FREEZE, PLAYMODE_LOOP));
        set_effects_volume(effects_volume_percent, preview);
    } else if (preview >= 0) {
        stop_effect(preview);
        preview = -1;
    }
}

} // namespace

int run_options_menu()
{
    {
        // The inner block ends the screen's lifetime before the settings are saved.
        FrontScreen screen(GROUND_MENU, MUSIC_MENU);
        const Texts &texts = language == LANGUAGE_SPANISH ? SPANISH : ENGLISH;
        auto lines = [&texts](BITMAP *work, int fade) { draw_lines(work, texts, fade); };
        signed char preview = -1;

        screen.fade_in(fade_end(LINE_COUNT), lines);
        // Starts 50 pixels left of the screen and walks 160 + 50 = 210 pixels, to the side that
        // switches parallax on.
        place_menu_cursor(CURSOR_ENTRY_X, ROW_PARALLAX, LEFT_SIDE - CURSOR_ENTRY_X);
        do {
            screen.menu_frame(lines);
            poll_controls();
            move_cursor();
            unsigned char before = effects_volume_percent;
            if (menu_cursor_stands() && action_held())
                apply_action();
            // Called with or without an action, since a frame without a change is what ends the
            // sound. Leaving takes a walk along the last row, where no volume changes, so the
            // preview has stopped before the loop ends.
            update_preview(before, preview);
        } while (menu_cursor.x < SCREEN_WIDTH);
        screen.fade_out(fade_end(LINE_COUNT), lines);
    }
    save_settings();
    return STATE_MAIN_MENU;
}
