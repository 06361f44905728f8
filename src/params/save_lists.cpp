/*
 * Fixes the order in which the parameters of each format are stored, apart from the order of the
 * rows in their tables. Both lists hold pointers to the table rows themselves, so an entry leads
 * straight to the row's codec, EEPROM operation and live value. find_file_entry searches such a
 * list by parameter number from a given position, which is why the place of an entry matters as
 * well as its presence. The Standard list also borrows rows of the Enhanced table, and values read
 * through those are the same ones the Enhanced side sees.
 */
#include "params/save_lists.h"

#include <array>

#include "params/enhanced_table.h"
#include "params/standard_table.h"

namespace quillon {

// The lists are built on first use, so that no order of static initialisation can see
// them empty.

// Entries that share a parameter number stand next to each other, system 1 first: the
// data-file reader tells them apart by position. "Channel ref freq" comes before the
// channel flags because its encoding rewrites their whole byte.
SaveList enhanced_save_list() {
    // Positions count from 0. Two neighbours with one number are told apart by where the search
    // starts: if the entries at 20 and 21 shared a number, a search from 0 would give 20 and the
    // next, from 21, would give 21. A new entry must therefore not split or swap such a pair.
    // "Channel ref freq" is at 9 with the two VCO offset rows right behind it at 10 and 11; moved
    // after them, it would wipe the flags they had just put into the byte.
    static const std::array entries = {
        &enhanced::order_code(), &enhanced::customer_name(), &enhanced::hardware_type(),
        &enhanced::order_number(), &enhanced::filename(), &enhanced::synth_ref_division(),
        &enhanced::reference_frequency(), &enhanced::tcxo_frequency(),
        &enhanced::no_of_channels(), &enhanced::channel_ref_freq(), &enhanced::tx_vco_offset(),
        &enhanced::rx_vco_offset(), &enhanced::french_system_enabled(), &enhanced::tx_band(),
        &enhanced::rx_band(), &enhanced::tx_frequencies(), &enhanced::rx_frequencies(),
        &enhanced::ctcss_encode_tones(), &enhanced::ctcss_decode_tones(),
        // rows 24 to 29
        &enhanced::ctcss_used(), &enhanced::selcall_used_1(), &enhanced::selcall_used_2(),
        &enhanced::channel_number(), &enhanced::channel_digits(), &enhanced::save_channel(),
        // rows 31 to 45
        &enhanced::selcall_tone_system(), &enhanced::selcall_tone_system_2(),
        &enhanced::noise_threshold(), &enhanced::noise_threshold_2(), &enhanced::tone_threshold(),
        &enhanced::tone_threshold_2(), &enhanced::decode_lengths(),
        &enhanced::individual_identity(), &enhanced::remote_reset_identity(),
        &enhanced::group_call_identity(), &enhanced::group_reset_identity(),
        &enhanced::external_inhibit(), &enhanced::external_output(),
        &enhanced::custom_decode_tones_flag(), &enhanced::custom_group_repeat(),
        // rows 47 to 82
        &enhanced::dual_system_switch_point(), &enhanced::group_tone(), &enhanced::group_tone_2(),
        &enhanced::repeat_tone(), &enhanced::repeat_tone_2(), &enhanced::reset_tone(),
        &enhanced::reset_tone_2(), &enhanced::custom_decode_tones(), &enhanced::send_sequence(),
        &enhanced::alarm_sequence(), &enhanced::call_acknowledge_sequence(),
        &enhanced::remote_reset_acknowledge(), &enhanced::ptt_press_sequence(),
        &enhanced::ptt_release_sequence(), &enhanced::encode_tone_duration(),
        &enhanced::encode_tone_duration_2(), &enhanced::link_establishment_time(),
        &enhanced::extended_tones(), &enhanced::extended_tones_2(),
        &enhanced::custom_encode_tones(), &enhanced::custom_encode_tones_flag(),
        &enhanced::encode_sequence_used(), &enhanced::switch_on_status_digits(),
        &enhanced::status_length(), &enhanced::save_status_digits(),
        &enhanced::message_digits_used(), &enhanced::dual_toneset_decode_enabled(),
        &enhanced::selcall_fitted(), &enhanced::ctcss_fitted(), &enhanced::reverse_tone_burst(),
        &enhanced::dtmf_fitted(), &enhanced::economiser_fitted(), &enhanced::customisation(),
        &enhanced::alarm_type(), &enhanced::alarm_channel(), &enhanced::alarm_channel_hold(),
        // rows 84 to 89
        &enhanced::open_channel_on_send(), &enhanced::open_channel_on_ptt(),
        &enhanced::open_channel_at_switch_on(), &enhanced::open_channel_on_individual_call(),
        &enhanced::open_channel_on_group_call(), &enhanced::rx_lockout(),
        &enhanced::current_channel(),
        // rows 93 to 102
        &enhanced::tx_on_low_battery(), &enhanced::low_power(), &enhanced::transmission_timer(),
        &enhanced::release_timer(), &enhanced::transmission_warning(), &enhanced::tx_inhibit(),
        &enhanced::economiser_live_time(), &enhanced::economiser_dead_time(),
        &enhanced::call_alert_duration(), &enhanced::tone_burst_fitted(),
        &enhanced::use_open_channel_symbol(), &enhanced::use_busy_symbol(),
        &enhanced::tone_burst_1(), &enhanced::tone_burst_2(), &enhanced::tone_burst_3(),
        &enhanced::external_display(), &enhanced::key_beeps(), &enhanced::backlight(),
        &enhanced::call_alerts(), &enhanced::synth_settle_time(),
        &enhanced::synth_re_settle_time(), &enhanced::eeprom_size(),
        &enhanced::product_id_code(), &enhanced::serial_no(),
        // the headings 0 to 8 write nothing
        &enhanced::heading_ch_transmit_receive(), &enhanced::heading_no_freqs_freqs(),
        &enhanced::heading_ctcss(), &enhanced::heading_ctcss_tx_rx(), &enhanced::heading_selcall(),
        &enhanced::heading_selcall_enc_dec_dig(), &enhanced::heading_vco(),
        &enhanced::heading_vco_tx_rx(), &enhanced::heading_system_1_system_2(),
        // older files do not hold it; the reader clears it for them
        &enhanced::message_digit_reflect(),
    };
    // Catches an entry dropped or added by accident. It only counts: a row listed twice in place
    // of another still passes, so check the entries themselves after an edit. The headings take
    // positions 107 to 115 and the last entry is 116.
    static_assert(std::tuple_size_v<decltype(entries)> == 117);
    // The span doesn't own the entries; it stays valid because the array is static and is never
    // rebuilt.
    return entries;
}

// Here every row taken from the Standard table has a number of its own, so a search from the start
// finds it wherever it stands. The six headings of that table are left out: its 66 rows give 60
// entries, and four Enhanced rows bring the list to 64.
SaveList standard_save_list() {
    // Customer name, order number, filename and the second oscillator row come from the Enhanced
    // table, since the Standard table has no rows for them; the last of these is in this list
    // alone. The order departs from the table in several places: the channel count, row 43, goes
    // before the channel tables, rows 9 to 14, and the status digits, row 27, go before the send
    // sequence and the remote reset acknowledge, whose EEPROM operation deals with status "V"s.
    // Put a new row where its operation needs it, not simply at its table position.
    static const std::array entries = {
        &standard::order_code(), &enhanced::customer_name(), &enhanced::order_number(),
        &enhanced::filename(), &standard::synth_ref_division(), &standard::reference_frequency(),
        &standard::tcxo_frequency(), &enhanced::second_oscillator_inject(),
        &standard::no_of_channels(), &standard::rx_vco_offset(), &standard::tx_vco_offset(),
        &standard::rx_frequencies(), &standard::tx_frequencies(), &standard::ctcss_decode_tones(),
        &standard::ctcss_encode_tones(), &standard::status_digits(),
        // rows 15 to 26
        &standard::individual_identity(), &standard::remote_reset_identity(),
        &standard::send_sequence(), &standard::alarm_sequence(),
        &standard::call_acknowledge_sequence(), &standard::remote_reset_acknowledge(),
        &standard::ptt_press_sequence(), &standard::ptt_sequence_required(),
        &standard::selcall_tone_system(), &standard::encode_tone_duration(),
        &standard::link_establishment_time(), &standard::switch_on_status_digits(),
        // rows 28 to 42
        &standard::extended_tone_enable(), &standard::noise_threshold(),
        &standard::tone_threshold(), &standard::acknowledge_ind_call(),
        &standard::acknowledge_remote_reset(), &standard::ctcss_fitted(),
        &standard::selcall_fitted(), &standard::dtmf_fitted(), &standard::reverse_tone_burst(),
        &standard::economiser_fitted(), &standard::alarm_type(), &standard::open_channel_with_send(),
        &standard::open_channel_with_ptt(), &standard::open_channel_at_switch_on(),
        &standard::rx_lockout(),
        &standard::current_channel(),
        // rows 46 to 65
        &standard::auto_tx_power_reduction(), &standard::tx_power_save(),
        &standard::transmission_time_limit(), &standard::tx_inhibit(),
        &standard::economiser_live_time(), &standard::economiser_dead_time(),
        &standard::call_alerts(), &standard::open_display(), &standard::busy_display(),
        &standard::key_beeps(), &standard::backlite_on_ptt(), &standard::backlite_on_keypress(),
        &standard::external_display(), &standard::customisation(), &standard::synth_settle_time(),
        &standard::synth_re_settle_time(), &standard::product_id_code(), &standard::serial_no(),
        &standard::tx_band(), &standard::rx_band(),
    };
    // Change this number together with the list, and the count given in the header with it. A
    // Standard row missing here would keep its value in memory but would be neither saved nor
    // loaded through this list.
    static_assert(std::tuple_size_v<decltype(entries)> == 64);
    // Callers get read-only pointers to read-only rows, yet can still change the values, because a
    // row's accessors hand out writable records.
    return entries;
}

}  // namespace quillon
