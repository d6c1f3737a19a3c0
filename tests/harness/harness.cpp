/*
 * Lets tests drive the game's loops by script, with a fixed clock, scripted keys and a fresh
 * directory of data links. A FrameScript puts observe into frame_observer while it lives; each
 * call is counted as a frame or a tick and passed to the matching callback, which can set the keys
 * for what follows. Only one script can be attached at a time, as they share current_script.
 */
#include "harness.h"

#include <allegro.h>
#include <allegro/internal/aintern.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "video.h"

std::time_t harness_clock = 1000000;

extern "C" std::time_t __wrap_time(std::time_t *out)
{
    if (out)
        *out = harness_clock;
    return harness_clock;
}

void start_headless_allegro(int depth)
{
    static bool started = false;
    if (!started) {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        started = true;
    }
    // Set on each call, also when Allegro is already installed, so a later caller can choose
    // another depth.
    set_color_depth(depth);
}

void require_display()
{
    const char *d = std::getenv("DISPLAY");
    ASSERT_TRUE(d && *d) << "this test needs the X server that scripts/test starts";
}

std::string fresh_test_dir(const std::string &name)
{
    namespace fs = std::filesystem;
    const char *base = std::getenv("WETPAINT_TEST_TMP");
    // The process id keeps test processes that run side by side out of each other's files.
    fs::path dir = fs::path(base && *base ? base : fs::temp_directory_path().string()) /
                   ("wetpaint-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

std::string data_dir()
{
    const char *d = std::getenv("WETPAINT_DATA_DIR");
    return d && *d ? d : ".";
}

void link_datafiles(const std::string &dir)
{
    namespace fs = std::filesystem;
    for (const char *name : {"abc.dat", "enemigos.dat", "obj.dat", "imgt.dat", "msc.dat", "snd.dat"}) {
        fs::path from = fs::path(data_dir()) / name, to = fs::path(dir) / name;
        ASSERT_TRUE(fs::exists(from)) << from << " was not built";
        // create_symlink fails if the name is taken; removing a link leaves its target alone.
        fs::remove(to);
        // A relative target would be looked up from the link's own directory, hence the absolute
        // path.
        fs::create_symlink(fs::absolute(from), to);
    }
}

namespace {

FrameScript *current_script = nullptr;

void observe(BITMAP *bitmap)
{
    FrameScript *s = current_script;
    if (!s)
        return;
    // Tested before counting: with a limit of 500, calls 1 to 501 go through and call 502 ends the
    // process.
    if (s->frames + s->ticks > s->limit) {
        // A loop that never ends would otherwise run the test for ever.
        std::fprintf(stderr, "FrameScript: more than %d frames and ticks; giving up\n", s->limit);
        std::_Exit(3);
    }
    // A null bitmap stands for a bare tick wait. The counters go up before the callback runs, so
    // during frame 0 the script's frames is already 1.
    if (bitmap) {
        int n = s->frames++;
        if (s->on_frame)
            s->on_frame(n, bitmap);
    } else {
        int n = s->ticks++;
        if (s->on_tick)
            s->on_tick(n);
    }
}

} // namespace

FrameScript::FrameScript()
{
    current_script = this;
    frame_observer = observe;
}

FrameScript::~FrameScript()
{
    current_script = nullptr;
    frame_observer = nullptr;
}

// Once the game polls the keyboard, the library copies its own key state into
// key[] at each poll, so both are written.
void set_key(int scancode, bool down)
{
    key[scancode] = _key[scancode] = down ? 1 : 0;
}

void release_all_keys()
{
    for (int i = 0; i < KEY_MAX; i++)
        key[i] = _key[i] = 0;
}

void save_frame(BITMAP *bitmap, const std::string &path)
{
    save_bitmap(path.c_str(), bitmap, nullptr);
}
