// The Standard table: the parameters of a Standard set as its EEPROM layout holds them.
// It serves the Standard image, Standard-format data files and the Standard-only fields.
#pragma once

#include "params/param_def.h"

namespace quillon::standard {

// Has to equal the number of accessors declared below: 6 headings and 60 parameters make 66.
inline constexpr size_t ROW_COUNT = 66;

// The rows in table order.
ParamTable table();

// The rows by name, in table order.
const ParamDef& heading_channel_frequencies();
const ParamDef& heading_ch_transmit_receive();
const ParamDef& heading_ctcss_tones();
const ParamDef& heading_ch_encode_decode();
const ParamDef& heading_vco_offsets();
const ParamDef& heading_ch_tx_rx();
const ParamDef& order_code();
const ParamDef& reference_frequency();
const ParamDef& tcxo_frequency();
const ParamDef& rx_frequencies();
const ParamDef& tx_frequencies();
const ParamDef& ctcss_decode_tones();
const ParamDef& ctcss_encode_tones();
const ParamDef& rx_vco_offset();
const ParamDef& tx_vco_offset();
const ParamDef& individual_identity();
const ParamDef& remote_reset_identity();
// Wider than the alarm, call acknowledge and PTT sequences (18 characters against 16), because
// status digits can follow the tone digits.
const ParamDef& send_sequence();
const ParamDef& alarm_sequence();
const ParamDef& call_acknowledge_sequence();
const ParamDef& remote_reset_acknowledge();
const ParamDef& ptt_press_sequence();
const ParamDef& ptt_sequence_required();
const ParamDef& selcall_tone_system();
const ParamDef& encode_tone_duration();
const ParamDef& link_establishment_time();
// Held as a number from 0 to 255, where the Enhanced row holds text: 0x1F here is "  1F" there.
const ParamDef& switch_on_status_digits();
const ParamDef& status_digits();
const ParamDef& extended_tone_enable();
const ParamDef& noise_threshold();
const ParamDef& tone_threshold();
const ParamDef& acknowledge_ind_call();
const ParamDef& acknowledge_remote_reset();
const ParamDef& ctcss_fitted();
const ParamDef& selcall_fitted();
const ParamDef& dtmf_fitted();
const ParamDef& reverse_tone_burst();
const ParamDef& economiser_fitted();
const ParamDef& alarm_type();
const ParamDef& open_channel_with_send();
const ParamDef& open_channel_with_ptt();
const ParamDef& open_channel_at_switch_on();
const ParamDef& rx_lockout();
const ParamDef& no_of_channels();
const ParamDef& current_channel();
const ParamDef& synth_ref_division();
// Paired with enhanced::tx_on_low_battery when a set is converted, and the value crosses without
// inversion.
const ParamDef& auto_tx_power_reduction();
const ParamDef& tx_power_save();
const ParamDef& transmission_time_limit();
const ParamDef& tx_inhibit();
const ParamDef& economiser_live_time();
const ParamDef& economiser_dead_time();
const ParamDef& call_alerts();
const ParamDef& open_display();
const ParamDef& busy_display();
const ParamDef& key_beeps();
// Together with backlite_on_keypress this makes one Enhanced choice: keypress counts 1 and PTT
// counts 2, so both set give index 3.
const ParamDef& backlite_on_ptt();
const ParamDef& backlite_on_keypress();
const ParamDef& external_display();
const ParamDef& customisation();
const ParamDef& synth_settle_time();
const ParamDef& synth_re_settle_time();
// Characters 3 to 5, counted from 0, repeat the package of the order code. Conversion to Enhanced
// takes the package from here and not from order_code(), so the two have to agree.
const ParamDef& product_id_code();
const ParamDef& serial_no();
const ParamDef& tx_band();
const ParamDef& rx_band();

}  // namespace quillon::standard
