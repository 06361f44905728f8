// Page descriptors and field records: the constant tables the page machine runs.
#pragma once

#include <cstdint>

namespace quillon {

struct ParamDef;
struct FieldDef;

using PageId = int16_t;
inline constexpr PageId PAGE_END = 0;
inline constexpr PageId PAGE_FILE = 10;
inline constexpr PageId PAGE_EEPROM = 13;
inline constexpr PageId PAGE_CHANNEL_DATA = 15;
inline constexpr PageId PAGE_SELCALL_SEQUENCES = 16;
inline constexpr PageId PAGE_TRANSCEIVER_OPTIONS = 17;
inline constexpr PageId PAGE_SELCALL_OPTIONS = 18;
inline constexpr PageId PAGE_ADVANCED_OPTIONS = 19;
inline constexpr PageId PAGE_CUSTOM_TONE_SETS = 20;
inline constexpr PageId PAGE_ENGINEERING_DATA = 21;
inline constexpr PageId PAGE_SELCALL_SYSTEM = 22;

// Field operations receive the field; its parameter is field.param (absent only for the
// Eeprom Page's field).
using DisplayOp = void (*)(const FieldDef& field);
using EditOp = int (*)(const FieldDef& field);  // the key that ended the edit, or 0
using ConditionOp = int16_t (*)();              // nonzero: the field applies
using AfterEditOp = void (*)(const FieldDef& field);

struct FieldDef {
    const ParamDef* param = nullptr;
    int16_t window = 0;  // always the page's own window
    int16_t label_col = 0;
    int16_t value_col = 0;
    int16_t row = 0;
    int16_t prev = 0;  // field numbers, from 1
    int16_t next = 0;
    DisplayOp display = nullptr;
    EditOp edit = nullptr;
    ConditionOp condition = nullptr;  // absent: always applies
    AfterEditOp after_edit = nullptr;

    // The entry that ends a field list.
    bool empty() const { return param == nullptr && display == nullptr && edit == nullptr; }
    bool applies() const { return condition == nullptr || condition() != 0; }
};

inline constexpr int COMMAND_KEYS = 8;

// A page's fields, ended by an empty entry; count leaves the end entry out.
struct FieldList {
    const FieldDef* fields;
    int16_t count;
};

struct PageDef {
    PageId number = PAGE_END;  // also the page's window number
    int16_t style = 0;
    int16_t left = 0, right = 0, top = 0, bottom = 0;
    const char* title = "";
    int16_t field_count = 0;
    const FieldDef* fields = nullptr;   // ended by an empty entry
    const int16_t* commands = nullptr;  // COMMAND_KEYS command numbers, F1 to F8; 0 none
};

}  // namespace quillon
