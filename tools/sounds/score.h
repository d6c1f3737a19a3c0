// A compact notation for the game's tunes and the arranger that turns it into
// an Impulse Tracker module.
//
// Time is counted in rows, four to a beat and sixteen to a bar. A tune is a list
// of sections; each section names its chords and, per part, what to play:
//
// chords   One bar after another, separated by '|'. A bar holds one chord, or
//          two (eight rows each) or four (four rows each): "Bbmaj7 | Eb9 | Dm7 G7".
//          Chords: root (A..G, '#' or 'b'), then "", "m", "7", "m7", "maj7",
//          "6", "m6", "9", "m9", "maj9", "add9", "sus4", "sus2", "7sus4",
//          "dim", "dim7", "m7b5" or "aug", and an optional bass note under it
//          ("F#m/E", "C/Bb").
//
// lead,    Melodies, token by token: a note (c4 is middle C; "f#5", "bb4"),
// lead2    'r' for a rest or '-' to hold the note before, each with an optional
//          ":rows" length (the last length is kept when none is given) and an
//          optional "'" to cut the note after half its length. '|' marks a bar
//          line and is checked: "e5:2 g5 c6:4 b5:2 c6 g5:4 |". lead2 may instead
//          be "echo" (the lead, later and softer) or "harmony" (the nearest
//          chord note at least a minor third under each lead note that is not
//          a half step over another chord note).
//
// bass,    Figures of sixteen characters, one per row, for one bar each; a part
// comp,    may list several, used bar by bar in turn ("A A A B"). '.' holds what
// arp      sounds, '-' lets it go. Bass: '1' the bass note (the root, or the
//          note after '/'), '8' its octave, '3' the third, '5' the fifth, '7'
//          the seventh, '2' the ninth and '4' the fourth over the root, 'b' the
//          fifth below the root, 'a' a half step under the next chord's bass.
//          Comp (three voices): 'x' strikes the chord, 'X' strikes it harder.
//          Arp: '0'..'9' the n-th chord note counted up from the arpeggio's
//          lowest note; the arpeggio's echo, when the style has one, repeats it
//          later, softer and elsewhere in the stereo picture.
//
// drums    Names of grooves (style.grooves), one per bar in turn, '-' for a bar
//          without drums. A groove has a figure for the kick ('x', 'o'
//          softer), the snare ('x', 'g' ghost), the hi-hat ('x', 'g' softer,
//          'o' open) and the extra percussion ('x', 'g' softer; may be empty).
//
// Every part is optional (""). A section may move the key ("transpose"), for a
// key change. A note that is let go (a rest, '-', the end of its section)
// fades out over the row where it ends and is cut after it, so nothing stops
// dead with a click; a note followed at once by the next one on its channel
// gives way to it. Sustained instruments are struck again where the chord
// changes under a held note, a held chord with a short breath before it. At the
// top of the tune every part that does not play is let go, so the tune runs on
// into its own beginning when it loops. A style with swing lengthens every row
// on the beat and half beat and shortens the row after it by as many ticks.
#ifndef WETPAINT_SCORE_H
#define WETPAINT_SCORE_H

#include <string>
#include <vector>

#include "instruments.h"
#include "it_writer.h"

constexpr int ROWS_PER_BAR = 16;
constexpr int ROWS_PER_PATTERN = 64;

// One channel each: the pitched parts first, then the drums, then a channel
// that only carries the speed changes of the swing.
enum Part {
    PART_LEAD,
    PART_LEAD2,
    PART_ARP,
    PART_ARP_ECHO,
    PART_COMP_1,
    PART_COMP_2,
    PART_COMP_3,
    PART_BASS,
    PART_KICK,
    PART_SNARE,
    PART_HAT,
    PART_PERC,
    PART_CRASH,
    PART_CONTROL,
    PART_COUNT
};
constexpr int PITCHED_PARTS = PART_BASS + 1;

struct Groove {
    std::string name;
    std::string kick, snare, hat, perc;
};

struct Style {
    int tempo = 125;
    int speed = 6;     // ticks per row, on average
    int swing = 0;     // ticks added to each row on a beat or half beat, taken from the row after it
    int transpose = 0; // semitones added to every note and chord
    Instrument lead = INS_LEAD, lead2 = INS_LEAD, arp = INS_SYNTH_PLUCK, comp = INS_PAD, bass = INS_BASS;
    Instrument kick = INS_KICK, snare = INS_CLAP, hat = INS_HAT, open_hat = INS_OPEN_HAT, perc = INS_RIDE,
               crash = INS_CRASH;
    int volume[PART_COUNT] = {48, 30, 28, 16, 20, 20, 20, 44, 56, 44, 24, 24, 36, 0}; // volume column, 0..64
    int pan[PART_COUNT] = {30, 46, 18, 46, 22, 32, 42, 32, 32, 32, 40, 24, 24, 32};   // 0 left .. 64 right
    int comp_low = 55, comp_high = 74; // range of the chord voices (MIDI)
    int arp_low = 60;                  // the arpeggio's lowest note
    int bass_low = 33;                 // lowest bass note (A1)
    int echo_delay = 3;                // rows
    int echo_volume_percent = 55;
    int arp_echo_delay = 0;            // rows; 0 for no echo of the arpeggio
    int arp_echo_volume_percent = 50;
    int vibrato = 0x62;                // IT H parameter on long lead notes; 0 for none
    int global_volume = 128;           // the module's, 0..128
    int mixing_volume = 48;
    std::vector<Groove> grooves;
};

struct Section {
    const char *name; // for people: "verse", "bridge" ...
    int bars;
    std::string chords, lead, lead2, bass, comp, arp, drums;
    bool crash = false; // a cymbal crash on its first beat
    int transpose = 0;  // semitones on top of the style's: a change of key
};

struct Tune {
    std::string name;
    Style style;
    std::vector<Section> sections;
};

// The tune as a module. Throws std::runtime_error naming the section, the part
// and the token when the notation is wrong (a bar that does not add up to
// sixteen rows, an unknown chord, two notes on one channel in one row ...).
ItModule arrange(const Tune &tune);

// Playing time of one pass through the tune, in seconds.
double tune_seconds(const Tune &tune);

#endif
