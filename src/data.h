// The game's datafiles and the pictures cut from them: the 60 creature tiles of
// "enemigos.dat" and the pictures of "obj.dat", addressed by index.
#ifndef WETPAINT_DATA_H
#define WETPAINT_DATA_H

struct BITMAP;
struct DATAFILE;

enum { ENEMY_TILE_COUNT = 60 };

// "enemigos.dat": object 0 is a sheet of 6 rows of 10 pictures of 48 x 48 on a
// 50-pixel pitch with a 2-pixel margin; tile n lies at
// (2 + 50 * (n % 10), 2 + 50 * (n / 10)).
enum { ENEMY_SHEET_COLUMNS = 10, ENEMY_SHEET_PITCH = 50, ENEMY_SHEET_MARGIN = 2 };

// Indices into object_data.
enum {
    OBJ_CELL_PICTURES = 0,   // stored cell value v (3 to 15) is entry v - 3
    OBJ_BLOCK = 4,           // also the sliding block
    OBJ_CONVEYOR = 12,       // also the moving belt, repeating every 48 pixels
    OBJ_WALL_TILES = 13,     // one 48 x 48 tile per stage at ((s % 10) * 48, (s / 10) * 48)
    OBJ_PAINTED_TILES = 14,
    OBJ_UNPAINTED_TILES = 15,
    OBJ_DECORATIONS = 16,    // ten pictures seen in the gaps
    OBJ_PLAYER_WALK = 27,    // 27 + facing * 3 + frame, frame -1, 0 or +1
    OBJ_PLAYER_CROUCH = 38,
    OBJ_PLAYER_JUMP = 39,    // two frames; 39 is also the lives icon
    OBJ_EXPLOSION = 41,      // five frames
    OBJ_TRAP_GLOW = 46,      // two pictures
    OBJ_AIR_SHADOWS = 48,    // crouching, jumping
    OBJ_SPARKLES = 50,       // four sets of four frames
    OBJ_FLYER_SHADOWS = 66,  // 66 + frame, + 2 flying right
    OBJ_SHADOW = 70,         // the walking shadow
    OBJ_BOMB = 71,           // glow and three fuse pictures
    OBJ_LIFT = 74,           // two sets of three frames
    OBJ_POWER_ICONS = 80,    // hunter, shield, freeze
    OBJ_POWER_BAR = 83,      // three kinds of bar segment
    OBJ_CELLS_ICON = 86,
    OBJ_MENU_BACKGROUND = 87,
    OBJ_LOGO = 88,
    OBJ_COLLISION_MASK = 89,
    OBJ_WALL_SHADING = 90,   // entry 89 + s for the shading case s, 1 to 6
    OBJ_COUNT = 96
};

// "imgt.dat": the two full pictures that the ending and the intro load while
// they show them.
enum {
    IMGT_ENDING = 0, // copied whole
    IMGT_TITLE = 1,  // drawn at (68, 80)
    IMGT_COUNT = 2,
    ENDING_WIDTH = 640,
    ENDING_HEIGHT = 480,
    TITLE_WIDTH = 503,
    TITLE_HEIGHT = 320
};

// The two walking frames of creature k are tiles 2k and 2k + 1: pair 0 the
// flyers and the menus' cursor creature, pair k (1 to 29) the enemies of type k.
extern BITMAP *enemy_tiles[ENEMY_TILE_COUNT];
extern DATAFILE *object_data;

// The translucency that the play's shadows are drawn with.
enum { STANDING_ALPHA = 180 };

// Loads one of the game's datafiles from the current directory and checks that
// it holds at least `objects` objects, all of the given type (a DAT_ID such as
// DAT_BITMAP). When the file is missing, unreadable or holds too little, the
// player is told which file was looked for and in which directory (message box
// and stderr), nothing is kept, and the result is null; start-up then ends with
// status 1 before anything is drawn or played from it.
DATAFILE *load_game_datafile(const char *name, int objects, int type);

// "imgt.dat", loaded by the intro and the ending while they show it. When it is
// missing or damaged the player has been told which file and where, and the
// program ends with status 1: nothing is drawn from a picture that is not there.
DATAFILE *load_full_pictures();

// Cuts the creature tiles, finishes the stage table (once per run), keeps
// "obj.dat" loaded and selects the standing blender. False when a datafile is
// missing (the player has been told; nothing is kept).
bool load_game_data();

// Frees what start-up loaded and whatever the last game left behind.
void free_game_data();

// The picture of entry i of "obj.dat".
BITMAP *object_bitmap(int i);

#endif
