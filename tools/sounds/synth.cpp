/*
 * Renders notes and drum hits into float buffers, one sample at a time. Each renderer sizes its
 * buffer with frames(), then per sample advances its oscillators, noise or filters, shapes the
 * result with envelopes of the time t, and stores it. Phases, noise state and filter memories are
 * locals of one render, so notes share no state and can be rendered in any order. add_notes() sums
 * voices into a track without clipping, so a mix may pass 1.0. The peak, fade and limiter helpers
 * then work in place, and to_int16() clamps whatever is still too loud.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// The shifts map only zero to zero, so a nonzero state can never reach it. A zero state would give
// zeros for ever, which is why the constructor replaces a zero seed.
uint32_t Noise::bits()
{
    uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

float Noise::uniform()
{
    // A float holds 24 bits exactly, so only the top 24 are used. The largest result is
    // 16777215/16777216; converting all 32 bits could round up to 1.0.
    return float(bits() >> 8) * (1.0f / 16777216.0f);
}

float Noise::next()
{
    return uniform() * 2.0f - 1.0f;
}

int frames(double seconds, int rate)
{
    return int(std::lround(seconds * rate));
}

double midi_hz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

double Phase::step(double hz, int rate)
{
    p += hz / rate;
    // floor() also wraps negative steps and steps of more than a cycle. Keeping p small stops its
    // precision from fading over long sounds.
    p -= std::floor(p);
    return p;
}

namespace {

// The polyBLEP correction around a discontinuity at phase 0.
double blep(double t, double dt)
{
    // With x the distance from the jump in samples, the correction runs from -1 at the jump to 0
    // one sample later, and on the other side from 0 up to 1. For dt = 0.01, t = 0.005 gives -0.25
    // and t = 0.995 gives 0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

double saw_blep(double phase, double dt)
{
    // The saw drops from 1 to -1 at the wrap. Subtracting the correction brings both sides to 0
    // there, so the step is spread over two samples. dt must be the step that moved the phase.
    return 2.0 * phase - 1.0 - blep(phase, dt);
}

double square_blep(double phase, double dt, double duty)
{
    double v = phase < duty ? 1.0 : -1.0;
    v += blep(phase, dt);
    // The falling edge sits at `duty`, so the phase is shifted to put that edge at 0, where blep()
    // expects it. With duty 0.5, phase 0.25 becomes -0.25 and wraps to 0.75. This edge falls,
    // hence the subtraction.
    double shifted = phase - duty;
    if (shifted < 0)
        shifted += 1.0;
    v -= blep(shifted, dt);
    return v;
}

double triangle(double phase)
{
    return phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
}

double attack_decay(double t, double attack, double decay)
{
    if (t < 0)
        return 0.0;
    // An attack of 0 never gets into this branch, so nothing is divided by zero and the envelope
    // starts at 1. `decay` is a time constant: the level is down to about 37% after that many
    // seconds.
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

double ramp(double t, double t0, double v0, double t1, double v1)
{
    if (t <= t0)
        return v0;
    // Together the two early returns cover every t when t0 equals t1, so the division below never
    // sees a zero span.
    if (t >= t1)
        return v1;
    return v0 + (v1 - v0) * (t - t0) / (t1 - t0);
}

double smoothstep(double x)
{
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3.0 - 2.0 * x);
}

void Svf::run(double x, double cutoff_hz, double q, int rate)
{
    // tan() grows without bound as the cutoff nears half the sample rate, so the cutoff stops at
    // 0.45 of the rate. The floor on q below likewise keeps the damping k finite.
    double fc = std::clamp(cutoff_hz, 10.0, rate * 0.45);
    double g = std::tan(PI * fc / rate);
    double k = 1.0 / std::max(q, 0.05);
    double a1 = 1.0 / (1.0 + g * (g + k));
    double a2 = g * a1;
    double a3 = g * a2;
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    // The integrator states change only after v1 and v2 are computed, since both need the values
    // from the previous sample.
    ic1 = 2.0 * v1 - ic1;
    ic2 = 2.0 * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
}

double OnePole::lowpass(double x, double cutoff_hz, int rate)
{
    // The coefficient lies between 0 and 1, so z closes in on x without overshooting. At 1000 Hz
    // and a rate of 44100 it is about 0.133.
    double a = 1.0 - std::exp(-TWO_PI * std::clamp(cutoff_hz, 1.0, rate * 0.49) / rate);
    z += a * (x - z);
    return z;
}

double OnePole::highpass(double x, double cutoff_hz, int rate)
{
    // This advances the same z as lowpass(). Calling both on one object for the same sample would
    // step the filter twice.
    return x - lowpass(x, cutoff_hz, rate);
}

void mix_into(Buffer &dst, const Buffer &src, int offset, double gain)
{
    // A negative offset drops the whole source, not just the part before the start.
    if (offset < 0)
        return;
    // The destination grows with silence as needed and never shrinks, so a mix can start from an
    // empty buffer.
    if (dst.size() < size_t(offset) + src.size())
        dst.resize(size_t(offset) + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); i++)
        dst[size_t(offset) + i] += float(src[i] * gain);
}

float peak(const Buffer &b)
{
    float p = 0.0f;
    for (float v : b)
        p = std::max(p, std::fabs(v));
    return p;
}

double rms(const Buffer &b, int from, int count)
{
    // A negative count means up to the end. If `from` lies beyond the end, the count stays
    // negative and the result is 0; an explicit range past the end makes at() throw.
    if (count < 0)
        count = int(b.size()) - from;
    double sum = 0.0;
    for (int i = 0; i < count; i++) {
        double v = b.at(size_t(from + i));
        sum += v * v;
    }
    return count > 0 ? std::sqrt(sum / count) : 0.0;
}

void normalize(Buffer &b, double target_peak)
{
    float p = peak(b);
    // A silent or empty buffer has no peak to scale by and is left as it is.
    if (p <= 0.0f)
        return;
    float g = float(target_peak / p);
    for (float &v : b)
        v *= g;
}

void fade_in(Buffer &b, double seconds, int rate)
{
    // A fade longer than the buffer is shortened to fit it. With n = 0 the loop never runs, so the
    // division by n is never reached.
    int n = std::min(frames(seconds, rate), int(b.size()));
    for (int i = 0; i < n; i++)
        b[size_t(i)] *= float(double(i) / n);
}

void fade_out(Buffer &b, double seconds, int rate)
{
    int n = std::min(frames(seconds, rate), int(b.size()));
    int len = int(b.size());
    for (int i = 0; i < n; i++) {
        double g = double(n - 1 - i) / n; // the last sample becomes exactly 0
        // Squaring makes the fade drop quickly and land softly: for n = 4 the gains are 0.5625,
        // 0.25, 0.0625 and 0.
        b[size_t(len - n + i)] *= float(g * g);
    }
}

void limit_peaks(Buffer &b, double threshold, int rate)
{
    // The ceiling is relative to the buffer's own peak: with threshold 0.5 and peak 0.8 it is 0.4,
    // and a sample at 0.8 needs a gain of 0.5. Silence returns early.
    const double ceiling = threshold * peak(b);
    if (ceiling <= 0)
        return;
    const int n = int(b.size()), l = std::max(1, frames(0.002, rate));
    std::vector<double> need(b.size()), lowest(b.size());
    for (int i = 0; i < n; i++) {
        double a = std::fabs(b[size_t(i)]);
        need[size_t(i)] = a > ceiling ? ceiling / a : 1.0;
    }
    // The lowest gain needed within l samples either way ...
    for (int i = 0; i < n; i++) {
        double m = 1.0;
        for (int j = std::max(0, i - l); j <= std::min(n - 1, i + l); j++)
            m = std::min(m, need[size_t(j)]);
        lowest[size_t(i)] = m;
    }
    // ... averaged over l samples: a smooth ramp that is low enough at every
    // peak, since each value averaged there saw that peak.
    for (int i = 0; i < n; i++) {
        double sum = 0;
        int count = 0;
        // The averaging reaches l / 2 either way, inside the search radius l above; widening it
        // beyond l would let peaks through. Windows are cut short at the buffer's ends, so the sum
        // is divided by the actual count.
        for (int j = std::max(0, i - l / 2); j <= std::min(n - 1, i + l / 2); j++)
            sum += lowest[size_t(j)], count++;
        b[size_t(i)] *= float(sum / count);
    }
}

std::vector<int16_t> to_int16(const Buffer &b)
{
    std::vector<int16_t> out(b.size());
    for (size_t i = 0; i < b.size(); i++) {
        double v = std::lround(double(b[i]) * 32767.0);
        // Clamping comes before the cast because a mix may exceed full scale: 1.5 scales to 49151
        // and becomes 32767. The range is symmetric, so -32768 is never produced.
        out[i] = int16_t(std::clamp(v, -32767.0, 32767.0));
    }
    return out;
}

namespace {

// Sustain-release shape of a held note: 1 while held, then an exponential
// release of the given time constant.
double release(double t, double length, double tau)
{
    return t < length ? 1.0 : std::exp(-(t - length) / tau);
}

Buffer brass(double note, double length, double vel, int rate)
{
    double tail = 0.12;
    // Five time constants of release leave about 0.7% of the level at the end of the buffer. A
    // note of 0.5 s takes 1.1 s.
    int n = frames(length + tail * 5, rate);
    Buffer out(static_cast<size_t>(n));
    double f0 = midi_hz(note);
    const double detune[3] = {-0.004, 0.0, 0.0045};
    Phase ph[3];
    Svf filter;
    for (int i = 0; i < n; i++) {
        double t = double(i) / rate;
        // The pitch starts a quarter of a semitone flat and slides up with a 30 ms time constant.
        double scoop = std::pow(2.0, -0.25 / 12.0 * std::exp(-t / 0.03));
        double v = 0;
        for (int k = 0; k < 3; k++) {
            double hz = f0 * scoop * (1.0 + detune[k]);
            double p = ph[k].step(hz, rate);
            v += saw_blep(p, hz / rate);
        }
        double bright = attack_decay(t, 0.035, 0.25);
        // The filter opens with the attack and then closes. At velocity 1 the cutoff peaks at 8.5
        // times f0 and settles towards 3.95 times; softer notes stay duller.
        double cutoff = f0 * (1.5 + (3.0 + 4.0 * vel) * (0.35 + 0.65 * bright));
        filter.run(v / 3.0, cutoff, 0.8, rate);
        double amp = std::min(1.0, t / 0.018) * (0.85 + 0.15 * bright) * release(t, length, tail);
        out[size_t(i)] = float(filter.low * amp * vel);
    }
    return out;
}

Buffer bell(double note, double length, double vel, int rate)
{
    double ring = 1.4;
    int n = frames(length + ring, rate);
    Buffer out(static_cast<size_t>(n));
    double f0 = midi_hz(note);
    Phase car, mod, second;
    for (int i = 0; i < n; i++) {
        double t = double(i) / rate;
        double damp = t < length ? 1.0 : std::exp(-(t - length) / 0.35);
        // The modulation depth fades faster than the note, so a bright strike dies away to a
        // nearly pure tone. Harder hits start deeper, at 2.5 for velocity 1.
        double index = (0.9 + 1.6 * vel) * std::exp(-t / 0.25);
        double m = std::sin(TWO_PI * mod.step(f0 * 3.5, rate));
        double c = std::sin(TWO_PI * car.step(f0, rate) + index * m);
        double s = std::sin(TWO_PI * second.step(f0 * 2.0, rate)) * 0.25 * std::exp(-t / 0.4);
        double amp = std::min(1.0, t / 0.002) * std::exp(-t / 0.9) * damp;
        out[size_t(i)] = float((c + s) * amp * vel);
    }
    fade_out(out, 0.05, rate);
    return out;
}

Buffer pluck(double note, double length, double vel, int rate)
{
    double tail = 0.25;
    int n = frames(length + tail * 4, rate);
    Buffer out(static_cast<size_t>(n));
    double f0 = midi_hz(note);
    // Only harmonics below 0.4 of the rate are summed, which prevents aliasing. At 44100, a 2000
    // Hz note gets 8, while 440 Hz would allow 40 and is capped at 24. The fundamental is always
    // kept.
    int harmonics = std::max(1, int(rate * 0.4 / f0));
    harmonics = std::min(harmonics, 24);
    for (int i = 0; i < n; i++) {
        double t = double(i) / rate;
        double v = 0;
        // Higher harmonics start weaker and die sooner: the first decays at 3.4 per second, the
        // 24th at 35.6.
        for (int k = 1; k <= harmonics; k++)
            v += std::sin(TWO_PI * f0 * k * t) / std::pow(k, 1.3) * std::exp(-t * (2.0 + 1.4 * k));
        double amp = std::min(1.0, t / 0.002) * release(t, length, tail);
        out[size_t(i)] = float(v * amp * vel * 0.8);
    }
    fade_out(out, 0.03, rate);
    return out;
}

Buffer square_lead(double note, double length, double vel, int rate)
{
    double tail = 0.05;
    int n = frames(length + tail * 5, rate);
    Buffer out(static_cast<size_t>(n));
    double f0 = midi_hz(note);
    Phase ph;
    OnePole soft;
    for (int i = 0; i < n; i++) {
        double t = double(i) / rate;
        // smoothstep() clamps its input, so the vibrato is absent until 0.12 s and reaches full
        // depth at 0.32 s.
        double vib = 1.0 + 0.009 * std::sin(TWO_PI * 5.5 * t) * smoothstep((t - 0.12) / 0.2);
        double hz = f0 * vib;
        double p = ph.step(hz, rate);
        double v = soft.lowpass(square_blep(p, hz / rate, 0.5), f0 * 5.0, rate);
        double amp = std::min(1.0, t / 0.006) * (0.8 + 0.2 * std::exp(-t / 0.1)) * release(t, length, tail);
        out[size_t(i)] = float(v * amp * vel * 0.7);
    }
    return out;
}

Buffer flute(double note, double length, double vel, int rate)
{
    double tail = 0.08;
    int n = frames(length + tail * 5, rate);
    Buffer out(static_cast<size_t>(n));
    double f0 = midi_hz(note);
    Phase ph;
    // Seeding from the pitch gives a repeated note the same breath noise and keeps renders
    // reproducible.
    Noise noise(uint32_t(note * 977.0) + 17u);
    Svf breath;
    for (int i = 0; i < n; i++) {
        double t = double(i) / rate;
        double vib = 1.0 + 0.006 * std::sin(TWO_PI * 5.0 * t) * smoothstep((t - 0.15) / 0.25);
        double p = ph.step(f0 * vib, rate);
        double v = std::sin(TWO_PI * p) + 0.15 * std::sin(2 * TWO_PI * p) + 0.05 * std::sin(3 * TWO_PI * p);
        breath.run(noise.next(), f0 * 2.0, 2.0, rate);
        double air = breath.band * (0.06 + 0.25 * std::exp(-t / 0.05));
        double amp = smoothstep(t / 0.045) * release(t, length, tail);
        out[size_t(i)] = float((v + air) * amp * vel * 0.8);
    }
    return out;
}

Buffer organ(double note, double length, double vel, int rate)
{
    double tail = 0.04;
    int n = frames(length + tail * 5, rate);
    Buffer out(static_cast<size_t>(n));
    double f0 = midi_hz(note);
    // Each pair is a multiple of f0 and its level. The levels add up to 2.55, which the factor 0.4
    // below brings back to about 1.
    const double bars[6][2] = {{1, 1.0}, {2, 0.6}, {3, 0.4}, {4, 0.3}, {6, 0.15}, {8, 0.1}};
    for (int i = 0; i < n; i++) {
        double t = double(i) / rate;
        double v = 0;
        for (const auto &b : bars)
            if (f0 * b[0] < rate * 0.45)
                v += b[1] * std::sin(TWO_PI * f0 * b[0] * t);
        double click = t < 0.003 ? 0.3 * std::sin(TWO_PI * 2200.0 * t) * (1.0 - t / 0.003) : 0.0;
        double amp = std::min(1.0, t / 0.005) * release(t, length, tail);
        out[size_t(i)] = float((v * 0.4 + click) * amp * vel);
    }
    return out;
}

Buffer round_bass(double note, double length, double vel, int rate)
{
    double tail = 0.06;
    int n = frames(length + tail * 5, rate);
    Buffer out(static_cast<size_t>(n));
    double f0 = midi_hz(note);
    Phase ph;
    OnePole lp;
    for (int i = 0; i < n; i++) {
        double t = double(i) / rate;
        double p = ph.step(f0, rate);
        // Saw and sine share one phase, so they stay locked together. The cutoff falls from 8 to 2
        // times f0, leaving mostly the sine after the attack.
        double bite = lp.lowpass(saw_blep(p, f0 / rate), f0 * (2.0 + 6.0 * std::exp(-t / 0.06)), rate);
        double v = std::sin(TWO_PI * p) * 0.8 + bite * 0.5;
        double amp = std::min(1.0, t / 0.004) * (0.7 + 0.3 * std::exp(-t / 0.2)) * release(t, length, tail);
        out[size_t(i)] = float(v * amp * vel * 0.8);
    }
    return out;
}

} // namespace

Buffer render_voice(Voice voice, double note, double length, double velocity, int rate)
{
    switch (voice) {
    case VOICE_BRASS:
        return brass(note, length, velocity, rate);
    case VOICE_BELL:
        return bell(note, length, velocity, rate);
    case VOICE_PLUCK:
        return pluck(note, length, velocity, rate);
    case VOICE_SQUARE:
        return square_lead(note, length, velocity, rate);
    case VOICE_FLUTE:
        return flute(note, length, velocity, rate);
    case VOICE_ORGAN:
        return organ(note, length, velocity, rate);
    case VOICE_BASS:
        return round_bass(note, length, velocity, rate);
    }
    // A value outside the enum yields an empty buffer, which adds no sound when mixed.
    return {};
}

// Overlapping notes add up, and dst grows to hold the last tail. A start that rounds to a negative
// frame loses its note in mix_into().
void add_notes(Buffer &dst, Voice voice, const std::vector<Note> &notes, int rate, double gain)
{
    for (const Note &n : notes)
        mix_into(dst, render_voice(voice, n.note, n.length, n.velocity, rate), frames(n.start, rate), gain);
}

Buffer render_kick(double velocity, int rate)
{
    int n = frames(0.35, rate);
    Buffer out(static_cast<size_t>(n));
    Phase ph;
    Noise noise(4242);
    for (int i = 0; i < n; i++) {
        double t = double(i) / rate;
        // The pitch falls from 168 Hz towards 48 Hz. Accumulating it through Phase keeps the sine
        // continuous while it drops.
        double hz = 48.0 + 120.0 * std::exp(-t / 0.03);
        double body = std::sin(TWO_PI * ph.step(hz, rate)) * std::exp(-t / 0.16);
        double click = noise.next() * std::exp(-t / 0.002) * 0.4;
        // The attack starts at 0.2 rather than 0, so the very short noise click is not swallowed.
        // Full level comes after 0.8 ms.
        out[size_t(i)] = float((body + click) * std::min(1.0, t / 0.001 + 0.2) * velocity);
    }
    fade_out(out, 0.03, rate);
    return out;
}

Buffer render_snare(double velocity, int rate, uint32_t seed)
{
    int n = frames(0.28, rate);
    Buffer out(static_cast<size_t>(n));
    Phase a, b;
    Noise noise(seed);
    Svf band;
    for (int i = 0; i < n; i++) {
        double t = double(i) / rate;
        double tone = (std::sin(TWO_PI * a.step(185.0, rate)) + 0.6 * std::sin(TWO_PI * b.step(330.0, rate))) *
                      std::exp(-t / 0.045);
        band.run(noise.next(), 4200.0, 0.6, rate);
        double rattle = (band.band + 0.3 * band.high) * std::exp(-t / 0.075);
        out[size_t(i)] = float((tone * 0.5 + rattle * 1.2) * velocity);
    }
    fade_out(out, 0.03, rate);
    return out;
}

Buffer render_cymbal(double length, int rate, uint32_t seed)
{
    int n = frames(length, rate);
    Buffer out(static_cast<size_t>(n));
    Noise noise(seed);
    Svf hp;
    // A cluster of square waves at unrelated pitches gives the metallic ring.
    const double metal[6] = {317.0, 421.0, 563.0, 739.0, 1011.0, 1387.0};
    Phase ph[6];
    for (int i = 0; i < n; i++) {
        double t = double(i) / rate;
        double m = 0;
        for (int k = 0; k < 6; k++)
            m += ph[k].step(metal[k], rate) < 0.5 ? 1.0 : -1.0;
        hp.run(noise.next() * 0.8 + m * 0.08, 5200.0, 0.7, rate);
        // The decay scales with the length, leaving about 3.6% at the end for the closing fade to
        // remove.
        double amp = std::min(1.0, t / 0.002) * std::exp(-t / (length * 0.3));
        out[size_t(i)] = float((hp.high + hp.band * 0.5) * amp);
    }
    fade_out(out, length * 0.2, rate);
    return out;
}

Buffer render_timpani(double note, double length, int rate)
{
    int n = frames(length, rate);
    Buffer out(static_cast<size_t>(n));
    double f0 = midi_hz(note);
    Phase a, b;
    Noise noise(99);
    OnePole lp1, lp2;
    for (int i = 0; i < n; i++) {
        double t = double(i) / rate;
        double drop = 1.0 + 0.06 * std::exp(-t / 0.05);
        double v = std::sin(TWO_PI * a.step(f0 * drop, rate)) + 0.35 * std::sin(TWO_PI * b.step(f0 * 1.505 * drop, rate));
        // The felt of the stick: a dull thump, not a click.
        double thud = lp2.lowpass(lp1.lowpass(noise.next(), 500.0, rate), 500.0, rate) * std::exp(-t / 0.025);
        // The two low-passes in a row take away most of the noise's level, so the thud is boosted
        // by 3 here.
        out[size_t(i)] = float((v * std::exp(-t / (length * 0.35)) + thud * 3.0) * std::min(1.0, t / 0.003));
    }
    fade_out(out, length * 0.2, rate);
    return out;
}

} // namespace synth
