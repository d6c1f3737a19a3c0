// Makes the font, "abc.dat", and the title and ending pictures, "imgt.dat".
//
//   font_art OUTPUT_DIR LETTER_FACE.ttf LABEL_FACE.ttf
//
// The letter face is a bold monospaced TrueType face for the glyphs, the label
// face a bold (narrow) one for the small words on the key symbols and on the
// sign of the title picture. The same faces give the same files, byte for byte.
#include <cstdio>
#include <string>

#include "datafile_writer.h"
#include "glyphs.h"
#include "scenes.h"

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR LETTER_FACE.ttf LABEL_FACE.ttf\n", argv[0]);
        return 2;
    }
    std::string out = argv[1];
    Typeface letters, labels;
    if (!letters.open(argv[2])) {
        std::fprintf(stderr, "font_art: cannot open the face %s\n", argv[2]);
        return 1;
    }
    if (!labels.open(argv[3])) {
        std::fprintf(stderr, "font_art: cannot open the face %s\n", argv[3]);
        return 1;
    }

    DatafileWriter font;
    GlyphFaces faces{&letters, &labels};
    for (int n = 0; n < GLYPH_COUNT; n++) {
        Image g = make_glyph(faces, n);
        font.add_bitmap("GLYPH_" + glyph_name(n), g.w, g.h, g.px);
    }
    if (!font.write(out + "/abc.dat")) {
        std::fprintf(stderr, "font_art: cannot write %s/abc.dat\n", out.c_str());
        return 1;
    }

    // The two pictures in the game's order of "imgt.dat".
    static_assert(IMGT_ENDING == 0 && IMGT_TITLE == 1, "the ending is written first");
    DatafileWriter pictures;
    Image ending = make_ending_picture(labels);
    pictures.add_bitmap("ENDING", ending.w, ending.h, ending.px);
    Image title = make_title_picture(labels);
    pictures.add_bitmap("TITLE", title.w, title.h, title.px);
    if (!pictures.write(out + "/imgt.dat")) {
        std::fprintf(stderr, "font_art: cannot write %s/imgt.dat\n", out.c_str());
        return 1;
    }
    return 0;
}
