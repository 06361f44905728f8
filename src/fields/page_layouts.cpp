/*
 * Lays out the fields of each page: one table per page gives a field's parameter, its place in the
 * window, its neighbours, and the operations that draw it, edit it, decide whether it applies and
 * follow up an edit. page_fields picks the table for a page, and install_page_layouts hands that
 * function to the page code together with the channel column operations. The tables are
 * function-local statics, built on the first call for their page and kept for the rest of the run,
 * so the pointers handed out stay valid.
 */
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

// Fields that share a place are told apart by their conditions.

std::span<const FieldDef> channel_data_fields() {
    // The display operations write to field.window, so every field of a table carries the W of its
    // own page. The channel columns start on row 8, under headings on rows 6 and 7, and take ten
    // rows. A transmit frequency of nine characters fills columns 13 to 21 and a receive frequency
    // 23 to 31; a tenth character goes to the left, into column 12 or 22. The tone and flag
    // columns have label_col equal to value_col, so channel numbers switched on there would be
    // overwritten by the values.
    constexpr int16_t W = PAGE_CHANNEL_DATA;
    // prev and next are field numbers, counted from 1 in table order. Here the ring is 1, 2, 3, 12
    // to 19 and back to 1: serial_no jumps from 3 to 12 over the headings 4 to 11, and no field in
    // the ring links to a heading. The links are fixed whatever the conditions say, so next = 12
    // stands even where IsEnhancedPackage rules field 12 out. Inserting or removing a row shifts
    // the numbers of the rows after it, and the links to them must follow.
    static const FieldDef fields[] = {
        {.param = &E::hardware_type(), .window = W, .label_col = 5, .value_col = 20, .row = 2, .prev = 19, .next = 2,
         .display = show_choice, .edit = edit_choice, .after_edit = hardware_type_changed},
        {.param = &E::order_code(), .window = W, .label_col = 5, .value_col = 20, .row = 3, .prev = 1, .next = 3,
         .display = show_text, .edit = edit_code_text, .after_edit = apply_order_code},
        {.param = &E::serial_no(), .window = W, .label_col = 5, .value_col = 20, .row = 4, .prev = 2, .next = 12,
         .display = show_text, .edit = no_edit},
        {.param = &E::heading_ch_transmit_receive(), .window = W, .label_col = 5, .value_col = 0, .row = 6, .prev = 3, .next = 12,
         .display = show_heading},
        {.param = &E::heading_ctcss(), .window = W, .label_col = 36, .value_col = 0, .row = 6, .prev = 3, .next = 12,
         .display = show_heading, .condition = PackageHasCtcss},
        {.param = &E::heading_selcall(), .window = W, .label_col = 46, .value_col = 0, .row = 6, .prev = 3, .next = 12,
         .display = show_heading, .condition = IsEnhancedSelcallPackage},
        {.param = &E::heading_disp(), .window = W, .label_col = 9, .value_col = 0, .row = 6, .prev = 3, .next = 12,
         .display = show_heading, .condition = IsEnhancedPackage},
        {.param = &E::heading_no_freqs_freqs(), .window = W, .label_col = 5, .value_col = 0, .row = 7, .prev = 3, .next = 12,
         .display = show_heading},
        {.param = &E::heading_ctcss_tx_rx(), .window = W, .label_col = 36, .value_col = 0, .row = 7, .prev = 3, .next = 12,
         .display = show_heading, .condition = PackageHasCtcss},
        {.param = &E::heading_selcall_enc_dec_dig(), .window = W, .label_col = 46, .value_col = 0, .row = 7, .prev = 3, .next = 12,
         .display = show_heading, .condition = IsEnhancedSelcallPackage},
        {.param = &E::heading_disp_no(), .window = W, .label_col = 8, .value_col = 0, .row = 7, .prev = 3, .next = 12,
         .display = show_heading, .condition = IsEnhancedPackage},
        {.param = &E::channel_number(), .window = W, .label_col = 5, .value_col = 9, .row = 8, .prev = 3, .next = 13,
         .display = show_hex_column, .edit = edit_channel_number, .condition = IsEnhancedPackage},
        {.param = &E::tx_frequencies(), .window = W, .label_col = 5, .value_col = 13, .row = 8, .prev = 12, .next = 14,
         .display = show_freq_column, .edit = edit_freq_column, .after_edit = frequencies_changed},
        {.param = &E::rx_frequencies(), .window = W, .label_col = 5, .value_col = 23, .row = 8, .prev = 13, .next = 15,
         .display = show_freq_column, .edit = edit_freq_column, .after_edit = frequencies_changed},
        {.param = &E::ctcss_encode_tones(), .window = W, .label_col = 36, .value_col = 36, .row = 8, .prev = 14, .next = 16,
         .display = show_tone_column, .edit = edit_tone_column, .condition = PackageHasCtcss, .after_edit = tones_changed},
        {.param = &E::ctcss_decode_tones(), .window = W, .label_col = 39, .value_col = 39, .row = 8, .prev = 15, .next = 17,
         .display = show_tone_column, .edit = edit_tone_column, .condition = PackageHasCtcss, .after_edit = tones_changed},
        {.param = &E::selcall_used_1(), .window = W, .label_col = 46, .value_col = 46, .row = 8, .prev = 16, .next = 18,
         .display = show_flag_column, .edit = edit_flag_column, .condition = IsEnhancedSelcallPackage},
        {.param = &E::selcall_used_2(), .window = W, .label_col = 50, .value_col = 50, .row = 8, .prev = 17, .next = 19,
         .display = show_flag_column, .edit = edit_flag_column, .condition = IsEnhancedSelcallPackage},
        {.param = &E::channel_digits(), .window = W, .label_col = 48, .value_col = 54, .row = 8, .prev = 18, .next = 1,
         .display = show_hex_column, .edit = edit_channel_digits, .condition = IsEnhancedSelcallPackage},
        FieldDef{},
    };
    // The span still includes the empty last row; listed leaves it out of the count.
    return fields;
}

// Where a value has a twin for the second tone system, the twin's value_col is 12 further right,
// as with 40 and 52 for the tone duration. Rows 4 and 13 each hold an enhanced and a standard
// field, so the two conditions of such a pair must exclude each other, or both fields would be
// drawn in one place.
std::span<const FieldDef> selcall_system_fields() {
    constexpr int16_t W = PAGE_SELCALL_SYSTEM;
    // The ring runs from 2 to 22 and back to 2; the heading is field 1 and stands outside it. The
    // rows with FieldNeverShown, which are 12, 14 and 17 to 22, keep their numbers and links, so
    // the ring stays whole and such a field can be brought in by changing its condition alone. The
    // repeat, group and reset tones of both systems share special_tones_changed, and the two
    // enhanced tone systems share enhanced_tone_system_changed, so a change to either rule affects
    // both systems.
    static const FieldDef fields[] = {
        {.param = &E::heading_system_1_system_2(), .window = W, .label_col = 35, .value_col = 35, .row = 3, .prev = 22, .next = 2,
         .display = show_heading, .condition = SequencesUseSecondSystem},
        {.param = &E::selcall_tone_system(), .window = W, .label_col = 8, .value_col = 32, .row = 4, .prev = 22, .next = 3,
         .display = show_choice, .edit = edit_choice, .condition = IsEnhancedPackage, .after_edit = enhanced_tone_system_changed},
        {.param = &S::selcall_tone_system(), .window = W, .label_col = 8, .value_col = 32, .row = 4, .prev = 2, .next = 4,
         .display = show_choice, .edit = edit_choice, .condition = IsStandardPackage, .after_edit = standard_tone_system_changed},
        {.param = &E::selcall_tone_system_2(), .window = W, .label_col = 27, .value_col = 44, .row = 4, .prev = 3, .next = 5,
         .display = show_choice, .edit = edit_choice, .condition = SequencesUseSecondSystem, .after_edit = enhanced_tone_system_changed},
        {.param = &E::encode_tone_duration(), .window = W, .label_col = 8, .value_col = 40, .row = 5, .prev = 4, .next = 6,
         .display = show_number, .edit = edit_number},
        {.param = &E::encode_tone_duration_2(), .window = W, .label_col = 28, .value_col = 52, .row = 5, .prev = 5, .next = 7,
         .display = show_number, .edit = edit_number, .condition = SequencesUseSecondSystem},
        {.param = &E::extended_tones(), .window = W, .label_col = 8, .value_col = 40, .row = 7, .prev = 6, .next = 8,
         .display = show_flag, .edit = edit_flag},
        {.param = &E::extended_tones_2(), .window = W, .label_col = 22, .value_col = 52, .row = 7, .prev = 7, .next = 9,
         .display = show_flag, .edit = edit_flag, .condition = SequencesUseSecondSystem},
        {.param = &E::repeat_tone(), .window = W, .label_col = 8, .value_col = 42, .row = 8, .prev = 8, .next = 10,
         .display = show_number, .edit = edit_number, .condition = IsEnhancedSelcallPackage, .after_edit = special_tones_changed},
        {.param = &E::repeat_tone_2(), .window = W, .label_col = 19, .value_col = 54, .row = 8, .prev = 9, .next = 11,
         .display = show_number, .edit = edit_number, .condition = SequencesUseSecondSystem, .after_edit = special_tones_changed},
        {.param = &E::group_tone(), .window = W, .label_col = 8, .value_col = 42, .row = 10, .prev = 10, .next = 12,
         .display = show_number, .edit = edit_number, .condition = IsEnhancedSelcallPackage, .after_edit = special_tones_changed},
        {.param = &E::group_tone_2(), .window = W, .label_col = 18, .value_col = 54, .row = 10, .prev = 11, .next = 13,
         .display = show_number, .edit = edit_number, .condition = FieldNeverShown, .after_edit = special_tones_changed},
        {.param = &E::reset_tone(), .window = W, .label_col = 8, .value_col = 42, .row = 11, .prev = 12, .next = 14,
         .display = show_number, .edit = edit_number, .condition = IsEnhancedSelcallPackage, .after_edit = special_tones_changed},
        {.param = &E::reset_tone_2(), .window = W, .label_col = 18, .value_col = 54, .row = 11, .prev = 13, .next = 15,
         .display = show_number, .edit = edit_number, .condition = FieldNeverShown, .after_edit = special_tones_changed},
        {.param = &S::link_establishment_time(), .window = W, .label_col = 8, .value_col = 37, .row = 13, .prev = 14, .next = 16,
         .display = show_choice, .edit = edit_choice, .condition = IsStandardPackage},
        {.param = &E::link_establishment_time(), .window = W, .label_col = 8, .value_col = 40, .row = 13, .prev = 15, .next = 17,
         .display = show_number, .edit = edit_number, .condition = IsEnhancedPackage, .after_edit = economiser_timing_changed},
        {.param = &E::dual_system_switch_point(), .window = W, .label_col = 8, .value_col = 41, .row = 15, .prev = 16, .next = 18,
         .display = show_number, .edit = edit_number, .condition = FieldNeverShown},
        {.param = &E::message_digits_used(), .window = W, .label_col = 8, .value_col = 40, .row = 16, .prev = 17, .next = 19,
         .display = show_flag, .edit = edit_flag, .condition = FieldNeverShown},
        {.param = &E::noise_threshold(), .window = W, .label_col = 8, .value_col = 41, .row = 17, .prev = 18, .next = 20,
         .display = show_number, .edit = edit_number, .condition = FieldNeverShown},
        {.param = &E::noise_threshold_2(), .window = W, .label_col = 23, .value_col = 53, .row = 17, .prev = 19, .next = 21,
         .display = show_number, .edit = edit_number, .condition = FieldNeverShown},
        {.param = &E::tone_threshold(), .window = W, .label_col = 8, .value_col = 41, .row = 18, .prev = 20, .next = 22,
         .display = show_number, .edit = edit_number, .condition = FieldNeverShown},
        {.param = &E::tone_threshold_2(), .window = W, .label_col = 22, .value_col = 53, .row = 18, .prev = 21, .next = 2,
         .display = show_number, .edit = edit_number, .condition = FieldNeverShown},
        FieldDef{},
    };
    return fields;
}

// Enhanced and standard packages have separate parameters for the same screen rows; the enhanced
// texts start at column 32 and the standard ones at 35. Rows 5, 6 and 14 have an enhanced field
// and no standard one. The standard fields do not share one condition: rows 3, 4, 10 and 12 go by
// ShowStandardIdentities, row 9 by ShowStandardAlarmSequence, and rows 8 and 13 by
// IsStandardSelcallPackage.
std::span<const FieldDef> selcall_sequences_fields() {
    constexpr int16_t W = PAGE_SELCALL_SEQUENCES;
    // All 19 fields are in one ring, including decode_lengths and encode_sequence_used, which
    // carry FieldNeverShown. Each text here is edited by edit_selcall, whose row in the entry
    // table adds a check of the parameter before the value is let go. The after-edit rule goes by
    // group: enhanced identities have one, enhanced sequences another, and the standard fields
    // share standard_selcall_changed. A new field needs the rule of its group, or an edit of it
    // would not be followed up.
    static const FieldDef fields[] = {
        {.param = &E::individual_identity(), .window = W, .label_col = 5, .value_col = 32, .row = 3, .prev = 19, .next = 2,
         .display = show_text, .edit = edit_selcall, .condition = ShowEnhancedIdentities, .after_edit = enhanced_identity_changed},
        {.param = &E::remote_reset_identity(), .window = W, .label_col = 5, .value_col = 32, .row = 4, .prev = 1, .next = 3,
         .display = show_text, .edit = edit_selcall, .condition = ShowEnhancedIdentities, .after_edit = enhanced_identity_changed},
        {.param = &E::group_call_identity(), .window = W, .label_col = 5, .value_col = 32, .row = 5, .prev = 2, .next = 4,
         .display = show_text, .edit = edit_selcall, .condition = ShowEnhancedIdentities, .after_edit = enhanced_identity_changed},
        {.param = &E::group_reset_identity(), .window = W, .label_col = 5, .value_col = 32, .row = 6, .prev = 3, .next = 5,
         .display = show_text, .edit = edit_selcall, .condition = ShowEnhancedIdentities, .after_edit = enhanced_identity_changed},
        {.param = &E::decode_lengths(), .window = W, .label_col = 55, .value_col = 53, .row = 3, .prev = 4, .next = 6,
         .display = show_list_column, .condition = FieldNeverShown},
        {.param = &E::send_sequence(), .window = W, .label_col = 5, .value_col = 32, .row = 8, .prev = 5, .next = 7,
         .display = show_text, .edit = edit_selcall, .condition = IsEnhancedPackage, .after_edit = enhanced_sequence_changed},
        {.param = &E::alarm_sequence(), .window = W, .label_col = 5, .value_col = 32, .row = 9, .prev = 6, .next = 8,
         .display = show_text, .edit = edit_selcall, .condition = IsEnhancedPackage, .after_edit = enhanced_sequence_changed},
        {.param = &E::call_acknowledge_sequence(), .window = W, .label_col = 5, .value_col = 32, .row = 10, .prev = 7, .next = 9,
         .display = show_text, .edit = edit_selcall, .condition = IsEnhancedPackage, .after_edit = enhanced_sequence_changed},
        {.param = &E::remote_reset_acknowledge(), .window = W, .label_col = 5, .value_col = 32, .row = 12, .prev = 8, .next = 10,
         .display = show_text, .edit = edit_selcall, .condition = IsEnhancedPackage, .after_edit = enhanced_sequence_changed},
        {.param = &E::ptt_press_sequence(), .window = W, .label_col = 5, .value_col = 32, .row = 13, .prev = 9, .next = 11,
         .display = show_text, .edit = edit_selcall, .condition = IsEnhancedPackage, .after_edit = enhanced_sequence_changed},
        {.param = &E::ptt_release_sequence(), .window = W, .label_col = 5, .value_col = 32, .row = 14, .prev = 10, .next = 12,
         .display = show_text, .edit = edit_selcall, .condition = IsEnhancedPackage, .after_edit = enhanced_sequence_changed},
        {.param = &S::individual_identity(), .window = W, .label_col = 5, .value_col = 35, .row = 3, .prev = 11, .next = 13,
         .display = show_text, .edit = edit_selcall, .condition = ShowStandardIdentities, .after_edit = standard_selcall_changed},
        {.param = &S::remote_reset_identity(), .window = W, .label_col = 5, .value_col = 35, .row = 4, .prev = 12, .next = 14,
         .display = show_text, .edit = edit_selcall, .condition = ShowStandardIdentities, .after_edit = standard_selcall_changed},
        {.param = &S::send_sequence(), .window = W, .label_col = 5, .value_col = 35, .row = 8, .prev = 13, .next = 15,
         .display = show_text, .edit = edit_selcall, .condition = IsStandardSelcallPackage, .after_edit = standard_selcall_changed},
        {.param = &S::alarm_sequence(), .window = W, .label_col = 5, .value_col = 35, .row = 9, .prev = 14, .next = 16,
         .display = show_text, .edit = edit_selcall, .condition = ShowStandardAlarmSequence, .after_edit = standard_selcall_changed},
        {.param = &S::call_acknowledge_sequence(), .window = W, .label_col = 5, .value_col = 35, .row = 10, .prev = 15, .next = 17,
         .display = show_text, .edit = edit_selcall, .condition = ShowStandardIdentities, .after_edit = standard_selcall_changed},
        {.param = &S::remote_reset_acknowledge(), .window = W, .label_col = 5, .value_col = 35, .row = 12, .prev = 16, .next = 18,
         .display = show_text, .edit = edit_selcall, .condition = ShowStandardIdentities, .after_edit = standard_selcall_changed},
        {.param = &S::ptt_press_sequence(), .window = W, .label_col = 5, .value_col = 35, .row = 13, .prev = 17, .next = 19,
         .display = show_text, .edit = edit_selcall, .condition = IsStandardSelcallPackage, .after_edit = standard_selcall_changed},
        {.param = &E::encode_sequence_used(), .window = W, .label_col = 13, .value_col = 42, .row = 16, .prev = 18, .next = 1,
         .display = show_number, .edit = edit_number, .condition = FieldNeverShown},
        FieldDef{},
    };
    return fields;
}

// The table order is the cursor's order and not the order on the screen: filename is field 1 on
// row 8, followed by rows 2, 3 and 5 and then filename again. order_code has no editor here; it is
// typed on the Channel Data page, where apply_order_code follows the edit. Text given for it on
// this page is therefore refused unless it equals what is shown, trailing blanks aside.
std::span<const FieldDef> file_page_fields() {
    constexpr int16_t W = PAGE_FILE;
    // Designated initialisers must name the members in the order FieldDef declares them, so
    // .condition comes before .after_edit in each table. A member left out takes its default, as
    // .edit does in the last field here.
    static const FieldDef fields[] = {
        {.param = &E::filename(), .window = W, .label_col = 5, .value_col = 21, .row = 8, .prev = 4, .next = 2,
         .display = show_text, .edit = edit_filename},
        {.param = &E::customer_name(), .window = W, .label_col = 5, .value_col = 21, .row = 2, .prev = 1, .next = 3,
         .display = show_text, .edit = edit_free_text},
        {.param = &E::order_number(), .window = W, .label_col = 5, .value_col = 21, .row = 3, .prev = 2, .next = 4,
         .display = show_text, .edit = edit_free_text},
        {.param = &E::order_code(), .window = W, .label_col = 5, .value_col = 21, .row = 5, .prev = 3, .next = 1,
         .display = show_text},
        FieldDef{},
    };
    return fields;
}

// rx_lockout and tx_inhibit have editors of their own, because setting either by hand also makes
// the order code a customised one; edit_flag or edit_choice in their place would lose that step.
// french_system_enabled is shown under its condition and has no editor. The four fitted flags end
// in options_fitted_changed, and of these economiser_fitted is the one that does not carry
// FieldNeverShown.
std::span<const FieldDef> transceiver_options_fields() {
    constexpr int16_t W = PAGE_TRANSCEIVER_OPTIONS;
    // All twelve fields form one ring, so field 12 leads back to field 1 although that one carries
    // FieldNeverShown. Flags and numbers have their value at column 43; the choice of tx_inhibit
    // starts at 31 to leave room for its text.
    static const FieldDef fields[] = {
        {.param = &E::selcall_fitted(), .window = W, .label_col = 13, .value_col = 43, .row = 2, .prev = 12, .next = 2,
         .display = show_flag, .edit = edit_flag, .condition = FieldNeverShown, .after_edit = options_fitted_changed},
        {.param = &E::french_system_enabled(), .window = W, .label_col = 13, .value_col = 43, .row = 3, .prev = 1, .next = 3,
         .display = show_flag, .condition = FrenchSystemShown},
        {.param = &E::dual_toneset_decode_enabled(), .window = W, .label_col = 13, .value_col = 43, .row = 4, .prev = 2, .next = 4,
         .display = show_flag, .edit = edit_flag, .condition = FieldNeverShown},
        {.param = &E::ctcss_fitted(), .window = W, .label_col = 13, .value_col = 43, .row = 6, .prev = 3, .next = 5,
         .display = show_flag, .edit = edit_flag, .condition = FieldNeverShown, .after_edit = options_fitted_changed},
        {.param = &E::reverse_tone_burst(), .window = W, .label_col = 13, .value_col = 43, .row = 7, .prev = 4, .next = 6,
         .display = show_flag, .edit = edit_flag, .condition = PackageHasCtcss},
        {.param = &E::dtmf_fitted(), .window = W, .label_col = 13, .value_col = 43, .row = 8, .prev = 5, .next = 7,
         .display = show_flag, .edit = edit_flag, .condition = FieldNeverShown, .after_edit = options_fitted_changed},
        {.param = &E::economiser_fitted(), .window = W, .label_col = 13, .value_col = 43, .row = 9, .prev = 6, .next = 8,
         .display = show_flag, .edit = edit_flag, .condition = IsEnhancedPackage, .after_edit = options_fitted_changed},
        {.param = &E::transmission_timer(), .window = W, .label_col = 13, .value_col = 43, .row = 11, .prev = 7, .next = 9,
         .display = show_number, .edit = edit_number},
        {.param = &E::release_timer(), .window = W, .label_col = 13, .value_col = 43, .row = 12, .prev = 8, .next = 10,
         .display = show_number, .edit = edit_number, .condition = IsEnhancedPackage},
        {.param = &E::transmission_warning(), .window = W, .label_col = 13, .value_col = 43, .row = 13, .prev = 9, .next = 11,
         .display = show_number, .edit = edit_number, .condition = IsEnhancedPackage},
        {.param = &E::rx_lockout(), .window = W, .label_col = 13, .value_col = 43, .row = 15, .prev = 10, .next = 12,
         .display = show_flag, .edit = edit_rx_lockout},
        {.param = &E::tx_inhibit(), .window = W, .label_col = 13, .value_col = 31, .row = 16, .prev = 11, .next = 1,
         .display = show_choice, .edit = edit_tx_inhibit},
        FieldDef{},
    };
    return fields;
}

// Rows 9 and 10 each hold an enhanced and a standard field, told apart by IsEnhancedPackage and
// IsStandardPackage. On row 9 both are choices and both end in status_digits_changed. On row 10
// the values are of different kinds: the enhanced one is a text edited by edit_status_digits, the
// standard one a number edited by edit_status_byte. The display operation decides how the
// parameter is read, so it has to match the parameter's kind, and the editor has to match both.
std::span<const FieldDef> selcall_options_fields() {
    constexpr int16_t W = PAGE_SELCALL_OPTIONS;
    // Fifteen fields in one ring. alarm_type has no editor, so it is drawn but takes no new value,
    // yet it is still field 1, where the ring closes. The last four flags, on rows 14 to 17, carry
    // no condition.
    static const FieldDef fields[] = {
        {.param = &E::alarm_type(), .window = W, .label_col = 13, .value_col = 35, .row = 2, .prev = 15, .next = 2,
         .display = show_choice},
        {.param = &E::alarm_channel(), .window = W, .label_col = 13, .value_col = 44, .row = 3, .prev = 1, .next = 3,
         .display = show_number, .edit = edit_number, .condition = IsEnhancedPackage},
        {.param = &E::alarm_channel_hold(), .window = W, .label_col = 13, .value_col = 43, .row = 4, .prev = 2, .next = 4,
         .display = show_flag, .edit = edit_flag, .condition = IsEnhancedPackage},
        {.param = &E::call_alerts(), .window = W, .label_col = 13, .value_col = 33, .row = 6, .prev = 3, .next = 5,
         .display = show_choice, .edit = edit_call_alerts},
        {.param = &E::call_alert_duration(), .window = W, .label_col = 13, .value_col = 43, .row = 7, .prev = 4, .next = 6,
         .display = show_number, .edit = edit_number, .condition = IsEnhancedPackage},
        {.param = &E::status_length(), .window = W, .label_col = 13, .value_col = 41, .row = 9, .prev = 5, .next = 7,
         .display = show_choice, .edit = edit_choice, .condition = IsEnhancedPackage, .after_edit = status_digits_changed},
        {.param = &S::status_digits(), .window = W, .label_col = 13, .value_col = 42, .row = 9, .prev = 6, .next = 8,
         .display = show_choice, .edit = edit_choice, .condition = IsStandardPackage, .after_edit = status_digits_changed},
        {.param = &E::switch_on_status_digits(), .window = W, .label_col = 13, .value_col = 42, .row = 10, .prev = 7, .next = 9,
         .display = show_text, .edit = edit_status_digits, .condition = IsEnhancedPackage},
        {.param = &S::switch_on_status_digits(), .window = W, .label_col = 13, .value_col = 44, .row = 10, .prev = 8, .next = 10,
         .display = show_number, .edit = edit_status_byte, .condition = IsStandardPackage},
        {.param = &E::save_status_digits(), .window = W, .label_col = 13, .value_col = 43, .row = 11, .prev = 9, .next = 11,
         .display = show_flag, .edit = edit_flag, .condition = IsEnhancedPackage},
        {.param = &E::message_digit_reflect(), .window = W, .label_col = 13, .value_col = 43, .row = 12, .prev = 10, .next = 12,
         .display = show_flag, .edit = edit_flag, .condition = IsEnhancedPackage},
        {.param = &E::open_channel_on_send(), .window = W, .label_col = 13, .value_col = 43, .row = 14, .prev = 11, .next = 13,
         .display = show_flag, .edit = edit_flag},
        {.param = &E::open_channel_on_ptt(), .window = W, .label_col = 13, .value_col = 43, .row = 15, .prev = 12, .next = 14,
         .display = show_flag, .edit = edit_flag},
        {.param = &E::open_channel_at_switch_on(), .window = W, .label_col = 13, .value_col = 43, .row = 16, .prev = 13, .next = 15,
         .display = show_flag, .edit = edit_flag},
        {.param = &E::use_open_channel_symbol(), .window = W, .label_col = 13, .value_col = 43, .row = 17, .prev = 14, .next = 1,
         .display = show_flag, .edit = edit_flag},
        FieldDef{},
    };
    return fields;
}

// economiser_dead_time ends in economiser_timing_changed, the rule that the enhanced
// link_establishment_time on the Selcall System page uses too, so a change to that rule affects
// both pages. economiser_live_time names no after-edit rule. The four tone burst fields go by the
// same condition, so they come and go together.
std::span<const FieldDef> advanced_options_fields() {
    constexpr int16_t W = PAGE_ADVANCED_OPTIONS;
    // Twelve fields in one ring, with custom_group_repeat kept in it under FieldNeverShown. Flags
    // and numbers have their value at column 43; choices start further left to leave room for
    // their text, at 35 for the backlight and 40 for the tone bursts.
    static const FieldDef fields[] = {
        {.param = &E::save_channel(), .window = W, .label_col = 13, .value_col = 43, .row = 3, .prev = 12, .next = 2,
         .display = show_flag, .edit = edit_flag, .condition = IsEnhancedPackage},
        {.param = &E::custom_group_repeat(), .window = W, .label_col = 13, .value_col = 43, .row = 4, .prev = 1, .next = 3,
         .display = show_flag, .edit = edit_flag, .condition = FieldNeverShown},
        {.param = &E::economiser_live_time(), .window = W, .label_col = 13, .value_col = 43, .row = 5, .prev = 2, .next = 4,
         .display = show_number, .edit = edit_number, .condition = PackageHasEconomiser},
        {.param = &E::economiser_dead_time(), .window = W, .label_col = 13, .value_col = 43, .row = 6, .prev = 3, .next = 5,
         .display = show_number, .edit = edit_number, .condition = PackageHasEconomiser, .after_edit = economiser_timing_changed},
        {.param = &E::key_beeps(), .window = W, .label_col = 13, .value_col = 43, .row = 8, .prev = 4, .next = 6,
         .display = show_flag, .edit = edit_flag},
        {.param = &E::use_busy_symbol(), .window = W, .label_col = 13, .value_col = 43, .row = 9, .prev = 5, .next = 7,
         .display = show_flag, .edit = edit_flag},
        {.param = &E::backlight(), .window = W, .label_col = 13, .value_col = 35, .row = 10, .prev = 6, .next = 8,
         .display = show_choice, .edit = edit_choice},
        {.param = &E::low_power(), .window = W, .label_col = 13, .value_col = 43, .row = 12, .prev = 7, .next = 9,
         .display = show_flag, .edit = edit_flag},
        {.param = &E::tone_burst_fitted(), .window = W, .label_col = 13, .value_col = 43, .row = 14, .prev = 8, .next = 10,
         .display = show_flag, .edit = edit_flag, .condition = IsEnhancedSelcallPackage},
        {.param = &E::tone_burst_1(), .window = W, .label_col = 13, .value_col = 40, .row = 15, .prev = 9, .next = 11,
         .display = show_choice, .edit = edit_choice, .condition = IsEnhancedSelcallPackage},
        {.param = &E::tone_burst_2(), .window = W, .label_col = 13, .value_col = 40, .row = 16, .prev = 10, .next = 12,
         .display = show_choice, .edit = edit_choice, .condition = IsEnhancedSelcallPackage},
        {.param = &E::tone_burst_3(), .window = W, .label_col = 13, .value_col = 40, .row = 17, .prev = 11, .next = 1,
         .display = show_choice, .edit = edit_choice, .condition = IsEnhancedSelcallPackage},
        FieldDef{},
    };
    return fields;
}

// Each of the two fields is a whole table of 16 indications. Both are placed at row 3, so their
// headings come on row 5 and their eight lines on rows 6 to 13. The decode heading takes columns 3
// to 33 and its lines, with two-digit counts, columns 4 to 31; the encode heading starts at column
// 36, which leaves two columns between them. A longer heading or wider entries in
// show_decode_tones would mean moving the encode table.
std::span<const FieldDef> custom_tone_sets_fields() {
    constexpr int16_t W = PAGE_CUSTOM_TONE_SETS;
    // With two fields, prev and next of each are the other one, so both directions change tables.
    static const FieldDef fields[] = {
        {.param = &E::custom_decode_tones(), .window = W, .label_col = 4, .value_col = 4, .row = 3, .prev = 2, .next = 2,
         .display = show_decode_tones, .edit = edit_decode_tones},
        {.param = &E::custom_encode_tones(), .window = W, .label_col = 37, .value_col = 37, .row = 3, .prev = 1, .next = 1,
         .display = show_encode_tones, .edit = edit_encode_tones},
        FieldDef{},
    };
    return fields;
}

// reference_frequency and tcxo_frequency both name update_synth_ref_division as their after-edit
// rule, so either one triggers it when it is left with an accepted value. synth_ref_division, on
// the row above them, can also be typed directly and names no rule. No field on this page carries
// a condition.
std::span<const FieldDef> engineering_data_fields() {
    constexpr int16_t W = PAGE_ENGINEERING_DATA;
    // tx_band and rx_band share row 6. The value of rx_band starts one column after its label, so
    // a label of more than one character would be partly overwritten, as show_number writes the
    // label first. The thirteen fields form one ring in screen order.
    static const FieldDef fields[] = {
        {.param = &E::external_inhibit(), .window = W, .label_col = 13, .value_col = 43, .row = 2, .prev = 13, .next = 2,
         .display = show_flag, .edit = edit_flag},
        {.param = &E::external_output(), .window = W, .label_col = 13, .value_col = 43, .row = 3, .prev = 1, .next = 3,
         .display = show_flag, .edit = edit_flag},
        {.param = &E::customisation(), .window = W, .label_col = 13, .value_col = 38, .row = 5, .prev = 2, .next = 4,
         .display = show_choice, .edit = edit_choice},
        {.param = &E::tx_band(), .window = W, .label_col = 13, .value_col = 39, .row = 6, .prev = 3, .next = 5,
         .display = show_number, .edit = edit_number},
        {.param = &E::rx_band(), .window = W, .label_col = 42, .value_col = 43, .row = 6, .prev = 4, .next = 6,
         .display = show_number, .edit = edit_number},
        {.param = &E::synth_settle_time(), .window = W, .label_col = 13, .value_col = 43, .row = 8, .prev = 5, .next = 7,
         .display = show_number, .edit = edit_number},
        {.param = &E::synth_re_settle_time(), .window = W, .label_col = 13, .value_col = 43, .row = 9, .prev = 6, .next = 8,
         .display = show_number, .edit = edit_number},
        {.param = &E::eeprom_size(), .window = W, .label_col = 13, .value_col = 40, .row = 11, .prev = 7, .next = 9,
         .display = show_flag, .edit = edit_flag},
        {.param = &E::product_id_code(), .window = W, .label_col = 13, .value_col = 38, .row = 12, .prev = 8, .next = 10,
         .display = show_text, .edit = edit_code_text},
        {.param = &E::synth_ref_division(), .window = W, .label_col = 13, .value_col = 42, .row = 14, .prev = 9, .next = 11,
         .display = show_number, .edit = edit_number},
        {.param = &E::reference_frequency(), .window = W, .label_col = 13, .value_col = 38, .row = 15, .prev = 10, .next = 12,
         .display = show_choice, .edit = edit_choice, .after_edit = update_synth_ref_division},
        {.param = &E::tcxo_frequency(), .window = W, .label_col = 13, .value_col = 39, .row = 16, .prev = 11, .next = 13,
         .display = show_choice, .edit = edit_choice, .after_edit = update_synth_ref_division},
        {.param = &E::radio_type(), .window = W, .label_col = 13, .value_col = 39, .row = 17, .prev = 12, .next = 1,
         .display = show_choice, .edit = edit_choice},
        FieldDef{},
    };
    return fields;
}

// The page draws itself: its one field's editor is the whole page.
std::span<const FieldDef> eeprom_page_fields() {
    // No parameter is given, so this field must not get a display operation that reads
    // field.param, as write_label and shown_value do; show_nothing leaves the field alone. prev
    // and next are 1, its own number. The entry functions find no row for a field without a
    // parameter, so a value given as text is refused.
    static const FieldDef fields[] = {
        {.window = PAGE_EEPROM, .label_col = 5, .value_col = 29, .row = 5, .prev = 1, .next = 1,
         .display = show_nothing, .edit = edit_eeprom_page},
        FieldDef{},
    };
    return fields;
}

// Takes the count without the empty last row: the Channel Data table has 20 rows and gives 19,
// which is also the highest field number its links may use. The span must hold at least that last
// row, as an empty one would give -1. The list keeps a pointer to the rows, so they must outlive
// it, as the static arrays do.
FieldList listed(std::span<const FieldDef> fields) {
    return FieldList{fields.data(), static_cast<int16_t>(fields.size() - 1)};
}

// With this row a page that has no table still gets a pointer that is not null, so code that looks
// at the first row before the count finds an empty one.
constexpr FieldDef no_fields[] = {FieldDef{}};

}  // namespace

// A new page needs a case here as well as its table; without the case it gets the empty list and
// no error. The rows hold the addresses of parameters from the moment a table is first built, so
// those parameters must stay in place for as long as the program uses the pages.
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

// Connects the layouts with the page code, which gets them as a function and not as data: passing
// page_fields builds no table by itself, and each table is made when its page is first asked for.
void install_page_layouts() {
    // The title text is a function too, so it follows the package at the time it is called. Any
    // package for which IsStandardPackage is false gets " Enhanced ".
    install_page_fields(PageFieldTables{
        .fields = page_fields,
        .title_label = [] { return IsStandardPackage() ? " Standard " : " Enhanced "; },
    });
    // The channel column operations are not part of the field tables, so they are handed over in a
    // call of their own.
    install_channel_page(channel_column_ops());
}

}  // namespace quillon
