#include "fields/page_layouts.h"

#include <span>

#include "fields/channel_columns.h"
#include "fields/field_display.h"
#include "fields/field_editors.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "planning/field_rules.h"
#include "planning/package_tests.h"
#include "planning/selcall_rules.h"
#include "planning/synth_planning.h"
#include "radio/eeprom_page.h"

namespace quillon {

namespace {

namespace E = enhanced;
namespace S = standard;

// Rows: parameter, window, label column, value column, row, prev, next, display, edit,
// condition, after-edit. Fields that share a place are told apart by their conditions.

std::span<const FieldDef> channel_data_fields() {
    constexpr int16_t W = PAGE_CHANNEL_DATA;
    static const FieldDef fields[] = {
        {&E::hardware_type(), W, 5, 20, 2, 19, 2, show_choice, edit_choice, nullptr, hardware_type_changed},
        {&E::order_code(), W, 5, 20, 3, 1, 3, show_text, edit_code_text, nullptr, apply_order_code},
        {&E::serial_no(), W, 5, 20, 4, 2, 12, show_text, no_edit, nullptr, nullptr},
        {&E::heading_ch_transmit_receive(), W, 5, 0, 6, 3, 12, show_heading, nullptr, nullptr, nullptr},
        {&E::heading_ctcss(), W, 36, 0, 6, 3, 12, show_heading, nullptr, PackageHasCtcss, nullptr},
        {&E::heading_selcall(), W, 46, 0, 6, 3, 12, show_heading, nullptr, IsEnhancedSelcallPackage, nullptr},
        {&E::heading_disp(), W, 9, 0, 6, 3, 12, show_heading, nullptr, IsEnhancedPackage, nullptr},
        {&E::heading_no_freqs_freqs(), W, 5, 0, 7, 3, 12, show_heading, nullptr, nullptr, nullptr},
        {&E::heading_ctcss_tx_rx(), W, 36, 0, 7, 3, 12, show_heading, nullptr, PackageHasCtcss, nullptr},
        {&E::heading_selcall_enc_dec_dig(), W, 46, 0, 7, 3, 12, show_heading, nullptr, IsEnhancedSelcallPackage, nullptr},
        {&E::heading_disp_no(), W, 8, 0, 7, 3, 12, show_heading, nullptr, IsEnhancedPackage, nullptr},
        {&E::channel_number(), W, 5, 9, 8, 3, 13, show_hex_column, edit_channel_number, IsEnhancedPackage, nullptr},
        {&E::tx_frequencies(), W, 5, 13, 8, 12, 14, show_freq_column, edit_freq_column, nullptr, frequencies_changed},
        {&E::rx_frequencies(), W, 5, 23, 8, 13, 15, show_freq_column, edit_freq_column, nullptr, frequencies_changed},
        {&E::ctcss_encode_tones(), W, 36, 36, 8, 14, 16, show_tone_column, edit_tone_column, PackageHasCtcss, tones_changed},
        {&E::ctcss_decode_tones(), W, 39, 39, 8, 15, 17, show_tone_column, edit_tone_column, PackageHasCtcss, tones_changed},
        {&E::selcall_used_1(), W, 46, 46, 8, 16, 18, show_flag_column, edit_flag_column, IsEnhancedSelcallPackage, nullptr},
        {&E::selcall_used_2(), W, 50, 50, 8, 17, 19, show_flag_column, edit_flag_column, IsEnhancedSelcallPackage, nullptr},
        {&E::channel_digits(), W, 48, 54, 8, 18, 1, show_hex_column, edit_channel_digits, IsEnhancedSelcallPackage, nullptr},
        FieldDef{},
    };
    return fields;
}

std::span<const FieldDef> selcall_system_fields() {
    constexpr int16_t W = PAGE_SELCALL_SYSTEM;
    static const FieldDef fields[] = {
        {&E::heading_system_1_system_2(), W, 35, 35, 3, 22, 2, show_heading, nullptr, SequencesUseSecondSystem, nullptr},
        {&E::selcall_tone_system(), W, 8, 32, 4, 22, 3, show_choice, edit_choice, IsEnhancedPackage, enhanced_tone_system_changed},
        {&S::selcall_tone_system(), W, 8, 32, 4, 2, 4, show_choice, edit_choice, IsStandardPackage, standard_tone_system_changed},
        {&E::selcall_tone_system_2(), W, 27, 44, 4, 3, 5, show_choice, edit_choice, SequencesUseSecondSystem, enhanced_tone_system_changed},
        {&E::encode_tone_duration(), W, 8, 40, 5, 4, 6, show_number, edit_number, nullptr, nullptr},
        {&E::encode_tone_duration_2(), W, 28, 52, 5, 5, 7, show_number, edit_number, SequencesUseSecondSystem, nullptr},
        {&E::extended_tones(), W, 8, 40, 7, 6, 8, show_flag, edit_flag, nullptr, nullptr},
        {&E::extended_tones_2(), W, 22, 52, 7, 7, 9, show_flag, edit_flag, SequencesUseSecondSystem, nullptr},
        {&E::repeat_tone(), W, 8, 42, 8, 8, 10, show_number, edit_number, IsEnhancedSelcallPackage, special_tones_changed},
        {&E::repeat_tone_2(), W, 19, 54, 8, 9, 11, show_number, edit_number, SequencesUseSecondSystem, special_tones_changed},
        {&E::group_tone(), W, 8, 42, 10, 10, 12, show_number, edit_number, IsEnhancedSelcallPackage, special_tones_changed},
        {&E::group_tone_2(), W, 18, 54, 10, 11, 13, show_number, edit_number, FieldNeverShown, special_tones_changed},
        {&E::reset_tone(), W, 8, 42, 11, 12, 14, show_number, edit_number, IsEnhancedSelcallPackage, special_tones_changed},
        {&E::reset_tone_2(), W, 18, 54, 11, 13, 15, show_number, edit_number, FieldNeverShown, special_tones_changed},
        {&S::link_establishment_time(), W, 8, 37, 13, 14, 16, show_choice, edit_choice, IsStandardPackage, nullptr},
        {&E::link_establishment_time(), W, 8, 40, 13, 15, 17, show_number, edit_number, IsEnhancedPackage, economiser_timing_changed},
        {&E::dual_system_switch_point(), W, 8, 41, 15, 16, 18, show_number, edit_number, FieldNeverShown, nullptr},
        {&E::message_digits_used(), W, 8, 40, 16, 17, 19, show_flag, edit_flag, FieldNeverShown, nullptr},
        {&E::noise_threshold(), W, 8, 41, 17, 18, 20, show_number, edit_number, FieldNeverShown, nullptr},
        {&E::noise_threshold_2(), W, 23, 53, 17, 19, 21, show_number, edit_number, FieldNeverShown, nullptr},
        {&E::tone_threshold(), W, 8, 41, 18, 20, 22, show_number, edit_number, FieldNeverShown, nullptr},
        {&E::tone_threshold_2(), W, 22, 53, 18, 21, 2, show_number, edit_number, FieldNeverShown, nullptr},
        FieldDef{},
    };
    return fields;
}

std::span<const FieldDef> selcall_sequences_fields() {
    constexpr int16_t W = PAGE_SELCALL_SEQUENCES;
    static const FieldDef fields[] = {
        {&E::individual_identity(), W, 5, 32, 3, 19, 2, show_text, edit_selcall, ShowEnhancedIdentities, enhanced_identity_changed},
        {&E::remote_reset_identity(), W, 5, 32, 4, 1, 3, show_text, edit_selcall, ShowEnhancedIdentities, enhanced_identity_changed},
        {&E::group_call_identity(), W, 5, 32, 5, 2, 4, show_text, edit_selcall, ShowEnhancedIdentities, enhanced_identity_changed},
        {&E::group_reset_identity(), W, 5, 32, 6, 3, 5, show_text, edit_selcall, ShowEnhancedIdentities, enhanced_identity_changed},
        {&E::decode_lengths(), W, 55, 53, 3, 4, 6, show_list_column, nullptr, FieldNeverShown, nullptr},
        {&E::send_sequence(), W, 5, 32, 8, 5, 7, show_text, edit_selcall, IsEnhancedPackage, enhanced_sequence_changed},
        {&E::alarm_sequence(), W, 5, 32, 9, 6, 8, show_text, edit_selcall, IsEnhancedPackage, enhanced_sequence_changed},
        {&E::call_acknowledge_sequence(), W, 5, 32, 10, 7, 9, show_text, edit_selcall, IsEnhancedPackage, enhanced_sequence_changed},
        {&E::remote_reset_acknowledge(), W, 5, 32, 12, 8, 10, show_text, edit_selcall, IsEnhancedPackage, enhanced_sequence_changed},
        {&E::ptt_press_sequence(), W, 5, 32, 13, 9, 11, show_text, edit_selcall, IsEnhancedPackage, enhanced_sequence_changed},
        {&E::ptt_release_sequence(), W, 5, 32, 14, 10, 12, show_text, edit_selcall, IsEnhancedPackage, enhanced_sequence_changed},
        {&S::individual_identity(), W, 5, 35, 3, 11, 13, show_text, edit_selcall, ShowStandardIdentities, standard_selcall_changed},
        {&S::remote_reset_identity(), W, 5, 35, 4, 12, 14, show_text, edit_selcall, ShowStandardIdentities, standard_selcall_changed},
        {&S::send_sequence(), W, 5, 35, 8, 13, 15, show_text, edit_selcall, IsStandardSelcallPackage, standard_selcall_changed},
        {&S::alarm_sequence(), W, 5, 35, 9, 14, 16, show_text, edit_selcall, ShowStandardAlarmSequence, standard_selcall_changed},
        {&S::call_acknowledge_sequence(), W, 5, 35, 10, 15, 17, show_text, edit_selcall, ShowStandardIdentities, standard_selcall_changed},
        {&S::remote_reset_acknowledge(), W, 5, 35, 12, 16, 18, show_text, edit_selcall, ShowStandardIdentities, standard_selcall_changed},
        {&S::ptt_press_sequence(), W, 5, 35, 13, 17, 19, show_text, edit_selcall, IsStandardSelcallPackage, standard_selcall_changed},
        {&E::encode_sequence_used(), W, 13, 42, 16, 18, 1, show_number, edit_number, FieldNeverShown, nullptr},
        FieldDef{},
    };
    return fields;
}

std::span<const FieldDef> file_page_fields() {
    constexpr int16_t W = PAGE_FILE;
    static const FieldDef fields[] = {
        {&E::filename(), W, 5, 21, 8, 4, 2, show_text, edit_filename, nullptr, nullptr},
        {&E::customer_name(), W, 5, 21, 2, 1, 3, show_text, edit_free_text, nullptr, nullptr},
        {&E::order_number(), W, 5, 21, 3, 2, 4, show_text, edit_free_text, nullptr, nullptr},
        {&E::order_code(), W, 5, 21, 5, 3, 1, show_text, nullptr, nullptr, nullptr},
        FieldDef{},
    };
    return fields;
}

std::span<const FieldDef> transceiver_options_fields() {
    constexpr int16_t W = PAGE_TRANSCEIVER_OPTIONS;
    static const FieldDef fields[] = {
        {&E::selcall_fitted(), W, 13, 43, 2, 12, 2, show_flag, edit_flag, FieldNeverShown, options_fitted_changed},
        {&E::french_system_enabled(), W, 13, 43, 3, 1, 3, show_flag, nullptr, FrenchSystemShown, nullptr},
        {&E::dual_toneset_decode_enabled(), W, 13, 43, 4, 2, 4, show_flag, edit_flag, FieldNeverShown, nullptr},
        {&E::ctcss_fitted(), W, 13, 43, 6, 3, 5, show_flag, edit_flag, FieldNeverShown, options_fitted_changed},
        {&E::reverse_tone_burst(), W, 13, 43, 7, 4, 6, show_flag, edit_flag, PackageHasCtcss, nullptr},
        {&E::dtmf_fitted(), W, 13, 43, 8, 5, 7, show_flag, edit_flag, FieldNeverShown, options_fitted_changed},
        {&E::economiser_fitted(), W, 13, 43, 9, 6, 8, show_flag, edit_flag, IsEnhancedPackage, options_fitted_changed},
        {&E::transmission_timer(), W, 13, 43, 11, 7, 9, show_number, edit_number, nullptr, nullptr},
        {&E::release_timer(), W, 13, 43, 12, 8, 10, show_number, edit_number, IsEnhancedPackage, nullptr},
        {&E::transmission_warning(), W, 13, 43, 13, 9, 11, show_number, edit_number, IsEnhancedPackage, nullptr},
        {&E::rx_lockout(), W, 13, 43, 15, 10, 12, show_flag, edit_rx_lockout, nullptr, nullptr},
        {&E::tx_inhibit(), W, 13, 31, 16, 11, 1, show_choice, edit_tx_inhibit, nullptr, nullptr},
        FieldDef{},
    };
    return fields;
}

std::span<const FieldDef> selcall_options_fields() {
    constexpr int16_t W = PAGE_SELCALL_OPTIONS;
    static const FieldDef fields[] = {
        {&E::alarm_type(), W, 13, 35, 2, 15, 2, show_choice, nullptr, nullptr, nullptr},
        {&E::alarm_channel(), W, 13, 44, 3, 1, 3, show_number, edit_number, IsEnhancedPackage, nullptr},
        {&E::alarm_channel_hold(), W, 13, 43, 4, 2, 4, show_flag, edit_flag, IsEnhancedPackage, nullptr},
        {&E::call_alerts(), W, 13, 33, 6, 3, 5, show_choice, edit_call_alerts, nullptr, nullptr},
        {&E::call_alert_duration(), W, 13, 43, 7, 4, 6, show_number, edit_number, IsEnhancedPackage, nullptr},
        {&E::status_length(), W, 13, 41, 9, 5, 7, show_choice, edit_choice, IsEnhancedPackage, status_digits_changed},
        {&S::status_digits(), W, 13, 42, 9, 6, 8, show_choice, edit_choice, IsStandardPackage, status_digits_changed},
        {&E::switch_on_status_digits(), W, 13, 42, 10, 7, 9, show_text, edit_status_digits, IsEnhancedPackage, nullptr},
        {&S::switch_on_status_digits(), W, 13, 44, 10, 8, 10, show_number, edit_status_byte, IsStandardPackage, nullptr},
        {&E::save_status_digits(), W, 13, 43, 11, 9, 11, show_flag, edit_flag, IsEnhancedPackage, nullptr},
        {&E::message_digit_reflect(), W, 13, 43, 12, 10, 12, show_flag, edit_flag, IsEnhancedPackage, nullptr},
        {&E::open_channel_on_send(), W, 13, 43, 14, 11, 13, show_flag, edit_flag, nullptr, nullptr},
        {&E::open_channel_on_ptt(), W, 13, 43, 15, 12, 14, show_flag, edit_flag, nullptr, nullptr},
        {&E::open_channel_at_switch_on(), W, 13, 43, 16, 13, 15, show_flag, edit_flag, nullptr, nullptr},
        {&E::use_open_channel_symbol(), W, 13, 43, 17, 14, 1, show_flag, edit_flag, nullptr, nullptr},
        FieldDef{},
    };
    return fields;
}

std::span<const FieldDef> advanced_options_fields() {
    constexpr int16_t W = PAGE_ADVANCED_OPTIONS;
    static const FieldDef fields[] = {
        {&E::save_channel(), W, 13, 43, 3, 12, 2, show_flag, edit_flag, IsEnhancedPackage, nullptr},
        {&E::custom_group_repeat(), W, 13, 43, 4, 1, 3, show_flag, edit_flag, FieldNeverShown, nullptr},
        {&E::economiser_live_time(), W, 13, 43, 5, 2, 4, show_number, edit_number, PackageHasEconomiser, nullptr},
        {&E::economiser_dead_time(), W, 13, 43, 6, 3, 5, show_number, edit_number, PackageHasEconomiser, economiser_timing_changed},
        {&E::key_beeps(), W, 13, 43, 8, 4, 6, show_flag, edit_flag, nullptr, nullptr},
        {&E::use_busy_symbol(), W, 13, 43, 9, 5, 7, show_flag, edit_flag, nullptr, nullptr},
        {&E::backlight(), W, 13, 35, 10, 6, 8, show_choice, edit_choice, nullptr, nullptr},
        {&E::low_power(), W, 13, 43, 12, 7, 9, show_flag, edit_flag, nullptr, nullptr},
        {&E::tone_burst_fitted(), W, 13, 43, 14, 8, 10, show_flag, edit_flag, IsEnhancedSelcallPackage, nullptr},
        {&E::tone_burst_1(), W, 13, 40, 15, 9, 11, show_choice, edit_choice, IsEnhancedSelcallPackage, nullptr},
        {&E::tone_burst_2(), W, 13, 40, 16, 10, 12, show_choice, edit_choice, IsEnhancedSelcallPackage, nullptr},
        {&E::tone_burst_3(), W, 13, 40, 17, 11, 1, show_choice, edit_choice, IsEnhancedSelcallPackage, nullptr},
        FieldDef{},
    };
    return fields;
}

std::span<const FieldDef> custom_tone_sets_fields() {
    constexpr int16_t W = PAGE_CUSTOM_TONE_SETS;
    static const FieldDef fields[] = {
        {&E::custom_decode_tones(), W, 4, 4, 3, 2, 2, show_decode_tones, edit_decode_tones, nullptr, nullptr},
        {&E::custom_encode_tones(), W, 37, 37, 3, 1, 1, show_encode_tones, edit_encode_tones, nullptr, nullptr},
        FieldDef{},
    };
    return fields;
}

std::span<const FieldDef> engineering_data_fields() {
    constexpr int16_t W = PAGE_ENGINEERING_DATA;
    static const FieldDef fields[] = {
        {&E::external_inhibit(), W, 13, 43, 2, 13, 2, show_flag, edit_flag, nullptr, nullptr},
        {&E::external_output(), W, 13, 43, 3, 1, 3, show_flag, edit_flag, nullptr, nullptr},
        {&E::customisation(), W, 13, 38, 5, 2, 4, show_choice, edit_choice, nullptr, nullptr},
        {&E::tx_band(), W, 13, 39, 6, 3, 5, show_number, edit_number, nullptr, nullptr},
        {&E::rx_band(), W, 42, 43, 6, 4, 6, show_number, edit_number, nullptr, nullptr},
        {&E::synth_settle_time(), W, 13, 43, 8, 5, 7, show_number, edit_number, nullptr, nullptr},
        {&E::synth_re_settle_time(), W, 13, 43, 9, 6, 8, show_number, edit_number, nullptr, nullptr},
        {&E::eeprom_size(), W, 13, 40, 11, 7, 9, show_flag, edit_flag, nullptr, nullptr},
        {&E::product_id_code(), W, 13, 38, 12, 8, 10, show_text, edit_code_text, nullptr, nullptr},
        {&E::synth_ref_division(), W, 13, 42, 14, 9, 11, show_number, edit_number, nullptr, nullptr},
        {&E::reference_frequency(), W, 13, 38, 15, 10, 12, show_choice, edit_choice, nullptr, update_synth_ref_division},
        {&E::tcxo_frequency(), W, 13, 39, 16, 11, 13, show_choice, edit_choice, nullptr, update_synth_ref_division},
        {&E::radio_type(), W, 13, 39, 17, 12, 1, show_choice, edit_choice, nullptr, nullptr},
        FieldDef{},
    };
    return fields;
}

// The page draws itself: its one field's editor is the whole page.
std::span<const FieldDef> eeprom_page_fields() {
    static const FieldDef fields[] = {
        {nullptr, PAGE_EEPROM, 5, 29, 5, 1, 1, show_nothing, edit_eeprom_page, nullptr, nullptr},
        FieldDef{},
    };
    return fields;
}

FieldList listed(std::span<const FieldDef> fields) {
    return FieldList{fields.data(), static_cast<int16_t>(fields.size() - 1)};
}

constexpr FieldDef no_fields[] = {FieldDef{}};

}  // namespace

FieldList page_fields(PageId page) {
    switch (page) {
    case PAGE_CHANNEL_DATA: return listed(channel_data_fields());
    case PAGE_SELCALL_SYSTEM: return listed(selcall_system_fields());
    case PAGE_SELCALL_SEQUENCES: return listed(selcall_sequences_fields());
    case PAGE_FILE: return listed(file_page_fields());
    case PAGE_TRANSCEIVER_OPTIONS: return listed(transceiver_options_fields());
    case PAGE_SELCALL_OPTIONS: return listed(selcall_options_fields());
    case PAGE_ADVANCED_OPTIONS: return listed(advanced_options_fields());
    case PAGE_CUSTOM_TONE_SETS: return listed(custom_tone_sets_fields());
    case PAGE_ENGINEERING_DATA: return listed(engineering_data_fields());
    case PAGE_EEPROM: return listed(eeprom_page_fields());
    default: return FieldList{no_fields, 0};
    }
}

void install_page_layouts() {
    install_page_fields(PageFieldTables{
        .fields = page_fields,
        .title_label = [] { return IsStandardPackage() ? " Standard " : " Enhanced "; },
    });
    install_channel_page(channel_column_ops());
}

}  // namespace quillon
