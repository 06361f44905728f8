// The value records of both parameter tables, in one aggregate so that a single
// assignment brings every value back to its start. Rows of both tables that show the
// same value point at the same member. Only the tables include this.
#pragma once

#include <array>
#include <cstdint>

#include "params/choice_lists.h"
#include "params/param_values.h"

namespace quillon::detail {

// "Channel number" starts with the channel numbers 1 to 20 as two BCD digits.
constexpr std::array<uint16_t, WORD_LIST_MAX> channel_numbers_bcd() {
    // Zero-filled first, so the entries past the last channel hold 0.
    std::array<uint16_t, WORD_LIST_MAX> items{};
    // Tens go in the upper four bits and units in the lower: channel 9 gives 0x09, channel 10
    // gives 0x10 and channel 20 gives 0x20. Plain binary would give 0x0A for channel 10.
    for (int i = 0; i < CHANNEL_COUNT; ++i)
        items[i] = static_cast<uint16_t>((i + 1) / 10 << 4 | (i + 1) % 10);
    return items;
}

// An initialiser here is both the set-up of a value (its width or limits, its texts or choice
// list) and its start, so changing one changes what reset_params restores. The members have to
// stay usable in a constant expression, since the store is constinit and a constexpr copy of the
// start values is kept beside it.
struct ValueStore {
    TextValue order_code{21, "01.H1600.SAHAH0.00.00"};
    TextValue customer_name{21, ""};
    TextValue order_number{21, ""};
    TextValue filename{21, ""};
    ChoiceValue reference_frequency{0x00, CHOICES_REFERENCE_FREQUENCY, 0};
    ChoiceValue tcxo_frequency{0x60, CHOICES_TCXO_FREQUENCY, 0};
    FlagValue second_oscillator_inject{0x00, "High", " Low", 0};
    FreqTableValue tx_frequencies{CHANNEL_COUNT, 1, CC_FREQUENCY, {}};
    FreqTableValue rx_frequencies{CHANNEL_COUNT, 0, CC_FREQUENCY, {}};
    ToneTableValue ctcss_encode_tones{CHANNEL_COUNT, 0, CC_TONE_NUMBER, {}};
    ToneTableValue ctcss_decode_tones{CHANNEL_COUNT, 0, CC_TONE_NUMBER, {}};
    FlagTableValue tx_vco_offset{CHANNEL_COUNT, 0, 0x40, "Lo", "Hi", {}};
    FlagTableValue rx_vco_offset{CHANNEL_COUNT, 0, 0x40, "Lo", "Hi", {}};
    FlagTableValue ctcss_used{CHANNEL_COUNT, 0, 0x01, "Yes", "No ", {}};
    // Conversion to Enhanced writes the selcall_fitted flag into every channel's entry here and in
    // selcall_used_2, as the Standard rows have one flag for the whole set.
    FlagTableValue selcall_used_1{CHANNEL_COUNT, 0, 0x02, "Yes", "No ", {}};
    FlagTableValue selcall_used_2{CHANNEL_COUNT, 0, 0x04, "Yes", "No ", {}};
    WordListValue channel_number{CHANNEL_COUNT, 0, 0xFF, channel_numbers_bcd()};
    WordListValue channel_digits{CHANNEL_COUNT, 0, 0xFF, {}};
    FlagValue save_channel{0x40, "Yes", " No", 0};
    ChoiceTableValue channel_ref_freq{CHANNEL_COUNT, 0, 0x30, CHOICES_CHANNEL_REF_FREQ, {}};
    ChoiceValue selcall_tone_system{0x7F, CHOICES_TONE_SYSTEM, 0};
    ChoiceValue selcall_tone_system_2{0x7F, CHOICES_TONE_SYSTEM, 0};
    NumberValue noise_threshold{0xFF, 255, 0, 6};
    NumberValue noise_threshold_2{0xFF, 255, 0, 6};
    NumberValue tone_threshold{0xFF, 255, 0, 32};
    NumberValue tone_threshold_2{0xFF, 255, 0, 32};
    WordListValue decode_lengths{4, 0, 0xFF, {}};
    TextValue individual_identity{17, ""};
    TextValue remote_reset_identity{17, ""};
    TextValue group_call_identity{17, ""};
    TextValue group_reset_identity{17, ""};
    FlagValue external_inhibit{0x01, "Yes", " No", 0};
    FlagValue external_output{0x02, "Yes", " No", 0};
    FlagValue custom_decode_tones_flag{0x10, "Yes", " No", 0};
    FlagValue custom_group_repeat{0x20, "Yes", " No", 0};
    FlagValue french_system_enabled{0x80, "Yes", " No", 0};
    NumberValue dual_system_switch_point{0xFF, 20, 0, 5};
    NumberValue group_tone{0x0F, 15, 0, 10};
    NumberValue group_tone_2{0xF0, 15, 0, 10};
    NumberValue repeat_tone{0x0F, 15, 0, 14};
    NumberValue repeat_tone_2{0xF0, 15, 0, 14};
    NumberValue reset_tone{0x0F, 15, 0, 12};
    NumberValue reset_tone_2{0xF0, 15, 0, 12};
    WordListValue custom_decode_tones{36, 0, 0xFF, {}};
    TextValue send_sequence{26, ""};
    TextValue alarm_sequence{26, ""};
    TextValue call_acknowledge_sequence{26, ""};
    TextValue remote_reset_acknowledge{26, ""};
    TextValue ptt_press_sequence{26, ""};
    // Has no std_ counterpart, so conversion to Standard blanks it, as it does the two group
    // identities.
    TextValue ptt_release_sequence{26, ""};
    NumberValue encode_tone_duration{0xFF, 255, 1, 10};
    NumberValue encode_tone_duration_2{0xFF, 255, 1, 10};
    NumberValue link_establishment_time{0xFF, 255, 0, 50};
    FlagValue extended_tones{0x80, "Yes", " No", 0};
    FlagValue extended_tones_2{0x80, "Yes", " No", 0};
    WordListValue custom_encode_tones{18, 0, 0xFF, {}};
    FlagValue custom_encode_tones_flag{0x08, "Yes", " No", 0};
    NumberValue encode_sequence_used{0x3F, 63, 0, 0};
    // Four characters, which conversion from Standard fills with two spaces and two hexadecimal
    // digits. Going to Standard, only the low byte of the number read from here crosses.
    TextValue switch_on_status_digits{4, ""};
    ChoiceValue status_length{0x0F, CHOICES_STATUS_LENGTH, 0};
    FlagValue save_status_digits{0x80, "Yes", " No", 0};
    FlagValue message_digits_used{0x20, "Yes", " No", 0};
    FlagValue dual_toneset_decode_enabled{0x40, "Yes", " No", 0};
    FlagValue selcall_fitted{0x01, "Yes", " No", 0};
    FlagValue ctcss_fitted{0x02, "Yes", " No", 0};
    FlagValue reverse_tone_burst{0x04, "Yes", " No", 0};
    FlagValue dtmf_fitted{0x08, "Yes", " No", 0};
    FlagValue economiser_fitted{0x10, "Yes", " No", 0};
    ChoiceValue customisation{0xFF, CHOICES_CUSTOMISATION, 1};
    ChoiceValue alarm_type{0xC0, CHOICES_ALARM_TYPE, 0};
    NumberValue alarm_channel{0xFF, 20, 0, 0};
    FlagValue alarm_channel_hold{0x40, "Yes", " No", 0};
    NumberValue open_channel_conditions{0x1F, 31, 0, 0};
    FlagValue open_channel_on_send{0x01, "Yes", " No", 0};
    FlagValue open_channel_on_ptt{0x02, "Yes", " No", 0};
    FlagValue open_channel_at_switch_on{0x04, "Yes", " No", 0};
    FlagValue open_channel_on_individual_call{0x08, "Yes", " No", 0};
    FlagValue open_channel_on_group_call{0x10, "Yes", " No", 0};
    FlagValue rx_lockout{0x80, "Yes", " No", 0};
    NumberValue no_of_channels{0xFF, 20, 0, 0};
    NumberValue current_channel{0xFF, 20, 1, 1};
    NumberValue synth_ref_division{0xFF, 65535, 0, 768};
    FlagValue tx_on_low_battery{0x02, "Yes", " No", 0};
    FlagValue low_power{0x01, "Yes", " No", 0};
    NumberValue transmission_timer{0xFF, 255, 0, 0};
    NumberValue release_timer{0xFF, 255, 0, 0};
    NumberValue transmission_warning{0xFF, 255, 0, 0};
    ChoiceValue tx_inhibit{0x38, CHOICES_TX_INHIBIT, 0};
    NumberValue economiser_live_time{0xFF, 255, 0, 0};
    NumberValue economiser_dead_time{0xFF, 255, 0, 0};
    // Starts at 8, the figure convert_to_enhanced also sets, as the Standard rows have no duration
    // to convert.
    NumberValue call_alert_duration{0xFF, 127, 4, 8};
    FlagValue tone_burst_fitted{0x04, "Yes", " No", 0};
    ChoiceValue tone_burst_1{0xFF, CHOICES_TONE_BURST, 0};
    ChoiceValue tone_burst_2{0xFF, CHOICES_TONE_BURST, 0};
    ChoiceValue tone_burst_3{0xFF, CHOICES_TONE_BURST, 0};
    FlagValue message_digit_reflect{0x80, "Yes", " No", 0};
    FlagValue use_open_channel_symbol{0x10, "Yes", " No", FLAG_SET};
    FlagValue use_busy_symbol{0x08, "Yes", " No", FLAG_SET};
    FlagValue key_beeps{0x40, "Yes", " No", 0};
    // Index 3 is key and PTT, the same start as std_backlite_on_ptt and std_backlite_on_keypress,
    // which both start set.
    ChoiceValue backlight{0x06, CHOICES_BACKLIGHT, 3};
    FlagValue external_display{0x01, "Yes", " No", 0};
    ChoiceValue call_alerts{0x30, CHOICES_CALL_ALERTS, 3};
    // Starts at 21 where std_synth_settle_time starts at 42. The conversions copy the figure
    // unchanged, so the unit belongs to the kind of set and not to the member.
    NumberValue synth_settle_time{0xFF, 255, 0, 21};
    NumberValue synth_re_settle_time{0xFF, 255, 0, 21};
    FlagValue eeprom_size{0x80, "Double", "Single", FLAG_SET};
    ChoiceValue radio_type{0xF0, CHOICES_RADIO_TYPE, 3};
    ChoiceValue hardware_type{0x00, CHOICES_HARDWARE_TYPE, 6};
    // Characters 3 to 5 are the package, "600" in "61060000". It agrees with characters 5 to 7 of
    // order_code and with the start index 6 of hardware_type; change them together.
    TextValue product_id_code{8, "61060000"};
    TextValue serial_no{8, "00000000"};
    NumberValue tx_band{0xFF, 255, 0, 4};
    NumberValue rx_band{0xFF, 255, 0, 4};
    // From here on the std_ members are separate records: a change to key_beeps, say, does not
    // show in std_key_beeps by itself, and the conversions copy such values across.
    TextValue std_order_code{21, "01.H1000.SAHAH0.00.00"};
    ChoiceValue std_reference_frequency{0x00, CHOICES_STD_REFERENCE_FREQUENCY, 0};
    ChoiceValue std_tcxo_frequency{0x00, CHOICES_STD_TCXO_FREQUENCY, 0};
    // Eight characters, of which a conversion from Enhanced fills at most seven: an eighth tone
    // digit makes copy_tone_digits blank the whole identity.
    TextValue std_individual_identity{8, "01234567"};
    TextValue std_remote_reset_identity{8, "76543210"};
    // The width has to match the one given for this row in SEQUENCE_PAIRS of the conversion code,
    // which limits how many tone digits are copied in.
    TextValue std_send_sequence{18, ""};
    TextValue std_alarm_sequence{16, ""};
    TextValue std_call_acknowledge_sequence{16, ""};
    TextValue std_remote_reset_acknowledge{18, ""};
    TextValue std_ptt_press_sequence{16, ""};
    FlagValue std_ptt_sequence_required{0x01, "Yes", " No", 0};
    ChoiceValue std_selcall_tone_system{0x70, CHOICES_STD_TONE_SYSTEM, 1};
    ChoiceValue std_encode_tone_duration{0x03, CHOICES_STD_ENCODE_TONE_DURATION, 0};
    // Index 2 becomes 50 on conversion to Enhanced, which is also where link_establishment_time
    // starts.
    ChoiceValue std_link_establishment_time{0x0C, CHOICES_STD_LINK_ESTABLISHMENT_TIME, 2};
    // Starts at 255, which the conversion to Enhanced writes out as "  FF".
    NumberValue std_switch_on_status_digits{0xFF, 255, 0, 255};
    ChoiceValue std_status_digits{0xC0, CHOICES_STD_STATUS_DIGITS, 0};
    FlagValue std_extended_tone_enable{0x80, "Yes", " No", 0};
    FlagValue std_acknowledge_ind_call{0x08, "Yes", " No", 0};
    FlagValue std_acknowledge_remote_reset{0x04, "Yes", " No", 0};
    FlagValue std_ctcss_fitted{0x02, "Yes", " No", 0};
    FlagValue std_selcall_fitted{0x01, "Yes", " No", 0};
    FlagValue std_dtmf_fitted{0x08, "Yes", " No", 0};
    FlagValue std_reverse_tone_burst{0x04, "Yes", " No", 0};
    FlagValue std_economiser_fitted{0x10, "Yes", " No", 0};
    ChoiceValue std_alarm_type{0x30, CHOICES_STD_ALARM_TYPE, 0};
    FlagValue std_open_channel_with_send{0x04, "Yes", " No", 0};
    FlagValue std_open_channel_with_ptt{0x08, "Yes", " No", 0};
    FlagValue std_open_channel_at_switch_on{0x20, "Yes", " No", 0};
    FlagValue std_rx_lockout{0x80, "Yes", " No", 0};
    NumberValue std_synth_ref_division{0xFF, 65535, 0, 768};
    FlagValue std_auto_tx_power_reduction{0x02, "Yes", " No", 0};
    FlagValue std_tx_power_save{0x01, "Yes", " No", 0};
    // Indexes 0 to 3 become 0, 30, 60 and 120 in transmission_timer, so a timer of 44 that went to
    // Standard comes back as 30.
    ChoiceValue std_transmission_time_limit{0xC0, CHOICES_STD_TX_TIME_LIMIT, 0};
    // One flag for what the Enhanced value holds as a choice: the kind of inhibit is lost here and
    // worked out again from the package.
    FlagValue std_tx_inhibit{0x10, "Yes", " No", 0};
    NumberValue std_economiser_live_time{0xFF, 255, 0, 0};
    NumberValue std_economiser_dead_time{0xFF, 255, 0, 0};
    FlagValue std_call_alerts{0x02, "Yes", " No", 0};
    FlagValue std_open_display{0x10, "Yes", " No", 0};
    FlagValue std_busy_display{0x08, "Yes", " No", FLAG_SET};
    FlagValue std_key_beeps{0x40, "Yes", " No", 0};
    FlagValue std_backlite_on_ptt{0x04, "Yes", " No", FLAG_SET};
    FlagValue std_backlite_on_keypress{0x02, "Yes", " No", FLAG_SET};
    FlagValue std_external_display{0x01, "Yes", " No", 0};
    ChoiceValue std_customisation{0xE0, CHOICES_STD_CUSTOMISATION, 1};
    NumberValue std_synth_settle_time{0xFF, 255, 0, 42};
    NumberValue std_synth_re_settle_time{0xFF, 255, 0, 42};
    // The "000" at characters 3 to 5 matches the package in std_order_code. The package sits at
    // the same offset as in the eight-character product_id_code, so the conversions use index 3 +
    // i for both.
    TextValue std_product_id_code{6, "511000"};

    // Compares member by member, so each value type in the store needs an equality of its own.
    bool operator==(const ValueStore&) const = default;
};

// The store; its start values are those of a default-constructed ValueStore.
extern ValueStore values;

}  // namespace quillon::detail
