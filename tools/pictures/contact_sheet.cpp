// Review aid: draws every bitmap of the datafiles in a directory on a PNG
// contact sheet per file (build/contact/<name>.png), each picture labelled with
// its index, magenta shown as a dark checker so that the mask is seen. Pictures
// up to 100 pixels wide are shown at twice their size.
#include <algorithm>
#include <allegro.h>
#include <cairo.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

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
    return status;
}
