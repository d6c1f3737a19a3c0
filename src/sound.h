// Tunes and sound effects. (Being written; the volume setters are what the
// settings need.)
#ifndef WETPAINT_SOUND_H
#define WETPAINT_SOUND_H

void set_music_volume(unsigned char percent);
void set_effects_volume(unsigned int percent, int slot);

#endif
