#include "scores.h"

#include <allegro.h>
#include <cstring>

#include "controls.h"
#include "frontend.h"
#include "game_flow.h"
#include "screens.h"
#include "settings.h"
#include "sound.h"
#include "text.h"
#include "video.h"

namespace {

// ---- Texts ----

const char SPANISH_BACK[] = "volver";
const char ENGLISH_BACK[] = "back";
const int SPANISH_BACK_X = 240, ENGLISH_BACK_X = 258;
// Between a row's initials and its score: five full stops.
const char SCORE_FILLER[] = "E6E6E6E6E6";

const char *const SPANISH_ENTRY_LINES[] = {"enhorabuena", "introduce tus", "iniciales"};
const char *const ENGLISH_ENTRY_LINES[] = {"congratulations", "enter your", "initials"};
const int SPANISH_ENTRY_X[] = {144, 120, 176};
const int ENGLISH_ENTRY_X[] = {80, 168, 192};

// The symbols a player can spell with, each accented letter right after its
// plain letter, then the delete symbol "Ea" and the end symbol, which is "Eb"
// in Spanish and "Ec" in English.
const char INITIALS_ALPHABET[] = "aE1bcdeE2fghiE3jklmnE7oE4pqrstuE5vwxyz0123456789E0E6E8E9EaEb";
const char ENGLISH_END_SYMBOL[] = "Ec";

// ---- The table ----

const int TABLE_FIRST_Y = 120, TABLE_PITCH = 60;
const int NAME_X = 96, FILLER_X = 192, SCORE_X = 352, SCORE_DIGITS = 6;
const int BACK_Y = 420;
const int TABLE_LINES = HIGH_SCORE_ROWS + 1;
const int TABLE_CURSOR_ENTRY_X = -48, TABLE_CURSOR_ROW = 410;
// The creature stands this far left of "volver" or "back".
const int TABLE_CURSOR_GAP = 48;

// ---- The initials entry ----

enum {
    SYMBOL_COUNT = 48,
    SYMBOL_DELETE = 46,
    SYMBOL_END = 47,
    SYMBOL_SIZE = 3, // one character, or "E" and its digit, then NUL
    NAME_SYMBOLS = 3,
    // The strip: the 7 symbols before the selection, the selection and the 7
    // after it, one space between each two.
    STRIP_BEFORE = 7,
    STRIP_SYMBOLS = 2 * STRIP_BEFORE + 1,
    STRIP_TEXT_SIZE = STRIP_SYMBOLS * (SYMBOL_SIZE - 1) + (STRIP_SYMBOLS - 1) + 1
};
const int ENTRY_LINES_IN = 4, ENTRY_LINES_OUT = 5;
const int ENTRY_LINE_Y[] = {120, 180, 240};
const int STRIP_Y = 334;
// At rest the strip starts 32 pixels left of the screen, which puts the
// selection at x 304 under the creature; a symbol is 48 pixels wide.
const int STRIP_REST_X = -32;
const int SYMBOL_WIDTH = 48;
const int STRIP_STEP = 12;
const int ENTERED_X = 272, ENTERED_Y = 394, ENTERED_PITCH = 32;
const int ENTRY_CURSOR_ENTRY_X = -52, ENTRY_CURSOR_ROW = 284, ENTRY_CURSOR_WALK = 348;

bool action_held()
{
    return controls[CTRL_ACTION1] || controls[CTRL_ACTION2] || controls[CTRL_ACTION3] ||
           controls[CTRL_ACTION4] || controls[CTRL_ACTION5];
}

// Everything the entry screen keeps while it runs.
struct InitialsEntry {
    char symbols[SYMBOL_COUNT][SYMBOL_SIZE];
    unsigned char selection = 0;
    char strip[STRIP_TEXT_SIZE];
    signed char strip_x = STRIP_REST_X;
    signed char slide = 0;
    char entered[NAME_SYMBOLS][SYMBOL_SIZE] = {};
    bool latch = true; // an action button acted and has not been seen released
};

void split_alphabet(InitialsEntry &e, bool english)
{
    const char *p = INITIALS_ALPHABET;
    for (int i = 0; i < SYMBOL_COUNT; i++) {
        int length = *p == 'E' ? 2 : 1;
        std::memcpy(e.symbols[i], p, length);
        e.symbols[i][length] = 0;
        p += length;
    }
    if (english)
        std::strcpy(e.symbols[SYMBOL_END], ENGLISH_END_SYMBOL);
}

// The 15 symbols around the selection; the index wraps without going negative.
void build_strip(InitialsEntry &e)
{
    char *out = e.strip;
    for (int j = 0; j < STRIP_SYMBOLS; j++) {
        const char *symbol = e.symbols[(e.selection + SYMBOL_COUNT - STRIP_BEFORE + j) % SYMBOL_COUNT];
        size_t length = std::strlen(symbol);
        std::memcpy(out, symbol, length);
        out += length;
        if (j < STRIP_SYMBOLS - 1)
            *out++ = ' ';
    }
    *out = 0;
}

int entered_count(const InitialsEntry &e)
{
    int n = 0;
    while (n < NAME_SYMBOLS && e.entered[n][0])
        n++;
    return n;
}

void draw_entered(BITMAP *work, const InitialsEntry &e, int translucency)
{
    for (int i = 0; i < NAME_SYMBOLS && e.entered[i][0]; i++)
        draw_fading_text(work, e.entered[i], ENTERED_X + i * ENTERED_PITCH, ENTERED_Y, translucency);
}

// Steps 2 and 4 of a frame: the strip slides 12 pixels, and once it has moved a
// whole symbol the selection follows and the strip is rebuilt around it, in
// the same place on the screen.
void advance_strip(InitialsEntry &e)
{
    if (e.slide > 0) {
        e.slide -= STRIP_STEP;
        e.strip_x += STRIP_STEP;
    } else if (e.slide < 0) {
        e.slide += STRIP_STEP;
        e.strip_x -= STRIP_STEP;
    }
}

void follow_strip(InitialsEntry &e)
{
    if (e.strip_x == STRIP_REST_X - SYMBOL_WIDTH) {
        e.selection = e.selection == SYMBOL_COUNT - 1 ? 0 : e.selection + 1;
    } else if (e.strip_x == STRIP_REST_X + SYMBOL_WIDTH) {
        e.selection = e.selection == 0 ? SYMBOL_COUNT - 1 : e.selection - 1;
    } else {
        return;
    }
    build_strip(e);
    e.strip_x = STRIP_REST_X;
}

// The input of one frame, taken only while the strip and the creature stand.
void handle_entry_input(InitialsEntry &e)
{
    if (e.slide != 0 || menu_cursor.move_x != 0)
        return;
    bool full = entered_count(e) == NAME_SYMBOLS;
    if (controls[CTRL_LEFT] && !(full && e.selection == SYMBOL_DELETE)) {
        e.slide = SYMBOL_WIDTH;
        menu_cursor.flipped = 0;
    }
    if (controls[CTRL_RIGHT] && !(full && e.selection == SYMBOL_END)) {
        e.slide = -SYMBOL_WIDTH;
        menu_cursor.flipped = 1;
    }
    if (!action_held()) {
        e.latch = false;
        return;
    }
    if (e.latch)
        return;
    e.latch = true;
    if (e.selection == SYMBOL_END) {
        menu_cursor.move_x = MENU_CURSOR_RUN_OFF;
    } else if (e.selection == SYMBOL_DELETE) {
        int n = entered_count(e);
        if (n > 0)
            std::memset(e.entered[n - 1], 0, SYMBOL_SIZE);
    } else {
        int n = entered_count(e);
        std::strcpy(e.entered[n], e.symbols[e.selection]);
        if (n == NAME_SYMBOLS - 1) {
            // The name is full: the strip rests on the end symbol, even when a
            // direction started a slide in this same frame.
            e.selection = SYMBOL_END;
            build_strip(e);
            e.slide = 0;
        }
    }
}

// The score enters below every row that holds as much or more; the last row
// drops out.
void insert_row(const InitialsEntry &e)
{
    int k = HIGH_SCORE_ROWS - 2;
    while (k >= 0 && high_scores[k].score < last_score) {
        high_scores[k + 1] = high_scores[k];
        k--;
    }
    HighScore &row = high_scores[k + 1];
    std::memset(row.name, 0, sizeof row.name);
    for (int i = 0; i < NAME_SYMBOLS; i++)
        std::strcat(row.name, e.entered[i]);
    row.score = last_score;
}

} // namespace

int show_high_scores()
{
    FrontScreen screen(GROUND_MENU, MUSIC_MENU);
    bool spanish = language == LANGUAGE_SPANISH;
    const char *back = spanish ? SPANISH_BACK : ENGLISH_BACK;
    int back_x = spanish ? SPANISH_BACK_X : ENGLISH_BACK_X;
    auto lines = [&](BITMAP *work, int fade) {
        for (int r = 0; r < HIGH_SCORE_ROWS; r++) {
            int t = fade_translucency(r, fade);
            int y = TABLE_FIRST_Y + r * TABLE_PITCH;
            draw_fading_text(work, high_scores[r].name, NAME_X, y, t);
            draw_fading_text(work, SCORE_FILLER, FILLER_X, y, t);
            draw_fading_number(work, high_scores[r].score, SCORE_DIGITS, SCORE_X, y, t);
        }
        draw_fading_text(work, back, back_x, BACK_Y, fade_translucency(HIGH_SCORE_ROWS, fade));
    };

    screen.fade_in(fade_end(TABLE_LINES), lines);
    place_menu_cursor(TABLE_CURSOR_ENTRY_X, TABLE_CURSOR_ROW,
                      back_x - TABLE_CURSOR_GAP - TABLE_CURSOR_ENTRY_X);
    do {
        screen.menu_frame(lines);
        poll_controls();
        if (menu_cursor_stands() && (action_held() || controls[CTRL_RIGHT]))
            menu_cursor.move_x = MENU_CURSOR_RUN_OFF;
    } while (menu_cursor.x < SCREEN_WIDTH);
    screen.fade_out(fade_end(TABLE_LINES), lines);
    return STATE_MAIN_MENU;
}

int enter_initials()
{
    InitialsEntry e;
    bool spanish = language == LANGUAGE_SPANISH;
    split_alphabet(e, !spanish);
    build_strip(e);
    {
        FrontScreen screen(GROUND_MENU, MUSIC_MENU);
        const char *const *texts = spanish ? SPANISH_ENTRY_LINES : ENGLISH_ENTRY_LINES;
        const int *text_x = spanish ? SPANISH_ENTRY_X : ENGLISH_ENTRY_X;
        auto text_lines = [&](BITMAP *work, int fade) {
            for (int k = 0; k < 3; k++)
                draw_fading_text(work, texts[k], text_x[k], ENTRY_LINE_Y[k], fade_translucency(k, fade));
        };
        auto fading_lines = [&](BITMAP *work, int fade) {
            text_lines(work, fade);
            draw_fading_text(work, e.strip, STRIP_REST_X, STRIP_Y, fade_translucency(3, fade));
            draw_entered(work, e, fade_translucency(4, fade));
        };

        screen.fade_in(fade_end(ENTRY_LINES_IN), fading_lines);
        place_menu_cursor(ENTRY_CURSOR_ENTRY_X, ENTRY_CURSOR_ROW, ENTRY_CURSOR_WALK);
        do {
            screen.draw_ground();
            text_lines(screen.work, FADE_SHOWN);
            advance_strip(e);
            draw_text(screen.work, e.strip, e.strip_x, STRIP_Y, 0);
            follow_strip(e);
            draw_entered(screen.work, e, 0);
            update_menu_cursor(screen.work);
            screen.present();
            poll_controls();
            handle_entry_input(e);
        } while (menu_cursor.x < SCREEN_WIDTH);
        screen.fade_out(fade_end(ENTRY_LINES_OUT), fading_lines);
    }
    if (entered_count(e) == 0)
        return STATE_HIGH_SCORES;
    insert_row(e);
    save_settings();
    return STATE_HIGH_SCORES;
}
