// The synthesised instruments of the tunes, as Impulse Tracker samples. Tonal
// instruments are tuned so that note C-5 (IT note 60, MIDI middle C) sounds at
// middle C; sustained ones loop over whole cycles of every partial, so their
// loops have no seam. Drums play at their own pitch on C-5.
//
// Each tune has a band of its own, so that no two sound alike: the even
// stages a funk band, the odd stages synthesisers, the menus a small group of
// mallets, guitar and brushes.
#ifndef WETPAINT_INSTRUMENTS_H
#define WETPAINT_INSTRUMENTS_H

#include "it_writer.h"

constexpr int MUSIC_RATE = 44100;

enum Instrument {
    // The funk band.
    INS_HORN,        // brassy lead with a bright attack, sustained
    INS_MARIMBA,     // wooden bars under soft mallets
    INS_CLAV,        // clavinet: short, bright and percussive, for the off-beat chords
    INS_FINGER_BASS, // plucked electric bass that rings down
    INS_BAND_KICK,
    INS_BAND_SNARE,  // a snare with the crack of a rim shot
    INS_BAND_HAT,
    INS_BAND_OPEN_HAT,
    INS_TAMBOURINE,
    INS_SPLASH,
    // The synthesisers.
    INS_LEAD,        // bright pulse lead with a slow chorus, sustained
    INS_SYNTH_PLUCK, // a saw whose filter snaps shut, for sequenced arpeggios
    INS_PAD,         // three detuned saws, soft, sustained: the strings
    INS_BASS,        // punchy filtered saw bass, sustained
    INS_KICK,
    INS_CLAP,
    INS_HAT,         // closed hi-hat
    INS_OPEN_HAT,
    INS_RIDE,        // a ride cymbal's ping
    INS_CRASH,
    // The menus' group.
    INS_GLOCKENSPIEL, // steel bars, bright and ringing
    INS_VIBES,        // vibraphone with its motor's tremolo
    INS_GUITAR,       // nylon strings, plucked
    INS_AIR_PAD,      // an airy, bright pad, sustained
    INS_UPRIGHT,      // plucked double bass
    INS_SOFT_KICK,
    INS_BRUSH,        // soft brushed snare
    INS_SHAKER,
    INS_CHIMES,       // wind chimes, for the start of a section
    INSTRUMENT_COUNT
};

ItSample make_instrument(Instrument instrument);

#endif
