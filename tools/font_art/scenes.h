// The two illustrations of "imgt.dat": the title picture (the painter with his
// roller before the house he is painting) and the ending picture (the finished
// house, and the painter celebrating under fireworks).
#ifndef WETPAINT_FONT_ART_SCENES_H
#define WETPAINT_FONT_ART_SCENES_H

#include "art.h"
#include "data.h"

// The sign in the title picture is lettered with this face.
Image make_title_picture(const Typeface &lettering);
Image make_ending_picture(const Typeface &lettering);

#endif
