// Makes the game's sound datafiles:
//   snd.dat  the 31 effects, 16-bit mono samples, in the game's order
//   msc.dat  the three tunes as Impulse Tracker modules ("IT  " objects)
// and the same three modules as .it files under tunes/, for other players.
//
// Usage: make_sounds output-directory
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "datafile_writer.h"
#include "effects.h"
#include "it_writer.h"
#include "tunes.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output-directory\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    try {
        DatafileWriter effects;
        for (const Effect &e : make_effects())
            effects.add_sample_16(e.name, e.rate, synth::to_int16(e.samples));
        if (!effects.write(out + "/snd.dat")) {
            std::fprintf(stderr, "make_sounds: cannot write %s/snd.dat\n", out.c_str());
            return 1;
        }

        std::filesystem::create_directories(out + "/tunes");
        DatafileWriter music;
        for (const TuneFile &t : make_tunes()) {
            std::vector<uint8_t> module = write_it(arrange(t.tune));
            music.add_object(t.object_name, "IT  ", module);
            std::string path = out + "/tunes/" + t.file_name;
            if (!write_file_replacing(path, module)) {
                std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
                return 1;
            }
        }
        if (!music.write(out + "/msc.dat")) {
            std::fprintf(stderr, "make_sounds: cannot write %s/msc.dat\n", out.c_str());
            return 1;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make_sounds: %s\n", e.what());
        return 1;
    }
    return 0;
}
