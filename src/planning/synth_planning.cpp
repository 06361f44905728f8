#include "planning/synth_planning.h"

#include <cstdio>
#include <iterator>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "planning/band_table.h"
#include "planning/frequency_span.h"
#include "planning/package_tests.h"
#include "planning/synth_tables.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

namespace {

// The proportional switching bandwidths count in 1/10000 of the centre frequency; the
// fixed ones allow 1.33 times their width before they refuse.
constexpr uint32_t BANDWIDTH_UNIT_DIVISOR = 10000;
constexpr uint32_t FIXED_BANDWIDTH_NARROW = 6000000;
constexpr uint32_t FIXED_BANDWIDTH_WIDE = 12000000;

FreqTableValue& tx_table() { return enhanced::tx_frequencies().freq_table(); }
FreqTableValue& rx_table() { return enhanced::rx_frequencies().freq_table(); }

// The tables are told apart by their value record, which both parameter tables share.
bool is_transmit(const FreqTableValue& table) { return &table == &tx_table(); }
bool is_receive(const FreqTableValue& table) { return &table == &rx_table(); }

int tcxo_index() { return enhanced::tcxo_frequency().choice().index; }
uint32_t current_tcxo_hz() { return tcxo_frequency_hz(tcxo_index()); }

bool divides(uint32_t step, uint32_t f) { return step != 0 && f % step == 0; }

bool table_birdie_free(const FreqTableValue& table, uint32_t oscillator) {
    for (uint32_t f : table.freqs)
        if (!birdie_free(f, oscillator)) return false;
    return true;
}

// The band-table entry of the two order-code letters from position p, or null.
const BandDef* band_at(int p) {
    const int i = find_band_by_code(order_code_at(p), order_code_at(p + 1));
    return i >= 0 ? &BAND_TABLE[i] : nullptr;
}

}  // namespace

bool birdie_free(uint32_t f, uint32_t oscillator) {
    if (f == 0 || oscillator == 0) return true;
    const double t = oscillator;
    const auto above = static_cast<int64_t>((static_cast<double>(f) + BIRDIE_WINDOW) / t);
    const auto below = static_cast<int64_t>((static_cast<double>(f) - BIRDIE_WINDOW) / t);
    return above == below;
}

int16_t find_reference(uint32_t& step) {
    const FreqTableValue& tx = tx_table();
    const FreqTableValue& rx = rx_table();
    auto& reference = enhanced::reference_frequency().choice();
    auto& per_channel = enhanced::channel_ref_freq().choice_table();

    for (int k = 0; k < REFERENCE_VARIABLE; ++k) {
        const uint32_t s = reference_step(k);
        bool fits = true;
        for (int c = 0; c < CHANNEL_COUNT && fits; ++c) {
            if (tx.freqs[c] != 0 && !divides(s, tx.freqs[c])) fits = false;
            if (rx.freqs[c] != 0 && !divides(s, rx.freqs[c])) fits = false;
        }
        if (!fits) continue;
        step = s;
        reference.set_index(k);
        per_channel.indexes.fill(static_cast<uint16_t>(k));
        return -1;
    }

    step = 0;
    if (IsStandardPackage()) return 0;

    // An Enhanced set can give each channel a step of its own.
    reference.set_index(REFERENCE_VARIABLE);
    return derive_channel_references();
}

int16_t derive_channel_references() {
    const FreqTableValue& tx = tx_table();
    const FreqTableValue& rx = rx_table();
    auto& per_channel = enhanced::channel_ref_freq().choice_table();
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        int found = -1;
        for (int k = 0; k < REFERENCE_VARIABLE && found < 0; ++k) {
            const uint32_t s = reference_step(k);
            if (tx.freqs[c] % s == 0 && rx.freqs[c] % s == 0) found = k;
        }
        if (found < 0) return 0;
        per_channel.indexes[c] = static_cast<uint16_t>(found);
    }
    return -1;
}

int16_t tcxo_birdie_free(const FreqTableValue& table, int index) {
    return table_birdie_free(table, tcxo_frequency_hz(index)) ? int16_t{-1} : int16_t{0};
}

int16_t find_tcxo(int& index) {
    const int count = static_cast<int>(std::size(TCXO_FREQUENCIES));
    const int start = tcxo_index() < count ? tcxo_index() : 0;
    int i = start;
    do {
        if (tcxo_birdie_free(rx_table(), i)) {
            index = i;
            return -1;
        }
        i = (i + 1) % count;
    } while (i != start);
    return 0;
}

int16_t check_switching_bandwidth(const FreqTableValue& table) {
    uint32_t largest = 0;
    uint32_t smallest = 0;
    const uint32_t centre = frequency_span(table, largest, smallest);
    if (largest == 0 || largest == smallest) return -1;

    const char power = order_code_at(OC_POWER);
    const char rx_band = order_code_at(OC_RX_BAND);
    if (power == 'J' || power == 'K') {
        const uint32_t width =
            is_transmit(table) && rx_band == 'U' ? FIXED_BANDWIDTH_WIDE : FIXED_BANDWIDTH_NARROW;
        const uint32_t span = largest - smallest;
        if (span < width) return -1;
        if (span < width / 100 * 133) return 1;
        return 0;
    }

    uint32_t units;
    if (is_transmit(table))
        units = rx_band == 'K' ? 1000 : 100;
    else
        units = rx_band == 'E' || rx_band == 'A' ? 100 : rx_band == 'K' ? 500 : 25;
    // The centre is a step multiple at or below the midpoint, so with a step that does not
    // divide the frequencies it may lie below the smallest one: signed distances.
    const int64_t above = int64_t{largest} - centre;
    const int64_t below = int64_t{centre} - smallest;
    const int64_t half = int64_t{centre / BANDWIDTH_UNIT_DIVISOR} * units;
    if (above < half && below < half) return -1;
    const int64_t tolerance = int64_t{centre / BANDWIDTH_UNIT_DIVISOR} * 2 * units;
    if (above >= tolerance || below >= tolerance) return 0;
    return 1;
}

int16_t choose_second_oscillator(const FreqTableValue& rx) {
    auto& inject = enhanced::second_oscillator_inject().flag();
    if (table_birdie_free(rx, SECOND_OSCILLATOR_LOW)) {
        inject.value = 0;
        return -1;
    }
    if (table_birdie_free(rx, SECOND_OSCILLATOR_HIGH)) {
        inject.value = FLAG_SET;
        return -1;
    }
    return 0;
}

int16_t check_channel_frequencies(const ParamDef& def) {
    const FreqTableValue& table = def.freq_table();
    const uint32_t tcxo = current_tcxo_hz();

    uint32_t step = 0;
    if (!find_reference(step)) {
        error_box("Cannot find a reference frequency which divides into every frequency");
        return 0;
    }
    switch (check_switching_bandwidth(table)) {
    case 1:
        warning_box("Frequencies are outside specified switching bandwidth. Press any key to continue");
        break;
    case 0:
        error_box("Switching bandwidth is too wide");
        return 0;
    default:
        break;
    }
    if (is_receive(table) && !choose_second_oscillator(table)) {
        error_box("2nd oscillator injection cannot be calculated");
        return 0;
    }
    auto& division = enhanced::synth_ref_division().number();
    if (step == 0) {
        division.value = 0;
        return -1;
    }
    division.value = static_cast<uint16_t>(tcxo / step);
    if (uint32_t{division.value} * step != tcxo) {
        error_box("Synth ref division cannot be calculated");
        return 0;
    }
    return -1;
}

int16_t check_channel_frequency(const ParamDef& def, int channel) {
    const FreqTableValue* table = def.value_if<FreqTableValue>();
    if (table == nullptr || channel < 0 || channel >= CHANNEL_COUNT) return -1;
    const bool transmit = is_transmit(*table);
    if (!transmit && !is_receive(*table)) return -1;

    const uint32_t f = table->freqs[channel];
    if (const BandDef* band = band_at(transmit ? OC_TX_BAND : OC_RX_BAND); band != nullptr && f != 0 && !band->covers(f)) {
        edit_position() = 0;
        char message[80];
        std::snprintf(message, sizeof message, "Frequency must be between %8.5lf and %8.5lf",
                      band->lower_edge / 1000000.0, band->upper_edge / 1000000.0);
        error_box(message);
        return 0;
    }
    if (transmit || f == 0) return -1;

    if (tcxo_birdie_free(*table, tcxo_index())) return -1;
    int proposal = 0;
    if (find_tcxo(proposal)) {
        const auto& choices = enhanced::tcxo_frequency().choice();
        char question[120];
        std::snprintf(question, sizeof question,
                      "The TCXO frequency requires altering from %.*s to %.*s  Press 'Y' to accept the change",
                      static_cast<int>(choices.chosen().text.size()), choices.chosen().text.data(),
                      static_cast<int>(choices.choices[proposal].text.size()),
                      choices.choices[proposal].text.data());
        if (warning_box(question) == 'Y') {
            enhanced::tcxo_frequency().choice().set_index(proposal);
            return -1;
        }
        return 1;
    }
    error_box("Cannot find a TCXO which does not give a birdie");
    return 1;
}

void update_synth_ref_division(const FieldDef&) {
    const uint32_t step = reference_step(enhanced::reference_frequency().choice().index);
    auto& division = enhanced::synth_ref_division().number();
    division.value = step == 0 ? uint16_t{0} : static_cast<uint16_t>(current_tcxo_hz() / step);
    redraw_field(current_page(), enhanced::synth_ref_division());
}

}  // namespace quillon
