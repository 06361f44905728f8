/*
 * Checks selcall texts after an edit and carries the consequences over to the values that depend
 * on them. A check only counts special letters and accepts or refuses; the after-edit functions
 * then rewrite rows in place, update flags, lengths and bit masks, and redraw fields. On the
 * Standard side, "Status digits" links two sequences: an edit of either sets the count, and the
 * count is written back into the other. On the Enhanced side each sequence is normalised by
 * itself, and each identity updates its own decode length.
 */
#include "planning/selcall_rules.h"

#include <array>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/standard_table.h"
#include "planning/package_tests.h"
#include "screen/windows.h"

namespace quillon {

namespace {

// Parameter numbers: Enhanced identities are 210 to 213, the sequences 230 to 235.
constexpr uint16_t LAST_ENHANCED_IDENTITY_NO = 220;
constexpr uint16_t FIRST_ENHANCED_IDENTITY_NO = 210;
constexpr uint16_t FIRST_ENHANCED_SEQUENCE_NO = 230;

constexpr int ENHANCED_SEQUENCE_CHARS = 19;  // besides the brackets of a second-system part
constexpr int STANDARD_STATUS_POSITION = 16;  // the last two positions of a status sequence

// The "Switch-on status digits" byte: two status digits, 0xF where a digit is not in use.
constexpr uint16_t STATUS_HIGH_UNUSED = 0xF0;
constexpr uint16_t STATUS_LOW_UNUSED = 0x0F;

// Only the first character decides, so a text that begins with a blank counts as empty whatever
// follows.
bool is_empty(const ParamDef& def) {
    const std::string_view t = def.text().text();
    return t.empty() || t[0] == ' ';
}

uint16_t flag_word(bool set) { return set ? FLAG_SET : 0; }

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

std::array<const ParamDef*, 4> enhanced_identities() {
    return {&enhanced::individual_identity(), &enhanced::remote_reset_identity(),
            &enhanced::group_call_identity(), &enhanced::group_reset_identity()};
}

std::array<const ParamDef*, 6> enhanced_sequences() {
    return {&enhanced::send_sequence(),      &enhanced::alarm_sequence(),
            &enhanced::call_acknowledge_sequence(), &enhanced::remote_reset_acknowledge(),
            &enhanced::ptt_press_sequence(), &enhanced::ptt_release_sequence()};
}

// The status 'V's stand at positions 16 and 17 at most: a lone 'V' at 17 moves to 16,
// and anything else there is cleared.
void tidy_status_tail(const ParamDef& sequence) {
    TextValue& value = sequence.text();
    // Positions count from 0, so a row needs room for 18 characters to have this tail; a shorter
    // one is left as it is.
    if (value.capacity() < STANDARD_STATUS_POSITION + 2) return;
    char* t = value.data();
    // With "5V" in the two positions the 'V' moves down and a blank follows it. With "12" the '2'
    // moves down and the last test then blanks it.
    if (t[STANDARD_STATUS_POSITION] != 'V') {
        t[STANDARD_STATUS_POSITION] = t[STANDARD_STATUS_POSITION + 1];
        t[STANDARD_STATUS_POSITION + 1] = ' ';
    }
    if (t[STANDARD_STATUS_POSITION] != 'V') t[STANDARD_STATUS_POSITION] = ' ';
}

// "Status digits" and "Switch-on status digits" follow the number of 'V's that an edit
// of a status sequence left.
void follow_status_digits(const ParamDef& edited, uint16_t before) {
    ChoiceValue& digits = standard::status_digits().choice();
    uint16_t& switch_on = standard::switch_on_status_digits().number().value;
    // Once neither sequence holds text there is nothing to carry a status, so the count goes to 0
    // and both digits become unused.
    if (is_empty(standard::send_sequence()) && is_empty(standard::remote_reset_acknowledge())) {
        digits.index = 0;
        switch_on = 0xFF;
        return;
    }
    // The edited row was emptied but the other still has text, so the count stays as that one uses
    // it.
    if (is_empty(edited)) return;
    const int v = count_char(edited, 'V');
    if (v == before) return;
    digits.set_index(v < 2 ? v : 2);
    // The first status digit is the low one; without a second one the high digit is unused.
    const uint16_t high = v == 1 ? STATUS_HIGH_UNUSED : 0x00;
    // Going from no 'V' to one gives 0xF0, to two gives 0x00. Later changes keep the first digit:
    // 0x53 becomes 0xF3 when the second 'V' goes, and 0xF3 becomes 0x03 when it comes back.
    if (v == 0)
        switch_on = 0xFF;
    else if (before == 0)
        switch_on = high;
    else
        switch_on = static_cast<uint16_t>((switch_on & STATUS_LOW_UNUSED) | high);
}

void redraw_unless_hidden(PageId page, const ParamDef& row) {
    if (!StandardSelcallNoIdentities()) redraw_field(page, row);
}

// The normalisation of an Enhanced sequence; field is the one edited, if any.
void normalise_sequence(const ParamDef& sequence, const FieldDef* field) {
    TextValue& value = sequence.text();
    char* t = value.data();
    const int width = value.capacity();
    int brackets = 0;
    for (int i = 0; i < width; ++i)
        if (t[i] == '(' || t[i] == ')') ++brackets;
    // Brackets are counted over the whole text before the cut, since each one extends the room: a
    // text with one pair keeps 21 characters and is blanked from position 21 on.
    for (int i = ENHANCED_SEQUENCE_CHARS + brackets; i < width; ++i) t[i] = ' ';
    if (current_page() == PAGE_SELCALL_SEQUENCES) {
        if (field != nullptr)
            redraw_field(*field);
        else
            redraw_field(PAGE_SELCALL_SEQUENCES, sequence);
    }
    // Parameter 230 has bit 0 and 235 has bit 5. A row outside that range must leave here, before
    // its number is used as a shift count.
    const int bit = sequence.param_no - FIRST_ENHANCED_SEQUENCE_NO;
    if (bit < 0 || bit > 5) return;
    uint16_t& used = enhanced::encode_sequence_used().number().value;
    const auto mask = static_cast<uint16_t>(1u << bit);
    // The emptiness test comes after the cut, so the bit describes the text as it is finally
    // stored.
    used = static_cast<uint16_t>(is_empty(sequence) ? used & ~mask : used | mask);
}

}  // namespace

int count_char(const ParamDef& def, char c) {
    int n = 0;
    for (char t : def.text().text())
        if (t == c) ++n;
    return n;
}

int16_t message_digits_present() {
    for (const ParamDef* identity : enhanced_identities())
        if (count_char(*identity, 'M') > 0) return -1;
    return 0;
}

void append_status_digits(const ParamDef& sequence) {
    TextValue& value = sequence.text();
    char* t = value.data();
    const int width = value.capacity();
    if (width < 2) return;
    int n = standard::status_digits().choice().index;
    // A leading 'V' means there are no tone digits for a status to follow. The count of 0 makes
    // the writes below blank the first two positions.
    if (t[0] == 'V') n = 0;
    // An empty sequence stays empty and does not become one made of status digits alone.
    if (t[0] == ' ') return;
    int i = 0;
    while (i < width && is_hex_digit(t[i])) ++i;
    // 'V' is no hex digit, so the scan stops at an earlier status and overwrites it: "12345VV"
    // with a count of 1 becomes "12345V ". In a row full of digits the last two positions are
    // given up for the status.
    if (i > width - 2) i = width - 2;
    t[i] = n > 0 ? 'V' : ' ';
    t[i + 1] = n == 2 ? 'V' : ' ';
}

int16_t check_standard_selcall(const ParamDef& def) {
    const int v = count_char(def, 'V');
    // Rows are told apart by address, so def must be the parameter table's own row, not a copy.
    if (&def == &standard::send_sequence() || &def == &standard::remote_reset_acknowledge()) {
        if (v > 2) {
            error_box("This identity cannot have more than 2 variable digits");
            return 0;
        }
    } else if (v > 0) {
        error_box("Variable digits not permitted in this identity");
        return 0;
    }
    return -1;
}

int16_t check_enhanced_selcall(const ParamDef& def) {
    // The parameter number decides which letters are counted: up to 220 only 'M', above it 'L' and
    // 'V'.
    if (def.param_no <= LAST_ENHANCED_IDENTITY_NO) {
        if (count_char(def, 'M') > 4) {
            error_box("This identity cannot have more than 4 message digits");
            return 0;
        }
        return -1;
    }
    if (count_char(def, 'L') > 2) {
        error_box("Only 2 channel digits permitted in this sequence");
        return 0;
    }
    if (count_char(def, 'V') > 4) {
        error_box("Only 4 variable digits permitted in this sequence");
        return 0;
    }
    return -1;
}

void standard_selcall_changed(const FieldDef& field) {
    const ParamDef& row = *field.param;
    const ParamDef& send = standard::send_sequence();
    const ParamDef& reset_ack = standard::remote_reset_acknowledge();
    // The count must follow the edit first, because append_status_digits below reads it to fill
    // the other sequence. The old index is passed along to show whether the number of 'V's
    // changed.
    if (&row == &send || &row == &reset_ack)
        follow_status_digits(row, standard::status_digits().choice().index);

    if (&row == &send) {
        tidy_status_tail(send);
        redraw_field(field);
        append_status_digits(reset_ack);
        redraw_unless_hidden(field.window, reset_ack);
    } else if (&row == &reset_ack) {
        tidy_status_tail(reset_ack);
        if (!StandardSelcallNoIdentities()) redraw_field(field);
        standard::acknowledge_remote_reset().flag().value = flag_word(!is_empty(reset_ack));
        append_status_digits(send);
        redraw_field(field.window, send);
    } else if (&row == &standard::alarm_sequence()) {
        // A type already chosen is kept, and emptying the sequence does not set it back to 0.
        ChoiceValue& alarm = standard::alarm_type().choice();
        if (alarm.index == 0 && !is_empty(row)) alarm.index = 1;  // "Single Shot"
    } else if (&row == &standard::call_acknowledge_sequence()) {
        standard::acknowledge_ind_call().flag().value = flag_word(!is_empty(row));
    } else if (&row == &standard::ptt_press_sequence()) {
        standard::ptt_sequence_required().flag().value = flag_word(!is_empty(row));
    }
}

void status_digits_changed(const FieldDef& field) {
    if (field.param == &standard::status_digits()) {
        const uint16_t n = standard::status_digits().choice().index;
        uint16_t& switch_on = standard::switch_on_status_digits().number().value;
        // Setting all bits of a digit marks it unused: a count of 1 turns 0x53 into 0xF3, a count
        // of 0 gives 0xFF.
        if (n < 2) switch_on = static_cast<uint16_t>(switch_on | STATUS_HIGH_UNUSED);
        if (n == 0) switch_on = static_cast<uint16_t>(switch_on | STATUS_LOW_UNUSED);
        redraw_field(field.window, standard::switch_on_status_digits());
        append_status_digits(standard::send_sequence());
        append_status_digits(standard::remote_reset_acknowledge());
    } else if (field.param == &enhanced::status_length()) {
        TextValue& value = enhanced::switch_on_status_digits().text();
        char* t = value.data();
        const int width = value.capacity();
        int n = enhanced::status_length().choice().index;
        if (n > width) n = width;
        // The digits stand at the right end, blanks before them and gaps filled with '0': in a row
        // of four, "  12" with a length of 3 becomes " 012".
        for (int i = 0; i < width; ++i) {
            if (i < width - n)
                t[i] = ' ';
            else if (t[i] == ' ')
                t[i] = '0';
        }
        redraw_field(field.window, enhanced::switch_on_status_digits());
    }
}

void enhanced_identity_changed(const FieldDef& field) {
    const ParamDef& row = *field.param;
    const std::string_view t = row.text().text();
    const size_t space = t.find(' ');
    // The decode length runs to the first blank, or over the whole text when there is none.
    const size_t length = space == std::string_view::npos ? t.size() : space;
    const int item = row.param_no - FIRST_ENHANCED_IDENTITY_NO;
    WordListValue& lengths = enhanced::decode_lengths().word_list();
    if (item >= 0 && item < lengths.count)
        lengths.items[static_cast<size_t>(item)] = static_cast<uint16_t>(length);
    // All four identities are searched again, so the flag stays set while another one still holds
    // an 'M' and clears when the last is removed.
    enhanced::message_digits_used().flag().value = flag_word(message_digits_present() != 0);
}

void enhanced_sequence_changed(const FieldDef& field) { normalise_sequence(*field.param, &field); }

void normalise_enhanced_sequence(const ParamDef& sequence) { normalise_sequence(sequence, nullptr); }

void normalise_enhanced_sequences() {
    // Without an edited field, each redraw finds its field by page and row.
    for (const ParamDef* sequence : enhanced_sequences()) normalise_sequence(*sequence, nullptr);
}

}  // namespace quillon
