// Stand-in until the banner and game-over screens are made: the label appears
// at once where the banner would leave it, and a lost game ends at once.
#include "banner.h"

#include "play_state.h"
#include "settings.h"
#include "text.h"

void show_stage_banner(int stage)
{
    banner_state = BANNER_DONE;
    bool spanish = language == LANGUAGE_SPANISH;
    draw_text(back_buffer, spanish ? "faseE0" : "stageE0", 16, 6, 0);
    draw_number(back_buffer, stage + 1, 2, spanish ? 176 : 208, 6, 0);
}

void show_game_over()
{
}
