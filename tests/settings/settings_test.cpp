/*
 * Runs loading and saving against real files and checks both the values in memory and the exact
 * bytes on disk. A test typically prepares "cfg.dat" in its own directory, loads it into the
 * global settings, changes some of them, saves, and reads the raw file back. Because the settings
 * are globals, a test that loads a second time resets them first, so that what it then sees came
 * from the file. The read-only test saves in a child process, whose memory is a copy, so the
 * parent's values are untouched by it.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "harness.h"
#include "before_load.h"
#include "settings.h"

namespace {

using Bytes = std::vector<unsigned char>;

class Settings : public ::testing::Test {
protected:
    // The file names are relative, so the change of directory must come before a test touches
    // "cfg.dat". Nothing is loaded here: a test may first write the file it wants to be read.
    void SetUp() override
    {
        start_headless_allegro();
        dir = fresh_test_dir("settings");
        ASSERT_EQ(chdir(dir.c_str()), 0);
        reset_to_before_load();
    }
    static void write_file(const Bytes &b)
    {
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the test calls load_settings.
        std::ofstream("cfg.dat", std::ios::binary).write(reinterpret_cast<const char *>(b.data()), b.size());
    }
    static Bytes read_file(const char *name = "cfg.dat")
    {
        // A file that cannot be opened gives an empty result, not an error; the checks on size or
        // content catch it.
        std::ifstream f(name, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), {});
    }
    std::string dir;
};

// Six single bytes (language, parallax, best normal stage, best easy stage, effects volume, music
// volume), then five rows of ten: six for the name, padded with zeros, and four for the score,
// lowest byte first. Row 0 ends in a8 61 00 00, which is 0x61a8 or 25000. In all 6 + 5 * 10 = 56
// bytes.
const Bytes FIRST_SAVE = {
    0x00, 0x01, 0x00, 0x00, 0x64, 0x64,
    'k', 'o', 'v', 0, 0, 0, 0xa8, 0x61, 0x00, 0x00,
    't', 'u', 'p', 0, 0, 0, 0x20, 0x4e, 0x00, 0x00,
    'l', 'e', 'm', 0, 0, 0, 0x98, 0x3a, 0x00, 0x00,
    'b', 'a', 'f', 0, 0, 0, 0x10, 0x27, 0x00, 0x00,
    'w', 'u', 'n', 0, 0, 0, 0x88, 0x13, 0x00, 0x00,
};

TEST_F(Settings, AFirstRunTakesTheDefaultsAndSavesTheKnownBytes)
{
    load_settings();
    EXPECT_EQ(language, LANGUAGE_UNSET);
    EXPECT_EQ(parallax_enabled, 1);
    // The reset left both volumes at 0, so the 100 here is set by the load when there is no file.
    EXPECT_EQ(effects_volume_percent, 100);
    EXPECT_EQ(music_volume_percent, 100);
    EXPECT_STREQ(high_scores[0].name, "kov");
    EXPECT_EQ(high_scores[4].score, 5000);
    EXPECT_EQ(access("cfg.dat", F_OK), -1) << "loading never writes";

    language = LANGUAGE_SPANISH; // the language menu's choice
    save_settings();
    EXPECT_EQ(read_file(), FIRST_SAVE);
    EXPECT_EQ(access("cfg.dat.new", F_OK), -1) << "no temporary file is left";
}

TEST_F(Settings, SavingAndLoadingGivesBackEveryValue)
{
    load_settings();
    language = LANGUAGE_ENGLISH;
    parallax_enabled = 0;
    best_stage_normal = 40;
    best_stage_easy = 7;
    effects_volume_percent = 35;
    music_volume_percent = 0;
    std::memcpy(high_scores[0].name, "E1E2E3", 7); // three two-byte symbols fill all six bytes
    high_scores[0].score = 987654;
    // The literal's six characters and its closing zero make seven bytes, which clear the whole
    // old name. Copying only "z" and one zero would leave the "n" of "wun" behind, which the file
    // would not be expected to bring back.
    std::memcpy(high_scores[4].name, "z\0\0\0\0\0", 7);
    // A negative score shows that the sign survives the four stored bytes.
    high_scores[4].score = -1;
    HighScore saved[HIGH_SCORE_ROWS];
    std::memcpy(saved, high_scores, sizeof saved);
    save_settings();

    Bytes file = read_file();
    ASSERT_EQ(file.size(), 56u);
    EXPECT_EQ(Bytes(file.begin() + 6, file.begin() + 12), Bytes({'E', '1', 'E', '2', 'E', '3'}));

    reset_to_before_load();
    load_settings();
    EXPECT_EQ(language, LANGUAGE_ENGLISH);
    EXPECT_EQ(parallax_enabled, 0);
    EXPECT_EQ(best_stage_normal, 40);
    EXPECT_EQ(best_stage_easy, 7);
    EXPECT_EQ(effects_volume_percent, 35);
    EXPECT_EQ(music_volume_percent, 0);
    for (int r = 0; r < HIGH_SCORE_ROWS; r++) {
        EXPECT_EQ(0, std::memcmp(high_scores[r].name, saved[r].name, 7)) << "row " << r;
        EXPECT_EQ(high_scores[r].score, saved[r].score) << "row " << r;
    }
}

// An empty file is not the same as no file: the volumes stay at the 0 of the reset instead of
// becoming 100, and the table comes out with empty names and scores of -1.
TEST_F(Settings, AShortFileLeavesWhatItDoesNotSupply)
{
    const struct {
        size_t length;
        unsigned char language, effects, music;
    } cases[] = {
        {0, LANGUAGE_UNSET, 0, 0},
        {4, LANGUAGE_ENGLISH, 0, 0},
        {5, LANGUAGE_ENGLISH, 60, 0},
        {6, LANGUAGE_ENGLISH, 60, 70},
    };
    // Parallax is 0 here because the reset sets 1; an equal value would not show whether the byte
    // was read.
    const Bytes full = {LANGUAGE_ENGLISH, 0, 3, 4, 60, 70};
    for (const auto &c : cases) {
        reset_to_before_load();
        write_file(Bytes(full.begin(), full.begin() + c.length));
        load_settings();
        EXPECT_EQ(language, c.language) << c.length << " bytes";
        // Byte n is supplied once the length exceeds n: parallax is byte 1, so it needs a length
        // of 2, and the normal best stage, byte 2, needs 3.
        EXPECT_EQ(parallax_enabled, c.length >= 2 ? 0 : 1) << c.length << " bytes";
        EXPECT_EQ(best_stage_normal, c.length >= 3 ? 3 : 0) << c.length << " bytes";
        EXPECT_EQ(effects_volume_percent, c.effects) << c.length << " bytes";
        EXPECT_EQ(music_volume_percent, c.music) << c.length << " bytes";
        for (const HighScore &row : high_scores) {
            EXPECT_STREQ(row.name, "") << c.length << " bytes";
            EXPECT_EQ(row.score, -1) << c.length << " bytes";
        }
    }
}

TEST_F(Settings, ARowCutShortKeepsWhatWasThere)
{
    Bytes b = FIRST_SAVE;
    // That is 18 bytes. The two letters of row 1 are kept, but its missing score becomes -1, not
    // the 0 of the reset.
    b.resize(6 + 10 + 2); // row 0 whole, then only "tu" of row 1
    write_file(b);
    load_settings();
    EXPECT_STREQ(high_scores[0].name, "kov");
    EXPECT_EQ(high_scores[0].score, 25000);
    EXPECT_STREQ(high_scores[1].name, "tu");
    EXPECT_EQ(high_scores[1].score, -1);
    EXPECT_STREQ(high_scores[2].name, "");
}

TEST_F(Settings, BytesAfterTheFiftySixthAreIgnoredAndNotWrittenBack)
{
    Bytes b = FIRST_SAVE;
    // 64 bytes go in, and the save must give back exactly the first 56.
    b.insert(b.end(), {1, 2, 3, 4, 5, 6, 7, 8});
    write_file(b);
    load_settings();
    EXPECT_EQ(language, LANGUAGE_SPANISH);
    EXPECT_EQ(high_scores[4].score, 5000);
    save_settings();
    EXPECT_EQ(read_file(), FIRST_SAVE);
}

TEST_F(Settings, ValuesOutOfRangeAreBroughtBackOnLoad)
{
    Bytes b = FIRST_SAVE;
    b[0] = 7;   // no such language: ask again
    b[1] = 9;   // parallax is on or off
    b[2] = 200; // best stages stop at 40
    b[3] = 41;
    b[4] = 255; // volumes stop at 100
    b[5] = 101;
    // The name of row r starts at byte 6 + 10 * r, hence 6, 16, 26, 36 and 46 below. The scores
    // between them are left as they were.
    std::memcpy(&b[6], "aXb\0cd", 6);   // a capital is no glyph: the name ends before it
    std::memcpy(&b[16], "Eg1234", 6);   // "E" needs a hexadecimal digit
    std::memcpy(&b[26], "abcdef", 6);   // at most three symbols
    std::memcpy(&b[36], "ab E1 ", 6);   // a space is no symbol
    std::memcpy(&b[46], "E", 1);        // a lone "E"
    // The "n" of "wun" still stands at byte 48, behind this zero, so the load also has to clear
    // what follows the end of a name.
    b[47] = 0;
    write_file(b);
    load_settings();
    EXPECT_EQ(language, LANGUAGE_UNSET);
    EXPECT_EQ(parallax_enabled, 1);
    EXPECT_EQ(best_stage_normal, 40);
    EXPECT_EQ(best_stage_easy, 40);
    EXPECT_EQ(effects_volume_percent, 100);
    EXPECT_EQ(music_volume_percent, 100);
    const char *names[] = {"a", "", "abc", "ab", ""};
    for (int r = 0; r < HIGH_SCORE_ROWS; r++) {
        EXPECT_STREQ(high_scores[r].name, names[r]) << "row " << r;
        // Goes on to the end of the array, because a string comparison stops at the first zero: in
        // row 0 the "cd" after the embedded zero must be gone too.
        for (int i = int(std::strlen(names[r])); i < HIGH_SCORE_NAME_SIZE; i++)
            EXPECT_EQ(high_scores[r].name[i], 0) << "row " << r << " byte " << i;
    }
    EXPECT_EQ(high_scores[0].score, 25000) << "scores are kept as stored";
}

// Runs body in a child process as the owner of the current directory and of its
// "cfg.dat", and returns the child's exit status. That owner must not be root,
// who may write any file: a test run as root hands both to the user nobody
// (65534) and the child becomes that user.
int as_plain_owner(const std::function<int()> &body)
{
    const uid_t NOBODY = 65534;
    const bool root = geteuid() == 0;
    if (root && (chown(".", NOBODY, NOBODY) != 0 || chown("cfg.dat", NOBODY, NOBODY) != 0))
        return 101;
    pid_t child = fork();
    if (child == 0) {
        // The order counts: the groups go first and the user last, because once the user is no
        // longer root the process may not change its groups.
        if (root && (setgroups(0, nullptr) != 0 || setgid(NOBODY) != 0 || setuid(NOBODY) != 0))
            _exit(102);
        // _exit skips the exit handlers and stream buffers inherited from the test program, which
        // belong to the parent.
        _exit(body());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return 103;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 104;
}

TEST_F(Settings, AFileMadeReadOnlyByItsOwnerIsLeftAsItIs)
{
    load_settings();
    save_settings();
    const Bytes old = read_file();
    ASSERT_EQ(old.size(), 56u);
    struct stat before;
    // The inode number is kept for later: a save that renamed a new file into place would change
    // it even if the bytes were equal.
    ASSERT_EQ(stat("cfg.dat", &before), 0);

    // Set before the fork, so that the child inherits the record and has something new to save.
    high_scores[0].score = 99999; // a new record that cannot be saved
    int status = as_plain_owner([] {
        if (chmod("cfg.dat", 0444) != 0)
            return 1;
        save_settings();
        return 0;
    });
    ASSERT_EQ(status, 0) << "the save could not be made as the file's owner";
    EXPECT_EQ(read_file(), old) << "nothing is written";
    EXPECT_EQ(access("cfg.dat.new", F_OK), -1) << "not even a temporary file";
    struct stat after;
    ASSERT_EQ(stat("cfg.dat", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the file was not replaced";
    EXPECT_EQ(after.st_mode & 0777, 0444u) << "it is still read-only";

    // The values wait in memory for the next save that can write.
    EXPECT_EQ(high_scores[0].score, 99999);
    // The parent can do this in either case, as root or as the file's owner.
    ASSERT_EQ(chmod("cfg.dat", 0644), 0);
    save_settings();
    Bytes now = read_file();
    ASSERT_EQ(now.size(), 56u);
    // The score of row 0 starts at byte 6 + 6 = 12. 99999 is 0x1869f, stored as 9f 86 01, so three
    // bytes are needed to rebuild it.
    EXPECT_EQ(now[12] | now[13] << 8 | now[14] << 16, 99999);
}

TEST_F(Settings, ALinkedFileIsSavedThroughTheLink)
{
    // A relative link into another directory, to a file that is there and to
    // one that the save is to create.
    const char *const targets[] = {"kept/settings.dat", "kept/new.dat"};
    ASSERT_EQ(mkdir("kept", 0755), 0);
    write_file(FIRST_SAVE);
    ASSERT_EQ(rename("cfg.dat", targets[0]), 0);
    for (const char *target : targets) {
        SCOPED_TRACE(target);
        // Clears the link of the round before. In the first round the name is already free after
        // the rename, so the result is not checked.
        unlink("cfg.dat");
        ASSERT_EQ(symlink(target, "cfg.dat"), 0);
        reset_to_before_load();
        // In the second round the link leads to a file that does not exist yet, so the save has to
        // create it in the other directory.
        load_settings(); // through the link, or the defaults
        language = LANGUAGE_ENGLISH;
        high_scores[2].score = 77777;
        save_settings();

        struct stat st;
        ASSERT_EQ(lstat("cfg.dat", &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
        char link[PATH_MAX] = {};
        // readlink adds no closing zero; the zeroed array and the size one short of it provide
        // one.
        ASSERT_GT(readlink("cfg.dat", link, sizeof link - 1), 0);
        EXPECT_STREQ(link, target);
        Bytes saved = read_file(target);
        ASSERT_EQ(saved.size(), 56u) << "the file the link leads to holds the save";
        EXPECT_EQ(saved[0], LANGUAGE_ENGLISH);
        // The score of row 2 starts at byte 6 + 2 * 10 + 6 = 32; 77777 is 0x12fd1, stored as d1 2f
        // 01.
        EXPECT_EQ(saved[32] | saved[33] << 8 | saved[34] << 16, 77777);
        EXPECT_EQ(access("cfg.dat.new", F_OK), -1);
        EXPECT_EQ(access((std::string(target) + ".new").c_str(), F_OK), -1) << "no temporary file is left";

        reset_to_before_load();
        load_settings();
        EXPECT_EQ(language, LANGUAGE_ENGLISH);
        EXPECT_EQ(high_scores[2].score, 77777);
    }
}

TEST_F(Settings, ALeftoverTemporaryFileDoesNotStopASave)
{
    // There is no "cfg.dat" yet, so the load gives the defaults and the save must match the known
    // bytes exactly, with nothing of this text left in them.
    std::ofstream("cfg.dat.new") << "half a save from a crash";
    load_settings();
    language = LANGUAGE_SPANISH;
    save_settings();
    EXPECT_EQ(read_file(), FIRST_SAVE);
    EXPECT_EQ(access("cfg.dat.new", F_OK), -1);
}

} // namespace
