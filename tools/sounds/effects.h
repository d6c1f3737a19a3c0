// The game's sound effects, synthesised: the 31 samples of "snd.dat", effect n
// being the game's SFX_* index n (sound.h).
#ifndef WETPAINT_EFFECTS_H
#define WETPAINT_EFFECTS_H

#include <string>
#include <vector>

#include "sound.h"
#include "synth.h"

constexpr int EFFECT_RATE = 22050;
// The intro's creature call is always played at INTRO_CREATURE_FREQUENCY
// (sound.h), so it is made at that rate.
// The freeze sound is also the looping preview of the effects volume: it is
// exactly this long and repeats without a seam.
constexpr double FREEZE_LOOP_SECONDS = 1.0;

struct Effect {
    std::string name; // the game's name for it, e.g. "SFX_STEP_1"
    int rate;
    synth::Buffer samples;
};

// All SFX_COUNT of them, index n being effect n of the game.
std::vector<Effect> make_effects();

#endif
