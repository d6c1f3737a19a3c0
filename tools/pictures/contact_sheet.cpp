// Review aid: draws every bitmap of the datafiles in a directory on a PNG
// contact sheet per file (build/contact/<name>.png), each picture labelled with
// its index, magenta shown as a dark checker so that the mask is seen; small
// pictures are shown at twice their size. With the play pictures there, it
// also draws sample rooms of the house in play (rooms.png).
#include <algorithm>
#include <allegro.h>
#include <cairo.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "data.h"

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


// A made-up room drawn the way the game draws a stage, with the real pictures:
// a look at how walls, floors, shading, items, the painter and the creatures
// go together in each room of the house.
const char *const SCENE[7] = {
    "#ppp...  O.#", "#p##=== .#.#", "#pp.T.  K.$#", "#p#.B.##.#.#",
    "#ppp.E.F.W.#", "#.#..== .P.#", "#...SLH  O.#",
};

BITMAP *obj(DATAFILE *d, int i) { return static_cast<BITMAP *>(d[i].dat); }

// Creature tile n of the sheet, cut as the game cuts it.
void cut_tile(BITMAP *sheet, BITMAP *tile, int n)
{
    blit(sheet, tile, ENEMY_SHEET_MARGIN + ENEMY_SHEET_PITCH * (n % ENEMY_SHEET_COLUMNS),
         ENEMY_SHEET_MARGIN + ENEMY_SHEET_PITCH * (n / ENEMY_SHEET_COLUMNS), 0, 0, 48, 48);
}

BITMAP *scene_of(DATAFILE *o, BITMAP *sheet, int stage)
{
    BITMAP *b = create_bitmap(576, 336);
    clear_to_color(b, makecol32(0, 0, 0));
    int tx = (stage % 10) * 48, ty = (stage / 10) * 48;
    auto cell = [](int c, int r) { return c < 0 || c > 11 || r < 0 ? '#' : SCENE[r][c]; };
    srand(unsigned(stage));
    for (int c = 0; c < 12; c++)
        for (int r = 0; r < 7; r++) {
            char v = cell(c, r);
            int x = c * 48, y = r * 48;
            if (v == ' ' || v == 'K') {
                for (int k = 0; k < 10; k++)
                    putpixel(b, x + rand() % 48, y + rand() % 48,
                             makecol32(180 + rand() % 76, 180 + rand() % 76, 180 + rand() % 76));
                if (rand() % 2 == 0) {
                    BITMAP *p = obj(o, OBJ_DECORATIONS + rand() % 10);
                    draw_sprite(b, p, x + rand() % 48 - p->w / 2, y + rand() % 48 - p->h / 2);
                }
            }
        }
    const char *items = "TBEF.WPSL$HO=";
    set_trans_blender(0, 0, 0, 128);
    for (int c = 0; c < 12; c++)
        for (int r = 0; r < 7; r++) {
            char v = cell(c, r);
            int x = c * 48, y = r * 48;
            if (v == ' ' || v == 'K')
                continue;
            if (v == '#')
                blit(obj(o, OBJ_WALL_TILES), b, tx, ty, x, y, 48, 48);
            else if (v == '.')
                blit(obj(o, OBJ_UNPAINTED_TILES), b, tx, ty, x, y, 48, 48);
            else if (v == 'p')
                blit(obj(o, OBJ_PAINTED_TILES), b, tx, ty, x, y, 48, 48);
            else
                for (int k = 0; items[k]; k++)
                    if (items[k] == v)
                        blit(obj(o, OBJ_CELL_PICTURES + k), b, (v == '=' ? (stage * 6) % 48 : 0),
                             0, x, y, 48, 48);
            int s = 0;
            if (r != 0) {
                s = cell(c, r - 1) == '#' ? 1 : 0;
                s += cell(c - 1, r - 1) == '#' ? 2 : 0;
            } else {
                s = 3;
            }
            s += cell(c - 1, r) == '#' ? 4 : 0;
            if (s == 7)
                s = 5;
            if (s)
                draw_trans_sprite(b, obj(o, OBJ_WALL_SHADING - 1 + s), x, y);
        }
    set_trans_blender(0, 0, 0, 180);
    blit(obj(o, OBJ_BLOCK), b, 0, 0, 8 * 48, 2 * 48, 48, 48);
    set_trans_blender(0, 0, 0, 120);
    draw_trans_sprite(b, obj(o, OBJ_TRAP_GLOW + (stage / 4) % 2), 4 * 48, 2 * 48);
    set_trans_blender(0, 0, 0, 180);
    // Creatures with their shadows, the painter walking and jumping, a flyer.
    BITMAP *tile = create_bitmap(48, 48);
    auto creature = [&](int n, int x, int y, bool right) {
        cut_tile(sheet, tile, n);
        draw_trans_sprite(b, obj(o, OBJ_SHADOW), x + 3, y + 37);
        if (right)
            draw_sprite_h_flip(b, tile, x, y);
        else
            draw_sprite(b, tile, x, y);
    };
    int t = (stage / 4) * 6 + 2;
    creature(t % 58 + 2, 6 * 48, 4 * 48, false);
    creature((t + 2) % 58 + 2, 2 * 48 + 20, 6 * 48, true);
    creature((t + 4) % 58 + 2, 10 * 48, 3 * 48 - 10, false);
    // Walking right (a step's end frame or the other), walking down, jumping.
    draw_trans_sprite(b, obj(o, OBJ_SHADOW), 3 * 48 + 3, 4 * 48 + 37);
    draw_sprite(b, obj(o, OBJ_PLAYER_WALK + 3 + stage % 2), 3 * 48, 4 * 48);
    draw_trans_sprite(b, obj(o, OBJ_SHADOW), 1 * 48 + 3, 1 * 48 + 37);
    draw_sprite(b, obj(o, OBJ_PLAYER_WALK + 6), 1 * 48, 1 * 48 + 8);
    draw_trans_sprite(b, obj(o, OBJ_AIR_SHADOWS + 1), 8 * 48 + 48, 4 * 48 + 48);
    draw_sprite(b, obj(o, OBJ_PLAYER_JUMP + 1), 8 * 48 - 18, 4 * 48 - 18);
    draw_sprite(b, obj(o, OBJ_SPARKLES + 2 + (stage % 4) * 4), 2 * 48 + 10, 2 * 48 + 14);
    draw_sprite(b, obj(o, OBJ_SPARKLES + 1 + (stage % 4) * 4), 1 * 48 + 30, 4 * 48 + 4);
    draw_trans_sprite(b, obj(o, OBJ_FLYER_SHADOWS), 6 * 48 + 48, 0 * 48 + 60);
    creature(stage % 2, 6 * 48, 12, false);
    destroy_bitmap(tile);
    return b;
}

// The common frame of the front-end screens: background, critters, logo, the
// cursor creature beside where the first line of a menu goes.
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

bool scenes(const fs::path &dir, const fs::path &out)
{
    DATAFILE *o = load_datafile((dir / "obj.dat").c_str());
    DATAFILE *e = load_datafile((dir / "enemigos.dat").c_str());
    if (!o || !e)
        return false;
    Sheet s(2 * 576 + 30, 5 * (336 + 24) + 10 + 480 + 24);
    for (int k = 0; k < 10; k++) {
        int stage = k * 4 + (k % 4);
        BITMAP *b = scene_of(o, obj(e, 0), stage);
        int x = 10 + (k % 2) * (576 + 10), y = 10 + (k / 2) * (336 + 24);
        draw_label(s, x, y, "stage " + std::to_string(stage + 1));
        draw_bitmap(s, b, x, y + 11, 1);
        destroy_bitmap(b);
    }
    BITMAP *m = menu_of(o, obj(e, 0));
    int my = 10 + 5 * (336 + 24);
    draw_label(s, 10, my, "front end (text blocks stand for the menu lines)");
    draw_bitmap(s, m, 10, my + 11, 1);
    destroy_bitmap(m);
    unload_datafile(o);
    unload_datafile(e);
    return write_png(s, out.string());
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
    if (fs::exists(fs::path(argv[1]) / "obj.dat") && fs::exists(fs::path(argv[1]) / "enemigos.dat")) {
        fs::path out = fs::path(argv[2]) / "rooms.png";
        if (!scenes(argv[1], out)) {
            std::fprintf(stderr, "could not draw the rooms\n");
            status = 1;
        } else {
            std::printf("%s\n", out.c_str());
        }
    }
    return status;
}
