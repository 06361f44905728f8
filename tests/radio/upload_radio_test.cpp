// UPLOAD DATA through the page loop against the simulated radio, and the full round trip:
// a customisation programmed, the editor cleared, the radio uploaded, every value back.
#include "radio/upload_radio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/applied_order.h"
#include "planning/conversion.h"
#include "planning/field_rules.h"
#include "radio/eeprom_image.h"
#include "radio/eeprom_link.h"
#include "support/customisation.h"
#include "support/order_code.h"
#include "support/radio_commands.h"

namespace quillon {
namespace {

namespace E = enhanced;
namespace S = standard;

constexpr char INVALID_ENHANCED[] =
    "warning Radio customisation has been corrupted or is invalid for an Enhanced set. No data uploaded. Press any "
    "key to continue";
constexpr char INVALID_STANDARD[] =
    "warning Radio customisation has been corrupted or is invalid for a Standard set. No data uploaded. Press any "
    "key to continue";

class UploadRadioTest : public test::RadioCommandTest {
protected:
    // The radio given the image of the values as they stand, encoded for its layout.
    void install_with_values(const char* options, ImageLayout layout) {
        install_sim(options);
        EepromImage image{};
        encode_image(image, image_save_list(layout));
        std::vector<uint8_t> bytes(image.begin(), image.end());
        load_radio(bytes);
        sim().clear_trace();
    }
    std::vector<std::string> command_events() const {
        std::vector<std::string> e = screen_.since("prompt Checking radio version");
        if (e.empty()) return e;
        const auto end = std::find_if(e.begin() + 1, e.end(), [](const std::string& s) {
            return s.starts_with("prompt Press space bar") || s.starts_with("warning Type 'Y'");
        });
        return {e.begin(), end};
    }
};

std::vector<test::ValueCopy> snapshot(SaveList list) {
    std::vector<test::ValueCopy> values;
    for (const ParamDef* def : list) values.push_back(test::copy_value(*def));
    return values;
}

// Rows whose value after the upload differs from the one programmed, by label.
std::vector<std::string> differences(SaveList list, const std::vector<test::ValueCopy>& before,
                                     const std::vector<const ParamDef*>& not_held) {
    std::vector<std::string> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const ParamDef& def = *list[i];
        if (!has_eeprom_op(def) || std::find(not_held.begin(), not_held.end(), &def) != not_held.end()) continue;
        test::ValueCopy got = test::copy_value(def);
        if (&def == &E::custom_decode_tones()) {  // items 16 and 17 are sums the radio works out
            auto& items = std::get<WordListValue>(got).items;
            const auto& sums = std::get<WordListValue>(before[i]).items;
            items[16] = sums[16];
            items[17] = sums[17];
        }
        if (!(got == before[i])) out.push_back("#" + std::to_string(def.param_no) + " " + std::string(def.label));
    }
    return out;
}

// Programs the customisation through F1, clears the editor as a fresh start leaves it,
// uploads through F2 and returns the rows of the layout whose value did not come back.
class RadioRoundTripTest : public UploadRadioTest {
protected:
    std::vector<std::string> round_trip(const char* options, ImageLayout layout) {
        record_applied_order_from_code();
        run_pages(PAGE_CHANNEL_DATA, "<F1>y");
        EXPECT_NE(std::find(screen_.events().begin(), screen_.events().end(), "prompt Programming completed"),
                  screen_.events().end())
            << options << "\n" << screen_.dump();
        const SaveList list = image_save_list(layout);
        const std::vector<test::ValueCopy> programmed = snapshot(list);

        reset_params();
        reset_applied_order();
        apply_order_code();
        screen_.clear();
        run_pages(PAGE_CHANNEL_DATA, "<F2>");
        EXPECT_EQ(command_events(), (std::vector<std::string>{"prompt Checking radio version",
                                                              "prompt Uploading data from radio",
                                                              "prompt Interpreting radio data"}))
            << screen_.dump();
        EXPECT_EQ(first_malformed_value(), nullptr);
        return differences(list, programmed, {&E::use_open_channel_symbol()});
    }
};

TEST_F(RadioRoundTripTest, RichEnhancedCustomisation) {
    install_sim("hq523");
    load_radio({0x12, 0x34, 0x56, 0x78});  // the serial number, which programming never writes
    test::fill_enhanced_customisation();
    // What the editor keeps in line with package 900: the hardware type, the options the
    // package fits, and the package and antenna band in the product ID.
    E::hardware_type().choice().set_index(9);
    E::dtmf_fitted().flag().value = 0;
    E::economiser_live_time().number().value = 29;
    E::economiser_dead_time().number().value = 15;
    E::product_id_code().text().assign("61090000");

    EXPECT_EQ(round_trip("hq523", LAYOUT_ENHANCED), std::vector<std::string>{});
    EXPECT_TRUE(E::use_open_channel_symbol().flag().is_set());
    // What the radio does not hold is rebuilt as far as it can be.
    EXPECT_EQ(std::string(E::order_code().text().text()), "02.??900.?U0U0?.??.E3");
    EXPECT_EQ(E::hardware_type().choice().index, 9);
    EXPECT_EQ(std::string(E::serial_no().text().text()), "12345678");
    // The page shows the radio's channels, the receive ones without the intermediate frequency.
    EXPECT_EQ(shown(14, 9, 19), "440.01250 435.01250");
}

TEST_F(RadioRoundTripTest, RichEnhancedCustomisationOnChannelReferences) {
    install_sim("hq523");
    test::fill_enhanced_channel_references();
    E::hardware_type().choice().set_index(9);
    E::dtmf_fitted().flag().value = 0;
    E::economiser_live_time().number().value = 29;
    E::economiser_dead_time().number().value = 15;
    E::product_id_code().text().assign("61090000");
    E::serial_no().text().assign("FFFFFFFF");  // a blank radio's

    EXPECT_EQ(round_trip("hq523", LAYOUT_ENHANCED), std::vector<std::string>{});
    EXPECT_EQ(E::channel_ref_freq().choice_table().indexes[3], 3);
}

TEST_F(RadioRoundTripTest, RichStandardCustomisation) {
    install_sim("hq520");
    load_radio({0x87, 0x65, 0x43, 0x21});
    test::fill_standard_customisation();
    E::hardware_type().choice().set_index(5);
    S::product_id_code().text().assign("511500");
    convert_to_enhanced();  // the working set in line with the Standard picture

    EXPECT_EQ(round_trip("hq520", LAYOUT_STANDARD), std::vector<std::string>{});
    EXPECT_EQ(E::radio_type().choice().index, 1);
    EXPECT_EQ(std::string(S::serial_no().text().text()), "87654321");
    EXPECT_EQ(std::string(E::order_code().text().text()).substr(5, 3), "500");
    EXPECT_EQ(shown(14, 9, 19), "146.01250 147.01250");
}

}  // namespace
}  // namespace quillon
