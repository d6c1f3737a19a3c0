#include "flyers.h"

// Waiting for the flyers to be built: they hang where the stage put them, unseen.
void update_flyers(int32_t)
{
}
