// The Enhanced table: the working set that the pages edit, the rows of the current
// data-file format and of the Enhanced EEPROM layout.
#pragma once

#include "params/param_def.h"

namespace quillon::enhanced {

// One row for each accessor below, from heading_ch_transmit_receive() at position 0 to rx_band()
// at position 121. Adding or removing a row must change this number too, and it shifts the
// position of each row after it.
inline constexpr size_t ROW_COUNT = 122;

// The rows in table order.
ParamTable table();

// The rows by name, in table order. Names are the labels; "_2" names the second tone
// system's row of a pair, selcall_used_1 and _2 are parameters 124 and 125, the "_flag"
// rows are the flags beside the lists of the same label, and tx_band / rx_band are
// "TX/RX Band" and its "/" partner.
const ParamDef& heading_ch_transmit_receive();
// The table opens with eleven heading rows, at positions 0 to 10, and they count towards ROW_COUNT
// like the rest. A walk by position meets them first, so order_code() is at position 11.
const ParamDef& heading_no_freqs_freqs();
const ParamDef& heading_ctcss();
const ParamDef& heading_ctcss_tx_rx();
const ParamDef& heading_selcall();
const ParamDef& heading_selcall_enc_dec_dig();
const ParamDef& heading_vco();
const ParamDef& heading_vco_tx_rx();
const ParamDef& heading_system_1_system_2();
const ParamDef& heading_disp();
const ParamDef& heading_disp_no();
// The const on these references covers the definition, not the value behind it: the readers in
// file_codecs.cpp take a const ParamDef& and still store through it. Whoever holds one of these
// references can therefore change the working set.
const ParamDef& order_code();
const ParamDef& customer_name();
const ParamDef& order_number();
const ParamDef& filename();
const ParamDef& reference_frequency();
const ParamDef& tcxo_frequency();
const ParamDef& second_oscillator_inject();
const ParamDef& tx_frequencies();
const ParamDef& rx_frequencies();
const ParamDef& ctcss_encode_tones();
const ParamDef& ctcss_decode_tones();
const ParamDef& tx_vco_offset();
const ParamDef& rx_vco_offset();
const ParamDef& ctcss_used();
// 124 and 125 are parameter numbers, not positions: the table ends at position 121, and these two
// rows sit at 25 and 26. One kind of number can't stand in for the other.
const ParamDef& selcall_used_1();
const ParamDef& selcall_used_2();
const ParamDef& channel_number();
const ParamDef& channel_digits();
const ParamDef& save_channel();
// A separate row from reference_frequency(), which is at position 15 while this one is at 30.
const ParamDef& channel_ref_freq();
const ParamDef& selcall_tone_system();
// A second tone system's row directly follows its partner, so its position is the partner's plus
// one. Rows such as decode_lengths() have no partner, so a fixed step of two through this part of
// the table would go astray.
const ParamDef& selcall_tone_system_2();
const ParamDef& noise_threshold();
const ParamDef& noise_threshold_2();
const ParamDef& tone_threshold();
const ParamDef& tone_threshold_2();
const ParamDef& decode_lengths();
const ParamDef& individual_identity();
const ParamDef& remote_reset_identity();
const ParamDef& group_call_identity();
const ParamDef& group_reset_identity();
const ParamDef& external_inhibit();
const ParamDef& external_output();
// This flag stands ten rows ahead of its list, custom_decode_tones(), at positions 44 and 54,
// while custom_encode_tones_flag() comes directly after its list.
const ParamDef& custom_decode_tones_flag();
const ParamDef& custom_group_repeat();
const ParamDef& french_system_enabled();
const ParamDef& dual_system_switch_point();
const ParamDef& group_tone();
const ParamDef& group_tone_2();
const ParamDef& repeat_tone();
const ParamDef& repeat_tone_2();
const ParamDef& reset_tone();
const ParamDef& reset_tone_2();
const ParamDef& custom_decode_tones();
const ParamDef& send_sequence();
const ParamDef& alarm_sequence();
const ParamDef& call_acknowledge_sequence();
const ParamDef& remote_reset_acknowledge();
const ParamDef& ptt_press_sequence();
const ParamDef& ptt_release_sequence();
const ParamDef& encode_tone_duration();
const ParamDef& encode_tone_duration_2();
const ParamDef& link_establishment_time();
const ParamDef& extended_tones();
const ParamDef& extended_tones_2();
const ParamDef& custom_encode_tones();
const ParamDef& custom_encode_tones_flag();
const ParamDef& encode_sequence_used();
const ParamDef& switch_on_status_digits();
const ParamDef& status_length();
const ParamDef& save_status_digits();
const ParamDef& message_digits_used();
const ParamDef& dual_toneset_decode_enabled();
const ParamDef& selcall_fitted();
const ParamDef& ctcss_fitted();
const ParamDef& reverse_tone_burst();
const ParamDef& dtmf_fitted();
const ParamDef& economiser_fitted();
const ParamDef& customisation();
const ParamDef& alarm_type();
const ParamDef& alarm_channel();
const ParamDef& alarm_channel_hold();
const ParamDef& open_channel_conditions();
const ParamDef& open_channel_on_send();
const ParamDef& open_channel_on_ptt();
const ParamDef& open_channel_at_switch_on();
const ParamDef& open_channel_on_individual_call();
const ParamDef& open_channel_on_group_call();
const ParamDef& rx_lockout();
const ParamDef& no_of_channels();
const ParamDef& current_channel();
const ParamDef& synth_ref_division();
const ParamDef& tx_on_low_battery();
const ParamDef& low_power();
const ParamDef& transmission_timer();
const ParamDef& release_timer();
const ParamDef& transmission_warning();
const ParamDef& tx_inhibit();
const ParamDef& economiser_live_time();
const ParamDef& economiser_dead_time();
const ParamDef& call_alert_duration();
const ParamDef& tone_burst_fitted();
const ParamDef& tone_burst_1();
// Here the suffix is a place in a run from 1 to 3, not a second tone system's partner to a row
// without a suffix.
const ParamDef& tone_burst_2();
const ParamDef& tone_burst_3();
const ParamDef& message_digit_reflect();
const ParamDef& use_open_channel_symbol();
const ParamDef& use_busy_symbol();
const ParamDef& key_beeps();
const ParamDef& backlight();
const ParamDef& external_display();
const ParamDef& call_alerts();
const ParamDef& synth_settle_time();
const ParamDef& synth_re_settle_time();
const ParamDef& eeprom_size();
const ParamDef& radio_type();
const ParamDef& hardware_type();
const ParamDef& product_id_code();
const ParamDef& serial_no();
const ParamDef& tx_band();
const ParamDef& rx_band();

}  // namespace quillon::enhanced
