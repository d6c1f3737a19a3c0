// The settings that outlive a run, kept in "cfg.dat".
#ifndef WETPAINT_SETTINGS_H
#define WETPAINT_SETTINGS_H

enum { LANGUAGE_SPANISH = 0, LANGUAGE_ENGLISH = 1, LANGUAGE_UNSET = 2 };

extern unsigned char language;

#endif
