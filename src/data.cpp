#include "data.h"

#include <allegro.h>
#include <climits>
#include <cstdio>
#include <unistd.h>

namespace {

void report_unreadable(const char *name)
{
    char dir[PATH_MAX];
    if (!getcwd(dir, sizeof dir))
        std::snprintf(dir, sizeof dir, ".");
    char text[PATH_MAX + 256];
    std::snprintf(text, sizeof text,
                  "No se ha podido leer \"%s\" en %s./nCould not read \"%s\" in %s.", name, dir,
                  name, dir);
    std::fprintf(stderr, "%s\n", text);
    allegro_message("%s", text);
}

} // namespace

DATAFILE *load_game_datafile(const char *name, int objects, int type)
{
    DATAFILE *data = load_datafile(name);
    bool complete = data != nullptr;
    for (int i = 0; complete && i < objects; i++)
        complete = data[i].type == type;
    if (!complete) {
        if (data)
            unload_datafile(data);
        report_unreadable(name);
        return nullptr;
    }
    return data;
}
