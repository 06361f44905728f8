/*
 * Tests the offer to load a test-data file for a customised package, called directly and through
 * apply_order_code. A test saves a file with write_test_data, sets an order code, scripts the key
 * answers, and then looks at the return value, the logged boxes, the parameters and the applied
 * order. The files must be written before the order code under test is set, because
 * write_test_data sets a code of its own and then resets the parameters.
 */
#include "files/test_data.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "files/data_file.h"
#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/save_lists.h"
#include "planning/applied_order.h"
#include "planning/field_rules.h"
#include "planning/test_data_offer.h"
#include "support/harness.h"
#include "support/message_log.h"
#include "support/order_code.h"

namespace quillon {
namespace {

constexpr const char* OFFER = "Press 'Y' to load test data for this package";

std::string text_of(const ParamDef& row) { return std::string(row.text().text()); }

class TestData : public test::MessageLogTest {
protected:
    // Writes a test-data file holding the current values under the given order code,
    // then brings every value back to its start.
    static void write_test_data(const char* name, const char* code) {
        test::set_order_code(code);
        enhanced::customer_name().text().assign("TEST SET");
        enhanced::economiser_fitted().flag().value = FLAG_SET;
        enhanced::tx_frequencies().freq_table().freqs[0] = 150012500;
        // A failed ASSERT_EQ returns from the function it stands in, which must therefore return
        // void.
        ASSERT_EQ(save_data_file(name, DATA_VERSION_CURRENT, enhanced_save_list()), -1);
        // With the values back at their start, a TEST SET found later can only have come out of
        // the file.
        reset_params();
    }

    // The relative file names used by the tests resolve inside this directory.
    test::TempDir dir_;
};

TEST_F(TestData, FileNameComesFromTheOrderCodeCaseForCase) {
    char name[16];
    test::set_order_code("01.H1699.SAHAH0.00.00");
    // The four band characters come first, then 520 and the first package digit: SAHAH0 gives
    // AHAH, and package 699 gives 6.
    test_data_file_name(name, sizeof name);
    EXPECT_STREQ(name, "AHAH5206.tst");
    test::set_order_code("01.H1999.SaHKc0.00.00");
    test_data_file_name(name, sizeof name);
    EXPECT_STREQ(name, "aHKc5209.tst");
}

TEST_F(TestData, OnlyCustomisedPackagesThatAreNotAppliedYetAreOffered) {
    write_test_data("AHAH5207.tst", "01.H1799.SAHAH0.00.00");
    write_test_data("AHAH5206.tst", "01.H1699.SAHAH0.00.00");
    // Packages 798 and 789 would both lead to AHAH5207.tst, which exists, so it is the option
    // digit other than 9 that rules them out.
    test::set_order_code("01.H1798.SAHAH0.00.00");
    EXPECT_EQ(offer_test_data(), 0);
    test::set_order_code("01.H1789.SAHAH0.00.00");
    EXPECT_EQ(offer_test_data(), 0);
    // The package and bands applied last.
    test::set_order_code("01.H1799.SAHAH0.00.00");
    record_applied_order_from_code();
    EXPECT_EQ(offer_test_data(), 0);
    // No file of that name.
    test::set_order_code("01.H1899.SAHAH0.00.00");
    // Package 899 is customised and differs from the applied 799, so the absence of AHAH5208.tst
    // is what stops the offer.
    EXPECT_EQ(offer_test_data(), 0);
    EXPECT_TRUE(log_->shown().empty()) << log_->dump();
}

TEST_F(TestData, DecliningLoadsNothingAndAsksAgainNextTime) {
    write_test_data("AHAH5207.tst", "01.H1799.SAHAH0.00.00");
    test::set_order_code("01.H1799.SAHAH0.00.00");
    const AppliedOrderState before = applied_order();
    keys("N");
    EXPECT_EQ(offer_test_data(), 0);
    EXPECT_TRUE(log_->saw(OFFER)) << log_->dump();
    EXPECT_EQ(text_of(enhanced::customer_name()), std::string(21, ' '));
    EXPECT_EQ(std::string(applied_order().package), std::string(before.package));
    EXPECT_EQ(std::string(applied_order().bands), std::string(before.bands));

    log_->clear();
    // A space declines just as N does. The log was cleared first so that the check below sees a
    // new question and not the earlier one.
    keys(" ");
    EXPECT_EQ(offer_test_data(), 0);
    EXPECT_TRUE(log_->saw(OFFER));
    EXPECT_EQ(keyboard_.remaining(), 0u);
}

TEST_F(TestData, LoadingTakesTheFilesOrderCodeAsApplied) {
    // The file was saved under another band pair: its order code is the one in force after.
    write_test_data("KCKC5207.tst", "01.H1799.SAHAH0.00.00");
    // Bands KCKC and package 799 select KCKC5207.tst, while the code stored inside that file names
    // bands AHAH.
    test::set_order_code("01.H1799.SKCKC0.00.00");
    keys("Y");
    EXPECT_EQ(offer_test_data(), -1);
    EXPECT_EQ(text_of(enhanced::customer_name()).substr(0, 8), "TEST SET");
    EXPECT_EQ(text_of(enhanced::order_code()), "01.H1799.SAHAH0.00.00");
    const AppliedOrderState& applied = applied_order();
    EXPECT_EQ(std::string(applied.package), "799");
    EXPECT_EQ(std::string(applied.bands), "AHAH");
    EXPECT_TRUE(applied.ctcss);
    EXPECT_TRUE(applied.economiser);
    EXPECT_FALSE(applied.selcall);
    EXPECT_FALSE(applied.dtmf);
    EXPECT_EQ(applied.hardware_type, 6);  // not part of what test data set
    EXPECT_TRUE(row_contains(1, "HQ520 Channel Data")) << screen_dump();
}

TEST_F(TestData, ACustomisedOrderCodeLoadsItsTestDataInsteadOfTheDefaults) {
    write_test_data("AHAH5209.tst", "01.H1999.SAHAH0.00.00");
    test::set_order_code("01.H1999.SAHAH0.00.00");
    keys("Y");
    apply_order_code();
    EXPECT_TRUE(log_->saw(OFFER)) << log_->dump();
    EXPECT_EQ(text_of(enhanced::customer_name()).substr(0, 8), "TEST SET");
    EXPECT_EQ(enhanced::tx_frequencies().freq_table().freqs[0], 150012500u);
    // The package defaults were not applied on top: selcall stays as the file had it.
    EXPECT_FALSE(enhanced::selcall_fitted().flag().is_set());
    // The applied state has selcall although the loaded flag is clear, so for selcall it follows
    // the order code and not the flag.
    EXPECT_TRUE(applied_order().selcall);
    EXPECT_EQ(std::string(applied_order().package), "999");

    // Applying the same code again offers nothing.
    log_->clear();
    // No key is scripted for this call: loading recorded the code as applied, so there is no
    // question left to answer.
    apply_order_code();
    EXPECT_TRUE(log_->shown().empty()) << log_->dump();
}

TEST_F(TestData, AnUnreadableFileLeavesTheAppliedStateAlone) {
    std::ofstream("AHAH5207.tst", std::ios::binary) << "not a data file";
    test::set_order_code("01.H1799.SAHAH0.00.00");
    // Y accepts the offer, and the space dismisses the error box that follows.
    keys("Y ");
    EXPECT_EQ(offer_test_data(), 0);
    EXPECT_EQ(std::string(applied_order().package), "000");
    EXPECT_GE(log_->shown().size(), 2u) << log_->dump();
    EXPECT_EQ(log_->shown().back().box, "Error") << log_->dump();
}

}  // namespace
}  // namespace quillon
