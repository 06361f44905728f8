// The files of the jobs as the built program takes them: data file names found as the File
// Page finds them, "-" for standard input and output, pipes read as files are.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/data_file.h"
#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "shell/state.h"
#include "support/files.h"
#include "support/platform_fixture.h"
#include "support/program_run.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
namespace E = enhanced;
using test::file_bytes;
using test::file_text;
using test::ProgramRun;

class JobStreamsTest : public ::testing::Test {
protected:
    // The example job: four VHF channels.
    void SetUp() override {
        reset_program_state();
        fs::copy_file(fs::path(QUILLON_SOURCE_DIR) / "docs/examples/FLEET.QDL", dir_ / "JOB16.QDL");
    }
    ProgramRun run(const std::string& args) { return test::run_program(args, dir_.path()); }
    ProgramRun shell(const std::string& script) { return test::run_shell(script, dir_.path()); }
    // A data file whose "Customer name" says which one it is.
    void save(const fs::path& path, const char* customer, bool standard_format = false) {
        E::customer_name().text().assign(customer);
        const int16_t r = standard_format ? save_data_file(path.c_str(), DATA_VERSION_STANDARD, standard_save_list())
                                          : save_data_file(path.c_str(), DATA_VERSION_CURRENT, enhanced_save_list());
        ASSERT_EQ(r, -1) << path;
    }
    static std::string customer_of(const ProgramRun& show) {
        const size_t at = show.out.find("Customer name: ");
        return at == std::string::npos ? "?" : show.out.substr(at + 15, show.out.find('\n', at) - at - 15);
    }

    test::TempDir dir_{false};
};

// "program job16" finds JOB16.QDL: any case, ".QDL" added, then ".QDP", drives mapped.
TEST_F(JobStreamsTest, DataFileNamesAreFoundAsTheFilePageFindsThem) {
    fs::create_directories(dir_ / "floppy/JOBS");
    save(dir_ / "lower.qdl", "LOWER");
    save(dir_ / "BOTH.QDL", "BOTH CURRENT");
    save(dir_ / "BOTH.QDP", "BOTH STANDARD", true);
    save(dir_ / "OLD.QDP", "OLD STANDARD", true);
    save(dir_ / "floppy/JOBS/SITE4.QDL", "ON THE FLOPPY");
    save(dir_ / "plain", "NO EXTENSION");
    const std::vector<std::pair<std::string, std::string>> found = {
        {"lower", "LOWER"},
        {"LOWER", "LOWER"},
        {"Lower.QDL", "LOWER"},
        {"both", "BOTH CURRENT"},  // LOAD DATA's order: the current format first
        {"old", "OLD STANDARD"},
        {"OLD.qdp", "OLD STANDARD"},
        {"'A:\\jobs\\site4' --drive A=floppy", "ON THE FLOPPY"},
        {"a:JOBS/Site4.qdl --drive A=floppy", "ON THE FLOPPY"},
        {"plain", "NO EXTENSION"},
    };
    for (const auto& [args, customer] : found) {
        const ProgramRun r = run("show " + args);
        EXPECT_EQ(r.status, 0) << args << ": " << r.err;
        EXPECT_EQ(customer_of(r), customer) << args;
        const bool standard = customer.find("STANDARD") != std::string::npos;
        EXPECT_EQ(r.err.find("Data loaded from Standard format") != std::string::npos, standard) << args << r.err;
    }
    // As the program, and as a name for program, export and the others.
    EXPECT_EQ(run("program job16 --yes --radio sim:image=radio.bin,clock=virtual -q").status, 0);
    EXPECT_NE(run("export jOb16").out.find("Ch No,"), std::string::npos);

    const std::vector<std::pair<std::string, std::string>> missing = {
        {"show none", "quillon: none: Data file not found\n"},
        {"show lower.qdp", "quillon: lower.qdp: Data file not found\n"},
        {"show B:JOB16", "quillon: B:JOB16: drive B: is not mapped (--drive B=DIR)\n"},
    };
    for (const auto& [args, err] : missing) {
        const ProgramRun r = run(args);
        EXPECT_EQ(r.status, 6) << args;
        EXPECT_EQ(r.err, err) << args;
    }
}

TEST_F(JobStreamsTest, StandardInputAndPipesAreReadAsFiles) {
    const std::string shown = run("show JOB16.QDL").out;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shell("$Q show - <JOB16.QDL").out, shown);
    EXPECT_EQ(shell("cat JOB16.QDL | $Q show -").out, shown);
    EXPECT_EQ(shell("bash -c \"$Q show <(cat JOB16.QDL)\"").out, shown);  // /dev/fd/N, a pipe
    EXPECT_EQ(shell("cat JOB16.QDL | $Q export -").out, run("export JOB16.QDL").out);

    // An image on standard input is what its content says: Intel HEX text or raw bytes.
    ASSERT_EQ(run("image JOB16.QDL -o JOB16.bin").status, 0);
    ASSERT_EQ(run("image JOB16.QDL -o JOB16.hex").status, 0);
    const std::string image_shown = run("show JOB16.bin").out;
    ASSERT_FALSE(image_shown.empty());
    EXPECT_EQ(shell("$Q show - <JOB16.bin").out, image_shown);
    EXPECT_EQ(shell("cat JOB16.hex | $Q show -").out, image_shown);
    EXPECT_EQ(shell("$Q diff - JOB16.bin <JOB16.QDL").status, run("diff JOB16.QDL JOB16.bin").status);

    // A channel table through a pipe, and the data file from one.
    ASSERT_EQ(shell("$Q export JOB16.QDL | sed 's/146.51250,146.51250/146.52500,146.52500/' >moved.csv").status, 0);
    ProgramRun r = shell("cat moved.csv | $Q import JOB16.QDL --channels - -o A.QDL");
    EXPECT_EQ(r.status, 0) << r.err;
    r = shell("bash -c \"$Q import JOB16.QDL --channels <(cat moved.csv) -o B.QDL\"");
    EXPECT_EQ(r.status, 0) << r.err;
    r = shell("cat JOB16.QDL | $Q import - --channels moved.csv -o C.QDL");
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* made : {"A.QDL", "B.QDL"})
        EXPECT_EQ(run(std::string("export ") + made).out, file_text(dir_ / "moved.csv")) << made;
    EXPECT_NE(run("export C.QDL").out.find(",146.52500,146.52500,"), std::string::npos);

    // Standard input once only, never a terminal; a device is no file.
    r = shell("$Q diff - - <JOB16.QDL");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "quillon: diff: standard input ('-') can be read only once");
    r = shell("$Q import - --channels - -o D.QDL <JOB16.QDL");
    EXPECT_EQ(r.status, 2);
    r = shell("script -qec \"$Q show -\" /dev/null");
    EXPECT_NE(r.out.find("standard input: a terminal, not a file: give a file, or pipe one in"), std::string::npos) << r.out;
    r = run("show /dev/zero");
    EXPECT_EQ(r.status, 6);
    EXPECT_EQ(r.err, "quillon: /dev/zero: not a regular file or a pipe\n");
    r = shell("$Q write - --yes --radio sim:clock=virtual </dev/null");
    EXPECT_EQ(r.status, 6);
    EXPECT_EQ(r.err, "quillon: standard input: neither Intel HEX nor the 256 or 512 bytes of an image\n");
    r = shell("$Q show - </dev/null");
    EXPECT_EQ(r.status, 6);
    EXPECT_NE(r.err.find("standard input: the data file holds no data"), std::string::npos) << r.err;
}

TEST_F(JobStreamsTest, StandardOutputTakesWhatOFileWouldHold) {
    // Each file a job writes, to standard output with -o -, is the file's bytes.
    const std::vector<std::pair<std::string, std::string>> outputs = {
        {"export JOB16.QDL", "csv"},
        {"export JOB16.QDL --format chirp", "chirp.csv"},
        {"image JOB16.QDL --format hex", "hex"},
        {"image JOB16.QDL --format bin", "bin"},
    };
    for (const auto& [job, extension] : outputs) {
        const std::string file = "out." + extension;
        ASSERT_EQ(run(job + " -o " + file).status, 0) << job;
        const ProgramRun r = run(job + " -o -");
        EXPECT_EQ(r.status, 0) << job << ": " << r.err;
        EXPECT_EQ(r.out, file_text(dir_ / file)) << job;
    }
    EXPECT_FALSE(fs::exists(dir_ / "-"));
    // A data file, as new and import write one.
    ProgramRun data = shell("$Q new -o - | $Q show -");
    EXPECT_EQ(data.status, 0) << data.err;
    EXPECT_NE(data.out.find("HQ520 Channel Data"), std::string::npos);
    data = shell("$Q export JOB16.QDL >channels.csv && $Q import JOB16.QDL --channels channels.csv -o - | $Q show -");
    EXPECT_EQ(data.status, 0) << data.err;
    EXPECT_NE(data.out.find("146.51250"), std::string::npos);

    // A radio read to standard output and put back from standard input.
    const std::string sim = " --radio sim:hq523,image=radio.bin,clock=virtual -q";
    ASSERT_EQ(run("program JOB16.QDL --yes" + sim).status, 0);
    ProgramRun r = run("read -o -" + sim);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')), "quillon: standard output: give --format bin or --format hex");
    r = shell("$Q read -o - --format bin" + sim + " | $Q verify -" + sim);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    r = shell("$Q read -o - --format hex" + sim + " >held.hex && $Q show - <held.hex");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, run("show held.hex").out);
    fs::copy_file(dir_ / "radio.bin", dir_ / "held.bin");
    ASSERT_EQ(run("program JOB16.QDL --yes --set Customer\\ name=OTHER" + sim).status, 0);
    r = shell("$Q write - --yes" + sim + " <held.bin");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), file_bytes(dir_ / "held.bin"));
    r = shell("$Q upload -o -" + sim + " | $Q show -");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("HQ520 Channel Data"), std::string::npos);

    // A binary file is not put on a terminal; text is.
    r = shell("script -qc \"$Q image JOB16.QDL -o - --format bin; echo status \\$?\" /dev/null");
    EXPECT_NE(r.out.find("standard output is a terminal: the file is binary"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("status 6"), std::string::npos) << r.out;
    r = shell("script -qc \"$Q export JOB16.QDL -o -; echo status \\$?\" /dev/null");
    EXPECT_NE(r.out.find("Ch No,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("status 0"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace quillon
