/*
 * Stands in for the drawing code with flat one-colour boxes; index arguments are ignored, so each
 * function returns the same picture for every number.
 */
#include "pictures.h"
// The top left pixel is set to 0, whatever the fill colour `c`.
static Image box(int w, int h, uint32_t c) { Image i(w, h, c); i.at(0,0)=0; return i; }
Image decoration(int) { return box(10, 10, 0xFFFFFF); }
Image explosion(int) { return box(48, 48, 0xFF8000); }
Image sparkle(int, int) { return box(15, 15, 0xFFFFFF); }
Image power_icon(int) { return box(48, 48, 0x0000FF); }
Image power_bar(int) { return box(15, 48, 0x00FF00); }
Image cells_icon() { return box(48, 48, 0xFFFFFF); }
Image menu_background() { return box(640, 480, 0x2B3A7A); }
Image logo() { return box(512, 80, 0xFFD23F); }
