// The operations of parameter rows that later subsystems provide. A row names each of its
// operations by one of these enums; each family keeps a constant table indexed by its
// enum, and declares its operations, in the folder that implements it
// (planning/param_checks.h, radio/param_codecs.h, print/param_print.h). A null entry
// there is an absent operation: nothing to do, and a check that accepts.
#pragma once

#include <cstdint>

namespace quillon {

// How a row's value is put into the EEPROM image and taken out of it.
enum EepromOp : uint8_t {
    EE_NONE,
    EE_MASKED_NUMBER,
    EE_FLAG,
    EE_CHOICE_CODE,
    EE_SYNTH_WORD_STANDARD,       // frequency list, 6-byte Standard channel records
    EE_SYNTH_WORD_ENHANCED,       // frequency list, 9-byte Enhanced channel records
    EE_TONE_CODE,                 // CTCSS tone list
    EE_CHANNEL_FLAG,              // per-channel flag, record size by "Radio Type"
    EE_STANDARD_VCO_FLAG,         // per-channel VCO offset, fixed 6-byte records
    EE_CHANNEL_REFERENCE,         // "Channel ref freq"
    EE_CHANNEL_BYTE,              // "Channel number", "Channel digits"
    EE_DIGIT_PAIRS,               // product code, serial number
    EE_DIGIT_PAIRS_STD_IDENTITY,  // Standard identities: default identity, trailing blanks cut
    EE_DIGIT_PAIRS_STD_SEQUENCE,  // Standard sequences: trailing blanks cut
    EE_DIGIT_PAIRS_STD_STATUS_TAIL,  // Standard send / reset-acknowledge: cut, then status "V"s
    EE_REVERSED_DIGIT_PAIRS,      // Enhanced switch-on status digits
    EE_SELCALL_IDENTITY_SYMBOLS,  // Enhanced identities, 17 bytes ("M", "W")
    EE_SELCALL_SEQUENCE_SYMBOLS,  // Enhanced sequences, 20 bytes ("V", "L")
    EE_DIVISION_RATIO,            // "Synth ref division"
    EE_DOUBLED_NUMBER,            // "Call alert duration"
    EE_TONE_PAIR,                 // both systems' group/repeat/reset tone, on the first row
    EE_TWO_BYTE_CHOICE_CODE,      // tone bursts
    EE_DECODE_TONE_TABLE,         // "Custom decode tones"
    EE_NUMBER_ARRAY,              // "Custom encode tones", "Decode Lengths"
    EE_COUNT,
};

// The check made after a row's value was edited.
enum CheckOp : uint8_t {
    CK_NONE,
    CK_RANGE,
    CK_RANGE_OR_ZERO,
    CK_ALARM_CHANNEL,
    CK_SELCALL_STANDARD,
    CK_SELCALL_ENHANCED,
    CK_FREQ_TABLE,
    CK_ORDER_CODE,
    CK_HARDWARE_TYPE,
    CK_COUNT,
};

// How a row is printed in the report.
enum PrintKind : uint8_t {
    PK_NONE,
    PK_HEADING,
    PK_TEXT,
    PK_CHOICE,
    PK_FLAG,
    PK_NUMBER,
    PK_CHANNEL,  // the whole channel table
    PK_STD_FREQ,
    PK_STD_TONE,
    PK_STD_VCO,
    PK_COUNT,
};

}  // namespace quillon
