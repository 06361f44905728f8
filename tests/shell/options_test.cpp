/*
 * Checks option handling at two levels. The Options tests call parse_options in this process
 * through parse and look at the filled Options or the error text, with a fresh Options for each
 * case so that no earlier value can satisfy a later check. The CommandLine tests run the built
 * program through run_binary and look at its exit status and output, which also covers errors
 * found after parsing, such as a trace file that cannot be made.
 */
#include "shell/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/program_run.h"

namespace quillon {
namespace {

// Puts a program name in front, because parse_options takes arguments laid out as for main. The
// array has no null pointer after its last element, so a parser run through this helper has to
// stop by the count.
bool parse(std::vector<const char*> args, Options& o, std::string& error) {
    args.insert(args.begin(), "quillon");
    return parse_options(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(Options, Flags) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--engineering", "--version"}, o, error)) << error;
    EXPECT_TRUE(o.engineering);
    EXPECT_TRUE(o.version);
    EXPECT_FALSE(o.help);
}

TEST(Options, DrivesMapLettersToDirectories) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--drive", "a=/media/floppy", "--drive=B=/srv/b=c"}, o, error)) << error;
    // The letter comes back in upper case. In "--drive=B=/srv/b=c" the first '=' ends the option
    // name, the second ends the letter, and the third stays in the directory.
    const std::vector<std::pair<char, std::string>> drives = {{'A', "/media/floppy"}, {'B', "/srv/b=c"}};
    EXPECT_EQ(o.drives, drives);
    // In turn: no '=', no directory, a digit for the letter, two letters, no letter, nothing.
    for (const char* bad : {"A", "A=", "1=/tmp", "AB=/tmp", "=/tmp", ""}) {
        Options p;
        EXPECT_FALSE(parse({"--drive", bad}, p, error)) << bad;
        // rfind with position 0 can match only at the start, so this checks the beginning of the
        // message and leaves its ending free.
        EXPECT_EQ(error.rfind("option '--drive': expected X=DIR", 0), 0u) << error;
    }
}

TEST(Options, ShopFilesAndDirectories) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--log", "shop.log", "--trace=bus.vcd", "--backup-dir", "backups/today"}, o, error)) << error;
    EXPECT_EQ(o.log, "shop.log");
    EXPECT_EQ(o.trace, "bus.vcd");
    EXPECT_EQ(o.backup_dir, "backups/today");
    for (const char* option : {"--log", "--trace", "--backup-dir"}) {
        Options p;
        // An empty value is refused even though an argument is there.
        EXPECT_FALSE(parse({option, ""}, p, error)) << option;
        EXPECT_EQ(error, "option '" + std::string(option) + "': needs a file or directory name");
    }
}

// The page of the fast mode comes only after '=': "--fast 16" is the default and an argument.
TEST(Options, FastTakesItsPageOnlyAfterAnEqualsSign) {
    // Page 0 means the fast mode was not asked for. The last option wins: "--fast=16" followed by
    // "--fast" gives 8, so the bare form sets the default again and does not keep the 16.
    const std::vector<std::pair<std::vector<const char*>, int>> cases = {
        {{}, 0}, {{"--fast"}, 8}, {{"--fast=8"}, 8}, {{"--fast=16"}, 16}, {{"--fast=16", "--fast"}, 8},
    };
    for (const auto& [args, page] : cases) {
        Options o;
        std::string error;
        ASSERT_TRUE(parse(args, o, error)) << error;
        EXPECT_EQ(o.fast_page, page);
    }
    // 0x10 is refused although it is 16 in hexadecimal.
    for (const char* bad : {"--fast=4", "--fast=32", "--fast=0x10", "--fast=eight"}) {
        Options o;
        std::string error;
        EXPECT_FALSE(parse({bad}, o, error)) << bad;
        EXPECT_EQ(error.rfind("option '--fast': expected a page of 8 or 16 bytes", 0), 0u) << error;
    }
    Options o;
    std::string error;
    EXPECT_FALSE(parse({"--fast", "16"}, o, error));
    EXPECT_EQ(error, "unexpected argument '16'");
}

TEST(Options, BadOptionsNameThemselves) {
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x"}, "unknown option '-x'"},
        {{"file.qdl"}, "unexpected argument 'file.qdl'"},
        {{"--help=yes"}, "option '--help' takes no value"},
    };
    for (const auto& [args, message] : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error));
        EXPECT_EQ(error, message);
    }
}

using test::ProgramRun;

// Runs the built program; what it writes to stderr is captured in out (and to stdout,
// unless the redirections send that elsewhere).
ProgramRun run_binary(const std::string& args, const std::string& redirect = "2>&1") {
    return test::run_program(args + " " + redirect);
}

TEST(CommandLine, VersionHelpAndErrors) {
    const ProgramRun version = run_binary("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "HQ520 Quillon Version 3.71\n");
    const ProgramRun help = run_binary("--help");
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--engineering", "--log FILE", "--trace FILE", "--backup-dir DIR", "QUILLON_LOG"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    const ProgramRun bad = run_binary("--frobnicate");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out.substr(0, bad.out.find('\n')), "quillon: unknown option '--frobnicate'");
    EXPECT_NE(bad.out.find("Usage: quillon"), std::string::npos);
}

TEST(CommandLine, BadRadioLinkOrPrinterSinkEndsWithStatusTwo) {
    // The cases cover values that are not accepted, an option with its value left out, and a drive
    // letter that is a digit.
    for (const char* args : {"--radio bogus", "--radio sim:hq999", "--lpt2 paper:x", "--radio", "--drive 7=/tmp"}) {
        const ProgramRun r = run_binary(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out.rfind("quillon: ", 0), 0u) << args << ": " << r.out;
        EXPECT_NE(r.out.find("Usage: quillon"), std::string::npos) << args;
    }
}

TEST(CommandLine, ATraceOrBackupDirectoryThatCannotBeMadeEndsWithStatusTwo) {
    const test::TempDir dir(false);
    const std::string in_the_way = (dir / "file").string();
    // A plain file stands where both paths need a directory, so nothing can be made below it, even
    // when the tests run as root.
    std::fclose(std::fopen(in_the_way.c_str(), "w"));
    const std::pair<std::string, std::string> cases[] = {
        {"--radio sim --trace " + in_the_way + "/bus.vcd", "quillon: --trace: cannot write the trace"},
        {"--radio sim --backup-dir " + in_the_way + "/backups", "quillon: --backup-dir: cannot make the directory"},
    };
    for (const auto& [args, message] : cases) {
        // Without a terminal the program could also end with status 2 for that reason, so the
        // start of the message is what tells the two apart.
        const ProgramRun r = run_binary(args, "</dev/null 2>&1");
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out.rfind(message, 0), 0u) << args << ": " << r.out;
    }
}

// The order of the redirections matters: 2>&1 first ties stderr to the captured output, then
// stdout alone goes to /dev/null. The other way round both would be thrown away and r.out would be
// empty.
TEST(CommandLine, RefusesToStartWithoutATerminal) {
    // As a terminal the screens cannot be drawn on: status 2, and the jobs named.
    const ProgramRun r = run_binary("", "</dev/null 2>&1 >/dev/null");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find("the screens need a terminal on standard input and output"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace quillon
