/*
 * Fills the shared parameter values with complete sample customisations and takes copies of single
 * values. Accessor functions return ParamDef rows, and each write goes through the row to the
 * value it refers to, so a fill lasts until something overwrites it and nothing is cleared first.
 * The variant with channel references builds on the full Enhanced set, and the Standard set uses
 * the same channel helper and several Enhanced rows. copy_value() takes a snapshot that later
 * fills do not reach.
 */
#include "support/customisation.h"

#include <string_view>

#include "params/enhanced_table.h"
#include "params/standard_table.h"

namespace quillon::test {

namespace {

// The row is const but its value is not: the row only refers to it. The helper has to fit the kind
// of value the row holds.
void set_number(const ParamDef& def, uint16_t v) { def.number().value = v; }
void set_flag(const ParamDef& def, bool set) { def.flag().value = set ? FLAG_SET : 0; }
void set_choice(const ParamDef& def, int index) { def.choice().set_index(index); }
void set_text(const ParamDef& def, std::string_view text) { def.text().assign(text); }

// Receive lies duplex below transmit. In the Enhanced set channel 0 sends on 440012500 and
// receives on 435012500; at i = 19 the pair is 445000000 and 440000000. The arithmetic is
// unsigned, so duplex must not exceed the transmit frequency.
void fill_channels(uint32_t first_tx, uint32_t spacing, uint32_t duplex) {
    using namespace enhanced;
    set_number(no_of_channels(), 20);
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        const auto u = static_cast<uint32_t>(i);
        tx_frequencies().freq_table().freqs[i] = first_tx + u * spacing;
        rx_frequencies().freq_table().freqs[i] = first_tx + u * spacing - duplex;
        // Modulo 39 keeps the indexes within 0 to 38. For i from 0 to 19 the two formulas never
        // agree on a channel (1 and 3 for i = 0, 0 and 19 for i = 19), so swapped encode and
        // decode tables would show.
        ctcss_encode_tones().tone_table().tones[i] = static_cast<uint8_t>((i * 2 + 1) % 39);
        ctcss_decode_tones().tone_table().tones[i] = static_cast<uint8_t>((i * 7 + 3) % 39);
        // Different periods keep the two tables apart: i = 2 sets only the transmit flag, i = 3
        // only the receive flag.
        tx_vco_offset().flag_table().flags[i] = i % 2 == 0 ? 0xFF : 0;
        rx_vco_offset().flag_table().flags[i] = i % 3 == 0 ? 0xFF : 0;
    }
}

}  // namespace

void fill_enhanced_customisation() {
    using namespace enhanced;
    // As the pages leave it: the hardware type of the order code's package, and the French
    // system's "02" at its front.
    order_code().text().assign("02.H1900.SU0U00.00.00");
    set_choice(hardware_type(), 9);
    set_choice(radio_type(), 3);
    set_number(synth_ref_division(), 768);
    set_choice(reference_frequency(), 0);
    set_choice(tcxo_frequency(), 0);
    // Start, spacing and duplex are whole multiples of 12500 (35201, 21 and 400 times), so each
    // channel fits the common 12.5 kHz reference.
    fill_channels(440012500, 262500, 5000000);
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        ctcss_used().flag_table().flags[i] = i % 2 == 1 ? 0xFF : 0;
        selcall_used_1().flag_table().flags[i] = i % 4 < 2 ? 0xFF : 0;
        selcall_used_2().flag_table().flags[i] = i % 5 == 0 ? 0xFF : 0;
        // Counts down from 0x99 to 0x86 at i = 19, while the digits below count up from 1 to 58,
        // so neither table can pass for the other or for the plain channel index.
        channel_number().word_list().items[i] = static_cast<uint16_t>(0x99 - i);
        channel_digits().word_list().items[i] = static_cast<uint16_t>(i * 3 + 1);
        channel_ref_freq().choice_table().indexes[i] = 0;  // one reference: not in the image
    }
    set_flag(save_channel(), true);
    set_choice(selcall_tone_system(), 3);
    // Rows that come in pairs, here and below, get different values (3 and 9, 11 and 12, 40 and
    // 41), so a value carried into the wrong half of a pair is noticed.
    set_choice(selcall_tone_system_2(), 9);
    set_number(noise_threshold(), 11);
    set_number(noise_threshold_2(), 12);
    set_number(tone_threshold(), 40);
    set_number(tone_threshold_2(), 41);
    for (int i = 0; i < 4; ++i) decode_lengths().word_list().items[i] = static_cast<uint16_t>(5 + i);
    set_text(individual_identity(), "12(34)5");
    set_text(remote_reset_identity(), "9F8M7W6");
    set_text(group_call_identity(), "(1234)");
    set_text(group_reset_identity(), "1234567890ABCDE12");
    set_flag(external_inhibit(), true);
    set_flag(external_output(), false);
    set_flag(custom_decode_tones_flag(), true);
    set_flag(custom_group_repeat(), true);
    set_flag(french_system_enabled(), true);
    set_number(dual_system_switch_point(), 7);
    set_number(group_tone(), 3);
    set_number(group_tone_2(), 9);
    set_number(repeat_tone(), 15);
    set_number(repeat_tone_2(), 2);
    set_number(reset_tone(), 1);
    set_number(reset_tone_2(), 5);
    // Runs from 10 to 255 at i = 35, the largest value a single byte can hold.
    for (int i = 0; i < 36; ++i) custom_decode_tones().word_list().items[i] = static_cast<uint16_t>(10 + i * 7);
    set_text(send_sequence(), "1234567890");
    set_text(alarm_sequence(), "12(34)56");
    set_text(call_acknowledge_sequence(), "ABCDE");
    set_text(remote_reset_acknowledge(), "V1L2(V3)L4");
    set_text(ptt_press_sequence(), "(12345678901234567)");
    set_text(ptt_release_sequence(), "98765432109876543210");
    set_number(encode_tone_duration(), 20);
    set_number(encode_tone_duration_2(), 30);
    set_number(link_establishment_time(), 60);
    set_flag(extended_tones(), true);
    set_flag(extended_tones_2(), false);
    // Runs from 1000 to 6729 at i = 17, values that need more than one byte.
    for (int i = 0; i < 18; ++i) custom_encode_tones().word_list().items[i] = static_cast<uint16_t>(1000 + i * 337);
    set_flag(custom_encode_tones_flag(), true);
    set_number(encode_sequence_used(), 33);
    set_text(switch_on_status_digits(), "12 4");
    set_choice(status_length(), 2);
    set_flag(save_status_digits(), true);
    set_flag(message_digits_used(), true);
    set_flag(dual_toneset_decode_enabled(), true);
    set_flag(selcall_fitted(), true);
    set_flag(ctcss_fitted(), true);
    set_flag(reverse_tone_burst(), false);
    set_flag(dtmf_fitted(), true);
    set_flag(economiser_fitted(), true);
    set_choice(customisation(), 1);
    set_choice(alarm_type(), 2);
    set_number(alarm_channel(), 5);
    set_flag(alarm_channel_hold(), true);
    set_flag(open_channel_on_send(), true);
    set_flag(open_channel_on_ptt(), false);
    set_flag(open_channel_at_switch_on(), true);
    set_flag(open_channel_on_individual_call(), true);
    set_flag(open_channel_on_group_call(), false);
    set_flag(rx_lockout(), true);
    set_number(current_channel(), 3);
    set_flag(tx_on_low_battery(), true);
    set_flag(low_power(), true);
    set_number(transmission_timer(), 100);
    set_number(release_timer(), 50);
    set_number(transmission_warning(), 25);
    set_choice(tx_inhibit(), 5);
    set_number(economiser_live_time(), 7);
    set_number(economiser_dead_time(), 9);
    set_number(call_alert_duration(), 100);
    set_flag(tone_burst_fitted(), true);
    set_choice(tone_burst_1(), 2);
    set_choice(tone_burst_2(), 5);
    set_choice(tone_burst_3(), 9);
    set_flag(message_digit_reflect(), true);
    set_flag(use_open_channel_symbol(), false);
    set_flag(use_busy_symbol(), false);
    set_flag(key_beeps(), true);
    set_choice(backlight(), 1);
    set_flag(external_display(), true);
    set_choice(call_alerts(), 2);
    set_number(synth_settle_time(), 30);
    set_number(synth_re_settle_time(), 31);
    set_flag(eeprom_size(), false);
    set_text(product_id_code(), "61090123");
    set_text(serial_no(), "12345678");
    set_number(tx_band(), 9);
    set_number(rx_band(), 9);
}

void fill_enhanced_channel_references() {
    using namespace enhanced;
    // Has to come first: it writes the common reference and the frequencies that the lines below
    // replace.
    fill_enhanced_customisation();
    set_number(synth_ref_division(), 0);
    set_choice(reference_frequency(), 4);  // "Variable"
    for (int i = 0; i < CHANNEL_COUNT; ++i) {
        const int ref = i % 4;  // 12.5, 10, 6.25 and 5 kHz
        channel_ref_freq().choice_table().indexes[i] = static_cast<uint16_t>(ref);
        // Every frequency is a whole multiple of its channel's step. Channel 5 has ref 1 and step
        // 10000, so it sends on 440000000 + 5 * 40 * 10000 = 442000000 and receives on 430000000 +
        // 5 * 20 * 10000 = 431000000.
        const uint32_t step = ref == 0 ? 12500 : ref == 1 ? 10000 : ref == 2 ? 6250 : 5000;
        tx_frequencies().freq_table().freqs[i] = 440000000 + static_cast<uint32_t>(i) * 40 * step;
        rx_frequencies().freq_table().freqs[i] = 430000000 + static_cast<uint32_t>(i) * 20 * step;
    }
}

void fill_standard_customisation() {
    using namespace standard;
    enhanced::order_code().text().assign("01.H1500.SAHAH0.00.00");
    enhanced::hardware_type().choice().set_index(5);
    enhanced::eeprom_size().flag().value = 0;  // what a Standard package has
    enhanced::radio_type().choice().set_index(1);
    set_number(synth_ref_division(), 768);
    enhanced::reference_frequency().choice().set_index(0);
    enhanced::tcxo_frequency().choice().set_index(0);
    fill_channels(146012500, 500000, 0);
    // With duplex 0 fill_channels() writes the same frequency for both directions; this sets
    // receive 1 MHz apart, still a multiple of 12500.
    for (int i = 0; i < CHANNEL_COUNT; ++i) rx_frequencies().freq_table().freqs[i] += 1000000;
    set_choice(status_digits(), 2);
    set_text(individual_identity(), "24681357");
    set_text(remote_reset_identity(), "1357");
    set_text(send_sequence(), "12345VV");
    set_text(alarm_sequence(), "9876543210ABCDE");
    set_text(call_acknowledge_sequence(), "1F2");
    set_text(remote_reset_acknowledge(), "1234567890123456VV");
    set_text(ptt_press_sequence(), "55");
    set_flag(ptt_sequence_required(), true);
    set_choice(selcall_tone_system(), 5);
    // Some rows share a name with an Enhanced row but hold another kind of value: this duration is
    // a choice here and a number there, tx_inhibit a flag here and a choice there. Lines cannot
    // simply be copied between the two fills.
    set_choice(encode_tone_duration(), 3);
    set_choice(link_establishment_time(), 1);
    set_number(switch_on_status_digits(), 0x42);
    set_flag(extended_tone_enable(), true);
    set_number(noise_threshold(), 17);
    set_number(tone_threshold(), 71);
    set_flag(acknowledge_ind_call(), true);
    set_flag(acknowledge_remote_reset(), true);
    set_flag(ctcss_fitted(), true);
    set_flag(selcall_fitted(), true);
    set_flag(dtmf_fitted(), false);
    set_flag(reverse_tone_burst(), true);
    set_flag(economiser_fitted(), true);
    set_choice(alarm_type(), 2);
    set_flag(open_channel_with_send(), true);
    set_flag(open_channel_with_ptt(), true);
    set_flag(open_channel_at_switch_on(), true);
    set_flag(rx_lockout(), true);
    set_number(current_channel(), 4);
    set_flag(auto_tx_power_reduction(), true);
    set_flag(tx_power_save(), true);
    set_choice(transmission_time_limit(), 3);
    set_flag(tx_inhibit(), true);
    set_number(economiser_live_time(), 8);
    set_number(economiser_dead_time(), 12);
    set_flag(call_alerts(), true);
    set_flag(open_display(), true);
    set_flag(busy_display(), false);
    set_flag(key_beeps(), true);
    set_flag(backlite_on_ptt(), false);
    set_flag(backlite_on_keypress(), false);
    set_flag(external_display(), true);
    set_choice(customisation(), 1);
    set_number(synth_settle_time(), 50);
    set_number(synth_re_settle_time(), 51);
    set_text(product_id_code(), "511234");
    set_text(serial_no(), "87654321");
    set_number(tx_band(), 3);
    set_number(rx_band(), 3);
}

namespace {

// Visitor over the row's value, a variant of pointers: it copies what the pointer refers to, so
// the result no longer follows the row. A row without a value gives an empty copy. A new kind of
// value in ParamDef needs its place in ValueCopy too.
struct Copier {
    ValueCopy operator()(std::monostate) const { return {}; }
    template <class V>
    ValueCopy operator()(const V* value) const { return ValueCopy{*value}; }
};

}  // namespace

ValueCopy copy_value(const ParamDef& def) { return std::visit(Copier{}, def.value); }

}  // namespace quillon::test
