// The game's mix. Every effect belongs to a class of sounds heard at like
// moments, and the generator makes each effect exactly as loud as its class:
// its loudest momentary loudness (R128's 400 ms blocks, K-weighted) on a
// centred voice at full effects volume. The tunes are measured at the gain the
// game starts them with at full music volume; in the mixer a centred mono
// voice and the music stream's two channels meet at the same scale.
#ifndef WETPAINT_MIX_H
#define WETPAINT_MIX_H

#include <vector>

struct EffectClass {
    const char *name;
    double loudness;          // LUFS, the loudest momentary loudness of each member
    std::vector<int> effects; // SFX_* indices
};

// Every effect is in exactly one class.
const std::vector<EffectClass> &effect_classes();
const EffectClass &class_of(int effect);

// The loudest an effect may peak: a sound that can start again while it still
// sounds keeps room for itself.
double peak_limit(int effect);

// The start gains of the tunes at full music volume, by MUSIC_* index.
float tune_start_gain(int tune);

#endif
