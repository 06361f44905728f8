// The application of an order code: package options, selcall defaults and new bands.
#include <string_view>

#include "pages/channel_page.h"
#include "pages/pages.h"
#include "params/choice_lists.h"
#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "params/standard_table.h"
#include "planning/applied_order.h"
#include "planning/band_table.h"
#include "planning/conversion.h"
#include "planning/field_rules.h"
#include "planning/order_code.h"
#include "planning/package_tests.h"
#include "planning/selcall_rules.h"
#include "planning/test_data_offer.h"

namespace quillon {

namespace {

// "Alarm Type" items; "Call alerts" item 3 is "Ind and group".
constexpr int ALARM_NONE = 0;
constexpr int ALARM_SINGLE_SHOT = 1;
constexpr int ALARM_REPEAT = 2;
constexpr int CALL_ALERTS_IND_AND_GROUP = 3;

// Synthesiser settle times: the low bands ('A', 'E') settle faster. The two kinds of set
// count them in units of their own (a Standard set's are about twice an Enhanced set's).
constexpr uint16_t SETTLE_ENHANCED_LOW_BAND = 21, SETTLE_ENHANCED = 33;
constexpr uint16_t SETTLE_STANDARD_LOW_BAND = 42, SETTLE_STANDARD = 65;

// The first package digit of an Enhanced set.
constexpr char FIRST_ENHANCED_PACKAGE = '6';

constexpr uint8_t CHANNEL_FLAG_SET = 0xFF;

// Points into the live text of the working order code, so a write through it changes the code
// itself.
char* code() { return enhanced::order_code().text().data(); }

uint16_t flag_from(bool set) { return set ? FLAG_SET : uint16_t{0}; }

void set_flag(const ParamDef& row, bool set) { row.flag().value = flag_from(set); }

void set_all(FlagTableValue& table, uint8_t value) { table.flags.fill(value); }

// Compares addresses, so only the working transmit table itself counts; band_changed treats any
// other table as receive.
bool is_transmit_table(const FreqTableValue& table) { return &table == &enhanced::tx_frequencies().freq_table(); }

const BandDef* band_of(const char* letters) {
    const int i = find_band_by_code(letters[0], letters[1]);
    return i >= 0 ? &BAND_TABLE[i] : nullptr;
}

// Acts only when the package and the applied state disagree, then updates the state so that a
// second run does nothing. The economiser times are set here too because apply_economiser leaves
// them alone when the economiser was fitted before and stays fitted: gaining CTCSS turns 15 live
// and 29 dead into 29 and 15.
void apply_ctcss() {
    AppliedOrderState& applied = applied_order();
    if (applied.ctcss && !PackageHasCtcss()) {
        erase_ctcss_columns();
        set_flag(enhanced::ctcss_fitted(), false);
        applied.ctcss = false;
        if (PackageHasEconomiser()) set_economiser_times(false);
    } else if (!applied.ctcss && PackageHasCtcss()) {
        show_ctcss_columns();
        set_flag(enhanced::ctcss_fitted(), true);
        applied.ctcss = true;
        if (PackageHasEconomiser()) set_economiser_times(true);
    }
}

// Runs after apply_ctcss, so a package that loses the economiser ends with both times 0, and one
// that gains it gets the pair that fits its CTCSS.
void apply_economiser() {
    AppliedOrderState& applied = applied_order();
    if (applied.economiser && !PackageHasEconomiser()) {
        set_flag(enhanced::economiser_fitted(), false);
        enhanced::economiser_live_time().number().value = 0;
        enhanced::economiser_dead_time().number().value = 0;
        applied.economiser = false;
    } else if (!applied.economiser && PackageHasEconomiser()) {
        set_flag(enhanced::economiser_fitted(), true);
        set_economiser_times(PackageHasCtcss() != 0);
        applied.economiser = true;
    }
}

void apply_rx_lockout() {
    // Under a customised package the lockout and inhibit settings stay as they are.
    if (customised_package()) return;
    AppliedOrderState& applied = applied_order();
    auto& inhibit = enhanced::tx_inhibit().choice();
    if (!PackageHasRxLockout()) {
        set_flag(enhanced::rx_lockout(), false);
        inhibit.set_index(TX_INHIBIT_NONE);
        applied.rx_lockout = false;
        return;
    }
    set_flag(enhanced::rx_lockout(), true);
    applied.rx_lockout = true;
    // The inhibit follows the signalling of the package: selcall is paired with CTCSS, or with
    // squelch when there is no CTCSS. For selcall packages selcall_on may replace this choice
    // later.
    if (PackageHasSelcall())
        inhibit.set_index(PackageHasCtcss() ? TX_INHIBIT_SELCALL_CTCSS : TX_INHIBIT_SQUELCH_SELCALL);
    else
        inhibit.set_index(PackageHasCtcss() ? TX_INHIBIT_CTCSS : TX_INHIBIT_SQUELCH);
}

void apply_selcall(bool enhanced_rules) {
    AppliedOrderState& applied = applied_order();
    const bool has_selcall = enhanced_rules ? PackageHasSelcall() != 0 : IsStandardSelcallPackage() != 0;
    if (applied.selcall && !has_selcall) {
        selcall_off();
        applied.selcall = false;
        if (enhanced_rules) set_flag(enhanced::tone_burst_fitted(), false);
        return;
    }
    if (!has_selcall) return;
    // The Standard rules give a Standard selcall package its defaults at every package
    // change; the Enhanced ones only when selcall is new or an option digit changed.
    const bool options_changed =
        code()[OC_OPTION_1] != applied.package[1] || code()[OC_OPTION_2] != applied.package[2];
    // A Standard selcall package passes this test every time. An Enhanced one going from 810 to
    // 820 passes because an option digit differs, while 810 to 910 does not if selcall was already
    // applied.
    if (!enhanced_rules || !applied.selcall || options_changed) {
        selcall_on();
        applied.selcall = true;
    }
}

// An unchanged package ends at the first test, which keeps values edited since it was applied. The
// applied package is overwritten only at the end, because the tone clearing and apply_selcall
// compare against its old characters.
void apply_package(bool enhanced_rules) {
    AppliedOrderState& applied = applied_order();
    if (std::string_view(code() + OC_PACKAGE, OC_PACKAGE_CHARS) == std::string_view(applied.package, OC_PACKAGE_CHARS))
        return;

    apply_ctcss();
    if (enhanced_rules) {
        // A Standard set's tones mean nothing to the Enhanced set it becomes.
        const char was = applied.package[0];
        const char now = code()[OC_PACKAGE];
        if ((was == '4' && now == '9') || (was == '3' && now == '8')) {
            set_all(enhanced::ctcss_used().flag_table(), 0);
            enhanced::ctcss_encode_tones().tone_table().tones.fill(0);
            enhanced::ctcss_decode_tones().tone_table().tones.fill(0);
        }
    }
    apply_economiser();
    apply_rx_lockout();
    set_flag(enhanced::dtmf_fitted(), PackageHasDtmf() != 0);
    applied.dtmf = PackageHasDtmf() != 0;
    apply_selcall(enhanced_rules);

    char* id = enhanced::product_id_code().text().data();
    for (int i = 0; i < OC_PACKAGE_CHARS; ++i) {
        applied.package[i] = code()[OC_PACKAGE + i];
        id[3 + i] = code()[OC_PACKAGE + i];
    }
}

// The settle times of the transmit band, in the units of the set's own kind: the working
// rows hold them so for both kinds, which the pages show and the conversion copies as
// they stand.
void apply_settle_times(bool enhanced_rules) {
    // Only the first letter of the transmit band matters. Band E gives 21 in an 8xx set and 42 in
    // a 3xx set.
    const char band = code()[OC_TX_BAND];
    const bool low_band = band == 'A' || band == 'E';
    const uint16_t settle = enhanced_rules ? (low_band ? SETTLE_ENHANCED_LOW_BAND : SETTLE_ENHANCED)
                                           : (low_band ? SETTLE_STANDARD_LOW_BAND : SETTLE_STANDARD);
    enhanced::synth_settle_time().number().value = settle;
    enhanced::synth_re_settle_time().number().value = settle;
}

// A set that became the other kind takes its new kind's settle times, as a new band does:
// values of the other kind's units would give the radio half or twice its time.
void apply_bands(bool enhanced_rules, bool kind_changed) {
    AppliedOrderState& applied = applied_order();
    const char* t = code();
    const char* tx = t + OC_TX_BAND;
    const char* rx = t + OC_RX_BAND;
    const bool tx_changed = tx[0] != applied.bands[0] || tx[1] != applied.bands[1];
    // Recording the band and calling band_changed belong together: the call blanks frequencies
    // outside the band, and without the record it would run again each time the code is applied.
    if (tx_changed) {
        applied.bands[0] = tx[0];
        applied.bands[1] = tx[1];
        band_changed(enhanced::tx_frequencies().freq_table(), enhanced::tx_vco_offset().flag_table());
    }
    if (tx_changed || kind_changed) apply_settle_times(enhanced_rules);
    if (rx[0] != applied.bands[2] || rx[1] != applied.bands[3]) {
        applied.bands[2] = rx[0];
        applied.bands[3] = rx[1];
        band_changed(enhanced::rx_frequencies().freq_table(), enhanced::rx_vco_offset().flag_table());
    }
    if (!enhanced_rules) return;

    if (const BandDef* b = band_of(tx)) enhanced::tx_band().number().value = b->band_number;
    if (const BandDef* b = band_of(rx)) enhanced::rx_band().number().value = b->band_number;
    // An antenna code that is not in the table gives a negative position, which
    // store_antenna_band_position ignores, so the digits stored before stay.
    store_antenna_band_position(find_band_by_code(t[OC_ANTENNA], t[OC_ANTENNA + 1]));
}

}  // namespace

void apply_order_code(const FieldDef&) { apply_order_code(); }

// Works in a fixed order: the hardware type, a conversion when the radio type and the package
// digit name different kinds of set, the test data question, then the package and the bands. The
// conversion comes first so that the package and band rules work on the converted values. The
// later steps compare with the applied state, so a second run with the same code skips the package
// rules and band_changed.
void apply_order_code() {
    const char* t = code();
    const char digit = t[OC_PACKAGE];
    const int package = digit - '0';
    auto& hardware = enhanced::hardware_type().choice();
    hardware.set_index(package);
    // Recorded so that hardware_type_changed finds no difference and does not reset the option
    // digits to '0'.
    applied_order().hardware_type = static_cast<int16_t>(hardware.index);
    if (current_page() == PAGE_CHANNEL_DATA) redraw_field(PAGE_CHANNEL_DATA, enhanced::hardware_type());

    auto& radio = enhanced::radio_type().choice();
    if (digit >= '6' && (radio.index == RADIO_TYPE_UNKNOWN || radio.index == RADIO_TYPE_HQ520)) {
        radio.set_index(RADIO_TYPE_HQ521);
        char* id = standard::product_id_code().text().data();
        // The new package goes into the Standard product ID before convert_to_enhanced, which
        // fills the Enhanced parameters from the Standard ones.
        for (int i = 0; i < OC_PACKAGE_CHARS; ++i) id[3 + i] = t[OC_PACKAGE + i];
        convert_to_enhanced();
        redraw_channel_page(false);
    } else if (digit < '6' && (radio.index == RADIO_TYPE_HQ521 || radio.index == RADIO_TYPE_HQ523)) {
        radio.set_index(RADIO_TYPE_HQ520);
        convert_to_standard(1);
        redraw_channel_page(true);
    }

    const bool enhanced_rules = IsEnhancedPackage() != 0;
    // A nonzero result ends the application here, before the package and band rules run.
    if (offer_test_data()) return;
    set_flag(enhanced::french_system_enabled(), enhanced_rules && t[OC_SYSTEM] == '0' && t[OC_SYSTEM + 1] == '2');
    // Must be worked out before apply_package, which overwrites the applied package. Going from
    // 3xx to 8xx makes it true, so the settle times change from Standard to Enhanced units even
    // when the transmit band stays.
    const bool kind_changed = (applied_order().package[0] >= FIRST_ENHANCED_PACKAGE) != enhanced_rules;
    apply_package(enhanced_rules);
    apply_bands(enhanced_rules, kind_changed);
}

// Turns a choice of hardware type into a package: index 8 writes package 800, and the order code
// is then applied as if typed. An index equal to the applied one returns at once, so passing
// through the field keeps the option digits.
void hardware_type_changed(const FieldDef& field) {
    const int index = enhanced::hardware_type().choice().index;
    AppliedOrderState& applied = applied_order();
    if (index == applied.hardware_type) return;
    char* t = code();
    t[OC_PACKAGE] = static_cast<char>('0' + index);
    t[OC_OPTION_1] = '0';
    t[OC_OPTION_2] = '0';
    if (current_page() == PAGE_CHANNEL_DATA) redraw_field(PAGE_CHANNEL_DATA, enhanced::order_code());
    applied.hardware_type = static_cast<int16_t>(index);
    apply_order_code(field);
}

// Reads the band letters from the order code, so the new ones must be there before the call. The
// channels are recounted because a blanked frequency may have been the last one, and the current
// channel returns to 1 since its old number may lie beyond the new count.
void band_changed(FreqTableValue& table, FlagTableValue& vco_offsets) {
    const bool transmit = is_transmit_table(table);
    const char* letters = code() + (transmit ? OC_TX_BAND : OC_RX_BAND);
    // A code outside the band table (after an upload whose bands were not found) keeps the
    // band number and the frequencies: there are no edges to hold them against.
    if (const BandDef* band = band_of(letters)) {
        (transmit ? enhanced::tx_band() : enhanced::rx_band()).number().value = band->band_number;
        for (uint32_t& f : table.freqs)
            if (!band->covers(f)) f = 0;
    }
    // The transmit table gets the offset in every band, the receive table only when the band
    // letter is A or K.
    const bool offset = transmit || code()[OC_RX_BAND] == 'A' || code()[OC_RX_BAND] == 'K';
    set_all(vco_offsets, offset ? CHANNEL_FLAG_SET : 0);

    enhanced::current_channel().number().value = 1;
    const int tx = channel_count(enhanced::tx_frequencies().freq_table());
    const int rx = channel_count(enhanced::rx_frequencies().freq_table());
    enhanced::no_of_channels().number().value = static_cast<uint16_t>(tx > rx ? tx : rx);
    redraw_channel_rows();
}

void selcall_on() {
    // Under a customised package the opening, lockout and inhibit settings are kept; the steps
    // after this block still run.
    if (!customised_package()) {
        const ParamDef* const open[5] = {&enhanced::open_channel_on_send(), &enhanced::open_channel_on_ptt(),
                                         &enhanced::open_channel_at_switch_on(),
                                         &enhanced::open_channel_on_individual_call(),
                                         &enhanced::open_channel_on_group_call()};
        // The first argument covers opening on send, on PTT and at switch-on, the second the
        // individual and group calls.
        auto set_open = [&](bool first_three, bool on_calls) {
            for (int i = 0; i < 5; ++i) set_flag(*open[i], i < 3 ? first_three : on_calls);
        };
        auto& inhibit = enhanced::tx_inhibit().choice();
        // The tests are tried in this order and the first that holds decides. A package that meets
        // none keeps the settings it had, such as those from apply_rx_lockout.
        if (SelcallAlwaysOpen()) {
            set_open(true, true);
            set_flag(enhanced::rx_lockout(), false);
            inhibit.set_index(TX_INHIBIT_NONE);
            set_flag(enhanced::use_open_channel_symbol(), true);
        } else if (SelcallOpensOnCall()) {
            set_open(false, true);
            inhibit.set_index(PackageHasCtcss() ? TX_INHIBIT_SELCALL_CTCSS : TX_INHIBIT_SELCALL);
            set_flag(enhanced::use_open_channel_symbol(), true);
        } else if (EnhancedSelcallNoIdentities() || StandardSelcallNoIdentities()) {
            set_open(true, false);
            set_flag(enhanced::rx_lockout(), true);
            inhibit.set_index(TX_INHIBIT_NONE);
            set_flag(enhanced::use_open_channel_symbol(), false);
            set_all(enhanced::selcall_used_2().flag_table(), 0);
        }
    }
    normalise_enhanced_sequences();

    auto& alarm = enhanced::alarm_type().choice();
    if (SelcallAlarmOff())
        alarm.set_index(ALARM_NONE);
    else if (SelcallAlarmSingleShot())
        alarm.set_index(ALARM_SINGLE_SHOT);
    else if (SelcallAlarmRepeat())
        alarm.set_index(ALARM_REPEAT);

    enhanced::call_alerts().choice().set_index(CALL_ALERTS_IND_AND_GROUP);
    set_flag(enhanced::selcall_fitted(), true);
    set_flag(enhanced::message_digits_used(), message_digits_present() != 0);
    set_all(enhanced::selcall_used_1().flag_table(), CHANNEL_FLAG_SET);
    set_all(enhanced::selcall_used_2().flag_table(), CHANNEL_FLAG_SET);

    // The columns are shown only for these two radio types, while selcall_off erases them without
    // asking the type.
    const int radio = enhanced::radio_type().choice().index;
    if (radio == RADIO_TYPE_HQ521 || radio == RADIO_TYPE_HQ523) show_selcall_columns();
}

// Clears the status, sequence and link settings along with the selcall flags. The open-channel
// flags that selcall_on may have set keep their values.
void selcall_off() {
    enhanced::status_length().choice().set_index(0);
    enhanced::switch_on_status_digits().text().assign("");
    enhanced::alarm_type().choice().set_index(ALARM_NONE);
    enhanced::tx_inhibit().choice().set_index(TX_INHIBIT_NONE);
    enhanced::call_alerts().choice().set_index(0);
    enhanced::encode_sequence_used().number().value = 0;
    enhanced::link_establishment_time().number().value = 0;
    set_flag(enhanced::selcall_fitted(), false);
    set_flag(enhanced::message_digits_used(), false);
    set_flag(enhanced::rx_lockout(), false);
    set_all(enhanced::selcall_used_1().flag_table(), 0);
    set_all(enhanced::selcall_used_2().flag_table(), 0);
    erase_selcall_columns();
}

}  // namespace quillon
