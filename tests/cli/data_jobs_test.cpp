// The data jobs through the built program: data files made here, radios simulated in an
// image file, the output and exit status of each run.
#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "cli/page_text.h"
#include "files/data_file.h"
#include "files/scrambled_file.h"
#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "planning/param_checks.h"
#include "planning/field_rules.h"
#include "pages/pages.h"
#include "support/customisation.h"
#include "shell/file_commands.h"
#include "shell/state.h"
#include "support/files.h"
#include "support/harness.h"
#include "support/job_run.h"
#include "support/order_code.h"
#include "support/program_run.h"

namespace quillon {
namespace {

namespace E = enhanced;

using JobRun = test::ProgramRun;
using test::file_text;

class DataJobsTest : public test::ProgramTest {
protected:
    // The program, and a shell command line, in the test's directory.
    JobRun run(const std::string& args) { return test::run_job(args, dir_.path()); }
    JobRun run_shell(const std::string& command) { return test::run_shell(command, dir_.path()); }
    void write(const std::string& name, const std::string& text) { test::write_file(dir_ / name, text); }
    // The working values saved as a data file in the test's directory.
    void save(const std::string& name) {
        ASSERT_EQ(save_data_file((dir_ / name).c_str(), DATA_VERSION_CURRENT, enhanced_save_list()), -1);
    }
    // An Enhanced selcall set whose channels the Channel Data page accepts as they stand.
    static void fill_page_valid_customisation() {
        test::fill_enhanced_customisation();
        for (size_t c = 0; c < CHANNEL_COUNT; ++c) {
            E::tx_frequencies().freq_table().freqs[c] = 440012500 + static_cast<uint32_t>(c) * 25000;
            E::rx_frequencies().freq_table().freqs[c] = 445012500 + static_cast<uint32_t>(c) * 25000;
        }
    }

    test::TempDir dir_{false};
};

bool has_line(const std::string& text, const std::string& line) {
    return ("\n" + text).find("\n" + line + "\n") != std::string::npos;
}

TEST_F(DataJobsTest, ShowPrintsWhatTheLibraryShowsForTheFile) {
    fill_page_valid_customisation();
    E::customer_name().text().assign("Harbour Taxis");
    save("JOB.QDL");
    const JobRun r = run("show JOB.QDL");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");  // standard output carries only the result
    // The same text the pages give after LOAD DATA of that file.
    reset_program_state();
    ASSERT_EQ(load_current_format((dir_ / "JOB.QDL").c_str()), -1);
    EXPECT_EQ(r.out, customisation_text());
    EXPECT_TRUE(has_line(r.out, "Customer name: Harbour Taxis")) << r.out;
    EXPECT_TRUE(has_line(r.out, "    2       98       440.03750      445.03750        03        10          Yes           No           04"))
        << r.out;
}

TEST_F(DataJobsTest, DiffOfAFileAndItsRadioListsOnlyWhatARadioCannotHold) {
    fill_page_valid_customisation();
    // The hardware type and product code as the order code's package makes them.
    E::hardware_type().choice().set_index(9);
    E::product_id_code().text().assign("61090023");
    E::customer_name().text().assign("Harbour Taxis");
    E::order_number().text().assign("PO 4711");
    save("JOB.QDL");
    const std::string sim = "--radio sim:hq523,clock=virtual,image=radio.bin,twr=0";
    ASSERT_EQ(run("program JOB.QDL --yes " + sim).status, 0);
    ASSERT_EQ(run("read -o radio.hex " + sim).status, 0);
    ASSERT_EQ(run("upload -o UP.QDL " + sim).status, 0);

    const JobRun image = run("diff JOB.QDL radio.bin");
    EXPECT_EQ(image.status, 1) << image.err;
    // The customer's texts, the order code's letters the EEPROM has no place for, and the
    // radio's own serial number, which programming never writes.
    EXPECT_EQ(image.out,
              "HQ520 File Page: Customer name: \"Harbour Taxis\" -> \"\"\n"
              "HQ520 File Page: Order number: \"PO 4711\" -> \"\"\n"
              "HQ520 File Page: Order code: \"02.H1900.SU0U00.00.00\" -> \"02.??900.?U0U0?.??.??\"\n"
              "HQ520 Channel Data: Order code: \"02.H1900.SU0U00.00.00\" -> \"02.??900.?U0U0?.??.??\"\n"
              "HQ520 Channel Data: Serial no: \"12345678\" -> \"FFFFFFFF\"\n"
              "5 differences\n");
    // The Intel HEX image read back and the raw image agree; the uploaded file too, but for
    // the name it was saved under.
    for (const char* args : {"diff radio.hex radio.bin", "diff UP.QDL UP.QDL"}) {
        const JobRun same = run(args);
        EXPECT_EQ(same.status, 0) << args << ": " << same.out << same.err;
        EXPECT_EQ(same.out, "0 differences\n") << args;
    }
    EXPECT_EQ(run("diff radio.hex UP.QDL").out, "HQ520 File Page: Filename: \"\" -> \"UP\"\n1 difference\n");
    EXPECT_EQ(run("export radio.bin").out, run("export JOB.QDL").out);
}

TEST_F(DataJobsTest, ChannelTableRoundTripThroughCsv) {
    fill_page_valid_customisation();
    save("JOB.QDL");
    const JobRun exported = run("export JOB.QDL -o channels.csv");
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "");
    const std::string csv = file_text(dir_ / "channels.csv");
    EXPECT_EQ(run("export JOB.QDL").out, csv);  // the same on standard output

    JobRun r = run("import JOB.QDL --channels channels.csv -o COPY.QDL");
    ASSERT_EQ(r.status, 0) << r.err;
    // The channels are as they were; the new file is named as saved from the file page.
    r = run("diff JOB.QDL COPY.QDL");
    EXPECT_EQ(r.out, "HQ520 File Page: Filename: \"\" -> \"COPY\"\n1 difference\n");

    // One value changed in a spreadsheet: that value is the whole difference.
    std::string edited = csv;
    const size_t at = edited.find("\r\n3,97,440.06250,");
    ASSERT_NE(at, std::string::npos);
    edited.replace(at + 7, 9, "441.5");
    write("edited.csv", edited);
    r = run("import JOB.QDL --channels edited.csv -o EDITED.QDL");
    ASSERT_EQ(r.status, 0) << r.err;
    r = run("diff JOB.QDL EDITED.QDL");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out,
              "HQ520 File Page: Filename: \"\" -> \"EDITED\"\n"
              "HQ520 Channel Data: Transmit Freqs [channel 3]: \"440.06250\" -> \"441.50000\"\n"
              "2 differences\n");
}

// What the screens start with, as a data file: built in, or INIT.HQI's, and the order
// code typed as on the Channel Data page.
TEST_F(DataJobsTest, NewSavesTheStartUpCustomisation) {
    auto saved_as = [&](const std::string& name) {
        E::filename().text().assign(name);
        save(name + ".REF");
        return file_text(dir_ / (name + ".REF"));
    };
    apply_order_code();  // as start-up runs it
    JobRun r = run("new -o FIRST.QDL");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(file_text(dir_ / "FIRST.QDL"), saved_as("FIRST"));
    r = run("new -o FIRST.QDL");
    EXPECT_EQ(r.status, 6);
    EXPECT_NE(r.err.find("the file exists; --force replaces it"), std::string::npos) << r.err;

    // The order code as if typed: its check, then its rule (a selcall package's defaults).
    r = run("new -o SELCALL.QDL --order-code 01.h1900.sahah0.00.00");
    ASSERT_EQ(r.status, 0) << r.err;
    const FieldDef& order_code = *find_field(PAGE_CHANNEL_DATA, E::order_code());
    E::order_code().text().assign("01.H1900.SAHAH0.00.00");
    ASSERT_TRUE(field_value_accepted(order_code));
    run_after_edit(order_code);
    EXPECT_EQ(file_text(dir_ / "SELCALL.QDL"), saved_as("SELCALL"));
    const std::string shown = run("show SELCALL.QDL").out;
    EXPECT_TRUE(has_line(shown, "Order code: 01.H1900.SAHAH0.00.00")) << shown;
    EXPECT_TRUE(has_line(shown, "HQ520 Selcall System")) << shown;

    // INIT.HQI in the current directory replaces the built-in values, as at start-up.
    reset_program_state();
    E::customer_name().text().assign("Harbour Taxis");
    E::order_code().text().assign("01.H1700.SAHAH0.00.00");
    save("INIT.HQI");
    r = run("new -o TAXI.QDL");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has_line(run("show TAXI.QDL").out, "Customer name: Harbour Taxis"));
    EXPECT_TRUE(has_line(run("show TAXI.QDL").out, "Order code: 01.H1700.SAHAH0.00.00"));
    // A version from the future, 0x7FFF, scrambled as every data file is.
    write("INIT.HQI", {static_cast<char>(0xFF ^ DATA_SCRAMBLE_BYTE), static_cast<char>(0x7F ^ DATA_SCRAMBLE_BYTE)});
    r = run("new -o BROKEN.QDL");
    EXPECT_EQ(r.status, 6);
    EXPECT_NE(r.err.find("quillon: INIT.HQI: not read; nothing written"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "BROKEN.QDL"));
    std::filesystem::remove(dir_ / "INIT.HQI");

    struct Refused {
        const char* args;
        int status;
        const char* message;
    };
    const Refused refused[] = {
        {"new -o X.QDL --order-code 01.H1600", 2,
         "quillon: --order-code '01.H1600': an order code is 21 letters and digits with '.' where the page has "
         "them, such as 01.H1600.SAHAH0.00.00\n"},
        {"new -o X.QDL --order-code 01.H1600-SAHAH0.00.00", 2, "an order code is 21 letters and digits"},
        {"new -o X.QDL --order-code 01.Z1600.SAHAH0.00.00", 3, "quillon: Power indication must be 'H', 'J', 'K' or 'L'\n"},
        {"new -o X.QDL --order-code 01.H1600.SQQAH0.00.00", 3, "quillon: Frequency band QQ not allowed\n"},
        // A Standard package on the HQ521 the start-up set is: the page asks first.
        {"new -o X.QDL --order-code 01.H1500.SAHAH0.00.00", 3, "quillon: question not answered: --yes answers it 'Y'\n"},
        {"new", 2, "-o FILE is needed"},
        {"new -o X.QDL extra", 2, "unexpected argument 'extra'"},
    };
    for (const Refused& c : refused) {
        r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
        EXPECT_FALSE(std::filesystem::exists(dir_ / "X.QDL")) << c.args;
    }
    r = run("new -o STANDARD.QDL --order-code 01.H1500.SAHAH0.00.00 --yes");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has_line(run("show STANDARD.QDL").out, "Order code: 01.H1500.SAHAH0.00.00"));
}

// A CHIRP file in, CHIRP memories out, through the built program.
TEST_F(DataJobsTest, ChirpCsvIsImportedAndExported) {
    test::set_package("700");  // Enhanced with CTCSS, band AH
    save("VHF.QDL");
    write("chirp.csv",
          "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,Mode,TStep,Skip,Comment\r\n"
          "1,Depot,146.500000,,0.600000,TSQL,88.5,123.0,023,NN,FM,12.50,,\r\n"
          "3,Yard,146.700000,+,0.600000,Tone,67.0,88.5,023,NN,NFM,12.50,S,gate\r\n");
    JobRun r = run("import VHF.QDL --channels chirp.csv -o NEW.QDL");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("quillon: chirp.csv:2:2: the radio has no channel names: Name is not kept\n"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("chirp.csv:3:2"), std::string::npos) << r.err;  // said once

    r = run("export NEW.QDL --format chirp");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
              "CrossMode,Mode,TStep,Skip,Comment\r\n"
              "1,,146.500000,,0.000000,TSQL,123.0,123.0,023,NN,023,Tone->Tone,FM,12.50,,\r\n"
              "3,,146.700000,+,0.600000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,12.50,,\r\n");
    EXPECT_EQ(run("export NEW.QDL --format csv").out, run("export NEW.QDL").out);
    r = run("export NEW.QDL --format bin");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("export: option '--format': expected csv or chirp, not 'bin'"), std::string::npos) << r.err;
    r = run("image NEW.QDL -o x.hex --format chirp");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("image: option '--format': expected bin or hex, not 'chirp'"), std::string::npos) << r.err;
}

TEST_F(DataJobsTest, ImportRefusalsNameLineAndColumnAndWriteNothing) {
    fill_page_valid_customisation();
    save("JOB.QDL");
    write("bad.csv", "Ch No,Transmit Freqs\r\n1,440.5\r\n2,480\r\n");
    JobRun r = run("import JOB.QDL --channels bad.csv -o NEW.QDL");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("quillon: bad.csv:3:2: Frequency must be between 440.00000 and 470.00000\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "NEW.QDL"));

    // A question of the page is answered only by --yes: 16 x 9.6 MHz = 153.6 MHz is a
    // birdie on the receiver, and the page proposes another TCXO.
    reset_program_state();  // an empty VHF set, band AH
    save("VHF.QDL");
    write("birdie.csv", "Ch No,Receive Freqs\r\n1,153.62\r\n");
    r = run("import VHF.QDL --channels birdie.csv -o NEW.QDL");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("birdie.csv:2:2: The TCXO frequency requires altering from  9.6MHz to  9.9MHz"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "NEW.QDL"));
    r = run("import VHF.QDL --channels birdie.csv -o NEW.QDL --yes");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has_line(run("show NEW.QDL").out, "TCXO frequency: 9.9MHz"));

    // An existing file is kept without --force, and replaced with it.
    const std::string before = file_text(dir_ / "NEW.QDL");
    write("good.csv", "Ch No,Receive Freqs\r\n1,150\r\n");
    r = run("import VHF.QDL --channels good.csv -o NEW.QDL");
    EXPECT_EQ(r.status, 6);
    EXPECT_EQ(file_text(dir_ / "NEW.QDL"), before);
    r = run("import VHF.QDL --channels good.csv -o NEW.QDL --force");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("answered 'Y' (--force)"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("(--yes)"), std::string::npos) << r.err;
    EXPECT_NE(file_text(dir_ / "NEW.QDL"), before);
}

TEST_F(DataJobsTest, ExitStatuses) {
    fill_page_valid_customisation();
    save("JOB.QDL");
    E::ctcss_decode_tones().tone_table().tones[2] = 45;  // no tone: cannot be exported
    save("ODD.QDL");
    write("blank.bin", std::string(256, '\xFF'));
    write("channels.csv", "Ch No\r\n1\r\n");
    write("exists.csv", "");
    write("EMPTY.QDL", "");  // a copy that failed: a job does not take it for start values
    const std::pair<const char*, int> cases[] = {
        {"show JOB.QDL", 0},
        {"diff JOB.QDL JOB.QDL", 0},
        {"diff JOB.QDL ODD.QDL", 1},
        {"show", 2},
        {"show JOB.QDL JOB.QDL", 2},
        {"diff JOB.QDL", 2},
        {"show JOB.QDL --yes", 2},
        {"import JOB.QDL -o NEW.QDL", 2},
        {"import JOB.QDL --channels channels.csv", 2},
        {"export ODD.QDL", 3},
        {"show blank.bin", 3},
        {"show MISSING.QDL", 6},
        {"diff JOB.QDL missing.bin", 6},
        {"import JOB.QDL --channels missing.csv -o NEW.QDL", 6},
        {"export JOB.QDL -o exists.csv", 6},
        {"show EMPTY.QDL", 6},
        {"diff JOB.QDL EMPTY.QDL", 6},
        {"import EMPTY.QDL --channels channels.csv -o NEW.QDL", 6},
    };
    for (const auto& [args, status] : cases) {
        const JobRun r = run(args);
        EXPECT_EQ(r.status, status) << args << "\n" << r.out << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "NEW.QDL"));
    EXPECT_EQ(file_text(dir_ / "exists.csv"), "");
    // A result that cannot be written is a failure, not a success.
    for (const char* job : {"show JOB.QDL", "diff JOB.QDL ODD.QDL", "export JOB.QDL"}) {
        const JobRun full = run_shell("$Q " + std::string(job) + " >/dev/full");
        EXPECT_EQ(full.status, 6) << job;
        EXPECT_NE(full.err.find("quillon: standard output: No space left on device"), std::string::npos) << full.err;
    }
}

// A pipe is a file here too (standard input, /dev/stdin, a shell's <(...)); a directory
// or a device is none.
TEST_F(DataJobsTest, ChannelsComeFromAFileOrAPipe) {
    reset_program_state();
    save("VHF.QDL");
    write("channels.csv", "Ch No,Transmit Freqs\n4,150.5\n");
    for (const char* command : {"cat channels.csv | $Q import VHF.QDL --channels /dev/stdin -o NEW1.QDL",
                                "cat channels.csv | $Q import VHF.QDL --channels - -o NEW2.QDL",
                                "bash -c \"$Q import VHF.QDL --channels <(cat channels.csv) -o NEW3.QDL\"",
                                "$Q import VHF.QDL --channels channels.csv -o NEW4.QDL"}) {
        const JobRun r = run_shell(command);
        EXPECT_EQ(r.status, 0) << command << ": " << r.err;
    }
    for (const char* name : {"NEW1.QDL", "NEW2.QDL", "NEW3.QDL", "NEW4.QDL"})
        EXPECT_NE(run(std::string("export ") + name).out.find("\r\n4,04,150.50000,0.00000\r\n"), std::string::npos) << name;
    std::filesystem::create_directory(dir_ / "folder.csv");
    for (const char* csv : {"folder.csv", "/dev/zero"}) {
        const JobRun r = run(std::string("import VHF.QDL --channels ") + csv + " -o NEW.QDL");
        EXPECT_EQ(r.status, 6) << csv;
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ / "NEW.QDL"));
}

}  // namespace
}  // namespace quillon
