#include "sound.h"

void set_music_volume(unsigned char) {}
void set_effects_volume(unsigned int, int) {}
