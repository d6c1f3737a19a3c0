#include "tunes.h"

#include <algorithm>
#include <initializer_list>

namespace {

void set_parts(int (&dst)[PART_COUNT], std::initializer_list<int> values)
{
    std::copy(values.begin(), values.end(), dst);
}

// ---------------------------------------------------------------------------
// "Fresh Coat", the tune of the even stages: a funk band in B flat, 120 beats
// a minute with a shuffled sixteenth, a horn over clavinet stabs, a finger
// bass and a marimba that answers the horn. Intro, verse, chorus, verse,
// bridge, a breakdown on tambourine and bass that climbs into the chorus a
// whole tone higher, and a turnaround that brings the tune home for the loop.
Tune fresh_coat()
{
    Tune t;
    t.name = "Fresh Coat";
    Style &s = t.style;
    s.speed = 12; // rows of 15 and 9 ticks: the shuffle
    s.swing = 3;
    s.tempo = 240; // 120 beats a minute at 12 ticks a row
    s.lead = INS_HORN;
    s.lead2 = INS_MARIMBA;
    s.arp = INS_MARIMBA;
    s.comp = INS_CLAV;
    s.bass = INS_FINGER_BASS;
    s.kick = INS_BAND_KICK;
    s.snare = INS_BAND_SNARE;
    s.hat = INS_BAND_HAT;
    s.open_hat = INS_BAND_OPEN_HAT;
    s.perc = INS_TAMBOURINE;
    s.crash = INS_SPLASH;
    s.vibrato = 0x42; // about 6 Hz at this tick rate
    //              lead l2 arp echo c1  c2  c3 bass kick sn hat perc crash ctl
    set_parts(s.volume, {46, 34, 26, 16, 30, 30, 30, 26, 44, 64, 30, 28, 30, 0});
    // A band on a stage: horn left of centre, marimba right, the clavinet's
    // chord spread over the left, tambourine far left, hi-hat right.
    set_parts(s.pan, {18, 52, 54, 8, 6, 14, 22, 32, 32, 38, 50, 8, 44, 32});
    s.global_volume = 80;
    s.comp_low = 55;
    s.comp_high = 74;
    s.arp_low = 62;
    s.bass_low = 34;
    s.echo_delay = 3;
    s.echo_volume_percent = 70;
    s.arp_echo_delay = 3;
    s.arp_echo_volume_percent = 55;
    s.grooves = {
        //          kick                  snare                 hi-hat                tambourine
        {"intro", "x.....x.x.....x.", "................", "x.x.x.x.x.x.x.x.", "....x.......x..."},
        {"shuffle", "x.....x.x.....x.", "....x..g.g..x..g", "xgxgxgxgxgxgxgxg", "....x.......x..."},
        {"shuffle2", "x.....x.x.x...x.", "....x..g.g..x.g.", "xgxgxgxgxgxgxgo.", "...gx......gx..."},
        {"fill", "x.....x.x.......", "....x..g.gxgxxxx", "xgxgxgxgx.......", "....x..........."},
        {"light", "x.........x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................"},
        {"break", "x...............", "................", "................", "xgxgxgxgxgxgxgxg"},
        {"build", "x...x...x...x...", "g.g.x.g.g.g.x.g.", "x.x.x.x.x.x.x.x.", "xgxgxgxgxgxgxgxg"},
        {"roll", "x...x...x...x...", "gggggggggxgxxxxx", "x.x.x.x.x.......", "xgxgxgxgxgxgxgxg"},
    };

    // Finger bass: a syncopated figure, one for bars that change chord half-way
    // and a walk up into the next chord.
    const std::string funk = "1.-8.-1.5.-17.8-";
    const std::string funk_major = "1.-8.-1.5.-15.8-"; // no seventh under a major seventh chord's melody
    const std::string split = "1.-8.-5.1.-85.3.";
    const std::string walk = "1.-5.-8.1.-3.5.a";
    const std::string clav = "..x-..x-..x-.xx-";
    const std::string riff = "0..2..1.3..2..4.";

    const std::string verse_chords = "Bb6 | Eb9 | Dm7 G7 | Cm7 F7 | Bb6 | Eb9 | Ab7 G7 | Cm7 F7";
    const std::string verse_bass = funk + " " + funk + " " + split + " " + split + " " + funk + " " + funk + " " +
                                   split + " " + walk;
    const std::string chorus_chords = "Ebmaj7 | D7 | Gm7 | Bb7 | Ebmaj7 | Edim7 | Bb/F G7 | Cm7 F7";
    const std::string chorus_bass = funk_major + " " + funk + " " + funk + " " + funk + " " + funk_major + " " +
                                    funk + " " + split + " " + walk;
    const std::string grooves = "shuffle shuffle shuffle shuffle2 shuffle shuffle shuffle fill";

    const std::string verse =
        "r:2 d5:1 f5:1 a5:3 f5:1 g5:2 f5:2 d5:2 f5:2 | g5:3 f5:1 eb5:2 db5:2 r:4 bb4:2 c5:2 |"
        "d5:3 f5:3 a5:2 b5:3 a5:1 g5:2 f5:2 | eb5:4 d5:2 c5:2 a4:4 r:4 |"
        "r:2 d5:1 f5:1 a5:3 f5:1 bb5:2 c6:2 d6:4 | c6:3 bb5:1 g5:2 f5:2 eb5:3 g5:1 bb5:4 |"
        "ab5:3 gb5:1 eb5:2 c5:2 b4:3 d5:1 f5:2 g5:2 | bb5:2 g5:2 eb5:2 c5:2 a4:2 c5:2 eb5:2 f5:2";
    const std::string verse_2 =
        "r:2 f5:1 g5:1 bb5:3 g5:1 a5:2 g5:2 f5:2 d5:2 | eb5:3 g5:1 bb5:2 c6:2 r:4 bb5:2 g5:2 |"
        "f5:3 a5:3 c6:2 d6:3 c6:1 b5:2 g5:2 | c6:4 bb5:2 g5:2 f5:4 r:4 |"
        "r:2 d6:1 c6:1 bb5:3 a5:1 g5:2 f5:2 d5:4 | eb5:3 f5:1 g5:2 bb5:2 c6:3 bb5:1 g5:4 |"
        "gb5:3 ab5:1 c6:2 eb6:2 d6:3 b5:1 g5:2 f5:2 | eb5:2 f5:2 g5:2 a5:2 bb5:2 c6:2 d6:2 eb6:2";
    const std::string hook =
        "g5:2 bb5:2 d6:3 c6:1 bb5:2 g5:2 bb5:4 | a5:2 f#5:2 a5:3 c6:5 r:4 |"
        "bb5:2 d6:2 f6:3 d6:1 bb5:2 g5:2 f5:4 | ab5:4 f5:2 d5:2 bb4:4 r:4 |"
        "g5:2 bb5:2 d6:3 c6:1 bb5:2 g5:2 eb6:4 | db6:2 bb5:2 g5:3 e5:1 g5:2 bb5:2 db6:4 |";
    const std::string hook_end = "d6:3 c6:1 bb5:2 f5:2 b5:3 d6:1 f6:2 d6:2 | eb6:3 d6:1 c6:2 bb5:2 a5:2 f5:2 r:4";
    // The marimba answers in the gaps the horn leaves.
    const std::string answers =
        "r:8 bb4:2 c5:2 d5:4 | r:8 d5:2 c5:2 a4:4 | r:8 d5:2 f5:2 g5:4 | r:8 f5:2 ab5:2 bb5:4 |"
        "r:8 bb4:2 c5:2 d5:4 | r:8 e5:2 g5:2 bb5:4 | r:8 g5:2 f5:2 d5:4 | r:8 eb5:2 c5:2 a4:4";

    t.sections = {
        // name, bars, chords, lead, lead2, bass, comp, arp, drums, crash, key
        {"intro", 4, "Bb6 | Eb9 | Bb6 | Cm7 F7", "", "", funk + " " + funk + " " + funk + " " + walk, clav, riff,
         "intro intro intro fill", true},
        {"verse", 8, verse_chords, verse, "", verse_bass, clav, riff, grooves, true},
        {"chorus", 8, chorus_chords, hook + hook_end, answers, chorus_bass, clav, "", grooves, true},
        {"verse 2", 8, verse_chords, verse_2, "echo", verse_bass, clav, riff, grooves, true},
        // The bridge sings: long horn notes over a rising bass, the marimba in harmony.
        {"bridge", 8, "Ebmaj7 | F/Eb | Dm7 | Gm7 | Cm7 | Dm7 | Eb6 | F7sus4 F7",
         "g5:6 bb5:2 d6:8 | c6:6 a5:2 f5:8 | a5:4 c6:4 f6:4 e6:2 d6:2 | d6:12 r:4 |"
         "eb6:6 d6:2 c6:4 bb5:4 | a5:6 bb5:2 c6:4 d6:4 | eb6:4 d6:4 bb5:4 g5:4 | c6:8 a5:4 f5:4",
         "harmony", "1.......5.....8.", "x.-.....x.-.x.-.", "", "light light light light light light light fill",
         true},
        // Breakdown: the band drops out but for bass, clavinet and tambourine;
        // the marimba plays the chords out.
        {"breakdown", 4, "Gm7 | Gm7/F | Ebmaj7 | D7", "",
         "g5:2 bb5:2 d6:2 f6:2 d6:2 bb5:2 g5:4 | f5:2 a5:2 c6:2 f6:2 c6:2 a5:2 f5:4 |"
         "eb5:2 g5:2 bb5:2 d6:2 bb5:2 g5:2 eb5:4 | d5:2 f#5:2 a5:2 c6:2 a5:2 f#5:2 d5:4",
         funk_major, clav, "", "break", false},
        // ... and climbs step by step into the key of C.
        {"climb", 4, "Dm7 | Em7 | Fmaj7 | G7sus4 G7", "a5:8 d6:8 | b5:8 e6:8 | c6:8 e6:8 | d6:8 f6:4 g6:4", "harmony",
         "1.1.1.1.1.1.1.1.", "x...x...x...x...", "", "build build build roll", false},
        {"chorus in C", 6, "Ebmaj7 | D7 | Gm7 | Bb7 | Ebmaj7 | Edim7", hook, "harmony", chorus_bass, clav, riff,
         "shuffle shuffle shuffle shuffle2 shuffle shuffle", true, 2},
        // A flat seven, G minor, then C minor to F: back in B flat for the loop.
        {"turnaround", 2, "Ab7 Gm7 | Cm7 F7", "ab5:3 c6:1 eb6:2 gb6:2 f6:3 d6:1 bb5:2 g5:2 | c6:4 bb5:2 g5:2 a5:4 r:4", "harmony",
         split + " " + walk, clav, riff, "shuffle fill", false},
    };
    return t;
}

// ---------------------------------------------------------------------------
// "Wet Floor Chase", the tune of the odd stages: synthesisers in F sharp minor,
// 152 beats a minute, straight and driving: four on the floor, a galloping
// bass, strings, a sequenced arpeggio with a dotted echo on the other side,
// and a pulse lead that echoes across the stereo picture. Intro, verse,
// chorus, verse, a breakdown that strips it to strings and arpeggio, a bridge
// in A major, the chorus a half step higher, and an outro back home.
Tune wet_floor_chase()
{
    Tune t;
    t.name = "Wet Floor Chase";
    Style &s = t.style;
    s.tempo = 152;
    s.speed = 6;
    s.lead = INS_LEAD;
    s.lead2 = INS_LEAD;
    s.arp = INS_SYNTH_PLUCK;
    s.comp = INS_PAD;
    s.bass = INS_BASS;
    s.kick = INS_KICK;
    s.snare = INS_CLAP;
    s.hat = INS_HAT;
    s.open_hat = INS_OPEN_HAT;
    s.perc = INS_RIDE;
    s.crash = INS_CRASH;
    s.vibrato = 0x62;
    //              lead l2 arp echo c1  c2  c3 bass kick sn hat perc crash ctl
    set_parts(s.volume, {50, 36, 26, 16, 15, 15, 15, 46, 56, 64, 34, 28, 30, 0});
    // Wide: the strings from side to side, the arpeggio left and its echo
    // right, the lead right of centre and its echo far left, the rhythm in
    // the middle.
    set_parts(s.pan, {40, 6, 10, 54, 4, 32, 60, 32, 32, 32, 40, 22, 24, 32});
    s.global_volume = 56;
    s.comp_low = 54;
    s.comp_high = 72;
    s.arp_low = 57;
    s.bass_low = 33;
    s.echo_delay = 3;
    s.echo_volume_percent = 60;
    s.arp_echo_delay = 3;
    s.arp_echo_volume_percent = 60;
    s.grooves = {
        //          kick                  clap                  hi-hat                ride
        {"intro", "x...x...x...x...", "................", "g.x.g.x.g.x.g.x.", ""},
        {"drive", "x...x...x...x...", "....x.......x...", "g.o.g.o.g.o.g.o.", ""},
        {"drive2", "x...x...x...x.x.", "....x.......x..g", "g.o.g.o.g.o.gxo.", ""},
        {"chorus", "x...x...x...x...", "....x.......x...", "gxgxgxgxgxgxgxgx", "x...x...x...x..."},
        {"fill", "x...x...x...x...", "....x...x.x.xxxx", "g.o.g.o.g.......", ""},
        {"half", "x.......x.......", "........x.......", "x.x.x.x.x.x.x.x.", "x.......x......."},
        {"build", "x...x...x...x...", "x...x...x.x.xxxx", "x.x.x.x.xxxxxxxx", ""},
    };

    const std::string gallop = "1-11-11-1-11-11-";
    const std::string gallop_up = "1-11-11-1-11-85-";
    const std::string strings = "x...............";
    const std::string seq = "0.3.2.3.1.3.2.3.";
    const std::string verse_chords = "F#m | F#m/E | Dadd9 | C#7 | F#m | F#m/E | Bm7 | C#7sus4 C#7";
    const std::string chorus_chords = "D | E | C#m7 | F#m | Bm7 | E | G | C#7";
    const std::string drive = "drive drive drive drive2 drive drive drive fill";
    const std::string chorus_drums = "chorus chorus chorus chorus chorus chorus chorus fill";
    const std::string bass = gallop + " " + gallop + " " + gallop + " " + gallop_up;

    const std::string verse =
        "f#5:2 r:1 f#5:1 a5:2 c#6:2 b5:2 a5:2 f#5:2 e5:2 | f#5:3 a5:3 b5:2 c#6:3 e6:3 c#6:2 |"
        "d6:3 c#6:3 a5:2 f#5:3 a5:3 c#6:2 | b5:4 g#5:2 e#5:2 c#5:4 r:4 |"
        "f#5:2 r:1 f#5:1 a5:2 c#6:2 b5:2 a5:2 f#5:2 e5:2 | f#5:3 a5:3 b5:2 c#6:2 e6:2 f#6:4 |"
        "f#6:3 e6:3 d6:2 b5:3 d6:3 e6:2 | f#6:4 g#6:4 e#6:4 c#6:4";
    const std::string verse_2 =
        "c#6:2 r:1 c#6:1 b5:2 a5:2 f#5:2 a5:2 c#6:2 e6:2 | f#6:3 e6:3 c#6:2 a5:3 b5:3 c#6:2 |"
        "a5:3 f#5:3 d5:2 f#5:3 a5:3 d6:2 | c#6:4 e#6:2 g#6:2 b6:4 r:4 |"
        "f#6:2 r:1 f#6:1 e6:2 c#6:2 a5:2 c#6:2 e6:2 f#6:2 | a6:3 g#6:3 f#6:2 e6:2 c#6:2 a5:4 |"
        "b5:3 d6:3 f#6:2 e6:3 d6:3 b5:2 | c#6:4 b5:4 g#5:4 e#5:4";
    const std::string chorus =
        "a5:2 d6:2 f#6:4 e6:2 d6:2 a5:4 | b5:2 e6:2 g#6:4 f#6:2 e6:2 b5:4 |"
        "c#6:2 e6:2 g#6:3 b6:3 a6:2 g#6:2 e6:2 | f#6:12 r:4 |";
    const std::string chorus_end =
        "d6:2 f#6:2 a6:4 g#6:2 f#6:2 d6:4 | e6:2 g#6:2 b6:4 a6:2 g#6:2 e6:4 |"
        "d6:3 g6:3 b6:2 a6:3 g6:3 d6:2 | b5:3 c#6:3 e#6:2 g#6:8";
    // The last chorus climbs higher before it turns home.
    const std::string chorus_climax =
        "f#6:4 d6:2 f#6:2 a6:4 b6:4 | g#6:4 e6:2 g#6:2 b6:8 |"
        "b6:3 a6:3 g6:2 d6:3 g6:3 b6:2 | b5:3 d6:3 f6:2 g6:8";

    t.sections = {
        // name, bars, chords, lead, lead2, bass, comp, arp, drums, crash, key
        {"intro", 4, "F#m | F#m | Dmaj7 | C#7", "", "", bass, "", seq, "intro intro intro fill", true},
        {"verse", 8, verse_chords, verse, "echo", bass, strings, seq, drive, true},
        {"chorus", 8, chorus_chords, chorus + chorus_end, "harmony", bass, "x.......x.......", seq,
         chorus_drums, true},
        {"verse 2", 8, verse_chords, verse_2, "harmony", bass, strings, seq, drive, true},
        // Breakdown: strings, arpeggio and a held bass; the beat comes back at
        // half time under a slow lead.
        {"breakdown", 8, "Bm7 | C#m7 | Dmaj7 | C#7 | Bm7 | C#m7 | Dmaj7 | E",
         "r:16 | r:16 | r:16 | r:16 | d6:16 | e6:16 | f#6:8 a6:8 | g#6:16", "echo", "1............... ", strings,
         seq, "- - - - half half half build", false},
        // The bridge, in A major.
        {"bridge in A", 8, "Amaj7 | Bm7 | C#m7 | D6 | Bm7 | C#m7 | D6 | D7",
         "c#6:3 e6:3 a6:2 g#6:4 e6:4 | d6:3 f#6:3 b6:2 a6:4 f#6:4 | e6:3 g#6:3 c#7:2 b6:4 g#6:4 | a6:8 f#6:4 d6:4 |"
         "d6:3 f#6:3 b6:2 a6:4 f#6:4 | e6:3 g#6:3 c#7:2 b6:4 g#6:4 | a6:4 c#7:4 f#6:4 a6:4 | f#6:8 a6:4 c7:4",
         "echo", "1...1...1...1... 1...1...1...1... 1...1...1...1... 1...1...1...1...", strings, seq,
         "half drive half drive half drive drive fill", true},
        // The chorus a half step up, in G minor; its last chord, A flat seven,
        // leads back to F sharp minor.
        {"chorus in G minor", 8, "D | E | C#m7 | F#m | Bm7 | E | G | G7", chorus + chorus_climax, "harmony", bass,
         "x.......x.......", seq, chorus_drums, true, 1},
        {"outro", 4, "C#7 | F#m | Dmaj7 | C#7", "e#6:4 g#6:4 b6:8 | a6:16 | r:16 | r:16", "echo", bass, strings, seq,
         "drive drive drive fill", false},
    };
    return t;
}

// ---------------------------------------------------------------------------
// "Drying Time", the menu tune: D major, 88 beats a minute, calm but bright: a
// glockenspiel sings over a fingerpicked nylon guitar (its echo on the other
// side), an airy pad, a plucked double bass, brushes and a shaker; wind chimes
// mark the sections. Intro, A, B, A, then a lift into F major, an outro that
// leads back into the intro.
Tune drying_time()
{
    Tune t;
    t.name = "Drying Time";
    Style &s = t.style;
    s.tempo = 88;
    s.speed = 6;
    s.lead = INS_GLOCKENSPIEL;
    s.lead2 = INS_VIBES;
    s.arp = INS_GUITAR;
    s.comp = INS_AIR_PAD;
    s.bass = INS_UPRIGHT;
    s.kick = INS_SOFT_KICK;
    s.snare = INS_BRUSH;
    s.hat = INS_SHAKER;
    s.open_hat = INS_SHAKER;
    s.perc = INS_SHAKER;
    s.crash = INS_CHIMES;
    s.vibrato = 0;
    //              lead l2 arp echo c1  c2  c3 bass kick sn hat perc crash ctl
    set_parts(s.volume, {40, 30, 18, 11, 14, 14, 14, 24, 24, 42, 52, 36, 34, 0});
    // Close and gentle: the guitar left with its echo right, the pad wide,
    // the glockenspiel right of centre and the vibraphone left of it.
    set_parts(s.pan, {42, 18, 14, 50, 4, 32, 60, 32, 32, 28, 46, 18, 20, 32});
    s.global_volume = 100;
    s.comp_low = 57;
    s.comp_high = 76;
    s.arp_low = 55;
    s.bass_low = 33;
    s.echo_delay = 4;
    s.echo_volume_percent = 70;
    s.arp_echo_delay = 3;
    s.arp_echo_volume_percent = 55;
    s.grooves = {
        //          kick                  brush                 shaker                shaker 2
        {"soft", "x.........x.....", "....x.......x...", "x.g.x.g.x.g.x.g.", ""},
        {"soft2", "x.........x..x..", "....x.......x.g.", "x.g.x.g.x.g.xggg", ""},
        {"lift", "x.......x.x.....", "....x.......x...", "xgggxgggxgggxggg", "..x...x...x...x."},
    };

    const std::string bass = "1.......5.......";
    const std::string walk = "1.......5...3...";
    const std::string pad = "x...............";
    const std::string pick = "0.3.1.3.2.3.1.3.";
    const std::string a_chords = "Dmaj7 | E/D | Bm7 | Gmaj7 | Em7 | F#m7 | Gmaj7 | A7sus4 A7";
    const std::string a_bass = bass + " " + bass + " " + bass + " " + bass + " " + bass + " " + bass + " " + walk +
                               " 1.......1.......";

    t.sections = {
        // name, bars, chords, lead, lead2, bass, comp, arp, drums, crash, key
        {"intro", 4, "Dmaj7 | E/D | Gmaj7 | A7sus4", "", "", bass, pad, pick, "", true},
        {"A", 8, a_chords,
         "f#5:6 a5:2 c#6:4 a5:4 | b5:6 g#5:2 e5:8 | d6:6 c#6:2 b5:4 f#5:4 | b5:6 a5:2 f#5:8 |"
         "g5:6 b5:2 d6:4 e6:4 | c#6:6 a5:2 e6:8 | d6:4 b5:4 f#6:4 e6:4 | e6:8 c#6:4 r:4",
         "", a_bass, pad, pick, "soft soft soft soft2", false},
        {"B", 8, "Gadd9 | F#m7 | Em7 | D/F# | Gadd9 | A/G | F#m7 B7 | Em7 A7",
         "b5:4 d6:4 f#6:8 | e6:4 c#6:4 a5:8 | g5:4 b5:4 e6:6 d6:2 | c#6:8 a5:8 |"
         "b5:4 d6:4 g6:6 f#6:2 | e6:4 c#6:4 a5:8 | a5:4 c#6:4 d#6:4 f#6:4 | g6:6 f#6:2 e6:4 c#6:4",
         "harmony", bass, pad, pick, "lift lift lift soft2", true},
        {"A again", 8, a_chords,
         "a5:6 f#5:2 a5:4 c#6:4 | e6:6 d6:2 b5:8 | f#6:6 e6:2 d6:4 b5:4 | d6:6 c#6:2 b5:8 |"
         "b5:6 d6:2 g6:4 e6:4 | e6:6 c#6:2 a6:8 | f#6:4 d6:4 b5:4 d6:4 | d6:8 c#6:4 r:4",
         "echo", a_bass, pad, pick, "soft soft soft soft2", false},
        // The lift: up into F major, and back by A seven.
        {"lift into F", 8, "Bbmaj7 | C/Bb | Am7 | Dm7 | Gm7 | C7 | Fmaj7 | A7",
         "d6:6 f6:2 a6:8 | g6:6 e6:2 c6:8 | e6:6 c6:2 a5:4 c6:4 | f6:12 r:4 |"
         "bb5:6 d6:2 f6:4 g6:4 | e6:6 c6:2 bb5:8 | a5:4 c6:4 e6:4 g6:4 | e6:6 c#6:2 a5:4 g5:4",
         "harmony", bass, pad, pick, "lift lift lift soft2", true},
        {"outro", 4, "Dmaj7 | E/D | Gmaj7 | A7sus4", "f#6:16 | e6:16 | d6:16 | d6:8 e6:8", "", bass, pad, pick,
         "soft soft soft soft2", false},
    };
    return t;
}

} // namespace

std::vector<TuneFile> make_tunes()
{
    std::vector<TuneFile> t(MUSIC_COUNT);
    // Each tune goes to the game's index for it, under the game's name.
#define TUNE(index, file, tune) t[index] = {#index, file, tune}
    TUNE(MUSIC_STAGE_EVEN, "stage_even.it", fresh_coat());
    TUNE(MUSIC_STAGE_ODD, "stage_odd.it", wet_floor_chase());
    TUNE(MUSIC_MENU, "menu.it", drying_time());
#undef TUNE
    return t;
}
