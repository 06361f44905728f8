// Self-check of the parameter tables: both tables, their values at start, the choice
// lists, the EEPROM operations and the save lists, walked against the reference tables,
// and the rules that every row must keep. Failures name the row.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "params/enhanced_table.h"
#include "params/file_codecs.h"
#include "params/param_state.h"
#include "params/reference_tables.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "radio/codec/param_codecs.h"
#include "support/harness.h"

namespace quillon {
namespace {

using Cells = std::vector<std::string>;

// Strips blanks from both ends and keeps those inside. A cell of blanks alone is answered first,
// since npos is no usable start for substr. For two blanks, "a b" and a blank, the first hit is 2
// and the last 4, so 4 - 2 + 1 = 3 characters are kept.
std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The cells of every "| a | b |" line.
std::vector<Cells> parse_rows(const char* text) {
    std::vector<Cells> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Lines that do not open with a bar are passed over, so a reference text may hold blank
        // lines or remarks. A line that does open with one counts as a row, which would shift the
        // row numbers if it were a column heading.
        if (line.size() < 2 || line.front() != '|') continue;
        Cells cells;
        std::string cell;
        // Starts after the opening bar. A cell is stored when the bar that closes it is reached,
        // so text after the last bar is dropped, and a cell cannot itself contain a bar.
        for (size_t i = 1; i < line.size(); ++i) {
            if (line[i] == '|') {
                cells.push_back(trim(cell));
                cell.clear();
            } else {
                cell += line[i];
            }
        }
        rows.push_back(cells);
    }
    return rows;
}

// The quotes protect blanks that trim would take away: a cell holding " No" in quotes comes out
// with its leading blank. Text without an opening quote is returned as it is.
std::string unquote(const std::string& s) {
    return s.size() >= 2 && s.front() == '"' ? s.substr(1, s.size() - 2) : s;
}

// In base 16 std::stoi accepts a leading 0x but does not need it, so 0x1F and 1F both give 31.
// Text without any digit throws.
int hex(const std::string& s) { return std::stoi(s, nullptr, 16); }

std::string row_name(const char* table, size_t row, const ParamDef& def) {
    return std::string(table) + " row " + std::to_string(row) + " \"" + std::string(def.label) + "\"";
}

// Ties a table to its reference rows and its EEPROM layout, so that one loop can walk both tables.
// The standard flag picks the expected value wherever the same reference word stands for a
// different operation in each table.
struct TableCase {
    const char* name;
    ParamTable table;
    const char* reference;
    const char* layout;
    bool standard;
};

std::vector<TableCase> table_cases() {
    return {{"Standard", standard::table(), test::STANDARD_ROWS, test::STANDARD_LAYOUT, true},
            {"Enhanced", enhanced::table(), test::ENHANCED_ROWS, test::ENHANCED_LAYOUT, false}};
}

// Reads the lists by their id, such as L5, from the first cell, and the items from the third. An
// entry 0x06 "abc" becomes the pair 6 and abc, in the order of the text, with any padding blanks
// inside the quotes kept.
std::map<std::string, std::vector<std::pair<int, std::string>>> reference_choice_lists() {
    std::map<std::string, std::vector<std::pair<int, std::string>>> lists;
    // The delimiter re is needed because the pattern contains a closing bracket followed by a
    // quote, which would end a plain raw string early.
    const std::regex item(R"re(0x([0-9A-F]+) "([^"]*)")re");
    for (const Cells& c : parse_rows(test::CHOICE_LISTS)) {
        auto& items = lists[c[0]];
        for (std::sregex_iterator it(c[2].begin(), c[2].end(), item), end; it != end; ++it)
            items.emplace_back(hex((*it)[1]), (*it)[2]);
    }
    return lists;
}

// An unknown name makes at() throw, so a misspelt cell fails the test and is not taken for a row
// without a codec, which is what the dash stands for.
const FileCodec* codec_named(const std::string& name) {
    static const std::map<std::string, const FileCodec*> codecs = {
        {"-", nullptr},
        {"text", &FILE_TEXT},
        {"choice", &FILE_CHOICE},
        {"number", &FILE_NUMBER},
        {"flag", &FILE_FLAG},
        {"freq table", &FILE_FREQ_TABLE},
        {"tone table", &FILE_TONE_TABLE},
        {"flag table", &FILE_FLAG_TABLE},
        {"byte list", &FILE_BYTE_LIST},
        {"word list", &FILE_WORD_LIST},
    };
    return codecs.at(name);
}

// Selcall is the one name whose check depends on the table, so it is settled before the lookup and
// is absent from the map.
CheckOp check_named(const std::string& name, bool standard) {
    static const std::map<std::string, CheckOp> checks = {
        {"-", CK_NONE},
        {"range", CK_RANGE},
        {"range or 0", CK_RANGE_OR_ZERO},
        {"alarm channel", CK_ALARM_CHANNEL},
        {"freq table", CK_FREQ_TABLE},
        {"order code", CK_ORDER_CODE},
        {"hardware type", CK_HARDWARE_TYPE},
    };
    if (name == "selcall") return standard ? CK_SELCALL_STANDARD : CK_SELCALL_ENHANCED;
    return checks.at(name);
}

// As with the codecs, at() throws on a name the map does not hold.
PrintKind print_named(const std::string& name) {
    static const std::map<std::string, PrintKind> kinds = {
        {"-", PK_NONE},          {"heading", PK_HEADING}, {"text", PK_TEXT},
        {"choice", PK_CHOICE},   {"flag", PK_FLAG},       {"number", PK_NUMBER},
        {"channel", PK_CHANNEL}, {"Std freq", PK_STD_FREQ}, {"Std tone", PK_STD_TONE},
        {"Std VCO", PK_STD_VCO},
    };
    return kinds.at(name);
}

// The counts are compared first with ASSERT, so the loop cannot run past the end of the row's own
// list. The reference lists are static and parsed once, on the first call.
void expect_choices(const ChoiceItem* choices, const std::string& list_id, const std::string& where) {
    static const auto lists = reference_choice_lists();
    const auto& items = lists.at(list_id);
    ASSERT_EQ(choice_count(choices), static_cast<int>(items.size())) << where << " list " << list_id;
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(choices[i].code, items[i].first) << where << " item " << i;
        EXPECT_EQ(choices[i].text, items[i].second) << where << " item " << i;
    }
}

// Compares a row's value with the "value at start" column.
void expect_start_value(const ParamDef& def, std::string v, const std::string& where) {
    // The matches in m point into v, so v must stay unchanged once a pattern has matched. This is
    // also why v is a copy made for this function.
    std::smatch m;
    // A row that shares its value carries a note behind it. Cutting the note off lets the patterns
    // below, which have to fit the whole cell, work for shared and unshared rows alike.
    v = std::regex_replace(v, std::regex(R"( \(same value as .*\)$)"), "");
    if (v == "-") {
        EXPECT_FALSE(def.has_value()) << where;
    } else if (std::regex_match(v, m, std::regex(R"re(text, (\d+) chars, (blank|"(.*)"))re"))) {
        // value_if gives null when the row holds a value of another shape; the ASSERT after it
        // keeps the lines below from reading through that null.
        const TextValue* t = def.value_if<TextValue>();
        ASSERT_NE(t, nullptr) << where;
        const int capacity = std::stoi(m[1]);
        EXPECT_EQ(t->capacity(), capacity) << where;
        // For a blank text the third group took no part in the match and gives an empty string.
        // The resize then pads to capacity: "AB" with 4 characters is expected as AB and two
        // blanks, a blank one as four blanks.
        std::string start = m[3];
        start.resize(static_cast<size_t>(capacity), ' ');
        EXPECT_EQ(t->text(), start) << where;
        EXPECT_TRUE(t->well_formed()) << where;
    } else if (std::regex_match(v, m, std::regex(R"(choice (L\d+), mask ([0-9A-F]+), index (\d+))"))) {
        const ChoiceValue* c = def.value_if<ChoiceValue>();
        ASSERT_NE(c, nullptr) << where;
        EXPECT_EQ(c->mask, hex(m[2])) << where;
        EXPECT_EQ(c->index, std::stoi(m[3])) << where;
        // The list itself is compared as well, so a row that points at the wrong list fails even
        // if its mask and index are right.
        expect_choices(c->choices, m[1], where);
    } else if (std::regex_match(v, m, std::regex(R"(freq table, 20, (numbered|not numbered))"))) {
        const FreqTableValue* t = def.value_if<FreqTableValue>();
        ASSERT_NE(t, nullptr) << where;
        EXPECT_EQ(t->count, 20) << where;
        EXPECT_EQ(t->numbered != 0, m[1] == "numbered") << where;
        EXPECT_EQ(t->check, CC_FREQUENCY) << where;
        for (uint32_t f : t->freqs) EXPECT_EQ(f, 0u) << where;
    } else if (std::regex_match(v, m, std::regex(R"(tone table, 20, (numbered|not numbered))"))) {
        const ToneTableValue* t = def.value_if<ToneTableValue>();
        ASSERT_NE(t, nullptr) << where;
        EXPECT_EQ(t->count, 20) << where;
        EXPECT_EQ(t->numbered != 0, m[1] == "numbered") << where;
        EXPECT_EQ(t->check, CC_TONE_NUMBER) << where;
        for (uint8_t tone : t->tones) EXPECT_EQ(tone, 0) << where;
    } else if (std::regex_match(v, m, std::regex(R"re(flag table, 20, mask ([0-9A-F]+), "(.*)" / "(.*)")re"))) {
        const FlagTableValue* t = def.value_if<FlagTableValue>();
        ASSERT_NE(t, nullptr) << where;
        EXPECT_EQ(t->count, 20) << where;
        EXPECT_EQ(t->numbered, 0) << where;
        EXPECT_EQ(t->mask, hex(m[1])) << where;
        EXPECT_EQ(t->set_text, m[2].str()) << where;
        EXPECT_EQ(t->clear_text, m[3].str()) << where;
        for (uint8_t flag : t->flags) EXPECT_EQ(flag, 0) << where;
    } else if (std::regex_match(v, m, std::regex(R"re(flag, mask ([0-9A-F]+), "(.*)" / "(.*)", (set|clear))re"))) {
        const FlagValue* f = def.value_if<FlagValue>();
        ASSERT_NE(f, nullptr) << where;
        EXPECT_EQ(f->mask, hex(m[1])) << where;
        EXPECT_EQ(f->set_text, m[2].str()) << where;
        EXPECT_EQ(f->clear_text, m[3].str()) << where;
        EXPECT_EQ(f->is_set(), m[4] == "set") << where;
        // is_set() can be true for other values too, 255 among them, so a flag that starts set is
        // also held to the exact value FLAG_SET.
        if (f->is_set()) {
            EXPECT_EQ(f->value, FLAG_SET) << where;
        }
    } else if (std::regex_match(v, m, std::regex(R"(number, mask ([0-9A-F]+), (\d+)\.\.(\d+), (\d+))"))) {
        const NumberValue* n = def.value_if<NumberValue>();
        ASSERT_NE(n, nullptr) << where;
        EXPECT_EQ(n->mask, hex(m[1])) << where;
        EXPECT_EQ(n->min, std::stoi(m[2])) << where;
        EXPECT_EQ(n->max, std::stoi(m[3])) << where;
        EXPECT_EQ(n->value, std::stoi(m[4])) << where;
    } else if (std::regex_match(v, m, std::regex(R"(word list, (\d+), mask ([0-9A-F]+))"))) {
        const WordListValue* w = def.value_if<WordListValue>();
        ASSERT_NE(w, nullptr) << where;
        EXPECT_EQ(w->count, std::stoi(m[1])) << where;
        EXPECT_EQ(w->numbered, 0) << where;
        EXPECT_EQ(w->mask, hex(m[2])) << where;
        // Runs over the full storage and not just the count, so places beyond the list's end must
        // start at 0 as well.
        for (int i = 0; i < WORD_LIST_MAX; ++i) {
            // "Channel number" starts with the channel numbers in BCD: 0x01..0x09, 0x10..0x20.
            const int bcd = (i + 1) / 10 * 16 + (i + 1) % 10;
            // Parameter 141 is the one list that does not start at 0. Item 8 is channel 9 and
            // gives 0x09, item 9 gives 1 * 16 + 0 = 0x10, and item 19 gives 0x20.
            const int expected = def.param_no == 141 && i < CHANNEL_COUNT ? bcd : 0;
            EXPECT_EQ(w->items[i], expected) << where << " item " << i;
        }
    } else if (std::regex_match(v, m, std::regex(R"(choice table (L\d+), 20, mask ([0-9A-F]+))"))) {
        const ChoiceTableValue* t = def.value_if<ChoiceTableValue>();
        ASSERT_NE(t, nullptr) << where;
        EXPECT_EQ(t->count, 20) << where;
        EXPECT_EQ(t->mask, hex(m[2])) << where;
        for (uint16_t i : t->indexes) EXPECT_EQ(i, 0) << where;
        expect_choices(t->choices, m[1], where);
    } else {
        // A cell that fits none of the patterns is a failure; otherwise a typing slip in the
        // reference would leave its row unchecked.
        ADD_FAILURE() << where << ": unreadable reference value \"" << v << "\"";
    }
}

// The value record a row points at, for identity comparisons.
const void* record_of(const ParamDef& def) {
    // The return type is spelled out because the alternatives hold pointers to different types. A
    // row without a value gives null, so callers that count or compare records must leave such
    // rows out.
    return std::visit([](auto v) -> const void* {
        if constexpr (std::is_same_v<decltype(v), std::monostate>) return nullptr;
        else return v;
    }, def.value);
}

// The mask of a row's value, where its shape has one.
std::optional<uint16_t> mask_of(const ParamDef& def) {
    // Texts, frequency tables and tone tables fall through to the empty result, which is different
    // from a mask of 0 that a row really has.
    if (auto* n = def.value_if<NumberValue>()) return n->mask;
    if (auto* f = def.value_if<FlagValue>()) return f->mask;
    if (auto* c = def.value_if<ChoiceValue>()) return c->mask;
    if (auto* f = def.value_if<FlagTableValue>()) return f->mask;
    if (auto* t = def.value_if<ChoiceTableValue>()) return t->mask;
    if (auto* w = def.value_if<WordListValue>()) return w->mask;
    return std::nullopt;
}

// Compares the values as they stand now, so it can be called both after set-up and after a reset.
// The size check comes first because the loop uses one index for the table and the reference.
void expect_tables_at_start() {
    for (const TableCase& tc : table_cases()) {
        const std::vector<Cells> ref = parse_rows(tc.reference);
        ASSERT_EQ(tc.table.size(), ref.size()) << tc.name << " table size";
        for (size_t r = 0; r < ref.size(); ++r)
            expect_start_value(tc.table[r], ref[r][8], row_name(tc.name, r, tc.table[r]));
    }
}

class ParamTablesTest : public test::ProgramTest {};

TEST_F(ParamTablesTest, RowsMatchTheReference) {
    for (const TableCase& tc : table_cases()) {
        const std::vector<Cells> ref = parse_rows(tc.reference);
        ASSERT_EQ(tc.table.size(), ref.size()) << tc.name;
        // The columns are row number, label, parameter number, type, EEPROM address, file codec,
        // check, print kind and value at start. The last one is left to expect_tables_at_start
        // below.
        for (size_t r = 0; r < ref.size(); ++r) {
            const ParamDef& def = tc.table[r];
            const Cells& c = ref[r];
            const std::string where = row_name(tc.name, r, def);
            // The number written in the reference must equal the position, so a row left out of
            // the reference or doubled in it shows here first.
            EXPECT_EQ(std::stoul(c[0]), r) << where;
            EXPECT_EQ(def.label, unquote(c[1])) << where;
            EXPECT_EQ(def.param_no, std::stoi(c[2])) << where;
            EXPECT_EQ(def.type, std::stoi(c[3])) << where;
            // A dash is expected as address 0, which could also be a real address; the check of
            // the operation further down separates the two.
            EXPECT_EQ(def.eeprom_addr, c[4] == "-" ? 0 : std::stoi(c[4])) << where;
            EXPECT_EQ(def.file, codec_named(c[5])) << where;
            EXPECT_EQ(int{def.check}, int{check_named(c[6], tc.standard)}) << where;
            EXPECT_EQ(int{def.print}, int{print_named(c[7])}) << where;
            if (c[4] == "-") {
                EXPECT_EQ(int{def.eeprom}, int{EE_NONE}) << where;
            }
        }
    }
    expect_tables_at_start();
}

TEST_F(ParamTablesTest, SharedRowsReachOneRecord) {
    // Finds the note that expect_start_value cuts off. "same value as Enhanced row 12" gives the
    // table in the first group and 12 in the second.
    const std::regex shared(R"(same value as (Standard|Enhanced) row (\d+))");
    std::set<const void*> seen_std;
    for (const TableCase& tc : table_cases()) {
        const std::vector<Cells> ref = parse_rows(tc.reference);
        for (size_t r = 0; r < ref.size(); ++r) {
            const ParamDef& def = tc.table[r];
            std::smatch m;
            if (!std::regex_search(ref[r][8], m, shared)) continue;
            const ParamTable other = m[1] == "Standard" ? standard::table() : enhanced::table();
            // Compares addresses and not contents: two records with equal values would pass a
            // comparison by value but would drift apart at the first change.
            EXPECT_EQ(record_of(def), record_of(other[std::stoul(m[2])])) << row_name(tc.name, r, def);
        }
    }
    // Every other record belongs to one row only.
    std::map<const void*, int> uses;
    // Counts how many rows reach each record. Rows without a value are left out, since their null
    // would otherwise look like one record shared by many.
    for (const TableCase& tc : table_cases())
        for (const ParamDef& def : tc.table)
            if (def.has_value()) ++uses[record_of(def)];
    int shared_records = 0;
    for (const auto& [record, n] : uses) {
        EXPECT_LE(n, 2);
        if (n == 2) ++shared_records;
    }
    // A new pair of rows that share a record needs its note in the reference and a higher number
    // here.
    EXPECT_EQ(shared_records, 13);

    // Writing through the Standard receive list shows in the Enhanced one, whose number differs.
    standard::rx_frequencies().freq_table().freqs[3] = 146125000;
    EXPECT_EQ(enhanced::rx_frequencies().freq_table().freqs[3], 146125000u);
    EXPECT_EQ(standard::rx_frequencies().param_no, 101);
    EXPECT_EQ(enhanced::rx_frequencies().param_no, 102);
}

// Walks the layout and finds the row for each entry, checks its operation and that the save list
// holds it, and last turns to the rows that no entry claimed. A layout line holds byte, bits,
// parameter number, name and encoding.
TEST_F(ParamTablesTest, EepromOperationsFollowTheLayouts) {
    for (const TableCase& tc : table_cases()) {
        const std::vector<Cells> ref = parse_rows(tc.reference);
        const std::vector<Cells> layout = parse_rows(tc.layout);
        const SaveList list = tc.standard ? standard_save_list() : enhanced_save_list();
        std::set<const ParamDef*> placed;
        for (const Cells& e : layout) {
            const int start = std::stoi(e[0]);
            const int number = std::stoi(e[2]);
            const std::string where = std::string(tc.name) + " layout byte " + e[0] + " bits " + e[1] + " #" + e[2] + " " + e[3];
            // The row at that place; rows sharing a byte are told apart by their mask.
            const ParamDef* found = nullptr;
            for (const ParamDef& def : tc.table) {
                // Number and address together are not enough to name a row, so the mask decides
                // below. Rows without an EEPROM operation cannot be what a layout entry means.
                if (def.param_no != number || def.eeprom_addr != start || def.eeprom == EE_NONE) continue;
                const std::optional<uint16_t> mask = mask_of(def);
                // The bits cell opens with the mask when it starts with 0x, and what follows a
                // comma is ignored. A row whose shape has no mask is not ruled out by this test.
                if (e[1].rfind("0x", 0) == 0 && mask && *mask != hex(e[1].substr(0, e[1].find(','))))
                    continue;
                // The search goes on after a hit, so that a second fitting row is reported and
                // does not go unnoticed behind the first.
                EXPECT_EQ(found, nullptr) << where << ": two rows";
                found = &def;
            }
            ASSERT_NE(found, nullptr) << where << ": no row";
            placed.insert(found);
            const std::string enc = e[4];
            // An encoding that none of the branches knows leaves EE_NONE, which fails below. Plain
            // digit pairs in the Standard table depend on the number: above 900 the common
            // operation, 210 and 213 the status tail, others the sequence. Two encodings carry
            // further text behind their name and are matched by how they begin.
            EepromOp expected = EE_NONE;
            if (enc == "masked number") expected = EE_MASKED_NUMBER;
            else if (enc == "flag") expected = EE_FLAG;
            else if (enc.rfind("choice code", 0) == 0) expected = EE_CHOICE_CODE;
            else if (enc == "synthesiser word")
                expected = tc.standard ? EE_SYNTH_WORD_STANDARD : EE_SYNTH_WORD_ENHANCED;
            else if (enc == "tone code") expected = EE_TONE_CODE;
            else if (enc == "channel flag")
                expected = tc.standard ? EE_STANDARD_VCO_FLAG : EE_CHANNEL_FLAG;
            else if (enc == "channel reference") expected = EE_CHANNEL_REFERENCE;
            else if (enc == "channel byte") expected = EE_CHANNEL_BYTE;
            else if (enc == "digit pairs, default identity") expected = EE_DIGIT_PAIRS_STD_IDENTITY;
            else if (enc == "digit pairs")
                expected = !tc.standard || number > 900 ? EE_DIGIT_PAIRS
                           : number == 210 || number == 213 ? EE_DIGIT_PAIRS_STD_STATUS_TAIL
                                                            : EE_DIGIT_PAIRS_STD_SEQUENCE;
            else if (enc == "reversed digit pairs") expected = EE_REVERSED_DIGIT_PAIRS;
            else if (enc == "selcall symbols, 17 bytes") expected = EE_SELCALL_IDENTITY_SYMBOLS;
            else if (enc == "selcall symbols, 20 bytes") expected = EE_SELCALL_SEQUENCE_SYMBOLS;
            else if (enc == "division ratio") expected = EE_DIVISION_RATIO;
            else if (enc == "doubled number") expected = EE_DOUBLED_NUMBER;
            else if (enc == "tone pair") expected = EE_TONE_PAIR;
            else if (enc == "two-byte choice code") expected = EE_TWO_BYTE_CHOICE_CODE;
            else if (enc == "decode tone table") expected = EE_DECODE_TONE_TABLE;
            else if (enc.rfind("number array", 0) == 0) expected = EE_NUMBER_ARRAY;
            EXPECT_NE(expected, EE_NONE) << where << ": unknown encoding " << enc;
            EXPECT_EQ(int{found->eeprom}, int{expected}) << where;
            // The search is for the address of the row, so the list has to point into the table
            // itself and not at a copy of the row.
            EXPECT_NE(std::find(list.begin(), list.end(), found), list.end())
                << where << ": not in the save list of its layout";
        }
        // Rows with an address but no place in the layout: in no save list.
        for (size_t r = 0; r < tc.table.size(); ++r) {
            const ParamDef& def = tc.table[r];
            if (def.eeprom == EE_NONE || placed.count(&def)) continue;
            EXPECT_EQ(std::find(list.begin(), list.end(), &def), list.end()) << row_name(tc.name, r, def);
        }
    }
    EXPECT_EQ(enhanced::open_channel_conditions().eeprom, EE_MASKED_NUMBER);
    EXPECT_EQ(enhanced::radio_type().eeprom, EE_CHOICE_CODE);
}

// Rows by table and row number, as the save lists name them.
struct Entry {
    bool standard;
    size_t row;
};

// Both ends are included: rows 12 to 14 give three entries, and equal ends give one.
std::vector<Entry> rows(bool standard, size_t first, size_t last) {
    std::vector<Entry> out;
    for (size_t r = first; r <= last; ++r) out.push_back({standard, r});
    return out;
}

// Keeps the order, left operand first, so a chain of ranges reads like the list it describes.
std::vector<Entry> operator+(std::vector<Entry> a, const std::vector<Entry>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Order counts as well as content. After the sizes agree, each entry must be the address of the
// expected row, so two swapped rows fail even though the list still holds the same parameters.
void expect_save_list(SaveList list, const std::vector<Entry>& expected, const char* name) {
    ASSERT_EQ(list.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        const ParamTable t = expected[i].standard ? standard::table() : enhanced::table();
        EXPECT_EQ(list[i], &t[expected[i].row])
            << name << " entry " << i << " should be " << row_name(expected[i].standard ? "Standard" : "Enhanced",
                                                                    expected[i].row, t[expected[i].row])
            << ", is \"" << list[i]->label << "\"";
    }
}

TEST_F(ParamTablesTest, SaveListsInTheirOrder) {
    const auto S = [](size_t a, size_t b) { return rows(true, a, b); };
    const auto E = [](size_t a, size_t b) { return rows(false, a, b); };
    // Rows 6 to 65 of the Standard table stand here once each, joined by rows 12 to 14 and 17 of
    // the Enhanced table: 60 + 4 = 64 entries. Enhanced rows 12 to 14 are in the other list too.
    expect_save_list(standard_save_list(),
                     S(6, 6) + E(12, 14) + S(45, 45) + S(7, 8) + E(17, 17) + S(43, 43) + S(13, 14) +
                         S(9, 12) + S(27, 27) + S(15, 26) + S(28, 42) + S(44, 44) + S(46, 65),
                     "Standard save list");
    // Covers Enhanced rows 0 to 121 once each except 9, 10, 17, 83 and 116, which makes 117
    // entries. Row 17 is reached from the Standard list alone.
    expect_save_list(enhanced_save_list(),
                     E(11, 12) + E(117, 117) + E(13, 14) + E(92, 92) + E(15, 16) + E(90, 90) +
                         E(30, 30) + E(22, 23) + E(46, 46) + E(120, 121) + E(18, 21) + E(24, 29) +
                         E(31, 45) + E(47, 82) + E(84, 89) + E(91, 91) + E(93, 102) + E(107, 108) +
                         E(103, 105) + E(111, 111) + E(109, 110) + E(112, 115) + E(118, 119) +
                         E(0, 8) + E(106, 106),
                     "Enhanced save list");
}

TEST_F(ParamTablesTest, ChoiceListsMatchTheReference) {
    const auto lists = reference_choice_lists();
    EXPECT_EQ(lists.size(), 22u);
    // Every list is used by a row, checked item by item in RowsMatchTheReference; here the
    // rules a list keeps: one text width, and codes that fit the masked bits.
    for (ParamTable table : {standard::table(), enhanced::table()}) {
        for (const ParamDef& def : table) {
            const ChoiceItem* items = nullptr;
            uint16_t mask = 0;
            // Both shapes that carry a list are brought to one pair of list and mask, so the rules
            // below are written once.
            if (auto* c = def.value_if<ChoiceValue>()) items = c->choices, mask = c->mask;
            if (auto* t = def.value_if<ChoiceTableValue>()) items = t->choices, mask = t->mask;
            if (items == nullptr) continue;
            for (int i = 0; i < choice_count(items); ++i) {
                EXPECT_EQ(items[i].text.size(), items[0].text.size()) << def.label << " item " << i;
                // "Hardware Type" has mask 0: its code never reaches the image.
                if (mask != 0 && (def.eeprom == EE_CHOICE_CODE || def.eeprom == EE_CHANNEL_REFERENCE)) {
                    // A bit outside the mask would spill into the neighbours that share the byte.
                    // Code 0x06 under mask 0x0E leaves 0 here, while 0x10 would leave 0x10 and
                    // fail.
                    EXPECT_EQ(items[i].code & ~mask, 0) << def.label << " item " << i;
                }
            }
        }
    }
}

// The bytes of the image a row's EEPROM operation reaches, from its address on.
int eeprom_extent(const ParamDef& def) {
    // Start of the last channel's record: with 20 channels this is 19 * 9 = 171 bytes from the
    // first.
    constexpr int LAST_RECORD = (CHANNEL_COUNT - 1) * 9;  // the larger record size
    switch (def.eeprom) {
    case EE_NONE: return 0;
    // The Standard records are 6 bytes apart, so a three-byte word in the last one ends at 19 * 6
    // + 3 = 117.
    case EE_SYNTH_WORD_STANDARD: return (CHANNEL_COUNT - 1) * 6 + 3;
    case EE_STANDARD_VCO_FLAG: return (CHANNEL_COUNT - 1) * 6 + 1;
    case EE_SYNTH_WORD_ENHANCED: return LAST_RECORD + 3;
    case EE_TONE_CODE: case EE_CHANNEL_FLAG: case EE_CHANNEL_REFERENCE: case EE_CHANNEL_BYTE:
        return LAST_RECORD + 1;
    case EE_DIGIT_PAIRS: case EE_DIGIT_PAIRS_STD_IDENTITY: case EE_DIGIT_PAIRS_STD_SEQUENCE:
    case EE_DIGIT_PAIRS_STD_STATUS_TAIL:
        // Two digits share a byte, an odd one takes a byte of its own, and 8 bytes is the most: a
        // capacity of 5 gives 3 bytes, a capacity of 26 would give 13 and is held to 8.
        return std::min((def.text().capacity() + 1) / 2, 8);
    case EE_REVERSED_DIGIT_PAIRS: return def.text().capacity() / 2;
    case EE_SELCALL_IDENTITY_SYMBOLS: return 17;
    case EE_SELCALL_SEQUENCE_SYMBOLS: return 20;
    case EE_DIVISION_RATIO: case EE_TWO_BYTE_CHOICE_CODE: return 2;
    case EE_DECODE_TONE_TABLE: return 36;
    // Items of a word type take two bytes in the image and others one, as the type of the row
    // says, although the list in memory holds words either way.
    case EE_NUMBER_ARRAY: return def.word_list().count * (is_word_type(def.type) ? 2 : 1);
    // An operation not named above counts as one byte. A new operation that reaches further needs
    // a case here, or the check against the image size will be too lenient for it.
    default: return 1;
    }
}

TEST_F(ParamTablesTest, EveryRowKeepsTheTableRules) {
    // Numbers that several rows of one table share, and how many rows share them.
    const std::map<int, int> enhanced_shared = {{201, 2}, {202, 2}, {203, 2}, {226, 2}, {227, 2},
                                                {228, 2}, {240, 2}, {242, 2}, {320, 6}, {354, 3}};
    for (const TableCase& tc : table_cases()) {
        // Filled in table order, so the row numbers under each parameter number are ascending; the
        // check for neighbouring rows relies on that.
        std::map<int, std::vector<size_t>> by_number;
        for (size_t r = 0; r < tc.table.size(); ++r) {
            const ParamDef& def = tc.table[r];
            const std::string where = row_name(tc.name, r, def);
            by_number[def.param_no].push_back(r);
            EXPECT_TRUE(is_known_param_type(def.type)) << where;
            EXPECT_LE(def.label.size(), 58u) << where << ": label wider than a page";
            // The address counts from 0 and the extent is a length, so a sum equal to the image
            // size means that the last byte is just inside.
            EXPECT_LE(def.eeprom_addr + eeprom_extent(def), EEPROM_IMAGE_SIZE) << where;
            if (def.eeprom == EE_NONE) {
                EXPECT_EQ(def.eeprom_addr, 0) << where;
            }
            // Having a value and having a file codec go together. Number 151 is the exception,
            // which must have a value whether or not it has a codec.
            EXPECT_EQ(def.has_value(), def.file != nullptr || def.param_no == 151) << where;
            if (!def.has_value()) {
                EXPECT_EQ(def.type, PT_TEXT) << where << ": a row without value is a heading";
                EXPECT_EQ(def.param_no, 0) << where;
            }
            if (const TextValue* t = def.value_if<TextValue>()) {
                EXPECT_LE(t->capacity(), TEXT_CAPACITY_MAX) << where;
            }
            if (const WordListValue* w = def.value_if<WordListValue>()) {
                EXPECT_LE(w->count, WORD_LIST_MAX) << where;
            }
        }
        for (const auto& [number, at] : by_number) {
            // Headings share number 0, so that number may repeat freely; a number with a single
            // row has nothing to compare.
            if (number == 0 || at.size() == 1) continue;
            // In the Standard table no number may repeat. The Enhanced table may repeat those in
            // the map above, and then with the count given there: 320 needs six rows.
            const int allowed = tc.standard ? 1 : (enhanced_shared.count(number) ? enhanced_shared.at(number) : 1);
            EXPECT_EQ(static_cast<int>(at.size()), allowed) << tc.name << " #" << number << " is not unique";
            // With ascending rows this holds just when there is no gap: rows 40, 41 and 42 give 3
            // for three rows, but 40 and 42 give 3 for two.
            EXPECT_EQ(at.back() - at.front() + 1, at.size()) << tc.name << " #" << number << ": rows not next to each other";
        }
    }
    // Every save-list entry is a row of one of the tables, listed once; entries that share
    // a number stand next to each other.
    for (SaveList list : {standard_save_list(), enhanced_save_list()}) {
        std::set<const ParamDef*> seen;
        for (size_t i = 0; i < list.size(); ++i) {
            const ParamDef* def = list[i];
            // The pointer must lie inside the storage of one of the two tables. This is asserted
            // before the entry's label and number are read.
            const bool known =
                (def >= standard::table().data() && def < standard::table().data() + standard::ROW_COUNT) ||
                (def >= enhanced::table().data() && def < enhanced::table().data() + enhanced::ROW_COUNT);
            ASSERT_TRUE(known) << "save-list entry " << i;
            // insert reports false when the pointer is already in the set, which is how a row
            // listed twice is found.
            EXPECT_TRUE(seen.insert(def).second) << "entry " << i << " \"" << def->label << "\" twice";
            // Looks for the same number further back than the entry just before. With 320, 320,
            // 320 the third finds the first and its neighbour also has 320, so it passes; with
            // 320, 5, 320 the neighbour has 5 and it fails.
            if (i > 0 && def->param_no != 0 && def->file != nullptr)
                for (size_t j = 0; j + 1 < i; ++j)
                    if (list[j]->param_no == def->param_no) {
                        EXPECT_EQ(list[i - 1]->param_no, def->param_no)
                            << "entry " << i << " \"" << def->label << "\" apart from its partner";
                    }
        }
    }
    EXPECT_EQ(first_malformed_value(), nullptr);
}

// Ties each accessor to its row by the label, blanks included. An accessor that had slipped to a
// neighbouring row would show here.
TEST_F(ParamTablesTest, NamedRowsThatNoSaveListReaches) {
    EXPECT_EQ(standard::heading_channel_frequencies().label, "Channel frequencies");
    EXPECT_EQ(standard::heading_ch_tx_rx().label, "Ch   TX    RX");
    EXPECT_EQ(enhanced::heading_disp().label, "Disp");
    EXPECT_EQ(enhanced::heading_disp_no().label, " No");
    EXPECT_EQ(enhanced::open_channel_conditions().label, "Open channel conditions");
    EXPECT_EQ(enhanced::radio_type().label, "Radio Type");
}

// Moves the values away from their start through both tables, then compares with the same
// reference that is used after set-up. A new value shape needs its own line in the loop, or its
// reset is not put to the test.
TEST_F(ParamTablesTest, ResetBringsBackEveryStartValue) {
    for (ParamTable table : {standard::table(), enhanced::table()}) {
        for (const ParamDef& def : table) {
            if (auto* n = def.value_if<NumberValue>()) n->value = static_cast<uint16_t>(n->value + 1);
            if (auto* f = def.value_if<FlagValue>()) f->value = f->is_set() ? 0 : 255;
            // set_index is used to stay inside the list: an index other than 0 goes to 0, and 0
            // goes to 1.
            if (auto* c = def.value_if<ChoiceValue>()) c->set_index(c->index == 0 ? 1 : 0);
            if (auto* t = def.value_if<TextValue>()) t->assign("changed");
            if (auto* t = def.value_if<FreqTableValue>()) t->freqs.fill(1);
            if (auto* t = def.value_if<ToneTableValue>()) t->tones.fill(1);
            if (auto* t = def.value_if<FlagTableValue>()) t->flags.fill(255);
            if (auto* t = def.value_if<WordListValue>()) t->items.fill(7);
            if (auto* t = def.value_if<ChoiceTableValue>()) t->indexes.fill(1);
        }
    }
    reset_params();
    expect_tables_at_start();
}

TEST_F(ParamTablesTest, ValuesKeepTheirShape) {
    // Text longer than the capacity is cut and shorter text is padded with blanks, so the length
    // stays 4 in both directions and nothing of tool is left after a.
    TextValue t(4, "toolong");
    EXPECT_EQ(t.text(), "tool");
    t.assign("a");
    EXPECT_EQ(t.text(), "a   ");
    EXPECT_STREQ(t.c_str(), "a   ");

    ChoiceValue& c = standard::tcxo_frequency().choice();  // three items
    // Three items have indexes 0 to 2. Index 3 is where the end item stands, so set_index turns it
    // into 0, just as the file codec does with such a byte.
    c.set_index(3);  // the end item
    EXPECT_EQ(c.index, 0);
    c.set_index(2);
    EXPECT_EQ(c.chosen().text, "12.8MHz");

    // data() gives direct access to the characters and so gets round the padding of assign; a 0 in
    // the middle breaks the rule of a full-length text.
    enhanced::order_code().text().data()[4] = '\0';
    EXPECT_EQ(first_malformed_value(), &enhanced::order_code());
    // The broken order code has to be mended first, or the next search would report it again and
    // not the radio type.
    reset_params();
    // Writing the member directly leaves out the range check that set_index makes, which is the
    // way to get an index outside the list.
    enhanced::radio_type().choice().index = 4;
    EXPECT_EQ(first_malformed_value(), &enhanced::radio_type());

    // The two ways to ask for the wrong shape differ: the named accessor throws, while value_if
    // answers null and suits code that tries one shape after another.
    EXPECT_THROW(enhanced::order_code().number(), std::logic_error);
    EXPECT_EQ(enhanced::order_code().value_if<NumberValue>(), nullptr);
}

}  // namespace
}  // namespace quillon
