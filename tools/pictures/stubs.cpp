#include "pictures.h"
static Image box(int w, int h, uint32_t c) { Image i(w, h, c); i.at(0,0)=0; return i; }
Image cell_picture(int) { return box(48, 48, 0x404040); }
Image conveyor_belt() { return box(96, 48, 0x404040); }
Image wall_tiles() { return box(480, 192, 0x804040); }
Image floor_tiles(bool p) { return box(480, 192, p ? 0xFFD000 : 0x606060); }
Image wall_shading(int) { return box(48, 48, 0x101010); }
Image trap_glow(int) { return box(48, 48, 0xFF4000); }
Image bomb_marker(int) { return box(48, 48, 0xFF0000); }
Image lift(int) { return box(48, 100, 0x808080); }
Image decoration(int) { return box(10, 10, 0xFFFFFF); }
Image explosion(int) { return box(48, 48, 0xFF8000); }
Image sparkle(int, int) { return box(15, 15, 0xFFFFFF); }
Image power_icon(int) { return box(48, 48, 0x0000FF); }
Image power_bar(int) { return box(15, 48, 0x00FF00); }
Image cells_icon() { return box(48, 48, 0xFFFFFF); }
Image menu_background() { return box(640, 480, 0x2B3A7A); }
Image logo() { return box(512, 80, 0xFFD23F); }
