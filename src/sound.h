// Music and sound effects: one tune at a time from "msc.dat" (Impulse Tracker
// modules played through DUMB) and up to eight effects at once from "snd.dat"
// (samples on the library's digital voices).
#ifndef WETPAINT_SOUND_H
#define WETPAINT_SOUND_H

struct DATAFILE;
struct AL_DUH_PLAYER;

// Tunes of "msc.dat".
enum {
    MUSIC_STAGE_EVEN = 0, // stages with an even 0-based number; starts 0.3 louder
    MUSIC_STAGE_ODD = 1,  // odd stages; starts 0.6 louder
    MUSIC_MENU = 2,       // the menus, the stage select and the ending
    MUSIC_NONE = 100      // not a tune: nothing is to be fed
};

// Effects of "snd.dat", object n being effect n.
enum {
    SFX_STEP_1 = 0,
    SFX_STEP_2,
    SFX_CROUCH,
    SFX_JUMP,
    SFX_CAUGHT,
    SFX_KILLED,
    SFX_FALL,
    SFX_TRAP,
    SFX_BANNER,
    SFX_STAGE_CLEAR,
    SFX_GAME_OVER,
    SFX_ERASER,
    SFX_FUSE,
    SFX_EXPLOSION,
    SFX_PAINT,
    SFX_FREEZE,
    SFX_LIFT_1,
    SFX_LIFT_2,
    SFX_LIFT_3,
    SFX_BLOCK_SLIDE,
    SFX_BLOCK_STOP,
    SFX_TRAP_SWITCH,
    SFX_EXTRA_LIFE,
    SFX_SHIELD,
    SFX_BONUS,
    SFX_LETTER,
    SFX_ENEMY_DESTROYED,
    SFX_INTRO_TITLE,
    SFX_INTRO_LAND,
    SFX_INTRO_CHASE,
    SFX_INTRO_CREATURE, // always played at 17000 Hz
    SFX_COUNT
};

enum { MUSIC_COUNT = 3, EFFECT_SLOT_COUNT = 8, INTRO_CREATURE_FREQUENCY = 17000 };

// One of the eight places an effect can sound in. The slot number is the handle
// play_effect gives out; -1 means no slot.
struct EffectSlot {
    unsigned char busy; // 1 while the slot owns an allocated voice
    int voice;          // the voice of the last allocation for this slot (-1: it failed);
                        // kept after the voice is freed
    int effect;         // the effect last started in this slot (-1: none yet)
};

extern DATAFILE *music_data;   // "msc.dat": tunes 0 to 2, DUH objects
extern DATAFILE *effects_data; // "snd.dat": samples 0 to 30
extern AL_DUH_PLAYER *music_player; // the tune that plays, or null
extern float music_gain;            // music volume, 0.0 to 1.0
extern unsigned char effects_level; // effects volume as a voice volume, 0 to 255
extern EffectSlot effect_slots[EFFECT_SLOT_COUNT];

// Brings up the sound (no device: the game runs silent) and loads "msc.dat" and
// "snd.dat" from the current directory. False when either is missing or cannot
// be read: the player has been told which file and where, nothing stays loaded,
// and the program is to end with status 1.
bool init_sound();
// Unloads both datafiles.
void shutdown_sound();

// Called once per frame by every screen with music: starts that tune when none
// plays, and keeps the playing tune's stream fed.
void play_music(int index);
void stop_music();
// 0 to 100; 0 stops the tune.
void set_music_volume(unsigned char percent);

// Starts an effect in a free slot and returns the slot (0 to 7), or -1 when
// nothing was started. A play mode other than 0 goes to voice_set_playmode
// (PLAYMODE_LOOP for a looping effect).
int play_effect(int index, signed char play_mode);
// Back to the start of a busy slot's sample; the voice is not started again.
void rewind_effect(int slot);
// 0 to 100 for the effects that follow; a slot other than -1 is re-levelled at once.
void set_effects_volume(unsigned int percent, int slot);
void stop_effect(int slot);
void stop_all_effects();
// The effect still sounding in a slot: its index while the slot is busy with an
// effect that has not ended, else -1 (also for slot -1). A caller that keeps a
// slot asks this before it stops the slot, which may have been given to another
// effect since.
int effect_in_slot(int slot);

#endif
