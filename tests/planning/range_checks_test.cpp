/*
 * Checks the limits on numeric parameters and on the tone numbers held per channel. Values are
 * written straight into a row, and then the row's check is called, which returns -1 to accept or 0
 * after showing an error box that waits for a key. Whole-row checks go through validate and move
 * the edit position to 0 on refusal, while channel checks take a channel index and leave it alone.
 * The last test walks both parameter tables to confirm that checks and value types fit together.
 */
#include "planning/range_checks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "planning/message_box_fixture.h"
#include "planning/param_checks.h"

namespace quillon {
namespace {

class RangeChecks : public test::MessageBoxTest {};

// Rows are held by pointer, so the loop writes to the real parameter and not to a copy.
struct RangeCase {
    const ParamDef* row;
    uint16_t value;
    int16_t result;
    std::string box;
};

TEST_F(RangeChecks, ValuesAtTheirLimits) {
    // Limits are inclusive: for 1 to 20, the values 1 and 20 pass while 0 and 21 are refused. The
    // call alert duration has a gap, so 0 and 4 pass but 3 does not.
    const RangeCase cases[] = {
        {&enhanced::current_channel(), 0, 0, "Error: This value must be between 1 and 20"},
        {&enhanced::current_channel(), 1, -1, ""},
        {&enhanced::current_channel(), 20, -1, ""},
        {&standard::current_channel(), 21, 0, "Error: This value must be between 1 and 20"},
        {&enhanced::encode_tone_duration_2(), 0, 0, "Error: This value must be between 1 and 255"},
        {&enhanced::synth_ref_division(), 65535, -1, ""},  // unsigned 16-bit all the way
        {&enhanced::dual_system_switch_point(), 21, 0, "Error: This value must be between 0 and 20"},
        {&enhanced::encode_sequence_used(), 64, 0, "Error: This value must be between 0 and 63"},
        {&standard::rx_band(), 255, -1, ""},
        {&enhanced::call_alert_duration(), 0, -1, ""},
        {&enhanced::call_alert_duration(), 3, 0,
         "Error: This value must be between 4 and 127 or must be set to 0"},
        {&enhanced::call_alert_duration(), 4, -1, ""},
        {&enhanced::call_alert_duration(), 127, -1, ""},
        {&enhanced::call_alert_duration(), 128, 0,
         "Error: This value must be between 4 and 127 or must be set to 0"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(std::string(c.row->label) + " = " + std::to_string(c.value));
        c.row->number().value = c.value;
        edit_position() = test::EDIT_POSITION_UNTOUCHED;
        // A key is queued only where a box is expected, so that none is left over for a later
        // case.
        if (c.result == 0) keys(" ");
        EXPECT_EQ(validate(*c.row), c.result);
        EXPECT_EQ(box(), c.box);
        EXPECT_EQ(edit_position(), c.result == 0 ? 0 : test::EDIT_POSITION_UNTOUCHED);
        EXPECT_EQ(c.row->number().value, c.value);  // a refused value stays for the next edit
    }
}

TEST_F(RangeChecks, AlarmChannelFollowsTheNumberOfChannels) {
    struct Case {
        uint16_t channels, alarm;
        int16_t result;
        std::string box;
    };
    // The upper limit is the current number of channels, and the message is built from it. With 5
    // channels, 5 passes and 6 is refused; with 0 channels only 0 passes.
    const Case cases[] = {
        {5, 5, -1, ""},
        {5, 6, 0, "Error: Alarm channel must be between 0 and 5"},
        {0, 0, -1, ""},
        {0, 1, 0, "Error: Alarm channel must be between 0 and 0"},
        {20, 20, -1, ""},
        {25, 21, -1, ""},  // the row's own limit of 20 is not looked at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.alarm) + " of " + std::to_string(c.channels));
        // Written directly, without that row's own check, which is how a count as high as 25 can
        // be set up. It must be in place before the alarm channel is validated.
        enhanced::no_of_channels().number().value = c.channels;
        enhanced::alarm_channel().number().value = c.alarm;
        edit_position() = test::EDIT_POSITION_UNTOUCHED;
        if (c.result == 0) keys(" ");
        EXPECT_EQ(validate(enhanced::alarm_channel()), c.result);
        EXPECT_EQ(box(), c.box);
        EXPECT_EQ(edit_position(), c.result == 0 ? 0 : test::EDIT_POSITION_UNTOUCHED);
    }
}

TEST_F(RangeChecks, ToneNumbersOfEachChannel) {
    // Tones are written through the Enhanced row but checked through both rows below, so the test
    // also depends on the two tables sharing this storage.
    auto& tones = enhanced::ctcss_encode_tones().tone_table().tones;
    tones[19] = 38;
    tones[3] = 39;
    tones[4] = 255;
    for (const ParamDef* row : {&enhanced::ctcss_encode_tones(), &standard::ctcss_encode_tones()}) {
        SCOPED_TRACE(row->label);
        // Stops the test here if the row has no channel check, before one is called.
        ASSERT_TRUE(has_channel_check(*row));
        EXPECT_EQ(channel_check(*row, 19), -1);
        EXPECT_EQ(channel_check(*row, 0), -1);
        for (int channel : {3, 4}) {
            keys(" ");
            EXPECT_EQ(channel_check(*row, channel), 0);
            EXPECT_EQ(box(), "Error: CTCSS tone numbers must be between 0 and 38");
        }
        // A refused tone leaves the edit position as the fixture set it, unlike the refusals
        // through validate, which put it at 0.
        EXPECT_EQ(edit_position(), test::EDIT_POSITION_UNTOUCHED);
    }
    enhanced::ctcss_decode_tones().tone_table().tones[7] = 40;
    keys(" ");
    EXPECT_EQ(channel_check(standard::ctcss_decode_tones(), 7), 0);
    EXPECT_EQ(box(), "Error: CTCSS tone numbers must be between 0 and 38");
    // Channel indexes run from 0 to 19. One outside that range throws before any box is shown, so
    // no key is queued for these two calls.
    EXPECT_THROW(check_tone_number(enhanced::ctcss_decode_tones(), 20), std::out_of_range);
    EXPECT_THROW(check_tone_number(enhanced::ctcss_decode_tones(), -1), std::out_of_range);
}

// Every row whose check is one of these reads a number (or a tone table), so the
// binding cannot reach a value of another shape.
TEST_F(RangeChecks, BoundRowsHoldTheirShape) {
    for (ParamTable table : {standard::table(), enhanced::table()})
        for (const ParamDef& row : table) {
            // This goes from the check to the value type, and the test below goes the other way,
            // from a tone table to its check. Both use EXPECT, so one run names every row that
            // does not fit.
            if (row.check == CK_RANGE || row.check == CK_RANGE_OR_ZERO || row.check == CK_ALARM_CHANNEL) {
                EXPECT_NE(row.value_if<NumberValue>(), nullptr) << row.label;
            }
            if (const ToneTableValue* t = row.value_if<ToneTableValue>()) {
                EXPECT_EQ(t->check, CC_TONE_NUMBER) << row.label;
            }
        }
}

}  // namespace
}  // namespace quillon
