// The README's worked session, run by bash as it stands there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/data_file.h"
#include "params/save_lists.h"
#include "support/customisation.h"
#include "support/files.h"
#include "support/harness.h"
#include "support/program_run.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;

using test::file_text;

// The shell block after the session marker.
std::string readme_session() {
    const std::string readme = file_text(fs::path(QUILLON_SOURCE_DIR) / "README.md");
    const size_t marker = readme.find("<!-- session:");
    if (marker == std::string::npos) return "";
    const size_t start = readme.find("```sh\n", marker);
    const size_t end = readme.find("```\n", start + 6);
    if (start == std::string::npos || end == std::string::npos) return "";
    return readme.substr(start + 6, end - start - 6);
}

class ReadmeSessionTest : public test::ProgramTest {
protected:
    // The block as it stands, but for its simulated radios running on the clock that does
    // not sleep: ten programming runs would wait for the radio half a minute.
    int run_session() {
        std::string session = readme_session();
        for (size_t at = 0; (at = session.find("--radio sim:", at)) != std::string::npos; at += 12)
            session.insert(at + 12, "clock=virtual,");
        test::write_file(dir_ / "session.sh", session);
        return test::run_shell("PATH=\"$(dirname \"$Q\")\":$PATH bash session.sh >out.txt 2>err.txt").status;
    }
    test::TempDir dir_;
};

TEST_F(ReadmeSessionTest, TenRadiosAreProgrammedFromOneFileAndTheLoopStopsAtTheFirstFailure) {
    ASSERT_NE(readme_session().find("--radio sim:"), std::string::npos);
    test::fill_enhanced_customisation();
    ASSERT_EQ(save_data_file("FLEET.QDL", DATA_VERSION_CURRENT, enhanced_save_list()), -1);

    EXPECT_EQ(run_session(), 0) << file_text(dir_ / "err.txt");
    std::string expected;
    for (const char* n : {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"})
        expected += std::string("0 differences\nradio ") + n + " programmed\n";
    EXPECT_EQ(file_text(dir_ / "out.txt"), expected);
    EXPECT_EQ(file_text(dir_ / "err.txt"), "");
    EXPECT_EQ(file_text(dir_ / "radio-10.bin").size(), 512u);

    // The first radio fails (its link cannot be opened): nothing is done to the others.
    for (int n = 1; n <= 10; ++n) fs::remove(dir_ / ("radio-" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".bin"));
    fs::create_directory(dir_ / "radio-01.bin");
    run_session();
    EXPECT_EQ(file_text(dir_ / "out.txt"), "");
    EXPECT_NE(file_text(dir_ / "err.txt").find("radio 01 failed with status 2; stopping\n"), std::string::npos)
        << file_text(dir_ / "err.txt");
    EXPECT_FALSE(fs::exists(dir_ / "radio-02.bin"));
}

}  // namespace
}  // namespace quillon
