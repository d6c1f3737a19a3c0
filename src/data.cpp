#include "data.h"

#include <allegro.h>
#include <climits>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

void report_unreadable(const char *name)
{
    char dir[PATH_MAX];
    if (!getcwd(dir, sizeof dir))
        std::snprintf(dir, sizeof dir, ".");
    std::string file = std::string("\"") + name + "\"";
    std::string text = "No se ha podido leer " + file + " en " + dir + "./nCould not read " +
                       file + " in " + dir + ".";
    std::fprintf(stderr, "%s\n", text.c_str());
    allegro_message("%s", text.c_str());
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
