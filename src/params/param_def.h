// One row of a parameter table, the tables themselves and the save lists.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "params/param_ops.h"
#include "params/param_types.h"
#include "params/param_values.h"

namespace quillon {

class DataStream;
struct ParamDef;

// How the values of one encoding are written to a data file and read back. One constant
// codec serves every row of its encoding.
struct FileCodec {
    void (*read_file)(const ParamDef& def, DataStream& in);
    void (*write_file)(const ParamDef& def, DataStream& out);
};

// The value record of a row; headings have none.
using ParamValueRef =
    std::variant<std::monostate, NumberValue*, FlagValue*, ChoiceValue*, TextValue*,
                 FreqTableValue*, ToneTableValue*, FlagTableValue*, WordListValue*,
                 ChoiceTableValue*>;

struct ParamDef {
    ParamType type;
    uint16_t param_no;     // key in data files, "#%03d" in messages; 0 for headings
    uint16_t eeprom_addr;  // channel tables: the offset of channel 1; 0 without EEPROM op
    std::string_view label;
    const FileCodec* file;  // null: not in data files
    EepromOp eeprom;
    CheckOp check;
    PrintKind print;
    ParamValueRef value;

    bool has_value() const { return !std::holds_alternative<std::monostate>(value); }

    // Checked accessors: asking a row for a shape it does not have is a programming error
    // and throws std::logic_error naming the row.
    NumberValue& number() const { return as<NumberValue>("number"); }
    FlagValue& flag() const { return as<FlagValue>("flag"); }
    ChoiceValue& choice() const { return as<ChoiceValue>("choice"); }
    TextValue& text() const { return as<TextValue>("text"); }
    FreqTableValue& freq_table() const { return as<FreqTableValue>("frequency table"); }
    ToneTableValue& tone_table() const { return as<ToneTableValue>("tone table"); }
    FlagTableValue& flag_table() const { return as<FlagTableValue>("flag table"); }
    WordListValue& word_list() const { return as<WordListValue>("word list"); }
    ChoiceTableValue& choice_table() const { return as<ChoiceTableValue>("choice table"); }

    // The value of the given shape, or null when the row holds another.
    template <class V>
    V* value_if() const {
        V* const* p = std::get_if<V*>(&value);
        return p ? *p : nullptr;
    }

private:
    template <class V>
    V& as(const char* shape) const {
        if (V* v = value_if<V>()) return *v;
        wrong_shape(shape);
    }
    [[noreturn]] void wrong_shape(const char* shape) const;
};

using ParamTable = std::span<const ParamDef>;
// The rows of one data-file format and EEPROM layout, in order.
using SaveList = std::span<const ParamDef* const>;

// Position of the first entry at or after `from` whose number is `param_no` and that is
// read from data files; list.size() when there is none.
size_t find_file_entry(SaveList list, size_t from, uint16_t param_no);

}  // namespace quillon
