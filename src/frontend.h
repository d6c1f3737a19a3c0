// What every front-end screen stands on: the fade by which its lines of text
// come in one after another and go in the reverse order, the small creature
// that walks in beside the selected item and runs off when one is chosen
// (menu_cursor), the six creatures that wander across the menu background
// (critters), and the frame that the screens share (FrontScreen).
//
// A screen, in outline:
//
//     FrontScreen screen(GROUND_MENU, MUSIC_MENU);
//     auto lines = [&](BITMAP *work, int fade) {
//         draw_fading_text(work, "back", 258, 420, fade_translucency(0, fade));
//     };
//     screen.fade_in(fade_end(1), lines);
//     place_menu_cursor(-48, 410, 258);
//     do {
//         screen.menu_frame(lines);
//         poll_controls();
//         if (menu_cursor_stands() && controls[CTRL_ACTION1])
//             menu_cursor.move_x = MENU_CURSOR_RUN_OFF;
//     } while (menu_cursor.x < SCREEN_WIDTH);
//     screen.fade_out(fade_end(1), lines);
#ifndef WETPAINT_FRONTEND_H
#define WETPAINT_FRONTEND_H

#include <cstdint>
#include <functional>

struct BITMAP;

// ---- The walking cursor creature ----

// Drawn with enemy_tiles 0 (anim 0 to 4) and 1 (anim 5 to 9).
struct MenuCursor {
    int32_t x, y;               // top-left on the screen
    int32_t jitter_x, jitter_y; // idle wobble added when drawing: -2, 0 or 2
    int32_t move_x, move_y;     // distance still to walk; it stands when both are 0
    int32_t anim;               // 0 to 9
    int32_t flipped;            // 0: as stored (walking left); else mirrored (walking right)
};
extern MenuCursor menu_cursor;

enum {
    MENU_CURSOR_STEP = 12,     // a walking step; the last one of a walk may be half as long
    MENU_CURSOR_RUN_OFF = 700, // move_x that sends the creature off the right edge
    MENU_ITEM_PITCH = 60       // the distance between the items of most menus
};

// One frame: walks or idles, then draws the creature into the bitmap.
void update_menu_cursor(BITMAP *bitmap);

// Where a screen puts the creature when its fade-in ends: at (x, y), still, to
// walk move_x to the right (or left, when negative). flipped is left as it was.
void place_menu_cursor(int x, int y, int move_x);

// True while the creature has nowhere left to walk: the menus take input only then.
bool menu_cursor_stands();

// ---- The wandering creatures of the menu background ----

// One creature crossing the screen in a straight line.
struct Critter {
    int32_t x, y;       // top-left on the screen
    int32_t dx, dy;     // one is 0, the other +2 or -2
    int32_t first_tile; // even, 2 to 58: shows tiles first_tile and first_tile + 1
    int32_t anim;       // 0 to 13; the tile is first_tile + anim / 7
    int32_t flipped;    // non-zero: mirrored left-right
};

enum { CRITTER_COUNT = 6 };
extern Critter critters[CRITTER_COUNT];

// reset 0: moves, animates and draws the six into the bitmap, then sends the
// ones that have left the screen in again from a random edge. reset non-zero:
// draws nothing (the bitmap may be null) and sends all six in afresh, one
// after another.
void update_critters(unsigned char reset, BITMAP *bitmap);

// ---- The fade of the lines of text ----
//
// A screen numbers its lines 0, 1, 2 ... and keeps a fade counter that runs
// 1, 3, 5 ... while its lines fade in and back down to 1 or 2 while they fade
// out. Line k appears once the counter passes 15 k and takes 30 counter steps
// to become opaque.

enum {
    LINE_HIDDEN = -1,   // the line is not drawn in this frame
    FADE_SHOWN = 0x4000 // a counter past every line's fade: all lines opaque (menu frames)
};

// The counter's end for a screen with that many lines: the last value of its
// fade-in (the largest odd value up to it) and the first of its fade-out.
int fade_end(int lines);

// The translucency of line k at fade counter `fade`: LINE_HIDDEN, or the value
// for draw_text and draw_number (0 opaque).
int fade_translucency(int line, int fade);

// The same for a line that its screen shows half transparent (translucency 128)
// once it has faded in.
int fade_translucency_half(int line, int fade);

// draw_text and draw_number with a translucency from the two rules above;
// nothing is drawn for LINE_HIDDEN.
void draw_fading_text(BITMAP *bitmap, const char *text, int x, int y, int translucency);
void draw_fading_number(BITMAP *bitmap, int value, int digits, int x, int y, int translucency);

// ---- The frame of the front-end screens ----

// What lies under a screen's texts.
enum {
    GROUND_MENU,       // the menu background, the critters, the logo
    GROUND_MENU_STILL, // the menu background and the logo, no critters
    GROUND_PICTURE,    // a picture of the screen's own, copied whole
    GROUND_BLACK       // black
};

// Draws a screen's lines into its work bitmap for the fade counter (FADE_SHOWN
// in menu frames).
typedef std::function<void(BITMAP *work, int fade)> FrontLines;

// A screen's 640 x 480 work bitmap and how each of its frames is made:
// the ground, the screen's lines, the cursor creature in menu frames, the tune
// fed, the present sequence, then whatever the screen adds after it.
struct FrontScreen {
    BITMAP *work;
    int ground;      // GROUND_*
    BITMAP *picture; // GROUND_PICTURE: 640 x 480, copied into work every frame
    int music;       // the tune fed before every present; MUSIC_NONE for none
    std::function<void()> after_present;

    // The work bitmap is made here and destroyed with the screen.
    FrontScreen(int ground, int music, BITMAP *picture = nullptr);
    ~FrontScreen();
    FrontScreen(const FrontScreen &) = delete;
    FrontScreen &operator=(const FrontScreen &) = delete;

    // The ground into the work bitmap (the critters move one frame here).
    void draw_ground();
    // Feeds the tune, shows the work bitmap, then after_present.
    void present();
    // Fade frames, which read no input: counter 1, 3, ... up to end.
    void fade_in(int end, const FrontLines &lines);
    // Counter start, start - 2, ... down to 1 or 2. with_cursor: the creature is
    // drawn too (it has already run off the screen).
    void fade_out(int start, const FrontLines &lines, bool with_cursor = false);
    // A menu frame up to the present: the ground, the lines opaque, the creature.
    void draw_menu_frame(const FrontLines &lines);
    // draw_menu_frame, then present.
    void menu_frame(const FrontLines &lines);
};

#endif
