// The intro: title, credits and the animated scene.
#ifndef WETPAINT_INTRO_H
#define WETPAINT_INTRO_H

// Plays the whole intro (its holds end and its scene is skipped on input),
// places the critters afresh and returns STATE_MAIN_MENU.
int run_intro();

#endif
