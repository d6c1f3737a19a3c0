// Stand-in until the pause menu is made: the game goes on at once.
#include "pause.h"

int run_pause_menu(BITMAP *, int, int32_t *)
{
    return 1;
}
