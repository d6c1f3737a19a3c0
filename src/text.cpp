/*
 * Draws strings and fixed-width numbers as rows of sprites taken from one shared datafile, indexed
 * by glyph number. The font must be loaded first, as drawing does not check for it. Translucent
 * calls select the blender once, and the glyph helper relies on it.
 */
#include "text.h"

#include <allegro.h>

#include "data.h"

DATAFILE *text_font_data = nullptr;

namespace {

// The glyph of a hexadecimal digit after "E", or -1.
int escape_glyph(char c)
{
    if (c >= '0' && c <= '9')
        return GLYPH_FIRST_ESCAPE + (c - '0');
    // Letters follow the ten digits: 'f' gives 36 + 10 + 5 = 51, the last glyph.
    if (c >= 'a' && c <= 'f')
        return GLYPH_FIRST_ESCAPE + 10 + (c - 'a');
    return -1;
}

void draw_glyph(BITMAP *bitmap, int glyph, int x, int y, unsigned char translucency)
{
    BITMAP *picture = static_cast<BITMAP *>(text_font_data[glyph].dat);
    if (translucency)
        draw_trans_sprite(bitmap, picture, x, y);
    else
        draw_sprite(bitmap, picture, x, y);
}

} // namespace

bool load_text_font()
{
    text_font_data = load_game_datafile("abc.dat", GLYPH_COUNT, DAT_BITMAP);
    return text_font_data != nullptr;
}

void unload_text_font()
{
    if (text_font_data)
        unload_datafile(text_font_data);
    // Null keeps a second call from unloading the same data again.
    text_font_data = nullptr;
}

void draw_text(BITMAP *bitmap, const char *text, int x, int y, unsigned char translucency)
{
    if (translucency)
        set_trans_blender(0, 0, 0, 256 - translucency);
    for (const char *p = text; *p; p++) {
        char c = *p;
        if (c == ' ') {
            x += SPACE_ADVANCE;
            continue;
        }
        int glyph = -1;
        if (c >= 'a' && c <= 'z')
            glyph = c - 'a';
        else if (c >= '0' && c <= '9')
            glyph = GLYPH_FIRST_DIGIT + (c - '0');
        else if (c == 'E') {
            // After a final "E", p[1] is the terminating zero: it gives -1 and is not skipped.
            glyph = escape_glyph(p[1]);
            if (glyph >= 0)
                p++;
        }
        if (glyph >= 0)
            draw_glyph(bitmap, glyph, x, y, translucency);
        x += GLYPH_SIZE;
    }
}

void draw_number(BITMAP *bitmap, int value, int digits, int x, int y, unsigned char translucency)
{
    long long divisor = 1;
    for (int i = 1; i < digits; i++)
        divisor *= 10;
    long long v = value < 0 ? 0 : value;
    // With 2 digits the divisor is 10, so 123 reaches 100 and becomes 99.
    if (v >= divisor * 10)
        v = divisor * 10 - 1;
    if (translucency)
        set_trans_blender(0, 0, 0, 256 - translucency);
    // Highest digit first: 7 in 2 digits draws 7 / 10 = 0, then 7 / 1 = 7.
    for (; digits > 0 && divisor != 0; divisor /= 10) {
        draw_glyph(bitmap, GLYPH_FIRST_DIGIT + int(v / divisor), x, y, translucency);
        x += GLYPH_SIZE;
        v %= divisor;
    }
}
