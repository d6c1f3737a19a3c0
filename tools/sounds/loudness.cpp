/*
 * Measures signals by filtering them and averaging squares, then turning the mean powers into
 * decibels or ratios. The loudness path runs each channel through k_weighted, cuts the result into
 * overlapping blocks in block_powers and sums the channels' mean squares, so averaging and gating
 * work on power and the logarithm comes last. The band path filters with octave_band and reads the
 * level with power_db. Silence gives -200 wherever a logarithm would have no value. Nothing is
 * kept between calls.
 */
#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "fft.h"

namespace {

constexpr double PI = 3.14159265358979323846;

// One second-order filter section with its coefficients already divided by a0. z1 and z2 carry the
// past from sample to sample, so a section must see a single channel, in order, from its start.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double z1 = 0, z2 = 0;
    double run(double x)
    {
        double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Both arguments are copies: each call starts from the state the caller's section holds, zero for
// a new one, and leaves that section untouched.
std::vector<double> filter(std::vector<double> x, Biquad f)
{
    for (double &v : x)
        v = f.run(v);
    return x;
}

// Butterworth sections (Q 1/sqrt 2) of the audio-EQ cookbook.
Biquad lowpass(double hz, int rate)
{
    // The 2 * sqrt(0.5) is 2Q. Steady input passes at gain 1, since both the b's and 1 + a1 + a2
    // sum to 2(1 - c) / a0.
    double w = 2 * PI * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * std::sqrt(0.5));
    double a0 = 1 + alpha;
    Biquad f;
    f.b0 = (1 - c) / 2 / a0, f.b1 = (1 - c) / a0, f.b2 = (1 - c) / 2 / a0;
    f.a1 = -2 * c / a0, f.a2 = (1 - alpha) / a0;
    return f;
}

Biquad highpass(double hz, int rate)
{
    double w = 2 * PI * hz / rate, c = std::cos(w), alpha = std::sin(w) / (2 * std::sqrt(0.5));
    double a0 = 1 + alpha;
    Biquad f;
    f.b0 = (1 + c) / 2 / a0, f.b1 = -(1 + c) / a0, f.b2 = (1 + c) / 2 / a0;
    f.a1 = -2 * c / a0, f.a2 = (1 - alpha) / a0;
    return f;
}

// Divides by `count` even when the range runs past the end, so missing samples weigh as zeros: two
// samples of 1 in a range of four give 0.5.
double mean_square(const std::vector<double> &x, size_t from, size_t count)
{
    double e = 0;
    for (size_t i = from; i < from + count && i < x.size(); i++)
        e += x[i] * x[i];
    return count ? e / double(count) : 0.0;
}

double lufs(double summed_mean_square)
{
    return summed_mean_square > 0 ? -0.691 + 10 * std::log10(summed_mean_square) : -200.0;
}

double db_power(double p)
{
    return p > 0 ? 10 * std::log10(p) : -200.0;
}

// Mean squares of the K-weighted channels, summed, per block.
std::vector<double> block_powers(const Signal &s, double block, double hop)
{
    std::vector<std::vector<double>> k;
    for (const auto &c : s.channels)
        k.push_back(k_weighted(c, s.rate));
    // The step is at least one frame; a hop that rounds to 0 would keep the loop below from
    // advancing.
    const size_t n = size_t(std::lround(block * s.rate)), step = std::max<size_t>(1, size_t(std::lround(hop * s.rate)));
    std::vector<double> out;
    // The first block is measured whatever the length, so the result is never empty, and the loop
    // stops at the first block that reaches the end. One second at 44100 gives blocks of 17640
    // frames at 0, 4410 and so on to 26460: seven.
    for (size_t start = 0;; start += step) {
        double p = 0;
        for (const auto &c : k)
            p += mean_square(c, start, n); // beyond the end counts as silence
        out.push_back(p);
        if (start + n >= s.frames())
            break;
    }
    return out;
}

} // namespace

const double OCTAVE_CENTRES[OCTAVE_BANDS] = {63, 125, 250, 500, 1000, 2000, 4000, 8000};

Signal centred(const std::vector<double> &mono, int rate)
{
    Signal s;
    s.rate = rate;
    s.channels = {mono, mono};
    return s;
}

Signal from_stereo16(const std::vector<short> &interleaved, int rate)
{
    Signal s;
    s.rate = rate;
    s.channels.assign(2, std::vector<double>(interleaved.size() / 2));
    // A last sample without a partner is dropped, matching the halved size above.
    for (size_t i = 0; i + 1 < interleaved.size(); i += 2) {
        s.channels[0][i / 2] = interleaved[i] / 32768.0;
        s.channels[1][i / 2] = interleaved[i + 1] / 32768.0;
    }
    return s;
}

std::vector<double> k_weighted(const std::vector<double> &x, int rate)
{
    // The two stages of BS.1770, their analogue prototypes taken to this rate.
    Biquad shelf;
    {
        const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
        double k = std::tan(PI * f0 / rate), vh = std::pow(10.0, gain_db / 20), vb = std::pow(vh, 0.4996667741545416);
        double a0 = 1 + k / q + k * k;
        shelf.b0 = (vh + vb * k / q + k * k) / a0;
        shelf.b1 = 2 * (k * k - vh) / a0;
        shelf.b2 = (vh - vb * k / q + k * k) / a0;
        shelf.a1 = 2 * (k * k - 1) / a0;
        shelf.a2 = (1 - k / q + k * k) / a0;
    }
    Biquad rlb;
    {
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        double k = std::tan(PI * f0 / rate);
        double a0 = 1 + k / q + k * k;
        // The numerator stays undivided by a0, as the standard writes this stage; dividing it
        // would shift the result slightly.
        rlb.b0 = 1, rlb.b1 = -2, rlb.b2 = 1;
        rlb.a1 = 2 * (k * k - 1) / a0;
        rlb.a2 = (1 - k / q + k * k) / a0;
    }
    return filter(filter(x, shelf), rlb);
}

std::vector<double> block_loudness(const Signal &s, double block, double hop)
{
    std::vector<double> out;
    for (double p : block_powers(s, block, hop))
        out.push_back(lufs(p));
    return out;
}

double max_momentary_loudness(const Signal &s)
{
    // Steps of 10 ms catch the peak of a short effect more closely than the default hop. The list
    // has at least one block, so the maximum exists.
    std::vector<double> b = block_loudness(s, 0.4, 0.01);
    return *std::max_element(b.begin(), b.end());
}

double integrated_loudness(const Signal &s)
{
    std::vector<double> p = block_powers(s, 0.4, 0.1);
    // Averages the power, not the LUFS, of the blocks strictly above the gate; 0 when none passes.
    auto gated_mean = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double v : p)
            if (lufs(v) > gate)
                sum += v, n++;
        return n ? sum / n : 0.0;
    };
    // With half the blocks at -20 LUFS and half at -60, the first mean is about -23, the gate
    // falls at -33 and the result is -20. For silence the relative gate is far below -70, so the
    // absolute one holds.
    double relative_gate = lufs(gated_mean(-70.0)) - 10.0;
    return lufs(gated_mean(std::max(-70.0, relative_gate)));
}

Signal octave_band(const Signal &s, double centre)
{
    // Around 1000 Hz the band runs from 707 to 1414 Hz. The low-pass is left out when its edge
    // comes near half the sample rate: at 22050 Hz the 8 kHz band would need 11314.
    const double low = centre / std::sqrt(2.0), high = centre * std::sqrt(2.0);
    Signal out;
    out.rate = s.rate;
    for (const auto &c : s.channels) {
        std::vector<double> x = c;
        for (int twice = 0; twice < 2; twice++) { // fourth-order slopes
            x = filter(x, highpass(low, s.rate));
            if (high < 0.45 * s.rate)
                x = filter(x, lowpass(high, s.rate));
        }
        out.channels.push_back(std::move(x));
    }
    return out;
}

double power_db(const Signal &s, double from, double seconds)
{
    size_t start = size_t(std::max(0.0, from) * s.rate);
    // A start past the end leaves no frames and so gives -200. An explicit length that overruns
    // the sound is averaged with silence.
    size_t n = seconds < 0 ? (s.frames() > start ? s.frames() - start : 0) : size_t(seconds * s.rate);
    double p = 0;
    for (const auto &c : s.channels)
        p += mean_square(c, start, n);
    return db_power(p);
}

double max_window_power_db(const Signal &s, double seconds)
{
    double best = -200.0;
    const double step = seconds / 10;
    // The test for t == 0 measures one window even when the sound is shorter than it; the 1e-9
    // absorbs rounding in the summed steps. `seconds` must be above 0, or t would never advance.
    for (double t = 0; t == 0 || t + seconds <= s.seconds() + 1e-9; t += step)
        best = std::max(best, power_db(s, t, seconds));
    return best;
}

double stereo_correlation(const Signal &s)
{
    if (s.channels.size() < 2)
        return 1.0;
    double lr = 0, ll = 0, rr = 0;
    for (size_t i = 0; i < s.frames(); i++) {
        double l = s.channels[0][i], r = s.channels[1][i];
        lr += l * r, ll += l * l, rr += r * r;
    }
    // A silent channel counts as mono, which also avoids dividing by 0.
    return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 1.0;
}

double energy_share_above(const Signal &s, double hz)
{
    // Hann windows overlapping by half, whole windows only, so a channel under 4096 frames adds
    // nothing. Bin k stands for k * rate / 4096 Hz, about 10.8 Hz a bin at 44100; the constant
    // part, bin 0, is left out.
    const size_t n = 4096;
    double above = 0, all = 0;
    for (const auto &c : s.channels)
        for (size_t start = 0; start + n <= c.size(); start += n / 2) {
            std::vector<std::complex<double>> a(n);
            for (size_t i = 0; i < n; i++)
                a[i] = c[start + i] * (0.5 - 0.5 * std::cos(2 * PI * double(i) / double(n)));
            fft(a);
            for (size_t k = 1; k < n / 2; k++) {
                double e = std::norm(a[k]);
                all += e;
                if (double(k) * s.rate / double(n) > hz)
                    above += e;
            }
        }
    return all > 0 ? above / all : 0.0;
}
