// The high-score table and the initials entry.
#ifndef WETPAINT_SCORES_H
#define WETPAINT_SCORES_H

int show_high_scores();
int enter_initials();

#endif
