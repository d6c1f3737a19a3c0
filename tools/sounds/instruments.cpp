#include "instruments.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "synth.h"

using namespace synth;

namespace {

constexpr int R = MUSIC_RATE;
constexpr double MIDDLE_C_HZ = 261.6255653;

// The C-5 speed that makes a tone of `hz` recorded at R sound at middle C on C-5.
uint32_t c5_speed_for(double hz)
{
    return uint32_t(std::lround(MIDDLE_C_HZ * R / hz));
}

ItSample to_sample(const char *name, Buffer b, double hz, double level = 0.9)
{
    normalize(b, level);
    ItSample s;
    s.name = name;
    s.data = to_int16(b);
    s.c5_speed = c5_speed_for(hz);
    return s;
}

// A sustained tone from harmonics of R / period, looped over `loop_periods`
// periods from `loop_start` seconds on. amp(k, t) is harmonic k's amplitude and
// env(t) the overall level; both must stay constant from loop_start on. Each
// detune d adds a voice that makes loop_periods + d cycles in the loop, so even
// the beating between voices repeats exactly with the loop.
ItSample looped_tone(const char *name, int period, int loop_periods, double loop_start, int harmonics,
                     const std::function<double(int, double)> &amp, const std::function<double(double)> &env,
                     const std::vector<int> &detunes, uint32_t seed)
{
    const int begin = frames(loop_start, R);
    const int length = period * loop_periods;
    const int total = begin + length;
    const double f0 = double(R) / period;
    Buffer b(size_t(total), 0.0f);
    Noise noise(seed);
    for (int d : detunes) {
        double fv = f0 * double(loop_periods + d) / loop_periods;
        std::vector<double> phase(size_t(harmonics + 1));
        for (double &p : phase)
            p = noise.uniform();
        for (int k = 1; k <= harmonics; k++) {
            double w = TWO_PI * fv * k / R;
            for (int i = 0; i < total; i++) {
                double t = double(i) / R;
                b[size_t(i)] += float(amp(k, std::min(t, loop_start)) * std::sin(w * i + TWO_PI * phase[size_t(k)]));
            }
        }
    }
    for (int i = 0; i < total; i++)
        b[size_t(i)] *= float(env(std::min(double(i) / R, loop_start)));
    ItSample s = to_sample(name, b, f0);
    s.loop = true;
    s.loop_begin = uint32_t(begin);
    s.loop_end = uint32_t(total);
    return s;
}

// A tone that rings down and ends; no loop.
ItSample decaying_tone(const char *name, double hz, double seconds,
                       const std::function<double(int, double)> &amp, int harmonics)
{
    int n = frames(seconds, R);
    Buffer b(size_t(n), 0.0f);
    for (int k = 1; k <= harmonics; k++) {
        if (hz * k > R * 0.45)
            break;
        double w = TWO_PI * hz * k / R;
        for (int i = 0; i < n; i++)
            b[size_t(i)] += float(amp(k, double(i) / R) * std::sin(w * i));
    }
    for (int i = 0; i < n; i++)
        b[size_t(i)] *= float(std::min(1.0, double(i) / (0.0015 * R)));
    fade_out(b, 0.05, R);
    return to_sample(name, b, hz);
}

double gentle_lowpass(double hz, double cutoff)
{
    double x = hz / cutoff;
    return 1.0 / std::sqrt(1.0 + x * x * x * x);
}

ItSample lead()
{
    const int period = 64; // 689 Hz, the middle of the lead's range
    const double f0 = double(R) / period;
    auto amp = [f0](int k, double t) {
        double pulse = std::sin(PI * k * 0.25) / k; // a quarter-wide pulse
        double cutoff = 3800.0 + 4000.0 * std::pow(std::max(0.0, 1.0 - t / 0.15), 2.0);
        return pulse * gentle_lowpass(f0 * k, cutoff);
    };
    auto env = [](double t) {
        double attack = std::min(1.0, t / 0.004);
        return attack * (0.75 + 0.25 * std::pow(std::max(0.0, 1.0 - t / 0.18), 2.0));
    };
    return looped_tone("lead", period, 512, 0.2, 10, amp, env, {0, 1}, 11);
}

ItSample pad()
{
    const int period = 128; // 344.5 Hz
    const double f0 = double(R) / period;
    return looped_tone(
        "pad", period, 256, 0.15, 14,
        [f0](int k, double) { return gentle_lowpass(f0 * k, 2200.0) / k; },
        [](double t) { return smoothstep(t / 0.12); }, {-1, 0, 1}, 14);
}

ItSample bass()
{
    const int period = 336; // 131.25 Hz, near C3
    const double f0 = double(R) / period;
    return looped_tone(
        "bass", period, 64, 0.3, 30,
        [f0](int k, double t) {
            double cutoff = 800.0 + 2200.0 * std::pow(std::max(0.0, 1.0 - t / 0.15), 2.0);
            double saw = 1.0 / k + (k == 1 ? 0.7 : 0.0); // a saw with a strong fundamental
            return saw * gentle_lowpass(f0 * k, cutoff);
        },
        [](double t) {
            return std::min(1.0, t / 0.003) * (0.65 + 0.35 * std::pow(std::max(0.0, 1.0 - t / 0.3), 2.0));
        },
        {0}, 15);
}

ItSample drum(const char *name, Buffer b, double level = 0.9)
{
    normalize(b, level);
    ItSample s;
    s.name = name;
    s.data = to_int16(b);
    s.c5_speed = R; // played on C-5 at its own pitch
    return s;
}

Buffer hat(double decay, double length, uint32_t seed)
{
    int n = frames(length, R);
    Buffer b(static_cast<size_t>(n));
    Noise noise(seed);
    Svf hp;
    const double metal[6] = {2217.0, 3011.0, 3779.0, 4643.0, 5521.0, 6347.0};
    Phase ph[6];
    for (int i = 0; i < n; i++) {
        double t = double(i) / R;
        double m = 0;
        for (int k = 0; k < 6; k++)
            m += ph[k].step(metal[k], R) < 0.5 ? 1.0 : -1.0;
        hp.run(noise.next() + m * 0.1, 7500.0, 0.8, R);
        b[size_t(i)] = float((hp.high + 0.4 * hp.band) * std::min(1.0, t / 0.0005) * std::exp(-t / decay));
    }
    fade_out(b, length * 0.2, R);
    return b;
}

Buffer brush()
{
    int n = frames(0.3, R);
    Buffer b(static_cast<size_t>(n));
    Noise noise(77);
    Svf f;
    for (int i = 0; i < n; i++) {
        double t = double(i) / R;
        f.run(noise.next(), 3500.0, 0.6, R);
        b[size_t(i)] = float((f.band + 0.3 * f.low) * smoothstep(t / 0.006) * std::exp(-t / 0.09));
    }
    fade_out(b, 0.05, R);
    return b;
}

// A struck bar or bell: partials at free ratios to the fundamental, each with
// its own level and ring time, over the knock of the mallet.
struct Partial {
    double ratio, level, ring; // ring: seconds to fall by 1/e
};

ItSample struck(const char *name, double hz, double seconds, const std::vector<Partial> &partials,
                double knock, double knock_hz, uint32_t seed)
{
    int n = frames(seconds, R);
    Buffer b(size_t(n), 0.0f);
    for (const Partial &p : partials) {
        if (hz * p.ratio > R * 0.45)
            continue;
        double w = TWO_PI * hz * p.ratio / R;
        for (int i = 0; i < n; i++)
            b[size_t(i)] += float(p.level * std::exp(-double(i) / R / p.ring) * std::sin(w * i));
    }
    Noise noise(seed);
    OnePole lp1, lp2;
    for (int i = 0; i < n; i++) {
        double t = double(i) / R;
        double k = lp2.lowpass(lp1.lowpass(noise.next(), knock_hz, R), knock_hz, R);
        b[size_t(i)] += float(knock * k * std::exp(-t / 0.004));
        b[size_t(i)] *= float(std::min(1.0, t / 0.0008));
    }
    fade_out(b, 0.08, R);
    return to_sample(name, b, hz);
}

// --- The funk band ---------------------------------------------------------

ItSample horn()
{
    const int period = 80; // 551 Hz, the middle of the horn's range
    const double f0 = double(R) / period;
    auto amp = [f0](int k, double t) {
        // The bell of a brass instrument: strong low harmonics, a bright blare
        // as the note speaks, then a warmer tone.
        double opening = std::exp(-t / 0.05);
        double cutoff = 1900.0 + 3200.0 * opening;
        return std::pow(k, -0.55) * gentle_lowpass(f0 * k, cutoff);
    };
    auto env = [](double t) {
        double attack = smoothstep(t / 0.03);
        return attack * (0.82 + 0.3 * std::exp(-t / 0.06));
    };
    return looped_tone("horn", period, 512, 0.25, 14, amp, env, {0, 1}, 21);
}

ItSample marimba()
{
    return struck("marimba", 2 * MIDDLE_C_HZ, 1.3,
                  {{1.0, 1.0, 0.45}, {4.0, 0.35, 0.09}, {9.2, 0.12, 0.025}, {2.0, 0.05, 0.2}}, 0.6, 900.0, 22);
}

// A plucked string heard at a pickup near one end: every harmonic, those with
// a node at the pickup weakened, the high ones dying first.
ItSample clav()
{
    return decaying_tone(
        "clav", MIDDLE_C_HZ, 0.55,
        [](int k, double t) {
            double pickup = std::fabs(std::sin(PI * k * 0.13));
            return pickup / std::pow(k, 0.7) * std::exp(-t * (5.0 + 0.9 * k));
        },
        30);
}

ItSample finger_bass()
{
    const double hz = 110.0; // A2
    return decaying_tone(
        "finger bass", hz, 1.6,
        [](int k, double t) {
            // A round fundamental and a growl in the middle that dies first.
            double level = k == 1 ? 1.0 : 0.9 / std::pow(k, 0.9);
            return level * std::exp(-t * (0.9 + 0.8 * (k - 1)));
        },
        36);
}

Buffer band_kick()
{
    int n = frames(0.4, R);
    Buffer b(static_cast<size_t>(n));
    Phase ph;
    Noise noise(31);
    Svf beater;
    for (int i = 0; i < n; i++) {
        double t = double(i) / R;
        double hz = 56.0 + 70.0 * std::exp(-t / 0.025);
        double body = std::sin(TWO_PI * ph.step(hz, R)) * std::exp(-t / 0.2);
        beater.run(noise.next(), 3000.0, 1.0, R);
        double click = beater.band * std::exp(-t / 0.003) * 0.9;
        b[size_t(i)] = float((body + click) * std::min(1.0, t / 0.0007));
    }
    fade_out(b, 0.05, R);
    return b;
}

Buffer band_snare()
{
    int n = frames(0.32, R);
    Buffer b(static_cast<size_t>(n));
    Phase head, shell, rim;
    Noise noise(32);
    Svf wires;
    for (int i = 0; i < n; i++) {
        double t = double(i) / R;
        double tone = (std::sin(TWO_PI * head.step(205.0, R)) + 0.5 * std::sin(TWO_PI * shell.step(345.0, R))) *
                      std::exp(-t / 0.05);
        double crack = std::sin(TWO_PI * rim.step(1650.0, R)) * std::exp(-t / 0.006);
        wires.run(noise.next(), 5200.0, 0.5, R);
        double rattle = (wires.band + 0.5 * wires.high) * std::exp(-t / 0.11);
        b[size_t(i)] = float((tone * 0.55 + crack * 0.45 + rattle) * std::min(1.0, t / 0.0005));
    }
    fade_out(b, 0.04, R);
    return b;
}

// A hi-hat of real cymbals: mostly filtered noise, a little ring.
Buffer band_hat(double decay, double length, uint32_t seed)
{
    int n = frames(length, R);
    Buffer b(static_cast<size_t>(n));
    Noise noise(seed);
    Svf hp;
    const double metal[4] = {3271.0, 4513.0, 6173.0, 7919.0};
    Phase ph[4];
    for (int i = 0; i < n; i++) {
        double t = double(i) / R;
        double m = 0;
        for (int k = 0; k < 4; k++)
            m += std::sin(TWO_PI * ph[k].step(metal[k], R));
        hp.run(noise.next() + m * 0.05, 8500.0, 0.7, R);
        b[size_t(i)] = float((hp.high + 0.3 * hp.band) * std::min(1.0, t / 0.0004) * std::exp(-t / decay));
    }
    fade_out(b, length * 0.25, R);
    return b;
}

// Jingles in a frame: a cluster of small bright rings, struck twice in quick
// succession as the frame shakes.
Buffer tambourine()
{
    int n = frames(0.3, R);
    Buffer b(size_t(n), 0.0f);
    Noise noise(33);
    const double rings[6] = {5130.0, 6270.0, 7040.0, 8330.0, 9180.0, 10450.0};
    for (int hit = 0; hit < 2; hit++) {
        double at = hit * 0.018, level = hit ? 0.55 : 1.0;
        Svf shimmer;
        for (int i = frames(at, R); i < n; i++) {
            double t = double(i) / R - at;
            double v = 0;
            for (int k = 0; k < 6; k++)
                v += std::sin(TWO_PI * rings[k] * t + k) * std::exp(-t / (0.05 + 0.01 * k));
            shimmer.run(noise.next(), 9000.0, 1.2, R);
            v = v * 0.15 + shimmer.band * std::exp(-t / 0.06);
            b[size_t(i)] += float(v * level * std::min(1.0, t / 0.0005));
        }
    }
    fade_out(b, 0.08, R);
    return b;
}

// --- The synthesisers ------------------------------------------------------

ItSample synth_pluck()
{
    const double hz = 2 * MIDDLE_C_HZ;
    return decaying_tone(
        "synth pluck", hz, 0.7,
        [hz](int k, double t) {
            double cutoff = 700.0 + 6500.0 * std::exp(-t / 0.06);
            return gentle_lowpass(hz * k, cutoff) / k * std::exp(-t / 0.28);
        },
        16);
}

// Hands clapped by a few people not quite together, in a small room.
Buffer clap()
{
    int n = frames(0.35, R);
    Buffer b(size_t(n), 0.0f);
    Noise noise(41);
    Svf body;
    const double hits[4] = {0.0, 0.008, 0.017, 0.027};
    for (int i = 0; i < n; i++) {
        double t = double(i) / R;
        double env = 0;
        for (double h : hits)
            if (t >= h)
                env = std::max(env, std::exp(-(t - h) / 0.004));
        env = std::max(env, t >= hits[3] ? 0.45 * std::exp(-(t - hits[3]) / 0.11) : 0.0);
        body.run(noise.next(), 1300.0, 0.9, R);
        b[size_t(i)] = float((body.band + 0.25 * body.high) * env);
    }
    fade_out(b, 0.05, R);
    return b;
}

Buffer ride()
{
    int n = frames(1.3, R);
    Buffer b(size_t(n), 0.0f);
    Noise noise(42);
    Svf hp;
    const double bell_hz = 523.0; // the bell of the cymbal and its overtones
    const Partial bell[6] = {{1.0, 0.5, 0.5},   {2.273, 0.6, 0.6}, {4.495, 0.45, 0.45},
                             {7.585, 0.3, 0.3}, {10.92, 0.25, 0.2}, {14.21, 0.2, 0.15}};
    for (int i = 0; i < n; i++) {
        double t = double(i) / R;
        double v = 0;
        for (const Partial &p : bell)
            v += p.level * std::sin(TWO_PI * bell_hz * p.ratio * t) * std::exp(-t / p.ring);
        hp.run(noise.next(), 6000.0, 0.7, R);
        v = v * 0.35 + (hp.high + hp.band * 0.3) * (0.7 * std::exp(-t / 0.02) + 0.25 * std::exp(-t / 0.4));
        b[size_t(i)] = float(v * std::min(1.0, t / 0.0005));
    }
    fade_out(b, 0.3, R);
    return b;
}

// --- The menus' group ------------------------------------------------------

ItSample glockenspiel()
{
    // Bars tuned like a bell lyra's: the first overtone a twelfth up, the
    // higher ones left where a steel bar puts them, ringing only briefly.
    return struck("glockenspiel", 4 * MIDDLE_C_HZ, 2.0,
                  {{1.0, 1.0, 0.9}, {3.0, 0.5, 0.35}, {5.40, 0.3, 0.1}, {8.93, 0.15, 0.04}}, 0.35, 4000.0, 51);
}

ItSample vibes()
{
    ItSample s = struck("vibes", 2 * MIDDLE_C_HZ, 2.4, {{1.0, 1.0, 1.3}, {4.0, 0.3, 0.35}, {10.0, 0.1, 0.06}},
                        0.3, 1500.0, 52);
    // The motor's discs open and close the resonators: a slow swell and ebb.
    for (size_t i = 0; i < s.data.size(); i++) {
        double t = double(i) / R;
        double tremolo = 0.78 + 0.22 * std::cos(TWO_PI * 5.0 * t);
        s.data[i] = int16_t(std::lround(s.data[i] * tremolo));
    }
    return s;
}

// A nylon string: a Karplus-Strong loop whose averaging filter darkens the
// tone as it rings. The string starts drawn aside by a fingertip a fifth of
// the way along (a triangle, whose harmonics fall off fast: a soft, round
// attack), with a breath of noise for the touch of the nail.
ItSample guitar()
{
    const int period = 169; // 260.9 Hz, near middle C
    const double hz = double(R) / (period + 0.5); // the averaging filter adds half a sample
    int n = frames(2.2, R);
    Buffer b(static_cast<size_t>(n), 0.0f);
    std::vector<double> line(static_cast<size_t>(period));
    Noise noise(53);
    OnePole soft;
    const int apex = period / 5;
    double mean = 0;
    for (int i = 0; i < period; i++) {
        double shape = i < apex ? double(i) / apex : double(period - i) / (period - apex);
        line[size_t(i)] = shape + 0.04 * soft.lowpass(noise.next(), 3000.0, R);
        mean += line[size_t(i)] / period;
    }
    for (double &v : line)
        v -= mean;
    // The flesh of the fingertip rounds the corner.
    std::vector<double> round(line.size());
    for (int i = 0; i < period; i++)
        round[size_t(i)] = 0.25 * line[size_t((i + period - 1) % period)] + 0.5 * line[size_t(i)] +
                           0.25 * line[size_t((i + 1) % period)];
    line = round;
    double previous = 0;
    for (int i = 0; i < n; i++) {
        size_t k = size_t(i % period);
        double v = line[k];
        double next = 0.5 * (v + previous) * 0.9985;
        previous = v;
        line[k] = next;
        b[size_t(i)] = float(v);
    }
    fade_in(b, 0.002, R);
    fade_out(b, 0.3, R);
    return to_sample("guitar", b, hz);
}

ItSample air_pad()
{
    const int period = 128; // 344.5 Hz
    const double f0 = double(R) / period;
    return looped_tone(
        "air pad", period, 256, 0.4, 22,
        [f0](int k, double) { return gentle_lowpass(f0 * k, 7000.0) / std::pow(k, 0.65); },
        [](double t) { return smoothstep(t / 0.35); }, {-1, 0, 1, 2}, 54);
}

ItSample upright()
{
    const double hz = 110.0;
    ItSample s = decaying_tone(
        "upright", hz, 1.4,
        [](int k, double t) {
            double level = k == 1 ? 1.0 : 0.7 / std::pow(k, 1.2);
            return level * std::exp(-t * (1.6 + 1.0 * (k - 1)));
        },
        24);
    return s;
}

Buffer soft_kick()
{
    int n = frames(0.3, R);
    Buffer b(static_cast<size_t>(n));
    Phase ph;
    for (int i = 0; i < n; i++) {
        double t = double(i) / R;
        double hz = 62.0 + 40.0 * std::exp(-t / 0.02);
        b[size_t(i)] = float(std::sin(TWO_PI * ph.step(hz, R)) * std::exp(-t / 0.13) * smoothstep(t / 0.003));
    }
    fade_out(b, 0.05, R);
    return b;
}

// Seeds in a gourd: a swish that swells and falls, all in the highs.
Buffer shaker()
{
    int n = frames(0.14, R);
    Buffer b(static_cast<size_t>(n));
    Noise noise(55);
    Svf grains;
    for (int i = 0; i < n; i++) {
        double t = double(i) / R;
        grains.run(noise.next(), 7500.0, 1.1, R);
        double env = smoothstep(t / 0.018) * std::exp(-std::max(0.0, t - 0.018) / 0.035);
        b[size_t(i)] = float((grains.band + 0.4 * grains.high) * env);
    }
    fade_out(b, 0.03, R);
    return b;
}

// Small tubes knocking together in a breeze: bright bell tones, one after
// another, ringing over each other.
Buffer chimes()
{
    int n = frames(2.6, R);
    Buffer b(size_t(n), 0.0f);
    const double notes[7] = {86, 93, 89, 96, 91, 98, 94}; // MIDI
    for (int k = 0; k < 7; k++) {
        double at = k * 0.17 + 0.02 * (k % 3);
        double hz = midi_hz(notes[k]);
        double level = 1.0 - 0.08 * k;
        for (int i = frames(at, R); i < n; i++) {
            double t = double(i) / R - at;
            double v = std::sin(TWO_PI * hz * t) * std::exp(-t / 0.7) +
                       0.4 * std::sin(TWO_PI * hz * 2.76 * t) * std::exp(-t / 0.2);
            b[size_t(i)] += float(v * level * std::min(1.0, t / 0.0005));
        }
    }
    fade_out(b, 0.5, R);
    return b;
}

} // namespace

ItSample make_instrument(Instrument instrument)
{
    switch (instrument) {
    case INS_HORN:
        return horn();
    case INS_MARIMBA:
        return marimba();
    case INS_CLAV:
        return clav();
    case INS_FINGER_BASS:
        return finger_bass();
    case INS_BAND_KICK:
        return drum("band kick", band_kick());
    case INS_BAND_SNARE:
        return drum("band snare", band_snare());
    case INS_BAND_HAT:
        return drum("band hat", band_hat(0.03, 0.12, 34));
    case INS_BAND_OPEN_HAT:
        return drum("band open hat", band_hat(0.22, 0.5, 35));
    case INS_TAMBOURINE:
        return drum("tambourine", tambourine());
    case INS_SPLASH:
        return drum("splash", render_cymbal(1.1, R, 36));
    case INS_LEAD:
        return lead();
    case INS_SYNTH_PLUCK:
        return synth_pluck();
    case INS_PAD:
        return pad();
    case INS_BASS:
        return bass();
    case INS_KICK:
        return drum("kick", render_kick(1.0, R));
    case INS_CLAP:
        return drum("clap", clap());
    case INS_HAT:
        return drum("hat", hat(0.018, 0.08, 555));
    case INS_OPEN_HAT:
        return drum("open hat", hat(0.13, 0.4, 556));
    case INS_RIDE:
        return drum("ride", ride());
    case INS_CRASH:
        return drum("crash", render_cymbal(1.8, R, 557));
    case INS_GLOCKENSPIEL:
        return glockenspiel();
    case INS_VIBES:
        return vibes();
    case INS_GUITAR:
        return guitar();
    case INS_AIR_PAD:
        return air_pad();
    case INS_UPRIGHT:
        return upright();
    case INS_SOFT_KICK:
        return drum("soft kick", soft_kick());
    case INS_BRUSH:
        return drum("brush", brush());
    case INS_SHAKER:
        return drum("shaker", shaker());
    case INS_CHIMES:
        return drum("chimes", chimes());
    case INSTRUMENT_COUNT:
        break;
    }
    return {};
}
