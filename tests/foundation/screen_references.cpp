// Draws, with the game's own font and at the game's colour depth under X (16
// bits), what the end-to-end walk looks for in its screenshots, each on the
// mask colour: the banner of the first stage in English at twice its size (as
// it stands in its large rectangle), the same label at its own size (the
// head-up display's), and the first line of the English pause menu.
// Usage: screen_references data-dir out-dir
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "text.h"

namespace {

BITMAP *on_mask(int w, int h)
{
    BITMAP *b = create_bitmap(w, h);
    clear_to_color(b, makecol(255, 0, 255));
    return b;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s data-dir out-dir\n", argv[0]);
        return 2;
    }
    std::string out = argv[2];
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0 || chdir(argv[1]) != 0)
        return 1;
    set_color_depth(16);
    if (!load_text_font())
        return 1;

    BITMAP *label = on_mask(256, 32);
    draw_text(label, "stageE0", 0, 0, 0);
    draw_number(label, 1, 2, 192, 0, 0);
    BITMAP *large = on_mask(512, 64);
    stretch_sprite(large, label, 0, 0, 512, 64);
    BITMAP *pause_line = on_mask(352, 32);
    draw_text(pause_line, "back to game", 0, 0, 0);

    bool ok = save_bitmap((out + "/banner_large.bmp").c_str(), large, nullptr) == 0 &&
              save_bitmap((out + "/banner_label.bmp").c_str(), label, nullptr) == 0 &&
              save_bitmap((out + "/pause_line.bmp").c_str(), pause_line, nullptr) == 0;
    destroy_bitmap(label);
    destroy_bitmap(large);
    destroy_bitmap(pause_line);
    unload_text_font();
    return ok ? 0 : 1;
}
