#include "settings.h"

unsigned char language = LANGUAGE_UNSET;
