// The small synthesiser behind every sound of the game: oscillators, seeded
// noise, envelopes, filters and a few ready-made voices for the jingles. All of
// it works on float buffers (full scale is 1.0) and is deterministic: the same
// calls give the same samples on every run.
#ifndef WETPAINT_SYNTH_H
#define WETPAINT_SYNTH_H

#include <cstdint>
#include <vector>

namespace synth {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

using Buffer = std::vector<float>;

// Seeded white noise (xorshift32): next() gives -1..1, uniform() 0..1.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t bits();
    float uniform();
    float next();
};

int frames(double seconds, int rate);
double midi_hz(double note); // 69 is A4 = 440 Hz, 60 middle C

// A phase accumulator for oscillators whose frequency moves; step() advances by
// one sample at the given frequency and returns the new phase, 0..1.
struct Phase {
    double p = 0.0;
    double step(double hz, int rate);
};

// Band-limited (polyBLEP) saw and square at a phase 0..1 that moves by dt per sample.
double saw_blep(double phase, double dt);
double square_blep(double phase, double dt, double duty = 0.5);
double triangle(double phase);

// Envelope pieces; t and the times are seconds.
double attack_decay(double t, double attack, double decay); // linear rise, exponential fall
double ramp(double t, double t0, double v0, double t1, double v1); // linear between two points, held outside
double smoothstep(double x);

// Zavalishin's state-variable filter; stays stable while its cutoff moves.
struct Svf {
    double ic1 = 0.0, ic2 = 0.0;
    double low = 0.0, band = 0.0, high = 0.0;
    void run(double x, double cutoff_hz, double q, int rate);
};

// One-pole low-pass (and the matching high-pass, x minus the low-pass).
struct OnePole {
    double z = 0.0;
    double lowpass(double x, double cutoff_hz, int rate);
    double highpass(double x, double cutoff_hz, int rate);
};

// Buffer helpers.
void mix_into(Buffer &dst, const Buffer &src, int offset, double gain = 1.0);
float peak(const Buffer &b);
double rms(const Buffer &b, int from = 0, int count = -1);
void normalize(Buffer &b, double target_peak);
void fade_in(Buffer &b, double seconds, int rate);
void fade_out(Buffer &b, double seconds, int rate); // to exact silence at the end
// A look-ahead limiter: every peak above `threshold` times the buffer's peak is
// brought down to it by a gain that ramps over 2 ms, so a sound keeps its
// shape but packs more loudness under the same peak.
void limit_peaks(Buffer &b, double threshold, int rate);
std::vector<int16_t> to_int16(const Buffer &b);

// Voices for the jingles: each renders one note of the given length (seconds)
// and MIDI pitch, velocity 0..1, into a fresh buffer that may ring on past the
// note's length (the tail is part of the buffer).
enum Voice {
    VOICE_BRASS,  // filtered saws with a bright attack
    VOICE_BELL,   // FM bell, long ring
    VOICE_PLUCK,  // harp-like, decaying harmonics
    VOICE_SQUARE, // soft square lead with vibrato
    VOICE_FLUTE,  // sine with a little breath
    VOICE_ORGAN,  // drawbar organ, for chords
    VOICE_BASS    // round bass
};
Buffer render_voice(Voice voice, double note, double length, double velocity, int rate);

// A note list: at `start` seconds, `note` (MIDI) for `length` seconds.
struct Note {
    double start, length, note, velocity;
};
void add_notes(Buffer &dst, Voice voice, const std::vector<Note> &notes, int rate, double gain = 1.0);

// Percussion for the jingles and effects.
Buffer render_kick(double velocity, int rate);
Buffer render_snare(double velocity, int rate, uint32_t seed);
Buffer render_cymbal(double length, int rate, uint32_t seed);
Buffer render_timpani(double note, double length, int rate);

} // namespace synth

#endif
