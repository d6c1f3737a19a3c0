// Measuring the game's sounds as a listener hears them: loudness after the
// K-weighting of ITU-R BS.1770 (the measure of EBU R128, in LUFS; one LU is one
// dB of it), levels in octave bands, how wide a stereo image is and how much of
// a sound lies in its high frequencies. The sound report prints these figures
// and the tests hold them.
//
// A sound is measured as the mixer plays it: a mono effect on a centred voice
// sounds the same on both channels, so it is measured as two equal channels,
// and a tune as the two channels DUMB renders.
#ifndef WETPAINT_LOUDNESS_H
#define WETPAINT_LOUDNESS_H

#include <cstddef>
#include <vector>

struct Signal {
    int rate = 44100;
    std::vector<std::vector<double>> channels; // each -1..1, all of one length

    size_t frames() const { return channels.empty() ? 0 : channels[0].size(); }
    double seconds() const { return double(frames()) / rate; }
};

// A mono sound played on a centred voice: the same on both channels.
Signal centred(const std::vector<double> &mono, int rate);
// Interleaved 16-bit stereo, as DUMB renders it.
Signal from_stereo16(const std::vector<short> &interleaved, int rate);

// The K-weighting filter (a high shelf and a high-pass) at the signal's rate.
std::vector<double> k_weighted(const std::vector<double> &x, int rate);

// Loudness (LUFS) of blocks of `block` seconds every `hop` seconds; a sound
// shorter than one block counts as one block padded with silence. 0.4 s blocks
// are the momentary loudness of R128.
std::vector<double> block_loudness(const Signal &s, double block = 0.4, double hop = 0.1);
// The loudest momentary loudness: how loud a short effect is.
double max_momentary_loudness(const Signal &s);
// Integrated loudness with R128's gates (-70 LUFS, then 10 LU under the
// ungated mean): how loud a tune is over its length.
double integrated_loudness(const Signal &s);

// Octave bands of the ear's range, by centre frequency.
constexpr int OCTAVE_BANDS = 8;
extern const double OCTAVE_CENTRES[OCTAVE_BANDS]; // 63 Hz to 8 kHz
// The signal (all channels) through a band-pass of one octave around `centre`.
Signal octave_band(const Signal &s, double centre);
// Mean power in dB, 10 log10 of the mean square summed over the channels, from
// `from` seconds for `seconds` (the rest of the sound when negative).
double power_db(const Signal &s, double from = 0, double seconds = -1);
// The loudest mean power in dB of any stretch of `seconds` (stepped by a
// tenth of it).
double max_window_power_db(const Signal &s, double seconds);

// Pearson correlation of the left and right channels: 1 is mono, 0 two
// unrelated channels.
double stereo_correlation(const Signal &s);
// Share of the signal's energy (all channels) above `hz`, 0..1.
double energy_share_above(const Signal &s, double hz);

#endif
