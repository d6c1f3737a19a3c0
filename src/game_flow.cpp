/*
 * Takes one game from the choice of its first stage to the state that follows it. run_game reads
 * the record byte of the current mode, lets select_stage turn it into a 0-based start stage, and
 * hands that to the play loop together with the address of last_score. The loop's result then
 * decides whether show_ending runs and whether the record rises. Both screens here poll the
 * controls once a frame, and end when the shared menu_cursor has run off the right edge.
 */
#include "game_flow.h"

#include <allegro.h>

#include "controls.h"
#include "data.h"
#include "frontend.h"
#include "play_loop.h"
#include "play_state.h"
#include "screens.h"
#include "settings.h"
#include "sound.h"
#include "stages/stages.h"
#include "text.h"
#include "video.h"

int32_t last_score = 0;

namespace {

// ---- Texts ----

const char SPANISH_SELECT_TITLE[] = "fase de inicio";
const char ENGLISH_SELECT_TITLE[] = "starting level";
const int SPANISH_SELECT_TITLE_X = 112, ENGLISH_SELECT_TITLE_X = 104;

// Each x is worked out by hand to centre its line in 640 pixels, at 32 a glyph and 16 a space, an
// E with the character after it being one glyph. "volver" is 6 * 32 = 192 wide, so it starts at
// (640 - 192) / 2 = 224. A changed text needs a new x.
struct EndingLine {
    const char *spanish;
    int spanish_x;
    const char *english;
    int english_x;
};
const EndingLine ENDING_LINES[] = {
    {"enhorabuenaEd", 128, "congratulationsEd", 64},
    {"has conseguido", 104, "you have painted", 80},
    {"pintar toda la casaE6", 24, "all the houseE6", 112},
    {"por fin podrE1s", 112, "you can rest", 144},
    {"descansarE6", 160, "at lastE6", 200},
    {"volver", 224, "back", 256},
};
const int ENDING_LINE_COUNT = 6;

// ---- Places ----

// The stage select: the title and the strip of the stages reached, each number
// 96 pixels on from the one before; the number at x 288 stands under the
// creature.
const int SELECT_TITLE_Y = 150;
const int STRIP_Y = 274;
// Two digits of 32 pixels and two spaces of 16 make 96, so this must change together with the
// spacing in build_strip.
const int STRIP_PITCH = 96;
const int STRIP_UNDER_CURSOR_X = 288;
// Must divide STRIP_PITCH exactly, or slide would step past 0 and never settle; 96 / 12 gives 8
// frames a number.
const int STRIP_STEP = 12;
const int SELECT_LINES = 2;
const int SELECT_CURSOR_ENTRY_X = -50, SELECT_CURSOR_ROW = 225, SELECT_CURSOR_WALK = 348;
// A record below this offers nothing to choose from.
const int FIRST_RECORD_WITH_SELECT = 2;
// Room for 40 two-digit numbers with two spaces between each two.
enum { STRIP_TEXT_SIZE = BEST_STAGE_MAX * 4 - 2 + 1 };

// The ending: the lines 70 pixels apart, the creature beside the last.
const int ENDING_FIRST_Y = 56, ENDING_PITCH = 70;
// The last line stands at 56 + 5 * 70 = 406, and the creature 10 pixels higher.
const int ENDING_CURSOR_ENTRY_X = -52, ENDING_CURSOR_ROW = 396;
const int SPANISH_ENDING_CURSOR_WALK = 228, ENGLISH_ENDING_CURSOR_WALK = 258;

// run_play_loop's result after the last stage.
const int ALL_STAGES_CLEARED = STAGE_COUNT;

// Reads the state left by the latest poll_controls, so callers poll first. Pause is not included;
// show_ending tests it separately.
bool action_held()
{
    return controls[CTRL_ACTION1] || controls[CTRL_ACTION2] || controls[CTRL_ACTION3] ||
           controls[CTRL_ACTION4] || controls[CTRL_ACTION5];
}

// "01  02  03 ..." up to the record.
void build_strip(char *text, int record)
{
    // Needs 4 * record - 1 bytes with the final zero, 159 for 40 stages, which is why run_game
    // caps the record before it gets here.
    char *out = text;
    for (int n = 1; n <= record; n++) {
        if (n > 1) {
            *out++ = ' ';
            *out++ = ' ';
        }
        *out++ = char('0' + n / 10);
        *out++ = char('0' + n % 10);
    }
    *out = 0;
}

// Lets the player choose among the stages 1 to the record (2 to 40) and returns
// the 0-based start stage.
int select_stage(int record)
{
    char strip[STRIP_TEXT_SIZE];
    build_strip(strip, record);
    // Puts the highest stage reached under the creature at the start. With a record of 5 this is
    // 288 + 96 - 480 = -96, and the fifth number lies 4 * 96 further on, at 288.
    const int16_t first_x = int16_t(STRIP_UNDER_CURSOR_X + STRIP_PITCH - STRIP_PITCH * record);
    int16_t x = first_x;
    int slide = 0;

    FrontScreen screen(GROUND_MENU, MUSIC_MENU);
    bool spanish = language == LANGUAGE_SPANISH;
    const char *title = spanish ? SPANISH_SELECT_TITLE : ENGLISH_SELECT_TITLE;
    int title_x = spanish ? SPANISH_SELECT_TITLE_X : ENGLISH_SELECT_TITLE_X;
    // x is captured by reference, so the fade-out draws the strip where the player left it.
    auto lines = [&](BITMAP *work, int fade) {
        draw_fading_text(work, title, title_x, SELECT_TITLE_Y, fade_translucency(0, fade));
        draw_fading_text(work, strip, x, STRIP_Y, fade_translucency(1, fade));
    };

    screen.fade_in(fade_end(SELECT_LINES), lines);
    place_menu_cursor(SELECT_CURSOR_ENTRY_X, SELECT_CURSOR_ROW, SELECT_CURSOR_WALK);
    do {
        screen.draw_ground();
        draw_text(screen.work, title, title_x, SELECT_TITLE_Y, 0);
        // slide holds the pixels still to go, its sign giving the direction; x moves by the same
        // amount until it reaches 0.
        if (slide > 0) {
            slide -= STRIP_STEP;
            x += STRIP_STEP;
        } else if (slide < 0) {
            slide += STRIP_STEP;
            x -= STRIP_STEP;
        }
        draw_text(screen.work, strip, x, STRIP_Y, 0);
        update_menu_cursor(screen.work);
        poll_controls();
        // Input counts only while creature and strip both rest, so x is a whole number of pitches
        // from 288 whenever a choice is made.
        if (menu_cursor.move_x == 0 && slide == 0) {
            if (action_held()) {
                menu_cursor.move_x = MENU_CURSOR_RUN_OFF;
            } else if (controls[CTRL_RIGHT] && x > first_x) {
                menu_cursor.flipped = 1;
                slide = -STRIP_PITCH;
            } else if (controls[CTRL_LEFT] && x < STRIP_UNDER_CURSOR_X) {
                menu_cursor.flipped = 0;
                slide = STRIP_PITCH;
            }
        }
        screen.present();
    } while (menu_cursor.x < SCREEN_WIDTH);
    screen.fade_out(fade_end(SELECT_LINES), lines);
    // With a record of 5 and the strip untouched, (288 + 96) / 96 = 4, the fifth stage; with x at
    // 288 it is 0.
    return (STRIP_UNDER_CURSOR_X - x) / STRIP_PITCH;
}

// The picture after the last stage, then its words, until the player goes back.
void show_ending()
{
    DATAFILE *pictures = load_full_pictures();
    {
        // The inner block ends the screen before unload_datafile frees the picture it was given.
        FrontScreen screen(GROUND_PICTURE, MUSIC_MENU,
                           static_cast<BITMAP *>(pictures[IMGT_ENDING].dat));
        // Drops keys typed during play, which would otherwise satisfy keypressed() after the first
        // frame.
        clear_keybuf();
        do {
            screen.draw_ground();
            screen.present();
            poll_controls();
        } while (!action_held() && !controls[CTRL_PAUSE] && !keypressed());

        bool spanish = language == LANGUAGE_SPANISH;
        auto lines = [spanish](BITMAP *work, int fade) {
            for (int k = 0; k < ENDING_LINE_COUNT; k++) {
                const EndingLine &l = ENDING_LINES[k];
                draw_fading_text(work, spanish ? l.spanish : l.english,
                                 spanish ? l.spanish_x : l.english_x,
                                 ENDING_FIRST_Y + k * ENDING_PITCH, fade_translucency(k, fade));
            }
        };
        screen.fade_in(fade_end(ENDING_LINE_COUNT), lines);
        place_menu_cursor(ENDING_CURSOR_ENTRY_X, ENDING_CURSOR_ROW,
                          spanish ? SPANISH_ENDING_CURSOR_WALK : ENGLISH_ENDING_CURSOR_WALK);
        do {
            screen.draw_menu_frame(lines);
            poll_controls();
            if (menu_cursor.move_x == 0 && (action_held() || controls[CTRL_RIGHT]))
                menu_cursor.move_x = MENU_CURSOR_RUN_OFF;
            screen.present();
        } while (menu_cursor.x < SCREEN_WIDTH);
        screen.fade_out(fade_end(ENDING_LINE_COUNT), lines);
    }
    unload_datafile(pictures);
}

} // namespace

int run_game()
{
    // A reference, so the assignment below changes the setting of the mode being played.
    unsigned char &record = easy_mode ? best_stage_easy : best_stage_normal;
    // A damaged or edited file may hold more than the 40 stages.
    int reached = record > BEST_STAGE_MAX ? int(BEST_STAGE_MAX) : int(record);
    int start = 0;
    if (reached >= FIRST_RECORD_WITH_SELECT)
        start = select_stage(reached);

    stop_music();
    last_score = 0;
    int result = run_play_loop(static_cast<signed char>(start), &last_score);
    if (result == ALL_STAGES_CLEARED)
        show_ending();
    // Only a higher result is stored, so replaying early stages neither lowers the record nor
    // writes the settings here.
    if (result > record) {
        record = static_cast<unsigned char>(result);
        save_settings();
    }

    update_critters(1, nullptr);
    // The comparison is strict: a score equal to the last row returns to the menu.
    return high_scores[HIGH_SCORE_ROWS - 1].score < last_score ? STATE_ENTER_INITIALS
                                                                : STATE_MAIN_MENU;
}
