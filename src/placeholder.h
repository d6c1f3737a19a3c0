// A stand-in for the screens that are still to be made: a plain frame with the
// screen's name and what the controls do there.
#ifndef WETPAINT_PLACEHOLDER_H
#define WETPAINT_PLACEHOLDER_H

// Shows the frame until a control is pressed (after all controls have first been
// released) and returns that control's CTRL_* index; -1 once idle_frames frames
// have passed without input (0: wait for ever).
int run_placeholder_screen(const char *title, const char *hint, int idle_frames);

#endif
