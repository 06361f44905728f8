/*
 * Checks how option defaults are read from configuration files and combined with the environment
 * and the command line. The first tests call the parser and the merging functions directly on
 * files in a temporary directory, comparing the resulting Options and the exact error texts. The
 * later ones run the whole program through a shell and look at its exit status, error output and
 * the files it leaves. Environment variables are process-wide state, so the direct tests change
 * them through a scope guard, while the program runs get theirs on the command line.
 */
#include "shell/config_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/platform_fixture.h"
#include "support/program_run.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using test::write_file;

// Sets an environment variable (or unsets it, for nullopt) for the scope, then puts back
// what the test runner had.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string because setenv and unsetenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Guards for the same variable may be nested: they are destroyed in reverse order, so each
    // puts back what it found.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Just the pointer is kept, so the name must outlive the guard; the tests pass string
    // literals.
    const char* name_;
    // Empty means that the variable was not set at all, which differs from being set to an empty
    // string.
    std::optional<std::string> old_;
};

// Parses the text as a named configuration file and returns the error without the leading "path:",
// since the temporary path changes from run to run. An error lacking that prefix comes back whole
// and so fails the comparison.
std::string read_error(const std::string& text) {
    const test::TempDir dir(false);
    const fs::path file = dir / "config";
    write_file(file, text);
    Options o;
    std::string error;
    if (read_config_file(file.string(), true, o, error)) return "accepted";
    const std::string prefix = file.string() + ":";
    return error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error;
}

TEST(ConfigFile, ABadLineIsNamedWithItsNumber) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"# shop defaults\n\nraido = sim\n", "3: unknown option 'raido' (radio, lpt1, lpt2, lpt3, drive, log, backup-dir, fast)"},
        {"radio sim\n", "1: expected a line such as 'radio = lpt', not 'radio sim'"},
        {"radio = sim\ntrace = bus.vcd\n", "2: 'trace' is given on the command line only"},
        {"engineering = yes\n", "1: 'engineering' is given on the command line only"},
        {"log =\n", "1: 'log' needs a value"},
        {"log = \"\"\n", "1: 'log' needs a value"},
        {"backup-dir = ~/backups\n", "1: 'backup-dir': a '~' is not expanded here; give the whole path"},
        {"drive = A\n", "1: option '--drive': expected X=DIR, a drive letter and a directory, not 'A'"},
        {"fast = 4\n", "1: 'fast': expected on, off, 8 or 16, not '4'"},
        {"--radio = sim\n", "1: unknown option '--radio' (radio, lpt1, lpt2, lpt3, drive, log, backup-dir, fast)"},
    };
    for (const auto& [text, error] : cases) EXPECT_EQ(read_error(text), error) << text;
}

TEST(ConfigFile, LinesSetTheLongOptions) {
    const test::TempDir dir(false);
    const fs::path file = dir / "config";
    write_file(file,
               "  radio=sim:hq520  \r\n"
               "lpt1 = text:/tmp/report.txt\n"
               "\t# a comment\n"
               "drive = A=/media/floppy\n"
               "drive = b=/srv/b\n"
               "log = \"/var/log/quillon/shop log.jsonl\"\n"
               "backup-dir = '/srv/backups'\n"
               "fast = on\n"
               "radio = sim:hq521\n");
    Options o;
    std::string error;
    ASSERT_TRUE(read_config_file(file.string(), true, o, error)) << error;
    EXPECT_EQ(o.radio, "sim:hq521");  // the later line wins
    EXPECT_EQ(o.lpt[0], "text:/tmp/report.txt");
    const std::vector<std::pair<char, std::string>> drives = {{'A', "/media/floppy"}, {'B', "/srv/b"}};
    // Repeated drive lines add up instead of replacing one another, and the letter is stored in
    // upper case.
    EXPECT_EQ(o.drives, drives);
    EXPECT_EQ(o.log, "/var/log/quillon/shop log.jsonl");
    EXPECT_EQ(o.backup_dir, "/srv/backups");
    // "on" stands for a page size of 8.
    EXPECT_EQ(o.fast_page, 8);
    // A complaint about an option is prefixed with the file and line that set it. The file does
    // not mention lpt2, so that text is returned unchanged.
    EXPECT_EQ(with_origin(o, "radio", "bad"), file.string() + ":9: bad");
    EXPECT_EQ(with_origin(o, "lpt2", "bad"), "bad");

    // Starting from "fast = on" shows that the later line replaces the earlier one, and that "off"
    // really puts 8 back to 0.
    for (const auto& [value, page] : std::vector<std::pair<std::string, int>>{{"16", 16}, {"8", 8}, {"off", 0}}) {
        write_file(file, "fast = on\nfast = " + value + "\n");
        Options p;
        ASSERT_TRUE(read_config_file(file.string(), true, p, error)) << error;
        EXPECT_EQ(p.fast_page, page) << value;
    }
}

TEST(ConfigFile, AMissingFileIsNothingUnlessNamed) {
    const test::TempDir dir(false);
    Options o;
    std::string error;
    // The second argument says whether the file was asked for by name. Absence is accepted when it
    // was not, but a path that exists and is no regular file is an error even then.
    EXPECT_TRUE(read_config_file((dir / "none").string(), false, o, error));
    EXPECT_FALSE(read_config_file((dir / "none").string(), true, o, error));
    EXPECT_EQ(error, (dir / "none").string() + ": No such file or directory");
    EXPECT_FALSE(read_config_file(dir.path().string(), false, o, error));
    EXPECT_EQ(error, dir.path().string() + ": not a regular file");
}

TEST(ConfigFile, TheUserFileFollowsXdgThenHome) {
    const test::TempDir dir(false);
    {
        const ScopedEnv xdg("XDG_CONFIG_HOME", dir.path().string());
        const ScopedEnv home("HOME", "/home/nobody");
        EXPECT_EQ(user_config_file(), dir.path().string() + "/quillon/config");
    }
    {
        const ScopedEnv xdg("XDG_CONFIG_HOME", "relative/dir");  // not a base directory: passed over
        const ScopedEnv home("HOME", "/home/nobody");
        EXPECT_EQ(user_config_file(), "/home/nobody/.config/quillon/config");
    }
    {
        const ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
        const ScopedEnv home("HOME", std::nullopt);
        // With neither variable set there is no place to look, and the empty string says so.
        EXPECT_EQ(user_config_file(), "");
    }
    {
        const ScopedEnv system("QUILLON_SYSTEM_CONFIG", std::nullopt);
        EXPECT_EQ(system_config_file(), "/etc/quillon.conf");
    }
    const ScopedEnv system("QUILLON_SYSTEM_CONFIG", "/srv/quillon.conf");
    const ScopedEnv xdg("XDG_CONFIG_HOME", "/home/u/.config");
    Options o;
    // The system file comes first and the user's second, so that the later one can override it.
    EXPECT_EQ(chosen_config_files(o), (std::vector<std::string>{"/srv/quillon.conf", "/home/u/.config/quillon/config"}));
    o.config = "shop.conf";
    EXPECT_EQ(chosen_config_files(o), std::vector<std::string>{"shop.conf"});
    // The config name is still set at this point, so this also shows that no_config outranks it.
    o.no_config = true;
    EXPECT_EQ(chosen_config_files(o), std::vector<std::string>{});
}

// The user's file lies over the system's, the environment's log between them and the
// command line, and the command line over everything.
TEST(ConfigFile, TheCommandLineWinsOverTheUserFileOverTheSystemFile) {
    // Each option is set in a different combination of sources, so every expected value below
    // tells which source won. For example, lpt2 is in both files and must come from the user's,
    // while fast is in the system file alone.
    const test::TempDir dir(false);
    write_file(dir / "system.conf",
               "radio = sim:hq520\nlpt1 = none\nlpt2 = none\ndrive = A=/sys/a\ndrive = C=/sys/c\n"
               "backup-dir = /sys/backups\nlog = /sys/log\nfast = 16\n");
    fs::create_directories(dir / "xdg/quillon");
    write_file(dir / "xdg/quillon/config", "radio = sim:hq521\nlpt2 = text:/tmp/u.txt\ndrive = B=/user/b\n");
    const ScopedEnv system("QUILLON_SYSTEM_CONFIG", (dir / "system.conf").string());
    const ScopedEnv xdg("XDG_CONFIG_HOME", (dir / "xdg").string());
    // Unset for now, so that a value in the test runner's own environment cannot take the place of
    // the log in the system file.
    const ScopedEnv log("QUILLON_LOG", std::nullopt);

    Options o;
    // Values already present in Options stand for what the command line gave; the merge fills in
    // around them.
    o.lpt[0] = "file:/tmp/given.prn";
    o.drives = {{'A', "/given/a"}};
    std::string error;
    ASSERT_TRUE(add_configured_defaults(o, error)) << error;
    EXPECT_EQ(o.radio, "sim:hq521");
    EXPECT_EQ(o.lpt[0], "file:/tmp/given.prn");
    EXPECT_EQ(o.lpt[1], "text:/tmp/u.txt");
    // Nothing mentions the third printer, so it stays without a value.
    EXPECT_EQ(o.lpt[2], std::nullopt);
    EXPECT_EQ(o.backup_dir, "/sys/backups");
    EXPECT_EQ(o.log, "/sys/log");
    EXPECT_EQ(o.fast_page, 16);
    // Mapped in this order, the command line's A last.
    const std::vector<std::pair<char, std::string>> drives = {
        {'A', "/sys/a"}, {'C', "/sys/c"}, {'B', "/user/b"}, {'A', "/given/a"}};
    EXPECT_EQ(o.drives, drives);
    EXPECT_EQ(with_origin(o, "radio", "x"), (dir / "xdg/quillon/config").string() + ":1: x");
    EXPECT_EQ(with_origin(o, "backup-dir", "x"), (dir / "system.conf").string() + ":6: x");
    EXPECT_EQ(with_origin(o, "lpt1", "x"), "x");  // given on the command line

    // This guard is nested inside the one that unset the same variable. It goes first at the end
    // of the test, and the outer one then restores the runner's value.
    const ScopedEnv env_log("QUILLON_LOG", "/env/log");
    Options p;
    p.fast_page = 8;
    ASSERT_TRUE(add_configured_defaults(p, error)) << error;
    // The system file does name a log, but it is not copied into Options while the environment
    // variable is set.
    EXPECT_EQ(p.log, std::nullopt);  // QUILLON_LOG gives it
    EXPECT_EQ(p.fast_page, 8);

    Options q;
    q.no_config = true;
    ASSERT_TRUE(add_configured_defaults(q, error)) << error;
    EXPECT_EQ(q.radio, std::nullopt);
    EXPECT_TRUE(q.drives.empty());

    // A bad line in either file stops everything; --config FILE reads that file alone.
    write_file(dir / "xdg/quillon/config", "radio = sim\nlpt4 = none\n");
    Options r;
    EXPECT_FALSE(add_configured_defaults(r, error));
    // Just the start is compared, since the message goes on to list the known options.
    EXPECT_EQ(error.rfind((dir / "xdg/quillon/config").string() + ":2: unknown option 'lpt4'", 0), 0u) << error;
    // Naming system.conf keeps the broken user file from being read, so the same Options can now
    // be completed.
    r.config = (dir / "system.conf").string();
    ASSERT_TRUE(add_configured_defaults(r, error)) << error;
    EXPECT_EQ(r.radio, "sim:hq520");
}

using test::ProgramRun;

// The program as a user runs it: HOME and XDG_CONFIG_HOME as the test sets them, the
// system file where QUILLON_SYSTEM_CONFIG puts it.
class ConfiguredProgram : public ::testing::Test {
protected:
    // Runs one shell command in the temporary directory, so relative names such as "small.bin" end
    // up there. The extra assignments come after the fixed ones, which lets a test set
    // XDG_CONFIG_HOME again after "-u" removed it. The arguments are not quoted, so they may
    // contain redirections, and $Q is left for the shell to expand.
    ProgramRun run(const std::string& args, const std::string& env = "") {
        return test::run_shell("env -u XDG_CONFIG_HOME HOME=" + (dir_ / "home").string() + " QUILLON_SYSTEM_CONFIG=" +
                                   (dir_ / "quillon.conf").string() + " " + env + " $Q " + args,
                               dir_.path());
    }
    void user_file(const std::string& text) {
        fs::create_directories(dir_ / "home/.config/quillon");
        write_file(dir_ / "home/.config/quillon/config", text);
    }
    const test::TempDir dir_{false};
};

TEST_F(ConfiguredProgram, TheFilesGiveTheJobsTheirDefaults) {
    write_file(dir_ / "quillon.conf",
               "radio = sim:hq520,image=radio.bin\nbackup-dir = " + (dir_ / "system-backups").string() + "\n");
    // The user's file overrides backup-dir and adds a log but says nothing of the radio, which
    // must therefore still come from the system file.
    user_file("backup-dir = " + (dir_ / "backups").string() + "\nlog = shop.log\n");
    ProgramRun r = run("read -o small.bin");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(dir_ / "small.bin"), 256u);  // the HQ520's one block, from the system file
    EXPECT_NE(test::file_text(dir_ / "shop.log").find("\"operation\":\"read\""), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir_ / "backups"));
    EXPECT_FALSE(fs::exists(dir_ / "system-backups"));  // the user's file wins

    r = run("--radio sim:hq523 read -o large.bin");  // the command line wins
    ASSERT_EQ(r.status, 0) << r.err;
    // A 512-byte image tells the HQ523 from the system file's HQ520, which gives 256.
    EXPECT_EQ(fs::file_size(dir_ / "large.bin"), 512u);

    // XDG_CONFIG_HOME, where set, is where the user's file is.
    fs::create_directories(dir_ / "xdg/quillon");
    // The file under HOME is still there and names no radio. Getting 512 bytes means that this
    // file was read after the system one.
    write_file(dir_ / "xdg/quillon/config", "radio = sim:hq523\n");
    r = run("read -o xdg.bin", "XDG_CONFIG_HOME=" + (dir_ / "xdg").string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(dir_ / "xdg.bin"), 512u);
}

TEST_F(ConfiguredProgram, ABadLineEndsTheProgramWithStatusTwoBeforeAnythingIsDone) {
    // The second line has a colon where an equals sign belongs.
    user_file("radio = sim:hq520\nradio: sim\n");
    const std::string where = (dir_ / "home/.config/quillon/config").string() + ":2: ";
    // The file is checked even when the command line gives a radio of its own, and also when no
    // job is named. Input comes from /dev/null so that a run which wrongly got past the check
    // could not wait at the terminal.
    for (const char* args : {"read -o never.bin", "--radio sim read -o never.bin", ""}) {
        const ProgramRun r = run(std::string(args) + " </dev/null");
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err.rfind("quillon: " + where + "expected a line such as 'radio = lpt'", 0), 0u) << args << r.err;
        EXPECT_FALSE(fs::exists(dir_ / "never.bin"));
    }
    // A value found bad only when put into effect is named with its line too.
    user_file("\nradio = sim:hq999\n");
    ProgramRun r = run("read -o never.bin");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find((dir_ / "home/.config/quillon/config").string() + ":2: --radio sim: unknown option 'hq999'"),
              std::string::npos)
        << r.err;
    // --no-config passes over the files, --config FILE reads that one alone, and one that
    // is not there is said.
    r = run("--no-config --radio sim read -o one.bin");
    // The user's file still holds the unknown model, so this run can succeed only by leaving it
    // unread.
    EXPECT_EQ(r.status, 0) << r.err;
    write_file(dir_ / "shop.conf", "radio = sim:hq520\n");
    r = run("read -o two.bin --config shop.conf");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(dir_ / "two.bin"), 256u);
    r = run("read -o three.bin --config missing.conf");
    EXPECT_EQ(r.status, 2);
    // A missing file has no line to point at, so the message carries the name alone.
    EXPECT_EQ(r.err, "quillon: missing.conf: No such file or directory\n");
    // The help and the version are there whatever the files hold.
    EXPECT_EQ(run("--help >/dev/null").status, 0);
    // These runs also take place with the bad user file present.
    EXPECT_EQ(run("read --help >/dev/null").status, 0);
    EXPECT_EQ(run("--version >/dev/null").status, 0);
}

}  // namespace
}  // namespace quillon
