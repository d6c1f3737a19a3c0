// Arbitrary bytes in place of each of the game's six datafiles, loaded the way
// start-up (and the intro and the ending, for "imgt.dat") load them: either the
// file loads cleanly, or the player is told which file could not be read (the
// message box and stderr, with the same text) and the load gives up, which ends
// the program with status 1. Never a crash, a leak or undefined behaviour.
//
// An input is one selector byte and the file's bytes. The selector's value
// modulo 6 names the file (FUZZED_FILES); whether it is at least 6 (after
// taking it modulo 12) loads the pictures at 16 bits instead of 32.
#include <aldumb.h>
#include <allegro.h>

#include <cerrno>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "data.h"
#include "sound.h"
#include "text.h"

namespace {

enum { ABC, ENEMIGOS, OBJ, IMGT, MSC, SND, FUZZED_FILE_COUNT };
const char *const FUZZED_FILES[FUZZED_FILE_COUNT] = {"abc.dat", "enemigos.dat", "obj.dat",
                                                     "imgt.dat", "msc.dat", "snd.dat"};
// The seed names (make_fuzz_seeds) of the files that load together with another.
const char *const SEED_NAMES[FUZZED_FILE_COUNT] = {"abc", "enemigos", "obj", "imgt", "msc", "snd"};

std::vector<std::string> seed_files(FUZZED_FILE_COUNT);
std::vector<std::string> messages;
// Set (WETPAINT_FUZZ_EXPECT_LOADED=1) to check that the seeds themselves load.
bool expect_loaded = false;

// The datafiles are written and loaded in a directory of the fuzzer's own; the
// fuzzer's own files (inputs, crash reports) stay relative to where it started.
std::string work_dir;
int start_dir = -1;

void remove_work_dir()
{
    for (const char *name : {"abc.dat", "enemigos.dat", "obj.dat", "imgt.dat", "msc.dat", "snd.dat"})
        unlink((work_dir + "/" + name).c_str());
    rmdir(work_dir.c_str());
}

// load_full_pictures ends the program when "imgt.dat" cannot be read: here the
// exit comes back to the input's test with its status.
bool catching_exit = false;
std::jmp_buf exit_jump;
int exit_status = 0;

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz_datafiles: %s\n", what);
    std::abort();
}

std::string read_file(const std::string &path)
{
    std::string bytes;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        bytes.append(buf, n);
    std::fclose(f);
    return bytes;
}

void write_file(const char *name, const void *data, size_t size)
{
    FILE *f = std::fopen(name, "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0)
        fail("cannot write the datafile");
}

// A good copy of the file that loads together with the fuzzed one, so that the
// fuzzed one is reached or its partner is loaded after it.
void write_partner(int file)
{
    const std::string &seed = seed_files[file];
    write_file(FUZZED_FILES[file], seed.data() + 1, seed.size() - 1);
}

// What play_music does with a tune that has loaded: start it and render the
// first buffer.
void render_tunes()
{
    static short buffer[2 * 1024];
    for (int i = 0; i < MUSIC_COUNT; i++) {
        DUH_SIGRENDERER *r = duh_start_sigrenderer(static_cast<DUH *>(music_data[i].dat), 0, 2, 0);
        if (r) {
            duh_render(r, 16, 0, 1.0f, 65536.0f / 44100.0f, 1024, buffer);
            duh_end_sigrenderer(r);
        }
    }
}

// Every glyph once, as the menus draw them.
void draw_all_glyphs()
{
    BITMAP *b = create_bitmap(64, 32);
    if (!b)
        fail("no bitmap to draw into");
    const char text[] = "abcdefghijklmnopqrstuvwxyz 0123456789 E0E1E2E3E4E5E6E7E8E9EaEbEcEdEeEf";
    draw_text(b, text, -1000, 0, 0);
    draw_text(b, text, -1000, 0, 120);
    destroy_bitmap(b);
}

// Loads the fuzzed file through the game's own path; true when it loaded.
bool load(int file)
{
    switch (file) {
    case ABC:
        if (!load_text_font())
            return false;
        draw_all_glyphs();
        unload_text_font();
        return true;
    case ENEMIGOS:
    case OBJ:
        write_partner(file == ENEMIGOS ? OBJ : ENEMIGOS);
        if (!load_game_data())
            return false;
        free_game_data();
        return true;
    case IMGT: {
        catching_exit = true;
        if (setjmp(exit_jump)) {
            catching_exit = false;
            if (exit_status != 1)
                fail("the program ended with a status other than 1");
            return false;
        }
        DATAFILE *pictures = load_full_pictures();
        catching_exit = false;
        unload_datafile(pictures);
        return true;
    }
    default:
        write_partner(file == MSC ? SND : MSC);
        if (!init_sound())
            return false;
        render_tunes();
        shutdown_sound();
        return true;
    }
}

} // namespace

extern "C" void __wrap_allegro_message(const char *fmt, ...)
{
    char text[4096];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    messages.push_back(text);
}

extern "C" void __real_exit(int status);
extern "C" void __wrap_exit(int status)
{
    if (catching_exit) {
        exit_status = status;
        std::longjmp(exit_jump, 1);
    }
    __real_exit(status);
}

namespace {

// With WETPAINT_FUZZ_HISTORY=DIR, every input is also written there, into one
// of 64 files in turn (history-N, N counting up), for a finding that needs the
// state that earlier inputs left.
const char *history_dir = nullptr;
long history_count = 0;

void keep_in_history(const unsigned char *data, size_t size)
{
    char name[64];
    std::snprintf(name, sizeof name, "/history-%02ld", history_count++ % 64);
    FILE *f = std::fopen((std::string(history_dir) + name).c_str(), "wb");
    if (f) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    history_dir = std::getenv("WETPAINT_FUZZ_HISTORY");
    for (int f = 0; f < FUZZED_FILE_COUNT; f++) {
        seed_files[f] = read_file(std::string(FUZZ_SEEDS_DIR) + "/" + SEED_NAMES[f]);
        if (seed_files[f].size() < 2)
            fail("the seeds are missing: build the fuzz_datafiles target");
    }
    const char *expect = std::getenv("WETPAINT_FUZZ_EXPECT_LOADED");
    expect_loaded = expect && std::strcmp(expect, "1") == 0;
    const char *base = std::getenv("WETPAINT_TEST_TMP");
    std::string dir = std::string(base && *base ? base : "/tmp") + "/wetpaint-fuzz-data-XXXXXX";
    if (!mkdtemp(&dir[0]))
        fail("no directory to work in");
    work_dir = dir;
    std::atexit(remove_work_dir);
    if (install_allegro(SYSTEM_NONE, &errno, atexit) != 0)
        fail("Allegro did not start");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    if (history_dir)
        keep_in_history(data, size);
    if (size < 1)
        return 0;
    if (start_dir < 0)
        start_dir = open(".", O_RDONLY | O_DIRECTORY);
    if (start_dir < 0 || chdir(work_dir.c_str()) != 0)
        fail("cannot enter the work directory");
    int file = data[0] % FUZZED_FILE_COUNT;
    set_color_depth(data[0] % (2 * FUZZED_FILE_COUNT) < FUZZED_FILE_COUNT ? 32 : 16);
    for (const char *name : FUZZED_FILES)
        unlink(name);
    write_file(FUZZED_FILES[file], data + 1, size - 1);

    // What the loader writes to stderr is kept, to be compared with the message.
    messages.clear();
    char *err_text = nullptr;
    size_t err_size = 0;
    FILE *real_stderr = stderr;
    stderr = open_memstream(&err_text, &err_size);
    if (!stderr)
        fail("no stream for stderr");
    bool loaded = load(file);
    std::fclose(stderr);
    stderr = real_stderr;
    std::string err(err_text, err_size);
    std::free(err_text);

    if (expect_loaded && !loaded)
        fail("a good datafile did not load");
    if (loaded) {
        if (!messages.empty())
            fail("a message although the file loaded");
    } else {
        std::string quoted = std::string("\"") + FUZZED_FILES[file] + "\"";
        if (messages.size() != 1 || messages[0].find(quoted) == std::string::npos)
            fail("no message naming the file that could not be read");
        if (err.find(messages[0]) == std::string::npos)
            fail("the message is not on stderr");
    }
    if (fchdir(start_dir) != 0)
        fail("cannot go back to the start directory");
    return 0;
}
