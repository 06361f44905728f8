// One program per port: lock file names that a port's text cannot turn into a path, where
// lock files go, a second process refused with the holder's pid until the holder ends,
// and the holder read from the kernel's list of locks.
#include "platform/port_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <set>
#include <string>

#include "support/harness.h"
#include "support/other_user.h"

namespace quillon {
namespace {

// A port's text ends up as one component of a path, so slashes and other characters that mean
// something there must be gone from the name. Two different ports must also never share a name, or
// a program on one would be refused because of the other.
TEST(PortLockName, StaysOneSafeFileNameAndKeepsPortsApart) {
    EXPECT_EQ(port_lock_name("lpt-0x378"), "quillon-lpt-0x378.lock");
    EXPECT_EQ(port_lock_name("i2c/dev/i2c-1"), "quillon-i2c-dev-i2c-1.lock");
    // Several entries differ from each other or from i2c/dev/i2c-1 by a single character, so
    // swapping each odd character for a dash would make them collide. The two long ones differ
    // only in a last y after 400 x's, so cutting them to fit the 200 character limit would make
    // those collide too.
    const std::string hostile[] = {
        "i2c/dev/../../etc/passwd", "i2c/dev/i2c 1", "i2c/dev/i2c_1", "i2c/dev/i2c\n1", "i2c/dev/i2c\\1",
        "i2c/dev/i2c-1;rm -rf ~", "i2c/dev/" + std::string(400, 'x'), "i2c/dev/" + std::string(400, 'x') + "y",
        "../../..", "",
    };
    // The set starts with the ordinary port's name, so a hostile text that came out as that same
    // name fails the insert below.
    std::set<std::string> names = {port_lock_name("i2c/dev/i2c-1")};
    for (const std::string& port : hostile) {
        const std::string name = port_lock_name(port);
        EXPECT_EQ(name.find('/'), std::string::npos) << port;
        EXPECT_EQ(name.rfind("quillon-", 0), 0u) << port;
        EXPECT_LE(name.size(), 200u) << port;
        // The cast matters because isalnum is undefined for a negative value, which a plain char
        // can hold.
        for (const char c : name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') << port;
        EXPECT_TRUE(names.insert(name).second) << port << " shares " << name;
    }
}

TEST(LockDirectory, RunLockThenTheRuntimeDirectoryThenOneOfTheUsersOwn) {
    const test::TempDir run(false), xdg(false), tmp(false);
    // All three directories are usable here, so this checks the order of preference and not just a
    // fallback.
    EXPECT_EQ(lock_directory(run.path().c_str(), xdg.path().c_str(), tmp.path().c_str()), run.path());
    EXPECT_EQ(lock_directory("/nonexistent/run/lock", xdg.path().c_str(), tmp.path().c_str()), xdg.path());
    const std::string own = (tmp / ("quillon-" + std::to_string(::getuid()))).string();
    // A relative runtime directory is passed over, which leaves a directory named after the uid
    // under the third argument. It does not exist before this call, so the stat below also shows
    // that the call made it.
    EXPECT_EQ(lock_directory("/nonexistent", "relative/dir", tmp.path().c_str()), own);
    struct stat st {};
    ASSERT_EQ(::stat(own.c_str(), &st), 0);
    // The mask drops the file type bits of st_mode and leaves the permissions, which must admit
    // the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // A directory of that name that others may write is not taken.
    ::chmod(own.c_str(), 0777);
    EXPECT_EQ(lock_directory("/nonexistent", "relative/dir", tmp.path().c_str()), "");
}

TEST(FlockHolder, FindsTheHolderOfTheFileAmongTheKernelsLocks) {
    // Inode 4242 appears on three devices, so an inode match alone is not enough. The record with
    // the arrow is a process waiting for the lock, and it comes before the real holder on the same
    // device and inode: taking the first match would give 990 instead of 1234. The device numbers
    // in the text are hexadecimal, so 00:1a is minor 26.
    const char locks[] =
        "1: POSIX  ADVISORY  WRITE 700 08:01:4242 0 EOF\n"
        "2: FLOCK  ADVISORY  WRITE 812 00:1a:4242 0 EOF\n"
        "2: -> FLOCK  ADVISORY  WRITE 990 fd:01:4242 0 EOF\n"
        "3: FLOCK  ADVISORY  WRITE 1234 fd:01:4242 0 EOF\n"
        "4: OFDLCK ADVISORY  READ  -1 fd:01:77 0 EOF\n";
    EXPECT_EQ(flock_holder(locks, makedev(0xfd, 0x01), 4242), 1234);
    EXPECT_EQ(flock_holder(locks, makedev(0x00, 0x1a), 4242), 812);
    EXPECT_EQ(flock_holder(locks, makedev(0x08, 0x01), 4242), 0) << "a POSIX lock is not an flock";
    // The one lock on inode 77 is an OFDLCK record with pid -1, so no holder is reported and the
    // answer is 0.
    EXPECT_EQ(flock_holder(locks, makedev(0xfd, 0x01), 77), 0);
    EXPECT_EQ(flock_holder("", makedev(0xfd, 0x01), 4242), 0);
}

// Write end of the pipe that keeps the current child alive. hold_in_child sets it only when the
// child has the lock, and the test closes it to let the child end.
int release_fd = -1;

// A second process holds the lock until told to go: it writes one byte when it has it and
// ends when the pipe it reads closes.
pid_t hold_in_child(const std::string& path, bool create) {
    // The child's answer comes back through ready. Nothing is ever written to go: closing its
    // write end is the signal.
    int ready[2], go[2];
    if (::pipe(ready) != 0 || ::pipe(go) != 0) return -1;
    const pid_t child = ::fork();
    // The child has to close its own copy of go[1], since a pipe gives end of file only once every
    // write end is closed. Otherwise the loop below would wait for ever.
    if (child == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        PortLock lock;
        pid_t other = 0;
        char error[200];
        const char ok = lock.take(path, create, other, error, sizeof error) == PortLock::Result::TAKEN ? 'y' : 'n';
        // _exit is used throughout the child so that it does not run the test program's exit
        // handlers or flush output buffers copied from the parent.
        if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
        char c;
        while (::read(go[0], &c, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char ok = 0;
    // This read blocks until the child has tried the lock, so the caller cannot get there first.
    // Since the parent's ready[1] is already closed, a child that dies early gives a read of 0 and
    // not a hang.
    const bool held = ::read(ready[0], &ok, 1) == 1 && ok == 'y';
    ::close(ready[0]);
    if (!held) return -1;
    release_fd = go[1];
    return child;
}

TEST(PortLock, ASecondProcessIsRefusedWithTheHoldersPidUntilTheHolderEnds) {
    // With create the lock file does not exist and take makes it; without it the file is made
    // first and take must use what is there.
    for (const bool create : {true, false}) {
        const test::TempDir dir(false);
        const std::string path = (dir / "quillon-lpt-0x378.lock").string();
        if (!create) std::fclose(std::fopen(path.c_str(), "w"));  // a radio image: locked as it is
        const pid_t child = hold_in_child(path, create);
        ASSERT_GT(child, 0);
        PortLock lock;
        pid_t holder = 0;
        char error[200] = "";
        EXPECT_EQ(lock.take(path, create, holder, error, sizeof error), PortLock::Result::IN_USE) << error;
        EXPECT_EQ(holder, child);
        EXPECT_FALSE(lock.held());
        char message[100];
        port_in_use_message(holder, message, sizeof message);
        EXPECT_EQ(std::string(message), "Radio port in use by another program (pid " + std::to_string(child) + ")");

        ::close(release_fd);
        // The child still holds the lock until it has ended, so the second take must come after
        // waitpid or it could be refused again.
        int status = 0;
        ::waitpid(child, &status, 0);
        // The same PortLock is used again, so a refused take must leave it fit for another try.
        EXPECT_EQ(lock.take(path, create, holder, error, sizeof error), PortLock::Result::TAKEN) << error;
        EXPECT_TRUE(lock.held());
    }
}

TEST(PortLock, OnlyARegularFileOfOursWithOneNameIsUsedAndNothingElseIsWritten) {
    const test::TempDir dir(false);
    const std::string precious = (dir / "precious").string();
    auto write_precious = [&] {
        std::FILE* f = std::fopen(precious.c_str(), "w");
        std::fputs("precious\n", f);
        std::fclose(f);
    };
    // A missing file gives a text of its own, so the comparison fails with a readable message.
    auto precious_text = [&] {
        char text[32] = "";
        std::FILE* f = std::fopen(precious.c_str(), "r");
        if (f == nullptr) return std::string("(gone)");
        const size_t n = std::fread(text, 1, sizeof text - 1, f);
        std::fclose(f);
        return std::string(text, n);
    };
    // Each make puts something at the lock path, given the precious file as a possible target, and
    // said is the part of the error that tells the cases apart.
    struct Case {
        const char* what;
        int (*make)(const char* target, const char* lock);
        const char* said;
    };
    const Case cases[] = {
        {"a symbolic link", [](const char* t, const char* l) { return ::symlink(t, l); }, "cannot open the lock file"},
        {"a named pipe", [](const char*, const char* l) { return ::mkfifo(l, 0600); }, "is not a regular file"},
        {"a second hard link", [](const char* t, const char* l) { return ::link(t, l); }, "has 2 names (hard links)"},
    };
    for (const Case& c : cases) {
        write_precious();
        // The name is cleared before each case because symlink, mkfifo and link all fail on a name
        // that already exists.
        const std::string path = (dir / "quillon-lpt-0x378.lock").string();
        ::unlink(path.c_str());
        ASSERT_EQ(c.make(precious.c_str(), path.c_str()), 0) << c.what;
        PortLock lock;
        pid_t holder = 0;
        char error[300] = "";
        EXPECT_EQ(lock.take(path, true, holder, error, sizeof error), PortLock::Result::FAILED) << c.what;
        EXPECT_NE(std::string(error).find(path), std::string::npos) << error;
        EXPECT_NE(std::string(error).find(c.said), std::string::npos) << error;
        // The symbolic link and the hard link both lead to this file, so a pid written before the
        // checks would show up here.
        EXPECT_EQ(precious_text(), "precious\n") << c.what;
    }
    // Ours alone: it is used, and it carries the pid in place of what it held.
    ::unlink((dir / "quillon-lpt-0x378.lock").c_str());
    // The unlink above removed the second hard link, so the renamed file has a single name again
    // and passes the check that just refused it.
    const std::string own = (dir / "quillon-lpt-0x278.lock").string();
    ::rename(precious.c_str(), own.c_str());
    PortLock lock;
    pid_t holder = 0;
    char error[300] = "";
    ASSERT_EQ(lock.take(own, true, holder, error, sizeof error), PortLock::Result::TAKEN) << error;
    char text[32] = "";
    std::FILE* f = std::fopen(own.c_str(), "r");
    ASSERT_NE(f, nullptr);
    text[std::fread(text, 1, sizeof text - 1, f)] = '\0';
    std::fclose(f);
    // The old text must be cut off and not just written over: pid 812 over "precious" would
    // otherwise leave "ious" on a second line.
    EXPECT_EQ(std::string(text), std::to_string(::getpid()) + "\n");
}

TEST(PortLock, AnotherUsersLockFileIsNotUsed) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give the lock file to another user";
    const test::TempDir dir(false);
    const std::string path = (dir / "quillon-lpt-0x378.lock").string();
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("theirs\n", f);
    std::fclose(f);
    const uid_t other = test::unused_uid();
    ASSERT_EQ(::chown(path.c_str(), other, other), 0);
    PortLock lock;
    pid_t holder = 0;
    char error[300] = "";
    // The test runs as root, which file permissions do not normally stop, so the refusal has to
    // come from comparing the owner.
    EXPECT_EQ(lock.take(path, true, holder, error, sizeof error), PortLock::Result::FAILED);
    EXPECT_NE(std::string(error).find(path + " belongs to another user (uid " + std::to_string(other) + ")"),
              std::string::npos)
        << error;
    f = std::fopen(path.c_str(), "r");
    char text[16] = "";
    text[std::fread(text, 1, sizeof text - 1, f)] = '\0';
    std::fclose(f);
    // The refusal must come before the file is truncated or written.
    EXPECT_EQ(std::string(text), "theirs\n");
}

}  // namespace
}  // namespace quillon
