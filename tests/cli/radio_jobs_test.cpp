// The radio jobs end to end: the built program run as a shell runs it, against the
// simulated radio's image file in a temporary directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "files/data_file.h"
#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "planning/band_table.h"
#include "platform/sha256.h"
#include "radio/codec/eeprom_image.h"
#include "shell/state.h"
#include "support/customisation.h"
#include "support/files.h"
#include "support/harness.h"
#include "support/job_run.h"
#include "support/other_user.h"
#include "support/program_run.h"
#include "support/sim_radio_fixture.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
namespace E = enhanced;

using JobRun = test::ProgramRun;
using test::file_bytes;
using test::file_text;
using test::write_file;

// Standard error holds the line (without the "quillon: " before it); an empty line is
// always there.
bool says(const JobRun& r, const char* line) {
    return *line == '\0' || r.err.find(std::string("quillon: ") + line + "\n") != std::string::npos;
}

class RadioJobsTest : public test::ProgramTest {
protected:
    // A job in the temporary directory, run here; stdout and stderr kept apart.
    JobRun run(const std::string& args) { return test::run_job(args); }
    // The same job as a process of its own, for what only a process shows (signals).
    JobRun process(const std::string& args) { return test::run_program(args); }
    // A shell command line there ($Q stands for the program).
    JobRun shell(const std::string& script) { return test::run_shell(script); }

    // A data file of the customisation the fill gives, saved by the program's writer.
    std::string data_file(const char* name, void (*fill)()) {
        fill();
        EXPECT_EQ(save_data_file(name, DATA_VERSION_CURRENT, enhanced_save_list()), -1);
        return name;
    }

    // The simulated radio on the clock that does not sleep; real_sim() keeps the
    // prescribed waits, for the tests that need a job to take its time.
    static std::string sim(const std::string& options = "") { return real_sim("clock=virtual" + comma(options)); }
    static std::string real_sim(const std::string& options = "") {
        return "--radio sim:image=radio.bin,twr=0" + comma(options);
    }
    static std::string comma(const std::string& options) { return options.empty() ? "" : "," + options; }

    // The radio's image file made from what programming would write for the data file,
    // block 1 blank where the image has none, without the waits of a programming run.
    void radio_from_image(const std::string& data) {
        ASSERT_EQ(run("image " + data + " -o job.bin --force").status, 0);
        std::vector<uint8_t> bytes = file_bytes(dir_ / "job.bin");
        bytes.resize(512, 0xFF);
        write_file(dir_ / "radio.bin", bytes);
    }

    std::vector<std::string> backups() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.path()))
            if (e.path().filename().string().starts_with("radio-")) names.push_back(e.path().filename().string());
        return names;
    }

    test::TempDir dir_;
};

TEST_F(RadioJobsTest, ReadThenWriteRestoresABackupByteForByte) {
    const std::string enhanced = data_file("FLEET.QDL", test::fill_enhanced_customisation);
    write_file(dir_ / "radio.bin", test::test_pattern(512));
    ASSERT_EQ(run("program " + enhanced + " --yes " + sim()).status, 0);
    const JobRun read = run("read -o before.bin " + sim());
    ASSERT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(file_bytes(dir_ / "before.bin"), file_bytes(dir_ / "radio.bin"));
    // Progress without a terminal: plain lines.
    EXPECT_TRUE(says(read, "reading: 512/512 bytes")) << read.err;

    // Something else goes into the radio, then the image is put back.
    test::fill_enhanced_channel_references();
    ASSERT_EQ(save_data_file("OTHER.QDL", DATA_VERSION_CURRENT, enhanced_save_list()), -1);
    ASSERT_EQ(run("program OTHER.QDL --yes " + sim()).status, 0);
    ASSERT_NE(file_bytes(dir_ / "radio.bin"), file_bytes(dir_ / "before.bin"));
    const JobRun write = run("write before.bin --yes " + sim());
    EXPECT_EQ(write.status, 0) << write.err;
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), file_bytes(dir_ / "before.bin"));
    EXPECT_NE(write.err.find("quillon: Programming completed\n"), std::string::npos) << write.err;
    // Every write kept what the radio held first, the last one included.
    EXPECT_EQ(backups().size(), 3u);
}

TEST_F(RadioJobsTest, ABackupOfARadioWithoutACustomisationIsPutBackAsItStands) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    data_file("STD.QDL", test::fill_standard_customisation);
    std::vector<uint8_t> disabled = test::test_pattern(512);
    disabled[ENHANCED_CUSTOMISATION_BYTE] = 0x00;
    struct Case {
        const char* what;
        std::vector<uint8_t> radio;
        std::string link;
        const char* data;
    };
    const std::vector<Case> cases = {
        {"blank HQ523", std::vector<uint8_t>(512, 0xFF), sim(), "FLEET.QDL"},
        {"blank HQ520", std::vector<uint8_t>(256, 0xFF), sim("hq520"), "STD.QDL"},
        {"customisation byte cleared", disabled, sim(), "FLEET.QDL"},
    };
    for (const Case& c : cases) {
        write_file(dir_ / "radio.bin", c.radio);
        ASSERT_EQ(run("upload -o NONE.QDL --force " + c.link).status, 3) << c.what;
        ASSERT_EQ(run("read -o backup.bin --force " + c.link).status, 0) << c.what;
        ASSERT_EQ(run("program " + std::string(c.data) + " --yes " + c.link).status, 0) << c.what;
        const JobRun write = run("write backup.bin --yes " + c.link);
        EXPECT_EQ(write.status, 0) << c.what << "\n" << write.err;
        EXPECT_EQ(file_bytes(dir_ / "radio.bin"), c.radio) << c.what;
        // The radio is as the backed-up one was: no customisation to upload.
        EXPECT_EQ(run("upload -o NONE.QDL --force " + c.link).status, 3) << c.what;
    }
}

TEST_F(RadioJobsTest, WriteKeepsTheRadiosSerialNumberAndProgramWhatNoValueCovers) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    ASSERT_EQ(run("image FLEET.QDL -o job.hex").status, 0);
    write_file(dir_ / "radio.bin", test::test_pattern(512));
    const std::vector<uint8_t> pattern = test::test_pattern(512);
    const std::vector<uint8_t> serial(pattern.begin(), pattern.begin() + 4);
    const JobRun write = run("write job.hex --yes " + sim());
    ASSERT_EQ(write.status, 0) << write.err;
    const std::vector<uint8_t> radio = file_bytes(dir_ / "radio.bin");
    EXPECT_EQ(std::vector<uint8_t>(radio.begin(), radio.begin() + 4), serial);
    EXPECT_EQ(run("verify job.hex " + sim()).out, "0 differences\n");

    // Programmed, the radio keeps its own bits wherever no value covers them: it then holds
    // the image built over its backup, and not the one with zeros there.
    write_file(dir_ / "radio.bin", pattern);
    write_file(dir_ / "before.bin", pattern);
    ASSERT_EQ(run("program FLEET.QDL --yes " + sim()).status, 0);
    const JobRun based = run("image FLEET.QDL --base before.bin -o based.bin");
    ASSERT_EQ(based.status, 0) << based.err;
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), file_bytes(dir_ / "based.bin"));
    EXPECT_EQ(run("verify job.hex " + sim()).out, "0 differences\n");  // the covered bits alike
    ASSERT_EQ(run("image FLEET.QDL -o zeros.bin").status, 0);
    EXPECT_NE(file_bytes(dir_ / "zeros.bin"), file_bytes(dir_ / "based.bin"));
}

// The backup of a radio without block 1 as the base: the image is its 256 bytes, as the
// radio holds them once programmed, which verify and write then take on it; data that
// need block 1 are refused as programming refuses them.
TEST_F(RadioJobsTest, AnImageOverTheBackupOfARadioWithoutBlock1IsTheRadiosSize) {
    data_file("CTCSS.QDL", [] {
        test::fill_enhanced_customisation();
        E::order_code().text().assign("02.H1700.SU0U00.00.00");
        E::hardware_type().choice().set_index(7);
    });
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    const std::vector<uint8_t> pattern = test::test_pattern(256);
    write_file(dir_ / "before.bin", pattern);
    struct Case {
        const char* data;
        int status;
        const char* says;
    };
    for (const Case& c : {Case{"CTCSS.QDL", 0, ""}, Case{"FLEET.QDL", 3, "Radio memory size too small for customisation"}}) {
        SCOPED_TRACE(c.data);
        write_file(dir_ / "radio.bin", pattern);
        fs::remove(dir_ / "based.bin");
        const JobRun programmed = run("program " + std::string(c.data) + " --yes " + sim("eeprom=256"));
        ASSERT_EQ(programmed.status, c.status) << programmed.err;
        const JobRun based = run("image " + std::string(c.data) + " --base before.bin -o based.bin");
        EXPECT_EQ(based.status, c.status) << based.err;
        EXPECT_TRUE(says(based, c.says)) << based.err;
        if (c.status != 0) {
            EXPECT_FALSE(fs::exists(dir_ / "based.bin"));
            continue;
        }
        EXPECT_EQ(file_bytes(dir_ / "based.bin"), file_bytes(dir_ / "radio.bin"));
        EXPECT_EQ(run("verify based.bin " + sim("eeprom=256")).out, "0 differences\n");
        const JobRun write = run("write based.bin --yes " + sim("eeprom=256"));
        EXPECT_EQ(write.status, 0) << write.err;
    }
}

// --fast, said on the job's first line: the same bytes in the radio as the normal mode
// writes, the bits no value covers kept, and verify finding no difference. A part with
// smaller pages than asked ends with the read-back's error and is refused by an upload.
TEST_F(RadioJobsTest, TheFastModeIsSaidFirstAndLeavesTheRadioAsTheNormalModeDoes) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    const std::vector<uint8_t> pattern = test::test_pattern(512);
    write_file(dir_ / "radio.bin", pattern);
    ASSERT_EQ(run("program FLEET.QDL --yes " + sim()).status, 0);
    const std::vector<uint8_t> normal = file_bytes(dir_ / "radio.bin");

    for (const char* fast : {"--fast", "--fast=8", "--fast=16"}) {
        SCOPED_TRACE(fast);
        write_file(dir_ / "radio.bin", pattern);
        const JobRun program = run("program FLEET.QDL --yes " + std::string(fast) + " " + sim());
        ASSERT_EQ(program.status, 0) << program.err;
        const std::string pages = std::string(fast) == "--fast=16" ? "16" : "8";
        EXPECT_TRUE(program.err.starts_with("quillon: Fast mode: the radio is written in pages of " + pages + " bytes\n"))
            << program.err;
        EXPECT_TRUE(says(program, "Programming completed")) << program.err;
        EXPECT_EQ(file_bytes(dir_ / "radio.bin"), normal);
        EXPECT_EQ(run("verify FLEET.QDL " + sim()).status, 0);
    }

    write_file(dir_ / "before.bin", pattern);
    const JobRun write = run("write before.bin --yes --fast=16 " + sim());
    ASSERT_EQ(write.status, 0) << write.err;
    EXPECT_TRUE(write.err.starts_with("quillon: Fast mode: the radio is written in pages of 16 bytes\n")) << write.err;
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), pattern);

    // Only the jobs that write take it, and only with a page the mode knows.
    for (const char* args : {"read -o out.bin --fast", "verify FLEET.QDL --fast=8", "program FLEET.QDL --fast=4",
                             "program FLEET.QDL --fast 16"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(run(std::string(args) + " " + sim()).status, 2);
    }

    write_file(dir_ / "radio.bin", normal);
    const JobRun wrapped = run("program FLEET.QDL --yes --fast=16 " + sim("page=8"));
    EXPECT_EQ(wrapped.status, 5) << wrapped.err;
    EXPECT_TRUE(says(wrapped, "Data verification error")) << wrapped.err;
    EXPECT_EQ(run("upload -o AFTER.QDL " + sim()).status, 3);
    ASSERT_EQ(run("program FLEET.QDL --yes " + sim("page=8")).status, 0);
    EXPECT_EQ(run("verify FLEET.QDL " + sim()).status, 0);
}

TEST_F(RadioJobsTest, ProgramWithoutYesPrintsTheQuestionAndWritesNothing) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    const std::vector<uint8_t> pattern = test::test_pattern(512);
    // A radio of undetermined type is asked about just the same.
    for (const std::string& link : {sim(), sim("noid")}) {
        write_file(dir_ / "radio.bin", pattern);
        const JobRun r = run("program FLEET.QDL " + link);
        EXPECT_EQ(r.status, 3) << link;
        const char* question = link == sim() ? "quillon: This set requires a  9.6MHz TCXO and 20.945MHz 2nd oscillator crystal."
                                             : "quillon: Radio type cannot be determined and no backup of it is here.  Write "
                                               "' Enabled' into byte 7 and byte 34 so that it can be identified?";
        EXPECT_NE(r.err.find(question), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("quillon: question not answered"), std::string::npos) << r.err;
        EXPECT_EQ(file_bytes(dir_ / "radio.bin"), pattern);
        EXPECT_TRUE(backups().empty());
        EXPECT_EQ(r.out, "");
    }

    // --yes answers it; the log records what went into the radio.
    const JobRun enabled = run("program FLEET.QDL --yes --log shop.log " + sim("noid"));
    EXPECT_EQ(enabled.status, 4);
    EXPECT_TRUE(says(enabled, "Enabled again in byte 7 and byte 34. The radio holds a half-written customisation: "
                              "program it again before use. Turn it off and on first."))
        << enabled.err;
    std::vector<uint8_t> expected = pattern;
    expected[7] = static_cast<uint8_t>((pattern[7] & 0x1F) | 0xC0);
    expected[34] = 0xC0;
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), expected);
    ASSERT_EQ(backups().size(), 1u);
    EXPECT_EQ(file_bytes(dir_ / backups()[0]), pattern);
    const std::string log = file_text(dir_ / "shop.log");
    EXPECT_NE(log.find("\"image_sha256\":\"" + std::string(sha256_hex(expected).data()) + "\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"backup\":\"" + backups()[0] + "\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"result\":\"Enabled again in byte 7 and byte 34."), std::string::npos) << log;
    // Now enabled, the radio is never changed again by a run that cannot identify it.
    const JobRun left = run("program FLEET.QDL --yes " + sim("noid"));
    EXPECT_EQ(left.status, 4);
    EXPECT_TRUE(says(left, "Radio type cannot be determined. Please switch off and on again")) << left.err;
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), expected);
    EXPECT_EQ(backups().size(), 1u);

    // Programmed whole, then cut short: its newest whole backup is put back, and the line
    // names that backup as its file, with no data file's hash beside it.
    ASSERT_EQ(run("program FLEET.QDL --yes " + sim()).status, 0);
    const std::vector<uint8_t> whole = file_bytes(dir_ / "radio.bin");
    ASSERT_EQ(run("program FLEET.QDL --yes " + sim("dropout=40")).status, 5);
    const std::vector<std::string> made = backups();
    ASSERT_EQ(made.size(), 3u);
    const auto of_whole = std::find_if(made.begin(), made.end(), [&](const std::string& b) {
        return file_bytes(dir_ / b) == whole;
    });
    ASSERT_NE(of_whole, made.end());
    const JobRun restored = run("program FLEET.QDL --yes --log restore.log " + sim("noid"));
    EXPECT_EQ(restored.status, 4);
    EXPECT_TRUE(says(restored, ("Customisation put back from " + *of_whole +
                                ". Please turn the radio off and on and try again.").c_str()))
        << restored.err;
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), whole);
    const std::string line = file_text(dir_ / "restore.log");
    EXPECT_NE(line.find("\"file\":\"" + *of_whole + "\",\"file_sha256\":null,"), std::string::npos) << line;
}

// verify compares twice: the bytes, named by their parameters, and the values the pages
// show for what the radio holds, named as diff names them; a value programming could not
// keep fails even where every byte is the image's.
TEST_F(RadioJobsTest, VerifyNamesEveryByteAndEveryValueTheRadioHoldsOtherwise) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    radio_from_image("FLEET.QDL");
    const JobRun same = run("verify FLEET.QDL " + sim());
    EXPECT_EQ(same.status, 0) << same.err;
    EXPECT_EQ(same.out, "0 differences\n");

    const std::vector<std::pair<const char*, const char*>> cases = {
        // the first byte of channel 1's transmit synthesiser word, and of channel 3's
        {"0x2B",
         "0x02B expected 0x02 found 0x03  TX frequencies [channel 1]\n"
         "HQ520 Channel Data: Transmit Freqs [channel 1]: \"440.01250\" -> \"1259.21250\"\n2 differences\n"},
        {"0x3D",
         "0x03D expected 0x56 found 0x57  TX frequencies [channel 3]\n"
         "HQ520 Channel Data: Transmit Freqs [channel 3]: \"440.53750\" -> \"1259.73750\"\n2 differences\n"},
        {"34",
         "0x022 expected 0xC0 found 0xC1  Customisation\n"
         "the radio holds no valid Enhanced customisation: no value to compare\n2 differences\n"},
        // the serial number is the radio's own, never compared
        {"2", "0 differences\n"},
    };
    for (const auto& [address, report] : cases) {
        const JobRun flipped = run("verify FLEET.QDL " + sim(std::string("flip=") + address));
        EXPECT_EQ(flipped.out, report) << address << "\n" << flipped.err;
        EXPECT_EQ(flipped.status, std::string(report) == "0 differences\n" ? 0 : 1) << address;
    }

    // 300 MHz in the catch-all band UZ is made with the 64 prescaler, and its word is the one
    // 600 MHz makes with 128, which is how an upload reads it. Programming and image refuse
    // such a file: the radio is the fleet's with the band and the word put in.
    data_file("UZ.QDL", [] {
        test::fill_enhanced_customisation();
        E::order_code().text().assign("02.H1900.SUZUZ0.00.00");
        const int uz = find_band_by_code('U', 'Z');
        E::tx_band().number().value = BAND_TABLE[uz].band_number;
        E::rx_band().number().value = BAND_TABLE[uz].band_number;
        E::tx_frequencies().freq_table().freqs[0] = 300000000;
    });
    EXPECT_EQ(run("image UZ.QDL -o uz.bin").status, 3);
    radio_from_image("FLEET.QDL");
    std::vector<uint8_t> radio = file_bytes(dir_ / "radio.bin");
    radio[8] = radio[9] = 102;                 // "TX/RX Band" UZ
    radio[43] = 0x00;                          // 300 MHz on 12.5 kHz: N 375, A 0
    radio[44] = 0xBB;
    radio[45] = static_cast<uint8_t>(radio[45] | 0x80);
    write_file(dir_ / "radio.bin", radio);
    const JobRun kept_not = run("verify UZ.QDL " + sim());
    EXPECT_EQ(kept_not.out, "HQ520 Channel Data: Transmit Freqs [channel 1]: \"300.00000\" -> \"600.00000\"\n1 difference\n")
        << kept_not.err;
    EXPECT_EQ(kept_not.status, 1);

    // The start-up customisation's antenna pair "00" names no band; the product ID's antenna
    // digits then read as band 0, which is no value programming failed to keep.
    ASSERT_EQ(run("new -o NEW.QDL").status, 0);
    ASSERT_EQ(run("program NEW.QDL --yes " + sim()).status, 0);
    const JobRun fresh = run("verify NEW.QDL " + sim());
    EXPECT_EQ(fresh.out, "0 differences\n") << fresh.err;
    EXPECT_EQ(fresh.status, 0);
}

// The audit log from the jobs: each radio job one line, the hashes of what went into the
// radio and what came out of it agreeing, a verify's differences named, and a job on a
// port another program holds refused with its pid before any bus access.
TEST_F(RadioJobsTest, JobsAppendTheirLinesToTheAuditLog) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    write_file(dir_ / "radio.bin", test::test_pattern(512));
    ASSERT_EQ(run("program FLEET.QDL --yes --log shop.log --backup-dir saved " + sim()).status, 0);
    ASSERT_EQ(shell("QUILLON_LOG=shop.log $Q read -o after.bin " + sim()).status, 0);
    EXPECT_EQ(run("verify FLEET.QDL --log shop.log " + sim("flip=0x2B")).status, 1);
    const std::string log = file_text(dir_ / "shop.log");
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(log.substr(at, end - at));
    ASSERT_EQ(lines.size(), 3u) << log;
    const auto field = [](const std::string& line, const std::string& name) {
        const size_t at = line.find("\"" + name + "\":\"");
        if (at == std::string::npos) return std::string("<none>");
        const size_t from = at + name.size() + 4;
        return line.substr(from, line.find('"', from) - from);
    };
    EXPECT_EQ(field(lines[0], "operation"), "program");
    EXPECT_EQ(field(lines[0], "result"), "Programming completed");
    EXPECT_EQ(field(lines[0], "backup").rfind("saved/radio-030A1118-", 0), 0u) << lines[0];
    EXPECT_EQ(field(lines[1], "operation"), "read");
    EXPECT_EQ(field(lines[1], "file"), "after.bin");
    EXPECT_EQ(field(lines[1], "image_sha256"), field(lines[0], "image_sha256"));
    EXPECT_EQ(field(lines[2], "operation"), "verify");
    EXPECT_NE(lines[2].find("\"exit_status\":1,\"differences\":[{\"address\":\"0x02B\",\"expected\":\"0x02\","
                            "\"found\":\"0x03\",\"parameter\":\"TX frequencies [channel 1]\"}]"),
              std::string::npos)
        << lines[2];

    // Another program has the radio (flock(1) holds the image; its child notes flock's pid):
    // the job says who and leaves it alone.
    const JobRun held = shell("flock radio.bin sh -c 'echo $PPID >holder; while [ ! -e done ]; do sleep 0.02; done' & "
                              "while [ ! -s holder ]; do sleep 0.02; done; "
                              "$Q read -o x.bin --log shop.log " + sim() + "; echo $? >status; touch done; wait");
    const std::string holder = file_text(dir_ / "holder");
    EXPECT_EQ(file_text(dir_ / "status"), "7\n");
    EXPECT_TRUE(says(held, ("Radio port in use by another program (pid " + holder.substr(0, holder.size() - 1) + ")").c_str()))
        << held.err;
    EXPECT_FALSE(fs::exists(dir_ / "x.bin"));
}

// The fields docs/log.md lists, in its order.
std::string documented_log_fields() {
    const std::string doc = file_text(fs::path(QUILLON_SOURCE_DIR) / "docs" / "log.md");
    std::string fields;
    const size_t table = doc.find("## Fields");
    for (size_t at = doc.find("\n| `", table); at != std::string::npos; at = doc.find("\n| `", at + 1)) {
        const size_t from = at + 4;
        fields += doc.substr(from, doc.find('`', from) - from) + " ";
    }
    return fields;
}

// A shop files the log and reads it with jq: every line carries the fields docs/log.md
// lists, in its order; who ran the job, where and with which version; the data file as
// the command line named it with the SHA-256 of its bytes (the one programmed from, the
// one an upload saved); and the program's words without the keys the screens ask for.
TEST_F(RadioJobsTest, TheAuditLogReadsBackThroughJq) {
    ASSERT_EQ(shell("command -v jq").status, 0) << "jq cannot run: not installed (tools/setup.sh installs it)";
    fs::create_directory(dir_ / "plans");
    data_file("plans/FLEET.QDL", test::fill_enhanced_customisation);
    write_file(dir_ / "radio.bin", test::test_pattern(512));
    ASSERT_EQ(run("program plans/FLEET.QDL --yes --log shop.log " + sim()).status, 0);
    ASSERT_EQ(run("upload -o UP.QDL --log shop.log " + sim()).status, 0);
    ASSERT_EQ(run("read -o read.bin --log shop.log " + sim()).status, 0);
    write_file(dir_ / "radio.bin", std::vector<uint8_t>(512, 0xFF));  // no customisation
    ASSERT_EQ(run("upload -o BLANK.QDL --log shop.log " + sim()).status, 3);

    const JobRun keys = shell("jq -c -r 'keys_unsorted | join(\" \")' shop.log | sort -u");
    ASSERT_EQ(keys.status, 0) << keys.err;
    EXPECT_EQ(keys.out, documented_log_fields().substr(0, documented_log_fields().size() - 1) + "\n");

    const JobRun who = shell(
        "jq -r '[.user, .host, \"HQ520 Quillon Version \" + .version] | @tsv' shop.log | sort -u; "
        "printf '%s\\t%s\\t%s\\n' \"$(logname 2>/dev/null || id -un)\" \"$(uname -n)\" \"$($Q --version)\"");
    ASSERT_EQ(who.status, 0) << who.err;
    const size_t first_end = who.out.find('\n');
    EXPECT_EQ(who.out.substr(0, first_end + 1), who.out.substr(first_end + 1)) << "one user, host and version";

    const JobRun files = shell(
        "jq -r '[.operation, .file, .file_sha256 // \"-\", .exit_status, .result] | @tsv' shop.log; "
        "sha256sum plans/FLEET.QDL UP.QDL | cut -d' ' -f1");
    ASSERT_EQ(files.status, 0) << files.err;
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = files.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(files.out.substr(at, end - at));
    ASSERT_EQ(lines.size(), 6u) << files.out;
    EXPECT_EQ(lines[0], "program\tplans/FLEET.QDL\t" + lines[4] + "\t0\tProgramming completed");
    EXPECT_EQ(lines[1], "upload\tUP.QDL\t" + lines[5] + "\t0\tUpload completed");
    EXPECT_EQ(lines[2], "read\tread.bin\t-\t0\tRead from the radio");
    EXPECT_EQ(lines[3], "upload\tBLANK.QDL\t-\t3\tRadio customisation has been corrupted or is invalid for an "
                        "Enhanced set.  No data uploaded.");
    EXPECT_FALSE(fs::exists(dir_ / "BLANK.QDL"));
}

TEST_F(RadioJobsTest, UploadSavesADataFileThatVerifiesAgainstTheRadioAndKeepsAnExistingOneUnlessForced) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    radio_from_image("FLEET.QDL");
    const JobRun up = run("upload -o UP.QDL --quiet " + sim());
    ASSERT_EQ(up.status, 0) << up.err;
    EXPECT_EQ(up.err, "");
    // What the file would program is what the radio holds.
    const JobRun verify = run("verify UP.QDL " + sim());
    EXPECT_EQ(verify.out, "0 differences\n") << verify.err;
    EXPECT_EQ(verify.status, 0);

    // The file names itself as the file page would have named it for SAVE DATA.
    ASSERT_EQ(load_data_file("UP.QDL", DATA_VERSION_CURRENT, enhanced_save_list()), -1);
    EXPECT_EQ(enhanced::filename().text().text().substr(0, 3), "UP ");

    const std::string saved = file_text(dir_ / "UP.QDL");
    const JobRun kept = run("upload -o UP.QDL " + sim());
    EXPECT_EQ(kept.status, 6);
    EXPECT_TRUE(says(kept, "UP.QDL: the file exists; --force replaces it")) << kept.err;
    std::filesystem::resize_file(dir_ / "UP.QDL", 10);
    const JobRun again = run("upload -o UP.QDL --force " + sim());
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(says(again, "answered 'Y' (--force)")) << again.err;
    EXPECT_FALSE(says(again, "answered 'Y' (--yes)")) << again.err;
    EXPECT_EQ(file_text(dir_ / "UP.QDL"), saved);
}

// Standard error into a pipe: the progress of each phase as plain lines at every 128
// bytes of it and at its end, as docs/cli.md gives them.
TEST_F(RadioJobsTest, TheProgressInAPipeCountsEachPhaseOfTheRadioAtItsInterval) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    const JobRun r = shell("$Q program FLEET.QDL --yes " + sim() + " 2>&1 | grep ' bytes' | sed 's/, [0-9]* s left//'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "quillon: programming, backup: 256/512 bytes\n"
                     "quillon: programming, backup: 512/512 bytes\n"
                     "quillon: programming, write: 128/509 bytes\n"
                     "quillon: programming, write: 256/509 bytes\n"
                     "quillon: programming, write: 384/509 bytes\n"
                     "quillon: programming, write: 509/509 bytes\n"
                     "quillon: programming, read-back: 256/512 bytes\n"
                     "quillon: programming, read-back: 512/512 bytes\n");
    const JobRun read = shell("$Q read -o r.bin " + sim() + " 2>&1 | grep ' bytes'");
    EXPECT_EQ(read.out, "quillon: reading: 256/512 bytes\nquillon: reading: 512/512 bytes\nquillon: 512 bytes read\n");
}

TEST_F(RadioJobsTest, AStandardSetIsProgrammedVerifiedAndReadInItsOwnLayout) {
    data_file("STD.QDL", test::fill_standard_customisation);
    const std::string hq520 = sim("hq520");
    const JobRun program = run("program STD.QDL --yes " + hq520);
    ASSERT_EQ(program.status, 0) << program.err;
    EXPECT_EQ(run("verify STD.QDL " + hq520).out, "0 differences\n");
    ASSERT_EQ(run("upload -o UP.QDL " + hq520).status, 0);
    EXPECT_EQ(run("verify UP.QDL " + hq520).out, "0 differences\n");
    // Progress counts what really moves, phase by phase: a radio without block 1 ends
    // each count full at one block.
    for (const char* phase : {"backup", "write", "read-back"}) {
        const std::string head = std::string("quillon: programming, ") + phase + ": ";
        const size_t last = program.err.rfind(head);
        ASSERT_NE(last, std::string::npos) << phase << "\n" << program.err;
        int done = 0, total = 0;
        ASSERT_EQ(std::sscanf(program.err.c_str() + last + head.size(), "%d/%d bytes", &done, &total), 2);
        EXPECT_EQ(done, total) << program.err;
        EXPECT_EQ(total, std::string(phase) == "write" ? 1 + 252 : 256) << phase;
    }
    const JobRun read = run("read -o std.bin " + hq520);
    EXPECT_EQ(read.status, 0);
    EXPECT_TRUE(says(read, "reading: 256/256 bytes")) << read.err;
    EXPECT_EQ(read.err.find("reading: ", read.err.find("reading: 256/256 bytes") + 1), std::string::npos) << read.err;
    EXPECT_EQ(file_bytes(dir_ / "std.bin").size(), 256u);
    EXPECT_EQ(file_bytes(dir_ / "std.bin"), file_bytes(dir_ / "radio.bin"));
    // The image of the data file is what the radio holds, but for the serial number.
    ASSERT_EQ(run("image STD.QDL -o job.bin").status, 0);
    EXPECT_EQ(run("verify job.bin " + hq520).out, "0 differences\n");
    // An Enhanced image is refused by a Standard radio, as Enhanced data are.
    data_file("ENH.QDL", test::fill_enhanced_customisation);
    ASSERT_EQ(run("image ENH.QDL -o enh.bin").status, 0);
    const JobRun refused = run("write enh.bin --yes " + hq520);
    EXPECT_EQ(refused.status, 3);
    EXPECT_TRUE(says(refused, "Cannot program Standard set with Enhanced data. Select a Standard hardware type or package number."))
        << refused.err;
    EXPECT_EQ(file_bytes(dir_ / "std.bin"), file_bytes(dir_ / "radio.bin"));
}

TEST_F(RadioJobsTest, AnIntelHexImageWithABadChecksumIsRefused) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    radio_from_image("FLEET.QDL");
    ASSERT_EQ(run("read -o radio.hex " + sim()).status, 0);
    std::string hex = file_text(dir_ / "radio.hex");
    // Line 2's checksum one off.
    const size_t end = hex.find('\n', hex.find('\n') + 1);
    hex[end - 1] = hex[end - 1] == '0' ? '1' : '0';
    std::ofstream(dir_ / "radio.hex", std::ios::binary) << hex;
    const std::vector<uint8_t> radio = file_bytes(dir_ / "radio.bin");
    for (const char* job : {"write radio.hex --yes ", "verify radio.hex "}) {
        const JobRun r = run(job + sim());
        EXPECT_EQ(r.status, 6) << job;
        EXPECT_NE(r.err.find("quillon: radio.hex: line 2: checksum is 0x"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), radio);
}

// The clock=virtual of the other tests leaves out only the waits: on the real clock a
// programming run still takes the identification's pauses and 5 ms for each of the 509
// bytes it writes, some 3.7 s; a wait may end up to a millisecond early, as the clock
// counts whole ones: 63 of the identification and 509 of the bytes, 3.16 s at least.
TEST_F(RadioJobsTest, OnTheRealClockProgrammingTakesTheWaitsTheRadioNeeds) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    const auto start = std::chrono::steady_clock::now();
    const JobRun real = run("program FLEET.QDL --yes --quiet " + real_sim());
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(real.status, 0) << real.err;
    EXPECT_GE(took, std::chrono::milliseconds((10 + 500 + 325 + 40 - 4) + 59 * (5 - 1) + 509 * (5 - 1)));
    const std::vector<uint8_t> written = file_bytes(dir_ / "radio.bin");
    fs::remove(dir_ / "radio.bin");
    ASSERT_EQ(run("program FLEET.QDL --yes --quiet " + sim()).status, 0);
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), written);
}

TEST_F(RadioJobsTest, AStopSignalWaitsForTheRadioToBeWrittenWhole) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    write_file(dir_ / "radio.bin", std::vector<uint8_t>(512, 0xFF));
    write_file(dir_ / "blank.bin", std::vector<uint8_t>(512, 0xFF));
    // Sent from outside once the radio's image shows the first byte written.
    const JobRun r = shell("$Q program FLEET.QDL --yes " + real_sim() +
                           " & job=$!; i=0; while cmp -s radio.bin blank.bin && [ $i -lt 600 ]; do sleep 0.02; i=$((i+1)); done;"
                           " kill -TERM $job; wait $job; echo $?");
    EXPECT_EQ(r.out, "143\n") << r.err;
    EXPECT_TRUE(says(r, "Programming completed")) << r.err;
    EXPECT_EQ(run("verify FLEET.QDL " + sim()).out, "0 differences\n");
}

// Every ending signal in every radio job, before the first byte written and in the middle
// of the write: the job stops there (the radio untouched) or finishes the radio first; it
// ends with 128+N either way, its audit line says so with the same status, and it leaves
// no file behind it.
TEST_F(RadioJobsTest, SignalsStopAJobBeforeItWritesOrWaitForTheRadioAndTheLogAgrees) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    radio_from_image("FLEET.QDL");
    const std::vector<uint8_t> fleet_radio = file_bytes(dir_ / "radio.bin");  // and job.bin its image
    struct Job {
        const char* args;
        bool writes;
        const char* completed;  // the result words of a run the signal waited for
    };
    const Job jobs[] = {
        {"program FLEET.QDL --yes", true, "Programming completed"},
        {"write job.bin --yes", true, "Programming completed"},
        {"verify FLEET.QDL", false, ""},
        {"read -o out.bin", false, ""},
        {"upload -o UP.QDL", false, ""},
    };
    const std::pair<const char*, int> signals[] = {{"TERM", SIGTERM}, {"HUP", SIGHUP}, {"INT", SIGINT}, {"QUIT", SIGQUIT}};
    auto log_lines = [&] {
        std::vector<std::string> lines;
        const std::string log = file_text(dir_ / "shop.log");
        for (size_t at = 0, end; (end = log.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(log.substr(at, end - at));
        return lines;
    };
    for (const Job& job : jobs) {
        // What the radio holds after the job runs whole, from a radio other than the data.
        const std::vector<uint8_t> start = job.writes ? test::test_pattern(512) : fleet_radio;
        write_file(dir_ / "radio.bin", start);
        ASSERT_EQ(run(std::string(job.args) + " --quiet --backup-dir whole " + sim()).status, 0) << job.args;
        const std::vector<uint8_t> whole = file_bytes(dir_ / "radio.bin");
        fs::remove_all(dir_ / "whole");
        for (const auto& [name, number] : signals) {
            for (const int after : job.writes ? std::vector<int>{0, 100} : std::vector<int>{0}) {
                const std::string what = std::string(job.args) + " with SIG" + name + " after " + std::to_string(after) + " bytes";
                write_file(dir_ / "radio.bin", start);
                fs::remove(dir_ / "shop.log");
                fs::remove(dir_ / "out.bin");
                fs::remove(dir_ / "UP.QDL");
                const JobRun r = process(std::string(job.args) + " --log shop.log --backup-dir saved " +
                                         sim("signal=" + std::string(name) + ":" + std::to_string(after)));
                EXPECT_EQ(r.status, 128 + number) << what << "\n" << r.err;
                const bool stopped = after == 0;
                EXPECT_EQ(file_bytes(dir_ / "radio.bin"), stopped ? start : whole) << what;
                const std::vector<std::string> lines = log_lines();
                ASSERT_EQ(lines.size(), 1u) << what << "\n" << r.err;
                EXPECT_NE(lines[0].find("\"exit_status\":" + std::to_string(128 + number) + ","), std::string::npos)
                    << what << "\n" << lines[0];
                const std::string result = stopped ? "Stopped by SIG" + std::string(name) + " before anything was written"
                                                   : std::string(job.completed);
                EXPECT_NE(lines[0].find("\"result\":\"" + result + "\""), std::string::npos) << what << "\n" << lines[0];
                if (stopped) {
                    EXPECT_TRUE(says(r, ("stopped by SIG" + std::string(name) + " before anything was written to the radio").c_str()))
                        << what << "\n" << r.err;
                    EXPECT_FALSE(fs::exists(dir_ / "out.bin") || fs::exists(dir_ / "UP.QDL")) << what;
                }
                for (const auto& e : fs::directory_iterator(dir_.path()))
                    EXPECT_NE(e.path().filename().string()[0], '.') << what << ": " << e.path();
            }
        }
    }
}

TEST_F(RadioJobsTest, AReaderOfTheMessagesGoneWaitsForTheRadioToBeWrittenWhole) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    // head leaves after the first line; the next message finds no reader, in mid-write.
    for (const char* pipe : {"2>&1 | head -n 1", "2>&1 | head -n 8"}) {
        fs::remove(dir_ / "radio.bin");
        const JobRun r = shell("{ $Q program FLEET.QDL --yes " + real_sim() + "; echo $? >status; } " + pipe + " >/dev/null");
        EXPECT_EQ(file_text(dir_ / "status"), "141\n") << pipe << "\n" << r.err;
        EXPECT_EQ(run("verify FLEET.QDL " + sim()).out, "0 differences\n") << pipe;
    }
}

struct StatusCase {
    std::string args;
    int status;
    const char* said;  // a line standard error holds, without the "quillon: " before it
};

// Run as root, with links that a second user planted in a sticky world-writable directory
// (a child process that runs as that user): no job writes through them, whatever the
// kernel's own fs.protected_symlinks setting; links of one's own are followed.
TEST_F(RadioJobsTest, NothingIsWrittenThroughALinkAnotherUserPlantedInASharedDirectory) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant links as another user";
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    radio_from_image("FLEET.QDL");
    reset_program_state();
    data_file("PLAIN.QDL", [] {});  // start values, whose channel table imports as it is
    ASSERT_EQ(run("export PLAIN.QDL -o channels.csv").status, 0);
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
    fs::create_directory(dir_ / "s");
    ASSERT_EQ(chmod((dir_ / "s").c_str(), 01777), 0);
    fs::create_directory(dir_ / "elsewhere");
    std::ofstream(dir_ / "p.txt") << "precious\n";
    const uid_t other = test::unused_uid();
    const std::string p = (dir_ / "p.txt").string();
    const std::string elsewhere = (dir_ / "elsewhere").string();
    ASSERT_TRUE(test::as_other_user(other, [&] {
        for (const char* name : {"s/job.hex", "s/ch.csv", "s/read.bin", "s/up.QDL", "s/imp.QDL", "s/log.jsonl", "s/t.vcd",
                                 "s/lp.prn", "s/lp.txt", "s/sim.bin"})
            if (symlink(p.c_str(), (dir_ / name).c_str()) != 0) return false;
        return symlink(elsewhere.c_str(), (dir_ / "s/bk").c_str()) == 0;
    }));
    const std::vector<uint8_t> radio = file_bytes(dir_ / "radio.bin");
    auto refusal = [&](const std::string& link, const std::string& in = "s") {
        return "not following the symbolic link " + link + ": it belongs to another user (uid " + std::to_string(other) +
               ") and lies in the sticky directory " + in;
    };
    const std::string shared = (dir_ / "s").string();  // a printer's file is named by its whole path
    struct Case {
        std::string args;
        int status;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"image FLEET.QDL -o s/job.hex --force", 6, "s/job.hex: " + refusal("s/job.hex")},
        {"export FLEET.QDL -o s/ch.csv --force", 6, "s/ch.csv: " + refusal("s/ch.csv")},
        {"read -o s/read.bin --force " + sim(), 6, "s/read.bin: " + refusal("s/read.bin")},
        {"upload -o s/up.QDL --force " + sim(), 6, "Unable to open output file: " + refusal("s/up.QDL")},
        {"import PLAIN.QDL --channels channels.csv -o s/imp.QDL --force", 6,
         "Unable to open output file: " + refusal("s/imp.QDL")},
        {"verify FLEET.QDL --log s/log.jsonl " + sim(), 0, "Cannot write the log s/log.jsonl: " + refusal("s/log.jsonl")},
        {"verify FLEET.QDL --trace s/t.vcd " + sim(), 2, "verify: --trace: cannot write the trace s/t.vcd: " + refusal("s/t.vcd")},
        {"program FLEET.QDL --yes --backup-dir s/bk " + sim(), 2,
         "program: --backup-dir: cannot use the directory s/bk: " + refusal("s/bk")},
        {"print FLEET.QDL --lpt1 file:s/lp.prn --lpt2 none --lpt3 none", 6,
         "Printer not found or not ready\nquillon: LPT1 file:" + shared + "/lp.prn: " + refusal(shared + "/lp.prn", shared)},
        {"print FLEET.QDL --lpt1 text:s/lp.txt --lpt2 none --lpt3 none", 6,
         "Printer not found or not ready\nquillon: LPT1 text:" + shared + "/lp.txt: " + refusal(shared + "/lp.txt", shared)},
        // The simulated radio's image is its port: one that cannot be had is status 8.
        {"verify FLEET.QDL --radio sim:image=s/sim.bin,clock=virtual", 8,
         "verify: --radio sim: image s/sim.bin: " + refusal("s/sim.bin")},
    };
    for (const Case& c : cases) {
        const JobRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_TRUE(says(r, c.said.c_str())) << c.args << "\n" << r.err;
    }
    EXPECT_EQ(file_text(dir_ / "p.txt"), "precious\n");
    EXPECT_TRUE(fs::is_empty(dir_ / "elsewhere"));
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), radio);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "s"), {}), 11) << "something left beside the links";

    // One's own link there is followed, and replaces the file it names (a printer's file
    // and the simulated radio's image are written through it).
    fs::create_symlink(dir_ / "mine.hex", dir_ / "s/mine.hex");
    std::ofstream(dir_ / "mine.hex") << "old\n";
    const JobRun own = run("image FLEET.QDL -o s/mine.hex --force");
    EXPECT_EQ(own.status, 0) << own.err;
    EXPECT_TRUE(fs::is_symlink(dir_ / "s/mine.hex"));
    EXPECT_EQ(file_text(dir_ / "mine.hex").substr(0, 1), ":");
    fs::create_symlink(dir_ / "mine.txt", dir_ / "s/mine.txt");
    fs::create_symlink(dir_ / "radio.bin", dir_ / "s/radio.bin");
    const JobRun printed = run("print FLEET.QDL --lpt1 text:s/mine.txt --lpt2 none --lpt3 none");
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_NE(file_text(dir_ / "mine.txt").find("HQ520 Portable Radio"), std::string::npos);
    const JobRun programmed = run("program PLAIN.QDL --yes --radio sim:image=s/radio.bin,twr=0,clock=virtual");
    EXPECT_EQ(programmed.status, 0) << programmed.err;
    EXPECT_NE(file_bytes(dir_ / "radio.bin"), radio);
}

TEST_F(RadioJobsTest, ExitStatusesOfTheCommandLineAndTheFiles) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    write_file(dir_ / "taken.bin", test::test_pattern(256));
    const std::vector<StatusCase> cases = {
        {"read", 2, "read: -o FILE is needed"},
        {"read -o out.txt " + sim(), 2, "out.txt: an image file ends in .bin or .hex, or give --format bin|hex"},
        {"read -o out.bin --yes", 2, "read: option '--yes' does not go with this command"},
        {"read -o out.bin --format srec", 2, "read: option '--format': expected bin or hex, not 'srec'"},
        {"program", 2, "program: missing argument"},
        {"program FLEET.QDL OTHER.QDL", 2, "program: unexpected argument 'OTHER.QDL'"},
        {"verify FLEET.QDL --radio sim:bogus", 2, ""},
        {"verify FLEET.QDL --frobnicate", 2, "verify: unknown option '--frobnicate'"},
        {"program MISSING.QDL --yes " + sim(), 6, "MISSING.QDL: Data file not found"},
        {"image FLEET.QDL -o taken.bin", 6, "taken.bin: the file exists; --force replaces it"},
        {"write short.bin --yes " + sim(), 6, ""},
        {"print FLEET.QDL --lpt1 none --lpt2 none --lpt3 none", 6, "Printer not found or not ready"},
        {"print FLEET.QDL --lpt1 text:report.txt", 0, ""},
        {"image FLEET.QDL -o based.bin --base MISSING.bin", 6, ""},
        {"image FLEET.QDL -o based.bin --base FLEET.QDL", 2, "FLEET.QDL: an image file ends in .bin or .hex"},
        {"program FLEET.QDL --base taken.bin", 2, "program: option '--base' does not go with this command"},
        {"image FLEET.QDL -o taken.bin --force", 0, ""},
    };
    write_file(dir_ / "short.bin", std::vector<uint8_t>(300, 0xFF));
    for (const StatusCase& c : cases) {
        const JobRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_TRUE(says(r, c.said)) << c.args << "\n" << r.err;
        EXPECT_EQ(c.status == 2, r.err.find("Usage: quillon ") != std::string::npos) << c.args << "\n" << r.err;
    }
    EXPECT_NE(file_text(dir_ / "report.txt").find("Channel"), std::string::npos);
}

TEST_F(RadioJobsTest, ADataFileNotReadWholeIsRefusedAndTheRadioLeftAlone) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    // The screens warn and show what such a file held; a job would program start values.
    const std::string whole = file_text(dir_ / "FLEET.QDL");
    std::ofstream(dir_ / "CUT.QDL", std::ios::binary) << whole.substr(0, whole.size() / 2);
    std::ofstream(dir_ / "EMPTY.QDL", std::ios::binary) << "";
    std::ofstream(dir_ / "VERSION.QDL", std::ios::binary) << whole.substr(0, 2);
    write_file(dir_ / "radio.bin", test::test_pattern(512));
    const std::vector<StatusCase> cases = {
        {"program CUT.QDL --yes --quiet " + sim(), 6, "CUT.QDL: the data file is cut short; a job takes only a whole one"},
        {"program EMPTY.QDL --yes " + sim(), 6, "EMPTY.QDL: the data file holds no data; a job takes only a whole one"},
        {"verify VERSION.QDL " + sim(), 6, "VERSION.QDL: the data file holds no data; a job takes only a whole one"},
        {"image CUT.QDL -o cut.bin", 6, "CUT.QDL: the data file is cut short; a job takes only a whole one"},
        {"print EMPTY.QDL --lpt1 text:report.txt", 6, "EMPTY.QDL: the data file holds no data; a job takes only a whole one"},
    };
    for (const StatusCase& c : cases) {
        const JobRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_TRUE(says(r, c.said)) << c.args << "\n" << r.err;
    }
    EXPECT_EQ(file_bytes(dir_ / "radio.bin"), test::test_pattern(512));
    EXPECT_TRUE(backups().empty());
    EXPECT_FALSE(fs::exists(dir_ / "cut.bin"));
    EXPECT_FALSE(fs::exists(dir_ / "report.txt"));
}

TEST_F(RadioJobsTest, AResultThatCannotBeWrittenFailsTheJob) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    radio_from_image("FLEET.QDL");
    const std::vector<uint8_t> radio = file_bytes(dir_ / "radio.bin");
    const std::vector<StatusCase> cases = {
        {"$Q verify FLEET.QDL --quiet " + sim() + " >/dev/full", 6, "standard output: No space left on device"},
        // A closed descriptor is not handed to the radio's image file, which opens after it.
        {"$Q verify FLEET.QDL --quiet " + sim() + " >&-", 6, "standard output: Bad file descriptor"},
        {"$Q verify FLEET.QDL --quiet " + sim() + " >&- 2>&-", 6, ""},
        {"$Q read -o copy.bin --force " + sim() + " >&- 2>&-", 0, ""},
        {"$Q verify --help >/dev/full", 6, "standard output: No space left on device"},
        {"$Q --help >/dev/full", 6, "standard output: No space left on device"},
        {"$Q --version >/dev/full", 6, "standard output: No space left on device"},
        {"$Q print FLEET.QDL --lpt1 file:/dev/full", 6, "the report did not reach the printer in full"},
        {"$Q print FLEET.QDL --lpt1 text:/dev/full --lpt2 none --lpt3 none", 6,
         "the report did not reach the printer in full"},
    };
    for (const StatusCase& c : cases) {
        const JobRun r = shell(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_TRUE(says(r, c.said)) << c.args << "\n" << r.err;
        EXPECT_EQ(file_bytes(dir_ / "radio.bin"), radio) << c.args;
    }
    EXPECT_EQ(file_bytes(dir_ / "copy.bin"), radio);
    // Programming with standard error closed: its messages go nowhere, not into the radio.
    write_file(dir_ / "radio.bin", test::test_pattern(512));
    EXPECT_EQ(shell("$Q program FLEET.QDL --yes " + sim() + " 2>&-").status, 0);
    EXPECT_EQ(run("verify FLEET.QDL " + sim()).out, "0 differences\n");
}

TEST_F(RadioJobsTest, OutputNamesOnADriveGoToItsDirectory) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    radio_from_image("FLEET.QDL");
    fs::create_directory(dir_ / "floppy");
    const std::string drive = " --drive A=" + (dir_ / "floppy").string() + " ";
    for (const std::string& job : {std::string("image FLEET.QDL -o A:JOB.hex"), "read -o A:RADIO.bin " + sim(),
                                   "upload -o A:UP.QDL " + sim()}) {
        const JobRun r = run(job + drive);
        EXPECT_EQ(r.status, 0) << job << "\n" << r.err;
        // Once there, the file is kept as any other without --force.
        const JobRun again = run(job + drive);
        EXPECT_EQ(again.status, 6) << job << "\n" << again.err;
        EXPECT_NE(again.err.find("floppy/"), std::string::npos) << again.err;
    }
    EXPECT_EQ(file_bytes(dir_ / "floppy" / "RADIO.bin"), file_bytes(dir_ / "radio.bin"));
    EXPECT_EQ(run("verify A:JOB.hex" + drive + sim()).out, "0 differences\n");
    EXPECT_EQ(run("verify A:UP.QDL" + drive + sim()).out, "0 differences\n");
    for (const auto& e : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(e.path().filename().string().find(':'), std::string::npos) << e.path();
}

// The fleet's set moved to the band UZ, channel 1 on 888.45625 MHz: no 6.25 kHz word reaches it.
void fill_out_of_reach() {
    test::fill_enhanced_customisation();
    char* code = E::order_code().text().data();
    code[10] = code[12] = 'U';
    code[11] = code[13] = 'Z';
    E::tx_band().number().value = 102;
    E::rx_band().number().value = 102;
    E::reference_frequency().choice().set_index(2);
    E::synth_ref_division().number().value = 1536;
    E::tx_frequencies().freq_table().freqs[0] = 888456250;
}

constexpr char OUT_OF_REACH[] =
    "Channel 1 transmit frequency must be between 300.00625 and 819.19375 with its 6.25kHz reference";

TEST_F(RadioJobsTest, ExitStatusesOfTheRadio) {
    data_file("FLEET.QDL", test::fill_enhanced_customisation);
    data_file("REACH.QDL", fill_out_of_reach);
    const std::vector<StatusCase> cases = {
        {"program REACH.QDL --yes " + sim(), 3, OUT_OF_REACH},
        {"image REACH.QDL -o reach.bin", 3, OUT_OF_REACH},
        {"program FLEET.QDL --yes " + sim("dropout=0"), 4, "Radio not connected or not switched on"},
        {"read -o out.bin " + sim("dropout=0"), 4, "Radio not connected or not switched on"},
        {"upload -o UP.QDL " + sim("noid"), 4, "Radio type cannot be determined. Please switch off and on again"},
        {"program FLEET.QDL --yes " + sim("hq520"), 3,
         "Cannot program Standard set with Enhanced data. Select a Standard hardware type or package number."},
        // a selcall package (9) keeps data in block 1
        {"program FLEET.QDL --yes " + sim("hq521,eeprom=256"), 3, "Radio memory size too small for customisation"},
        {"verify FLEET.QDL " + sim("hq521,eeprom=256"), 3, "Radio memory size too small for customisation"},
        {"upload -o UP.QDL " + sim(), 3,
         "Radio customisation has been corrupted or is invalid for an Enhanced set.  No data uploaded."},
        {"program FLEET.QDL --yes " + sim("dropout=100"), 5, "Writing to radio failed"},
        {"program FLEET.QDL --yes " + sim("flip=0x2B"), 5, "0x02B expected 0x02 found 0x03  TX frequencies [channel 1]"},
        {"verify FLEET.QDL " + sim(), 1, ""},
        {"read -o out.hex " + sim(), 0, "512 bytes read"},
        // One transaction to block 1 missed: tried again, never taken for a radio without it.
        {"program FLEET.QDL --yes " + sim("nak=0xA2:1"), 0, "Programming completed"},
        {"verify FLEET.QDL " + sim("nak=0xA2:1"), 1, ""},
        {"read -o missed.bin " + sim("nak=0xA2:1"), 0, "512 bytes read"},
    };
    for (const StatusCase& c : cases) {
        std::filesystem::remove(dir_ / "radio.bin");
        const JobRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_TRUE(says(r, c.said)) << c.args << "\n" << r.err;
        // --quiet says nothing of a job that went as asked, and never leaves one that did
        // not without the message it ended on.
        for (const char* made : {"radio.bin", "out.bin", "out.hex", "missed.bin"}) std::filesystem::remove(dir_ / made);
        const JobRun quiet = run(c.args + " --quiet");
        EXPECT_EQ(quiet.status, c.status) << c.args << " --quiet\n" << quiet.err;
        if (c.status == 0 || c.status == 1) EXPECT_EQ(quiet.err, "") << c.args << " --quiet";
        else EXPECT_TRUE(says(quiet, c.said)) << c.args << " --quiet\n" << quiet.err;
    }
    EXPECT_FALSE(fs::exists(dir_ / "UP.QDL"));
    EXPECT_FALSE(fs::exists(dir_ / "reach.bin"));
}

}  // namespace
}  // namespace quillon
