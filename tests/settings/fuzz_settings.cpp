// Arbitrary bytes as "cfg.dat": whatever the file holds, the loaded values must
// be ones the screens can show, and saving them must give them back unchanged.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "before_load.h"
#include "settings.h"

// The sound service is not part of this build: the volumes only have to arrive.
void set_music_volume(unsigned char) {}
void set_effects_volume(unsigned int, int) {}

namespace {

// The last byte is tested first, so the scan and the look-ahead after an "E" stop at a zero inside
// the array. A symbol is one byte, or an "E" with a lower-case hexadecimal digit, which takes two.
bool valid_name(const char *name)
{
    if (name[HIGH_SCORE_NAME_SIZE - 1] != 0)
        return false;
    int i = 0, symbols = 0;
    while (name[i]) {
        char c = name[i];
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            i += 1;
        else if (c == 'E' && ((name[i + 1] >= '0' && name[i + 1] <= '9') ||
                              (name[i + 1] >= 'a' && name[i + 1] <= 'f')))
            i += 2;
        else
            return false;
        // "E1E2E3" just passes, with three symbols in six bytes; "abcd" fails at its fourth
        // symbol.
        if (++symbols > 3 || i > 6)
            return false;
    }
    // The rest of the array must be zero as well: "a", zero, "b" is refused although it prints as
    // "a".
    for (; i < HIGH_SCORE_NAME_SIZE; i++) {
        if (name[i] != 0)
            return false;
    }
    return true;
}

void check_ranges()
{
    if (language > LANGUAGE_UNSET || parallax_enabled > 1 || best_stage_normal > BEST_STAGE_MAX ||
        best_stage_easy > BEST_STAGE_MAX || effects_volume_percent > VOLUME_MAX ||
        music_volume_percent > VOLUME_MAX)
        std::abort();
    for (const HighScore &row : high_scores) {
        if (!valid_name(row.name))
            std::abort();
    }
}

} // namespace

// Runs once, before the first input. The private directory matters because "cfg.dat" is a relative
// name; mkdtemp fills in the X's inside the string itself.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    const char *base = std::getenv("WETPAINT_TEST_TMP");
    std::string dir = std::string(base && *base ? base : "/tmp") + "/wetpaint-fuzz-XXXXXX";
    if (!mkdtemp(&dir[0]) || chdir(dir.c_str()) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    FILE *f = std::fopen("cfg.dat", "wb");
    // fclose is checked too, since buffered bytes may fail to reach the disk only then. An empty
    // input passes and leaves an empty file.
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0)
        std::abort();

    // The settings are globals that outlive one input; without the reset a short file would show
    // values from the input before it.
    reset_to_before_load();
    load_settings();
    check_ranges();

    unsigned char settings[6] = {language, parallax_enabled, best_stage_normal,
                                 best_stage_easy, effects_volume_percent, music_volume_percent};
    HighScore rows[HIGH_SCORE_ROWS];
    std::memcpy(rows, high_scores, sizeof rows);
    save_settings();
    // Without this second reset, a value the saved file did not supply would still sit in memory
    // and compare equal.
    reset_to_before_load();
    load_settings();
    unsigned char again[6] = {language, parallax_enabled, best_stage_normal,
                              best_stage_easy, effects_volume_percent, music_volume_percent};
    if (std::memcmp(settings, again, 6) != 0 || std::memcmp(rows, high_scores, sizeof rows) != 0)
        std::abort();
    return 0;
}
