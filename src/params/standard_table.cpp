/*
 * Describes every parameter of the Standard format as one constant row: its number in data files,
 * its place in the EEPROM, the operations that handle it and a pointer to its value. The rows
 * never change at run time; edits, file reads and resets act on the records in the value store
 * that the rows point to. Code reaches a row by walking table(), by a named accessor or through a
 * save list, and all three lead to the same object. The accessors depend on fixed positions in the
 * array, so rows and accessors must be kept in step.
 */
#include "params/standard_table.h"

#include "params/file_codecs.h"
#include "params/value_store.h"

namespace quillon::standard {

namespace {

using detail::values;

// type, number, EEPROM address, label, file codec, EEPROM op, check, print kind, value
constexpr ParamDef ROWS[] = {
    /*   0 */ {PT_TEXT, 0, 0, "Channel frequencies", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   1 */ {PT_TEXT, 0, 0, "Ch  Transmit  Receive", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   2 */ {PT_TEXT, 0, 0, "CTCSS tones", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   3 */ {PT_TEXT, 0, 0, "Ch  Encode  Decode", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   4 */ {PT_TEXT, 0, 0, "VCO offsets", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   5 */ {PT_TEXT, 0, 0, "Ch   TX    RX", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   6 */ {PT_TEXT, 0, 0, "Order code", &FILE_TEXT, EE_NONE, CK_ORDER_CODE, PK_TEXT, &values.std_order_code},
    /*   7 */ {PT_CHOICE, 4, 0, "Reference frequency", &FILE_CHOICE, EE_NONE, CK_NONE, PK_CHOICE, &values.std_reference_frequency},
    /*   8 */ {PT_CHOICE, 5, 0, "TCXO frequency", &FILE_CHOICE, EE_NONE, CK_NONE, PK_CHOICE, &values.std_tcxo_frequency},
    /*   9 */ {PT_CHAN_FREQ, 101, 80, "RX frequencies", &FILE_FREQ_TABLE, EE_SYNTH_WORD_STANDARD, CK_NONE, PK_STD_FREQ, &values.rx_frequencies},
    /*  10 */ {PT_CHAN_FREQ, 102, 83, "TX frequencies", &FILE_FREQ_TABLE, EE_SYNTH_WORD_STANDARD, CK_FREQ_TABLE, PK_STD_FREQ, &values.tx_frequencies},
    /*  11 */ {PT_CHAN_TONE, 103, 82, "CTCSS decode tones", &FILE_TONE_TABLE, EE_TONE_CODE, CK_NONE, PK_STD_TONE, &values.ctcss_decode_tones},
    /*  12 */ {PT_CHAN_TONE, 104, 85, "CTCSS encode tones", &FILE_TONE_TABLE, EE_TONE_CODE, CK_NONE, PK_STD_TONE, &values.ctcss_encode_tones},
    /*  13 */ {PT_CHAN_FLAG, 105, 82, "RX VCO offset", &FILE_FLAG_TABLE, EE_STANDARD_VCO_FLAG, CK_NONE, PK_STD_VCO, &values.rx_vco_offset},
    /*  14 */ {PT_CHAN_FLAG, 106, 85, "TX VCO offset", &FILE_FLAG_TABLE, EE_STANDARD_VCO_FLAG, CK_NONE, PK_STD_VCO, &values.tx_vco_offset},
    /*  15 */ {PT_DIGITS, 201, 21, "Individual identity", &FILE_TEXT, EE_DIGIT_PAIRS_STD_IDENTITY, CK_SELCALL_STANDARD, PK_TEXT, &values.std_individual_identity},
    /*  16 */ {PT_DIGITS, 202, 25, "Remote reset identity", &FILE_TEXT, EE_DIGIT_PAIRS_STD_IDENTITY, CK_SELCALL_STANDARD, PK_TEXT, &values.std_remote_reset_identity},
    /*  17 */ {PT_DIGITS, 210, 31, "Send sequence", &FILE_TEXT, EE_DIGIT_PAIRS_STD_STATUS_TAIL, CK_SELCALL_STANDARD, PK_TEXT, &values.std_send_sequence},
    /*  18 */ {PT_DIGITS, 211, 39, "Alarm sequence", &FILE_TEXT, EE_DIGIT_PAIRS_STD_SEQUENCE, CK_SELCALL_STANDARD, PK_TEXT, &values.std_alarm_sequence},
    /*  19 */ {PT_DIGITS, 212, 47, "Call acknowledge sequence", &FILE_TEXT, EE_DIGIT_PAIRS_STD_SEQUENCE, CK_SELCALL_STANDARD, PK_TEXT, &values.std_call_acknowledge_sequence},
    /*  20 */ {PT_DIGITS, 213, 55, "Remote reset acknowledge", &FILE_TEXT, EE_DIGIT_PAIRS_STD_STATUS_TAIL, CK_SELCALL_STANDARD, PK_TEXT, &values.std_remote_reset_acknowledge},
    /*  21 */ {PT_DIGITS, 214, 63, "PTT press sequence", &FILE_TEXT, EE_DIGIT_PAIRS_STD_SEQUENCE, CK_SELCALL_STANDARD, PK_TEXT, &values.std_ptt_press_sequence},
    /*  22 */ {PT_FLAG, 215, 15, "PTT sequence required", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_ptt_sequence_required},
    /*  23 */ {PT_CHOICE, 220, 20, "Selcall tone system", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.std_selcall_tone_system},
    /*  24 */ {PT_CHOICE, 221, 20, "Encode tone duration", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.std_encode_tone_duration},
    /*  25 */ {PT_CHOICE, 222, 20, "Link establishment time", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.std_link_establishment_time},
    /*  26 */ {PT_STATUS_BYTE, 223, 11, "Switch-on status digits", &FILE_NUMBER, EE_MASKED_NUMBER, CK_NONE, PK_NUMBER, &values.std_switch_on_status_digits},
    /*  27 */ {PT_CHOICE, 224, 15, "Status digits", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.std_status_digits},
    /*  28 */ {PT_FLAG, 225, 20, "Extended tone enable", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_extended_tone_enable},
    /*  29 */ {PT_DEC3, 226, 29, "Noise threshold", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.noise_threshold},
    /*  30 */ {PT_DEC3, 227, 30, "Tone threshold", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.tone_threshold},
    /*  31 */ {PT_FLAG, 230, 15, "Acknowledge ind call", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_acknowledge_ind_call},
    /*  32 */ {PT_FLAG, 231, 15, "Acknowledge remote reset", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_acknowledge_remote_reset},
    /*  33 */ {PT_FLAG, 301, 7, "CTCSS fitted", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_ctcss_fitted},
    /*  34 */ {PT_FLAG, 302, 7, "Selcall fitted", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_selcall_fitted},
    /*  35 */ {PT_FLAG, 303, 7, "DTMF fitted", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_dtmf_fitted},
    /*  36 */ {PT_FLAG, 304, 7, "Reverse tone burst", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_reverse_tone_burst},
    /*  37 */ {PT_FLAG, 305, 7, "Economiser fitted", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_economiser_fitted},
    /*  38 */ {PT_CHOICE, 310, 15, "Alarm Type", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.std_alarm_type},
    /*  39 */ {PT_FLAG, 320, 13, "Open channel with SEND", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_open_channel_with_send},
    /*  40 */ {PT_FLAG, 321, 13, "Open channel with PTT", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_open_channel_with_ptt},
    /*  41 */ {PT_FLAG, 322, 14, "Open channel at switch-on", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_open_channel_at_switch_on},
    /*  42 */ {PT_FLAG, 323, 14, "RX lockout", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_rx_lockout},
    /*  43 */ {PT_DEC3, 330, 12, "No of channels", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.no_of_channels},
    /*  44 */ {PT_DEC3, 331, 10, "Current channel", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.current_channel},
    /*  45 */ {PT_DEC4, 332, 8, "Synth ref division", &FILE_NUMBER, EE_DIVISION_RATIO, CK_RANGE, PK_NUMBER, &values.std_synth_ref_division},
    /*  46 */ {PT_FLAG, 340, 13, "Auto TX power reduction", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_auto_tx_power_reduction},
    /*  47 */ {PT_FLAG, 341, 13, "TX power save", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_tx_power_save},
    /*  48 */ {PT_CHOICE, 342, 13, "Transmission time limit", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.std_transmission_time_limit},
    /*  49 */ {PT_FLAG, 343, 13, "TX inhibit", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_tx_inhibit},
    /*  50 */ {PT_DEC3, 350, 16, "Economiser live time", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.std_economiser_live_time},
    /*  51 */ {PT_DEC3, 351, 17, "Economiser dead time", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.std_economiser_dead_time},
    /*  52 */ {PT_FLAG, 360, 15, "Call alerts", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_call_alerts},
    /*  53 */ {PT_FLAG, 501, 14, "Open display", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_open_display},
    /*  54 */ {PT_FLAG, 502, 14, "Busy display", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_busy_display},
    /*  55 */ {PT_FLAG, 503, 14, "Key beeps", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_key_beeps},
    /*  56 */ {PT_FLAG, 504, 14, "Backlite on PTT", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_backlite_on_ptt},
    /*  57 */ {PT_FLAG, 505, 14, "Backlite on keypress", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_backlite_on_keypress},
    /*  58 */ {PT_FLAG, 510, 14, "External display", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.std_external_display},
    /*  59 */ {PT_CHOICE, 901, 7, "Customisation", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.std_customisation},
    /*  60 */ {PT_DEC3, 902, 18, "Synth settle time", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.std_synth_settle_time},
    /*  61 */ {PT_DEC3, 903, 19, "Synth re-settle time", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.std_synth_re_settle_time},
    /*  62 */ {PT_DIGITS, 991, 4, "Product ID code", &FILE_TEXT, EE_DIGIT_PAIRS, CK_NONE, PK_TEXT, &values.std_product_id_code},
    /*  63 */ {PT_DIGITS, 992, 0, "Serial no", &FILE_TEXT, EE_DIGIT_PAIRS, CK_NONE, PK_TEXT, &values.serial_no},
    /*  64 */ {PT_DEC2, 993, 71, "TX Band", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.tx_band},
    /*  65 */ {PT_DEC2, 994, 72, "RX Band", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.rx_band},
};
// Only the number of rows is checked, not that an accessor picks the right one. A row inserted at
// 30, for example, would push "Tone threshold" to 31 while tone_threshold() still returned
// ROWS[30], so every later accessor and the numbers beside the rows have to move along with it.
static_assert(std::size(ROWS) == ROW_COUNT);

}  // namespace

// The span covers the array itself, not a copy, so a row met while walking it has the same address
// as the one its accessor returns and the two can be compared by pointer.
ParamTable table() { return ROWS; }

// Rows 0 to 5 are headings: they carry no value, codec or EEPROM operation. Test has_value()
// before using a shape accessor on rows taken from table(), since number(), text() and the others
// throw on these.
const ParamDef& heading_channel_frequencies() { return ROWS[0]; }
const ParamDef& heading_ch_transmit_receive() { return ROWS[1]; }
const ParamDef& heading_ctcss_tones() { return ROWS[2]; }
const ParamDef& heading_ch_encode_decode() { return ROWS[3]; }
const ParamDef& heading_vco_offsets() { return ROWS[4]; }
const ParamDef& heading_ch_tx_rx() { return ROWS[5]; }
// This text is separate from the working order code that order_code_at() reads, which belongs to
// the Enhanced table. Its number is 0, like a heading's, but it has a codec, so it is still found
// in data files.
const ParamDef& order_code() { return ROWS[6]; }
// This row and the next are kept in data files only. With EE_NONE they have no place in the EEPROM
// image, so an image can't supply them.
const ParamDef& reference_frequency() { return ROWS[7]; }
const ParamDef& tcxo_frequency() { return ROWS[8]; }
// Address 80 is that of channel 1, and Standard channel records are 6 bytes long: channel 2 starts
// at 86 and channel 20 at 80 + 19 * 6 = 194.
const ParamDef& rx_frequencies() { return ROWS[9]; }
// The transmit half begins 3 bytes into the record, at 83 for channel 1. Of the channel tables,
// this is the only row that names a check of its own.
const ParamDef& tx_frequencies() { return ROWS[10]; }
// The decode tone shares its byte, 82 for channel 1, with the RX VCO offset, as the encode tone
// shares 85 with the TX VCO offset. An operation that stored the whole byte would destroy the
// other value.
const ParamDef& ctcss_decode_tones() { return ROWS[11]; }
const ParamDef& ctcss_encode_tones() { return ROWS[12]; }
// The VCO operation uses the fixed 6-byte record, so it fits this layout only; the per-channel
// flag operation EE_CHANNEL_FLAG takes its record size from "Radio Type" instead.
const ParamDef& rx_vco_offset() { return ROWS[13]; }
const ParamDef& tx_vco_offset() { return ROWS[14]; }
// The identities start at 21 and 25, which leaves 4 bytes for each before the noise threshold at
// 29.
const ParamDef& individual_identity() { return ROWS[15]; }
const ParamDef& remote_reset_identity() { return ROWS[16]; }
// The five sequences start 8 bytes apart, at 31, 39, 47, 55 and 63, and "TX Band" follows at 71. A
// longer text would run into its neighbour's bytes.
const ParamDef& send_sequence() { return ROWS[17]; }
const ParamDef& alarm_sequence() { return ROWS[18]; }
const ParamDef& call_acknowledge_sequence() { return ROWS[19]; }
// Like the send sequence, this one uses the operation that adds status "V"s after the cut; the
// other three sequences only lose their trailing blanks.
const ParamDef& remote_reset_acknowledge() { return ROWS[20]; }
const ParamDef& ptt_press_sequence() { return ROWS[21]; }
const ParamDef& ptt_sequence_required() { return ROWS[22]; }
// Tone system, tone duration, link establishment time and the extended tone flag all live in byte
// 20. The masks in their value records keep them apart, so those masks must not overlap.
const ParamDef& selcall_tone_system() { return ROWS[23]; }
const ParamDef& encode_tone_duration() { return ROWS[24]; }
const ParamDef& link_establishment_time() { return ROWS[25]; }
// A whole status byte shown as two hex digits: 0x25 appears as "25". It has no range check, unlike
// the decimal numbers of this table.
const ParamDef& switch_on_status_digits() { return ROWS[26]; }
const ParamDef& status_digits() { return ROWS[27]; }
const ParamDef& extended_tone_enable() { return ROWS[28]; }
const ParamDef& noise_threshold() { return ROWS[29]; }
const ParamDef& tone_threshold() { return ROWS[30]; }
const ParamDef& acknowledge_ind_call() { return ROWS[31]; }
const ParamDef& acknowledge_remote_reset() { return ROWS[32]; }
// The five fitted-option flags, rows 33 to 37, share byte 7 with "Customisation", row 59, far
// below them in the table. Look at both places before giving out a bit of that byte.
const ParamDef& ctcss_fitted() { return ROWS[33]; }
const ParamDef& selcall_fitted() { return ROWS[34]; }
const ParamDef& dtmf_fitted() { return ROWS[35]; }
const ParamDef& reverse_tone_burst() { return ROWS[36]; }
const ParamDef& economiser_fitted() { return ROWS[37]; }
const ParamDef& alarm_type() { return ROWS[38]; }
const ParamDef& open_channel_with_send() { return ROWS[39]; }
const ParamDef& open_channel_with_ptt() { return ROWS[40]; }
// Byte 14 is filled from two parts of the table: this flag and "RX lockout" here, and the six
// display, beep and backlight flags of rows 53 to 58.
const ParamDef& open_channel_at_switch_on() { return ROWS[41]; }
const ParamDef& rx_lockout() { return ROWS[42]; }
const ParamDef& no_of_channels() { return ROWS[43]; }
const ParamDef& current_channel() { return ROWS[44]; }
// The 16-bit type makes this value take two bytes in files and in the EEPROM, here 8 and 9, just
// before "Current channel" at 10. Changing the type to an 8-bit one would change the file format
// too.
const ParamDef& synth_ref_division() { return ROWS[45]; }
const ParamDef& auto_tx_power_reduction() { return ROWS[46]; }
const ParamDef& tx_power_save() { return ROWS[47]; }
// A choice among flags: it shares byte 13 with the power, inhibit and two open-channel flags, so
// its mask must leave their bits free.
const ParamDef& transmission_time_limit() { return ROWS[48]; }
const ParamDef& tx_inhibit() { return ROWS[49]; }
const ParamDef& economiser_live_time() { return ROWS[50]; }
const ParamDef& economiser_dead_time() { return ROWS[51]; }
const ParamDef& call_alerts() { return ROWS[52]; }
const ParamDef& open_display() { return ROWS[53]; }
const ParamDef& busy_display() { return ROWS[54]; }
const ParamDef& key_beeps() { return ROWS[55]; }
const ParamDef& backlite_on_ptt() { return ROWS[56]; }
const ParamDef& backlite_on_keypress() { return ROWS[57]; }
const ParamDef& external_display() { return ROWS[58]; }
const ParamDef& customisation() { return ROWS[59]; }
const ParamDef& synth_settle_time() { return ROWS[60]; }
const ParamDef& synth_re_settle_time() { return ROWS[61]; }
const ParamDef& product_id_code() { return ROWS[62]; }
// Address 0 is a real place here, the start of the image, and the product code follows at 4.
// Whether a row is in the EEPROM is told by its operation, never by a zero address.
const ParamDef& serial_no() { return ROWS[63]; }
const ParamDef& tx_band() { return ROWS[64]; }
const ParamDef& rx_band() { return ROWS[65]; }

}  // namespace quillon::standard
