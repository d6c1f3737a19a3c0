// The play pictures: what each of the game's two picture files holds, by index,
// and the parts of the generator that draw them.
#ifndef WETPAINT_PICTURES_H
#define WETPAINT_PICTURES_H

#include <vector>

#include "canvas.h"

// Entries of "obj.dat", in file order.
enum {
    OBJ_CELL_PICTURES = 0,  // 0 trap floor ... 12 conveyor belt
    OBJ_BLOCK = 4,
    OBJ_BELT = 12,
    OBJ_WALL_TILES = 13,
    OBJ_PAINTED_TILES = 14,
    OBJ_UNPAINTED_TILES = 15,
    OBJ_DECORATIONS = 16,   // 10
    OBJ_PLAYER_WALK_FIRST = 26, // 12: up, right, down, left; frames -1, 0, +1
    OBJ_PLAYER_WALK = 27,
    OBJ_PLAYER_CROUCH = 38,
    OBJ_PLAYER_JUMP = 39,   // 2
    OBJ_EXPLOSION = 41,     // 5
    OBJ_TRAP_GLOW = 46,     // 2
    OBJ_AIR_SHADOWS = 48,   // 2
    OBJ_SPARKLES = 50,      // 16
    OBJ_FLYER_SHADOWS = 66, // 4
    OBJ_SHADOW = 70,
    OBJ_BOMB = 71,          // 3
    OBJ_LIFT = 74,          // 6
    OBJ_POWER_ICONS = 80,   // 3: hunter, shield, freeze
    OBJ_POWER_BAR = 83,     // 3
    OBJ_CELLS_ICON = 86,
    OBJ_MENU_BACKGROUND = 87,
    OBJ_LOGO = 88,
    OBJ_COLLISION_MASK = 89,
    OBJ_WALL_SHADING = 90,  // 6: shading cases 1 to 6
    OBJ_COUNT = 96
};

constexpr int STAGES = 40;
constexpr int TILE = 48;

// The creature sheet: 60 pictures of 48 x 48 on a 50-pixel pitch with a
// 2-pixel margin, picture n at (2 + 50 * (n % 10), 2 + 50 * (n / 10)).
constexpr int SHEET_W = 500, SHEET_H = 300;
Image creature(int type, int frame); // type 0 is the flyer, 1 to 29 the walkers
Image creature_sheet();
Image collision_mask();
Image flyer_shadow(int frame);      // of the flyer flying left

// The house (house.cpp).
Image cell_picture(int n);          // 0 to 11, 48 x 48
Image conveyor_belt();              // 96 x 48, repeating every 48
Image wall_tiles();                 // 480 x 192, one per stage
Image floor_tiles(bool painted);    // 480 x 192
Image wall_shading(int shading_case); // 1 to 6
Image trap_glow(int n);             // 0, 1
Image bomb_marker(int n);           // 0 to 2
Image lift(int n);                  // 0 to 5: from above open, half, closed; from below

// Effects (effects.cpp).
Image decoration(int n);            // 0 to 9
Image explosion(int n);             // 0 to 4
Image sparkle(int set, int frame);  // 4 x 4

// Head-up display and front end (screens.cpp).
Image power_icon(int n);            // 0 hunter, 1 shield, 2 freeze
Image power_bar(int n);             // 15 x 48
Image cells_icon();
Image menu_background();
Image logo();

// Every entry of "obj.dat" in order.
std::vector<Image> play_objects();

#endif
