/*
 * Exercises three things that share the order code text: the check that accepts or refuses it, the
 * derivation of band codes, and the rebuild of the code from uploaded settings. A check returns -1
 * to accept and 0 to refuse. An expected box takes its answer from keys queued beforehand, and a
 * refused field moves the edit position to its column. Derivation and rebuild write into the
 * working text that the check then reads, so the last test can chain them. The settings are
 * reached through global rows, so the table-driven loops assign their inputs again on each pass.
 */
#include "planning/order_code.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "planning/applied_order.h"
#include "planning/band_table.h"
#include "planning/message_box_fixture.h"
#include "planning/param_checks.h"
#include "support/order_code.h"

namespace quillon {
namespace {

// A 'y' in either case accepts with -1, while 'n' or a space refuses with 0. Unlike a field error,
// a refusal here leaves the edit position alone, as no single column is at fault.
const std::string CONVERSION_QUESTION =
    "Warning: Some Enhanced parameters may be modified or lost during conversion to Standard "
    "mode. Press 'Y' to proceed with the conversion.";

class OrderCodeTest : public test::MessageBoxTest {
protected:
    // Building a std::string makes EXPECT_EQ compare characters rather than pointers, and lets
    // tests cut out one field with substr.
    std::string working_code() const { return std::string(enhanced::order_code().text().text()); }
};

// Columns count from 0 over the 21 characters of the code: in 01.H1600.SAHAH0.00.00 the package
// digit 6 is at 5, the two bands start at 10 and 12, and the antenna pair starts at 19.
struct CheckCase {
    const char* code;
    uint16_t radio_type;  // 0 unknown, 1 HQ520, 2 HQ521, 3 HQ523
    const char* keys;     // the answer to the box, if one is shown
    int16_t result;
    std::string box;
    int16_t edit_position;  // UNTOUCHED where the check leaves it alone
};

constexpr int16_t U = test::EDIT_POSITION_UNTOUCHED;

TEST_F(OrderCodeTest, StepsInOrderWithTheirMessagesAndColumns) {
    const CheckCase cases[] = {
        {"01.H1000.SAHAH0.00.00", 0, "", -1, "", U},  // the two start values
        {"01.H1600.SAHAH0.00.00", 3, "", -1, "", U},
        {"01.??600.?AHAH0.00.00", 0, "", -1, "", U},  // '?' passes at 3, 4 and 9
        {"xx.J4700.XW4UZ?.??.??", 0, "", -1, "", U},  // anything at 0-2, 6-8, 14-18
        {"01.H1x00.SAHAH0.00.00", 0, " ", 0, "Error: Package number must be between 0xx and 9xx", 5},
        {"01.M5x00.QZZ??0.00.QQ", 0, " ", 0, "Error: Package number must be between 0xx and 9xx", 5},
        {"01.M5600.SAHAH0.00.00", 0, " ", 0, "Error: Power indication must be 'H', 'J', 'K' or 'L'", 3},
        {"01.h1600.SAHAH0.00.00", 0, " ", 0, "Error: Power indication must be 'H', 'J', 'K' or 'L'", 3},
        {"01.H5600.SAHAH0.00.00", 0, " ", 0, "Error: Label type must be between 0 and 4", 4},
        {"01.H1600.QAHAH0.00.00", 0, " ", 0, "Error: Channel spacing must be one of 'S', 'R', 'V' or 'X'", 9},
        {"01.H1600.SZZ??0.00.QQ", 0, " ", 0, "Error: Frequency band ZZ not allowed", 10},
        {"01.H1600.SAH??0.00.00", 0, " ", 0, "Error: Frequency band ?? not allowed", 12},
        {"01.H1600.SAHah0.00.00", 0, " ", 0, "Error: Frequency band ah not allowed", 12},
        {"01.H1600.SAHAH0.00.0A", 0, "", -1, "", U},  // a '0' or '?' in the antenna pair passes
        {"01.H1600.SAHAH0.00.Q?", 0, "", -1, "", U},
        {"01.H1600.SAHAH0.00.WM", 0, "", -1, "", U},
        {"01.H1600.SAHAH0.00.QQ", 0, " ", 0, "Error: Antenna band QQ not allowed", 19},
        {"01.H1600.SAHAH0.00.QQ", 3, " ", 0, "Error: Antenna band QQ not allowed", 19},
        // A radio that takes Enhanced data asks before a Standard package is accepted.
        {"01.H1000.SAHAH0.00.00", 2, "y", -1, CONVERSION_QUESTION, U},
        {"01.H1599.SAHAH0.00.00", 3, "Y", -1, CONVERSION_QUESTION, U},
        {"01.H1000.SAHAH0.00.00", 3, "n", 0, CONVERSION_QUESTION, U},
        {"01.H1000.SAHAH0.00.00", 2, " ", 0, CONVERSION_QUESTION, U},
        {"01.H1000.SAHAH0.00.00", 1, "", -1, "", U},
        {"01.H1000.SAHAH0.00.00", 0, "", -1, "", U},
        {"01.H1900.SAHAH0.00.00", 3, "", -1, "", U},
        {"01.H1000.SAH??0.00.00", 3, " ", 0, "Error: Frequency band ?? not allowed", 12},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " radio type " + std::to_string(c.radio_type));
        test::set_order_code(c.code);
        enhanced::radio_type().choice().index = c.radio_type;
        // Reset on each pass, or the column of an earlier refusal would linger: the QQ rows leave
        // 19, and the conversion rows after them expect the position to be untouched.
        edit_position() = U;
        keys(c.keys);
        EXPECT_EQ(validate(enhanced::order_code()), c.result);
        EXPECT_EQ(box(), c.box);
        EXPECT_EQ(edit_position(), c.edit_position);
        EXPECT_EQ(working_code(), c.code);  // a refused code is not changed back
        // A key left in the queue would mean that the expected box did not read it.
        EXPECT_EQ(keyboard_.remaining(), 0u);
    }
}

TEST_F(OrderCodeTest, EachRowChecksItsOwnText) {
    test::set_order_code("01.H1600.SAHAH0.00.00");
    // The working code set above is valid, so a check that read it in place of its own row would
    // return -1 here instead of refusing ZZ.
    standard::order_code().text().assign("01.L2100.VZZAH0.00.00");
    keys(" ");
    EXPECT_EQ(validate(standard::order_code()), 0);
    EXPECT_EQ(box(), "Error: Frequency band ZZ not allowed");
    EXPECT_EQ(edit_position(), 10);
    // The question reads the checked row's package digit, not the working one.
    enhanced::radio_type().choice().index = 3;
    standard::order_code().text().assign("01.H1000.SAHAH0.00.00");
    keys("Y");
    EXPECT_EQ(validate(standard::order_code()), -1);
    EXPECT_EQ(box(), CONVERSION_QUESTION);
}

struct BandCase {
    uint16_t band_number;
    std::initializer_list<uint32_t> freqs;
    const char* code;
};

TEST_F(OrderCodeTest, DeriveBandCodesByNumberThenByFrequencies) {
    // A number without a band, such as 99, falls back to the frequencies, so 50 and 60 MHz give
    // EZ. Zero entries do not count: 150, 0 and 170 MHz need a band that covers 150 to 170, which
    // is AZ. The order of the frequencies does not matter either, as 160 before 150 still gives
    // AH.
    const BandCase cases[] = {
        {4, {}, "A2"},
        {15, {450000000}, "KC"},                  // the number wins over the frequencies
        {0, {150000000, 0, 170000000}, "AZ"},     // "AH" ends at 162 MHz, "A2" starts at 160
        {0, {160000000, 150000000}, "AH"},
        {0, {405000000, 430000000}, "T8"},        // "TB" stops at 425 MHz
        {0, {68000000}, "E3"},                    // edges are inclusive
        {99, {50000000, 60000000}, "EZ"},
        {0, {}, "??"},
        {0, {1000000001}, "??"},                  // above every band
        {0, {70000000, 500000000}, "??"},         // no band spans both
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(std::string("expect ") + c.code);
        for (bool receive : {false, true}) {
            test::set_order_code("01.H1600.SXXYY0.00.00");
            // Starts the applied bands at AHAH again. Without this, EZ from the row for number 99
            // would still be there when the next row, which finds nothing, expects AH.
            applied_order() = AppliedOrderState{};
            enhanced::tx_band().number().value = receive ? 0 : c.band_number;
            enhanced::rx_band().number().value = receive ? c.band_number : 0;
            auto& mine = (receive ? enhanced::rx_frequencies() : enhanced::tx_frequencies()).freq_table();
            auto& other = (receive ? enhanced::tx_frequencies() : enhanced::rx_frequencies()).freq_table();
            mine.freqs.fill(0);
            other.freqs.fill(0);
            size_t i = 0;
            for (uint32_t f : c.freqs) mine.freqs[i++] = f;
            derive_band_codes();
            const std::string mine_code = working_code().substr(receive ? 12 : 10, 2);
            const std::string other_code = working_code().substr(receive ? 10 : 12, 2);
            EXPECT_EQ(mine_code, c.code) << (receive ? "receive" : "transmit");
            EXPECT_EQ(other_code, "??");
            // The applied bands take what was found and keep their old value otherwise.
            const std::string applied = applied_order().bands;
            // The code is a char pointer, so one side is made a std::string to compare the text
            // rather than the addresses.
            const std::string expected_applied = c.code == std::string("??") ? "AH" : c.code;
            // The applied bands are two pairs without separators, transmit at 0 and receive at 2,
            // where the order code has them at 10 and 12.
            EXPECT_EQ(applied.substr(receive ? 2 : 0, 2), expected_applied);
            EXPECT_EQ(applied.substr(receive ? 0 : 2, 2), "AH");
        }
    }
}

// Characters 3 to 5 of the product ID become the package digits, and the last two are read as a
// hexadecimal position in the band table for the antenna. 61091111 thus gives 911 and position
// 0x11, or 17, which is UZ.
struct RebuildCase {
    const char* product_id;
    bool french;
    uint8_t tx_band, rx_band;
    const char* before;
    const char* after;
};

TEST_F(OrderCodeTest, RebuildFromUploadedData) {
    // Fields that the upload cannot supply become '?'. Text without a hex digit must not be read
    // as position 0, or it would give E3 as in the first row. 1G is read as 1 and gives E4. For
    // the Standard package 410 the ending 05 is ignored, although position 5 gives KC elsewhere.
    const RebuildCase cases[] = {
        {"61060000", false, 4, 4, "01.H1600.SAHAH0.00.00", "01.??600.?A2A2?.??.E3"},
        {"61091111", true, 3, 9, "01.H1600.SAHAH0.00.00", "02.??911.?AHU0?.??.UZ"},
        {"6108000C", false, 0, 0, "01.H1600.SAHAH0.00.00", "01.??800.??????.??.W2"},  // no bands found
        {"6108000c", false, 3, 3, "01.H1600.SAHAH0.00.00", "01.??800.?AHAH?.??.W2"},
        {"61070012", false, 3, 3, "01.H1600.SAHAH0.00.00", "01.??700.?AHAH?.??.??"},  // 0x12: no entry
        {"610700 5", false, 3, 3, "01.H1600.SAHAH0.00.00", "01.??700.?AHAH?.??.KC"},   // leading space skipped
        {"6107001G", false, 3, 3, "01.H1600.SAHAH0.00.00", "01.??700.?AHAH?.??.E4"},   // stops at 'G'
        {"610700  ", false, 3, 3, "01.H1600.SAHAH0.00.00", "01.??700.?AHAH?.??.??"},   // no digit at all
        {"610700ZZ", false, 3, 3, "01.H1600.SAHAH0.00.00", "01.??700.?AHAH?.??.??"},
        {"61041005", false, 3, 3, "01.H1600.SAHAH0.00.00", "01.??410.?AHAH?.??.??"},   // Standard: no antenna
        // The separators stay whatever they are.
        {"61090011", false, 14, 102, "ABCDEFGHIJKLMNOPQRSTU", "01C??900I?E3UZ?P??SUZ"},
    };
    for (const RebuildCase& c : cases) {
        SCOPED_TRACE(c.product_id);
        test::set_order_code(c.before);
        enhanced::product_id_code().text().assign(c.product_id);
        enhanced::french_system_enabled().flag().value = c.french ? FLAG_SET : 0;
        enhanced::tx_band().number().value = c.tx_band;
        enhanced::rx_band().number().value = c.rx_band;
        EXPECT_EQ(rebuild_order_code(enhanced::order_code()), -1);
        EXPECT_EQ(working_code(), c.after);
    }
}

TEST_F(OrderCodeTest, AntennaBandRoundTripsThroughTheProductId) {
    for (int position = 0; position < BAND_COUNT; ++position) {
        // Stored as two hex digits at the end of the product ID, which the rebuild then reads
        // back. The last position, 17, leaves the ending 11 seen below. The ID must hold an
        // Enhanced package throughout, since a Standard one would give no antenna code.
        store_antenna_band_position(position);
        EXPECT_EQ(stored_antenna_band_position(), position);
        rebuild_order_code(enhanced::order_code());
        EXPECT_EQ(working_code().substr(19, 2), BAND_TABLE[position].code_text()) << position;
    }
    EXPECT_EQ(std::string(enhanced::product_id_code().text().text()), "61060011");
    store_antenna_band_position(BAND_COUNT);  // no entry: the product ID keeps its digits
    EXPECT_EQ(std::string(enhanced::product_id_code().text().text()), "61060011");
}

TEST_F(OrderCodeTest, UnfoundBandsAreRefusedAtTheNextCheck) {
    enhanced::tx_band().number().value = 0;
    enhanced::rx_band().number().value = 0;
    rebuild_order_code(enhanced::order_code());
    keys(" ");
    EXPECT_EQ(validate(enhanced::order_code()), 0);
    EXPECT_EQ(box(), "Error: Frequency band ?? not allowed");  // the '?' at 3, 4 and 9 pass
    EXPECT_EQ(edit_position(), 10);
}

}  // namespace
}  // namespace quillon
