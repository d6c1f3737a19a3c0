#include "settings.h"

#include <allegro.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "sound.h"

unsigned char language = LANGUAGE_UNSET;
unsigned char parallax_enabled = 1;
unsigned char best_stage_normal = 0;
unsigned char best_stage_easy = 0;
unsigned char effects_volume_percent = 0;
unsigned char music_volume_percent = 0;
HighScore high_scores[HIGH_SCORE_ROWS];

namespace {

const char SETTINGS_FILE[] = "cfg.dat";
// A save writes this beside the file it replaces, then renames it over that file.
const char TEMP_SUFFIX[] = ".new";
// Symbolic links are followed this deep, as the system follows them.
enum { MAX_LINK_DEPTH = 40 };

// The file: six setting bytes, then the rows, each its name's first six
// characters and a little-endian 32-bit score.
enum {
    SETTING_BYTES = 6,
    NAME_BYTES = 6,
    SCORE_BYTES = 4,
    ROW_BYTES = NAME_BYTES + SCORE_BYTES,
    NAME_SYMBOLS = 3 // a name is at most three symbols of program text
};
static_assert(SETTING_BYTES + HIGH_SCORE_ROWS * ROW_BYTES == SETTINGS_FILE_SIZE,
              "the rows end the file");

const HighScore DEFAULT_SCORES[HIGH_SCORE_ROWS] = {
    {"kov", 25000}, {"tup", 20000}, {"lem", 15000}, {"baf", 10000}, {"wun", 5000},
};

void set_defaults()
{
    language = LANGUAGE_UNSET;
    parallax_enabled = 1;
    best_stage_normal = 0;
    best_stage_easy = 0;
    effects_volume_percent = 100;
    music_volume_percent = 100;
    for (int r = 0; r < HIGH_SCORE_ROWS; r++)
        high_scores[r] = DEFAULT_SCORES[r];
}

bool is_letter_or_digit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool is_escape_digit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// A name from the file keeps its symbols up to the first byte that is not one
// of program text (a letter, a digit or "E" with a hexadecimal digit); the rest
// becomes NUL, so the table always draws from the font's own glyphs.
void repair_name(char *name)
{
    int i = 0;
    int symbols = 0;
    while (i < NAME_BYTES && symbols < NAME_SYMBOLS) {
        if (is_letter_or_digit(name[i]))
            i += 1;
        else if (name[i] == 'E' && i + 1 < NAME_BYTES && is_escape_digit(name[i + 1]))
            i += 2;
        else
            break;
        symbols++;
    }
    std::memset(name + i, 0, HIGH_SCORE_NAME_SIZE - i);
}

// A damaged or edited file may hold anything: each value is brought into the
// range the screens can show.
void repair_settings()
{
    if (language > LANGUAGE_UNSET)
        language = LANGUAGE_UNSET;
    if (parallax_enabled > 1)
        parallax_enabled = 1;
    if (best_stage_normal > BEST_STAGE_MAX)
        best_stage_normal = BEST_STAGE_MAX;
    if (best_stage_easy > BEST_STAGE_MAX)
        best_stage_easy = BEST_STAGE_MAX;
    if (effects_volume_percent > VOLUME_MAX)
        effects_volume_percent = VOLUME_MAX;
    if (music_volume_percent > VOLUME_MAX)
        music_volume_percent = VOLUME_MAX;
    for (HighScore &row : high_scores)
        repair_name(row.name);
}

void encode(unsigned char out[SETTINGS_FILE_SIZE])
{
    out[0] = language;
    out[1] = parallax_enabled;
    out[2] = best_stage_normal;
    out[3] = best_stage_easy;
    out[4] = effects_volume_percent;
    out[5] = music_volume_percent;
    for (int r = 0; r < HIGH_SCORE_ROWS; r++) {
        unsigned char *row = out + SETTING_BYTES + ROW_BYTES * r;
        std::memcpy(row, high_scores[r].name, NAME_BYTES);
        uint32_t s = static_cast<uint32_t>(high_scores[r].score);
        for (int b = 0; b < SCORE_BYTES; b++)
            row[NAME_BYTES + b] = static_cast<unsigned char>(s >> (8 * b));
    }
}

bool write_all(int fd, const unsigned char *data, size_t size)
{
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// The file that a save replaces: "cfg.dat" itself, or, when that is a symbolic
// link, the file the link leads to, which may not be there yet. False when the
// link cannot be followed.
bool settings_target(std::string &path)
{
    path = SETTINGS_FILE;
    for (int depth = 0; depth < MAX_LINK_DEPTH; depth++) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0)
            return errno == ENOENT;
        if (!S_ISLNK(st.st_mode))
            return true;
        char link[PATH_MAX];
        ssize_t n = readlink(path.c_str(), link, sizeof link - 1);
        if (n <= 0)
            return false;
        link[n] = 0;
        size_t slash = path.find_last_of('/');
        if (link[0] == '/' || slash == std::string::npos)
            path = link;
        else
            path = path.substr(0, slash + 1) + link; // relative to the link's own directory
    }
    return false;
}

// True when the file is there but cannot be opened for writing (made read-only,
// say): then it is left as it is. Opening it for writing without truncating
// changes nothing.
bool exists_unwritable(const std::string &path)
{
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        close(fd);
        return false;
    }
    return errno != ENOENT;
}

std::string directory_of(const std::string &path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

void load_settings()
{
    PACKFILE *f = pack_fopen(SETTINGS_FILE, F_READ);
    if (f) {
        unsigned char *bytes[] = {&language,         &parallax_enabled,       &best_stage_normal,
                                  &best_stage_easy,  &effects_volume_percent, &music_volume_percent};
        for (unsigned char *b : bytes)
            pack_fread(b, 1, f);
        for (HighScore &row : high_scores) {
            row.name[HIGH_SCORE_NAME_SIZE - 1] = 0;
            pack_fread(row.name, NAME_BYTES, f);
            row.score = pack_igetl(f);
        }
        pack_fclose(f);
        repair_settings();
    } else {
        set_defaults();
    }
    set_music_volume(music_volume_percent);
    set_effects_volume(effects_volume_percent, -1);
}

void save_settings()
{
    unsigned char data[SETTINGS_FILE_SIZE];
    encode(data);

    std::string target;
    if (!settings_target(target) || exists_unwritable(target))
        return;
    const std::string temp = target + TEMP_SUFFIX;
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    bool ok = write_all(fd, data, sizeof data);
    ok = ok && fsync(fd) == 0;
    ok = (close(fd) == 0) && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        unlink(temp.c_str());
        return;
    }
    // Make the rename itself last.
    int dir = open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
}
