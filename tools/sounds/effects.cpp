#include "effects.h"

#include "loudness.h"
#include "mix.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace synth;

namespace {

constexpr int R = EFFECT_RATE;

Buffer silence(double seconds, int rate = R)
{
    return Buffer(size_t(frames(seconds, rate)), 0.0f);
}

// Every one-shot effect starts and ends in silence (no click either way).
// make_effects brings it to the loudness of its class afterwards.
Buffer finish(Buffer b, int rate = R)
{
    fade_in(b, 0.002, rate);
    fade_out(b, 0.012, rate);
    normalize(b, 0.5);
    return b;
}

// --- The painter ---------------------------------------------------------

// A soft footfall: a low thump under a short scuff of the sole.
Buffer footstep(double thump_hz, double scuff_hz, uint32_t seed)
{
    Buffer b = silence(0.075);
    Noise noise(seed);
    Svf scuff;
    Phase ph;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double soft_attack = std::min(1.0, t / 0.0015);
        double thump = std::sin(TWO_PI * ph.step(thump_hz * (1.0 + 0.3 * std::exp(-t / 0.01)), R)) *
                       std::exp(-t / 0.02);
        scuff.run(noise.next(), scuff_hz, 0.7, R);
        double grit = scuff.low * std::exp(-t / 0.014) * 0.9;
        b[i] = float((thump + grit) * soft_attack);
    }
    return finish(b);
}

// The knees bend: a short downward "boop", long enough (over 8 ticks) that the
// intro's creature, which rewinds it every 8 ticks, is heard calling again.
Buffer crouch()
{
    Buffer b = silence(0.22);
    Phase ph;
    Noise noise(31);
    Svf air;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double hz = 240.0 + 300.0 * std::exp(-t / 0.06);
        double tone = std::sin(TWO_PI * ph.step(hz, R));
        tone += 0.25 * std::sin(2.0 * TWO_PI * ph.p);
        air.run(noise.next(), 1400.0, 1.2, R);
        double amp = std::min(1.0, t / 0.004) * std::exp(-t / 0.07);
        b[i] = float(tone * amp + air.band * 0.15 * std::exp(-t / 0.03));
    }
    return finish(b);
}

// Take-off: a rising square sweep, over well before the jump's second sound.
Buffer jump()
{
    Buffer b = silence(0.3);
    Phase ph;
    OnePole lp;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double hz = 260.0 * std::pow(3.0, std::min(t / 0.22, 1.0));
        double v = lp.lowpass(square_blep(ph.step(hz, R), hz / R, 0.5), 2400.0, R);
        double amp = std::min(1.0, t / 0.005) * std::exp(-t / 0.12);
        b[i] = float(v * amp);
    }
    return finish(b);
}

// A flyer grabs the painter: wing beats and a squawk that bends down.
Buffer caught()
{
    Buffer b = silence(0.55);
    Noise noise(404);
    Svf wings;
    Phase car, mod, flap;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double beat = 0.5 + 0.5 * std::sin(TWO_PI * flap.step(16.0, R));
        wings.run(noise.next(), 1100.0, 1.5, R);
        double whoosh = wings.band * beat * beat * std::exp(-t / 0.3);
        double hz = 900.0 - 450.0 * t / 0.55;
        double m = std::sin(TWO_PI * mod.step(hz * 0.5, R)) * (2.0 + 1.5 * std::sin(TWO_PI * 22.0 * t));
        double squawk = std::sin(TWO_PI * car.step(hz, R) + m) * attack_decay(t, 0.01, 0.22);
        b[i] = float(whoosh * 1.2 + squawk * 0.5);
    }
    limit_peaks(b, 0.5, R);
    return finish(b);
}

// Struck by an enemy: a burst, then a sad falling "bwooow".
Buffer killed()
{
    Buffer b = silence(1.3);
    Noise noise(505);
    Svf burst;
    Phase ph;
    OnePole lp;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        burst.run(noise.next(), 300.0 + 5000.0 * std::exp(-t / 0.08), 0.8, R);
        double pow_ = burst.low * attack_decay(t, 0.002, 0.12);
        double hz = 90.0 + 560.0 * std::exp(-t / 0.35);
        hz *= 1.0 + 0.03 * std::sin(TWO_PI * 8.0 * t);
        double wail = lp.lowpass(square_blep(ph.step(hz, R), hz / R, 0.5), 1800.0, R);
        double wail_amp = smoothstep((t - 0.03) / 0.05) * std::exp(-t / 0.5);
        b[i] = float(pow_ * 0.9 + wail * wail_amp * 0.55);
    }
    return finish(b);
}

// Into a gap: a long falling whistle, then a faint plop far below.
Buffer fall()
{
    Buffer b = silence(1.9);
    Phase ph, plop_ph;
    Noise noise(606);
    Svf wind;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double hz = 180.0 + 1250.0 * std::exp(-t / 0.55);
        hz *= 1.0 + 0.012 * std::sin(TWO_PI * 6.0 * t);
        double whistle = std::sin(TWO_PI * ph.step(hz, R));
        wind.run(noise.next(), hz * 1.5, 3.0, R);
        double amp = std::min(1.0, t / 0.02) * ramp(t, 1.0, 1.0, 1.6, 0.0);
        double v = (whistle * 0.7 + wind.band * 0.5) * amp;
        double tp = t - 1.62;
        if (tp > 0) {
            double hzp = 160.0 + 240.0 * std::exp(-tp / 0.02);
            v += std::sin(TWO_PI * plop_ph.step(hzp, R)) * attack_decay(tp, 0.002, 0.05) * 0.35;
        }
        b[i] = float(v);
    }
    return finish(b);
}

// The trap floor: an electric zap with crackles.
Buffer trap()
{
    Buffer b = silence(1.1);
    Noise noise(707);
    Svf buzz_filter;
    Phase saw, hum;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double hz = 110.0 * (1.0 + 0.5 * std::exp(-t / 0.3));
        double buzz = saw_blep(saw.step(hz, R), hz / R) * (0.6 + 0.4 * std::sin(TWO_PI * hum.step(50.0, R)));
        double crackle = noise.uniform() < 0.02 ? noise.next() * 2.0 : noise.next() * 0.3;
        buzz_filter.run(buzz + crackle, 2500.0 * std::exp(-t / 0.6) + 300.0, 1.5, R);
        double amp = std::min(1.0, t / 0.003) * std::exp(-t / 0.35);
        b[i] = float((buzz_filter.low * 0.8 + buzz_filter.band * 0.5) * amp);
    }
    limit_peaks(b, 0.4, R);
    return finish(b);
}

// --- Jingles -------------------------------------------------------------

// The stage banner: "ta-ta-ta-taaa" on brass, a timpani stroke and a cymbal.
Buffer banner()
{
    Buffer b = silence(1.6);
    add_notes(b, VOICE_BRASS,
              {{0.00, 0.10, 67, 0.7}, {0.12, 0.10, 72, 0.75}, {0.24, 0.10, 76, 0.8}, {0.36, 0.80, 79, 1.0}},
              R);
    add_notes(b, VOICE_BRASS, {{0.36, 0.80, 64, 0.6}, {0.36, 0.80, 72, 0.6}}, R, 0.7);
    mix_into(b, render_timpani(43, 0.9, R), frames(0.36, R), 0.6);
    mix_into(b, render_cymbal(1.2, R, 808), frames(0.36, R), 0.25);
    b.resize(size_t(frames(1.6, R)));
    return finish(b);
}

// A stage is cleared: a fanfare that fills the wait before the next stage.
// Four bars at 150 beats a minute - the tune, its answer, arpeggios climbing
// through F and G, then A flat and B flat - land on C major at 5.6 s, and that
// chord is held under a timpani roll and dies away by 8.8 s, just before the
// next stage's banner (the wait is STAGE_CLEAR_TICKS, nine seconds).
constexpr double FANFARE_SECONDS = 8.8;
constexpr double FANFARE_CHORD_AT = 5.6;

Buffer stage_clear()
{
    const double q = 0.4, e = 0.2;
    Buffer b = silence(FANFARE_SECONDS + 1.0);
    std::vector<Note> tune;
    double t = 0;
    auto play = [&](double note, double len, double vel = 0.85) {
        tune.push_back({t, len * 0.92, note, vel});
        t += len;
    };
    // The tune and its answer.
    play(72, e), play(76, e), play(79, e), play(84, q), play(83, e), play(84, e), play(86, e);
    play(88, q), play(86, e), play(84, e), play(86, q), play(83, e), play(79, e);
    // Climbing through F and G.
    for (double n : {77.0, 81.0, 84.0, 89.0, 79.0, 83.0, 86.0, 91.0})
        play(n, e, 0.8);
    // A flat, B flat ... C.
    play(80, q, 0.9), play(82, q, 0.95);
    add_notes(b, VOICE_SQUARE, tune, R, 0.5);
    const double hold = FANFARE_SECONDS - FANFARE_CHORD_AT;
    add_notes(b, VOICE_SQUARE, {{FANFARE_CHORD_AT, hold, 84, 1.0}}, R, 0.5);
    add_notes(b, VOICE_BELL, {{FANFARE_CHORD_AT, 1.0, 96, 0.6}, {FANFARE_CHORD_AT + 0.4, 1.0, 91, 0.4}}, R, 0.25);

    std::vector<Note> chords;
    auto chord = [&](double at, double len, std::initializer_list<double> notes, double vel = 0.55) {
        for (double n : notes)
            chords.push_back({at, len, n, vel});
    };
    chord(0.0, 1.5, {60, 64, 67});
    chord(1.6, 0.75, {60, 65, 69});
    chord(2.4, 0.75, {62, 67, 71});
    chord(3.2, 0.75, {60, 65, 69});
    chord(4.0, 0.75, {62, 67, 71});
    chord(4.8, 0.38, {60, 63, 68}, 0.65);
    chord(5.2, 0.38, {62, 65, 70}, 0.7);
    chord(FANFARE_CHORD_AT, hold, {48, 55, 60, 64, 67, 72}, 0.7);
    add_notes(b, VOICE_BRASS, chords, R, 0.26);
    add_notes(b, VOICE_ORGAN, {{FANFARE_CHORD_AT, hold, 60, 0.5}, {FANFARE_CHORD_AT, hold, 64, 0.5},
                               {FANFARE_CHORD_AT, hold, 67, 0.5}},
              R, 0.12);
    std::vector<Note> bass;
    const double roots[14] = {48, 55, 48, 55, 53, 57, 55, 50, 53, 57, 55, 50, 44, 46};
    for (int k = 0; k < 14; k++)
        bass.push_back({k * q, 0.35, roots[k], 0.85});
    bass.push_back({FANFARE_CHORD_AT, hold, 36, 1.0});
    add_notes(b, VOICE_BASS, bass, R, 0.5);
    for (int beat = 0; beat < 14; beat++) {
        mix_into(b, render_kick(beat % 2 ? 0.6 : 0.9, R), frames(beat * q, R), 0.35);
        if (beat % 2)
            mix_into(b, render_snare(0.7, R, 900 + uint32_t(beat)), frames(beat * q, R), 0.2);
    }
    // A snare roll up to the chord, then the chord's downbeat.
    for (int k = 0; k < 8; k++)
        mix_into(b, render_snare(0.3 + 0.06 * k, R, 950 + uint32_t(k)), frames(4.8 + k * 0.1, R), 0.16);
    mix_into(b, render_kick(1.0, R), frames(FANFARE_CHORD_AT, R), 0.45);
    mix_into(b, render_cymbal(2.5, R, 901), frames(FANFARE_CHORD_AT, R), 0.25);
    mix_into(b, render_timpani(36, 1.2, R), frames(FANFARE_CHORD_AT, R), 0.5);
    // The timpani roll under the held chord, fading with it.
    for (int k = 0; k < 24; k++) {
        double at = FANFARE_CHORD_AT + 0.15 + k * 0.09;
        mix_into(b, render_timpani(36, 0.4, R), frames(at, R), 0.12 * std::exp(-k / 10.0));
    }
    b.resize(size_t(frames(FANFARE_SECONDS, R)));
    // The held chord dies away: a steady fall from half a second after it
    // lands, to silence at the very end.
    for (size_t i = 0; i < b.size(); i++) {
        double u = double(i) / R - (FANFARE_CHORD_AT + 0.5);
        if (u > 0)
            b[i] *= float(std::exp(-u / 0.9));
    }
    fade_out(b, 0.4, R);
    return finish(b);
}

// Game over: the trombone's falling "wah, wah, wah, waaah" down to A minor.
Buffer game_over()
{
    Buffer b = silence(3.3);
    const double beat = 0.48;
    const double melody[4] = {67, 66, 65, 64};
    const double bass[4] = {48, 47, 46, 45};
    for (int k = 0; k < 4; k++) {
        double len = k < 3 ? beat * 0.85 : 1.6;
        Buffer note = render_voice(VOICE_BRASS, melody[k], len, 0.8, R);
        if (k == 3) { // the last one wobbles as it fades
            for (size_t i = 0; i < note.size(); i++) {
                double t = double(i) / R;
                note[i] *= float(0.75 + 0.25 * std::cos(TWO_PI * 4.5 * t) * smoothstep((t - 0.2) / 0.3));
            }
        }
        mix_into(b, note, frames(k * beat, R), 0.6);
        mix_into(b, render_voice(VOICE_BASS, bass[k], len, 0.8, R), frames(k * beat, R), 0.45);
    }
    add_notes(b, VOICE_ORGAN, {{3 * beat, 1.5, 57, 0.5}, {3 * beat, 1.5, 60, 0.5}}, R, 0.25);
    mix_into(b, render_timpani(33, 1.2, R), frames(3 * beat, R), 0.5);
    b.resize(size_t(frames(3.3, R)));
    fade_out(b, 0.4, R);
    return finish(b);
}

// --- The house's devices -------------------------------------------------

// An eraser rubs paint away: a short rubbery squeak, soft enough to repeat.
Buffer eraser()
{
    Buffer b = silence(0.1);
    Noise noise(1111);
    Svf rub;
    Phase squeak;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        rub.run(noise.next(), 2200.0 + 600.0 * std::sin(TWO_PI * 30.0 * t), 3.0, R);
        double tone = std::sin(TWO_PI * squeak.step(1700.0 + 2500.0 * t, R)) * 0.35;
        double amp = smoothstep(t / 0.01) * std::exp(-t / 0.035);
        b[i] = float((rub.band * 1.4 + tone) * amp);
    }
    limit_peaks(b, 0.55, R);
    return finish(b);
}

// A bomb's fuse: a dry tick and a short sizzle.
Buffer fuse()
{
    Buffer b = silence(0.22);
    Noise noise(1212);
    Svf hiss;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double tick = std::sin(TWO_PI * 1500.0 * t) * std::exp(-t / 0.004);
        tick += std::sin(TWO_PI * 3100.0 * t) * std::exp(-t / 0.002) * 0.5;
        double spark = noise.uniform() < 0.05 ? noise.next() : noise.next() * 0.25;
        hiss.run(spark, 5500.0, 0.7, R);
        double sizzle = hiss.high * attack_decay(t - 0.01, 0.01, 0.06) * 0.8;
        b[i] = float(tick + sizzle);
    }
    limit_peaks(b, 0.4, R);
    return finish(b);
}

// The blast: a sharp crack, then a roar that closes from a hiss down to a
// rumble, driven hard so that it stays dense, over a deep boom and falling
// debris. The loudest sound of the game.
Buffer explosion()
{
    Buffer b = silence(1.7);
    Noise noise(1313);
    Svf roar, debris;
    OnePole rumble, crack_lp;
    Phase boom;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double crack = crack_lp.lowpass(noise.next(), 6000.0, R) * std::exp(-t / 0.006) * 3.0;
        roar.run(noise.next(), 220.0 + 7000.0 * std::exp(-t / 0.18), 0.8, R);
        double roar_v = std::tanh(2.5 * (roar.low + 0.35 * roar.band)) * attack_decay(t, 0.004, 0.45);
        double impulse = noise.uniform() < 0.006 * std::exp(-t / 0.5) ? noise.next() * 25.0 : 0.0;
        debris.run(impulse, 1400.0, 1.5, R);
        double r = rumble.lowpass(noise.next(), 140.0, R) * 6.0 * attack_decay(t, 0.01, 0.55);
        double low = std::sin(TWO_PI * boom.step(38.0 + 60.0 * std::exp(-t / 0.07), R)) * attack_decay(t, 0.004, 0.35);
        double v = crack + roar_v + debris.band * 0.35 + r * 0.5 + low * 0.8;
        b[i] = float(std::tanh(1.4 * v));
    }
    fade_out(b, 0.35, R);
    return finish(b);
}

// Fresh paint on a cell: a wet splat and a drop that falls in pitch, "splip".
// It may sound on every tick, so it is short and has no hard edge; its
// energy lies from 700 Hz to 4 kHz, where the stage tunes are busiest, so that
// it is heard through them.
Buffer paint()
{
    Buffer b = silence(0.065);
    Phase drop;
    Noise noise(1414);
    Svf splat;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double hz = 850.0 + 1500.0 * std::exp(-t / 0.012);
        double tone = std::sin(TWO_PI * drop.step(hz, R)) * smoothstep(t / 0.002) * std::exp(-t / 0.02);
        splat.run(noise.next(), 2600.0 - 1200.0 * std::min(1.0, t / 0.03), 1.2, R);
        double wet = splat.band * smoothstep(t / 0.003) * std::exp(-t / 0.012);
        b[i] = float(tone * 0.8 + wet * 1.4);
    }
    limit_peaks(b, 0.4, R);
    return finish(b);
}

// The freeze power-up and, looped, the effects-volume preview: icy sparkles
// over a breathing chord. Every partial completes whole cycles in the loop and
// every envelope repeats with it, so the last sample runs on into the first.
Buffer freeze()
{
    const int n = frames(FREEZE_LOOP_SECONDS, R);
    const double L = double(n) / R;
    Buffer b(static_cast<size_t>(n));
    // Whole hertz over a one-second loop: whole cycles.
    const double pings[8] = {1568, 2349, 1976, 2637, 3136, 2349, 1976, 1760};
    for (int i = 0; i < n; i++) {
        double t = double(i) / R;
        double breath = 0.8 - 0.2 * std::cos(TWO_PI * t / L); // lowest at the seam
        double pad = 0.30 * std::sin(TWO_PI * 784.0 * t) * (0.85 + 0.15 * std::sin(TWO_PI * 2.0 * t)) +
                     0.18 * std::sin(TWO_PI * 1175.0 * t) * (0.85 + 0.15 * std::cos(TWO_PI * 3.0 * t));
        double sparkle = 0;
        for (int k = 0; k < 8; k++) {
            double start = (k + 0.5) / 8.0 * L;
            double age = t - start;
            if (age < 0)
                age += L; // the tail of the previous turn of the loop
            double env = std::min(1.0, age / 0.003) * std::exp(-age / 0.09);
            sparkle += std::sin(TWO_PI * pings[k] * t) * env;
        }
        b[size_t(i)] = float((pad + sparkle * 0.3) * breath);
    }
    normalize(b, 0.7);
    return b;
}

// The lift's motor: a filtered saw and its whine, pitch following `hz(t)`.
template <typename Pitch, typename Level>
void motor(Buffer &b, double from, double to, Pitch hz, Level level, uint32_t seed)
{
    Phase saw, whine;
    Svf body;
    Noise noise(seed);
    for (int i = frames(from, R); i < frames(to, R) && i < int(b.size()); i++) {
        double t = double(i) / R;
        double f = hz(t);
        double v = saw_blep(saw.step(f, R), f / R) + noise.next() * 0.1;
        body.run(v, 900.0, 0.9, R);
        double w = std::sin(TWO_PI * whine.step(f * 9.0, R)) * 0.12;
        b[size_t(i)] += float((body.low + w) * level(t));
    }
}

// A door or a car comes to rest: a thunk.
void thunk(Buffer &b, double at, double gain, uint32_t seed)
{
    Noise noise(seed);
    OnePole lp;
    Phase ph;
    for (int i = frames(at, R); i < int(b.size()); i++) {
        double t = double(i) / R - at;
        if (t > 0.25)
            break;
        double v = std::sin(TWO_PI * ph.step(70.0 + 60.0 * std::exp(-t / 0.02), R)) * std::exp(-t / 0.06);
        v += lp.lowpass(noise.next(), 700.0, R) * std::exp(-t / 0.02) * 2.0;
        b[size_t(i)] += float(v * gain);
    }
}

// The empty lift comes up to the pad.
Buffer lift_1()
{
    Buffer b = silence(0.42);
    motor(
        b, 0.0, 0.42, [](double t) { return 60.0 + 50.0 * std::min(t / 0.3, 1.0); },
        [](double t) { return smoothstep(t / 0.1) * ramp(t, 0.25, 1.0, 0.42, 0.2); }, 1616);
    return finish(b);
}

// The doors shut, the lift leaves, travels and arrives at the other pad.
Buffer lift_2()
{
    Buffer b = silence(1.6);
    thunk(b, 0.1, 1.0, 1717);
    motor(
        b, 0.15, 1.6,
        [](double t) { return 70.0 + 45.0 * std::sin(PI * std::clamp((t - 0.15) / 1.3, 0.0, 1.0)); },
        [](double t) { return smoothstep((t - 0.15) / 0.15) * ramp(t, 1.3, 0.7, 1.6, 0.0) * 0.7; }, 1718);
    thunk(b, 1.42, 0.6, 1719);
    limit_peaks(b, 0.5, R);
    return finish(b);
}

// The lift opens at the target: a chime and the doors sliding back.
Buffer lift_3()
{
    Buffer b = silence(0.55);
    add_notes(b, VOICE_BELL, {{0.0, 0.3, 88, 0.6}, {0.0, 0.3, 76, 0.4}}, R, 0.5);
    Noise noise(1818);
    Svf slide;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        slide.run(noise.next(), 700.0 + 500.0 * t, 1.0, R);
        b[i] += float(slide.band * std::sin(PI * std::clamp((t - 0.05) / 0.4, 0.0, 1.0)) * 0.5);
    }
    b.resize(size_t(frames(0.55, R)));
    fade_out(b, 0.12, R);
    return finish(b);
}

// A stone block scrapes over the floor; the game stops it when the block
// stops. It runs at a steady level for longer than the longest ride a block
// makes in any stage (ten gap cells, 24 ticks each: 4.8 s) and only then
// fades.
constexpr double BLOCK_SLIDE_STEADY = 5.6, BLOCK_SLIDE_SECONDS = 6.2;

Buffer block_slide()
{
    Buffer b = silence(BLOCK_SLIDE_SECONDS);
    Noise noise(1919), grain_noise(1920);
    Svf scrape, grit_filter;
    OnePole grain, rumble;
    Phase judder;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        // The stone catches and slips on the floor's grain, about 12 times a
        // second, never quite in a pattern.
        double g = 0.6 + 0.8 * std::fabs(grain.lowpass(grain_noise.next(), 25.0, R)) * 4.0;
        double catches = 0.85 + 0.15 * std::sin(TWO_PI * judder.step(11.0 + 3.0 * std::sin(TWO_PI * 0.7 * t), R));
        double n = noise.next();
        scrape.run(n, 480.0, 1.4, R);
        grit_filter.run(n, 2300.0, 2.0, R);
        double low = rumble.lowpass(noise.next(), 90.0, R) * 5.0;
        double amp = smoothstep(t / 0.04) * ramp(t, BLOCK_SLIDE_STEADY, 1.0, BLOCK_SLIDE_SECONDS, 0.0);
        b[i] = float((scrape.band * g * catches + grit_filter.band * 0.25 * g + low * 0.5) * amp);
    }
    return finish(b);
}

// The block comes to rest: a heavy thud.
Buffer block_stop()
{
    Buffer b = silence(0.35);
    thunk(b, 0.0, 1.0, 2020);
    Phase clack;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        b[i] += float(std::sin(TWO_PI * clack.step(310.0, R)) * std::exp(-t / 0.015) * 0.3);
    }
    limit_peaks(b, 0.4, R);
    return finish(b);
}

// The trap switch: a double click and an electric hum that rises or dies.
Buffer trap_switch()
{
    Buffer b = silence(0.36);
    Phase saw;
    Svf hum;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double click = std::sin(TWO_PI * 2400.0 * t) * std::exp(-t / 0.002);
        double t2 = t - 0.05;
        if (t2 > 0)
            click += std::sin(TWO_PI * 1800.0 * t2) * std::exp(-t2 / 0.003) * 0.8;
        double f = 100.0 + 100.0 * smoothstep((t - 0.06) / 0.2);
        hum.run(saw_blep(saw.step(f, R), f / R), f * 4.0, 2.0, R);
        double amp = smoothstep((t - 0.05) / 0.05) * ramp(t, 0.22, 1.0, 0.36, 0.0);
        b[i] = float(click * 0.7 + hum.band * amp * 0.8);
    }
    return finish(b);
}

// --- Pick-ups: each has its own colour -----------------------------------

// An extra life: a quick climbing arpeggio that rings out on top.
Buffer extra_life()
{
    Buffer b = silence(1.0);
    const double notes[6] = {72, 76, 79, 84, 88, 91};
    for (int k = 0; k < 6; k++)
        add_notes(b, VOICE_SQUARE, {{k * 0.07, 0.07, notes[k], 0.8}}, R, 0.6);
    add_notes(b, VOICE_BELL, {{0.42, 0.45, 96, 0.7}, {0.42, 0.45, 84, 0.5}}, R, 0.4);
    b.resize(size_t(frames(1.0, R)));
    fade_out(b, 0.2, R);
    return finish(b);
}

// The shield: a swelling chord whose filter opens, "vwooom".
Buffer shield()
{
    Buffer b = silence(0.8);
    const double chord[3] = {60, 67, 72};
    Phase ph[6];
    Svf filter;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double v = 0;
        for (int k = 0; k < 6; k++) {
            double hz = midi_hz(chord[k % 3]) * (k < 3 ? 0.997 : 1.003);
            v += saw_blep(ph[k].step(hz, R), hz / R);
        }
        filter.run(v / 6.0, 300.0 + 3700.0 * smoothstep(t / 0.45), 3.0, R);
        double amp = smoothstep(t / 0.06) * ramp(t, 0.45, 1.0, 0.8, 0.0);
        b[i] = float(filter.low * amp);
    }
    return finish(b);
}

// A bonus: the two-note ring of a coin.
Buffer bonus()
{
    Buffer b = silence(0.45);
    Phase ph;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double hz = t < 0.07 ? midi_hz(83) : midi_hz(88);
        double v = square_blep(ph.step(hz, R), hz / R, 0.5);
        double amp = t < 0.07 ? 0.8 : 0.9 * std::exp(-(t - 0.07) / 0.13);
        b[i] = float(v * amp * std::min(1.0, t / 0.002));
    }
    return finish(b);
}

// A letter: two bright bell strokes a fifth apart.
Buffer letter()
{
    Buffer b = silence(0.7);
    add_notes(b, VOICE_BELL, {{0.0, 0.15, 81, 0.8}, {0.12, 0.4, 88, 0.9}}, R);
    b.resize(size_t(frames(0.7, R)));
    fade_out(b, 0.2, R);
    return finish(b);
}

// A hunted enemy is destroyed: a falling zap and a puff of smoke.
Buffer enemy_destroyed()
{
    Buffer b = silence(0.45);
    Phase ph;
    Noise noise(2626);
    Svf puff;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        double hz = 150.0 + 1100.0 * std::exp(-t / 0.07);
        double zap = square_blep(ph.step(hz, R), hz / R, 0.3) * attack_decay(t, 0.002, 0.1);
        puff.run(noise.next(), 3000.0 * std::exp(-t / 0.15) + 200.0, 0.8, R);
        double smoke = puff.low * attack_decay(t - 0.03, 0.02, 0.12);
        b[i] = float(zap * 0.5 + smoke * 0.9);
    }
    return finish(b);
}

// --- The intro -----------------------------------------------------------

// The title: a harp sweeps up, brass answers "ta-daaa" over a held C major
// chord with timpani and cymbal, bells sparkle, and it all rings out by 5.5 s.
Buffer intro_title()
{
    Buffer b = silence(5.6);
    const double sweep[11] = {60, 64, 67, 71, 74, 76, 79, 83, 86, 88, 91};
    for (int k = 0; k < 11; k++)
        add_notes(b, VOICE_PLUCK, {{k * 0.09, 0.8, sweep[k], 0.7}}, R, 0.5);
    add_notes(b, VOICE_BRASS,
              {{1.05, 0.14, 67, 0.8}, {1.25, 0.45, 72, 0.85}, {1.75, 0.3, 76, 0.9}, {2.1, 2.2, 79, 1.0}}, R, 0.55);
    std::vector<Note> chord;
    for (double n : {48.0, 55.0, 60.0, 64.0, 67.0})
        chord.push_back({2.1, 2.2, n, 0.6});
    add_notes(b, VOICE_BRASS, chord, R, 0.22);
    add_notes(b, VOICE_ORGAN, {{1.25, 3.0, 60, 0.4}, {1.25, 3.0, 64, 0.4}, {1.25, 3.0, 67, 0.4}}, R, 0.12);
    for (int k = 0; k < 8; k++)
        mix_into(b, render_timpani(43, 0.25, R), frames(1.6 + k * 0.06, R), 0.15 + k * 0.03);
    mix_into(b, render_timpani(36, 1.5, R), frames(2.1, R), 0.6);
    mix_into(b, render_cymbal(2.5, R, 2727), frames(2.1, R), 0.3);
    const double sparkle[6] = {91, 96, 88, 93, 100, 96};
    for (int k = 0; k < 6; k++)
        add_notes(b, VOICE_BELL, {{2.4 + k * 0.3, 0.3, sparkle[k], 0.5}}, R, 0.18);
    b.resize(size_t(frames(5.5, R)));
    fade_out(b, 1.0, R);
    return finish(b);
}

// The painter lands: a thump and a small bounce.
Buffer intro_land()
{
    Buffer b = silence(0.45);
    thunk(b, 0.0, 1.0, 2828);
    thunk(b, 0.16, 0.35, 2829);
    Phase spring;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / R;
        b[i] += float(std::sin(TWO_PI * spring.step(220.0 + 90.0 * std::sin(TWO_PI * 12.0 * t), R)) *
                      attack_decay(t, 0.005, 0.09) * 0.25);
    }
    return finish(b);
}

// The chase: a frantic climbing figure over a galloping bass and the rumble of
// many small feet.
Buffer intro_chase()
{
    const double s = 60.0 / 170.0 / 4.0; // a sixteenth at 170 beats a minute
    Buffer b = silence(3.3);
    const double figure[32] = {57, 64, 57, 64, 58, 64, 58, 64, 59, 64, 59, 64, 60, 64, 60, 64,
                               61, 64, 61, 64, 62, 65, 62, 65, 63, 66, 63, 66, 64, 68, 71, 76};
    std::vector<Note> lead;
    for (int k = 0; k < 32; k++)
        lead.push_back({k * s, k == 31 ? 0.45 : s * 0.8, figure[k] + 12, k % 4 == 0 ? 0.9 : 0.7});
    add_notes(b, VOICE_SQUARE, lead, R, 0.4);
    std::vector<Note> bass;
    for (int k = 0; k < 16; k++)
        bass.push_back({k * 2 * s, s * 1.6, k < 15 ? (k % 2 ? 52.0 : 45.0) : 40.0, 0.9});
    add_notes(b, VOICE_BASS, bass, R, 0.45);
    Noise feet(2929);
    for (int k = 0; k < 80; k++) {
        double at = feet.uniform() * 3.0;
        Buffer step = render_kick(0.3 + 0.3 * feet.uniform(), R);
        step.resize(size_t(frames(0.06, R)));
        fade_out(step, 0.02, R);
        mix_into(b, step, frames(at, R), 0.25);
    }
    for (int k = 0; k < 32; k++)
        if (k % 2)
            mix_into(b, render_snare(0.25, R, 3000 + uint32_t(k)), frames(k * s, R), 0.12);
    b.resize(size_t(frames(3.3, R)));
    fade_out(b, 0.3, R);
    return finish(b);
}

// The special creature's call, made for 17000 Hz: "wa-wa-woo-eep", a buzzing
// voice through a moving mouth (two formants).
Buffer intro_creature()
{
    const int rate = INTRO_CREATURE_FREQUENCY;
    Buffer b = silence(1.6, rate);
    Phase glottis;
    Svf f1, f2;
    for (size_t i = 0; i < b.size(); i++) {
        double t = double(i) / rate;
        double syllable, pitch, mouth;
        if (t < 0.3) { // "wa"
            syllable = std::sin(PI * t / 0.3);
            pitch = 330.0;
            mouth = t / 0.3;
        } else if (t < 0.65) { // "wa"
            double u = (t - 0.32) / 0.33;
            syllable = u > 0 ? std::sin(PI * std::min(u, 1.0)) : 0.0;
            pitch = 370.0;
            mouth = std::clamp(u, 0.0, 1.0);
        } else { // "woo-eep", sliding up with a wobble
            double u = (t - 0.67) / 0.9;
            syllable = u > 0 ? std::sin(PI * std::min(u, 1.0) * 0.5 + 0.02) * ramp(u, 0.85, 1.0, 1.0, 0.0) : 0.0;
            pitch = 300.0 + 500.0 * smoothstep(u * 1.2);
            mouth = smoothstep(u);
        }
        pitch *= 1.0 + 0.02 * std::sin(TWO_PI * 9.0 * t);
        double src = saw_blep(glottis.step(pitch, rate), pitch / rate);
        f1.run(src, 400.0 + 500.0 * mouth, 4.0, rate);
        f2.run(src, 1000.0 + 1200.0 * mouth, 5.0, rate);
        b[i] = float((f1.band + 0.6 * f2.band) * syllable);
    }
    return finish(b, rate);
}

// The effect made exactly as loud as its class (mix.h). An effect that would
// then peak over its limit is refused: it needs a denser sound, not clipping.
void level(Effect &e, int index)
{
    std::vector<double> mono(e.samples.begin(), e.samples.end());
    double gain = std::pow(10.0, (class_of(index).loudness - max_momentary_loudness(centred(mono, e.rate))) / 20.0);
    for (float &v : e.samples)
        v = float(v * gain);
    if (peak(e.samples) > peak_limit(index))
        throw std::runtime_error(e.name + " would peak at " + std::to_string(peak(e.samples)) + " at the loudness of " +
                                 class_of(index).name);
}

} // namespace

std::vector<Effect> make_effects()
{
    std::vector<Effect> e(SFX_COUNT);
    auto put = [&](int index, const char *name, Buffer b, int rate = R) {
        e[size_t(index)] = {name, rate, std::move(b)};
    };
    // Each effect goes to the game's index for it, under the game's name.
#define EFFECT(index, ...) put(index, #index, __VA_ARGS__)
    EFFECT(SFX_STEP_1, footstep(95.0, 900.0, 101));
    EFFECT(SFX_STEP_2, footstep(112.0, 1150.0, 202));
    EFFECT(SFX_CROUCH, crouch());
    EFFECT(SFX_JUMP, jump());
    EFFECT(SFX_CAUGHT, caught());
    EFFECT(SFX_KILLED, killed());
    EFFECT(SFX_FALL, fall());
    EFFECT(SFX_TRAP, trap());
    EFFECT(SFX_BANNER, banner());
    EFFECT(SFX_STAGE_CLEAR, stage_clear());
    EFFECT(SFX_GAME_OVER, game_over());
    EFFECT(SFX_ERASER, eraser());
    EFFECT(SFX_FUSE, fuse());
    EFFECT(SFX_EXPLOSION, explosion());
    EFFECT(SFX_PAINT, paint());
    EFFECT(SFX_FREEZE, freeze());
    EFFECT(SFX_LIFT_1, lift_1());
    EFFECT(SFX_LIFT_2, lift_2());
    EFFECT(SFX_LIFT_3, lift_3());
    EFFECT(SFX_BLOCK_SLIDE, block_slide());
    EFFECT(SFX_BLOCK_STOP, block_stop());
    EFFECT(SFX_TRAP_SWITCH, trap_switch());
    EFFECT(SFX_EXTRA_LIFE, extra_life());
    EFFECT(SFX_SHIELD, shield());
    EFFECT(SFX_BONUS, bonus());
    EFFECT(SFX_LETTER, letter());
    EFFECT(SFX_ENEMY_DESTROYED, enemy_destroyed());
    EFFECT(SFX_INTRO_TITLE, intro_title());
    EFFECT(SFX_INTRO_LAND, intro_land());
    EFFECT(SFX_INTRO_CHASE, intro_chase());
    EFFECT(SFX_INTRO_CREATURE, intro_creature(), INTRO_CREATURE_FREQUENCY);
#undef EFFECT
    for (int i = 0; i < SFX_COUNT; i++) {
        if (e[size_t(i)].name.empty())
            throw std::logic_error("no sound is made for effect " + std::to_string(i));
        level(e[size_t(i)], i);
    }
    return e;
}
