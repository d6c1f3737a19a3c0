/*
 * Turns a tune written as text (chords, melodies, rhythm figures, groove names) into an Impulse
 * Tracker module. Arranger::run first reads the chords of every section, because parts look up the
 * chord at their row and sometimes the one after it. It then writes each section's parts into one
 * Grid as long as the song, whose rules settle what happens when a note meets the release of the
 * note before it. Last it treats the loop point, adds the swing and cuts the grid into patterns,
 * storing equal ones once. Text that breaks the notation ends in a std::runtime_error naming the
 * tune and, where known, the section and part.
 */
#include "score.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

// Being noreturn lets functions such as bass_note end in a call to it without a return value.
[[noreturn]] void error(const std::string &where, const std::string &what)
{
    throw std::runtime_error(where + ": " + what);
}

// Words separated by spaces; a bar line '|' is always a word of its own.
std::vector<std::string> words(const std::string &text)
{
    std::string spaced;
    for (char c : text) {
        if (c == '|')
            spaced += " | ";
        else
            spaced += c;
    }
    // Empty text gives an empty list, which the figure and drum parts take as "this part is silent
    // here".
    std::vector<std::string> out;
    std::istringstream in(spaced);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// Lower case only; -1 marks a character that is no note letter, which parse_pitch uses as its
// test.
int pitch_class(char letter)
{
    switch (letter) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    }
    return -1;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// "c4" (middle C, MIDI 60), "f#5", "bb3". Advances i past the note.
bool parse_pitch(const std::string &s, size_t &i, int &midi)
{
    if (i >= s.size() || pitch_class(s[i]) < 0)
        return false;
    int pc = pitch_class(s[i++]);
    // A sign counts only when a digit follows, which tells the note b from a flat. In "bb3" the
    // second b stands before the 3, so it lowers 11 to 10 and the result is 4 * 12 + 10 = 58; in
    // "b3" there is no sign and the result is 59.
    if (i + 1 < s.size() && (s[i] == '#' || s[i] == 'b') && is_digit(s[i + 1]))
        pc += s[i++] == '#' ? 1 : -1;
    if (i >= s.size() || !is_digit(s[i]))
        return false;
    int octave = s[i++] - '0';
    midi = (octave + 1) * 12 + pc;
    return true;
}

// Returns -1 when no digit stands at i, so a missing number can be told from a written 0.
int parse_count(const std::string &s, size_t &i)
{
    int v = 0;
    bool any = false;
    while (i < s.size() && is_digit(s[i])) {
        v = v * 10 + (s[i++] - '0');
        any = true;
    }
    return any ? v : -1;
}

struct Chord {
    int row = 0;  // song row where it starts
    int root = 0; // pitch class
    int bass = 0; // pitch class of the note under it: the root unless written after '/'
    std::vector<int> intervals; // over the root; a ninth is 14
    std::string symbol;

    // The doubled remainder keeps the class positive for pitches below the root's number. For G
    // (root 7), pitch 59 is 52 above it, 4 after folding, and so the third. Intervals are folded
    // too: a ninth, 14, matches 2.
    bool has(int pitch) const
    {
        int pc = ((pitch - root) % 12 + 12) % 12;
        for (int i : intervals)
            if (i % 12 == pc)
                return true;
        return false;
    }
};

// The order inside each list matters, as bass_note and voice_chord pick by position: index 1 is
// the third or the note suspended in its place, 2 the fifth, 3 the sixth, seventh or added ninth,
// and 4 the ninth above a seventh.
const std::map<std::string, std::vector<int>> &qualities()
{
    static const std::map<std::string, std::vector<int>> q = {
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},     {"m7", {0, 3, 7, 10}},
        {"maj7", {0, 4, 7, 11}},   {"6", {0, 4, 7, 9}},       {"m6", {0, 3, 7, 9}},     {"sus4", {0, 5, 7}},
        {"sus2", {0, 2, 7}},       {"dim", {0, 3, 6}},        {"dim7", {0, 3, 6, 9}},   {"aug", {0, 4, 8}},
        {"m7b5", {0, 3, 6, 10}},   {"7sus4", {0, 5, 7, 10}},  {"add9", {0, 4, 7, 14}},  {"9", {0, 4, 7, 10, 14}},
        {"m9", {0, 3, 7, 10, 14}}, {"maj9", {0, 4, 7, 11, 14}},
    };
    return q;
}

// A note name as chords write it: "F#", "Bb". Advances i past it.
int parse_root(const std::string &tok, size_t &i, const std::string &where)
{
    if (i >= tok.size() || tok[i] < 'A' || tok[i] > 'G')
        error(where, "chord \"" + tok + "\" has no root");
    // The result can leave 0..11: "Cb" gives -1 and "B#" 12. parse_chord folds it back after
    // transposing.
    int pc = pitch_class(char(tok[i++] - 'A' + 'a'));
    if (i < tok.size() && (tok[i] == '#' || tok[i] == 'b'))
        pc += tok[i++] == '#' ? 1 : -1;
    return pc;
}

// Splits the word into root, quality and an optional bass after '/'. "Am7/G" moved up by 2 gets
// root 11, bass 9 and the intervals of "m7". The symbol keeps the written, untransposed text, for
// messages.
Chord parse_chord(const std::string &tok, const std::string &where, int transpose)
{
    Chord c;
    c.symbol = tok;
    size_t i = 0;
    int pc = parse_root(tok, i, where);
    size_t slash = tok.find('/', i);
    auto q = qualities().find(tok.substr(i, slash == std::string::npos ? std::string::npos : slash - i));
    if (q == qualities().end())
        error(where, "unknown chord \"" + tok + "\"");
    int bass = pc;
    if (slash != std::string::npos) {
        size_t j = slash + 1;
        bass = parse_root(tok, j, where);
        if (j != tok.size())
            error(where, "unknown chord \"" + tok + "\"");
    }
    c.root = ((pc + transpose) % 12 + 12) % 12;
    c.bass = ((bass + transpose) % 12 + 12) % 12;
    c.intervals = q->second;
    return c;
}

std::vector<Chord> parse_chords(const std::string &text, int bars, int first_row, const std::string &where,
                                int transpose)
{
    std::vector<Chord> out;
    // Bar lines separate bars, so the list starts with one open bar and a line at either end of
    // the text would add an empty bar, which is refused. Empty text is refused as well: every
    // section needs a chord in each bar, and the lookups by row count on that.
    std::vector<std::vector<std::string>> bar_list(1);
    for (const std::string &w : words(text)) {
        if (w == "|")
            bar_list.emplace_back();
        else
            bar_list.back().push_back(w);
    }
    if (int(bar_list.size()) != bars)
        error(where, "chords for " + std::to_string(bar_list.size()) + " bars, the section has " +
                         std::to_string(bars));
    for (int b = 0; b < bars; b++) {
        const auto &bar = bar_list[size_t(b)];
        int n = int(bar.size());
        if (n != 1 && n != 2 && n != 4)
            error(where, "bar " + std::to_string(b + 1) + " holds " + std::to_string(n) + " chords");
        // The chords share the bar evenly, which is why only 1, 2 or 4 are taken. In sixteen rows,
        // two start at 0 and 8, four at 0, 4, 8 and 12. Rows rise through the list, the order
        // chord_at needs.
        for (int j = 0; j < n; j++) {
            Chord c = parse_chord(bar[size_t(j)], where, transpose);
            c.row = first_row + b * ROWS_PER_BAR + j * (ROWS_PER_BAR / n);
            out.push_back(c);
        }
    }
    return out;
}

struct MelodyNote {
    int row = 0; // song row
    int length = 0;
    int midi = -1; // -1: a rest
    bool staccato = false;
};

// Reads notes, rests ('r') and holds ('-') one after another. A length after ':' stays in force
// until another is written, starting from 4 rows: "c4:6 d4:2 e4 f4:6" starts notes at rows 0, 6, 8
// and 10 and fills sixteen rows, e4 taking its 2 from d4.
std::vector<MelodyNote> parse_melody(const std::string &text, int bars, int first_row, const std::string &where,
                                     int transpose)
{
    std::vector<MelodyNote> out;
    int pos = 0, length = 4;
    for (const std::string &tok : words(text)) {
        if (tok == "|") {
            // A bar line takes no time and only checks that the lengths so far fill whole bars, so
            // a slip is reported near its place and not just at the section's end.
            if (pos % ROWS_PER_BAR)
                error(where, "bar line after " + std::to_string(pos) + " rows");
            continue;
        }
        size_t i = 0;
        int midi = -1;
        bool tie = false;
        if (tok[0] == 'r')
            i = 1;
        else if (tok[0] == '-')
            i = 1, tie = true;
        else if (!parse_pitch(tok, i, midi))
            error(where, "not a note: \"" + tok + "\"");
        if (i < tok.size() && tok[i] == ':') {
            i++;
            length = parse_count(tok, i);
            if (length <= 0)
                error(where, "bad length in \"" + tok + "\"");
        }
        bool staccato = false;
        if (i < tok.size() && tok[i] == '\'')
            staccato = true, i++;
        if (i != tok.size())
            error(where, "not a note: \"" + tok + "\"");
        // A hold lengthens the entry before it instead of adding one, so the note is not struck
        // again. The list starts empty in each section, so a hold cannot reach back into the
        // previous one.
        if (tie) {
            if (out.empty())
                error(where, "'-' with nothing to hold");
            out.back().length += length;
        } else {
            // A rest keeps its -1; transposing it could turn it into a pitch.
            out.push_back({first_row + pos, length, midi < 0 ? -1 : midi + transpose, staccato});
        }
        pos += length;
    }
    if (pos != bars * ROWS_PER_BAR)
        error(where, "melody of " + std::to_string(pos) + " rows, the section has " +
                         std::to_string(bars * ROWS_PER_BAR));
    return out;
}

// Per-bar figures: several of sixteen characters, used bar by bar in turn.
std::vector<std::string> parse_figures(const std::string &text, const std::string &where)
{
    // Figures are parted by spaces alone: a '|' would become a word of one character and be
    // refused.
    std::vector<std::string> out = words(text);
    for (const std::string &f : out)
        if (f.size() != size_t(ROWS_PER_BAR))
            error(where, "figure \"" + f + "\" is not sixteen rows");
    return out;
}


// The whole song as one grid of events, later cut into patterns.
struct Grid {
    int rows, channels;
    std::vector<ItEvent> cells;
    std::vector<bool> released; // the fade or cut in the cell only lets go of a note before it
    Grid(int rows_, int channels_)
        : rows(rows_), channels(channels_), cells(size_t(rows_ * channels_)), released(size_t(rows_ * channels_))
    {
    }
    ItEvent &at(int row, int ch) { return cells.at(size_t(row * channels + ch)); }
    size_t index(int row, int ch) const { return size_t(row * channels + ch); }

    // A new note takes the place of the release of the note before it: that
    // note ends here, neither fading over this row nor cut after it.
    void note(int row, int ch, int midi, int sample, int volume, const std::string &where)
    {
        // Checked after transposing and octave shifts, which can carry a written note out of the
        // module's range.
        if (midi < 0 || midi > 119)
            error(where, "note out of range at row " + std::to_string(row));
        ItEvent &e = at(row, ch);
        // A cut gives way to the note, whoever placed it. A second real note means that two
        // phrases collide on the channel, which is an error and not a choice to make here.
        if (e.note != IT_NOTE_NONE && e.note != IT_NOTE_CUT)
            error(where, "two notes on one channel at row " + std::to_string(row));
        // Only a fade placed by release is lifted. Left in, it would pull down the new note during
        // its first row.
        if (released[index(row, ch)] && e.command == IT_FX_VOLUME_SLIDE)
            e.command = IT_FX_NONE, e.param = 0;
        // The release may also have put a cut in the next row, which would silence the new note
        // after one row.
        if (row + 1 < rows && released[index(row + 1, ch)] && at(row + 1, ch).note == IT_NOTE_CUT)
            at(row + 1, ch) = ItEvent{};
        e.note = midi;
        e.sample = sample;
        // Accents can lift a volume past the column's range: 62 with an accent of 4 is held at 64.
        e.volume = std::clamp(volume, 0, 64);
    }
    // A cut never replaces a note; a later note replaces a cut.
    void cut(int row, int ch)
    {
        // A note that ends with the song has no row left for its cut.
        if (row >= rows)
            return;
        ItEvent &e = at(row, ch);
        if (e.note == IT_NOTE_NONE) {
            e.note = IT_NOTE_CUT;
            e.sample = 0;
            e.volume = -1;
        }
    }
    // An effect never replaces another.
    void effect(int row, int ch, int command, int param)
    {
        ItEvent &e = at(row, ch);
        if (e.command == IT_FX_NONE) {
            e.command = command;
            e.param = param;
        }
    }
    // A fade over the row; it takes the place of a vibrato there.
    void fade(int row, int ch, int speed)
    {
        if (row < 0 || row >= rows)
            return;
        ItEvent &e = at(row, ch);
        // The slide's parameter is the bare speed: with a high digit of 0 the command slides down
        // by the low digit, so the speed must stay within 1..15.
        if (e.command == IT_FX_NONE || e.command == IT_FX_VIBRATO) {
            e.command = IT_FX_VOLUME_SLIDE;
            e.param = speed;
        }
    }
    // The note sounds up to `end` and fades over that row: silent from the row
    // after. Nothing is done when a note is struck at `end` (the new note takes
    // over) or when `end` is past the last row (the top of the tune lets go).
    void release(int end, int ch)
    {
        // release(8) puts a fade in row 8 and a cut in row 9. A note written later at row 8
        // removes both; one written at row 9 replaces the cut and keeps the fade. The parts
        // therefore write in row order and release first, without looking ahead for the next note.
        if (end >= rows || at(end, ch).note != IT_NOTE_NONE)
            return;
        fade(end, ch, fade_out);
        released[index(end, ch)] = true;
        if (end + 1 < rows && at(end + 1, ch).note == IT_NOTE_NONE) {
            cut(end + 1, ch);
            released[index(end + 1, ch)] = true;
        }
    }
    // How fast a note fades over its release row (IT volume slide down, per
    // tick), and the gentler dip of a sustained chord that is struck again:
    // about 60 and 15 steps of volume over a row, whatever its ticks.
    int fade_out = 12, fade_dip = 3;
};

// Holds the state of one arrangement. The chords, samples, patterns and last voicing pile up as
// run works, so an object serves for a single run, and it refers to the tune without copying it.
class Arranger {
public:
    explicit Arranger(const Tune &tune) : tune_(tune), style_(tune.style) {}

    ItModule run();

private:
    const Tune &tune_;
    const Style &style_;
    ItModule module_;
    std::map<int, int> sample_of_; // instrument -> 1-based sample number
    std::vector<Chord> chords_;    // the whole song's
    // The three notes, low to high, of the last chord voiced. Empty until the first; it carries
    // over section borders so that the voices move smoothly there too.
    std::vector<int> comp_voicing_;

    // Builds an instrument at its first use and gives the same number afterwards, so the module
    // holds just the instruments asked for, in order of first use.
    int sample(Instrument ins)
    {
        auto it = sample_of_.find(ins);
        if (it != sample_of_.end())
            return it->second;
        module_.samples.push_back(make_instrument(ins));
        int n = int(module_.samples.size());
        sample_of_[ins] = n;
        return n;
    }
    // Asking adds the sample to the module if it is not there yet, so parts ask only once they
    // know they have something to play.
    bool sustained(Instrument ins) { return module_.samples.at(size_t(sample(ins) - 1)).loop; }

    // The last chord starting at or before `row`. It needs chords_ filled, in row order and
    // starting at row 0, which run sees to before any part is written.
    const Chord &chord_at(int row) const
    {
        const Chord *c = &chords_.front();
        for (const Chord &k : chords_) {
            if (k.row > row)
                break;
            c = &k;
        }
        return *c;
    }
    const Chord &chord_after(int row) const
    {
        for (const Chord &k : chords_)
            if (k.row > row)
                return k;
        return chords_.front(); // the song loops
    }

    void melody(Grid &g, int ch, Instrument ins, int volume, const std::vector<MelodyNote> &notes, bool vibrato,
                int section_end, const std::string &where);
    std::vector<MelodyNote> harmony(const std::vector<MelodyNote> &lead) const;
    std::vector<int> voice_chord(const Chord &c);
    std::vector<int> arpeggio_notes(const Chord &c) const;
    int bass_note(char f, int row, const std::string &where) const;
    void bass(Grid &g, const Section &s, int first_row, const std::string &where);
    void comp(Grid &g, const Section &s, int first_row, const std::string &where);
    void arpeggio(Grid &g, const Section &s, int first_row, const std::string &where);
    void drums(Grid &g, const Section &s, int first_row, const std::string &where);
    void swing(Grid &g);
};

// Writes a single-voice line into a channel. Notes starting at or after `section_end` are dropped
// and longer ones shortened to it; an echo, whose rows are shifted later, depends on this.
void Arranger::melody(Grid &g, int ch, Instrument ins, int volume, const std::vector<MelodyNote> &notes,
                      bool vibrato, int section_end, const std::string &where)
{
    for (size_t i = 0; i < notes.size(); i++) {
        const MelodyNote &n = notes[i];
        if (n.row >= section_end || n.midi < 0)
            continue;
        g.note(n.row, ch, n.midi, sample(ins), volume, where);
        int end = std::min(n.row + n.length, section_end);
        // Vibrato waits four rows and is given only to notes of eight rows or more: a note at row
        // 0 of length 8 wavers in rows 4 to 7. The release comes later, and its fade may replace a
        // vibrato.
        if (vibrato && !n.staccato && n.length >= 8)
            for (int r = n.row + 4; r < end; r++)
                g.effect(r, ch, IT_FX_VIBRATO, style_.vibrato);
        // When the next note starts right where this one ends, its strike takes over the channel
        // and no release is needed. At the section's end the next note is not known here, so a
        // release is written, and a note of the next section at that row lifts it.
        bool legato = !n.staccato && end == n.row + n.length && i + 1 < notes.size() && notes[i + 1].midi >= 0 &&
                      notes[i + 1].row == end && end < section_end;
        // A staccato note is let go halfway, but never in the row where it is struck: length 4
        // fades in its third row, length 1 in the row after it.
        if (n.staccato)
            g.release(n.row + std::max(1, n.length / 2), ch);
        else if (!legato)
            g.release(end, ch);
    }
}

std::vector<MelodyNote> Arranger::harmony(const std::vector<MelodyNote> &lead) const
{
    std::vector<MelodyNote> out = lead;
    for (MelodyNote &n : out) {
        if (n.midi < 0)
            continue;
        const Chord &c = chord_at(n.row);
        // A chord note at least a minor third down, but not one that sits a
        // half step over another note of the chord (the root of a major
        // seventh chord), which would grind against it.
        int h = n.midi - 3;
        // Over C, a lead of 76 gets 72. Over Cmaj7, 72 is passed over because its neighbour 71 is
        // in the chord, and 71 is taken. The search ends since no chord in the table fills all
        // twelve half steps.
        while (!c.has(h) || c.has(h - 1))
            h--;
        n.midi = h;
    }
    return out;
}

// Three chord notes, close together, moving as little as possible from the
// previous chord. Triads keep all three notes; sixth chords drop the fifth;
// other four-note chords leave the root to the bass; ninth chords play the
// third, the seventh and the ninth.
std::vector<int> Arranger::voice_chord(const Chord &c)
{
    const auto &iv = c.intervals;
    std::vector<int> pcs;
    // The test of iv[2] keeps dim7 (0 3 6 9) apart from the sixth chords: it has a 9 as well but
    // no perfect fifth, and loses its root like the sevenths.
    if (iv.size() == 3)
        pcs = iv;
    else if (iv.size() == 4 && iv[3] == 9 && iv[2] == 7)
        pcs = {iv[0], iv[1], iv[3]};
    else if (iv.size() == 4)
        pcs = {iv[1], iv[2], iv[3]};
    else
        pcs = {iv[1], iv[3], iv[4]};
    // Down to pitch classes: the ninth of a chord on B flat is 14 + 10 = 24, class 0.
    for (int &p : pcs)
        p = (p + c.root) % 12;

    std::vector<int> best;
    int best_cost = INT_MAX;
    const int lo = style_.comp_low, hi = style_.comp_high;
    std::vector<int> want = pcs;
    std::sort(want.begin(), want.end());
    // Tries every rising triple in the range that spans at most an octave. Comparing sorted
    // classes lets any inversion match.
    for (int a = lo; a <= hi; a++)
        for (int b = a + 1; b <= hi && b - a <= 12; b++)
            for (int d = b + 1; d <= hi && d - a <= 12; d++) {
                std::vector<int> v = {a, b, d};
                std::vector<int> got = {a % 12, b % 12, d % 12};
                std::sort(got.begin(), got.end());
                if (got != want)
                    continue;
                // The first chord is drawn to the middle of the range: from 48 to 72 the three
                // notes should sum to 180. Later ones pay for each voice's movement: from 60 64 67
                // to 60 65 69 costs 0 + 1 + 2 = 3.
                int cost = 0;
                if (comp_voicing_.empty())
                    cost = std::abs(a + b + d - 3 * (lo + hi) / 2);
                else
                    for (int k = 0; k < 3; k++)
                        cost += std::abs(v[size_t(k)] - comp_voicing_[size_t(k)]);
                // On equal cost the triple found first stays, which is the one with the lower
                // bottom note.
                if (cost < best_cost)
                    best_cost = cost, best = v;
            }
    if (best.empty())
        error(tune_.name, "no voicing of " + c.symbol + " in the chord range");
    // Each call changes what the next one returns, so chords must be voiced in song order and once
    // per strike.
    comp_voicing_ = best;
    return best;
}

// The ten lowest chord notes from arp_low upwards, one for each digit a figure can hold. For C
// from 60 these are 60, 64, 67, 72 and on, so '3' is the root an octave up.
std::vector<int> Arranger::arpeggio_notes(const Chord &c) const
{
    std::vector<int> out;
    for (int n = style_.arp_low; out.size() < 10; n++)
        if (c.has(n))
            out.push_back(n);
    return out;
}

int Arranger::bass_note(char f, int row, const std::string &where) const
{
    const Chord &c = chord_at(row);
    // The lowest pitch of the class at or above bass_low. From 28, class 0 gives -28, which folds
    // to 8, so 36.
    auto lowest = [&](int pc) { return style_.bass_low + ((pc - style_.bass_low) % 12 + 12) % 12; };
    const int bass = lowest(c.bass), root = lowest(c.root);
    // '1' and '8' follow the note written after '/', the other degrees count from the root. '7'
    // gives the octave on a triad, and 'b' is the fifth below the root, which can lie under
    // bass_low. 'a' leads into the next chord from a half step below its bass: 28 before an F at
    // 29.
    switch (f) {
    case '1': return bass;
    case '8': return bass + 12;
    case '2': return root + 2;
    case '3': return root + c.intervals[1];
    case '4': return root + 5;
    case '5': return root + c.intervals[2];
    case '7': return root + (c.intervals.size() > 3 ? c.intervals[3] : 12);
    case 'b': return root + c.intervals[2] - 12;
    case 'a': return lowest(chord_after(row).bass) - 1;
    }
    error(where, std::string("unknown bass figure '") + f + "'");
}

// Walks the section row by row: '-' lets go, '.' holds, and other characters strike the degree
// they name. The figures take turns from the section's first bar, so each section starts again
// with the first one.
void Arranger::bass(Grid &g, const Section &s, int first_row, const std::string &where)
{
    std::vector<std::string> f = parse_figures(s.bass, where);
    if (f.empty())
        return;
    const int end = first_row + s.bars * ROWS_PER_BAR;
    int start = -1; // the row of the note that sounds, -1 for none
    char last = '1';
    // Chords are told apart by their starting row, so the same symbol written twice counts as two
    // chords.
    int struck_chord = -1;
    for (int row = first_row; row < end; row++) {
        int r = row - first_row;
        char c = f[size_t(r / ROWS_PER_BAR) % f.size()][size_t(r % ROWS_PER_BAR)];
        if (c == '-') {
            if (start >= 0)
                g.release(row, PART_BASS);
            start = -1;
        } else if (c == '.') {
            // A looped sample would go on sounding the old chord's note, so at a change the last
            // degree is struck again on the new chord. A sample without a loop is left to ring.
            // After 'a' nothing is struck, as that note already leads into the new chord.
            if (start >= 0 && sustained(style_.bass) && chord_at(row).row != struck_chord && last != 'a') {
                g.note(row, PART_BASS, bass_note(last, row, where), sample(style_.bass), style_.volume[PART_BASS],
                       where);
                start = row;
                struck_chord = chord_at(row).row;
            }
        } else {
            int accent = r % 4 == 0 ? 4 : 0;
            g.note(row, PART_BASS, bass_note(c, row, where), sample(style_.bass), style_.volume[PART_BASS] + accent,
                   where);
            start = row;
            last = c;
            struck_chord = chord_at(row).row;
        }
    }
    // Written at the next section's first row, where a note struck at once lifts it again.
    if (start >= 0)
        g.release(end, PART_BASS);
}

// The chords are three voices on neighbouring channels that start and end together. `volume`
// outlives the strike, so a chord struck again at a change keeps the loudness of the last 'x' or
// 'X'.
void Arranger::comp(Grid &g, const Section &s, int first_row, const std::string &where)
{
    std::vector<std::string> f = parse_figures(s.comp, where);
    if (f.empty())
        return;
    const int end = first_row + s.bars * ROWS_PER_BAR;
    int start = -1, volume = 0, struck_chord = -1;
    const bool held = sustained(style_.comp);
    for (int row = first_row; row < end; row++) {
        int r = row - first_row;
        char c = f[size_t(r / ROWS_PER_BAR) % f.size()][size_t(r % ROWS_PER_BAR)];
        bool strike = false;
        if (c == '-') {
            for (int k = 0; start >= 0 && k < 3; k++)
                g.release(row, PART_COMP_1 + k);
            start = -1;
        } else if (c == 'x' || c == 'X') {
            volume = style_.volume[PART_COMP_1] + (c == 'X' ? 10 : 0);
            strike = true;
        } else if (c == '.') {
            strike = start >= 0 && held && chord_at(row).row != struck_chord;
        } else {
            error(where, std::string("unknown figure '") + c + "'");
        }
        if (strike) {
            const Chord &ch = chord_at(row);
            // Voiced once for all three channels, since voice_chord moves on from its own last
            // answer.
            std::vector<int> v = voice_chord(ch);
            for (int k = 0; k < 3; k++) {
                // Only a chord that has sounded for four rows dips before the change; in shorter
                // ones the dip would eat into the chord itself.
                if (held && start >= 0 && row - start >= 4)
                    g.fade(row - 1, PART_COMP_1 + k, g.fade_dip); // a breath before the new chord
                g.note(row, PART_COMP_1 + k, v[size_t(k)], sample(style_.comp), volume, where);
            }
            start = row;
            struck_chord = ch.row;
        }
    }
    for (int k = 0; start >= 0 && k < 3; k++)
        g.release(end, PART_COMP_1 + k);
}

// Plays numbered chord notes on one channel and, when the delay is not 0, repeats them later and
// quieter on another. Both channels are written in row order, the echo always the same distance
// ahead, so its releases can still be lifted by later notes.
void Arranger::arpeggio(Grid &g, const Section &s, int first_row, const std::string &where)
{
    std::vector<std::string> f = parse_figures(s.arp, where);
    if (f.empty())
        return;
    const int end = first_row + s.bars * ROWS_PER_BAR;
    const int echo = style_.arp_echo_delay;
    int start = -1, echo_start = -1;
    auto let_go = [&](int row) {
        if (start >= 0)
            g.release(row, PART_ARP);
        start = -1;
    };
    auto echo_let_go = [&](int row) {
        // A delayed release may fall past the section; it is drawn back to its end, where the echo
        // must stop too.
        if (echo_start >= 0)
            g.release(std::min(row, end), PART_ARP_ECHO);
        echo_start = -1;
    };
    for (int row = first_row; row < end; row++) {
        int r = row - first_row;
        char c = f[size_t(r / ROWS_PER_BAR) % f.size()][size_t(r % ROWS_PER_BAR)];
        if (c == '-') {
            let_go(row);
            if (echo)
                echo_let_go(row + echo);
        } else if (is_digit(c)) {
            std::vector<int> notes = arpeggio_notes(chord_at(row));
            int volume = style_.volume[PART_ARP] + (r % 4 == 0 ? 4 : 0);
            g.note(row, PART_ARP, notes[size_t(c - '0')], sample(style_.arp), volume, where);
            start = row;
            // The echo repeats the pitch chosen for the first note, even if the chord has changed
            // by then. One that would start outside the section is dropped, so it cannot collide
            // with the next section's notes.
            if (echo && row + echo < end) {
                g.note(row + echo, PART_ARP_ECHO, notes[size_t(c - '0')], sample(style_.arp),
                       volume * style_.arp_echo_volume_percent / 100, where);
                echo_start = row + echo;
            }
        } else if (c != '.') {
            error(where, std::string("unknown figure '") + c + "'");
        }
    }
    let_go(end);
    echo_let_go(end);
}

void Arranger::drums(Grid &g, const Section &s, int first_row, const std::string &where)
{
    std::vector<std::string> names = words(s.drums);
    for (int bar = 0; !names.empty() && bar < s.bars; bar++) {
        // Groove names take turns bar by bar: two names over four bars play 1 2 1 2.
        const std::string &name = names[size_t(bar) % names.size()];
        if (name == "-")
            continue; // a bar without drums
        auto it = std::find_if(style_.grooves.begin(), style_.grooves.end(),
                               [&](const Groove &gr) { return gr.name == name; });
        if (it == style_.grooves.end())
            error(where, "no groove \"" + name + "\"");
        for (const std::string *f : {&it->kick, &it->snare, &it->hat})
            if (f->size() != size_t(ROWS_PER_BAR))
                error(where, "groove \"" + name + "\" is not sixteen rows");
        if (!it->perc.empty() && it->perc.size() != size_t(ROWS_PER_BAR))
            error(where, "groove \"" + name + "\" is not sixteen rows");
        const int *vol = style_.volume;
        for (int r = 0; r < ROWS_PER_BAR; r++) {
            int row = first_row + bar * ROWS_PER_BAR + r;
            char k = it->kick[size_t(r)], sn = it->snare[size_t(r)], h = it->hat[size_t(r)];
            char p = it->perc.empty() ? '.' : it->perc[size_t(r)];
            // Weaker strokes are shares of the part's volume in whole numbers: from 50, a kick 'o'
            // gets 35, a snare 'g' 20 and a hat 'g' 30. The drums play at middle C, the sample's
            // own rate, and get no release.
            if (k == 'x' || k == 'o')
                g.note(row, PART_KICK, IT_MIDDLE_C, sample(style_.kick), vol[PART_KICK] * (k == 'x' ? 10 : 7) / 10,
                       where);
            if (sn == 'x' || sn == 'g')
                g.note(row, PART_SNARE, IT_MIDDLE_C, sample(style_.snare),
                       vol[PART_SNARE] * (sn == 'x' ? 10 : 4) / 10, where);
            if (h == 'x' || h == 'g')
                g.note(row, PART_HAT, IT_MIDDLE_C, sample(style_.hat), vol[PART_HAT] * (h == 'x' ? 10 : 6) / 10,
                       where);
            // The open hat shares the closed hat's channel, so the next hat stroke ends its
            // ringing.
            if (h == 'o')
                g.note(row, PART_HAT, IT_MIDDLE_C, sample(style_.open_hat), vol[PART_HAT], where);
            if (p == 'x' || p == 'g')
                g.note(row, PART_PERC, IT_MIDDLE_C, sample(style_.perc), vol[PART_PERC] * (p == 'x' ? 10 : 6) / 10,
                       where);
            for (char c : {k, sn, h, p})
                if (c != '.' && c != 'x' && c != 'o' && c != 'g')
                    error(where, "groove \"" + name + "\": unknown figure '" + std::string(1, c) + "'");
        }
    }
}

// Long and short rows in turn: every row on a beat or half beat takes `swing`
// ticks from the row after it.
void Arranger::swing(Grid &g)
{
    if (style_.swing == 0)
        return;
    // The short row would otherwise get a speed of 0 or less.
    if (style_.swing >= style_.speed)
        error(tune_.name, "the swing must be shorter than a row");
    // With speed 6 and swing 1 the rows last 7 and 5 ticks. Each pair still takes 12, so swing
    // does not change the tune's length. Every row needs its command because a speed stays in
    // force until the next one.
    for (int row = 0; row < g.rows; row++)
        g.effect(row, PART_CONTROL, IT_FX_SPEED, style_.speed + (row % 2 == 0 ? style_.swing : -style_.swing));
}

ItModule Arranger::run()
{
    int total_bars = 0;
    for (const Section &s : tune_.sections)
        total_bars += s.bars;
    // The grid is later cut into full patterns with no remainder, so the song's length must be a
    // multiple of one.
    if (total_bars == 0 || (total_bars * ROWS_PER_BAR) % ROWS_PER_PATTERN)
        error(tune_.name, "the bars must fill whole patterns of four bars");
    const int rows = total_bars * ROWS_PER_BAR;

    // A separate pass, finished before any notes are placed: a bass approach note in a section's
    // last bar needs the first chord of the next.
    int first_row = 0;
    for (size_t i = 0; i < tune_.sections.size(); i++) {
        const Section &s = tune_.sections[i];
        std::string where = tune_.name + " section " + std::to_string(i + 1);
        std::vector<Chord> c =
            parse_chords(s.chords, s.bars, first_row, where + " chords", style_.transpose + s.transpose);
        chords_.insert(chords_.end(), c.begin(), c.end());
        first_row += s.bars * ROWS_PER_BAR;
    }

    Grid g(rows, PART_COUNT);
    // A volume slide acts on every tick of a row but the first. At speed 6 without swing that is 5
    // steps of 12; with swing 1 the short row has 4, each of 15. The maximum of 1 avoids a
    // division by 0 at speed 1, and 15 is the most that a slide can hold.
    const int ticks = style_.speed - style_.swing - 1; // the slide's steps in the shortest row
    g.fade_out = std::clamp(60 / std::max(1, ticks), 1, 15);
    g.fade_dip = std::clamp(15 / std::max(1, style_.speed - 1), 1, 15);
    first_row = 0;
    for (size_t i = 0; i < tune_.sections.size(); i++) {
        const Section &s = tune_.sections[i];
        const int transpose = style_.transpose + s.transpose;
        std::string where = tune_.name + " section " + std::to_string(i + 1);
        int end = first_row + s.bars * ROWS_PER_BAR;
        std::vector<MelodyNote> lead;
        if (!s.lead.empty()) {
            lead = parse_melody(s.lead, s.bars, first_row, where + " lead", transpose);
            melody(g, PART_LEAD, style_.lead, style_.volume[PART_LEAD], lead, style_.vibrato != 0, end,
                   where + " lead");
        }
        // "echo" and "harmony" derive the second voice from this section's lead, so the lead is
        // read first; without one they add nothing. Other text is read as a melody of its own.
        if (s.lead2 == "echo" || s.lead2 == "harmony") {
            std::vector<MelodyNote> second = lead;
            int volume = style_.volume[PART_LEAD2];
            if (s.lead2 == "echo") {
                // The notes move later at their full length; melody drops or shortens those that
                // pass the section's end.
                for (MelodyNote &n : second)
                    n.row += style_.echo_delay;
                volume = volume * style_.echo_volume_percent / 100;
            } else {
                second = harmony(lead);
            }
            melody(g, PART_LEAD2, style_.lead2, volume, second, false, end, where + " lead2");
        } else if (!s.lead2.empty()) {
            melody(g, PART_LEAD2, style_.lead2, style_.volume[PART_LEAD2],
                   parse_melody(s.lead2, s.bars, first_row, where + " lead2", transpose), false, end,
                   where + " lead2");
        }
        bass(g, s, first_row, where + " bass");
        comp(g, s, first_row, where + " comp");
        arpeggio(g, s, first_row, where + " arp");
        drums(g, s, first_row, where);
        if (s.crash)
            g.note(first_row, PART_CRASH, IT_MIDDLE_C, sample(style_.crash), style_.volume[PART_CRASH], where);
        first_row = end;
    }
    // The top of the tune lets go of what does not play there, for the loop;
    // what still sounds at the end fades over the last row first.
    for (int ch = 0; ch < PITCHED_PARTS; ch++) {
        // Runs after all sections are written, as it depends on whether row 0 has a note. If it
        // has, that note takes over at the loop and the last row keeps its full level. If not, the
        // last row fades and the cut in row 0 ends the sound; on the first pass the cut has
        // nothing to stop.
        if (g.at(0, ch).note == IT_NOTE_NONE)
            g.fade(rows - 1, ch, g.fade_out);
        g.cut(0, ch);
    }
    swing(g);

    module_.name = tune_.name;
    module_.channels = PART_COUNT;
    // The speed of row 0, a long row, so the start agrees with the first swing command. Without
    // swing it is the plain speed.
    module_.initial_speed = uint8_t(style_.speed + style_.swing);
    module_.initial_tempo = uint8_t(style_.tempo);
    module_.global_volume = uint8_t(style_.global_volume);
    module_.mixing_volume = uint8_t(style_.mixing_volume);
    for (int ch = 0; ch < PART_COUNT; ch++)
        module_.pans.push_back(uint8_t(style_.pan[ch]));
    for (int start = 0; start < rows; start += ROWS_PER_PATTERN) {
        ItPattern p(ROWS_PER_PATTERN, PART_COUNT);
        for (int r = 0; r < ROWS_PER_PATTERN; r++)
            for (int ch = 0; ch < PART_COUNT; ch++)
                p.at(r, ch) = g.at(start + r, ch);
        // Patterns are equal only when every cell is, effects included. A song of parts A A B
        // stores two patterns and the orders 0 0 1.
        auto same = std::find(module_.patterns.begin(), module_.patterns.end(), p);
        if (same == module_.patterns.end()) {
            module_.patterns.push_back(p);
            module_.orders.push_back(uint8_t(module_.patterns.size() - 1));
        } else {
            module_.orders.push_back(uint8_t(same - module_.patterns.begin()));
        }
    }
    return module_;
}

} // namespace

ItModule arrange(const Tune &tune)
{
    // A new Arranger for each call, so no chords or samples carry over from one tune to another.
    return Arranger(tune).run();
}

double tune_seconds(const Tune &tune)
{
    int bars = 0;
    for (const Section &s : tune.sections)
        bars += s.bars;
    // A tick lasts 2.5 / tempo seconds: 64 rows of 6 ticks at tempo 125 take 7.68 s. Swing can be
    // left out because its long and short rows cancel in pairs. The figure is for one pass through
    // the tune.
    return bars * ROWS_PER_BAR * tune.style.speed * 2.5 / tune.style.tempo;
}
