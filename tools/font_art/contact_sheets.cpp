// Contact sheets of the font and the two pictures, for a person to look at:
//
//   font_art_contact DATA_DIR OUTPUT_DIR [OBJ_DAT]
//
// loads abc.dat and imgt.dat from DATA_DIR the way the game does (Allegro,
// 32-bit memory bitmaps, the game's own draw_text) and writes PNGs to OUTPUT_DIR: every glyph on dark and
// light grounds, opaque and translucent; texts of the game set with the font;
// the stage banner and the game-over letters scaled as the game scales them;
// the title picture fading in over its backdrop; the ending picture alone and
// with its texts. Given the game's obj.dat, the menu screens are mocked up on
// the real menu background as well.
#include <allegro.h>
#include <cairo.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data.h"
#include "text.h"

namespace {

// The loaded glyph bitmaps, shared by the sheet functions through glyph(). main fills it before
// the first sheet is drawn; until then glyph() has nothing to index.
DATAFILE *font_data = nullptr;

// Returns the datafile's own bitmap, not a copy, so callers must not destroy it. The index is not
// checked: n has to be from 0 to GLYPH_COUNT - 1.
BITMAP *glyph(int n)
{
    return static_cast<BITMAP *>(font_data[n].dat);
}

// Packs for 32-bit bitmaps whatever the current colour depth is, which matches the depth main sets
// before any bitmap is created or loaded.
int rgb(int r, int g, int b)
{
    return makecol32(r, g, b);
}

// A label in Allegro's own small font, for the captions of the sheets.
void caption(BITMAP *bmp, const char *text, int x, int y, int colour)
{
    // A background colour of -1 makes Allegro leave the pixels between the strokes alone, so the
    // ground shows through the caption.
    textout_ex(bmp, font, text, x, y, colour, -1);
}

// Copies the bitmap into a Cairo surface of the same size and lets Cairo encode it. Mask-coloured
// pixels get no special treatment and come out as plain magenta. A failed write is reported here
// and returned as false, so callers only need to combine the results.
bool save_png(BITMAP *bmp, const std::string &path)
{
    cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bmp->w, bmp->h);
    cairo_surface_flush(s);
    unsigned char *data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < bmp->h; y++) {
        // Cairo gives the stride in bytes and may pad a row, so the row address is worked out on
        // the byte pointer before the cast to 32-bit pixels.
        uint32_t *row = reinterpret_cast<uint32_t *>(data + y * stride);
        for (int x = 0; x < bmp->w; x++) {
            int c = getpixel(bmp, x, y);
            // Allegro's channel order depends on the platform, while RGB24 wants red in bits 16 to
            // 23, green in 8 to 15 and blue in 0 to 7. Each pixel is therefore taken apart and
            // packed again instead of being copied whole.
            row[x] = uint32_t(getr32(c)) << 16 | uint32_t(getg32(c)) << 8 | uint32_t(getb32(c));
        }
    }
    // Cairo has to be told that the pixels were changed behind its back before it uses the surface
    // again.
    cairo_surface_mark_dirty(s);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    if (!ok)
        std::fprintf(stderr, "font_art_contact: cannot write %s\n", path.c_str());
    return ok;
}

// Fills the rectangle, all four edges included, row by row with a blend from top to bottom. The
// two colours must be packed as rgb() packs them.
void vertical_ground(BITMAP *bmp, int x0, int y0, int x1, int y1, int top, int bottom)
{
    for (int y = y0; y <= y1; y++) {
        // Blend weight in 256ths. Dividing by the number of rows keeps it below 256: over rows 0
        // to 479 the last row gets 479 * 256 / 480 = 255, one step short of the pure bottom
        // colour.
        int t = (y - y0) * 256 / (y1 - y0 + 1);
        int c = rgb(getr32(top) + (getr32(bottom) - getr32(top)) * t / 256,
                    getg32(top) + (getg32(bottom) - getg32(top)) * t / 256,
                    getb32(top) + (getb32(bottom) - getb32(top)) * t / 256);
        hline(bmp, x0, y, x1, c);
    }
}

// Sheet 1: every glyph, opaque on dark and light grounds, enlarged, and at
// several translucencies.
bool glyph_sheet(const std::string &out)
{
    const int cols = 13;
    BITMAP *sheet = create_bitmap(1240, 1180);
    clear_to_color(sheet, rgb(40, 40, 48));
    struct Ground {
        const char *name;
        int colour;
        int label;
    } grounds[] = {{"on black", rgb(0, 0, 0), rgb(200, 200, 200)},
                   {"on dark blue (menu sky)", rgb(0x2B, 0x3A, 0x7A), rgb(220, 220, 220)},
                   {"on white", rgb(255, 255, 255), rgb(0, 0, 0)},
                   {"on light green", rgb(150, 210, 120), rgb(0, 0, 0)}};
    int y = 8;
    for (const Ground &g : grounds) {
        // Each ground is 181 rows high and the next starts 188 lower, which leaves a gap of 7
        // rows. The translucent strips further down count on the same 188 for their starting
        // position.
        rectfill(sheet, 8, y, 8 + 600, y + 4 * 40 + 20, g.colour);
        caption(sheet, g.name, 14, y + 4, g.label);
        for (int n = 0; n < GLYPH_COUNT; n++)
            draw_sprite(sheet, glyph(n), 16 + (n % cols) * 45, y + 18 + (n / cols) * 40);
        y += 4 * 40 + 28;
    }
    // Enlarged three times, with the cell's edge marked.
    int ex = 624, ey = 8;
    rectfill(sheet, ex, ey, 1232, ey + 9 * 102 + 8, rgb(90, 90, 110));
    for (int n = 0; n < GLYPH_COUNT; n++) {
        int gx = ex + 8 + (n % 6) * 100, gy = ey + 8 + (n / 6) * 102;
        // The panel has room for nine rows of six, so glyphs from number 54 on would fall below it
        // and are left out. Number 53 lands in row 8, column 5, with its frame ending at x 1228
        // and y 928, just inside.
        if (n / 6 >= 9)
            continue;
        rect(sheet, gx - 1, gy - 1, gx + 96, gy + 96, rgb(255, 255, 255));
        stretch_sprite(sheet, glyph(n), gx, gy, 96, 96);
    }
    // Translucent, as the fades draw them.
    int ty = 8 + 4 * 188 + 8;
    // Here 0 means opaque and larger values are fainter, the reverse of the alpha that Allegro's
    // blender takes.
    const int trans[] = {0, 40, 120, 200, 240};
    for (int k = 0; k < 5; k++) {
        vertical_ground(sheet, 8, ty, 608, ty + 74, rgb(0x2B, 0x3A, 0x7A), rgb(0x7A, 0x5A, 0xA8));
        char label[64];
        std::snprintf(label, sizeof label, "translucency %d", trans[k]);
        caption(sheet, label, 14, ty + 2, rgb(255, 255, 255));
        for (int n = 0; n < 26; n++) {
            int gx = 16 + (n % 13) * 45, gy = ty + 10 + (n / 13) * 32;
            // Strips with odd k show the 26 glyphs from number 26 on, the others the letters, so
            // both halves of the font are seen blended without doubling the strips.
            int m = k % 2 ? n + 26 : n;
            // Translucency 40 becomes alpha 216. Translucency 0 would become 256, beyond the
            // blender's range of 0 to 255, so that case goes through the plain draw_sprite below.
            if (trans[k])
                set_trans_blender(0, 0, 0, 256 - trans[k]);
            if (trans[k])
                draw_trans_sprite(sheet, glyph(m), gx, gy);
            else
                draw_sprite(sheet, glyph(m), gx, gy);
        }
        ty += 82;
    }
    bool ok = save_png(sheet, out + "/font_glyphs.png");
    destroy_bitmap(sheet);
    return ok;
}

// An E with a hexadecimal digit after it stands for one of the 16 glyphs beyond letters and
// digits: E1 is the a with an acute accent, E0 the colon, E6 the full stop. text_sheet draws
// entries 0 to 8 on the left and 9 to 17 on the right, so the list must keep at least 18 entries.
const char *const SAMPLE_TEXTS[] = {
    "juego normal",          "juego fE1cil",        "opciones",
    "puntuaciones",          "faseE0 01",           "stageE0 40",
    "ptsE0 012450",          "pintar toda la casaE6", "volumen de mE5sica",
    "E8 100 E9",             "pE1rallax",           "enhorabuenaEd",
    "aE1bcdeE2fghiE3jklmnE7", "oE4pqrstuE5vwxyz",     "0123456789",
    "E0E6E8E9EaEbEcEdEeEf",  "abcE6E6E6E6E6 999999", "the quick brown fox"};

// Sheet 2: texts of the game on the grounds they are drawn over.
bool text_sheet(const std::string &out, BITMAP *background)
{
    BITMAP *sheet = create_bitmap(1300, 1000);
    clear_to_color(sheet, rgb(40, 40, 48));
    // Left: on the menu ground (or the real menu background).
    if (background)
        blit(background, sheet, 0, 0, 0, 0, 640, 480);
    else
        vertical_ground(sheet, 0, 0, 639, 479, rgb(0x2B, 0x3A, 0x7A), rgb(0x7A, 0x5A, 0xA8));
    for (int i = 0; i < 9; i++)
        draw_text(sheet, SAMPLE_TEXTS[i], 16, 16 + i * 52, 0);
    // Right: on black, as the credits.
    rectfill(sheet, 650, 0, 1299, 479, rgb(0, 0, 0));
    for (int i = 9; i < 18; i++)
        draw_text(sheet, SAMPLE_TEXTS[i], 660, 16 + (i - 9) * 52, 0);
    // Below: on white and on the title backdrop, the same texts translucent.
    rectfill(sheet, 0, 490, 649, 999, rgb(255, 255, 255));
    // The same colour that title_sheet uses as its backdrop; keep the two in step.
    rectfill(sheet, 650, 490, 1299, 999, rgb(149, 149, 198));
    const int trans[] = {0, 24, 72, 120, 168, 216, 248};
    for (int k = 0; k < 7; k++) {
        char label[32];
        std::snprintf(label, sizeof label, "t %d", trans[k]);
        caption(sheet, label, 4, 500 + k * 70, rgb(0, 0, 0));
        draw_text(sheet, "volumen de mE5sica", 40, 500 + k * 70, trans[k]);
        caption(sheet, label, 654, 500 + k * 70, rgb(0, 0, 0));
        draw_text(sheet, "E8 100 E9  juego fE1cil", 690, 500 + k * 70, trans[k]);
    }
    bool ok = save_png(sheet, out + "/font_texts.png");
    destroy_bitmap(sheet);
    return ok;
}

// Sheet 3: the stage banner at twice its size and the game-over letters, as
// the play scales them (nearest neighbour), over a play-like ground.
bool scaled_sheet(const std::string &out)
{
    BITMAP *sheet = create_bitmap(640, 480);
    vertical_ground(sheet, 0, 0, 639, 479, rgb(90, 120, 70), rgb(60, 80, 50));
    for (int y = 0; y < 480; y += 48)
        for (int x = (y / 48) % 2 * 48; x < 640; x += 96)
            rectfill(sheet, x, y, x + 47, y + 47, rgb(220, 190, 90));
    // Seven cells of 32 pixels: four letters and the colon take 160, and the two digits start
    // there. The English banner has one letter more, hence 256 wide with its number at 192.
    BITMAP *banner = create_bitmap(224, 32);
    // A new bitmap holds undefined pixels. Filling it with the mask colour makes everything around
    // the glyphs transparent when the banner is drawn as a sprite.
    clear_to_color(banner, bitmap_mask_color(banner));
    draw_text(banner, "faseE0", 0, 0, 0);
    draw_number(banner, 7, 2, 160, 0, 0);
    stretch_sprite(sheet, banner, 96, 60, 448, 64);
    draw_sprite(sheet, banner, 16, 6);
    BITMAP *banner_en = create_bitmap(256, 32);
    clear_to_color(banner_en, bitmap_mask_color(banner_en));
    draw_text(banner_en, "stageE0", 0, 0, 0);
    draw_number(banner_en, 40, 2, 192, 0, 0);
    stretch_sprite(sheet, banner_en, 64, 140, 512, 64);
    const char *letters = "gameover";
    BITMAP *scratch = create_bitmap(32, 32);
    BITMAP *big = create_bitmap(64, 64);
    // Each letter is drawn alone, doubled and then placed. Both work bitmaps are cleared on every
    // pass, or the previous letter would show through the transparent parts of the next.
    for (int i = 0; i < 8; i++) {
        clear_to_color(scratch, bitmap_mask_color(scratch));
        char one[2] = {letters[i], 0};
        draw_text(scratch, one, 0, 0, 0);
        clear_to_color(big, bitmap_mask_color(big));
        stretch_sprite(big, scratch, 0, 0, 64, 64);
        // The second word is shifted 32 pixels further: "game" covers x 48 to 303 and "over" 336
        // to 591, which leaves equal margins of 48 on both sides.
        draw_sprite(sheet, big, i * 64 + (i < 4 ? 48 : 80), 260);
        set_trans_blender(0, 0, 0, 120);
        draw_trans_sprite(sheet, big, i * 64 + (i < 4 ? 48 : 80), 350);
    }
    destroy_bitmap(scratch);
    destroy_bitmap(big);
    destroy_bitmap(banner);
    destroy_bitmap(banner_en);
    draw_text(sheet, "ptsE0 001200", 16, 440, 0);
    bool ok = save_png(sheet, out + "/font_scaled.png");
    destroy_bitmap(sheet);
    return ok;
}

// Sheet 4: the title picture on its backdrop, opaque and fading.
bool title_sheet(const std::string &out, BITMAP *title)
{
    BITMAP *screen_bmp = create_bitmap(640, 480);
    clear_to_color(screen_bmp, rgb(149, 149, 198));
    // blit copies every pixel, mask colour included, while draw_trans_sprite in the fading sheet
    // skips the mask-coloured ones.
    blit(title, screen_bmp, 0, 0, 68, 80, title->w, title->h);
    bool ok = save_png(screen_bmp, out + "/title.png");
    BITMAP *sheet = create_bitmap(1280, 480);
    // These are blender alphas, not translucencies: 64 is the faint early stage and 160 the
    // stronger later one.
    const int alphas[] = {64, 160};
    for (int k = 0; k < 2; k++) {
        // A sub-bitmap shares its parent's pixels, so drawing here lands in one half of the sheet
        // with the same coordinates as on a full screen. It has to be destroyed before the sheet.
        BITMAP *sub = create_sub_bitmap(sheet, k * 640, 0, 640, 480);
        clear_to_color(sub, rgb(149, 149, 198));
        set_trans_blender(0, 0, 0, alphas[k]);
        draw_trans_sprite(sub, title, 68, 80);
        destroy_bitmap(sub);
    }
    // The save stands to the left of &&, so it runs even when an earlier one failed, and one
    // failure still makes the result false.
    ok = save_png(sheet, out + "/title_fading.png") && ok;
    destroy_bitmap(sheet);
    destroy_bitmap(screen_bmp);
    return ok;
}

// Sheet 5: the ending picture alone and with its texts in both languages.
bool ending_sheet(const std::string &out, BITMAP *ending, BITMAP *cursor)
{
    bool ok = save_png(ending, out + "/ending.png");
    struct Line {
        const char *text;
        int x;
    };
    // The x values centre each line on 640 pixels, counting 32 for a glyph and 16 for a space.
    // "has conseguido" is 13 * 32 + 16 = 432 wide, and (640 - 432) / 2 = 104. A changed text needs
    // a new x.
    const Line es[6] = {{"enhorabuenaEd", 128}, {"has conseguido", 104},
                        {"pintar toda la casaE6", 24}, {"por fin podrE1s", 112},
                        {"descansarE6", 160},       {"volver", 224}};
    const Line en[6] = {{"congratulationsEd", 64}, {"you have painted", 80},
                        {"all the houseE6", 112},   {"you can rest", 144},
                        {"at lastE6", 200},         {"back", 256}};
    const Line *langs[2] = {es, en};
    const char *names[2] = {"/ending_text_es.png", "/ending_text_en.png"};
    for (int l = 0; l < 2; l++) {
        BITMAP *bmp = create_bitmap(640, 480);
        blit(ending, bmp, 0, 0, 0, 0, 640, 480);
        for (int k = 0; k < 6; k++)
            draw_text(bmp, langs[l][k].text, langs[l][k].x, 56 + 70 * k, 0);
        if (cursor)
            draw_sprite(bmp, cursor, l ? 206 : 176, 396);
        ok = save_png(bmp, out + names[l]) && ok;
        // Half-way through the fade-in (counter 53): lines fade in one after another.
        blit(ending, bmp, 0, 0, 0, 0, 640, 480);
        for (int k = 0; k < 6; k++) {
            int i = 53;
            if (i <= 15 * k)
                continue;
            int t = i > 15 * k + 30 ? 0 : (120 * k - 8 * i) & 255;
            draw_text(bmp, langs[l][k].text, langs[l][k].x, 56 + 70 * k, t);
        }
        ok = save_png(bmp, out + (l ? "/ending_fade_en.png" : "/ending_fade_es.png")) && ok;
        destroy_bitmap(bmp);
    }
    return ok;
}

// With the game's obj.dat: the main menu and the options screen as the game
// lays them out.
bool menu_sheet(const std::string &out, BITMAP *background, BITMAP *logo)
{
    // One bitmap serves all four screens; blitting the background again wipes the screen just
    // saved. The background must not be null, but the logo may be.
    BITMAP *bmp = create_bitmap(640, 480);
    blit(background, bmp, 0, 0, 0, 0, 640, 480);
    if (logo)
        draw_sprite(bmp, logo, 64, 28);
    const char *items[6] = {"juego normal", "juego fE1cil", "opciones",
                            "puntuaciones", "tellowbrand",  "salir"};
    for (int k = 0; k < 6; k++)
        draw_text(bmp, items[k], 90, 120 + 60 * k, k == 5 ? 120 : 0);
    bool ok = save_png(bmp, out + "/menu_main.png");
    blit(background, bmp, 0, 0, 0, 0, 640, 480);
    if (logo)
        draw_sprite(bmp, logo, 64, 28);
    draw_text(bmp, "pE1rallax", 192, 112, 0);
    draw_text(bmp, "si", 208, 166, 0);
    draw_text(bmp, "no", 368, 166, 128);
    draw_text(bmp, "volumen de sonidos", 48, 220, 0);
    draw_text(bmp, "E8", 208, 274, 0);
    // The three-digit field spans x 272 to 367, one empty cell away from the arrow on either side,
    // so the whole row is centred.
    draw_number(bmp, 75, 3, 272, 274, 0);
    draw_text(bmp, "E9", 400, 274, 0);
    draw_text(bmp, "volumen de mE5sica", 64, 328, 0);
    draw_text(bmp, "E8", 208, 382, 0);
    draw_number(bmp, 100, 3, 272, 382, 0);
    draw_text(bmp, "E9", 400, 382, 0);
    draw_text(bmp, "volver", 224, 436, 0);
    ok = save_png(bmp, out + "/menu_options.png") && ok;
    blit(background, bmp, 0, 0, 0, 0, 640, 480);
    if (logo)
        draw_sprite(bmp, logo, 64, 28);
    draw_text(bmp, "enhorabuena", 144, 120, 0);
    draw_text(bmp, "introduce tus", 120, 180, 0);
    draw_text(bmp, "iniciales", 176, 240, 0);
    // At 32 pixels a glyph and 16 a space this row is 672 wide. Started at -32, its first glyph
    // lies outside the bitmap and its last ends at the right edge.
    draw_text(bmp, "E9 Ea Eb a aE1 b c d e eE2 f g h", -32, 334, 0);
    draw_text(bmp, "jE7E3", 272, 394, 0);
    ok = save_png(bmp, out + "/menu_initials.png") && ok;
    blit(background, bmp, 0, 0, 0, 0, 640, 480);
    if (logo)
        draw_sprite(bmp, logo, 64, 28);
    // Every name is three glyphs, escapes counting as one, so it fills x 96 to 191. Five full
    // stops follow from 192 and the six-digit score from 352, with no gap between the columns.
    const char *names[5] = {"jE7E3", "ana", "bob", "zE4e", "E0E6E8"};
    const int scores[5] = {98000, 54210, 12000, 5000, 10};
    for (int r = 0; r < 5; r++) {
        draw_text(bmp, names[r], 96, 120 + 60 * r, 0);
        draw_text(bmp, "E6E6E6E6E6", 192, 120 + 60 * r, 0);
        draw_number(bmp, scores[r], 6, 352, 120 + 60 * r, 0);
    }
    draw_text(bmp, "volver", 240, 420, 0);
    ok = save_png(bmp, out + "/menu_scores.png") && ok;
    destroy_bitmap(bmp);
    return ok;
}

} // namespace

// Returns 2 for missing arguments, 1 when Allegro, the font or the pictures cannot be loaded or a
// sheet cannot be written, and 0 otherwise.
int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR OUTPUT_DIR [OBJ_DAT]\n", argv[0]);
        return 2;
    }
    std::string data = argv[1], out = argv[2];
    // SYSTEM_NONE needs no window or display, which is enough because all drawing goes to memory
    // bitmaps.
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0)
        return 1;
    // Must come before the datafiles are loaded, since Allegro converts their bitmaps to the
    // current colour depth while loading.
    set_color_depth(32);
    font_data = load_datafile((data + "/abc.dat").c_str());
    DATAFILE *pictures = load_datafile((data + "/imgt.dat").c_str());
    if (!font_data || !pictures) {
        std::fprintf(stderr, "font_art_contact: cannot load abc.dat or imgt.dat from %s\n",
                     data.c_str());
        return 1;
    }
    text_font_data = font_data; // the game's own text drawing reads the font from here
    DATAFILE *objects = nullptr;
    // Both belong to the objects datafile. They stay null when no file is given, it cannot be
    // loaded or it is too short; that is no error, text_sheet then paints a gradient and the menu
    // screens are skipped.
    BITMAP *background = nullptr, *logo = nullptr;
    if (argc > 3) {
        objects = load_datafile(argv[3]);
        if (objects) {
            int count = 0;
            // A loaded datafile does not carry its length; its array ends with an entry of type
            // DAT_END, so the entries are counted before any is picked by index.
            while (objects[count].type != DAT_END)
                count++;
            if (count > OBJ_LOGO) {
                background = static_cast<BITMAP *>(objects[OBJ_MENU_BACKGROUND].dat);
                logo = static_cast<BITMAP *>(objects[OBJ_LOGO].dat);
            }
        }
    }
    // A fourth argument is optional too: a datafile whose entry 0 is a sheet of tiles. Without it
    // the cursor stays null and the ending texts are drawn without one.
    DATAFILE *creatures = argc > 4 ? load_datafile(argv[4]) : nullptr;
    BITMAP *cursor = nullptr;
    if (creatures) {
        BITMAP *sheet = static_cast<BITMAP *>(creatures[0].dat);
        cursor = create_bitmap(48, 48);
        blit(sheet, cursor, ENEMY_SHEET_MARGIN, ENEMY_SHEET_MARGIN, 0, 0, 48, 48); // tile 0
    }

    // Every sheet is attempted whatever happened to the ones before, so one unwritable file does
    // not hold back the rest.
    bool ok = glyph_sheet(out);
    ok = text_sheet(out, background) && ok;
    ok = scaled_sheet(out) && ok;
    ok = title_sheet(out, static_cast<BITMAP *>(pictures[IMGT_TITLE].dat)) && ok;
    ok = ending_sheet(out, static_cast<BITMAP *>(pictures[IMGT_ENDING].dat), cursor) && ok;
    if (background)
        ok = menu_sheet(out, background, logo) && ok;
    std::printf("contact sheets in %s\n", out.c_str());
    return ok ? 0 : 1;
}
