// CHIRP's generic CSV both ways, against CHIRP's own driver (tests/support/chirp_csv.py
// runs the packaged chirp.drivers.generic_csv).
#include "cli/chirp_csv.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "params/enhanced_table.h"
#include "shell/state.h"
#include "support/harness.h"
#include "support/message_boxes.h"
#include "support/order_code.h"

namespace quillon {
namespace {

namespace E = enhanced;

// Result of one run of the script: its exit status, or -1 if it did not end by exiting, and what
// it wrote to standard output and standard error.
struct ChirpRun {
    int status;
    std::string out, err;
};

// Opened as binary so that CR LF line endings reach the import unchanged. A file that cannot be
// opened gives an empty string.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// CHIRP's driver on a file of the directory: "save" (memories on standard input) or "load".
ChirpRun run_chirp(const test::TempDir& dir, const std::string& mode, const std::string& file,
                   const std::string& input = "") {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it as input.
    std::ofstream(dir / "chirp.in", std::ios::binary) << input;
    // The command changes into the directory first, so the file names can be given without a path.
    // Standard error goes to a file because popen passes back only one stream.
    const std::string cmd = "cd '" + dir.path().string() + "' && /usr/bin/python3 '" QUILLON_SOURCE_DIR
                            "/tests/support/chirp_csv.py' " + mode + " '" + file + "' <chirp.in 2>chirp.err";
    // The output is read to its end before pclose; waiting for the script first could block both
    // sides once the pipe is full.
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 512> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    // pclose gives a wait status, not an exit code, so it has to be taken apart with the macros.
    // The error file is read only after this point, when the script has ended.
    const int st = pclose(p);
    ChirpRun run{WIFEXITED(st) ? WEXITSTATUS(st) : -1, out, slurp(dir / "chirp.err")};
    if (run.status != 0)
        ADD_FAILURE() << "CHIRP's CSV driver did not run (Debian package chirp, /usr/bin/python3): status "
                      << run.status << ": " << run.err;
    // ADD_FAILURE marks the test as failed but does not leave it. Callers look at the status and
    // return, so that a driver which did not run brings no string of further failures.
    return run;
}

// A line ending at the end of the text adds no empty last line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every test starts with an order code that shows the CTCSS columns. The accessors index channels
// from 0, so encode(4) is the transmit tone of CHIRP's location 5, and the files passed to and
// from CHIRP go into dir_.
class ChirpCsvTest : public test::ProgramTest {
protected:
    // The order code is set after the base class has set up the program, and the side boxes are
    // opened in between.
    void SetUp() override {
        ProgramTest::SetUp();
        test::open_side_boxes();
        test::set_package("700");  // Enhanced with CTCSS, bands AH (146 to 162 MHz)
    }
    // References into the live tables: the tests use them to prepare a channel and to read what an
    // import has stored. Frequencies are in Hz and tones are numbers from 0, for none, to 38.
    uint32_t& tx(int c) { return E::tx_frequencies().freq_table().freqs[static_cast<size_t>(c)]; }
    uint32_t& rx(int c) { return E::rx_frequencies().freq_table().freqs[static_cast<size_t>(c)]; }
    uint8_t& encode(int c) { return E::ctcss_encode_tones().tone_table().tones[static_cast<size_t>(c)]; }
    uint8_t& decode(int c) { return E::ctcss_decode_tones().tone_table().tones[static_cast<size_t>(c)]; }
    // Gives "line:column: text", or an empty string when there is no refusal, so it can be called
    // without a check first, both in a failure message and in a comparison.
    static std::string refusal_text(const CsvImport& r) {
        return r.refusal ? std::to_string(r.refusal->line) + ":" + std::to_string(r.refusal->column) + ": " +
                               r.refusal->text
                         : "";
    }
    test::TempDir dir_{false};
};

// Tone numbers of the radio: 1 67.0, 2 71.9, 7 85.4, 12 100.0, 18 123.0, 38 250.3.
TEST_F(ChirpCsvTest, AFileChirpSavesImportsToTheSameChannels) {
    // One JSON object to a line, with frequencies and offsets in Hz. For "+" and "-" the offset is
    // a distance from the receive frequency, but for "split" it is the transmit frequency itself.
    // "off" means that the channel does not transmit.
    const std::string memories =
        R"({"number": 1, "freq": 146512500, "name": "Depot", "tuning_step": 12.5})" "\n"
        R"({"number": 2, "freq": 146700000, "duplex": "+", "offset": 600000, "tmode": "Tone", "rtone": 67.0, "tuning_step": 12.5})" "\n"
        R"({"number": 3, "freq": 147400000, "duplex": "-", "offset": 600000, "tmode": "TSQL", "ctone": 123.0, "name": "Yard", "tuning_step": 12.5})" "\n"
        R"({"number": 4, "freq": 146912500, "duplex": "split", "offset": 147512500, "tmode": "Cross", "rtone": 71.9, "ctone": 250.3, "tuning_step": 12.5})" "\n"
        R"({"number": 6, "freq": 147000000, "duplex": "off", "tmode": "Tone", "rtone": 100.0, "tuning_step": 5.0})" "\n";
    // The failure has been recorded by run_chirp, and there is no usable file to import.
    if (run_chirp(dir_, "save", "chirp.csv", memories).status != 0) return;
    // Channel 5, which the file does not list, had a frequency: it is left empty.
    tx(4) = rx(4) = 146000000;
    // The tone of channel 5 must go as well as its frequencies. Unlike the page's own CSV, a CHIRP
    // file stands for the whole channel table.
    encode(4) = 5;

    // The same function takes CHIRP's files and the page's own CSV, and no argument says which of
    // them it is given.
    const CsvImport result = import_channel_csv(slurp(dir_ / "chirp.csv"), false);
    ASSERT_FALSE(result.refusal) << refusal_text(result) << "\n" << slurp(dir_ / "chirp.csv");
    EXPECT_FALSE(result.question_declined);

    struct Channel {
        uint32_t tx, rx;
        int encode, decode;
    };
    // Transmit first, then receive. Channel 2 transmits on 146.7 + 0.6 = 147.3 MHz and channel 3
    // on 147.4 - 0.6 = 146.8 MHz. "Tone" sets only the encode tone, "TSQL" puts ctone into both,
    // and this "Cross" takes encode from rtone and decode from ctone. Channel 6 keeps its encode
    // tone although it does not transmit.
    const Channel expected[] = {
        {146512500, 146512500, 0, 0}, {147300000, 146700000, 1, 0}, {146800000, 147400000, 18, 18},
        {147512500, 146912500, 2, 38}, {0, 0, 0, 0},                 {0, 147000000, 12, 0},
    };
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        // Channels 7 to 20 are checked too and must be empty.
        const Channel want = c < 6 ? expected[c] : Channel{0, 0, 0, 0};
        EXPECT_EQ(tx(c), want.tx) << "channel " << c + 1;
        EXPECT_EQ(rx(c), want.rx) << "channel " << c + 1;
        EXPECT_EQ(encode(c), want.encode) << "channel " << c + 1;
        EXPECT_EQ(decode(c), want.decode) << "channel " << c + 1;
    }
    // The page's after-edit rules ran: channel count and "CTCSS used".
    EXPECT_EQ(E::no_of_channels().number().value, 6);
    // Index 3 is channel 4, which has tones, and index 0 is channel 1, which has none.
    EXPECT_NE(E::ctcss_used().flag_table().flags[3], 0);
    EXPECT_EQ(E::ctcss_used().flag_table().flags[0], 0);
    EXPECT_EQ(E::reference_frequency().choice().index, 0);  // 12.5 kHz

    // Said once each: names are not kept; channel 6's TStep is not the step the radio uses.
    ASSERT_EQ(result.warnings.size(), 2u);
    EXPECT_EQ(result.warnings[0].line, 2);
    EXPECT_EQ(result.warnings[0].column, 2);
    EXPECT_EQ(result.warnings[0].text, "the radio has no channel names: Name is not kept");
    EXPECT_EQ(result.warnings[1].line, 6);
    // The column is the place of TStep in the file CHIRP saved. In the program's own export it
    // stands fourteenth, so the number must come from the headings of the file being read.
    EXPECT_EQ(result.warnings[1].column, 12);
    EXPECT_EQ(result.warnings[1].text,
              "TStep 5.00 kHz is not the set's reference step for channel 6, 12.50 kHz: the radio steps each "
              "channel as its frequencies need");
}

TEST_F(ChirpCsvTest, AFileQuillonExportsReadsInChirpAsTheSameMemories) {
    // Pairs what is put into the radio's tables with the memory CHIRP should make of it.
    struct Channel {
        uint32_t tx, rx;
        int encode, decode;
        // A null pointer means that CHIRP must not list the channel at all.
        const char* chirp;  // what CHIRP reads: number freq duplex offset tmode rtone ctone
    };
    // Empty values leave two spaces in a row: channel 1 has no duplex before its offset of 0 and
    // no tone mode after it. 88.5 stands in a tone that the mode does not use. Channel 4 transmits
    // 600 kHz above its receive frequency, so it is written as "+" with an offset and not as
    // "split".
    const Channel channels[] = {
        {146512500, 146512500, 0, 0, "1 146512500  0  88.5 88.5"},
        {147300000, 146700000, 1, 0, "2 146700000 + 600000 Tone 67.0 88.5"},
        {146800000, 147400000, 18, 18, "3 147400000 - 600000 TSQL 123.0 123.0"},
        {147512500, 146912500, 2, 38, "4 146912500 + 600000 Cross 71.9 250.3"},
        {0, 0, 0, 0, nullptr},  // not in use: no memory
        {0, 147000000, 12, 0, "6 147000000 off 0 Tone 100.0 88.5"},
        {146000000, 146000000, 7, 7, "7 146000000  0 TSQL 85.4 85.4"},
    };
    // Fills channels 1 to 7 in order; the others stay unused and must not appear in CHIRP's list.
    for (size_t c = 0; c < std::size(channels); ++c) {
        tx(static_cast<int>(c)) = channels[c].tx;
        rx(static_cast<int>(c)) = channels[c].rx;
        encode(static_cast<int>(c)) = static_cast<uint8_t>(channels[c].encode);
        decode(static_cast<int>(c)) = static_cast<uint8_t>(channels[c].decode);
    }
    std::string csv;
    // The export returns a value only when it refuses, so an empty result means that csv has been
    // filled.
    ASSERT_FALSE(chirp_channel_csv(csv).has_value());
    // The heading line is compared in full, so a column that is moved, renamed or dropped fails
    // here even if CHIRP would still read the file.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,RxDtcsCode,"
              "CrossMode,Mode,TStep,Skip,Comment");
    // 147.3 MHz transmit less 146.7 MHz receive gives "+" and 0.600000. Only the encode tone is
    // set, so the mode is Tone and the receive tone column holds the 88.5 filler.
    EXPECT_NE(csv.find("\r\n2,,146.700000,+,0.600000,Tone,67.0,88.5,023,NN,023,Tone->Tone,FM,12.50,,\r\n"),
              std::string::npos)
        << csv;
    // Binary mode keeps the CR LF endings, and the file is closed at the end of the statement,
    // before CHIRP is started on it.
    std::ofstream(dir_ / "quillon.csv", std::ios::binary) << csv;

    const ChirpRun run = run_chirp(dir_, "load", "quillon.csv");
    if (run.status != 0) return;
    std::vector<std::string> read;
    for (const std::string& line : lines_of(run.out)) {
        // {"number": 2, "freq": 146700000, "duplex": "+", "offset": 600000, "tmode": "Tone", "rtone": 67.0, ...}
        auto field = [&](const char* key) {
            // Adding 4 to the length of the key steps over its two quotes, the colon and the
            // space, to the first character of the value. The quotes in the search text keep a key
            // from matching inside a longer one. The key must be present in the line, as a failed
            // search is not caught.
            const size_t at = line.find(std::string("\"") + key + "\": ") + std::string(key).size() + 4;
            // The value ends at the next comma or closing brace, which works for the numbers and
            // short words read here but not for text that holds a comma itself.
            std::string v = line.substr(at, line.find_first_of(",}", at) - at);
            // Takes the quotes off a string. An empty one arrives as two quotes and comes out
            // empty.
            if (v.front() == '"') v = v.substr(1, v.size() - 2);
            return v;
        };
        // Joins the values in the order used by the chirp strings in the table above.
        read.push_back(field("number") + " " + field("freq") + " " + field("duplex") + " " + field("offset") + " " +
                       field("tmode") + " " + field("rtone") + " " + field("ctone"));
    }
    std::vector<std::string> expected;
    for (const Channel& c : channels)
        if (c.chirp != nullptr) expected.emplace_back(c.chirp);
    // Comparing whole lists also checks the number and order of memories, so an extra one for an
    // unused channel would fail.
    EXPECT_EQ(read, expected) << run.out;
}

// A channel that only listens for a tone is CHIRP's Cross "->Tone", which the program
// reads back; so does every other memory it writes.
TEST_F(ChirpCsvTest, ExportedMemoriesImportAsTheChannelsTheyCameFrom) {
    // Three kinds of channel: channel 1 has only a decode tone, channel 3 transmits 600 kHz above
    // its receive frequency with different tones each way, and channel 4 only receives.
    tx(0) = 146500000;
    rx(0) = 146500000;
    decode(0) = 12;
    tx(2) = 147000000;
    rx(2) = 146400000;
    encode(2) = 4;
    decode(2) = 9;
    rx(3) = 146600000;
    std::string csv;
    ASSERT_FALSE(chirp_channel_csv(csv).has_value());
    EXPECT_NE(csv.find("\r\n1,,146.500000,,0.000000,Cross,88.5,100.0,023,NN,023,->Tone,FM,12.50,,\r\n"),
              std::string::npos)
        << csv;
    const auto before = std::make_tuple(E::tx_frequencies().freq_table().freqs, E::rx_frequencies().freq_table().freqs,
                                        E::ctcss_encode_tones().tone_table().tones,
                                        E::ctcss_decode_tones().tone_table().tones);
    // Clears each value set above, so that the comparison after the import depends on what the
    // file brings back.
    tx(0) = rx(0) = tx(2) = rx(2) = rx(3) = 0;
    decode(0) = encode(2) = decode(2) = 0;
    const CsvImport result = import_channel_csv(csv, false);
    ASSERT_FALSE(result.refusal) << refusal_text(result);
    // The export leaves Name empty and gives the step in use, so neither a lost name nor a
    // differing TStep is reported.
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_TRUE(before == std::make_tuple(E::tx_frequencies().freq_table().freqs,
                                          E::rx_frequencies().freq_table().freqs,
                                          E::ctcss_encode_tones().tone_table().tones,
                                          E::ctcss_decode_tones().tone_table().tones));
}

TEST_F(ChirpCsvTest, ExportRefusesWhatChirpCannotHold) {
    tx(2) = 146500000;  // transmits, never receives
    std::string csv = "untouched";
    auto refusal = chirp_channel_csv(csv);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->channel, 3);
    EXPECT_EQ(refusal->message, "a channel that only transmits has no CHIRP memory");
    // With a receive frequency, channel 3 passes the first check, and the tone number 39, one past
    // the last tone, becomes the reason for the second refusal.
    rx(2) = 146500000;
    decode(2) = 39;
    refusal = chirp_channel_csv(csv);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->message, "CTCSS tone numbers must be between 0 and 38");
    // Covers both refusals: neither of them wrote anything to the string.
    EXPECT_EQ(csv, "untouched");
}

// Values CHIRP has and the radio has not are refused by name, in their line and column.
TEST_F(ChirpCsvTest, WhatTheRadioCannotDoIsRefusedByName) {
    // Shared by all the cases below; the expected column numbers count along these eleven
    // headings.
    const std::string header = "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,CrossMode,Mode,TStep\r\n";
    struct Case {
        const char* package;
        std::string row;
        int column;
        const char* message;
    };
    // Each refusal points at the value that causes it. 69.3 Hz has a tone on either side and both
    // are named, while 254.1 Hz lies above the last and has one neighbour. 999.5 + 1 MHz passes
    // the upper limit because of the offset, so column 5 is named. With "split" the offset is the
    // transmit frequency, so 170 MHz fails the band check in column 5, not in column 3.
    const Case cases[] = {
        {"700", "1,,146.5,,0,DTCS,88.5,88.5,Tone->Tone,FM,12.5", 6,
         "Tone \"DTCS\": the radio has CTCSS tones only: Tone, TSQL, or Cross with Tone->Tone"},
        {"700", "1,,146.5,,0,Cross,88.5,88.5,DTCS->Tone,FM,12.5", 9,
         "CrossMode \"DTCS->Tone\": the radio has CTCSS tones only: Tone, TSQL, or Cross with Tone->Tone"},
        {"700", "1,,146.5,,0,Tone,69.3,88.5,,FM,12.5", 7,
         "rToneFreq: CTCSS tone 69.3 Hz is not one of the radio's 38 tones; the nearest are 67.0 and 71.9 Hz"},
        {"700", "1,,146.5,,0,TSQL,88.5,254.1,,FM,12.5", 8,
         "cToneFreq: CTCSS tone 254.1 Hz is not one of the radio's 38 tones; the nearest is 250.3 Hz"},
        {"700", "1,,146.5,,0,Tone,8x,88.5,,FM,12.5", 7, "rToneFreq \"8x\" is not a tone in Hz (such as 88.5)"},
        {"700", "1,,146.5,,0,,88.5,88.5,,AM,12.5", 10, "Mode \"AM\": the radio is an FM radio (FM or NFM)"},
        {"700", "0,,146.5,,0,,88.5,88.5,,FM,12.5", 1, "Location must be a channel number between 1 and 20"},
        {"700", "21,,146.5,,0,,88.5,88.5,,FM,12.5", 1, "Location must be a channel number between 1 and 20"},
        {"700", "1,,146.5,x,0,,88.5,88.5,,FM,12.5", 4, "Duplex \"x\" is not '', '+', '-', split or off"},
        {"700", "1,,146.5,-,147,,88.5,88.5,,FM,12.5", 5, "Offset is larger than the Frequency it is taken from"},
        {"700", "1,,999.5,+,1,,88.5,88.5,,FM,12.5", 5, "the transmit frequency is above 999.99999 MHz"},
        {"700", "1,,146.500005,,0,,88.5,88.5,,FM,12.5", 3,
         "Frequency \"146.500005\": the radio's frequencies are multiples of 10 Hz"},
        {"700", "1,,146 MHz,,0,,88.5,88.5,,FM,1/2", 11, "TStep \"1/2\" is not a step in kHz (such as 12.50)"},
        {"700", "1,,abc,,0,,88.5,88.5,,FM,12.5", 3, "Frequency \"abc\" is not a frequency in MHz (such as 146.012500)"},
        {"600", "1,,146.5,,0,Tone,88.5,88.5,,FM,12.5", 6,
         "Tone \"Tone\": the Channel Data page shows no CTCSS columns for this order code"},
        // The page's own checks, as for its own CSV.
        {"700", "1,,145.5,,0,,88.5,88.5,,FM,12.5", 3, "Frequency must be between 146.00000 and 162.00000"},
        {"700", "1,,146.5,split,170,,88.5,88.5,,FM,12.5", 5, "Frequency must be between 146.00000 and 162.00000"},
        {"700", "1,,146.5,,0,,88.5,88.5,,FM", 11, "expected 11 values separated by ',', found 10"},
    };
    // State is reset for each row, and the order code is set afterwards because the rows do not
    // all use the same one.
    for (const Case& c : cases) {
        reset_program_state();
        test::open_side_boxes();
        test::set_package(c.package);
        const CsvImport result = import_channel_csv(header + c.row + "\r\n", false);
        ASSERT_TRUE(result.refusal.has_value()) << c.row;
        EXPECT_EQ(result.refusal->line, 2) << c.row;
        EXPECT_EQ(result.refusal->column, c.column) << c.row;
        EXPECT_EQ(result.refusal->text, c.message) << c.row;
    }
    const std::string twice = "Location,Frequency\r\n1,146.5\r\n1,146.6\r\n";
    CsvImport result = import_channel_csv(twice, false);
    EXPECT_EQ(refusal_text(result), "3:1: Location 1 is given twice");
    // A missing column has no cell of its own, so the refusal points at the start of the heading
    // line.
    result = import_channel_csv("Location,Name\r\n1,x\r\n", false);
    EXPECT_EQ(refusal_text(result), "1:1: the header has no \"Frequency\" column");
}

// Columns in any order, those CHIRP has and the radio has no use for passed over, CHIRP's
// defaults where a column is left out, ';' with decimal commas.
TEST_F(ChirpCsvTest, AnyColumnOrderAndOnlyTheColumnsGiven) {
    // Both tables describe channel 2 on 146.5 MHz with a 123.0 Hz tone. The first has an unknown
    // heading, Colour, which is passed over here but refused in the page's own CSV. The second has
    // a row of separators alone, which is skipped.
    const std::string tables[] = {
        "Comment,cToneFreq,Tone,Frequency,Location,Skip,DtcsCode,Colour\r\nnote,123.0,TSQL,146.5,2,S,999,red\r\n",
        "Location;Frequency;Tone;rToneFreq\r\n2;146,5;TSQL;123,0\r\n;;;\r\n",
    };
    for (const std::string& csv : tables) {
        reset_program_state();
        test::open_side_boxes();
        test::set_package("700");
        const CsvImport result = import_channel_csv(csv, false);
        ASSERT_FALSE(result.refusal) << csv << refusal_text(result);
        EXPECT_EQ(tx(1), 146500000u) << csv;
        // Neither table has a Duplex column, so the channel transmits on the frequency it receives
        // on.
        EXPECT_EQ(rx(1), 146500000u) << csv;
        // One tone column only: CHIRP takes it for both.
        EXPECT_EQ(encode(1), 18) << csv;
        // The first table gives only cToneFreq and the second only rToneFreq; 123.0 Hz, tone 18,
        // must reach both directions from either.
        EXPECT_EQ(decode(1), 18) << csv;
    }
}

}  // namespace
}  // namespace quillon
