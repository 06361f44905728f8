/*
 * Checks how a command line becomes a job, at two levels. The CliArgs tests call command_word,
 * which gives the command's place in argv, and parse_cli_args, which fills a CliArgs or an error
 * text from the words around the command. The CommandLine tests run the whole program and look at
 * its exit status, output and files, so they also cover what lies between parsing and the job.
 * Both levels expect the same wording for a refused option.
 */
#include "cli/cli_args.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "support/platform_fixture.h"
#include "support/program_run.h"

namespace quillon {
namespace {

// Puts the program name in front, so that positions count as in a real argv. Only pointers are
// held; the string literals passed in outlive the vector.
std::vector<const char*> words(std::vector<const char*> rest) {
    rest.insert(rest.begin(), "quillon");
    return rest;
}

// The command is the first word that is neither an option nor an option's value.
TEST(CliArgs, TheCommandIsFoundAfterTheProgramsOptions) {
    // Each number is an index into argv, where 0 is the program name and so can stand for no
    // command. In the second row argv is quillon, --radio, sim, read: sim is the option's value,
    // which leaves read at 3.
    const std::vector<std::pair<std::vector<const char*>, int>> cases = {
        {{"read", "-o", "x.bin"}, 1},
        {{"--radio", "sim", "read"}, 3},
        {{"--radio=sim", "--engineering", "read"}, 3},
        {{"--lpt1", "none", "--drive", "A=/tmp", "show", "F.QDL"}, 5},
        {{"-o", "read", "show"}, 3},     // "read" is the value of -o
        {{"-qf", "read"}, 2},
        {{"-fo", "x.bin", "read"}, 3},  // the last letter of a bundle takes the next word
        {{"--fast", "program"}, 2},     // --fast takes its page only after '='
        {{"-", "read"}, 1},
        {{"--", "read"}, 0},
        {{"--radio", "sim"}, 0},
        {{}, 0},
    };
    for (const auto& [rest, at] : cases) {
        const std::vector<const char*> v = words(rest);
        EXPECT_EQ(command_word(static_cast<int>(v.size()), v.data()), at) << (rest.empty() ? "" : rest[0]);
    }
}

TEST(CliArgs, OptionsBeforeTheCommandAndShortOptionsBundled) {
    const std::vector<const char*> v = words({"--radio", "sim:hq520", "-y", "program", "F.QDL", "-q", "-"});
    CliArgs args;
    std::string error;
    // The 5 is the index just after program, where its operands start; --radio and -y before it
    // must still take effect. CLI_YES is the set of job options this command takes, while -q and
    // --radio pass without being in it.
    ASSERT_TRUE(parse_cli_args(static_cast<int>(v.size()), v.data(), 5, CLI_YES, args, error)) << error;
    EXPECT_EQ(args.screen.radio, "sim:hq520");
    EXPECT_TRUE(args.yes);
    EXPECT_TRUE(args.quiet);
    EXPECT_EQ(args.operands, (std::vector<std::string>{"F.QDL", "-"}));

    const std::vector<const char*> b = words({"read", "-qfo", "x.bin", "-h"});
    CliArgs bundled;
    ASSERT_TRUE(parse_cli_args(static_cast<int>(b.size()), b.data(), 2, CLI_OUTPUT | CLI_FORCE, bundled, error)) << error;
    EXPECT_TRUE(bundled.quiet);
    EXPECT_TRUE(bundled.force);
    EXPECT_TRUE(bundled.help);
    EXPECT_EQ(bundled.output, "x.bin");
    EXPECT_TRUE(bundled.operands.empty());

    // The mask below holds only CLI_OUTPUT and CLI_FORCE, so -y is refused alone or inside a
    // bundle. In -of the o is not the last letter, so x.bin does not count as its value.
    const std::vector<std::pair<std::vector<const char*>, std::string>> bad = {
        {{"-y"}, "option '-y' does not go with this command"},
        {{"-qy"}, "option '-y' does not go with this command"},
        {{"-fx"}, "unknown option '-x'"},
        {{"-of", "x.bin"}, "option '-o' needs a value"},
        {{"-fo"}, "option '-o' needs a value"},
    };
    for (const auto& [rest, message] : bad) {
        std::vector<const char*> r = {"quillon", "read"};
        r.insert(r.end(), rest.begin(), rest.end());
        CliArgs a;
        EXPECT_FALSE(parse_cli_args(static_cast<int>(r.size()), r.data(), 2, CLI_OUTPUT | CLI_FORCE, a, error)) << message;
        EXPECT_EQ(error, message);
    }
}

using test::ProgramRun;

TEST(CommandLine, TheProgramsOptionsStandBeforeOrAfterTheCommand) {
    const test::TempDir dir(false);
    for (const char* args : {"--radio sim:hq520 -q read -o a.bin", "read -qo b.bin --radio=sim:hq520",
                             "-q --radio sim:hq520 read --output c.bin"}) {
        const ProgramRun r = test::run_program(args, dir.path());
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
        EXPECT_EQ(r.err, "") << args;  // -q
    }
    for (const char* name : {"a.bin", "b.bin", "c.bin"}) EXPECT_EQ(std::filesystem::file_size(dir / name), 256u) << name;
    // sim is passed over as the value of --radio, so the word reported is raed.
    const ProgramRun typo = test::run_program("--radio sim raed -o x.bin", dir.path());
    EXPECT_EQ(typo.status, 2);
    EXPECT_EQ(typo.err.substr(0, typo.err.find('\n')), "quillon: unknown command 'raed'");
    // Whether -y fits depends on the command, so the message names read although -y stands before
    // it.
    const ProgramRun job_option_first = test::run_program("-y read -o x.bin", dir.path());
    EXPECT_EQ(job_option_first.status, 2);
    EXPECT_EQ(job_option_first.err.substr(0, job_option_first.err.find('\n')),
              "quillon: read: option '-y' does not go with this command");
}

TEST(CommandLine, HelpForTheProgramAndForEachCommand) {
    const ProgramRun help = test::run_program("--help");
    ASSERT_EQ(help.status, 0);
    EXPECT_EQ(test::run_program("-h").out, help.out);
    EXPECT_EQ(test::run_program("help").out, help.out);
    // Read with --help, it says nothing of --help for more.
    EXPECT_EQ(help.out.find("see quillon --help"), std::string::npos);
    EXPECT_EQ(help.out.find("Try 'quillon --help'"), std::string::npos);
    EXPECT_NE(help.out.find("help [COMMAND]"), std::string::npos);
    // The list of commands gives each one whole: its name, all it takes, what it does; and
    // no line is wider than the terminal it is read in.
    for (const CliCommand& c : cli_commands()) {
        // Searched as one string, so a synopsis broken over two lines would not be found.
        EXPECT_NE(help.out.find(std::string("  ") + c.name + " " + c.synopsis), std::string::npos) << c.name;
        EXPECT_NE(help.out.find(c.summary), std::string::npos) << c.name;
    }
    auto fits_the_terminal = [](const std::string& text, const std::string& whose) {
        // Steps from newline to newline; a last line without one ends at the text's size, and end
        // + 1 then stops the loop. The width counts bytes, without the newline.
        for (size_t start = 0, end; start < text.size(); start = end + 1) {
            end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            EXPECT_LE(end - start, 80u) << whose << ": " << text.substr(start, end - start);
        }
    };
    fits_the_terminal(help.out, "--help");
    EXPECT_EQ(test::run_program("-V").out, test::run_program("--version").out);

    for (const char* command : {"read", "program", "export", "help"}) {
        const ProgramRun own = test::run_program(std::string(command) + " --help");
        ASSERT_EQ(own.status, 0) << command;
        EXPECT_EQ(test::run_program(std::string("help ") + command).out, own.out) << command;
        EXPECT_EQ(test::run_program(std::string(command) + " -h").out, own.out) << command;
    }
    for (const CliCommand& c : cli_commands()) fits_the_terminal(test::run_program(std::string("help ") + c.name).out, c.name);
    const ProgramRun unknown = test::run_program("help frobnicate");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')), "quillon: help: unknown command 'frobnicate'");
    // A wrong command line points at the help.
    const ProgramRun bad = test::run_program("--frobnicate");
    EXPECT_NE(bad.err.find("Try 'quillon --help'"), std::string::npos);
}

}  // namespace
}  // namespace quillon
