// Review aid: draws every bitmap of the datafiles in a directory on a PNG
// contact sheet per file (build/contact/<name>.png), each picture labelled with
// its index, magenta shown as a dark checker so that the mask is seen; small
// pictures are shown at twice their size. With the game's datafiles there, it
// also draws the start of every stage with the game's own stage builder
// (rooms-NN.png), every stage's tiles side by side (tiles-N.png), the front
// end's frame (front_end.png), all at the game's own size, and every creature
// on the floors of the stages it walks in (creatures.png).
#include <algorithm>
#include <allegro.h>
#include <cairo.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data.h"
#include "play_state.h"
#include "settings.h"
#include "stage_builder.h"
#include "stages/stages.h"
#include "text.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
};

struct Sheet {
    int w, h;
    std::vector<Rgb> px;
    Sheet(int width, int height) : w(width), h(height), px(size_t(w * h), Rgb{40, 40, 48}) {}
    void set(int x, int y, Rgb c)
    {
        if (x >= 0 && y >= 0 && x < w && y < h)
            px[size_t(y * w + x)] = c;
    }
};

void draw_label(Sheet &s, int x, int y, const std::string &text)
{
    BITMAP *b = create_bitmap(int(text.size()) * 8, 8);
    clear_to_color(b, makecol32(255, 0, 255));
    textout_ex(b, font, text.c_str(), 0, 0, makecol32(255, 255, 255), -1);
    for (int j = 0; j < b->h; j++)
        for (int i = 0; i < b->w; i++) {
            int c = getpixel(b, i, j);
            if (getg32(c) > 128)
                s.set(x + i, y + j, Rgb{255, 255, 200});
        }
    destroy_bitmap(b);
}

void draw_bitmap(Sheet &s, BITMAP *b, int x, int y, int scale)
{
    for (int j = 0; j < b->h * scale; j++)
        for (int i = 0; i < b->w * scale; i++) {
            int c = getpixel(b, i / scale, j / scale);
            int r = getr32(c), g = getg32(c), bl = getb32(c);
            if (r == 255 && g == 0 && bl == 255) {
                int k = ((i / 4) + (j / 4)) & 1 ? 70 : 90;
                s.set(x + i, y + j, Rgb{k, k - 10, k + 10});
            } else {
                s.set(x + i, y + j, Rgb{r, g, bl});
            }
        }
}

bool write_png(const Sheet &s, const std::string &path)
{
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.w, s.h);
    unsigned char *data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < s.h; y++)
        for (int x = 0; x < s.w; x++) {
            Rgb c = s.px[size_t(y * s.w + x)];
            *reinterpret_cast<uint32_t *>(data + y * stride + x * 4) =
                uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
        }
    cairo_surface_mark_dirty(surface);
    bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

bool sheet_of(const fs::path &file, const fs::path &out)
{
    DATAFILE *d = load_datafile(file.c_str());
    if (!d)
        return false;
    std::vector<int> bitmaps;
    for (int i = 0; d[i].type != DAT_END; i++)
        if (d[i].type == DAT_BITMAP)
            bitmaps.push_back(i);
    if (bitmaps.empty()) {
        unload_datafile(d);
        return true;
    }
    // Shelf packing, left to right, rows as tall as their tallest picture.
    const int width = 1320, pad = 10;
    struct Place {
        int index, x, y, scale;
    };
    std::vector<Place> places;
    int x = pad, y = pad, row = 0;
    for (int i : bitmaps) {
        BITMAP *b = static_cast<BITMAP *>(d[i].dat);
        int scale = b->w <= 100 && b->h <= 130 ? 2 : (b->w <= 520 && b->h <= 320 ? 2 : 1);
        if (b->w * scale > width - 2 * pad)
            scale = 1;
        int w = b->w * scale, h = b->h * scale + 12;
        if (x + w > width - pad) {
            x = pad;
            y += row + pad;
            row = 0;
        }
        places.push_back({i, x, y, scale});
        x += std::max(w, 40) + pad;
        row = std::max(row, h);
    }
    Sheet s(width, y + row + pad);
    for (const Place &p : places) {
        BITMAP *b = static_cast<BITMAP *>(d[p.index].dat);
        draw_label(s, p.x, p.y, std::to_string(p.index));
        draw_bitmap(s, b, p.x, p.y + 11, p.scale);
    }
    unload_datafile(d);
    return write_png(s, out.string());
}


BITMAP *obj(DATAFILE *d, int i) { return static_cast<BITMAP *>(d[i].dat); }

// Creature tile n of the sheet, cut as the game cuts it.
void cut_tile(BITMAP *sheet, BITMAP *tile, int n)
{
    blit(sheet, tile, ENEMY_SHEET_MARGIN + ENEMY_SHEET_PITCH * (n % ENEMY_SHEET_COLUMNS),
         ENEMY_SHEET_MARGIN + ENEMY_SHEET_PITCH * (n / ENEMY_SHEET_COLUMNS), 0, 0, 48, 48);
}

// The first columns of stage s as the game draws them: the game's own stage
// builder and stage start (parallax off, so the gaps show their dots), then
// the floor of the columns left of `painted_to` painted as the paint animation
// leaves it, the blocks, the creatures and the painter in their places.
BITMAP *stage_room(int s, int painted_to)
{
    build_stage(s);
    start_stage(s);
    set_trans_blender(0, 0, 0, 128);
    for (int c = 1; c < painted_to && c * MAP_ROWS < map_cell_count; c++)
        for (int r = 0; r < MAP_ROWS; r++) {
            uint16_t cell = uint16_t(c * MAP_ROWS + r);
            if (house_map[cell] < CELL_UNPAINTED)
                continue;
            house_map[cell] = CELL_PAINTED;
            blit(painted_tile, house_bitmap, 0, 0, c * 48, r * 48, 48, 48);
            draw_wall_shading(cell);
        }
    set_trans_blender(0, 0, 0, STANDING_ALPHA);
    BITMAP *b = create_bitmap(PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
    blit(house_bitmap, b, 0, 0, 0, 0, PLAY_AREA_WIDTH, PLAY_AREA_HEIGHT);
    for (int k = 0; k < block_count; k++)
        blit(object_bitmap(OBJ_BLOCK), b, 0, 0, blocks.x[k], blocks.y[k], 48, 48);
    for (int k = 0; k < enemy_count; k++) {
        draw_trans_sprite(b, object_bitmap(OBJ_SHADOW), enemies.x[k] + 3, enemies.y[k] + 37);
        draw_sprite(b, enemy_tiles[enemies.sprite[k]], enemies.x[k], enemies.y[k]);
    }
    draw_trans_sprite(b, object_bitmap(OBJ_SHADOW), player.x + 3, player.y + 37);
    draw_sprite(b, object_bitmap(OBJ_PLAYER_WALK + DIR_RIGHT * 3), player.x, player.y);
    return b;
}

// The front-end screens' common frame: background, critters, logo, the cursor
// creature beside where the first line of a menu goes.
BITMAP *menu_of(DATAFILE *o, BITMAP *sheet)
{
    BITMAP *b = create_bitmap(640, 480);
    blit(obj(o, OBJ_MENU_BACKGROUND), b, 0, 0, 0, 0, 640, 480);
    BITMAP *tile = create_bitmap(48, 48);
    const int critters[][3] = {{40, 500, 200}, {14, 120, 380}, {52, 300, 300}, {0, 42, 110}};
    for (auto &c : critters) {
        cut_tile(sheet, tile, c[0]);
        draw_sprite_h_flip(b, tile, c[1], c[2]);
    }
    destroy_bitmap(tile);
    draw_sprite(b, obj(o, OBJ_LOGO), 64, 28);
    for (int k = 0; k < 6; k++)
        rectfill(b, 90, 120 + 60 * k, 90 + 32 * 8, 151 + 60 * k, makecol32(255, 241, 201));
    return b;
}

// Per stage, at the game's size: two wall cells, two by two of bare floor, of
// painted floor, and of the two meeting (painted on the left, with the walls'
// shading along the top), and the sliding block over a gap beside a wall.
void stage_tiles(Sheet &s, DATAFILE *o, int stage, int x, int y)
{
    int tx = (stage % 10) * 48, ty = (stage / 10) * 48;
    BITMAP *b = create_bitmap(48 * 10 + 4 * 8, 96);
    clear_to_color(b, makecol32(40, 40, 48));
    auto put = [&](int entry, int cx, int cy) { blit(obj(o, entry), b, tx, ty, cx, cy, 48, 48); };
    put(OBJ_WALL_TILES, 0, 0);
    put(OBJ_WALL_TILES, 0, 48);
    for (int k = 0; k < 4; k++) {
        put(OBJ_UNPAINTED_TILES, 56 + (k % 2) * 48, (k / 2) * 48);
        put(OBJ_PAINTED_TILES, 160 + (k % 2) * 48, (k / 2) * 48);
        put(k % 2 ? OBJ_UNPAINTED_TILES : OBJ_PAINTED_TILES, 264 + (k % 2) * 48, (k / 2) * 48);
    }
    set_trans_blender(0, 0, 0, 128);
    draw_trans_sprite(b, obj(o, OBJ_WALL_SHADING + 2), 264, 0);
    draw_trans_sprite(b, obj(o, OBJ_WALL_SHADING + 2), 312, 0);
    set_trans_blender(0, 0, 0, 180);
    put(OBJ_WALL_TILES, 368, 0);
    put(OBJ_WALL_TILES, 368, 48);
    blit(obj(o, OBJ_BLOCK), b, 0, 0, 416, 0, 48, 48);
    put(OBJ_WALL_TILES, 464 - 48, 48);
    draw_bitmap(s, b, x, y, 1);
    destroy_bitmap(b);
}

bool rooms(const fs::path &dir, const fs::path &out_dir, std::vector<fs::path> &written)
{
    // The game loads its datafiles from where it runs.
    fs::path here = fs::current_path();
    fs::current_path(dir);
    bool loaded = load_text_font() && load_game_data();
    fs::current_path(here);
    DATAFILE *o = load_datafile((dir / "obj.dat").c_str());
    DATAFILE *e = load_datafile((dir / "enemigos.dat").c_str());
    if (!loaded || !o || !e)
        return false;
    // The rooms' names, from the generator's report.
    std::vector<std::string> room_names(STAGE_COUNT);
    std::ifstream report(dir / "pictures_report.txt");
    for (std::string line; std::getline(report, line);) {
        int stage = -1;
        if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%d", &stage) != 1 ||
            stage < 0 || stage >= STAGE_COUNT || line.size() < 23)
            continue;
        std::string name = line.substr(7, 16);
        room_names[size_t(stage)] = name.substr(0, name.find_last_not_of(' ') + 1);
    }
    back_buffer = create_bitmap(640, 480);
    parallax_enabled = 0;
    training_mode = 1;
    bool ok = true;
    // Four stages a sheet, one above the other, at the game's size.
    for (int first = 0; first < STAGE_COUNT && ok; first += 4) {
        Sheet s(PLAY_AREA_WIDTH + 20, 4 * (PLAY_AREA_HEIGHT + 24) + 10);
        for (int k = 0; k < 4; k++) {
            BITMAP *b = stage_room(first + k, 7);
            int y = 10 + k * (PLAY_AREA_HEIGHT + 24);
            draw_label(s, 10, y,
                       "stage " + std::to_string(first + k + 1) + " (" + std::to_string(first + k) + "), " +
                           room_names[first + k]);
            draw_bitmap(s, b, 10, y + 11, 1);
            destroy_bitmap(b);
        }
        char name[32];
        std::snprintf(name, sizeof name, "rooms-%02d.png", first / 4);
        written.push_back(out_dir / name);
        ok = ok && write_png(s, written.back().string());
    }
    // Every stage's tiles, ten stages a sheet.
    for (int first = 0; first < STAGE_COUNT && ok; first += 10) {
        Sheet s(48 * 10 + 4 * 8 + 20, 10 * (96 + 20) + 10);
        for (int k = 0; k < 10; k++) {
            int y = 10 + k * (96 + 20);
            draw_label(s, 10, y, std::to_string(first + k) + "  wall, floor, paint, both, block");
            stage_tiles(s, o, first + k, 10, y + 10);
        }
        char name[32];
        std::snprintf(name, sizeof name, "tiles-%d.png", first / 10);
        written.push_back(out_dir / name);
        ok = ok && write_png(s, written.back().string());
    }
    if (ok) {
        Sheet s(640 + 20, 480 + 30);
        BITMAP *m = menu_of(o, obj(e, 0));
        draw_label(s, 10, 8, "front end (text blocks stand for the menu lines)");
        draw_bitmap(s, m, 10, 20, 1);
        destroy_bitmap(m);
        written.push_back(out_dir / "front_end.png");
        ok = write_png(s, written.back().string());
    }
    unload_datafile(o);
    unload_datafile(e);
    free_game_data();
    unload_text_font();
    return ok;
}

// Every creature on the floors of the stages it walks in, unpainted and then
// painted, both walking frames: whether any of them gets lost on its floor.
bool creatures_on_floors(const fs::path &dir, const fs::path &out)
{
    DATAFILE *o = load_datafile((dir / "obj.dat").c_str());
    DATAFILE *e = load_datafile((dir / "enemigos.dat").c_str());
    if (!o || !e)
        return false;
    std::vector<std::vector<int>> stages_of(30);
    int record = 0;
    for (int s = 0; s < STAGE_COUNT; s++)
        for (int k = 0; k < stage_table[s].enemy_records; k++, record++) {
            std::vector<int> &list = stages_of[stage_enemies[record].type % 100];
            if (list.empty() || list.back() != s)
                list.push_back(s);
        }
    size_t most = 0;
    for (const std::vector<int> &l : stages_of)
        most = std::max(most, l.size());
    // Two columns of looks, 1 to 15 and 16 to 29.
    const int cell = 52, row = 2 * 48 + 16, column = int(70 + most * cell + 10);
    Sheet sheet(2 * column, 10 + 15 * row);
    BITMAP *tile = create_bitmap(48, 48), *spot = create_bitmap(48, 48);
    set_trans_blender(0, 0, 0, 180);
    for (int look = 1; look <= 29; look++) {
        int y = 10 + ((look - 1) % 15) * row, left = (look - 1) / 15 * column;
        draw_label(sheet, left + 10, y + 40, "look " + std::to_string(look));
        for (size_t i = 0; i < stages_of[look].size(); i++) {
            int s = stages_of[look][i], x = left + 70 + int(i) * cell;
            draw_label(sheet, x, y, std::to_string(s));
            for (int painted = 0; painted < 2; painted++) {
                blit(obj(o, painted ? OBJ_PAINTED_TILES : OBJ_UNPAINTED_TILES), spot, (s % 10) * 48,
                     (s / 10) * 48, 0, 0, 48, 48);
                cut_tile(obj(e, 0), tile, 2 * look + painted);
                draw_trans_sprite(spot, obj(o, OBJ_SHADOW), 3, 37);
                draw_sprite(spot, tile, 0, 0);
                draw_bitmap(sheet, spot, x, y + 10 + painted * 50, 1);
            }
        }
    }
    destroy_bitmap(tile);
    destroy_bitmap(spot);
    unload_datafile(o);
    unload_datafile(e);
    return write_png(sheet, out.string());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s datafile-directory sheet-directory\n", argv[0]);
        return 2;
    }
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    set_color_depth(32);
    fs::create_directories(argv[2]);
    int status = 0;
    std::vector<fs::path> files;
    for (const auto &e : fs::directory_iterator(argv[1]))
        if (e.path().extension() == ".dat")
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const fs::path &f : files) {
        fs::path out = fs::path(argv[2]) / (f.stem().string() + ".png");
        if (!sheet_of(f, out)) {
            std::fprintf(stderr, "could not make a sheet of %s\n", f.c_str());
            status = 1;
        } else {
            std::printf("%s\n", out.c_str());
        }
    }
    if (fs::exists(fs::path(argv[1]) / "obj.dat") && fs::exists(fs::path(argv[1]) / "enemigos.dat") &&
        fs::exists(fs::path(argv[1]) / "abc.dat")) {
        // Before the rooms: the game's start-up turns the stage table's
        // counts into running totals.
        fs::path floors = fs::path(argv[2]) / "creatures.png";
        if (!creatures_on_floors(argv[1], floors)) {
            std::fprintf(stderr, "could not draw the creatures on their floors\n");
            status = 1;
        } else {
            std::printf("%s\n", floors.c_str());
        }
        std::vector<fs::path> written;
        if (!rooms(fs::absolute(argv[1]), fs::absolute(argv[2]), written)) {
            std::fprintf(stderr, "could not draw the rooms\n");
            status = 1;
        }
        for (const fs::path &p : written)
            std::printf("%s\n", p.c_str());
    }
    return status;
}
