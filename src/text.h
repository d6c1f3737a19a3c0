// The game's bitmap font ("abc.dat") and the two ways of drawing with it.
//
// Program text is lowercase letters, digits and spaces, plus "E" followed by one
// hexadecimal digit (0-9, a-f) for the sixteen further glyphs: accented vowels,
// punctuation, the volume marks and the symbols of the initials entry. Every
// glyph is 32 pixels wide; a space is 16.
#ifndef WETPAINT_TEXT_H
#define WETPAINT_TEXT_H

struct BITMAP;
struct DATAFILE;

enum {
    GLYPH_COUNT = 52,
    GLYPH_SIZE = 32,
    GLYPH_FIRST_DIGIT = 26,
    GLYPH_FIRST_ESCAPE = 36,
    SPACE_ADVANCE = 16
};

extern DATAFILE *text_font_data;

// Loads "abc.dat"; false (after telling the player) when it is missing or
// incomplete.
bool load_text_font();
void unload_text_font();

// Draws the text from (x, y). Translucency 0 draws opaque; any other t blends
// with alpha 256 - t, selecting that blender once and leaving it in force.
// A byte outside the encoding, or an "E" not followed by a hexadecimal digit,
// draws nothing but takes a glyph's 32 pixels, so the rest of the line keeps
// its place.
void draw_text(BITMAP *bitmap, const char *text, int x, int y, unsigned char translucency);

// Draws the value with exactly `digits` digits, leading zeros included. A
// negative value draws as zeros; one with more digits than that shows the
// largest number that fits (all nines).
void draw_number(BITMAP *bitmap, int value, int digits, int x, int y, unsigned char translucency);

#endif
