/*
 * Carries a set's parameters between the Enhanced rows and the Standard rows, in either direction.
 * The choice, number and flag pairs cross unchanged; the other values are mapped one by one, with
 * identities, sequences and status digits in a selcall step of their own. Going to Standard, the
 * order code is derived first and the selcall step can be left out. Going to Enhanced, the package
 * and the flags have to be in place before the steps that read them. Several mappings lose detail,
 * so a value can come back changed.
 */
#include "planning/conversion.h"

#include <cstdio>
#include <string_view>

#include "params/choice_lists.h"
#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "params/standard_table.h"
#include "planning/order_code.h"
#include "planning/package_tests.h"
#include "planning/selcall_rules.h"
#include "screen/windows.h"

namespace quillon {

namespace {

using RowFn = const ParamDef& (*)();

// Standard row first: both members have the same type, so a pair written the wrong way round still
// compiles.
struct RowPair {
    RowFn standard_row;
    RowFn enhanced_row;
};

// Values both pictures hold, copied one way or the other by these pairs, never by number.
constexpr RowPair CHOICE_PAIRS[] = {
    {standard::tcxo_frequency, enhanced::tcxo_frequency},
    {standard::customisation, enhanced::customisation},
    {standard::alarm_type, enhanced::alarm_type},
};

// The names need not match: auto_tx_power_reduction goes with tx_on_low_battery and tx_power_save
// with low_power. Both directions walk this list, so a pair added here crosses both ways.
constexpr RowPair FLAG_PAIRS[] = {
    {standard::extended_tone_enable, enhanced::extended_tones},
    {standard::selcall_fitted, enhanced::selcall_fitted},
    {standard::ctcss_fitted, enhanced::ctcss_fitted},
    {standard::reverse_tone_burst, enhanced::reverse_tone_burst},
    {standard::dtmf_fitted, enhanced::dtmf_fitted},
    {standard::economiser_fitted, enhanced::economiser_fitted},
    {standard::open_channel_with_send, enhanced::open_channel_on_send},
    {standard::open_channel_with_ptt, enhanced::open_channel_on_ptt},
    {standard::open_channel_at_switch_on, enhanced::open_channel_at_switch_on},
    {standard::rx_lockout, enhanced::rx_lockout},
    {standard::auto_tx_power_reduction, enhanced::tx_on_low_battery},
    {standard::tx_power_save, enhanced::low_power},
    {standard::open_display, enhanced::use_open_channel_symbol},
    {standard::busy_display, enhanced::use_busy_symbol},
    {standard::key_beeps, enhanced::key_beeps},
    {standard::external_display, enhanced::external_display},
};

// The settle times the pages show and the band rules set are the working (Enhanced) rows,
// which hold them in the units of the set's own kind (the order-code rules give a set that
// changes kind its new kind's times): they go across as they stand.
constexpr RowPair NUMBER_PAIRS[] = {
    {standard::synth_ref_division, enhanced::synth_ref_division},
    {standard::economiser_live_time, enhanced::economiser_live_time},
    {standard::economiser_dead_time, enhanced::economiser_dead_time},
    {standard::synth_settle_time, enhanced::synth_settle_time},
    {standard::synth_re_settle_time, enhanced::synth_re_settle_time},
};

// Identities, then sequences, with the width of the Standard text; the Standard send and
// reset-acknowledge sequences carry the status digits behind their tone digits.
struct SelcallPair {
    RowPair rows;
    // The most tone digits copied and, through the test for 8 in copy_tone_digits, also the choice
    // of how far the Enhanced text is searched.
    int width;
    bool status_digits = false;
};

constexpr SelcallPair IDENTITY_PAIRS[] = {
    {{standard::individual_identity, enhanced::individual_identity}, 8},
    {{standard::remote_reset_identity, enhanced::remote_reset_identity}, 8},
};

constexpr SelcallPair SEQUENCE_PAIRS[] = {
    {{standard::send_sequence, enhanced::send_sequence}, 18, true},
    {{standard::alarm_sequence, enhanced::alarm_sequence}, 16},
    {{standard::call_acknowledge_sequence, enhanced::call_acknowledge_sequence}, 16},
    {{standard::remote_reset_acknowledge, enhanced::remote_reset_acknowledge}, 18, true},
    {{standard::ptt_press_sequence, enhanced::ptt_press_sequence}, 16},
};

// A Standard set takes no more tone digits than this in any identity or sequence.
constexpr int STANDARD_DIGITS_MAX = 7;
// Positions kept of a Standard identity or sequence when it goes into the Enhanced set.
constexpr int ENHANCED_KEEPS = 8;

constexpr int STANDARD_TONE_SYSTEMS = 8;  // the Enhanced-only systems follow them
constexpr int STANDARD_STATUS_DIGITS_MAX = 2;

uint16_t flag_of(bool set) { return set ? FLAG_SET : uint16_t{0}; }

// Capitals A to E count, F and lower case do not. Spaces and letters such as L, V, M and W
// therefore fall out when a text is copied.
bool is_tone_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'E'); }

int count_of(const TextValue& t, char c) {
    int n = 0;
    for (char ch : t.text()) n += ch == c;
    return n;
}

bool contains(const TextValue& t, char c) { return count_of(t, c) > 0; }

// Spaces from position from (inclusive) up to the end of the text.
void blank_from(TextValue& t, int from) {
    for (int i = from < 0 ? 0 : from; i < t.capacity(); ++i) t.data()[i] = ' ';
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Leading spaces skipped, then hexadecimal digits up to the first other character.
unsigned parse_hex_text(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    unsigned v = 0;
    // Masked to 16 bits at each step, so a long text keeps its last four digits: "12345" gives
    // 0x2345. A text with no digits gives 0.
    for (; i < s.size() && hex_value(s[i]) >= 0; ++i) v = (v << 4 | static_cast<unsigned>(hex_value(s[i]))) & 0xFFFFu;
    return v;
}

// The Standard package number from the Enhanced one: the economiser and RX lockout go into
// the option digits, where Standard sets code them.
void convert_package(const TextValue& enhanced_code, TextValue& code) {
    // The code already holds a copy of the Enhanced one, so package digits outside '6' to '9' and
    // characters not set here stay as copied.
    char* s = code.data();
    const char package = enhanced_code.text()[OC_PACKAGE];
    const char option2 = enhanced_code.text()[OC_OPTION_2];
    const char economiser = enhanced::economiser_fitted().flag().is_set() ? '1' : '0';
    switch (package) {
    case '6':
        s[OC_PACKAGE] = '0';
        s[OC_OPTION_2] = economiser;
        break;
    case '7':
    case '8':
        s[OC_PACKAGE] = package == '7' ? '1' : '2';
        if (option2 == '0') {
            s[OC_OPTION_2] = economiser;
        } else if (option2 == '1') {
            // The '1' moves from option digit 2 to option digit 1, and the economiser flag has no
            // part in this case.
            s[OC_OPTION_1] = '1';
            s[OC_OPTION_2] = '0';
        }
        break;
    case '9':
        s[OC_PACKAGE] = '5';
        break;
    default:
        break;
    }
}

}  // namespace

// Packs the tone digits of source to the left of dest and drops what stands between them: "12 L34"
// gives "1234" and then spaces.
void copy_tone_digits(const TextValue& source, TextValue& dest, int width) {
    if (width > dest.capacity()) width = dest.capacity();
    const std::string_view src = source.text();
    // Only the start of the source counts, 16 characters for a width of 8 and 18 otherwise; digits
    // further on are neither copied nor counted.
    const size_t look = width == 8 ? 16 : 18;
    int copied = 0;
    for (size_t i = 0; i < src.size() && i < look && copied < width; ++i)
        if (is_tone_digit(src[i])) dest.data()[copied++] = src[i];
    // Eight digits or more blank the whole text instead of leaving a shortened one. A width under
    // 8 would stop the copy before this test could notice.
    blank_from(dest, copied > STANDARD_DIGITS_MAX ? 0 : copied);
}

void standard_order_code_from_enhanced() {
    const TextValue& e = enhanced::order_code().text();
    TextValue& s = standard::order_code().text();
    // Everything is copied first and changed afterwards: from the start values, with no
    // economiser, "01.H1600" becomes "01.H1000" and the product ID ends in "000".
    s.assign(e.text());
    char* t = s.data();
    if (t[OC_POWER] == 'J') t[OC_POWER] = 'H';
    if (t[OC_POWER] == 'K') t[OC_POWER] = 'L';
    convert_package(e, s);
    char* id = standard::product_id_code().text().data();
    for (int i = 0; i < OC_PACKAGE_CHARS; ++i) id[3 + i] = t[OC_PACKAGE + i];
}

void selcall_to_standard() {
    auto& tone_system = standard::selcall_tone_system().choice();
    const int system = enhanced::selcall_tone_system().choice().index;
    tone_system.set_index(system);
    if (system >= STANDARD_TONE_SYSTEMS) {
        warning_box("Selected tone system is not available in standard mode");
        tone_system.set_index(0);
    }
    auto& status_digits = standard::status_digits().choice();
    const int length = enhanced::status_length().choice().index;
    status_digits.set_index(length);
    if (length > STANDARD_STATUS_DIGITS_MAX) {
        warning_box("Only 2 status digits are allowed in standard mode");
        status_digits.set_index(STANDARD_STATUS_DIGITS_MAX);
    }
    // Only the low two hexadecimal digits are kept: "0123" gives 0x23, which is 35.
    standard::switch_on_status_digits().number().value =
        static_cast<uint16_t>(parse_hex_text(enhanced::switch_on_status_digits().text().text()) & 0xFF);

    for (const SelcallPair& p : IDENTITY_PAIRS) {
        const TextValue& from = p.rows.enhanced_row().text();
        TextValue& to = p.rows.standard_row().text();
        // An M or W anywhere leaves the Standard identity blank. Without this test
        // copy_tone_digits would drop the letter and make a different identity of the remaining
        // digits.
        if (contains(from, 'M') || contains(from, 'W'))
            blank_from(to, 0);
        else
            copy_tone_digits(from, to, p.width);
    }
    for (const SelcallPair& p : SEQUENCE_PAIRS) {
        const TextValue& from = p.rows.enhanced_row().text();
        TextValue& to = p.rows.standard_row().text();
        // Up to two of each letter pass here and are then dropped by copy_tone_digits, so "12L34"
        // becomes "1234". A third L or V blanks the sequence, and no status digits are added.
        if (count_of(from, 'L') > 2 || count_of(from, 'V') > 2) {
            blank_from(to, 0);
            continue;
        }
        copy_tone_digits(from, to, p.width);
        // Has to follow the copy, which blanks everything behind the tone digits.
        if (p.status_digits) append_status_digits(p.rows.standard_row());
    }

    // The Standard table has no rows for these three, so the conversion clears them in the
    // Enhanced values themselves.
    blank_from(enhanced::ptt_release_sequence().text(), 0);
    blank_from(enhanced::group_call_identity().text(), 0);
    blank_from(enhanced::group_reset_identity().text(), 0);
}

void convert_to_standard(int with_selcall) {
    standard_order_code_from_enhanced();
    // Without this step the Standard identities, sequences, tone system and status digits stay as
    // they were.
    if (IsStandardSelcallPackage() && with_selcall != 0) selcall_to_standard();

    // Indexes are copied, not texts, so the paired lists have to keep their items in the same
    // order.
    for (const RowPair& p : CHOICE_PAIRS)
        p.standard_row().choice().set_index(p.enhanced_row().choice().index);
    for (const RowPair& p : NUMBER_PAIRS) p.standard_row().number().value = p.enhanced_row().number().value;
    for (const RowPair& p : FLAG_PAIRS) p.standard_row().flag().value = p.enhanced_row().flag().value;

    const uint16_t timer = enhanced::transmission_timer().number().value;
    // A timer of 1 to 44 gives index 1, 45 to 89 gives 2, and 90 or more gives 3. The figures 30,
    // 60 and 120 that convert_to_enhanced sets return to the index they came from.
    standard::transmission_time_limit().choice().set_index(timer >= 90 ? 3 : timer >= 45 ? 2 : timer > 0 ? 1 : 0);

    const uint16_t duration = enhanced::encode_tone_duration().number().value;
    // 255 is tested first, as it would also pass the test for more than 7. Then 8 to 254 gives 2,
    // 5 to 7 gives 1 and the rest 0.
    standard::encode_tone_duration().choice().set_index(duration == 255 ? 3 : duration > 7 ? 2 : duration > 4 ? 1 : 0);

    standard::tx_inhibit().flag().value = flag_of(enhanced::tx_inhibit().choice().index > 0);

    // "Backlight" items: not used, key only, PTT only, key and PTT.
    const int backlight = enhanced::backlight().choice().index;
    standard::backlite_on_ptt().flag().value = flag_of(backlight == 2 || backlight == 3);
    standard::backlite_on_keypress().flag().value = flag_of(backlight == 1 || backlight == 3);

    standard::call_alerts().flag().value = flag_of(enhanced::call_alerts().choice().index > 0);
}

void selcall_to_enhanced() {
    enhanced::selcall_tone_system().choice().set_index(standard::selcall_tone_system().choice().index);
    enhanced::status_length().choice().set_index(standard::status_digits().choice().index);

    for (const SelcallPair& p : IDENTITY_PAIRS) {
        TextValue& to = p.rows.enhanced_row().text();
        const std::string_view from = p.rows.standard_row().text().text();
        for (int i = 0; i < to.capacity() && i < static_cast<int>(from.size()); ++i) to.data()[i] = from[i];
        blank_from(to, ENHANCED_KEEPS);
    }
    for (const SelcallPair& p : SEQUENCE_PAIRS) {
        TextValue& to = p.rows.enhanced_row().text();
        const std::string_view from = p.rows.standard_row().text().text();
        for (int i = 0; i < to.capacity() && i < static_cast<int>(from.size()); ++i) to.data()[i] = from[i];
        // Clears positions 8 and up both of old Enhanced text and of what a longer Standard text
        // has just put there, status digits included.
        blank_from(to, ENHANCED_KEEPS);
    }

    char status[8];
    // Masked to a byte, the value takes exactly two digits: 7 gives "  07". parse_hex_text skips
    // the two spaces on the way back.
    std::snprintf(status, sizeof status, "  %02X",
                  static_cast<unsigned>(standard::switch_on_status_digits().number().value & 0xFF));
    enhanced::switch_on_status_digits().text().assign(status);

    // Read from the Enhanced row, so the flag pairs have to be copied before this function runs.
    const auto selcall = static_cast<uint8_t>(enhanced::selcall_fitted().flag().value & 0xFF);
    enhanced::selcall_used_1().flag_table().flags.fill(selcall);
    enhanced::selcall_used_2().flag_table().flags.fill(selcall);
}

void convert_to_enhanced() {
    const std::string_view std_id = standard::product_id_code().text().text();
    char* id = enhanced::product_id_code().text().data();
    char* code = enhanced::order_code().text().data();
    // The package comes from the product ID and is taken as it stands: a Standard '0' is not
    // turned back into '6'. It goes in first because the EEPROM size and the transmit inhibit
    // below depend on it.
    for (int i = 0; i < OC_PACKAGE_CHARS; ++i) {
        id[3 + i] = std_id[static_cast<size_t>(3 + i)];
        code[OC_PACKAGE + i] = std_id[static_cast<size_t>(3 + i)];
    }

    for (const RowPair& p : CHOICE_PAIRS)
        p.enhanced_row().choice().set_index(p.standard_row().choice().index);
    for (const RowPair& p : FLAG_PAIRS) p.enhanced_row().flag().value = p.standard_row().flag().value;
    selcall_to_enhanced();
    for (const RowPair& p : NUMBER_PAIRS) p.enhanced_row().number().value = p.standard_row().number().value;

    enhanced::eeprom_size().flag().value = flag_of(code[OC_PACKAGE] == '9');

    static constexpr uint16_t LINK_TIMES[] = {0, 15, 50, 100};
    const int link = standard::link_establishment_time().choice().index;
    enhanced::link_establishment_time().number().value = link >= 1 && link <= 3 ? LINK_TIMES[link] : 0;

    static constexpr uint16_t TIMERS[] = {0, 30, 60, 120};
    const int limit = standard::transmission_time_limit().choice().index;
    enhanced::transmission_timer().number().value = limit >= 1 && limit <= 3 ? TIMERS[limit] : 0;

    // The Standard flag says only that there is an inhibit, so the package decides the kind:
    // selcall without CTCSS gives TX_INHIBIT_SELCALL, and neither gives TX_INHIBIT_SQUELCH.
    int inhibit = TX_INHIBIT_NONE;
    if (standard::tx_inhibit().flag().is_set()) {
        if (PackageHasSelcall())
            inhibit = PackageHasCtcss() ? TX_INHIBIT_SELCALL_CTCSS : TX_INHIBIT_SELCALL;
        else
            inhibit = PackageHasCtcss() ? TX_INHIBIT_CTCSS : TX_INHIBIT_SQUELCH;
    }
    enhanced::tx_inhibit().choice().set_index(inhibit);

    // An index off the list falls back to 4, the shortest, where the two lists above fall back to
    // 0.
    static constexpr uint16_t DURATIONS[] = {4, 7, 10, 255};
    const int duration = standard::encode_tone_duration().choice().index;
    enhanced::encode_tone_duration().number().value = duration >= 0 && duration <= 3 ? DURATIONS[duration] : 4;

    enhanced::backlight().choice().set_index((standard::backlite_on_keypress().flag().is_set() ? 1 : 0) +
                                             (standard::backlite_on_ptt().flag().is_set() ? 2 : 0));
    enhanced::call_alerts().choice().set_index(standard::call_alerts().flag().is_set() ? 3 : 0);
    enhanced::call_alert_duration().number().value = 8;
}

// Sets the package in force against the type now chosen: only an Enhanced package with an index
// below 6 goes to confirm_conversion_to_standard, whose result is passed on. Otherwise the answer
// is -1.
int16_t check_hardware_type(const ParamDef& def) {
    // The Hardware Type index is the package digit: 0 to 5 are Standard sets.
    if (IsEnhancedPackage() && def.choice().index < 6) return confirm_conversion_to_standard();
    return -1;
}

}  // namespace quillon
