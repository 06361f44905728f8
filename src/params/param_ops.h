// The operations of parameter rows that later subsystems provide. A row names each of its
// operations by one of these enums; each family keeps a constant table indexed by its
// enum in the folder that implements it (planning/param_checks.cpp,
// radio/param_codecs.cpp, print/param_print.cpp). A null entry there is an absent
// operation: nothing to do, and a check that accepts.
#pragma once

#include <cstdint>
#include <span>

namespace quillon {

struct ParamDef;
struct FieldDef;
class PrinterStream;

inline constexpr int EEPROM_IMAGE_SIZE = 512;
using EepromImageRef = std::span<uint8_t, EEPROM_IMAGE_SIZE>;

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

// Checks (planning/param_checks.cpp). Nonzero accepts; an absent check accepts.
int16_t validate(const ParamDef& def);
bool has_validate(const ParamDef& def);
// The per-channel check of a frequency or tone table; other rows accept.
int16_t channel_check(const ParamDef& def, int channel);
bool has_channel_check(const ParamDef& def);

// EEPROM codec (radio/param_codecs.cpp). Rows without an operation leave the image or the
// value as they are.
void to_eeprom(const ParamDef& def, EepromImageRef image);
void from_eeprom(const ParamDef& def, EepromImageRef image);
bool has_eeprom_op(const ParamDef& def);

// Report (print/param_print.cpp).
void print_param(const FieldDef& field, const ParamDef& def, PrinterStream& out);
bool has_print(const ParamDef& def);

}  // namespace quillon
