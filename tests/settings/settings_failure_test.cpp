// A save must never cost the player the table: whatever fails, the old
// "cfg.dat" stays whole and the values in memory stay for the next save.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "harness.h"
#include "settings.h"

namespace {

enum class Fault { NONE, NO_WRITE_ACCESS, DISK_FULL, KILLED_BEFORE_RENAME };
Fault fault = Fault::NONE;
int temp_fd = -1;

} // namespace

extern "C" int __real_open(const char *path, int flags, ...);
extern "C" ssize_t __real_write(int fd, const void *data, size_t size);
extern "C" int __real_rename(const char *from, const char *to);

extern "C" int __wrap_open(const char *path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list ap;
        va_start(ap, flags);
        mode = va_arg(ap, mode_t);
        va_end(ap);
    }
    if (fault == Fault::NO_WRITE_ACCESS && (flags & O_CREAT)) {
        errno = EACCES;
        return -1;
    }
    int fd = __real_open(path, flags, mode);
    if (flags & O_CREAT)
        temp_fd = fd;
    return fd;
}

extern "C" ssize_t __wrap_write(int fd, const void *data, size_t size)
{
    if (fault == Fault::DISK_FULL && fd == temp_fd) {
        // The first bytes fit, then the disk is full.
        if (size > 20)
            return __real_write(fd, data, 20);
        errno = ENOSPC;
        return -1;
    }
    return __real_write(fd, data, size);
}

extern "C" int __wrap_rename(const char *from, const char *to)
{
    if (fault == Fault::KILLED_BEFORE_RENAME)
        _exit(0); // the process dies with the new file written but not yet in place
    return __real_rename(from, to);
}

namespace {

using Bytes = std::vector<unsigned char>;

Bytes read_file(const char *name)
{
    std::ifstream f(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

class SaveFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        start_headless_allegro();
        std::string dir = fresh_test_dir("save-failure");
        ASSERT_EQ(chdir(dir.c_str()), 0);
        fault = Fault::NONE;
        load_settings(); // defaults
        language = LANGUAGE_ENGLISH;
        high_scores[0].score = 31337;
        save_settings();
        old_file = read_file("cfg.dat");
        ASSERT_EQ(old_file.size(), 56u);
        // What the game changes next, and then fails to save.
        high_scores[0].score = 99999;
        std::memcpy(high_scores[0].name, "new", 4);
    }
    void TearDown() override { fault = Fault::NONE; }

    void expect_old_file_and_new_memory()
    {
        EXPECT_EQ(read_file("cfg.dat"), old_file);
        EXPECT_EQ(high_scores[0].score, 99999);
        EXPECT_STREQ(high_scores[0].name, "new");
        // The next save that can write brings the file up to date.
        fault = Fault::NONE;
        save_settings();
        Bytes now = read_file("cfg.dat");
        ASSERT_EQ(now.size(), 56u);
        EXPECT_EQ(Bytes(now.begin() + 6, now.begin() + 9), Bytes({'n', 'e', 'w'}));
        EXPECT_EQ(now[12], 99999 & 0xFF);
    }
    Bytes old_file;
};

TEST_F(SaveFailure, ADirectoryThatCannotBeWrittenKeepsTheOldFile)
{
    fault = Fault::NO_WRITE_ACCESS;
    save_settings();
    EXPECT_EQ(access("cfg.dat.new", F_OK), -1);
    expect_old_file_and_new_memory();
}

TEST_F(SaveFailure, AFullDiskKeepsTheOldFileAndRemovesTheHalfWrittenOne)
{
    fault = Fault::DISK_FULL;
    save_settings();
    EXPECT_EQ(access("cfg.dat.new", F_OK), -1);
    expect_old_file_and_new_memory();
}

TEST_F(SaveFailure, ASaveKilledBeforeItsRenameLeavesTheOldFileWhole)
{
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        fault = Fault::KILLED_BEFORE_RENAME;
        save_settings();
        _exit(1); // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save did not reach its rename";
    EXPECT_EQ(read_file("cfg.dat.new").size(), 56u) << "the new file was complete on disk";
    expect_old_file_and_new_memory();
}

} // namespace
