// Renders what the game will play, the way the game loads it, for people to
// listen to and to look at in numbers: every effect of snd.dat and every tune
// of msc.dat (through DUMB, at the gain the game starts it with) as WAV files,
// and a report of lengths, levels, loudest pitches and the key of each tune.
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
#include "score.h"

namespace {

const char *const PART_NAMES[PART_COUNT] = {"lead", "lead2", "arp", "comp1", "comp2", "comp3",
                                            "bass", "kick", "snare", "hat", "crash"};

const double PI = 3.14159265358979323846;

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

bool write_wav(const std::string &path, int rate, int channels, const std::vector<short> &data)
{
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    unsigned bytes = unsigned(data.size() * 2);
    std::fputs("RIFF", f);
    put32(f, 36 + bytes);
    std::fputs("WAVEfmt ", f);
    put32(f, 16);
    put16(f, 1);
    put16(f, unsigned(channels));
    put32(f, unsigned(rate));
    put32(f, unsigned(rate * channels * 2));
    put16(f, unsigned(channels * 2));
    put16(f, 16);
    std::fputs("data", f);
    put32(f, bytes);
    for (short s : data)
        put16(f, unsigned(static_cast<unsigned short>(s)));
    return std::fclose(f) == 0;
}

double db(double v)
{
    return v > 0 ? 20.0 * std::log10(v) : -120.0;
}

// Magnitude spectrum summed over Hann-windowed blocks of `n` samples.
std::vector<double> spectrum(const std::vector<double> &mono, size_t n)
{
    std::vector<double> sum(n / 2, 0.0);
    for (size_t start = 0; start + n <= mono.size(); start += n / 2) {
        std::vector<std::complex<double>> a(n);
        for (size_t i = 0; i < n; i++)
            a[i] = mono[start + i] * (0.5 - 0.5 * std::cos(2 * PI * double(i) / double(n)));
        fft(a);
        for (size_t i = 0; i < n / 2; i++)
            sum[i] += std::abs(a[i]);
    }
    return sum;
}

const char *NOTE_NAMES[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};

// The key whose major or minor profile (Krumhansl) best matches the chroma.
std::string best_key(const double chroma[12])
{
    const double major[12] = {6.35, 2.23, 3.48, 2.33, 4.38, 4.09, 2.52, 5.19, 2.39, 3.66, 2.29, 2.88};
    const double minor[12] = {6.33, 2.68, 3.52, 5.38, 2.60, 3.53, 2.54, 4.75, 3.98, 2.69, 3.34, 3.17};
    double best = -1e9;
    std::string name;
    for (int mode = 0; mode < 2; mode++)
        for (int k = 0; k < 12; k++) {
            const double *p = mode ? minor : major;
            double mc = 0, mp = 0;
            for (int i = 0; i < 12; i++)
                mc += chroma[i] / 12, mp += p[i] / 12;
            double num = 0, dc = 0, dp = 0;
            for (int i = 0; i < 12; i++) {
                double c = chroma[(i + k) % 12] - mc, q = p[i] - mp;
                num += c * q, dc += c * c, dp += q * q;
            }
            double r = num / std::sqrt(dc * dp);
            if (r > best)
                best = r, name = std::string(NOTE_NAMES[k]) + (mode ? " minor" : " major");
        }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s (r %.2f)", name.c_str(), best);
    return buf;
}

void report_sample(int index, const char *name, SAMPLE *s, const std::string &dir)
{
    std::vector<short> data(s->len);
    std::vector<double> mono(s->len);
    double peak = 0, sum = 0;
    for (unsigned long i = 0; i < s->len; i++) {
        int v = s->bits == 16 ? int(static_cast<unsigned short *>(s->data)[i]) - 32768
                              : (int(static_cast<unsigned char *>(s->data)[i]) - 128) * 256;
        data[i] = short(v);
        mono[i] = v / 32768.0;
        peak = std::max(peak, std::fabs(mono[i]));
        sum += mono[i] * mono[i];
    }
    double rms = s->len ? std::sqrt(sum / double(s->len)) : 0;
    // Brightness: the spectral centroid; pitch: the strongest bin.
    std::vector<double> magnitudes = spectrum(mono.size() >= 2048 ? mono : [&] {
        std::vector<double> padded(2048, 0.0);
        std::copy(mono.begin(), mono.end(), padded.begin());
        return padded;
    }(), 2048);
    double num = 0, den = 0;
    size_t strongest = 1;
    for (size_t i = 1; i < magnitudes.size(); i++) {
        double hz = double(i) * s->freq / 2048.0;
        num += hz * magnitudes[i], den += magnitudes[i];
        if (magnitudes[i] > magnitudes[strongest])
            strongest = i;
    }
    std::printf("%2d %-20s %5d Hz %6.3f s  peak %6.1f dB  rms %6.1f dB  centroid %5.0f Hz  strongest %5.0f Hz\n",
                index, name, s->freq, double(s->len) / s->freq, db(peak), db(rms), den > 0 ? num / den : 0.0,
                double(strongest) * s->freq / 2048.0);
    write_wav(dir + "/" + name + ".wav", s->freq, 1, data);
}

// One pass through the tune; with `solo` at 0 or more, only that channel sounds.
std::vector<short> render(DUH *duh, float gain, int rate, int solo = -1)
{
    DUH_SIGRENDERER *sr = duh_start_sigrenderer(duh, 0, 2, 0);
    if (solo >= 0)
        for (int ch = 0; ch < PART_COUNT; ch++)
            dumb_it_sr_set_channel_muted(duh_get_it_sigrenderer(sr), ch, ch != solo);
    dumb_it_set_loop_callback(duh_get_it_sigrenderer(sr), dumb_it_callback_terminate, nullptr);
    std::vector<short> all;
    std::vector<short> block(4096 * 2);
    for (;;) {
        long n = duh_render(sr, 16, 0, gain, 65536.0f / rate, 4096, block.data());
        all.insert(all.end(), block.begin(), block.begin() + n * 2);
        if (n < 4096)
            break;
    }
    duh_end_sigrenderer(sr);
    return all;
}

void report_tune(int index, const char *name, DUH *duh, float gain, const std::string &dir)
{
    const int rate = 44100;
    // A quarter of the gain first, to see how far the peak would go unclipped.
    double quarter_peak = 0;
    for (short v : render(duh, gain / 4, rate))
        quarter_peak = std::max(quarter_peak, std::fabs(v / 32768.0));
    std::vector<short> all = render(duh, gain, rate);
    size_t frames = all.size() / 2;
    double peak = 0, sum = 0;
    long clipped = 0;
    std::vector<double> mono(frames);
    for (size_t i = 0; i < frames; i++) {
        for (int c = 0; c < 2; c++) {
            int v = all[i * 2 + size_t(c)];
            peak = std::max(peak, std::fabs(v / 32768.0));
            if (v >= 32767 || v <= -32768)
                clipped++;
            sum += double(v) * v / (32768.0 * 32768.0);
        }
        mono[i] = (all[i * 2] + all[i * 2 + 1]) / 65536.0;
    }
    std::printf("\ntune %d %s: %.2f s at gain %.1f, peak %.1f dB, rms %.1f dB, %ld clipped samples\n", index, name,
                double(frames) / rate, gain, db(peak), db(std::sqrt(sum / double(2 * frames))), clipped);
    std::printf("  unclipped peak at that gain: %.1f dB\n", db(4 * quarter_peak));
    std::printf("  rms by 5 s:");
    double quietest = 1e9;
    for (size_t s0 = 0; s0 < frames; s0 += size_t(rate)) {
        double e = 0;
        size_t n = std::min(frames - s0, size_t(rate));
        for (size_t i = 0; i < n; i++)
            e += mono[s0 + i] * mono[s0 + i];
        double r = db(std::sqrt(e / double(n)));
        if (s0 < size_t(60 * rate))
            quietest = std::min(quietest, r);
        if ((s0 / size_t(rate)) % 5 == 0)
            std::printf(" %.0f", r);
    }
    std::printf("\n  quietest second of the first minute: %.1f dB\n", quietest);
    // Each part alone: its level over the tune, and how loud it is when it
    // plays (the 90th percentile of 50 ms windows that are not silent).
    std::printf("  parts, rms over the tune / when playing (dB):\n   ");
    for (int ch = 0; ch < PART_COUNT; ch++) {
        std::vector<short> part = render(duh, gain, rate, ch);
        double e = 0;
        std::vector<double> windows;
        const size_t w = size_t(rate / 20) * 2;
        for (size_t s0 = 0; s0 + w <= part.size(); s0 += w) {
            double we = 0;
            for (size_t i = 0; i < w; i++)
                we += double(part[s0 + i]) * part[s0 + i] / (32768.0 * 32768.0);
            e += we;
            if (we / double(w) > 1e-7)
                windows.push_back(we / double(w));
        }
        std::sort(windows.begin(), windows.end());
        double loud = windows.empty() ? 0 : windows[windows.size() * 9 / 10];
        std::printf(" %s %.0f/%.0f", PART_NAMES[ch], db(std::sqrt(e / double(part.size()))), db(std::sqrt(loud)));
    }
    std::printf("\n");

    // Pitch content: chroma of 50 Hz .. 2.5 kHz, and the strongest notes.
    const size_t n = 16384;
    std::vector<double> magnitudes = spectrum(mono, n);
    double chroma[12] = {0};
    std::vector<double> by_note(128, 0.0);
    for (size_t i = 1; i < magnitudes.size(); i++) {
        double hz = double(i) * rate / double(n);
        if (hz < 50 || hz > 2500)
            continue;
        double midi = 69 + 12 * std::log2(hz / 440.0);
        int note = int(std::lround(midi));
        if (note < 0 || note > 127)
            continue;
        chroma[note % 12] += magnitudes[i] * magnitudes[i];
        by_note[size_t(note)] += magnitudes[i] * magnitudes[i];
    }
    double top = *std::max_element(chroma, chroma + 12);
    std::printf("  chroma:");
    for (int k = 0; k < 12; k++)
        std::printf(" %s %.2f", NOTE_NAMES[k], chroma[k] / top);
    std::printf("\n  key: %s\n", best_key(chroma).c_str());
    std::vector<int> order(128);
    for (int k = 0; k < 128; k++)
        order[size_t(k)] = k;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return by_note[size_t(a)] > by_note[size_t(b)]; });
    std::printf("  strongest notes:");
    for (int k = 0; k < 10; k++)
        std::printf(" %s%d", NOTE_NAMES[order[size_t(k)] % 12], order[size_t(k)] / 12 - 1);
    std::printf("\n");
    write_wav(dir + "/" + name + ".wav", rate, 2, all);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s data-directory output-directory\n", argv[0]);
        return 2;
    }
    std::string data = argv[1], out = argv[2];
    std::filesystem::create_directories(out);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        return 1;
    dumb_register_dat_it(DUMB_ID('I', 'T', ' ', ' '));

    DATAFILE *effects = load_datafile((data + "/snd.dat").c_str());
    DATAFILE *music = load_datafile((data + "/msc.dat").c_str());
    if (!effects || !music) {
        std::fprintf(stderr, "sound_report: cannot load snd.dat or msc.dat from %s\n", data.c_str());
        return 1;
    }
    std::printf("effects of snd.dat:\n");
    for (int i = 0; effects[i].type != DAT_END; i++)
        report_sample(i, get_datafile_property(&effects[i], DAT_ID('N', 'A', 'M', 'E')),
                      static_cast<SAMPLE *>(effects[i].dat), out);
    const float gains[3] = {1.3f, 1.6f, 1.0f}; // the game's start volumes at full music volume
    for (int i = 0; music[i].type != DAT_END && i < 3; i++)
        report_tune(i, get_datafile_property(&music[i], DAT_ID('N', 'A', 'M', 'E')),
                    static_cast<DUH *>(music[i].dat), gains[i], out);
    unload_datafile(effects);
    unload_datafile(music);
    std::printf("\nWAV files in %s\n", out.c_str());
    return 0;
}
