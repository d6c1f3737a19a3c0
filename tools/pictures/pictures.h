// The parts of the generator that draw the play pictures. What each of the two
// picture files holds, by index, is the game's own (data.h).
#ifndef WETPAINT_PICTURES_H
#define WETPAINT_PICTURES_H

#include <string>
#include <vector>

#include "canvas.h"
#include "data.h"

// The creature sheet, laid out as the game cuts it (data.h).
Image creature(int type, int frame); // type 0 is the flyer, 1 to 29 the walkers
Image creature_sheet();
Image collision_mask();
Image flyer_shadow(int frame);      // of the flyer flying left

// The house (house.cpp).
Image cell_picture(int n);          // 0 to 11, 48 x 48
Image conveyor_belt();              // 96 x 48, repeating every 48

// The rooms (rooms.cpp): one a stage, each with its own floor, wall and paint.
const char *room_name(int stage);
Image wall_tile(int stage);         // 48 x 48
// 48 x 48, repeating seamlessly: the bare floor, or the same floor under wet paint.
Image floor_tile(int stage, bool painted);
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

// The rooms in numbers (report.cpp): per stage the mean Lab colours of floor,
// paint and wall and the distances between them, measured on these entries.
std::string room_report(const std::vector<Image> &objects);

// Every entry of "obj.dat" in order.
std::vector<Image> play_objects();

#endif
