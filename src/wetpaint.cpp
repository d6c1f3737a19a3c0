// The process entry point of Wet Paint.
#include <allegro.h>

#include "main.h"

int main()
{
    return wetpaint_main();
}
END_OF_MAIN()
