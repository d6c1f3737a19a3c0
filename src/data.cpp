#include "data.h"

#include <allegro.h>
#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "play_state.h"
#include "stages/stages.h"

BITMAP *enemy_tiles[ENEMY_TILE_COUNT];
DATAFILE *object_data = nullptr;

namespace {

// Allegro's loader trusts the sizes written in a datafile and crashes on a file
// that was cut short or damaged, so the structure is walked first: every
// object's bytes must be there, and a bitmap's or a sample's header must agree
// with the size of its data.
bool datafile_is_whole(const char *name)
{
    PACKFILE *f = pack_fopen(name, F_READ_PACKED);
    if (!f)
        return false;
    auto id = [](const char *s) { return DAT_ID(s[0], s[1], s[2], s[3]); };
    bool ok = pack_mgetl(f) == id("ALL.");
    long count = ok ? pack_mgetl(f) : 0;
    ok = ok && count > 0 && count < 100000;
    for (long i = 0; ok && i < count; i++) {
        long type = pack_mgetl(f);
        while (ok && type == id("prop")) {
            pack_mgetl(f); // the property's id
            long size = pack_mgetl(f);
            ok = size >= 0 && size < (1L << 20) && pack_fseek(f, int(size)) == 0;
            type = ok ? pack_mgetl(f) : 0;
        }
        long stored = pack_mgetl(f);
        long original = pack_mgetl(f);
        if (!ok || pack_feof(f) || stored < 0 || type == id("FILE")) {
            ok = false;
            break;
        }
        long header = 0, expected = -1;
        bool plain = original == stored; // compressed objects are left to the loader
        if (plain && ((type == DAT_BITMAP && stored < 6) || (type == DAT_SAMPLE && stored < 8))) {
            ok = false;
        } else if (plain && type == DAT_BITMAP) {
            int bits = pack_mgetw(f), w = pack_mgetw(f), h = pack_mgetw(f);
            int bytes = bits == 8 ? 1 : (bits == 15 || bits == 16) ? 2 : (bits == 24 || bits == 32) ? 3
                        : bits == -32 ? 4 : 0;
            header = 6;
            expected = 6 + long(w) * h * bytes;
            ok = bytes > 0;
        } else if (plain && type == DAT_SAMPLE) {
            int bits = static_cast<int16_t>(pack_mgetw(f));
            pack_mgetw(f); // frequency
            long length = pack_mgetl(f);
            int channels = bits < 0 ? 2 : 1;
            bits = bits < 0 ? -bits : bits;
            header = 8;
            expected = 8 + length * channels * (bits == 16 ? 2 : 1);
            ok = (bits == 8 || bits == 16) && length >= 0;
        }
        ok = ok && (expected < 0 || expected == stored);
        // Step over the data, then make sure its last byte was really there.
        ok = ok && (stored - header == 0 || (pack_fseek(f, int(stored - header - 1)) == 0 &&
                                             pack_getc(f) != EOF));
    }
    pack_fclose(f);
    return ok;
}

void report_unreadable(const char *name)
{
    char dir[PATH_MAX];
    if (!getcwd(dir, sizeof dir))
        std::snprintf(dir, sizeof dir, ".");
    std::string file = std::string("\"") + name + "\"";
    std::string text = "No se ha podido leer " + file + " en " + dir + ".\nCould not read " +
                       file + " in " + dir + ".";
    std::fprintf(stderr, "%s\n", text.c_str());
    allegro_message("%s", text.c_str());
}

// Each stage's counts become the end of its slice of the tables, in 16-bit
// arithmetic. The table is written nowhere else, so this must happen once.
void convert_stage_table()
{
    static bool converted = false;
    if (converted)
        return;
    converted = true;
    for (int i = 1; i < STAGE_COUNT; i++) {
        stage_table[i].cell_bytes = uint16_t(stage_table[i].cell_bytes + stage_table[i - 1].cell_bytes);
        stage_table[i].enemy_records =
            uint16_t(stage_table[i].enemy_records + stage_table[i - 1].enemy_records);
    }
}

void destroy_enemy_tiles()
{
    for (BITMAP *&tile : enemy_tiles) {
        if (tile)
            destroy_bitmap(tile);
        tile = nullptr;
    }
}

} // namespace

DATAFILE *load_game_datafile(const char *name, int objects, int type)
{
    DATAFILE *data = datafile_is_whole(name) ? load_datafile(name) : nullptr;
    bool complete = data != nullptr;
    for (int i = 0; complete && i < objects; i++)
        complete = data[i].type == type;
    if (!complete) {
        if (data)
            unload_datafile(data);
        report_unreadable(name);
        return nullptr;
    }
    return data;
}

DATAFILE *load_full_pictures()
{
    DATAFILE *pictures = load_game_datafile("imgt.dat", IMGT_COUNT, DAT_BITMAP);
    if (!pictures)
        std::exit(1);
    return pictures;
}

BITMAP *object_bitmap(int i)
{
    return static_cast<BITMAP *>(object_data[i].dat);
}

bool load_game_data()
{
    DATAFILE *creatures = load_game_datafile("enemigos.dat", 1, DAT_BITMAP);
    if (!creatures)
        return false;
    BITMAP *sheet = static_cast<BITMAP *>(creatures[0].dat);
    for (int n = 0; n < ENEMY_TILE_COUNT; n++) {
        enemy_tiles[n] = create_bitmap(TILE_SIZE, TILE_SIZE);
        int x = ENEMY_SHEET_MARGIN + ENEMY_SHEET_PITCH * (n % ENEMY_SHEET_COLUMNS);
        int y = ENEMY_SHEET_MARGIN + ENEMY_SHEET_PITCH * (n / ENEMY_SHEET_COLUMNS);
        blit(sheet, enemy_tiles[n], x, y, 0, 0, TILE_SIZE, TILE_SIZE);
    }
    unload_datafile(creatures);

    convert_stage_table();

    object_data = load_game_datafile("obj.dat", OBJ_COUNT, DAT_BITMAP);
    if (!object_data) {
        destroy_enemy_tiles();
        return false;
    }
    set_trans_blender(0, 0, 0, STANDING_ALPHA);
    return true;
}

void free_game_data()
{
    destroy_enemy_tiles();
    // The floor tiles that the play leaves are sub-bitmaps of "obj.dat"'s
    // sheets: they go first.
    free_play_resources();
    if (object_data)
        unload_datafile(object_data);
    object_data = nullptr;
}
