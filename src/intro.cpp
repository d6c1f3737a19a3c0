#include "intro.h"

#include "placeholder.h"
#include "screens.h"

int run_intro()
{
    run_placeholder_screen("wet paint - intro", "press a button", 0);
    return STATE_MAIN_MENU;
}
