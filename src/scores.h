// The high-score table and the initials entry.
#ifndef WETPAINT_SCORES_H
#define WETPAINT_SCORES_H

// Shows the five rows until the player goes back; returns STATE_MAIN_MENU.
int show_high_scores();

// Lets the player spell up to three symbols for last_score, which beats the
// last row, inserts the row and saves the settings when at least one symbol was
// entered; returns STATE_HIGH_SCORES.
int enter_initials();

#endif
