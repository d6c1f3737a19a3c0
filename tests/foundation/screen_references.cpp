// Draws, with the game's own font and at the game's colour depth under X (16
// bits), what the end-to-end walk looks for in its screenshots, each on the
// mask colour: the banner of the first stage in English at twice its size (as
// it stands in its large rectangle), the same label at its own size (the
// head-up display's), and the first line of the English pause menu; for the
// session under valgrind also the English language question, the main menu's
// first item, the options' effects label, the "back" of the high-score table
// and the first game-over letter at its twice size, and the menus' cursor
// creature in its two frames, facing either way.
// Usage: screen_references data-dir out-dir
#include <allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "data.h"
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

    const struct {
        const char *name, *text;
    } lines[] = {{"language_question", "choose your language"},
                 {"menu_first_item", "normal game"},
                 {"options_effects", "sound volume"},
                 {"back", "back"}};
    for (const auto &l : lines) {
        BITMAP *b = on_mask(int(std::strlen(l.text)) * 32, 32);
        draw_text(b, l.text, 0, 0, 0);
        ok = ok && save_bitmap((out + "/" + l.name + ".bmp").c_str(), b, nullptr) == 0;
        destroy_bitmap(b);
    }
    BITMAP *g = on_mask(32, 32), *g2 = on_mask(64, 64);
    draw_text(g, "g", 0, 0, 0);
    stretch_sprite(g2, g, 0, 0, 64, 64);
    ok = ok && save_bitmap((out + "/game_over_g.bmp").c_str(), g2, nullptr) == 0;
    destroy_bitmap(g);
    destroy_bitmap(g2);

    if (!load_game_data())
        return 1;
    for (int frame = 0; frame < 2; frame++) {
        for (int flipped = 0; flipped < 2; flipped++) {
            BITMAP *c = on_mask(48, 48);
            if (flipped)
                draw_sprite_h_flip(c, enemy_tiles[frame], 0, 0);
            else
                draw_sprite(c, enemy_tiles[frame], 0, 0);
            std::string name = "/cursor_" + std::to_string(frame) + (flipped ? "_flipped" : "") + ".bmp";
            ok = ok && save_bitmap((out + name).c_str(), c, nullptr) == 0;
            destroy_bitmap(c);
        }
    }
    free_game_data();
    unload_text_font();
    return ok ? 0 : 1;
}
