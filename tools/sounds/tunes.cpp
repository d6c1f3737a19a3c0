#include "tunes.h"

#include <algorithm>
#include <initializer_list>

namespace {

void set_parts(int (&dst)[PART_COUNT], std::initializer_list<int> values)
{
    std::copy(values.begin(), values.end(), dst);
}

// ---------------------------------------------------------------------------
// "Fresh Coat", the tune of the even stages: C major, 140 beats a minute, a
// bouncing octave bass, off-beat organ stabs and a pluck that echoes the lead.
// Intro, A, A', B, A, a break, C, A' - then round again.
Tune fresh_coat()
{
    Tune t;
    t.name = "Fresh Coat";
    Style &s = t.style;
    s.tempo = 140;
    s.lead = INS_LEAD;
    s.lead2 = INS_PLUCK;
    s.arp = INS_PLUCK;
    s.comp = INS_STAB;
    s.bass = INS_BASS;
    s.vibrato = 0x62; // about 5 Hz, an eighth of a tone either way, on held notes
    //              lead l2 arp c1  c2  c3 bass kick sn hat crash
    set_parts(s.volume, {46, 36, 18, 24, 24, 24, 46, 52, 56, 26, 34});
    set_parts(s.pan, {30, 44, 18, 22, 32, 42, 32, 32, 34, 42, 22});
    // The game starts this tune at gain 1.3 at full music volume: its peak
    // there stays about 2 dB under full scale.
    s.global_volume = 70;
    s.comp_low = 57;
    s.comp_high = 74;
    s.arp_low = 60;
    s.bass_low = 36;
    s.grooves = {
        //       kick                  snare                 hi-hat
        {"intro", "x...x...x...x...", "................", "..x...x...x...x."},
        {"beat", "x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.o."},
        {"beat2", "x.....x.x.....x.", "....x.......x..g", "x.xgx.xgx.xgx.o."},
        {"fill", "x.....x.x.......", "....x...x.x.xxxx", "x.x.x.x.x......."},
        {"half", "x.........x.....", "........x.......", "x...x...x...x..."},
    };

    const std::string bounce = "1-8-1-8-1-8-1-8-";
    const std::string offbeat = "..x...x...x...x.";
    const std::string arp = "0.2.4.2.1.3.5.3.";

    const std::string theme_a = // a question, then its answer
        "e5:2 g5 c6:4 b5:2 c6 g5:4 | a5:4 c6:2 a5 e5:4 r | f5:2 a5 c6:4 d6:2 c6 a5:4 | g5:6 f5:2 e5:4 d5 |";
    const std::string end_1 = "e5:2 g5 c6:4 b5:2 c6 e6:4 | e6:2 d6 c6:4 a5 e5 | f5:4 a5 g5:2 a5 b5:4 | c6:12 r:4";
    const std::string end_2 = "g5:2 e5 g5 c6 e6:4 d6:2 c6 | a5:4 e6 d6:2 c6 a5:4 | a5:2 c6 f6:4 d6 b5 | c6:4 g5:2 e5 c5:4 r";
    const std::string a_chords = "C | Am | F | G | C | Am | F G | C";
    const std::string a_drums = "beat beat beat beat2 beat beat beat fill";

    t.sections = {
        // bars, chords, lead, lead2, bass, comp, arp, drums, crash
        {4, "C | Am | F | G", "", "", bounce, offbeat, arp, "intro intro intro fill", true},
        {8, a_chords, theme_a + end_1, "echo", bounce, offbeat, "", a_drums, true},
        {8, a_chords, theme_a + end_2, "harmony", bounce, offbeat, arp, a_drums, false},
        {8, "F | G | Em | Am | F | G | Am | G",
         "a5:4 c6 f6:6 e6:2 | d6:8 b5:4 g5 | e6:4 g6 e6:2 d6 b5:4 | c6:8 a5:4 r |"
         "a5:2 a5 c6:4 f6 a6 | g6:4 f6:2 e6 d6:4 b5 | c6:4 e6 a6 g6:2 e6 | d6:4 b5 g5 f5:2 d5",
         "echo", "1..1..8...1..5..", "x..x..x...x..x..", "", "beat beat2 beat beat2 beat beat2 beat fill", true},
        {8, a_chords, theme_a + end_1, "harmony", bounce, offbeat, arp, a_drums, true},
        {4, "Am | F | C | G", "c6:16 | a5:16 | g5:16 | b5:8 d6:8", "", "1.......5.......", "x...............",
         "0123432101234321", "half half half fill", false},
        {8, "F | C | G | Am | F | C | Dm | G",
         "a5:3 c6:3 f6:2 e6:4 c6 | g5:3 c6:3 e6:2 d6:4 c6 | b5:3 d6:3 g6:2 f6:4 d6 | e6:8 c6:4 a5 |"
         "a5:3 c6:3 f6:2 a6:4 g6 | e6:3 g6:3 e6:2 c6:4 g5 | f6:4 e6:2 d6 a5:4 f5 | d6:4 b5 g5 f5",
         "echo", bounce, offbeat, arp, "beat beat2 beat beat2 beat beat2 beat fill", true},
        {8, a_chords, theme_a + end_2, "harmony", bounce, offbeat, arp, a_drums, true},
    };
    return t;
}

// ---------------------------------------------------------------------------
// "Wet Floor Chase", the tune of the odd stages: A minor, 150 beats a minute,
// four on the floor, a pumping bass under a string pad, the lead echoed and
// harmonised by itself. Intro, A, A, B, A, a half-time break, C, A.
Tune wet_floor_chase()
{
    Tune t;
    t.name = "Wet Floor Chase";
    Style &s = t.style;
    s.tempo = 150;
    s.lead = INS_LEAD;
    s.lead2 = INS_LEAD;
    s.arp = INS_PLUCK;
    s.comp = INS_PAD;
    s.bass = INS_BASS;
    s.vibrato = 0x62;
    //              lead l2 arp c1  c2  c3 bass kick sn hat crash
    set_parts(s.volume, {44, 30, 16, 17, 17, 17, 46, 54, 58, 24, 34});
    set_parts(s.pan, {30, 46, 18, 20, 32, 44, 32, 32, 32, 42, 22});
    // Started at gain 1.6 at full music volume; the peak stays about 2 dB under
    // full scale there.
    s.global_volume = 56;
    s.comp_low = 55;
    s.comp_high = 72;
    s.arp_low = 57;
    s.bass_low = 33;
    s.echo_delay = 3;
    s.grooves = {
        //       kick                  snare                 hi-hat
        {"four", "x...x...x...x...", "....x.......x...", "g.x.g.x.g.x.g.xg"},
        {"four2", "x...x...x...x.x.", "....x.......x.g.", "g.x.g.x.g.x.g.o."},
        {"fill", "x...x...x...x...", "....x.x.x.xxxxxx", "g.x.g.x........."},
        {"half", "x.......x.......", "........x.......", "x.x.x.x.x.x.x.x."},
    };

    const std::string drive = "1-1-8-1-1-1-8-1-";
    const std::string pad = "x...............";
    const std::string arp = "0.1.2.1.3.2.1.2.";
    const std::string theme = "a5:2 r a5 c6 e6:4 d6:2 c6 | c6:4 a5 f5 a5 | b5:2 r b5 d6 g6:4 f6:2 d6 | e6:8 c6:4 a5 |"
                              "a5:2 r a5 c6 e6:4 g6:2 e6 | f6:4 e6:2 d6 c6:4 a5 | b5:2 c6 d6:4 g#5 b5 | a5:12 r:4";
    const std::string a_chords = "Am | F | G | Am | Am | F | G E | Am";
    const std::string a_drums = "four four four four2 four four four fill";

    t.sections = {
        // bars, chords, lead, lead2, bass, comp, arp, drums, crash
        {4, "Am | Am | F G | Am", "", "", drive, pad, arp, "four four four fill", true},
        {8, a_chords, theme, "echo", drive, pad, "", a_drums, true},
        {8, a_chords, theme, "harmony", drive, pad, arp, a_drums, false},
        {8, "F | G | Em | Am | Dm | G | C | E",
         "c6:4 f6 a6:6 g6:2 | g6:4 d6 b5 d6 | e6:4 b5 g5 b5 | c6:6 b5:2 a5:8 |"
         "d6:4 f6 a6:6 g6:2 | f6:4 d6 b5 g5 | e6:4 c6 g5 e6 | b5:4 g#5 e5 g#5:2 b5",
         "echo", drive, "x.......x.......", arp, "four four2 four four2 four four2 four fill", true},
        {8, a_chords, theme, "harmony", drive, pad, arp, a_drums, true},
        {8, "Dm | Am | Dm | E | Dm | Am | F | E",
         "f5:16 | e5:16 | f5:8 a5:8 | g#5:16 | a5:16 | c6:16 | a5:8 c6:8 | b5:16", "", "1.......5.......", pad,
         "0123432101234321", "half half half half half half half fill", false},
        {8, "C | G | Am | F | C | G | F | E",
         "g5:2 c6 e6 g6 e6:4 c6 | d6:2 g6 b6 g6 d6:4 b5 | c6:2 e6 a6 e6 c6:4 a5 | a5:4 c6 f6:8 |"
         "g6:4 e6 c6 e6 | b5:4 d6 g6:8 | a6:4 g6:2 f6 c6:4 a5 | g#5:4 b5 e6 d6",
         "echo", drive, "x.......x.......", arp, "four four2 four four2 four four2 four fill", true},
        {8, a_chords, theme, "harmony", drive, pad, arp, a_drums, true},
    };
    return t;
}

// ---------------------------------------------------------------------------
// "Drying Time", the menu tune: F major, 96 beats a minute, a breathy flute over
// electric piano arpeggios and a soft pad, brushed drums. Written in C and
// moved down a fifth. Intro, A, B, A', a short outro - then round again.
Tune drying_time()
{
    Tune t;
    t.name = "Drying Time";
    Style &s = t.style;
    s.tempo = 96;
    s.transpose = -7;
    s.lead = INS_FLUTE;
    s.lead2 = INS_EPIANO;
    s.arp = INS_EPIANO;
    s.comp = INS_PAD;
    s.bass = INS_BASS;
    s.snare = INS_BRUSH;
    s.vibrato = 0x82; // slower rows, so a faster setting for the same 5 Hz
    //              lead l2 arp c1  c2  c3 bass kick sn hat crash
    set_parts(s.volume, {48, 30, 24, 16, 16, 16, 42, 36, 44, 18, 24});
    set_parts(s.pan, {32, 44, 20, 22, 32, 42, 32, 32, 30, 40, 24});
    // Started at gain 1.0. Its peak would allow more, but this keeps it as loud
    // as the stage tunes at their start gains, a little softer if anything.
    s.global_volume = 100;
    s.comp_low = 53;
    s.comp_high = 70;
    s.arp_low = 53;
    s.bass_low = 33;
    s.grooves = {
        //       kick                  snare                 hi-hat
        {"soft", "x.........x.....", "....x.......x...", "x.g.x.g.x.g.x.g."},
        {"soft2", "x.........x..x..", "....x.......x.g.", "x.g.x.g.x.g.x.gg"},
    };

    const std::string bass = "1.......5.......";
    // In A the seventh bar changes chord half-way: the bass takes the new root.
    const std::string a_bass = "1.......5....... 1.......5....... 1.......5....... 1.......5....... "
                               "1.......5....... 1.......5....... 1.......1....... 1.......5.......";
    const std::string pad = "x...............";
    const std::string arp = "0.1.2.3.4.3.2.1.";
    const std::string theme = "e5:6 g5:2 b5:4 a5:2 g5 | e5:8 c5:4 e5 | f5:6 a5:2 c6:4 b5:2 a5 | g5:12 r:4 |";
    const std::string a_chords = "Cmaj7 | Am7 | Dm7 | G7 | Cmaj7 | Am7 | Dm7 G7 | Cmaj7";
    const std::string drums = "soft soft soft soft2";

    t.sections = {
        // bars, chords, lead, lead2, bass, comp, arp, drums, crash
        {4, "Cmaj7 | Am7 | Fmaj7 | G7", "", "", bass, pad, arp, "", false},
        {8, a_chords, theme + "e5:6 g5:2 b5:4 d6 | c6:6 b5:2 a5:4 e5 | f5:4 a5 g5 f5 | e5:12 r:4", "", a_bass, pad,
         arp, drums, false},
        {8, "Fmaj7 | Em7 | Dm7 | Cmaj7 | Fmaj7 | Em7 | Dm7 | G7",
         "a5:4 c6 e6:8 | d6:4 b5 g5:8 | c6:4 a5 f5 a5 | g5:12 r:4 |"
         "a5:4 c6 f6:6 e6:2 | d6:4 e6:2 d6 b5:8 | c6:4 d6:2 c6 a5:8 | b5:8 g5:4 f5",
         "harmony", bass, pad, arp, drums, true},
        {8, a_chords, theme + "g5:4 c6 e6 d6 | c6:4 a5:2 g5 e5:8 | f5:4 a5 d6 b5 | c6:12 r:4", "echo", a_bass, pad,
         arp, drums, false},
        {4, "Fmaj7 | Em7 | Dm7 | G7", "e6:16 | d6:16 | c6:16 | b5:8 d6:8", "", bass, pad, arp, drums, false},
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
