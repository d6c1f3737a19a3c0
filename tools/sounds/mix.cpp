#include "mix.h"

#include <stdexcept>
#include <string>

#include "sound.h"

const std::vector<EffectClass> &effect_classes()
{
    // The stage tunes sit at about -15 LUFS over their length; the short,
    // constant sounds of walking and painting lie under them, the pick-ups and
    // the jingles over them, and the bomb's blast over everything.
    static const std::vector<EffectClass> classes = {
        {"footsteps", -24.0, {SFX_STEP_1, SFX_STEP_2}},
        {"the painter's moves", -16.0, {SFX_CROUCH, SFX_JUMP, SFX_INTRO_LAND}},
        {"paint, eraser and fuse", -18.0, {SFX_PAINT, SFX_ERASER, SFX_FUSE}},
        {"the house's machines", -14.0,
         {SFX_LIFT_1, SFX_LIFT_2, SFX_LIFT_3, SFX_BLOCK_SLIDE, SFX_BLOCK_STOP, SFX_TRAP_SWITCH}},
        {"pick-ups", -11.0,
         {SFX_FREEZE, SFX_EXTRA_LIFE, SFX_SHIELD, SFX_BONUS, SFX_LETTER, SFX_ENEMY_DESTROYED}},
        {"mishaps", -11.0, {SFX_CAUGHT, SFX_KILLED, SFX_FALL, SFX_TRAP}},
        {"jingles", -11.0,
         {SFX_BANNER, SFX_STAGE_CLEAR, SFX_GAME_OVER, SFX_INTRO_TITLE, SFX_INTRO_CHASE, SFX_INTRO_CREATURE}},
        {"the bomb's blast", -7.0, {SFX_EXPLOSION}},
    };
    return classes;
}

const EffectClass &class_of(int effect)
{
    for (const EffectClass &c : effect_classes())
        for (int e : c.effects)
            if (e == effect)
                return c;
    throw std::logic_error("effect " + std::to_string(effect) + " belongs to no class");
}

double peak_limit(int effect)
{
    switch (effect) {
    case SFX_STEP_1:
    case SFX_STEP_2:
    case SFX_ERASER:
        return 0.6; // up to once every few ticks, overlapping
    case SFX_PAINT:
        return 0.7; // at most once a tick and 3 ticks long
    default:
        return 0.97;
    }
}

float tune_start_gain(int tune)
{
    // play_music adds 0.3 for the even stages' tune and 0.6 for the odd ones'.
    switch (tune) {
    case MUSIC_STAGE_EVEN:
        return 1.3f;
    case MUSIC_STAGE_ODD:
        return 1.6f;
    default:
        return 1.0f;
    }
}
