// Writes the play pictures: "enemigos.dat" (the creature sheet) and "obj.dat"
// (everything else drawn in play and on the menus) into the given directory,
// with "pictures_report.txt", the rooms' colours in numbers.
#include <cstdio>
#include <string>

#include "datafile_writer.h"
#include "painter.h"
#include "pictures.h"
#include "play_state.h"
#include "stages/stages.h"

namespace {

// Entry names of obj.dat, looked up in main by the same index as the pictures, so their order has
// to follow the OBJ_ slots that play_objects fills. One name too few still compiles: the last
// element becomes a null pointer, from which no std::string can be built.
const char *const OBJECT_NAMES[OBJ_COUNT] = {
    "CELL_TRAP", "CELL_BOMB", "CELL_ERASER", "CELL_FREEZE", "CELL_BLOCK", "CELL_LETTER_1",
    "CELL_LETTER_2", "CELL_TRAP_SWITCH", "CELL_EXTRA_LIFE", "CELL_BONUS", "CELL_SHIELD",
    "CELL_LIFT", "CELL_CONVEYOR", "WALL_TILES", "PAINTED_TILES", "UNPAINTED_TILES",
    "DECORATION_0", "DECORATION_1", "DECORATION_2", "DECORATION_3", "DECORATION_4",
    "DECORATION_5", "DECORATION_6", "DECORATION_7", "DECORATION_8", "DECORATION_9",
    "WALK_UP_1", "WALK_UP_2", "WALK_UP_3", "WALK_RIGHT_1", "WALK_RIGHT_2", "WALK_RIGHT_3",
    "WALK_DOWN_1", "WALK_DOWN_2", "WALK_DOWN_3", "WALK_LEFT_1", "WALK_LEFT_2", "WALK_LEFT_3",
    "CROUCH", "JUMP_1", "JUMP_2", "EXPLOSION_1", "EXPLOSION_2", "EXPLOSION_3", "EXPLOSION_4",
    "EXPLOSION_5", "TRAP_GLOW_1", "TRAP_GLOW_2", "SHADOW_CROUCH", "SHADOW_JUMP",
    "SPARKLE_A1", "SPARKLE_A2", "SPARKLE_A3", "SPARKLE_A4", "SPARKLE_B1", "SPARKLE_B2",
    "SPARKLE_B3", "SPARKLE_B4", "SPARKLE_C1", "SPARKLE_C2", "SPARKLE_C3", "SPARKLE_C4",
    "SPARKLE_D1", "SPARKLE_D2", "SPARKLE_D3", "SPARKLE_D4", "FLYER_SHADOW_L1",
    "FLYER_SHADOW_L2", "FLYER_SHADOW_R1", "FLYER_SHADOW_R2", "SHADOW", "BOMB_1", "BOMB_2",
    "BOMB_3", "LIFT_ABOVE_OPEN", "LIFT_ABOVE_HALF", "LIFT_ABOVE_CLOSED", "LIFT_BELOW_OPEN",
    "LIFT_BELOW_HALF", "LIFT_BELOW_CLOSED", "POWER_HUNTER", "POWER_SHIELD", "POWER_FREEZE",
    "BAR_1", "BAR_2", "BAR_3", "CELLS_ICON", "MENU_BACKGROUND", "LOGO", "COLLISION_MASK",
    "SHADING_1", "SHADING_2", "SHADING_3", "SHADING_4", "SHADING_5", "SHADING_6",
};

void add(DatafileWriter &w, const std::string &name, const Image &img)
{
    w.add_bitmap(name, img.w, img.h, img.px);
}

} // namespace

// Each picture goes to the entry the game draws it from.
std::vector<Image> play_objects()
{
    // A slot that nothing below assigns keeps its default Image, and main looks for an empty px to
    // catch that.
    std::vector<Image> o(OBJ_COUNT);
    // The bound stops short of CELL_CONVEYOR, whose slot takes the belt picture from the next line
    // instead. cell_picture counts from 0, hence the subtraction.
    for (int v = CELL_TRAP; v < CELL_CONVEYOR; v++)
        o[OBJ_CELL_PICTURES + v - CELL_TRAP] = cell_picture(v - CELL_TRAP);
    o[OBJ_CONVEYOR] = conveyor_belt();
    o[OBJ_WALL_TILES] = wall_tiles();
    o[OBJ_PAINTED_TILES] = floor_tiles(true);
    o[OBJ_UNPAINTED_TILES] = floor_tiles(false);
    for (int n = 0; n < 10; n++)
        o[OBJ_DECORATIONS + n] = decoration(n);
    // OBJ_PLAYER_WALK marks the middle frame of the first direction, since frame starts at -1.
    // Facing 2, for example, fills offsets 5, 6 and 7, next to facing 1 at 2, 3 and 4.
    for (int facing = DIR_UP; facing <= DIR_LEFT; facing++)
        for (int frame = -1; frame <= 1; frame++)
            o[OBJ_PLAYER_WALK + facing * 3 + frame] = painter_walk(facing, frame);
    o[OBJ_PLAYER_CROUCH] = painter_crouch();
    o[OBJ_PLAYER_JUMP] = painter_jump(0);
    o[OBJ_PLAYER_JUMP + 1] = painter_jump(1);
    for (int n = 0; n < 5; n++)
        o[OBJ_EXPLOSION + n] = explosion(n);
    o[OBJ_TRAP_GLOW] = trap_glow(0);
    o[OBJ_TRAP_GLOW + 1] = trap_glow(1);
    o[OBJ_AIR_SHADOWS] = painter_air_shadow(0);
    o[OBJ_AIR_SHADOWS + 1] = painter_air_shadow(1);
    // Four frames to a set, one set after the other: set 2, frame 3 lands at offset 11.
    for (int set = 0; set < 4; set++)
        for (int frame = 0; frame < 4; frame++)
            o[OBJ_SPARKLES + set * 4 + frame] = sparkle(set, frame);
    o[OBJ_FLYER_SHADOWS] = flyer_shadow(0);
    o[OBJ_FLYER_SHADOWS + 1] = flyer_shadow(1);
    // The two right-hand shadows are mirror images of the left-hand ones, so a change to
    // flyer_shadow shows in both directions.
    o[OBJ_FLYER_SHADOWS + 2] = mirrored(flyer_shadow(0)); // flying right
    o[OBJ_FLYER_SHADOWS + 3] = mirrored(flyer_shadow(1));
    o[OBJ_SHADOW] = painter_walk_shadow();
    for (int n = 0; n < 3; n++)
        o[OBJ_BOMB + n] = bomb_marker(n);
    for (int n = 0; n < 6; n++)
        o[OBJ_LIFT + n] = lift(n);
    for (int n = 0; n < 3; n++)
        o[OBJ_POWER_ICONS + n] = power_icon(n);
    for (int n = 0; n < 3; n++)
        o[OBJ_POWER_BAR + n] = power_bar(n);
    o[OBJ_CELLS_ICON] = cells_icon();
    o[OBJ_MENU_BACKGROUND] = menu_background();
    o[OBJ_LOGO] = logo();
    o[OBJ_COLLISION_MASK] = collision_mask();
    // wall_shading counts from 1 while the slots count from 0: shading 6 goes to offset 5.
    for (int s = 1; s <= 6; s++)
        o[OBJ_WALL_SHADING + s - 1] = wall_shading(s);
    return o;
}

int main(int argc, char **argv)
{
    // A wrong call ends with status 2; pictures that cannot be made or written end with 1, so a
    // build script can tell the two apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output-directory\n", argv[0]);
        return 2;
    }
    std::string dir = argv[1];

    DatafileWriter enemies;
    add(enemies, "CREATURES", creature_sheet());
    if (!enemies.write(dir + "/enemigos.dat")) {
        std::fprintf(stderr, "could not write %s/enemigos.dat\n", dir.c_str());
        return 1;
    }

    std::vector<Image> objects = play_objects();
    for (int i = 0; i < OBJ_COUNT; i++) {
        // Checked before obj.dat is begun, so a forgotten slot stops the run with its number
        // instead of reaching the game as an empty bitmap. By now enemigos.dat has already been
        // written.
        if (objects[size_t(i)].px.empty()) {
            std::fprintf(stderr, "nothing is drawn for entry %d of obj.dat\n", i);
            return 1;
        }
    }
    DatafileWriter obj;
    for (int i = 0; i < OBJ_COUNT; i++)
        add(obj, OBJECT_NAMES[i], objects[size_t(i)]);
    if (!obj.write(dir + "/obj.dat")) {
        std::fprintf(stderr, "could not write %s/obj.dat\n", dir.c_str());
        return 1;
    }
    // The rooms' colours, for people and for the creatures' checks.
    std::string report_path = dir + "/pictures_report.txt";
    FILE *report = std::fopen(report_path.c_str(), "w");
    // The tests run from left to right, so nothing is written through a null pointer. The result
    // of fclose counts too: buffered text may reach the disk just then, and a full disk shows up
    // there.
    if (!report || std::fputs(room_report(objects).c_str(), report) < 0 || std::fclose(report) != 0) {
        std::fprintf(stderr, "could not write %s\n", report_path.c_str());
        return 1;
    }
    return 0;
}
