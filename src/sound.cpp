#include "sound.h"

#include <aldumb.h>
#include <allegro.h>
#include <cstdlib>

#include "data.h"

DATAFILE *music_data = nullptr;
DATAFILE *effects_data = nullptr;
AL_DUH_PLAYER *music_player = nullptr;
float music_gain = 0.0f;
unsigned char effects_level = 0;
EffectSlot effect_slots[EFFECT_SLOT_COUNT] = {
    {0, -1, -1}, {0, -1, -1}, {0, -1, -1}, {0, -1, -1}, {0, -1, -1}, {0, -1, -1}, {0, -1, -1}, {0, -1, -1},
};

namespace {

// The stream that plays a tune: stereo, 4096 samples (about 93 ms) at 44100 Hz.
enum { MUSIC_CHANNELS = 2, MUSIC_BUFFER_SAMPLES = 4096, MUSIC_RATE = 44100 };
// How much louder than the music volume the stage tunes start.
const float STAGE_EVEN_BOOST = 0.3f;
const float STAGE_ODD_BOOST = 0.6f;
// Volumes are percentages; a voice's volume runs to 255.
enum { VOLUME_PERCENT_MAX = 100, VOICE_VOLUME_MAX = 255 };

void free_slot(int slot)
{
    EffectSlot &s = effect_slots[slot];
    if (s.busy) {
        deallocate_voice(s.voice);
        s.busy = 0;
    }
}

} // namespace

bool init_sound()
{
    std::atexit(dumb_exit);
    dumb_register_dat_it(DUMB_DAT_IT);
    reserve_voices(EFFECT_SLOT_COUNT, 0);
    // Without a sound device the game simply runs silent.
    install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr);

    music_data = load_game_datafile("msc.dat", MUSIC_COUNT, DUMB_DAT_IT);
    if (!music_data)
        return false;
    effects_data = load_game_datafile("snd.dat", SFX_COUNT, DAT_SAMPLE);
    if (!effects_data) {
        unload_datafile(music_data);
        music_data = nullptr;
        return false;
    }
    return true;
}

void shutdown_sound()
{
    unload_datafile(music_data);
    music_data = nullptr;
    unload_datafile(effects_data);
    effects_data = nullptr;
}

void play_music(int index)
{
    if (music_gain == 0.0f)
        return;
    if (!music_player) {
        float volume = music_gain;
        if (index == MUSIC_STAGE_EVEN)
            volume += STAGE_EVEN_BOOST;
        else if (index == MUSIC_STAGE_ODD)
            volume += STAGE_ODD_BOOST;
        // No sound output gives no player; the next frame tries again.
        music_player = al_start_duh(static_cast<DUH *>(music_data[index].dat), MUSIC_CHANNELS, 0,
                                    volume, MUSIC_BUFFER_SAMPLES, MUSIC_RATE);
    }
    // A tune that has ended keeps its player and stays silent.
    al_poll_duh(music_player);
}

void stop_music()
{
    al_stop_duh(music_player);
    music_player = nullptr;
}

void set_music_volume(unsigned char percent)
{
    music_gain = percent / float(VOLUME_PERCENT_MAX);
    if (music_gain == 0.0f)
        stop_music();
    else
        al_duh_set_volume(music_player, music_gain);
}

int play_effect(int index, signed char play_mode)
{
    if (effects_level == 0)
        return -1;

    // Effects that have ended are given back here, up to the first free slot.
    int slot = 0;
    for (; slot < EFFECT_SLOT_COUNT; slot++) {
        EffectSlot &s = effect_slots[slot];
        if (s.busy && voice_get_position(s.voice) == -1)
            free_slot(slot);
        if (!s.busy)
            break;
    }
    if (slot == EFFECT_SLOT_COUNT)
        return -1;

    EffectSlot &s = effect_slots[slot];
    s.voice = allocate_voice(static_cast<SAMPLE *>(effects_data[index].dat));
    if (s.voice == -1)
        return -1;
    voice_set_volume(s.voice, effects_level);
    if (index == SFX_INTRO_CREATURE)
        voice_set_frequency(s.voice, INTRO_CREATURE_FREQUENCY);
    if (play_mode != 0)
        voice_set_playmode(s.voice, play_mode);
    voice_start(s.voice);
    s.busy = 1;
    s.effect = index;
    return slot;
}

void rewind_effect(int slot)
{
    if (slot >= 0 && effect_slots[slot].busy)
        voice_set_position(effect_slots[slot].voice, 0);
}

void set_effects_volume(unsigned int percent, int slot)
{
    effects_level = static_cast<unsigned char>(percent * VOICE_VOLUME_MAX / VOLUME_PERCENT_MAX);
    // The one caller with a slot passes that of its own looping preview.
    if (slot >= 0)
        voice_set_volume(effect_slots[slot].voice, effects_level);
}

void stop_effect(int slot)
{
    if (slot >= 0)
        free_slot(slot);
}

void stop_all_effects()
{
    for (int slot = 0; slot < EFFECT_SLOT_COUNT; slot++)
        free_slot(slot);
}

int effect_in_slot(int slot)
{
    if (slot < 0 || slot >= EFFECT_SLOT_COUNT)
        return -1;
    const EffectSlot &s = effect_slots[slot];
    if (!s.busy || voice_get_position(s.voice) == -1)
        return -1;
    return s.effect;
}
