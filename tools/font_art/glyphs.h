// The game's bitmap font: 52 glyphs of 32 x 32 pixels, lowercase letters a to z,
// digits 0 to 9 and the sixteen further symbols that the texts name with "E"
// and a hexadecimal digit. Every pixel is either opaque or the mask colour.
#ifndef WETPAINT_FONT_ART_GLYPHS_H
#define WETPAINT_FONT_ART_GLYPHS_H

#include "art.h"
#include "text.h"

struct GlyphFaces {
    const Typeface *letters; // a monospaced bold face: letters, digits, punctuation
    const Typeface *labels;  // a bold face, set narrow, for the words on the key symbols
};

// Glyph n of the font, n from 0 to 51.
Image make_glyph(const GlyphFaces &faces, int n);

// A short name of glyph n ("a", "0", "colon", "a_acute" ...), for the datafile.
std::string glyph_name(int n);

#endif
