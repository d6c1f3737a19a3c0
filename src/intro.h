// The intro: title, credits and the animated scene.
#ifndef WETPAINT_INTRO_H
#define WETPAINT_INTRO_H

int run_intro();

#endif
