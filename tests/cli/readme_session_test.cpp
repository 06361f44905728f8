// The README's worked session, run by bash as it stands there.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/sha256.h"
#include "support/files.h"
#include "support/harness.h"
#include "support/program_run.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

using test::file_text;

// The shell block after the marker of a document of the source tree.
std::string shell_block(const char* document, const char* marker_text) {
    const std::string readme = file_text(fs::path(QUILLON_SOURCE_DIR) / document);
    const size_t marker = readme.find(marker_text);
    if (marker == std::string::npos) return "";
    const size_t start = readme.find("```sh\n", marker);
    const size_t end = readme.find("```\n", start + 6);
    if (start == std::string::npos || end == std::string::npos) return "";
    return readme.substr(start + 6, end - start - 6);
}

std::string readme_session() { return shell_block("README.md", "<!-- session:"); }

const fs::path EXAMPLES = fs::path(QUILLON_SOURCE_DIR) / "docs" / "examples";

class ReadmeSessionTest : public test::ProgramTest {
protected:
    // The block as it stands, but for its simulated radios running on the clock that does
    // not sleep: ten programming runs would wait for the radio half a minute.
    // A shell script in the test's directory, with the built program first on the path.
    int run_script(const std::string& script, const fs::path& where) {
        test::write_file(where / "script.sh", script);
        return test::run_shell("PATH=\"$(dirname \"$Q\")\":$PATH bash script.sh >'" + (dir_ / "out.txt").string() +
                                   "' 2>'" + (dir_ / "err.txt").string() + "'",
                               where)
            .status;
    }
    int run_session() {
        std::string session = readme_session();
        for (size_t at = 0; (at = session.find("--radio sim:", at)) != std::string::npos; at += 12)
            session.insert(at + 12, "clock=virtual,");
        return run_script(session, dir_.path());
    }
    test::TempDir dir_;
};

std::string radio_file(int n) { return std::string("radio-") + (n < 10 ? "0" : "") + std::to_string(n) + ".bin"; }

// A blank radio as the session makes it: its serial number, then 0xFF.
std::string blank_radio(int n) {
    std::string bytes = {'\x03', '\x0A', '\x11', static_cast<char>(n / 10 * 16 + n % 10)};
    return bytes + std::string(508, '\xFF');
}

TEST_F(ReadmeSessionTest, AFleetIsProgrammedFromOnePlanEachRadioWithItsValuesAndTheLogNamesRadioAndPlan) {
    ASSERT_NE(readme_session().find("--radio sim:"), std::string::npos);
    fs::create_directories(dir_ / "docs");
    fs::copy(EXAMPLES, dir_ / "docs" / "examples");
    const fs::path fleet = dir_ / "fleet";

    EXPECT_EQ(run_session(), 0) << file_text(dir_ / "err.txt");
    EXPECT_EQ(file_text(dir_ / "err.txt"), "");
    const std::string plan_hash = sha256_hex(test::file_bytes(fleet / "PLAN.QDL")).data();
    std::string expected, log;
    for (int n = 1; n <= 10; ++n) {
        const std::string id = "47110" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        const std::string order = "A10" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        expected += "0 differences\nradio " + std::to_string(n) + " programmed as " + id + " for order " + order + "\n";
        char serial[16];
        std::snprintf(serial, sizeof serial, "030A11%02d", n);
        log += std::string(serial) + "\t" + plan_hash + "\tProgramming completed\n";
        // The radio holds the plan with its own identity; its sheet carries its order.
        const test::ProgramRun shown = test::run_shell(
            "$Q show --format json " + radio_file(n) + " | jq -r '.\"HQ520 Selcall Sequences\".\"Individual identity\"'",
            fleet);
        EXPECT_EQ(shown.out, id + "\n") << shown.err;
        const std::string sheet = file_text(fleet / ("sheet-" + id + ".txt"));
        EXPECT_NE(sheet.find("Order number    " + order), std::string::npos) << sheet;
        EXPECT_NE(sheet.find(id), std::string::npos);
        EXPECT_EQ(file_text(fleet / radio_file(n)).substr(0, 4), blank_radio(n).substr(0, 4)) << "its own serial";
    }
    EXPECT_EQ(file_text(dir_ / "out.txt"), expected + log);
}

TEST_F(ReadmeSessionTest, TheFleetStopsAtTheFirstRadioThatFailsAndLeavesTheOthersAlone) {
    fs::create_directories(dir_ / "docs");
    fs::copy(EXAMPLES, dir_ / "docs" / "examples");
    const fs::path fleet = dir_ / "fleet";

    // A radio whose link cannot be opened (its image is a directory).
    fs::create_directories(fleet / "radio-04.bin");
    run_session();
    std::string out = file_text(dir_ / "out.txt");
    EXPECT_NE(out.find("radio 3 programmed as 4711003"), std::string::npos) << out;
    EXPECT_EQ(out.find("radio 4 programmed"), std::string::npos) << out;
    EXPECT_NE(file_text(dir_ / "err.txt").find("radio 4 (4711004) failed with status 8; stopping\n"), std::string::npos)
        << file_text(dir_ / "err.txt");
    for (int n = 5; n <= 10; ++n) EXPECT_TRUE(file_text(fleet / radio_file(n)) == blank_radio(n)) << n;

    // A value the page refuses: that radio is not touched, nor any after it.
    fs::remove_all(dir_ / "fleet");
    std::string session = readme_session();
    const size_t at = session.find("4711002,A1002");
    ASSERT_NE(at, std::string::npos);
    session.replace(at, 7, "47V1002");
    for (size_t p = 0; (p = session.find("--radio sim:", p)) != std::string::npos; p += 12)
        session.insert(p + 12, "clock=virtual,");
    run_script(session, dir_.path());
    const std::string err = file_text(dir_ / "err.txt");
    EXPECT_NE(err.find("quillon: \"Individual identity=47V1002\": \"V\" cannot be typed here: Enter digits 0-9, "
                       "A-F, M or W\n"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("radio 2 (47V1002) failed with status 3; stopping\n"), std::string::npos) << err;
    for (int n = 2; n <= 10; ++n) EXPECT_TRUE(file_text(fleet / radio_file(n)) == blank_radio(n)) << n;
}

// The example is what its recipe makes with the program as it is now.
TEST_F(ReadmeSessionTest, TheExampleDataFileIsWhatItsRecipeMakes) {
    const std::string recipe = shell_block("docs/examples/README.md", "<!-- recipe:");
    ASSERT_NE(recipe.find("quillon new"), std::string::npos);
    fs::copy(EXAMPLES / "fleet-channels.csv", dir_ / "fleet-channels.csv");
    ASSERT_EQ(run_script(recipe, dir_.path()), 0) << file_text(dir_ / "err.txt");
    EXPECT_TRUE(file_text(dir_ / "FLEET.QDL") == file_text(EXAMPLES / "FLEET.QDL"))
        << "docs/examples/FLEET.QDL is not what its recipe makes now; if the change is meant, make it again: "
           "run the recipe of docs/examples/README.md in docs/examples with the program just built";
}

}  // namespace
}  // namespace quillon
