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

ItSample flute()
{
    const int period = 64;
    const int begin = frames(0.2, R);
    ItSample s = looped_tone(
        "flute", period, 512, 0.2, 4,
        [](int k, double) {
            const double h[5] = {0, 1.0, 0.22, 0.08, 0.03};
            return h[k];
        },
        [](double t) { return smoothstep(t / 0.04); }, {0, 1}, 12);
    // Breath in the attack only, gone before the loop begins.
    Noise noise(13);
    Svf breath;
    for (int i = 0; i < begin; i++) {
        double t = double(i) / R;
        breath.run(noise.next(), 1400.0, 1.5, R);
        double air = breath.band * 0.35 * std::sin(PI * std::min(1.0, t / 0.15));
        if (t >= 0.15)
            air = 0;
        int v = s.data[size_t(i)] + int(std::lround(air * 32767.0 * 0.3));
        s.data[size_t(i)] = int16_t(std::clamp(v, -32767, 32767));
    }
    return s;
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

ItSample pluck()
{
    return decaying_tone(
        "pluck", 2 * MIDDLE_C_HZ, 1.0,
        [](int k, double t) { return std::exp(-t * (2.5 + 1.6 * k)) / std::pow(k, 1.2); }, 11);
}

ItSample stab()
{
    return decaying_tone(
        "stab", 2 * MIDDLE_C_HZ, 0.45,
        [](int k, double t) {
            double bars = 0;
            switch (k) {
            case 1: bars = 1.0; break;
            case 2: bars = 0.7; break;
            case 3: bars = 0.5 + 0.6 * std::exp(-t / 0.05); break; // percussion
            case 4: bars = 0.35; break;
            case 6: bars = 0.2; break;
            case 8: bars = 0.12; break;
            }
            return bars * std::exp(-t / 0.14);
        },
        8);
}

ItSample epiano()
{
    const double hz = 2 * MIDDLE_C_HZ;
    int n = frames(1.8, R);
    Buffer b(static_cast<size_t>(n));
    Phase car, mod, tine;
    for (int i = 0; i < n; i++) {
        double t = double(i) / R;
        double index = 1.6 * std::exp(-t / 0.35) + 0.3;
        double m = std::sin(TWO_PI * mod.step(hz, R));
        double v = std::sin(TWO_PI * car.step(hz, R) + index * m);
        v += 0.15 * std::sin(TWO_PI * tine.step(hz * 7.0, R)) * std::exp(-t / 0.03);
        b[size_t(i)] = float(v * std::min(1.0, t / 0.002) * std::exp(-t / 0.7));
    }
    fade_out(b, 0.2, R);
    return to_sample("epiano", b, hz);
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

} // namespace

ItSample make_instrument(Instrument instrument)
{
    switch (instrument) {
    case INS_LEAD:
        return lead();
    case INS_FLUTE:
        return flute();
    case INS_PLUCK:
        return pluck();
    case INS_STAB:
        return stab();
    case INS_PAD:
        return pad();
    case INS_EPIANO:
        return epiano();
    case INS_BASS:
        return bass();
    case INS_KICK:
        return drum("kick", render_kick(1.0, R));
    case INS_SNARE:
        return drum("snare", render_snare(1.0, R, 4321));
    case INS_BRUSH:
        return drum("brush", brush());
    case INS_HAT:
        return drum("hat", hat(0.018, 0.08, 555));
    case INS_OPEN_HAT:
        return drum("open hat", hat(0.13, 0.4, 556));
    case INS_CRASH:
        return drum("crash", render_cymbal(1.8, R, 557));
    case INSTRUMENT_COUNT:
        break;
    }
    return {};
}
