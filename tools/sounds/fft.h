// An in-place radix-2 Fourier transform, for looking into the sounds we make
// (the sound report and the tests that tell the effects apart).
#ifndef WETPAINT_FFT_H
#define WETPAINT_FFT_H

#include <complex>
#include <vector>

// The size of a must be a power of two.
void fft(std::vector<std::complex<double>> &a);

#endif
