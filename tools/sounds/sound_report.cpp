// Renders what the game will play, the way the game loads it, for people to
// listen to and to look at in numbers: every effect of snd.dat and every tune
// of msc.dat (through DUMB, at the gain the game starts it with) as WAV files,
// and a report of the mix (the loudness of each effect and its class, the
// blast against everything, the paint sound against the stage tunes), of each
// tune (length, peak, loudness, stereo picture, brightness, its parts and its
// form section by section, with the key of each) and of the loop's seam.
//
// Usage: sound_report data-directory output-directory
#include <allegro.h>
#include <aldumb.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fft.h"
#include "loudness.h"
#include "mix.h"
#include "score.h"
#include "sound.h"
#include "tunes.h"

namespace {

const char *const PART_NAMES[PART_COUNT] = {"lead", "lead2", "arp",   "echo", "comp1", "comp2", "comp3",
                                            "bass", "kick",  "snare", "hat",  "perc",  "crash", "control"};
// The rate for rendering and measuring tunes. Effects keep the rate stored in their own sample
// instead.
const int RATE = 44100;
const double PI = 3.14159265358979323846;

// Writes the low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 goes
// out as 34 12.
void put16(FILE *f, unsigned v)
{
    std::fputc(int(v & 255), f);
    std::fputc(int((v >> 8) & 255), f);
}

void put32(FILE *f, unsigned v)
{
    put16(f, v & 0xFFFF);
    put16(f, v >> 16);
}

// Writes 16-bit PCM. The data is interleaved, so its size counts samples over both channels of a
// stereo sound, not frames. The result is false when the file cannot be opened or when closing it,
// which flushes the last bytes, fails.
bool write_wav(const std::string &path, int rate, int channels, const std::vector<short> &data)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    unsigned bytes = unsigned(data.size() * 2);
    std::fputs("RIFF", f);
    // The RIFF size leaves out the first 8 bytes of the file: 4 for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's header make the 36.
    put32(f, 36 + bytes);
    std::fputs("WAVEfmt ", f);
    // The format chunk's length in bytes, followed by format 1, plain PCM.
    put32(f, 16);
    put16(f, 1);
    put16(f, unsigned(channels));
    put32(f, unsigned(rate));
    // Bytes per second, then bytes per frame: 44100 Hz in stereo gives 176400 and 4.
    put32(f, unsigned(rate * channels * 2));
    put16(f, unsigned(channels * 2));
    put16(f, 16);
    std::fputs("data", f);
    put32(f, bytes);
    for (short s : data)
        put16(f, unsigned(static_cast<unsigned short>(s)));
    return std::fclose(f) == 0;
}

// Takes an amplitude, not a power, hence the factor 20: 0.5 gives about -6 dB. Zero gets a floor
// of -120 so that silence prints as a number instead of minus infinity.
double db(double v)
{
    return v > 0 ? 20.0 * std::log10(v) : -120.0;
}

// Indexed by pitch class with C at 0, the same numbering as a MIDI note modulo 12.
const char *NOTE_NAMES[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};

// Energy per pitch class of 50 Hz .. 2.5 kHz, from Hann-windowed blocks.
std::vector<double> chroma(const std::vector<double> &mono, int rate)
{
    // At 44100 Hz a block lasts about 0.19 s and its bins lie 5.4 Hz apart. Blocks overlap by
    // half. Input shorter than one block leaves all twelve sums at zero.
    const size_t n = 8192;
    std::vector<double> c(12, 0.0);
    for (size_t start = 0; start + n <= mono.size(); start += n / 2) {
        std::vector<std::complex<double>> a(n);
        for (size_t i = 0; i < n; i++)
            a[i] = mono[start + i] * (0.5 - 0.5 * std::cos(2 * PI * double(i) / double(n)));
        fft(a);
        // Bin 0 has no pitch (its logarithm would be infinite), and the upper half of the spectrum
        // mirrors the lower half for real input.
        for (size_t i = 1; i < n / 2; i++) {
            double hz = double(i) * rate / double(n);
            if (hz < 50 || hz > 2500)
                continue;
            // The nearest MIDI note: 440 Hz gives 69, and 69 % 12 is 9, an A. The 50 Hz limit
            // above keeps the note positive, so the remainder is a valid index.
            int note = int(std::lround(69 + 12 * std::log2(hz / 440.0)));
            c[size_t(note % 12)] += std::abs(a[i]); // magnitudes: the bass does not drown the rest
        }
    }
    return c;
}

// The key whose major or minor profile (Krumhansl) best matches the chroma,
// with its relative key: the two share their notes, and tunes rich in seventh
// chords are told apart from their relative key by such a match only loosely.
std::string best_key(const std::vector<double> &chroma)
{
    // Entry 0 is the weight of the key's own tonic, entry 7 that of its fifth, and so on in
    // semitones.
    const double major[12] = {6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
    const double minor[12] = {6.33, 2.68, 3.52, 5.38, 2.60, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17};
    double best = -1e9;
    std::string name;
    for (int mode = 0; mode < 2; mode++)
        for (int k = 0; k < 12; k++) {
            // Each of the 24 candidates is scored by the Pearson correlation of chroma and
            // profile. Subtracting the means and dividing by the spreads makes the score
            // independent of how loud or long the passage is.
            const double *p = mode ? minor : major;
            double mc = 0, mp = 0;
            for (int i = 0; i < 12; i++)
                mc += chroma[size_t(i)] / 12, mp += p[i] / 12;
            double num = 0, dc = 0, dp = 0;
            for (int i = 0; i < 12; i++) {
                // Turns the chroma so that the candidate's tonic meets entry 0 of the profile. For
                // G, k is 7, and i = 5 reads (5 + 7) % 12 = 0: C, the fourth of G.
                double c = chroma[size_t((i + k) % 12)] - mc, q = p[i] - mp;
                num += c * q, dc += c * c, dp += q * q;
            }
            // A flat chroma, such as that of silence, has no spread to divide by and scores 0 for
            // all keys. The strict comparison below then keeps the first candidate, C major.
            double r = dc > 0 ? num / std::sqrt(dc * dp) : 0;
            // The relative minor lies 9 semitones above a major tonic (C to A), the relative major
            // 3 above a minor one (A to C).
            if (r > best)
                best = r, name = mode ? std::string(NOTE_NAMES[k]) + " minor / " + NOTE_NAMES[(k + 3) % 12] + " major"
                                      : std::string(NOTE_NAMES[k]) + " major / " + NOTE_NAMES[(k + 9) % 12] + " minor";
        }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s (r %.2f)", name.c_str(), best);
    return buf;
}

// What report_mix needs of an effect after its sample is unloaded: the values are a copy, mono,
// scaled to -1..1, at the effect's own rate.
struct EffectFigures {
    std::string name;
    int rate = 0;
    std::vector<double> values;
    double loudness = 0;
};

// Converts the sample once and uses the result for the figures, the WAV file and the returned
// values. The index is the effect's place in snd.dat and also selects its class. One value is read
// per sample position, so the sample has to be mono.
EffectFigures report_sample(int index, const char *name, SAMPLE *s, const std::string &dir)
{
    EffectFigures f;
    f.name = name;
    f.rate = s->freq;
    std::vector<short> data(s->len);
    double peak = 0;
    for (unsigned long i = 0; i < s->len; i++) {
        // Allegro stores samples unsigned, with silence at 32768 or 128. Both widths are brought
        // to the signed 16-bit range: the 8-bit value 255 becomes 127 * 256 = 32512.
        int v = s->bits == 16 ? int(static_cast<unsigned short *>(s->data)[i]) - 32768
                              : (int(static_cast<unsigned char *>(s->data)[i]) - 128) * 256;
        data[i] = short(v);
        f.values.push_back(v / 32768.0);
        peak = std::max(peak, std::fabs(v / 32768.0));
    }
    // Measured as a voice in the middle of the stereo picture, so that the figure can be set
    // against the loudness of the stereo tunes in report_mix.
    f.loudness = max_momentary_loudness(centred(f.values, f.rate));
    // Brightness: the spectral centroid.
    std::vector<double> padded(std::max<size_t>(2048, f.values.size()), 0.0);
    // Zeros fill up an effect shorter than 2048 samples; without them it would not give a single
    // block and would have no centroid.
    std::copy(f.values.begin(), f.values.end(), padded.begin());
    double num = 0, den = 0;
    for (size_t start = 0; start + 2048 <= padded.size(); start += 1024) {
        std::vector<std::complex<double>> a(2048);
        for (size_t i = 0; i < 2048; i++)
            a[i] = padded[start + i] * (0.5 - 0.5 * std::cos(2 * PI * double(i) / 2048.0));
        fft(a);
        // The mean frequency weighted by magnitude: equal magnitudes at 1000 Hz and 3000 Hz give
        // 2000 Hz. The sums run over all blocks, so loud blocks count for more than quiet ones.
        for (size_t i = 1; i < 1024; i++)
            num += double(i) * s->freq / 2048.0 * std::abs(a[i]), den += std::abs(a[i]);
    }
    std::printf("%2d %-20s %5d Hz %6.3f s  peak %6.1f dB  loudness %6.1f LUFS  centroid %5.0f Hz  (%s)\n", index, name,
                s->freq, double(s->len) / s->freq, db(peak), f.loudness, den > 0 ? num / den : 0.0,
                class_of(index).name);
    write_wav(dir + "/" + name + ".wav", s->freq, 1, data);
    return f;
}

// Rendering through DUMB at a gain. `passes` 1 ends where the tune would loop;
// `seconds` > 0 renders that long, running on through the loop. Channels
// whose bit is clear in `channels` are muted.
std::vector<short> render(DUH *duh, float gain, double seconds = 0, unsigned channels = ~0u)
{
    DUH_SIGRENDERER *sr = duh_start_sigrenderer(duh, 0, 2, 0);
    // Bit n of the mask stands for channel n, in the order of Part; 1u << PART_BASS leaves the
    // bass alone audible.
    for (int ch = 0; ch < PART_COUNT; ch++)
        dumb_it_sr_set_channel_muted(duh_get_it_sigrenderer(sr), ch, !(channels >> ch & 1));
    // Without this callback the renderer would go on through the loop, and the loop below, which
    // has no length to stop at in this case, would not end.
    if (seconds <= 0)
        dumb_it_set_loop_callback(duh_get_it_sigrenderer(sr), dumb_it_callback_terminate, nullptr);
    std::vector<short> all, block(4096 * 2);
    // Counted in interleaved samples, like all.size(): 2 s are 88200 frames, or 176400 samples.
    const size_t wanted = size_t(seconds * RATE) * 2;
    for (;;) {
        // DUMB measures time in 1/65536 s, so 65536 / RATE is the step for one frame. It returns
        // frames, at most 4096, which is why the block holds twice that many shorts and n * 2 of
        // them are kept.
        long n = duh_render(sr, 16, 0, gain, 65536.0f / RATE, 4096, block.data());
        all.insert(all.end(), block.begin(), block.begin() + n * 2);
        // A block that is not full means the tune has ended.
        if (n < 4096 || (seconds > 0 && all.size() >= wanted))
            break;
    }
    duh_end_sigrenderer(sr);
    // Whole blocks usually overshoot the wanted length. The minimum keeps resize from adding
    // silence to a tune that ended early.
    if (seconds > 0)
        all.resize(std::min(all.size(), wanted));
    return all;
}

// Averages the two channels over the frames from..to. The end is clamped to the sound's length, so
// the default means up to the end; a start beyond it gives an empty result. The signal must have
// two channels.
std::vector<double> mono_of(const Signal &s, size_t from = 0, size_t to = SIZE_MAX)
{
    to = std::min(to, s.frames());
    std::vector<double> m;
    for (size_t i = from; i < to; i++)
        m.push_back(0.5 * (s.channels[0][i] + s.channels[1][i]));
    return m;
}

// The figures of one tune that report_mix compares with the effects. The whole rendered sound is
// kept because the paint comparison filters it again; loudest_band is an index into
// OCTAVE_CENTRES.
struct TuneFigures {
    Signal sound;
    double loudness = 0, max_momentary = 0;
    int loudest_band = 0;
};

// Renders the tune several times: whole, part by part, the pitched parts together, and on past its
// loop. The index selects the gain, and the score must belong to the same tune, since the section
// times and the melody are taken from it and not from the module in the data file.
TuneFigures report_tune(int index, const char *name, DUH *duh, const Tune &tune, const std::string &dir)
{
    TuneFigures f;
    const float gain = tune_start_gain(index);
    std::vector<short> all = render(duh, gain);
    f.sound = from_stereo16(all, RATE);
    const Signal &s = f.sound;
    double peak = 0;
    long clipped = 0;
    for (short v : all) {
        peak = std::max(peak, std::fabs(v / 32768.0));
        // Counts single samples, so a frame at full scale in both channels adds two.
        clipped += v >= 32767 || v <= -32768;
    }
    f.loudness = integrated_loudness(s);
    f.max_momentary = max_momentary_loudness(s);
    std::printf("\ntune %d %s, \"%s\": %.2f s (%.2f s by its score) at gain %.1f\n", index, name, tune.name.c_str(),
                s.seconds(), tune_seconds(tune), gain);
    std::printf("  peak %.1f dB, %ld samples at full scale; loudness %.1f LUFS, loudest momentary %.1f LUFS\n",
                db(peak), clipped, f.loudness, f.max_momentary);
    std::printf("  stereo: left/right correlation %.2f; energy above 2 kHz %.1f %%\n", stereo_correlation(s),
                100 * energy_share_above(s, 2000));
    std::printf("  K-weighted octave bands (dB):");
    double best = -1e9;
    for (int b = 0; b < OCTAVE_BANDS; b++) {
        Signal band = octave_band(s, OCTAVE_CENTRES[b]);
        // Weighted after the band filter, so that the loudest band is the one that stands out to
        // the ear rather than the one with the most raw energy.
        for (auto &c : band.channels)
            c = k_weighted(c, RATE);
        double p = power_db(band);
        if (p > best)
            best = p, f.loudest_band = b;
        std::printf(" %.0f Hz %.1f", OCTAVE_CENTRES[b], p);
    }
    std::printf("; loudest %.0f Hz\n", OCTAVE_CENTRES[f.loudest_band]);

    // Each part alone: how loud it is when it plays (the 90th percentile of
    // 50 ms blocks that are not silent), and its place left to right.
    std::printf("  parts when playing (dB) and their pan (-1 left .. 1 right):\n   ");
    // Stops before the control channel, which carries speed changes and no sound.
    for (int ch = 0; ch < PART_CONTROL; ch++) {
        Signal part = from_stereo16(render(duh, gain, 0, 1u << ch), RATE);
        std::vector<double> blocks;
        double l = 0, r = 0;
        // Blocks of 2205 frames, 50 ms. A last piece shorter than that is left out.
        for (size_t b = 0; b + RATE / 20 <= part.frames(); b += RATE / 20) {
            double e = 0;
            for (size_t i = b; i < b + RATE / 20; i++) {
                e += part.channels[0][i] * part.channels[0][i] + part.channels[1][i] * part.channels[1][i];
                l += part.channels[0][i] * part.channels[0][i], r += part.channels[1][i] * part.channels[1][i];
            }
            // e is a sum over the block, so the limit is scaled by the block's length: it amounts
            // to a mean energy of 1e-6, or -60 dB.
            if (e > 1e-6 * RATE / 20)
                blocks.push_back(e / (RATE / 20));
        }
        // A part that is silent throughout is not listed. This also keeps the percentile from
        // indexing an empty list and the pan from dividing by zero.
        if (blocks.empty())
            continue;
        std::sort(blocks.begin(), blocks.end());
        // Compares the amplitudes of the two sides: equal sides give 0, sound on the right alone
        // gives 1, and a right side with four times the energy of the left gives (2 - 1) / (2 + 1)
        // = 0.33.
        double pan = (std::sqrt(r) - std::sqrt(l)) / (std::sqrt(r) + std::sqrt(l));
        std::printf(" %s %.0f/%+.1f", PART_NAMES[ch], 10 * std::log10(blocks[blocks.size() * 9 / 10]), pan);
    }
    std::printf("\n");

    // The form, section by section: its key (from the pitched parts alone),
    // its loudness, and whether lead and drums play.
    const unsigned pitched = (1u << PITCHED_PARTS) - 1;
    // Drums have no part in the key and would blur the chroma. The loudness of the sections still
    // comes from the full sound.
    Signal tonal = from_stereo16(render(duh, gain, 0, pitched), RATE);
    // A tick lasts 2.5 / tempo seconds: at speed 6 and tempo 125 a bar takes 16 * 6 * 2.5 / 125 =
    // 1.92 s. Swing does not change this, since a lengthened row takes its ticks from the next
    // one.
    const double bar = ROWS_PER_BAR * tune.style.speed * 2.5 / tune.style.tempo;
    std::printf("  form (bar %.3f s):\n", bar);
    double at = 0;
    for (const Section &sec : tune.sections) {
        // Frames are worked out afresh from the time in seconds, so rounding does not add up from
        // section to section.
        size_t from = size_t(at * RATE), to = size_t((at + sec.bars * bar) * RATE);
        Signal part;
        part.rate = RATE;
        for (const auto &c : s.channels)
            part.channels.emplace_back(c.begin() + long(from), c.begin() + long(std::min(to, s.frames())));
        std::printf("   %6.1f s  %-18s %2d bars  %-28s %5.1f LUFS  %s%s\n", at, sec.name, sec.bars,
                    best_key(chroma(mono_of(tonal, from, to), RATE)).c_str(), integrated_loudness(part),
                    sec.lead.empty() ? "no lead" : "lead", sec.drums.empty() ? ", no drums" : "");
        at += sec.bars * bar;
    }
    std::printf("  key of the whole: %s\n", best_key(chroma(mono_of(tonal), RATE)).c_str());

    // How much of the melody is repeated: bars of the lead that play the same
    // notes at the same rows as another bar (in any key).
    ItModule m = arrange(tune);
    // One list per bar of the lead, in playing order, holding the row within the bar and the note.
    // Patterns used twice in the order list appear twice.
    std::vector<std::vector<std::pair<int, int>>> bars;
    for (uint8_t o : m.orders)
        for (int r = 0; r < ROWS_PER_PATTERN; r++) {
            if (r % ROWS_PER_BAR == 0)
                bars.emplace_back();
            const ItEvent &e = m.patterns[o].at(r, PART_LEAD);
            // Empty rows are skipped, but events that end a note are kept, so two bars match only
            // when their notes are let go at the same rows too.
            if (e.note != IT_NOTE_NONE)
                bars.back().push_back({r % ROWS_PER_BAR, e.note});
        }
    int played = 0, repeated = 0;
    // Works on a copy and makes notes relative to the bar's first one: 60 64 67 and 62 66 69 both
    // become 0 4 7. Values from 120 up are commands such as note off, not pitches, and stay as
    // they are.
    auto shape = [](std::vector<std::pair<int, int>> b) {
        int first = -1;
        for (auto &[row, note] : b)
            if (note < 120) {
                if (first < 0)
                    first = note;
                note -= first;
            }
        return b;
    };
    for (size_t i = 0; i < bars.size(); i++) {
        // A bar in which the lead merely holds or ends an earlier note does not count as played.
        bool any = std::any_of(bars[i].begin(), bars[i].end(), [](const auto &e) { return e.second < 120; });
        if (!any)
            continue;
        played++;
        // The break counts a bar once however many twins it has: of the bars A A B, three are
        // played and two repeated.
        for (size_t j = 0; j < bars.size(); j++)
            if (j != i && shape(bars[j]) == shape(bars[i])) {
                repeated++;
                break;
            }
    }
    std::printf("  the lead plays in %d bars; %d of them (%.0f %%) repeat another bar\n", played, repeated,
                played ? 100.0 * repeated / played : 0.0);

    // The seam: two passes run on, and the loudness either side of the loop.
    Signal twice = from_stereo16(render(duh, gain, s.seconds() + 2.0), RATE);
    // Blocks of 0.4 s starting every 0.1 s, so a block's index is its start time in tenths of a
    // second.
    std::vector<double> blocks = block_loudness(twice, 0.4, 0.1);
    // The block that starts at the loop point. The one four places earlier ends there: with a tune
    // of 30.0 s, block 300 starts at 30.0 s and block 296 covers 29.6 to 30.0 s.
    size_t seam = size_t(std::lround(s.seconds() / 0.1));
    // The first test keeps the unsigned subtraction below from wrapping round for a very short
    // tune.
    if (seam >= 4 && seam + 4 < blocks.size())
        std::printf("  loop seam: %.1f LUFS in the 0.4 s before it, %.1f LUFS in the 0.4 s after it\n",
                    blocks[seam - 4], blocks[seam]);
    write_wav(dir + "/" + name + ".wav", RATE, 2, all);
    return f;
}

// Looks effects and tunes up by their SFX_ and MUSIC_ numbers, so both lists must be complete and
// in the order of the data files; main checks their sizes first.
void report_mix(const std::vector<EffectFigures> &effects, const std::vector<TuneFigures> &tunes)
{
    std::printf("\nthe mix (effects: loudest momentary loudness on a centred voice at full volume):\n");
    double loudest_other = -1e9;
    for (const EffectClass &c : effect_classes()) {
        double lo = 1e9, hi = -1e9;
        for (int e : c.effects) {
            lo = std::min(lo, effects[size_t(e)].loudness);
            hi = std::max(hi, effects[size_t(e)].loudness);
            // The explosion still counts in the range of its class, but is kept out here so that
            // it can be compared with the rest.
            if (e != SFX_EXPLOSION)
                loudest_other = std::max(loudest_other, effects[size_t(e)].loudness);
        }
        std::printf("  %-24s %2zu effects, %.1f to %.1f LUFS, spread %.1f LU\n", c.name, c.effects.size(), lo, hi,
                    hi - lo);
    }
    const double blast = effects[SFX_EXPLOSION].loudness;
    double music = -1e9;
    for (const TuneFigures &t : tunes)
        music = std::max(music, t.max_momentary);
    std::printf("  the blast: %.1f LUFS, %+.1f LU over the loudest other effect, %+.1f LU over the loudest moment "
                "of any tune\n",
                blast, blast - loudest_other, blast - music);
    // The paint sound in the band where each stage tune is loudest: its loudest
    // 50 ms against the tune's loud moments (the 90th percentile of 50 ms).
    Signal paint = centred(effects[SFX_PAINT].values, effects[SFX_PAINT].rate);
    // Both sides are filtered to the same octave, the one where the tune would mask the paint
    // sound most, and measured over windows of equal length.
    for (int t : {MUSIC_STAGE_EVEN, MUSIC_STAGE_ODD}) {
        double centre = OCTAVE_CENTRES[tunes[size_t(t)].loudest_band];
        Signal band = octave_band(tunes[size_t(t)].sound, centre);
        std::vector<double> w;
        for (double at = 0; at + 0.05 <= band.seconds(); at += 0.05)
            w.push_back(power_db(band, at, 0.05));
        std::sort(w.begin(), w.end());
        // The index rounds down and stays inside the list: of 100 windows it takes number 90, so
        // brief peaks of the tune do not set its level.
        double tune_level = w[w.size() * 9 / 10];
        double paint_level = max_window_power_db(octave_band(paint, centre), 0.05);
        std::printf("  paint against tune %d in its loudest band, %.0f Hz: %.1f dB against %.1f dB, %+.1f dB\n", t,
                    centre, paint_level, tune_level, paint_level - tune_level);
    }
    // The effects are mono, so the number of values divided by the rate is the length in seconds.
    std::printf("  the stage-clear fanfare lasts %.2f s of the %.2f s wait; the block's slide lasts %.2f s\n",
                double(effects[SFX_STAGE_CLEAR].values.size()) / effects[SFX_STAGE_CLEAR].rate, 450 / 50.0,
                double(effects[SFX_BLOCK_SLIDE].values.size()) / effects[SFX_BLOCK_SLIDE].rate);
}

} // namespace

// Returns 2 for wrong arguments, 1 when Allegro or the data files fail to load, and 0 otherwise.
int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s data-directory output-directory\n", argv[0]);
        return 2;
    }
    std::string data = argv[1], out = argv[2];
    std::filesystem::create_directories(out);
    // SYSTEM_NONE starts Allegro without a window or a sound device; loading data files and
    // reading samples need neither.
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    // Has to come before msc.dat is loaded: it makes load_datafile turn objects of type "IT" into
    // DUHs, which the cast in the tune loop below relies on.
    dumb_register_dat_it(DUMB_ID('I', 'T', ' ', ' '));

    DATAFILE *effects = load_datafile((data + "/snd.dat").c_str());
    DATAFILE *music = load_datafile((data + "/msc.dat").c_str());
    if (!effects || !music) {
        std::fprintf(stderr, "sound_report: cannot load snd.dat or msc.dat from %s\n", data.c_str());
        return 1;
    }
    std::printf("effects of snd.dat:\n");
    std::vector<EffectFigures> effect_figures;
    // Ends at the known number of effects or at the end of the data file, whichever comes first.
    // Position in the file is what ties a sample to its SFX_ number.
    for (int i = 0; i < SFX_COUNT && effects[i].type != DAT_END; i++)
        effect_figures.push_back(report_sample(i, get_datafile_property(&effects[i], DAT_ID('N', 'A', 'M', 'E')),
                                               static_cast<SAMPLE *>(effects[i].dat), out));
    // The scores are matched to the modules of msc.dat by position alone.
    std::vector<TuneFile> scores = make_tunes();
    std::vector<TuneFigures> tune_figures;
    for (int i = 0; i < MUSIC_COUNT && music[i].type != DAT_END; i++)
        tune_figures.push_back(report_tune(i, get_datafile_property(&music[i], DAT_ID('N', 'A', 'M', 'E')),
                                           static_cast<DUH *>(music[i].dat), scores[size_t(i)].tune, out));
    // With fewer effects or tunes than expected, the fixed indices in report_mix would reach past
    // the end of the lists.
    if (effect_figures.size() == SFX_COUNT && tune_figures.size() == MUSIC_COUNT)
        report_mix(effect_figures, tune_figures);
    // The data can go now: the figures hold their own copies of the sound, and nothing renders
    // from the DUHs after this.
    unload_datafile(effects);
    unload_datafile(music);
    std::printf("\nWAV files in %s\n", out.c_str());
    return 0;
}
