// The value records that parameter rows point to. They are static storage for the whole
// run; their limits, masks, texts and capacities never change, only the values do.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quillon {

inline constexpr int CHANNEL_COUNT = 20;
inline constexpr int TEXT_CAPACITY_MAX = 26;  // the Enhanced sequences
inline constexpr int WORD_LIST_MAX = 36;      // "Custom decode tones"

// What the editors store for a set flag; a flag read from a data file holds 255. Any
// nonzero value is set.
inline constexpr uint16_t FLAG_SET = 0xFFFF;

// One item of a choice list. A list is an array that ends with an item whose text is
// empty; that end item is never a valid choice.
struct ChoiceItem {
    uint16_t code;
    std::string_view text;
};

// The number of valid items of a list (the position of its end item).
constexpr int choice_count(const ChoiceItem* list) {
    int n = 0;
    while (!list[n].text.empty()) ++n;
    return n;
}

struct NumberValue {
    uint16_t mask;  // bits of the EEPROM byte the value occupies
    uint16_t max;
    uint16_t min;
    uint16_t value;
    bool operator==(const NumberValue&) const = default;
};

struct FlagValue {
    uint16_t mask;
    std::string_view set_text;
    std::string_view clear_text;
    uint16_t value;  // 0 clear, anything else set

    bool is_set() const { return value != 0; }
    std::string_view shown() const { return is_set() ? set_text : clear_text; }
    bool operator==(const FlagValue&) const = default;
};

struct ChoiceValue {
    uint16_t mask;
    const ChoiceItem* choices;
    uint16_t index;  // position of the chosen item, from 0

    int count() const { return choice_count(choices); }
    // Walks the items up to i only: asked for every value many times over, the whole
    // list (forty tones) would be walked for an index that is mostly 0.
    bool index_valid(int i) const {
        if (i < 0) return false;
        for (int j = 0; j <= i; ++j)
            if (choices[j].text.empty()) return false;
        return true;
    }
    // Stores i when it names an item of the list, otherwise 0.
    void set_index(int i) { index = static_cast<uint16_t>(index_valid(i) ? i : 0); }
    const ChoiceItem& chosen() const { return choices[index_valid(index) ? index : 0]; }
    bool operator==(const ChoiceValue&) const = default;
};

// A text of fixed capacity. It always has its full width, filled out with spaces, and a
// terminator after it; editors overwrite it in place through data().
class TextValue {
public:
    constexpr TextValue(int capacity, std::string_view start)
        : capacity_(static_cast<uint8_t>(capacity < TEXT_CAPACITY_MAX ? capacity : TEXT_CAPACITY_MAX)) {
        assign(start);
    }

    constexpr int capacity() const { return capacity_; }
    constexpr std::string_view text() const { return {text_, capacity_}; }
    const char* c_str() const { return text_; }
    // capacity() characters and the terminator; write only inside the capacity.
    char* data() { return text_; }

    // Keeps the first capacity() characters of s and fills the rest with spaces.
    constexpr void assign(std::string_view s) {
        for (int i = 0; i < capacity_; ++i)
            text_[i] = i < static_cast<int>(s.size()) ? s[i] : ' ';
        for (int i = capacity_; i <= TEXT_CAPACITY_MAX; ++i) text_[i] = '\0';
    }
    // Full width with no terminator inside it and one after it.
    constexpr bool well_formed() const {
        return text().find('\0') == std::string_view::npos && text_[capacity_] == '\0';
    }
    bool operator==(const TextValue&) const = default;

private:
    uint8_t capacity_;
    char text_[TEXT_CAPACITY_MAX + 1]{};
};

// The per-channel check of a channel table; its operation lives with the checks.
enum ChannelCheck : uint8_t {
    CC_NONE,
    CC_FREQUENCY,    // the channel's frequency lies in the radio's band
    CC_TONE_NUMBER,  // a CTCSS tone number from 0 to 38
    CC_COUNT,
};

// Frequencies in hertz; 0 marks a channel that is not in use.
struct FreqTableValue {
    uint16_t count;
    uint16_t numbered;  // nonzero: channel numbers stand beside this column
    ChannelCheck check;
    std::array<uint32_t, CHANNEL_COUNT> freqs;
    bool operator==(const FreqTableValue&) const = default;
};

struct ToneTableValue {
    uint16_t count;
    uint16_t numbered;
    ChannelCheck check;
    std::array<uint8_t, CHANNEL_COUNT> tones;  // CTCSS tone numbers
    bool operator==(const ToneTableValue&) const = default;
};

struct FlagTableValue {
    uint16_t count;
    uint16_t numbered;
    uint16_t mask;
    std::string_view set_text;
    std::string_view clear_text;
    std::array<uint8_t, CHANNEL_COUNT> flags;  // 0 clear, 255 set
    bool operator==(const FlagTableValue&) const = default;
};

struct WordListValue {
    uint16_t count;
    uint16_t numbered;
    uint16_t mask;
    std::array<uint16_t, WORD_LIST_MAX> items;  // the first count are used
    bool operator==(const WordListValue&) const = default;
};

struct ChoiceTableValue {
    uint16_t count;
    uint16_t numbered;
    uint16_t mask;
    const ChoiceItem* choices;
    std::array<uint16_t, CHANNEL_COUNT> indexes;
    bool operator==(const ChoiceTableValue&) const = default;
};

}  // namespace quillon
