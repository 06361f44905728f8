/*
 * Checks the channel table as CSV in both directions: channel_table_csv writes the parameter
 * tables out as text, and import_channel_csv reads text back into them. The tests set an order
 * code first, because it decides which columns and frequency bands are accepted, then change the
 * tables directly and compare them or the text afterwards. Results carry refusals and warnings
 * with a line and column, both counted from 1. Tests that loop over cases reset the whole program
 * state between them, so no case can pass on values left by the one before.
 */
#include "cli/channel_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "params/enhanced_table.h"
#include "shell/state.h"
#include "support/customisation.h"
#include "support/harness.h"
#include "support/message_boxes.h"
#include "support/order_code.h"

namespace quillon {
namespace {

namespace E = enhanced;

// The accessors index channels from 0 while the CSV numbers them from 1, so tx(5) is the transmit
// frequency of channel 6.
class ChannelCsvTest : public test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        test::open_side_boxes();
    }
    // A refused export is recorded as a failure but does not stop the test; the string is returned
    // either way.
    std::string exported() {
        std::string csv;
        EXPECT_FALSE(channel_table_csv(csv).has_value());
        return csv;
    }
    // Returns a reference into the live parameter table, so a test can both set and read a
    // frequency through it. Values are in Hz.
    uint32_t& tx(int c) { return E::tx_frequencies().freq_table().freqs[static_cast<size_t>(c)]; }
    uint32_t& rx(int c) { return E::rx_frequencies().freq_table().freqs[static_cast<size_t>(c)]; }
};

TEST_F(ChannelCsvTest, ExportHasThePageColumnsTonesInHertz) {
    test::fill_enhanced_customisation();
    const std::string csv = exported();
    // The inner find gives the end of the heading line and the outer one the end of the next line.
    // Adding 2 each time steps over the CR and LF, so the text compared is the headings and
    // channel 1, line endings included.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n", csv.find("\r\n") + 2) + 2),
              "Ch No,Disp No,Transmit Freqs,Receive Freqs,CTCSS TX,CTCSS RX,Selcall Enc,Selcall Dec,Selcall Dig\r\n"
              "1,99,440.01250,435.01250,67.0,74.4,Yes,Yes,01\r\n");
    // Channel 20 is the last row. Searching from the line ending before it makes sure that "20" is
    // matched at the start of a row and not inside another value. A channel without a tone is
    // written as 0.
    EXPECT_NE(csv.find("\r\n20,86,445.00000,440.00000,0,127.3,No,No,3A\r\n"), std::string::npos) << csv;
    // One heading line and 20 channel rows, each with its line ending, the last one too.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 21);
}

TEST_F(ChannelCsvTest, ToneTableEnds) {
    // Tone numbers run from 1 to 38 and the result is in tenths of a hertz, so 670 is 67.0 Hz.
    // Both 0, for no tone, and 39, one past the end, give 0, which is why the export has to check
    // the number itself.
    EXPECT_EQ(ctcss_tone_decihertz(0), 0);
    EXPECT_EQ(ctcss_tone_decihertz(1), 670);
    EXPECT_EQ(ctcss_tone_decihertz(38), 2503);
    EXPECT_EQ(ctcss_tone_decihertz(39), 0);
}

TEST_F(ChannelCsvTest, ExportRefusesAToneNumberWithoutATone) {
    test::set_package("700");
    // Index 4 is channel 5, the number the refusal must give.
    E::ctcss_decode_tones().tone_table().tones[4] = 39;  // a data file can carry it
    std::string csv = "untouched";
    const auto refusal = channel_table_csv(csv);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->channel, 5);
    EXPECT_EQ(refusal->message, "CTCSS tone numbers must be between 0 and 38");
    // A refused export leaves the caller's string as it was, with no half-written table in it.
    EXPECT_EQ(csv, "untouched");
}

TEST_F(ChannelCsvTest, ExportThenImportRestoresEveryColumn) {
    test::fill_enhanced_customisation();
    // Channels the page accepts: in band U0 and within the switching bandwidth.
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        // Transmit runs in 25 kHz steps from 440.0125 MHz on channel 1 to 440.4875 MHz on channel
        // 20, and receive lies 5 MHz above it.
        tx(c) = 440012500 + static_cast<uint32_t>(c) * 25000;
        rx(c) = tx(c) + 5000000;
    }
    // Cleared after the loop, so channel 20 keeps its receive frequency of 445.4875 MHz and the
    // empty transmit value has to survive the round trip.
    tx(19) = 0;  // a receive-only channel
    // Values as the page's editors type them: selcall digits 0-9 and A-E, never F, and
    // displayed channel numbers whose second digit is no F (typed, it would go first).
    for (size_t c = 0; c < CHANNEL_COUNT; ++c) {
        // The two digits of a channel add up to 14: channel 1 gets 0x0E, channel 15 gets 0xE0 and
        // channel 16 starts again at 0x0E. Neither digit can reach F.
        E::channel_digits().word_list().items[c] = static_cast<uint16_t>((c % 15) << 4 | (14 - c % 15));
        // Gives 0xA0 for channel 1 up to 0xB9 for channel 20, so the first digit is a letter and
        // the second stays within 0 to 9.
        E::channel_number().word_list().items[c] = static_cast<uint16_t>(0xA0 + (c / 10) * 0x10 + c % 10);
    }
    const std::string csv = exported();
    // Taken after the export and before the tables are cleared; the array further down must list
    // the same values in the same order, as the two are compared by index.
    const test::ValueCopy before[] = {
        test::copy_value(E::tx_frequencies()), test::copy_value(E::rx_frequencies()),
        test::copy_value(E::ctcss_encode_tones()), test::copy_value(E::ctcss_decode_tones()),
        test::copy_value(E::selcall_used_1()), test::copy_value(E::selcall_used_2()),
        test::copy_value(E::channel_digits()), test::copy_value(E::channel_number()),
        test::copy_value(E::no_of_channels()),
    };
    // A value cleared here can match its earlier copy again only if the import has written it.
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        tx(c) = rx(c) = 0;
        E::ctcss_encode_tones().tone_table().tones[static_cast<size_t>(c)] = 0;
        E::selcall_used_1().flag_table().flags[static_cast<size_t>(c)] = 0;
        E::channel_digits().word_list().items[static_cast<size_t>(c)] = 0;
        E::channel_number().word_list().items[static_cast<size_t>(c)] = 0;
        E::ctcss_used().flag_table().flags[static_cast<size_t>(c)] = 0;
    }
    // The CSV has no column for the channel count, so the import has to work it out from the
    // frequencies.
    E::no_of_channels().number().value = 0;
    // The second argument is the answer given to any yes/no question the column checks raise; here
    // it is no, and the check below on question_declined shows that none was asked.
    const CsvImport result = import_channel_csv(csv, false);
    ASSERT_FALSE(result.refusal.has_value()) << result.refusal->line << ":" << result.refusal->column << ": " << result.refusal->text;
    EXPECT_FALSE(result.question_declined);
    const test::ValueCopy after[] = {
        test::copy_value(E::tx_frequencies()), test::copy_value(E::rx_frequencies()),
        test::copy_value(E::ctcss_encode_tones()), test::copy_value(E::ctcss_decode_tones()),
        test::copy_value(E::selcall_used_1()), test::copy_value(E::selcall_used_2()),
        test::copy_value(E::channel_digits()), test::copy_value(E::channel_number()),
        test::copy_value(E::no_of_channels()),
    };
    for (size_t i = 0; i < std::size(before); ++i) EXPECT_TRUE(before[i] == after[i]) << "value " << i;
    // "CTCSS used" follows the tones again, as after typing them.
    for (size_t c = 0; c < CHANNEL_COUNT; ++c) {
        // A tone in either direction is enough to mark the channel. The flag is compared as zero
        // or not zero, so its exact value does not matter.
        const bool tones = E::ctcss_encode_tones().tone_table().tones[c] != 0 ||
                           E::ctcss_decode_tones().tone_table().tones[c] != 0;
        EXPECT_EQ(E::ctcss_used().flag_table().flags[c] != 0, tones) << c;
    }
}

TEST_F(ChannelCsvTest, ImportTakesWhatASpreadsheetWrites) {
    test::set_package("700");  // Enhanced with CTCSS, band AH
    // Channel 6 is not in the file. As it keeps its frequency it is the highest channel in use,
    // which makes the channel count 6 although only channels 1, 2 and 6 are used.
    tx(5) = 146500000;
    // Set beforehand so that the empty receive value for channel 1 can be seen to clear it.
    rx(0) = 150000000;
    // A byte-order mark, quoted headings in another case, LF endings, short decimals,
    // spaces around values, a blank line, an empty frequency for a channel not in use;
    // channel 6, not named, keeps its frequency.
    const std::string csv =
        "\xEF\xBB\xBF\"ch no\",\"TRANSMIT FREQS\",Receive Freqs,CTCSS TX\n"
        "2, 146.125 ,146.1,67\n"
        "\n"
        "1,147,,250.3\n";
    // The rows name channel 2 before channel 1; each row goes to the channel it names, whatever
    // its position.
    const CsvImport result = import_channel_csv(csv, false);
    ASSERT_FALSE(result.refusal.has_value()) << result.refusal->line << ":" << result.refusal->column << ": " << result.refusal->text;
    EXPECT_EQ(tx(1), 146125000u);
    EXPECT_EQ(rx(1), 146100000u);
    EXPECT_EQ(tx(0), 147000000u);
    // An empty cell in a named row writes 0, whereas a channel without a row is left alone.
    EXPECT_EQ(rx(0), 0u);
    EXPECT_EQ(tx(5), 146500000u);
    // "67" is read as 67.0 Hz, tone 1, and "250.3" as tone 38, the last one.
    EXPECT_EQ(E::ctcss_encode_tones().tone_table().tones[1], 1);
    EXPECT_EQ(E::ctcss_encode_tones().tone_table().tones[0], 38);
    // The columns' after-edit rules ran: channel count and the CTCSS channel flags.
    EXPECT_EQ(E::no_of_channels().number().value, 6);
    EXPECT_NE(E::ctcss_used().flag_table().flags[0], 0);
}

// The same table as LibreOffice and Excel save it: rows and columns left empty below and
// beside it, ';' between the values and a decimal comma in a locale that writes one,
// Excel's "sep=" line, tabs.
TEST_F(ChannelCsvTest, ImportTakesASpreadsheetsSeparatorsAndEmptyCells) {
    // Each table says the same thing: channel 1 transmits on 146.1 and receives on 146.2, and
    // channel 2 only transmits, on 146.3. That lets one set of checks serve them all.
    const std::string tables[] = {
        "Ch No,Transmit Freqs,Receive Freqs,,\r\n1,146.1,146.2,,\r\n2,146.3,,,\r\n,,,,\r\n,,,,\r\n",
        "Ch No,,Transmit Freqs,Receive Freqs\r\n1,,146.1,146.2\r\n,,,\r\n2,,146.3,\r\n",
        "Ch No;Transmit Freqs;Receive Freqs;;\r\n1;146,1;146,2;;\r\n2;146,3;;;\r\n;;;;\r\n",
        "sep=;\r\nCh No;Transmit Freqs;Receive Freqs\r\n1;146,1;146,2\r\n2;\"146,3\";\r\n",
        "Ch No\tTransmit Freqs\tReceive Freqs\n1\t146.1\t146.2\n2\t146.3\t\n\t\t\n",
        // Rows cut short after the last heading, as some tools write them.
        "Ch No,Transmit Freqs,Receive Freqs,,\r\n1,146.1,146.2\r\n2,146.3,\r\n",
    };
    // The reset comes first and the order code last, since a reset after set_package would put the
    // parameters back to their start values.
    for (const std::string& csv : tables) {
        reset_program_state();
        test::open_side_boxes();
        test::set_package("700");
        const CsvImport result = import_channel_csv(csv, false);
        ASSERT_FALSE(result.refusal.has_value())
            << csv << "\n" << result.refusal->line << ":" << result.refusal->column << ": " << result.refusal->text;
        EXPECT_EQ(tx(0), 146100000u) << csv;
        EXPECT_EQ(rx(0), 146200000u) << csv;
        EXPECT_EQ(tx(1), 146300000u) << csv;
        EXPECT_EQ(rx(1), 0u) << csv;
        // Rows made up only of separators count neither as channels nor as errors, so the count
        // stays at 2.
        EXPECT_EQ(E::no_of_channels().number().value, 2) << csv;
    }
}

// One table that must be refused, with the place and the exact words expected.
struct Refusal {
    const char* package;  // or a whole order code
    std::string csv;
    // The column counts cells, not characters. The line counts lines of the text, so a line break
    // inside a quoted heading moves the rows below it down by one.
    int line, column;
    const char* message;
};

TEST_F(ChannelCsvTest, RefusedValuesNameTheirLineAndColumn) {
    const Refusal cases[] = {
        // The checks the page makes, in the page's words.
        {"700", "Ch No,Transmit Freqs\r\n1,146.5\r\n2,500\r\n", 3, 2,
         "Frequency must be between 146.00000 and 162.00000"},
        {"700", "Ch No,CTCSS RX\r\n1,66.0\r\n", 2, 2, "CTCSS tones are given in Hz, from 67.0 to 250.3, or 0 for none"},
        {"100", "Ch No,Transmit Freqs\r\n1,146.0125\r\n2,146.02\r\n", 1, 2,
         "Cannot find a reference frequency which divides into every frequency"},
        {"600", "Ch No,Receive Freqs\r\n1,146.0\r\n2,161.9\r\n", 1, 2, "Switching bandwidth is too wide"},
        {"01.H1700.SUZUZ0.00.00", "Ch No,Transmit Freqs\r\n1,888.45625\r\n", 2, 2,
         "Frequency must be between 300.00625 and 819.19375 with a 6.25kHz reference"},
        // Each fits on 12.5 kHz or 6.25 kHz alone; together they take 6.25 kHz, which does
        // not reach the first.
        {"01.H1700.SUZUZ0.00.00", "Ch No,Transmit Freqs\r\n1,820.0\r\n2,819.19375\r\n", 1, 2,
         "Channel 1 transmit frequency must be between 300.00625 and 819.19375 with its 6.25kHz reference"},
        // What the page's editors would never let be typed.
        {"700", "Ch No,Transmit Freqs\r\n1,146.123456\r\n", 2, 2,
         "Frequency must be in MHz with at most 3 digits before and 5 after the point"},
        {"700", "Ch No,Transmit Freqs\r\n1,1e2\r\n", 2, 2,
         "Frequency must be in MHz with at most 3 digits before and 5 after the point"},
        {"700", "Ch No,CTCSS TX\r\n1,1000\r\n", 2, 2, "CTCSS tones are given in Hz, from 67.0 to 250.3, or 0 for none"},
        {"900", "Ch No,Selcall Enc\r\n1,Maybe\r\n", 2, 2, "Enter Yes or No"},
        {"900", "Ch No,Selcall Dig\r\n1,123\r\n", 2, 2, "at most 2 characters fit here: Enter selcall digits for channel"},
        // The selcall digits column takes no F, whose key its editor does not take.
        {"900", "Ch No,Selcall Dig\r\n1,1F\r\n", 2, 2, "\"F\" cannot be typed here: Enter selcall digits for channel"},
        // The table itself.
        {"700", "Ch No,Colour\r\n", 1, 2, "unknown column \"Colour\""},
        {"100", "Ch No,Disp No\r\n", 1, 2, "the Channel Data page shows no \"Disp No\" column for this order code"},
        {"700", "Transmit Freqs\r\n146\r\n", 1, 1, "the header has no \"Ch No\" column"},
        {"700", "Ch No,Transmit Freqs,Transmit Freqs\r\n", 1, 3, "column \"Transmit Freqs\" is given twice"},
        {"700", "Ch No,Transmit Freqs\r\n21,146\r\n", 2, 1, "Channel numbers must be between 1 and 20"},
        {"700", "Ch No,Transmit Freqs\r\n3,146\r\n3,147\r\n", 3, 1, "channel 3 is given twice"},
        {"700", "Ch No,Transmit Freqs\r\n1,146,147\r\n", 2, 3, "a value in a column without a heading"},
        {"700", "Ch No,,Transmit Freqs\r\n1,x,146\r\n", 2, 2, "a value in a column without a heading"},
        {"700", "Ch No,Transmit Freqs\r\n1\r\n", 2, 2, "expected 2 values separated by ',', found 1"},
        {"700", "Ch No;Transmit Freqs\r\n1,146\r\n", 2, 2, "expected 2 values separated by ';', found 1"},
        {"700", "Ch No;Transmit Freqs,Receive Freqs\r\n", 1, 1,
         "the header holds both ',' and ';' between its columns: a CSV is separated by one of them"},
        {"700", "sep=|\r\nCh No|Transmit Freqs\r\n", 1, 1, "\"sep=|\": the separator must be ',', ';' or a tab"},
        {"700", "Ch No;Transmit Freqs\r\n1;146.5\r\n2;146,1,2\r\n", 3, 2,
         "Frequency must be in MHz with at most 3 digits before and 5 after the point"},
        {"700", "Ch No,Transmit Freqs\r\n\"1\r\n2,146\r\n", 2, 1, "a quoted value is not closed"},
        {"700", "\"Ch\r\nNo\",Transmit Freqs\r\n1,14\"6\r\n", 3, 2, "a quote inside a value that is not quoted"},
        {"700", "", 1, 1, "no header row"},
    };
    for (const Refusal& c : cases) {
        reset_program_state();
        test::open_side_boxes();
        // Package codes in the table have three characters; anything longer is a whole order code
        // and needs the other setter.
        if (std::strlen(c.package) > 3)
            test::set_order_code(c.package);
        else
            test::set_package(c.package);
        const CsvImport result = import_channel_csv(c.csv, false);
        // Must be an ASSERT, because the lines below read through the refusal.
        ASSERT_TRUE(result.refusal.has_value()) << c.csv;
        EXPECT_EQ(result.refusal->line, c.line) << c.csv;
        EXPECT_EQ(result.refusal->column, c.column) << c.csv;
        EXPECT_EQ(result.refusal->text, c.message) << c.csv;
    }
}

TEST_F(ChannelCsvTest, AWarningOfTheColumnCheckIsKeptAndTheImportGoesOn) {
    // Power indication J: a fixed 6 MHz bandwidth, and a span of exactly 6 MHz is only
    // within its tolerance.
    test::set_order_code("01.J1600.SAHAH0.00.00");
    const CsvImport result = import_channel_csv("Ch No,Transmit Freqs\r\n1,146\r\n2,152\r\n", false);
    ASSERT_FALSE(result.refusal.has_value()) << result.refusal->text;
    // Stops the test before warnings[0] is read from a list of the wrong length.
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0].line, 1);
    EXPECT_EQ(result.warnings[0].column, 2);
    EXPECT_FALSE(result.warnings[0].error);
    EXPECT_EQ(result.warnings[0].text,
              "Frequencies are outside specified switching bandwidth. Press any key to continue");
    EXPECT_FALSE(result.question_declined);  // a notice, not a question
    // The frequencies are stored in spite of the warning.
    EXPECT_EQ(tx(1), 152000000u);
}

TEST_F(ChannelCsvTest, BirdieQuestionAnsweredByYes) {
    // 16 x 9.6 MHz = 153.6 MHz: the page proposes the 9.9 MHz TCXO.
    for (bool yes : {false, true}) {
        reset_program_state();
        test::open_side_boxes();
        test::set_package("600");
        // 153.62 MHz lies 20 kHz from 153.6 MHz, close enough to raise the question. It belongs to
        // one value, so it is placed at that cell and not at the heading.
        const CsvImport result = import_channel_csv("Ch No,Receive Freqs\r\n4,153.62\r\n", yes);
        ASSERT_FALSE(result.refusal.has_value()) << result.refusal->line << ":" << result.refusal->column << ": " << result.refusal->text;
        // The question is kept among the warnings whichever answer was given, so the caller can
        // show what was asked.
        ASSERT_FALSE(result.warnings.empty());
        EXPECT_EQ(result.warnings[0].line, 2);
        EXPECT_EQ(result.warnings[0].column, 2);
        EXPECT_EQ(result.warnings[0].text,
                  "The TCXO frequency requires altering from  9.6MHz to  9.9MHz  Press 'Y' to accept the change");
        EXPECT_EQ(result.question_declined, !yes);
        // Index 0 is the 9.6 MHz choice and index 1 the 9.9 MHz one. Only a yes changes it.
        EXPECT_EQ(E::tcxo_frequency().choice().index, yes ? 1 : 0);
        // Answering no declines the new TCXO but does not undo the import: the frequency is stored
        // in both cases.
        EXPECT_EQ(rx(3), 153620000u);
    }
}

}  // namespace
}  // namespace quillon
