/*
 * Holds the enhanced parameter set as one constant table, each row tying a parameter's number,
 * EEPROM address, label, file codec, EEPROM operation, check and print kind to the place of its
 * value. The rows stay constant while the values they point at can change. table() hands out the
 * whole list for walking, and the named accessors return single rows by fixed index, so the order
 * of the rows matters as much as their content. Several rows share a number, a label or an EEPROM
 * address, so none of these identifies a row by itself.
 */
#include "params/enhanced_table.h"

#include "params/file_codecs.h"
#include "params/value_store.h"

namespace quillon::enhanced {

namespace {

using detail::values;

// type, number, EEPROM address, label, file codec, EEPROM op, check, print kind, value
constexpr ParamDef ROWS[] = {
    /*   0 */ {PT_TEXT, 0, 0, "Ch       Transmit  Receive", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   1 */ {PT_TEXT, 0, 0, "No       Freqs     Freqs", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   2 */ {PT_TEXT, 0, 0, "CTCSS", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   3 */ {PT_TEXT, 0, 0, "TX RX", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   4 */ {PT_TEXT, 0, 0, "Selcall", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   5 */ {PT_TEXT, 0, 0, "Enc Dec Dig", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   6 */ {PT_TEXT, 0, 0, "VCO", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   7 */ {PT_TEXT, 0, 0, "TX RX", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   8 */ {PT_TEXT, 0, 0, "System 1    System 2", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*   9 */ {PT_TEXT, 0, 0, "Disp", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*  10 */ {PT_TEXT, 0, 0, " No", nullptr, EE_NONE, CK_NONE, PK_HEADING, {}},
    /*  11 */ {PT_TEXT, 0, 0, "Order code", &FILE_TEXT, EE_NONE, CK_ORDER_CODE, PK_TEXT, &values.order_code},
    /*  12 */ {PT_TEXT, 1, 0, "Customer name", &FILE_TEXT, EE_NONE, CK_NONE, PK_TEXT, &values.customer_name},
    /*  13 */ {PT_TEXT, 2, 0, "Order number", &FILE_TEXT, EE_NONE, CK_NONE, PK_TEXT, &values.order_number},
    /*  14 */ {PT_TEXT, 3, 0, "Filename", &FILE_TEXT, EE_NONE, CK_NONE, PK_NONE, &values.filename},
    /*  15 */ {PT_CHOICE, 4, 0, "Reference frequency", &FILE_CHOICE, EE_NONE, CK_NONE, PK_CHOICE, &values.reference_frequency},
    /*  16 */ {PT_CHOICE, 5, 10, "TCXO frequency", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.tcxo_frequency},
    /*  17 */ {PT_FLAG, 6, 0, "2nd oscillator inject", &FILE_FLAG, EE_NONE, CK_NONE, PK_FLAG, &values.second_oscillator_inject},
    /*  18 */ {PT_CHAN_FREQ, 101, 43, "TX frequencies", &FILE_FREQ_TABLE, EE_SYNTH_WORD_ENHANCED, CK_FREQ_TABLE, PK_CHANNEL, &values.tx_frequencies},
    /*  19 */ {PT_CHAN_FREQ, 102, 40, "RX frequencies", &FILE_FREQ_TABLE, EE_SYNTH_WORD_ENHANCED, CK_FREQ_TABLE, PK_NONE, &values.rx_frequencies},
    /*  20 */ {PT_CHAN_TONE, 103, 45, "CTCSS encode tones", &FILE_TONE_TABLE, EE_TONE_CODE, CK_NONE, PK_NONE, &values.ctcss_encode_tones},
    /*  21 */ {PT_CHAN_TONE, 104, 42, "CTCSS decode tones", &FILE_TONE_TABLE, EE_TONE_CODE, CK_NONE, PK_NONE, &values.ctcss_decode_tones},
    /*  22 */ {PT_CHAN_FLAG, 105, 45, "TX VCO offset", &FILE_FLAG_TABLE, EE_CHANNEL_FLAG, CK_NONE, PK_NONE, &values.tx_vco_offset},
    /*  23 */ {PT_CHAN_FLAG, 106, 42, "RX VCO offset", &FILE_FLAG_TABLE, EE_CHANNEL_FLAG, CK_NONE, PK_NONE, &values.rx_vco_offset},
    /*  24 */ {PT_CHAN_FLAG, 123, 46, "CTCSS used", &FILE_FLAG_TABLE, EE_CHANNEL_FLAG, CK_NONE, PK_NONE, &values.ctcss_used},
    /*  25 */ {PT_CHAN_FLAG, 124, 46, "Selcall used", &FILE_FLAG_TABLE, EE_CHANNEL_FLAG, CK_NONE, PK_NONE, &values.selcall_used_1},
    /*  26 */ {PT_CHAN_FLAG, 125, 46, "Selcall used", &FILE_FLAG_TABLE, EE_CHANNEL_FLAG, CK_NONE, PK_NONE, &values.selcall_used_2},
    /*  27 */ {PT_HEX2, 141, 47, "Channel number", &FILE_BYTE_LIST, EE_CHANNEL_BYTE, CK_NONE, PK_NONE, &values.channel_number},
    /*  28 */ {PT_DEC2, 142, 48, "Channel digits", &FILE_BYTE_LIST, EE_CHANNEL_BYTE, CK_NONE, PK_NONE, &values.channel_digits},
    /*  29 */ {PT_FLAG, 150, 33, "Save channel", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.save_channel},
    /*  30 */ {PT_CHAN_CHOICE, 151, 46, "Channel ref freq", nullptr, EE_CHANNEL_REFERENCE, CK_NONE, PK_NONE, &values.channel_ref_freq},
    /*  31 */ {PT_CHOICE, 201, 256, "Selcall tone system ", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.selcall_tone_system},
    /*  32 */ {PT_CHOICE, 201, 257, "s", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.selcall_tone_system_2},
    /*  33 */ {PT_HEX2, 202, 258, "Noise threshold", &FILE_NUMBER, EE_MASKED_NUMBER, CK_NONE, PK_NUMBER, &values.noise_threshold},
    /*  34 */ {PT_HEX2, 202, 259, "s", &FILE_NUMBER, EE_MASKED_NUMBER, CK_NONE, PK_NUMBER, &values.noise_threshold_2},
    /*  35 */ {PT_HEX2, 203, 260, "Tone threshold", &FILE_NUMBER, EE_MASKED_NUMBER, CK_NONE, PK_NUMBER, &values.tone_threshold},
    /*  36 */ {PT_HEX2, 203, 261, "s", &FILE_NUMBER, EE_MASKED_NUMBER, CK_NONE, PK_NUMBER, &values.tone_threshold_2},
    /*  37 */ {PT_HEX2, 204, 262, "Decode Lengths", &FILE_WORD_LIST, EE_NUMBER_ARRAY, CK_NONE, PK_NONE, &values.decode_lengths},
    /*  38 */ {PT_DIGITS, 210, 266, "Individual identity", &FILE_TEXT, EE_SELCALL_IDENTITY_SYMBOLS, CK_SELCALL_ENHANCED, PK_TEXT, &values.individual_identity},
    /*  39 */ {PT_DIGITS, 211, 283, "Remote reset identity", &FILE_TEXT, EE_SELCALL_IDENTITY_SYMBOLS, CK_SELCALL_ENHANCED, PK_TEXT, &values.remote_reset_identity},
    /*  40 */ {PT_DIGITS, 212, 300, "Group call identity", &FILE_TEXT, EE_SELCALL_IDENTITY_SYMBOLS, CK_SELCALL_ENHANCED, PK_TEXT, &values.group_call_identity},
    /*  41 */ {PT_DIGITS, 213, 317, "Group reset identity", &FILE_TEXT, EE_SELCALL_IDENTITY_SYMBOLS, CK_SELCALL_ENHANCED, PK_TEXT, &values.group_reset_identity},
    /*  42 */ {PT_FLAG, 220, 334, "External inhibit", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.external_inhibit},
    /*  43 */ {PT_FLAG, 221, 334, "External output", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.external_output},
    /*  44 */ {PT_FLAG, 222, 334, "Custom decode tones", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.custom_decode_tones_flag},
    /*  45 */ {PT_FLAG, 223, 334, "Custom group/repeat", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.custom_group_repeat},
    /*  46 */ {PT_FLAG, 224, 334, "French system enabled", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.french_system_enabled},
    /*  47 */ {PT_DEC2, 225, 335, "Dual system switch point", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.dual_system_switch_point},
    /*  48 */ {PT_NIBBLE, 226, 336, "Group tone", &FILE_NUMBER, EE_TONE_PAIR, CK_NONE, PK_NUMBER, &values.group_tone},
    /*  49 */ {PT_NIBBLE, 226, 0, "s", &FILE_NUMBER, EE_NONE, CK_NONE, PK_NUMBER, &values.group_tone_2},
    /*  50 */ {PT_NIBBLE, 227, 337, "Repeat tone", &FILE_NUMBER, EE_TONE_PAIR, CK_NONE, PK_NUMBER, &values.repeat_tone},
    /*  51 */ {PT_NIBBLE, 227, 0, "s", &FILE_NUMBER, EE_NONE, CK_NONE, PK_NUMBER, &values.repeat_tone_2},
    /*  52 */ {PT_NIBBLE, 228, 338, "Reset tone", &FILE_NUMBER, EE_TONE_PAIR, CK_NONE, PK_NUMBER, &values.reset_tone},
    /*  53 */ {PT_NIBBLE, 228, 0, "s", &FILE_NUMBER, EE_NONE, CK_NONE, PK_NUMBER, &values.reset_tone_2},
    /*  54 */ {PT_DEC2, 229, 339, "Custom decode tones", &FILE_WORD_LIST, EE_DECODE_TONE_TABLE, CK_NONE, PK_NONE, &values.custom_decode_tones},
    /*  55 */ {PT_DIGITS, 230, 376, "Send sequence", &FILE_TEXT, EE_SELCALL_SEQUENCE_SYMBOLS, CK_SELCALL_ENHANCED, PK_TEXT, &values.send_sequence},
    /*  56 */ {PT_DIGITS, 231, 396, "Alarm sequence", &FILE_TEXT, EE_SELCALL_SEQUENCE_SYMBOLS, CK_SELCALL_ENHANCED, PK_TEXT, &values.alarm_sequence},
    /*  57 */ {PT_DIGITS, 232, 416, "Call acknowledge sequence", &FILE_TEXT, EE_SELCALL_SEQUENCE_SYMBOLS, CK_SELCALL_ENHANCED, PK_TEXT, &values.call_acknowledge_sequence},
    /*  58 */ {PT_DIGITS, 233, 436, "Remote reset acknowledge", &FILE_TEXT, EE_SELCALL_SEQUENCE_SYMBOLS, CK_SELCALL_ENHANCED, PK_TEXT, &values.remote_reset_acknowledge},
    /*  59 */ {PT_DIGITS, 234, 456, "PTT press sequence", &FILE_TEXT, EE_SELCALL_SEQUENCE_SYMBOLS, CK_SELCALL_ENHANCED, PK_TEXT, &values.ptt_press_sequence},
    /*  60 */ {PT_DIGITS, 235, 476, "PTT release sequence", &FILE_TEXT, EE_SELCALL_SEQUENCE_SYMBOLS, CK_SELCALL_ENHANCED, PK_TEXT, &values.ptt_release_sequence},
    /*  61 */ {PT_DEC3, 240, 496, "Encode tone duration", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.encode_tone_duration},
    /*  62 */ {PT_DEC3, 240, 497, "s", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.encode_tone_duration_2},
    /*  63 */ {PT_DEC3, 241, 36, "Link establishment time", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.link_establishment_time},
    /*  64 */ {PT_FLAG, 242, 256, "Extended tones", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.extended_tones},
    /*  65 */ {PT_FLAG, 242, 257, "", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.extended_tones_2},
    /*  66 */ {PT_DEC4, 250, 220, "Custom encode tones", &FILE_WORD_LIST, EE_NUMBER_ARRAY, CK_NONE, PK_NONE, &values.custom_encode_tones},
    /*  67 */ {PT_FLAG, 251, 334, "Custom encode tones", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.custom_encode_tones_flag},
    /*  68 */ {PT_HEX2, 260, 23, "Encode sequence used", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.encode_sequence_used},
    /*  69 */ {PT_DIGITS, 261, 16, "Switch-on status digits", &FILE_TEXT, EE_REVERSED_DIGIT_PAIRS, CK_NONE, PK_TEXT, &values.switch_on_status_digits},
    /*  70 */ {PT_CHOICE, 262, 32, "Status length", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.status_length},
    /*  71 */ {PT_FLAG, 263, 33, "Save status digits", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.save_status_digits},
    /*  72 */ {PT_FLAG, 265, 22, "Message digits used", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.message_digits_used},
    /*  73 */ {PT_FLAG, 284, 334, "Dual toneset decode enabled", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.dual_toneset_decode_enabled},
    /*  74 */ {PT_FLAG, 301, 12, "Selcall fitted", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.selcall_fitted},
    /*  75 */ {PT_FLAG, 302, 12, "CTCSS fitted", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.ctcss_fitted},
    /*  76 */ {PT_FLAG, 303, 12, "Reverse tone burst", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.reverse_tone_burst},
    /*  77 */ {PT_FLAG, 304, 12, "DTMF fitted", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.dtmf_fitted},
    /*  78 */ {PT_FLAG, 305, 12, "Economiser fitted", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.economiser_fitted},
    /*  79 */ {PT_CHOICE, 306, 34, "Customisation", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.customisation},
    /*  80 */ {PT_CHOICE, 310, 32, "Alarm Type", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.alarm_type},
    /*  81 */ {PT_DEC2, 312, 30, "Alarm channel", &FILE_NUMBER, EE_MASKED_NUMBER, CK_ALARM_CHANNEL, PK_NUMBER, &values.alarm_channel},
    /*  82 */ {PT_FLAG, 313, 23, "Alarm channel hold", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.alarm_channel_hold},
    /*  83 */ {PT_HEX2, 320, 33, "Open channel conditions", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.open_channel_conditions},
    /*  84 */ {PT_FLAG, 320, 33, "Open channel on send", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.open_channel_on_send},
    /*  85 */ {PT_FLAG, 320, 33, "Open channel on PTT", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.open_channel_on_ptt},
    /*  86 */ {PT_FLAG, 320, 33, "Open channel at switch-on", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.open_channel_at_switch_on},
    /*  87 */ {PT_FLAG, 320, 33, "Open channel on individual call", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.open_channel_on_individual_call},
    /*  88 */ {PT_FLAG, 320, 33, "Open channel on group call", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.open_channel_on_group_call},
    /*  89 */ {PT_FLAG, 323, 22, "RX lockout", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.rx_lockout},
    /*  90 */ {PT_DEC2, 330, 20, "No of channels", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.no_of_channels},
    /*  91 */ {PT_DEC2, 331, 15, "Current channel", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.current_channel},
    /*  92 */ {PT_DEC4, 332, 13, "Synth ref division", &FILE_NUMBER, EE_DIVISION_RATIO, CK_RANGE, PK_NUMBER, &values.synth_ref_division},
    /*  93 */ {PT_FLAG, 340, 21, "TX on low battery", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.tx_on_low_battery},
    /*  94 */ {PT_FLAG, 341, 21, "Low power", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.low_power},
    /*  95 */ {PT_DEC3, 342, 28, "Transmission timer", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.transmission_timer},
    /*  96 */ {PT_DEC3, 343, 29, "Release timer", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.release_timer},
    /*  97 */ {PT_DEC3, 344, 31, "Transmission warning", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.transmission_warning},
    /*  98 */ {PT_CHOICE, 345, 21, "TX inhibit", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.tx_inhibit},
    /*  99 */ {PT_DEC3, 350, 24, "Economiser live time", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.economiser_live_time},
    /* 100 */ {PT_DEC3, 351, 25, "Economiser dead time", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.economiser_dead_time},
    /* 101 */ {PT_DEC3, 352, 35, "Call alert duration", &FILE_NUMBER, EE_DOUBLED_NUMBER, CK_RANGE_OR_ZERO, PK_NUMBER, &values.call_alert_duration},
    /* 102 */ {PT_FLAG, 353, 21, "Tone burst fitted", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.tone_burst_fitted},
    /* 103 */ {PT_CHOICE, 354, 498, "Tone Burst 1", &FILE_CHOICE, EE_TWO_BYTE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.tone_burst_1},
    /* 104 */ {PT_CHOICE, 354, 500, "Tone Burst 2", &FILE_CHOICE, EE_TWO_BYTE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.tone_burst_2},
    /* 105 */ {PT_CHOICE, 354, 502, "Tone Burst 3", &FILE_CHOICE, EE_TWO_BYTE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.tone_burst_3},
    /* 106 */ {PT_FLAG, 355, 23, "Message digit reflect", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.message_digit_reflect},
    /* 107 */ {PT_FLAG, 501, 22, "Use open channel symbol", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.use_open_channel_symbol},
    /* 108 */ {PT_FLAG, 502, 22, "Use busy symbol", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.use_busy_symbol},
    /* 109 */ {PT_FLAG, 503, 22, "Key beeps", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.key_beeps},
    /* 110 */ {PT_CHOICE, 504, 22, "Backlight", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.backlight},
    /* 111 */ {PT_FLAG, 510, 22, "External display", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.external_display},
    /* 112 */ {PT_CHOICE, 560, 32, "Call alerts", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.call_alerts},
    /* 113 */ {PT_DEC3, 901, 26, "Synth settle time", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.synth_settle_time},
    /* 114 */ {PT_DEC3, 902, 27, "Synth re-settle time", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.synth_re_settle_time},
    /* 115 */ {PT_FLAG, 903, 12, "EEPROM size", &FILE_FLAG, EE_FLAG, CK_NONE, PK_FLAG, &values.eeprom_size},
    /* 116 */ {PT_CHOICE, 920, 4, "Radio Type", &FILE_CHOICE, EE_CHOICE_CODE, CK_NONE, PK_CHOICE, &values.radio_type},
    /* 117 */ {PT_CHOICE, 921, 4, "Hardware Type", &FILE_CHOICE, EE_CHOICE_CODE, CK_HARDWARE_TYPE, PK_CHOICE, &values.hardware_type},
    /* 118 */ {PT_DIGITS, 991, 4, "Product ID code", &FILE_TEXT, EE_DIGIT_PAIRS, CK_NONE, PK_TEXT, &values.product_id_code},
    /* 119 */ {PT_DIGITS, 992, 0, "Serial no", &FILE_TEXT, EE_DIGIT_PAIRS, CK_NONE, PK_TEXT, &values.serial_no},
    /* 120 */ {PT_DEC2, 993, 8, "TX/RX Band", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.tx_band},
    /* 121 */ {PT_DEC2, 994, 9, "/", &FILE_NUMBER, EE_MASKED_NUMBER, CK_RANGE, PK_NUMBER, &values.rx_band},
};
// Catches a row added or dropped without a change to ROW_COUNT, but not two rows swapped. The
// accessors below go by position, so after an insertion in the middle each index from there on
// must move as well.
static_assert(std::size(ROWS) == ROW_COUNT);

}  // namespace

// The list includes the headings in rows 0 to 10, which have a null file codec and no value. Row
// 30 has a null codec too, although it does have a value, so a walk has to test the two
// separately.
ParamTable table() { return ROWS; }

// The upper of two heading lines whose columns must line up with row 1: "Transmit" and the first
// "Freqs" both start at offset 9, "Receive" and the second "Freqs" at 19. Changing the spaces in
// one label means changing the other.
const ParamDef& heading_ch_transmit_receive() { return ROWS[0]; }
const ParamDef& heading_no_freqs_freqs() { return ROWS[1]; }
const ParamDef& heading_ctcss() { return ROWS[2]; }
// The same text as row 7. They remain two rows, so that a lookup by row address, as find_field
// does, can tell the CTCSS columns from the VCO ones.
const ParamDef& heading_ctcss_tx_rx() { return ROWS[3]; }
const ParamDef& heading_selcall() { return ROWS[4]; }
const ParamDef& heading_selcall_enc_dec_dig() { return ROWS[5]; }
const ParamDef& heading_vco() { return ROWS[6]; }
const ParamDef& heading_vco_tx_rx() { return ROWS[7]; }
const ParamDef& heading_system_1_system_2() { return ROWS[8]; }
const ParamDef& heading_disp() { return ROWS[9]; }
const ParamDef& heading_disp_no() { return ROWS[10]; }
// Has number 0 like the headings but is a real parameter with a codec, a value and a check of its
// own, so number 0 must not be taken as the mark of a heading. Its EEPROM operation is EE_NONE.
const ParamDef& order_code() { return ROWS[11]; }
const ParamDef& customer_name() { return ROWS[12]; }
const ParamDef& order_number() { return ROWS[13]; }
// Goes through the file codec like the texts before it, but has print kind PK_NONE where they have
// PK_TEXT.
const ParamDef& filename() { return ROWS[14]; }
// Has a file codec but no EEPROM operation, the reverse of channel_ref_freq in row 30. Its list
// also has an item, "Variable", that the per-channel list lacks.
const ParamDef& reference_frequency() { return ROWS[15]; }
// The enhanced codes are not those of the standard list: 9.9MHz is 0x20 here and 0x01 there, so
// the two lists cannot stand in for each other under this row's operation.
const ParamDef& tcxo_frequency() { return ROWS[16]; }
const ParamDef& second_oscillator_inject() { return ROWS[17]; }
// The one row with print kind PK_CHANNEL; the other per-channel rows, 19 to 28 and 30, have
// PK_NONE.
const ParamDef& tx_frequencies() { return ROWS[18]; }
// The numbers put TX before RX, 101 and 102, but the addresses run the other way: RX at 40, TX at
// 43. Neither order can be derived from the other.
const ParamDef& rx_frequencies() { return ROWS[19]; }
// Shares address 45 with tx_vco_offset, so a tone code and a flag live at one place, and writing
// either has to leave the other's bits as they are.
const ParamDef& ctcss_encode_tones() { return ROWS[20]; }
// The receive counterpart of row 20: address 42 is shared with rx_vco_offset in the same way.
const ParamDef& ctcss_decode_tones() { return ROWS[21]; }
const ParamDef& tx_vco_offset() { return ROWS[22]; }
const ParamDef& rx_vco_offset() { return ROWS[23]; }
// Address 46 serves four rows: this flag, the two Selcall flags after it and channel_ref_freq. The
// codes of that last one, 0x10 to 0x30, take bits 4 and 5, which the flags must keep clear of.
const ParamDef& ctcss_used() { return ROWS[24]; }
// Rows 25 and 26 have the same label and address; only their numbers, 124 and 125, and their
// values differ. A message that gives the label alone does not say which is meant.
const ParamDef& selcall_used_1() { return ROWS[25]; }
const ParamDef& selcall_used_2() { return ROWS[26]; }
// Uses the same codec and EEPROM operation as channel_digits but is typed PT_HEX2 where that row
// is PT_DEC2, so the two are not interchangeable for display or entry.
const ParamDef& channel_number() { return ROWS[27]; }
const ParamDef& channel_digits() { return ROWS[28]; }
// Address 33 is shared by eight rows: this one, save_status_digits and the six open-channel rows,
// 83 to 88.
const ParamDef& save_channel() { return ROWS[29]; }
// The only row with a value but no file codec. Code that goes through the codecs must test for
// null here, not just at the headings.
const ParamDef& channel_ref_freq() { return ROWS[30]; }
// Number 201 covers both tone systems: this row at address 256 and row 32 at 257. A search by
// number alone has two matches, here and in the other paired rows.
const ParamDef& selcall_tone_system() { return ROWS[31]; }
// The second half of a pair has just "s" for a label, as in rows 34, 36, 49, 51, 53 and 62. The
// label means nothing without the row before it, so the pairs must stay next to each other.
const ParamDef& selcall_tone_system_2() { return ROWS[32]; }
const ParamDef& noise_threshold() { return ROWS[33]; }
const ParamDef& noise_threshold_2() { return ROWS[34]; }
const ParamDef& tone_threshold() { return ROWS[35]; }
const ParamDef& tone_threshold_2() { return ROWS[36]; }
// A list, not a single number: its addresses start at 262 and the next row's at 266, which leaves
// room for four.
const ParamDef& decode_lengths() { return ROWS[37]; }
// The four identities lie 17 addresses apart: 266, 283, 300 and 317, with the flags following at
// 334. A longer identity would run into its neighbour.
const ParamDef& individual_identity() { return ROWS[38]; }
const ParamDef& remote_reset_identity() { return ROWS[39]; }
const ParamDef& group_call_identity() { return ROWS[40]; }
const ParamDef& group_reset_identity() { return ROWS[41]; }
// Address 334 holds seven flags: rows 42 to 46, custom_encode_tones_flag in row 67 and
// dual_toneset_decode_enabled in row 73. A new flag here needs a bit that none of them has.
const ParamDef& external_inhibit() { return ROWS[42]; }
const ParamDef& external_output() { return ROWS[43]; }
// Labelled exactly like the tone table in row 54. This is the flag, number 222; the table is
// number 229.
const ParamDef& custom_decode_tones_flag() { return ROWS[44]; }
const ParamDef& custom_group_repeat() { return ROWS[45]; }
const ParamDef& french_system_enabled() { return ROWS[46]; }
const ParamDef& dual_system_switch_point() { return ROWS[47]; }
// EE_TONE_PAIR stands on the first row of each tone pair alone: 336 here, 337 for the repeat tone
// and 338 for the reset tone.
const ParamDef& group_tone() { return ROWS[48]; }
// Has EE_NONE and address 0 because the EEPROM operation belongs to group_tone. The file codec is
// still its own, so the file holds the two halves as separate entries. Rows 51 and 53 work alike.
const ParamDef& group_tone_2() { return ROWS[49]; }
const ParamDef& repeat_tone() { return ROWS[50]; }
const ParamDef& repeat_tone_2() { return ROWS[51]; }
const ParamDef& reset_tone() { return ROWS[52]; }
const ParamDef& reset_tone_2() { return ROWS[53]; }
// The table's addresses start at 339 and send_sequence's at 376, so it has at most 37 to itself.
const ParamDef& custom_decode_tones() { return ROWS[54]; }
// The six sequences lie 20 addresses apart, from 376 to 376 + 5 * 20 = 476, and the tone durations
// follow at 496. They share one check with the identities but use another EEPROM operation.
const ParamDef& send_sequence() { return ROWS[55]; }
const ParamDef& alarm_sequence() { return ROWS[56]; }
const ParamDef& call_acknowledge_sequence() { return ROWS[57]; }
const ParamDef& remote_reset_acknowledge() { return ROWS[58]; }
const ParamDef& ptt_press_sequence() { return ROWS[59]; }
const ParamDef& ptt_release_sequence() { return ROWS[60]; }
// Number 240 covers this row at 496 and its partner at 497, and each is range-checked by itself.
const ParamDef& encode_tone_duration() { return ROWS[61]; }
const ParamDef& encode_tone_duration_2() { return ROWS[62]; }
// Its number follows the tone durations, but its address, 36, is far from their block, just below
// the channel rows that start at 40.
const ParamDef& link_establishment_time() { return ROWS[63]; }
// Shares address 256 with selcall_tone_system, as row 65 shares 257 with the second system. The
// tone system codes reach 0x09, so the low four bits there are taken.
const ParamDef& extended_tones() { return ROWS[64]; }
const ParamDef& extended_tones_2() { return ROWS[65]; }
// Stored from address 220, below the rest of the Selcall data, although its number, 250, comes
// after them. The flag with the same label is the next row.
const ParamDef& custom_encode_tones() { return ROWS[66]; }
const ParamDef& custom_encode_tones_flag() { return ROWS[67]; }
// Address 23 also holds the alarm_channel_hold and message_digit_reflect flags, so this number has
// only part of the byte.
const ParamDef& encode_sequence_used() { return ROWS[68]; }
// The only row with EE_REVERSED_DIGIT_PAIRS. The product code and serial number use
// EE_DIGIT_PAIRS, so copying either operation to the other rows would change how the digits are
// stored.
const ParamDef& switch_on_status_digits() { return ROWS[69]; }
// Status length, call alerts and alarm type share address 32 with codes in separate bits. "Three"
// (0x03), "Group only" (0x20) and "Repeat" (0x80) together give 0xA3.
const ParamDef& status_length() { return ROWS[70]; }
const ParamDef& save_status_digits() { return ROWS[71]; }
// Address 22 is shared by seven rows: this one, rx_lockout and rows 107 to 111.
const ParamDef& message_digits_used() { return ROWS[72]; }
const ParamDef& dual_toneset_decode_enabled() { return ROWS[73]; }
// The five fitted and tone-burst flags in rows 74 to 78 share address 12 with eeprom_size in row
// 115, far down the table.
const ParamDef& selcall_fitted() { return ROWS[74]; }
const ParamDef& ctcss_fitted() { return ROWS[75]; }
const ParamDef& reverse_tone_burst() { return ROWS[76]; }
const ParamDef& dtmf_fitted() { return ROWS[77]; }
const ParamDef& economiser_fitted() { return ROWS[78]; }
// "Enabled" has the code 0xC0, so the choice sets or clears two bits at once, not one as a flag
// would.
const ParamDef& customisation() { return ROWS[79]; }
const ParamDef& alarm_type() { return ROWS[80]; }
// Has a check of its own where the other channel numbers, rows 90 and 91, use the plain range
// check. Its address, 30, lies between those of the release timer and the transmission warning.
const ParamDef& alarm_channel() { return ROWS[81]; }
const ParamDef& alarm_channel_hold() { return ROWS[82]; }
// Number 320 and address 33 cover six rows: this one as a number and the five flags after it. Each
// points at a value of its own, so code that changes a flag cannot count on this number following.
const ParamDef& open_channel_conditions() { return ROWS[83]; }
const ParamDef& open_channel_on_send() { return ROWS[84]; }
const ParamDef& open_channel_on_ptt() { return ROWS[85]; }
const ParamDef& open_channel_at_switch_on() { return ROWS[86]; }
const ParamDef& open_channel_on_individual_call() { return ROWS[87]; }
const ParamDef& open_channel_on_group_call() { return ROWS[88]; }
const ParamDef& rx_lockout() { return ROWS[89]; }
const ParamDef& no_of_channels() { return ROWS[90]; }
const ParamDef& current_channel() { return ROWS[91]; }
// The only row with EE_DIVISION_RATIO. It starts at 13 and current_channel is at 15, which leaves
// it two addresses.
const ParamDef& synth_ref_division() { return ROWS[92]; }
// Address 21 is shared with low_power, tx_inhibit and tone_burst_fitted.
const ParamDef& tx_on_low_battery() { return ROWS[93]; }
const ParamDef& low_power() { return ROWS[94]; }
const ParamDef& transmission_timer() { return ROWS[95]; }
const ParamDef& release_timer() { return ROWS[96]; }
const ParamDef& transmission_warning() { return ROWS[97]; }
// The codes use bits 3 to 5 and are not the item positions: "Selcall/CTCSS" is item 5 but has the
// code 0x10 + 0x20 = 0x30. Mixing up the two would set wrong bits beside the other flags at
// address 21.
const ParamDef& tx_inhibit() { return ROWS[98]; }
const ParamDef& economiser_live_time() { return ROWS[99]; }
const ParamDef& economiser_dead_time() { return ROWS[100]; }
// The only row with EE_DOUBLED_NUMBER and with CK_RANGE_OR_ZERO, so neither its stored form nor
// its check can be taken over from the timers around it.
const ParamDef& call_alert_duration() { return ROWS[101]; }
const ParamDef& tone_burst_fitted() { return ROWS[102]; }
// The three tone bursts share number 354 and stand two addresses apart, at 498, 500 and 502. Apart
// from "None" their codes do not fit in one byte, such as 0x1640 for 1750Hz, hence the two-byte
// operation.
const ParamDef& tone_burst_1() { return ROWS[103]; }
const ParamDef& tone_burst_2() { return ROWS[104]; }
const ParamDef& tone_burst_3() { return ROWS[105]; }
const ParamDef& message_digit_reflect() { return ROWS[106]; }
const ParamDef& use_open_channel_symbol() { return ROWS[107]; }
const ParamDef& use_busy_symbol() { return ROWS[108]; }
const ParamDef& key_beeps() { return ROWS[109]; }
// Its codes take bits 1 and 2 of address 22: "Key and PTT" is 0x02 + 0x04 = 0x06. The six flags at
// that address have to keep off both.
const ParamDef& backlight() { return ROWS[110]; }
const ParamDef& external_display() { return ROWS[111]; }
const ParamDef& call_alerts() { return ROWS[112]; }
const ParamDef& synth_settle_time() { return ROWS[113]; }
const ParamDef& synth_re_settle_time() { return ROWS[114]; }
// A flag in spite of its label: it holds one of two states, not a number of bytes.
const ParamDef& eeprom_size() { return ROWS[115]; }
// Shares address 4 with hardware_type, each taking half of the byte: "HQ520" (0x50) with "Enhanced
// Version - Selcall/CTCSS" (0x09) gives 0x59.
const ParamDef& radio_type() { return ROWS[116]; }
// The one choice row that has a check; the others rely on their lists alone.
const ParamDef& hardware_type() { return ROWS[117]; }
// Starts at address 4 as well, so it covers the same byte as the radio and hardware types, read as
// digits. Writing one changes what the others show, and the order of writing matters.
const ParamDef& product_id_code() { return ROWS[118]; }
// Address 0 is a real place here, since the row has an EEPROM operation. Whether a parameter is in
// the EEPROM must be judged by EE_NONE, not by a zero address.
const ParamDef& serial_no() { return ROWS[119]; }
// Labelled for both bands, "TX/RX Band", while its value is the TX one alone.
const ParamDef& tx_band() { return ROWS[120]; }
// The label is just "/", the separator after the TX band, so this row reads properly only straight
// after row 120.
const ParamDef& rx_band() { return ROWS[121]; }

}  // namespace quillon::enhanced
