// The synthesised instruments of the tunes, as Impulse Tracker samples. Tonal
// instruments are tuned so that note C-5 (IT note 60, MIDI middle C) sounds at
// middle C; sustained ones loop over whole cycles of every partial, so their
// loops have no seam. Drums play at their own pitch on C-5.
#ifndef WETPAINT_INSTRUMENTS_H
#define WETPAINT_INSTRUMENTS_H

#include "it_writer.h"

constexpr int MUSIC_RATE = 44100;

enum Instrument {
    INS_LEAD,     // bright pulse lead with a slow chorus, sustained
    INS_FLUTE,    // soft, breathy lead, sustained
    INS_PLUCK,    // harp-like pluck for arpeggios and echoes
    INS_STAB,     // short organ stab for off-beat chords
    INS_PAD,      // three detuned saws, soft, sustained
    INS_EPIANO,   // electric piano, a long ringing decay
    INS_BASS,     // punchy filtered saw bass, sustained
    INS_KICK,
    INS_SNARE,
    INS_BRUSH,    // soft brushed snare
    INS_HAT,      // closed hi-hat
    INS_OPEN_HAT,
    INS_CRASH,
    INSTRUMENT_COUNT
};

ItSample make_instrument(Instrument instrument);

#endif
