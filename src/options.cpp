#include "options.h"

#include "placeholder.h"
#include "screens.h"

int run_options_menu()
{
    run_placeholder_screen("options", "press a button", 0);
    return STATE_MAIN_MENU;
}
