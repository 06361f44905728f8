// The README's worked session, run by bash as it stands there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

TEST_F(ReadmeSessionTest, TenRadiosAreProgrammedFromOneFileAndTheLoopStopsAtTheFirstFailure) {
    ASSERT_NE(readme_session().find("--radio sim:"), std::string::npos);
    // The session starts from the example the source tree ships, as it stands.
    fs::create_directories(dir_ / "docs");
    fs::copy(EXAMPLES, dir_ / "docs" / "examples");
    const fs::path fleet = dir_ / "fleet";

    EXPECT_EQ(run_session(), 0) << file_text(dir_ / "err.txt");
    std::string expected;
    for (const char* n : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"})
        expected += std::string("0 differences\nradio ") + n + " programmed\n";
    EXPECT_EQ(file_text(dir_ / "out.txt"), expected);
    EXPECT_EQ(file_text(dir_ / "err.txt"), "");
    EXPECT_EQ(file_text(fleet / "radio-10.bin").size(), 512u);

    // The first radio fails (its link cannot be opened): nothing is done to the others.
    for (int n = 1; n <= 10; ++n) fs::remove(fleet / ("radio-" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".bin"));
    fs::create_directory(fleet / "radio-01.bin");
    run_session();
    EXPECT_EQ(file_text(dir_ / "out.txt"), "");
    EXPECT_NE(file_text(dir_ / "err.txt").find("radio 01 failed with status 2; stopping\n"), std::string::npos)
        << file_text(dir_ / "err.txt");
    EXPECT_FALSE(fs::exists(fleet / "radio-02.bin"));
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
