#include "planning/synth_planning.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "planning/band_table.h"
#include "planning/frequency_span.h"
#include "planning/package_tests.h"
#include "planning/synth_tables.h"
#include "planning/synth_word.h"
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

// A step fits a channel frequency when it divides what the channel's word holds: the same
// as the frequency itself but for a receive frequency that wraps below the oscillator.
bool fits(uint32_t step, uint32_t f, bool receive) { return f == 0 || divides(step, synthesiser_frequency(f, receive)); }

// A step in the words of the messages: "12.5kHz", "6.25kHz".
void step_text(uint32_t step, char* out, size_t size) { std::snprintf(out, size, "%gkHz", step / 1000.0); }

double megahertz(uint32_t f) { return f / 1000000.0; }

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

// A frequency just entered, on the coarsest step that fits it, which the planning will
// take if no other channel needs a finer one (the check of the whole list sees to that
// case); a frequency no step fits is for that check to refuse. False with the error shown.
bool word_holds_alone(uint32_t f, bool receive, const BandDef* band) {
    for (int k = 0; k < REFERENCE_VARIABLE; ++k) {
        const uint32_t step = reference_step(k);
        if (!fits(step, f, receive)) continue;
        // Without a band the pages hold the frequencies to, only the making of the word is
        // checked, as no range is.
        if (band == nullptr ? synth_word_made(f, receive, step) : synth_word_holds(f, receive, step, step, band))
            return true;
        char message[120];
        char text[16];
        step_text(step, text, sizeof text);
        uint32_t first = 0;
        uint32_t last = 0;
        if (synth_word_range(receive, step, band, first, last))
            std::snprintf(message, sizeof message, "Frequency must be between %8.5lf and %8.5lf with a %s reference",
                          megahertz(first), megahertz(last), text);
        else
            std::snprintf(message, sizeof message, "Frequency cannot be reached with a %s reference", text);
        edit_position() = 0;
        error_box(message);
        return false;
    }
    return true;
}

// The check of the words of the first channels, with the band each list is read in; a
// list of no band is read by the size of its frequencies, or, where no band is required
// (the pages, whose frequencies a band code outside the table holds to nothing), only made.
bool words_hold(int channels, bool enhanced_layout, const BandDef* (*band_of)(bool receive), bool require_band,
                char* message, size_t size) {
    for (int c = 0; c < channels; ++c)
        for (const bool receive : {false, true}) {
            const uint32_t f = (receive ? rx_table() : tx_table()).freqs[static_cast<size_t>(c)];
            const uint32_t made_on = word_step(c, enhanced_layout);
            const uint32_t read_on = upload_step(c, enhanced_layout);
            const BandDef* band = band_of(receive);
            if (synth_word_holds(f, receive, made_on, read_on, band)) continue;
            if (band == nullptr && !require_band && made_on == read_on && synth_word_made(f, receive, made_on)) continue;

            const char* list = receive ? "receive" : "transmit";
            char step[16];
            step_text(made_on, step, sizeof step);
            uint32_t first = 0;
            uint32_t last = 0;
            if (made_on == 0) {
                std::snprintf(message, size, "Channel %d has no reference frequency", c + 1);
            } else if (read_on != made_on) {
                std::snprintf(message, size, "Synth ref division %u gives another reference than channel %d uses",
                              unsigned{enhanced::synth_ref_division().number().value}, c + 1);
            } else if (!fits(made_on, f, receive)) {
                std::snprintf(message, size, "Channel %d %s frequency %.5lf is not a multiple of its %s reference", c + 1,
                              list, megahertz(f), step);
            } else if (synth_word_range(receive, made_on, band, first, last)) {
                std::snprintf(message, size, "Channel %d %s frequency must be between %.5lf and %.5lf with its %s reference",
                              c + 1, list, megahertz(first), megahertz(last), step);
            } else {
                std::snprintf(message, size, "Channel %d %s frequency %.5lf cannot be reached with its %s reference", c + 1,
                              list, megahertz(f), step);
            }
            return false;
        }
    return true;
}

// The band the order code names for a list: the one the pages check frequencies against.
const BandDef* band_of_order_code(bool receive) { return band_at(receive ? OC_RX_BAND : OC_TX_BAND); }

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
        bool all = true;
        for (int c = 0; c < CHANNEL_COUNT && all; ++c)
            all = fits(s, tx.freqs[c], false) && fits(s, rx.freqs[c], true);
        if (!all) continue;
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

// Channel by channel: one that no step fits keeps the step it had and leaves the others
// theirs to find, so that no channel is moved onto a step because of another.
int16_t derive_channel_references() {
    const FreqTableValue& tx = tx_table();
    const FreqTableValue& rx = rx_table();
    auto& per_channel = enhanced::channel_ref_freq().choice_table();
    bool every_channel = true;
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        int found = -1;
        for (int k = 0; k < REFERENCE_VARIABLE && found < 0; ++k) {
            const uint32_t s = reference_step(k);
            if (fits(s, tx.freqs[c], false) && fits(s, rx.freqs[c], true)) found = k;
        }
        if (found < 0)
            every_channel = false;
        else
            per_channel.indexes[c] = static_cast<uint16_t>(found);
    }
    return every_channel ? -1 : 0;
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
    } else {
        division.value = static_cast<uint16_t>(tcxo / step);
        if (uint32_t{division.value} * step != tcxo) {
            error_box("Synth ref division cannot be calculated");
            return 0;
        }
    }
    // The steps are now those the radio will count on: every channel's word must hold its
    // frequencies on them (every channel, for "No of channels" follows the table only after
    // this check).
    char message[160];
    if (!words_hold(CHANNEL_COUNT, !IsStandardPackage(), band_of_order_code, false, message, sizeof message)) {
        error_box(message);
        return 0;
    }
    return -1;
}

bool channel_words_hold(bool enhanced_layout, char* message, size_t size) {
    // The channels from "No of channels" on are not programmed.
    const int in_use = enhanced::no_of_channels().number().value;
    return words_hold(in_use < CHANNEL_COUNT ? in_use : CHANNEL_COUNT, enhanced_layout, band_of_list, true, message,
                      size);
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
    if (f != 0 && !word_holds_alone(f, !transmit, band_at(transmit ? OC_TX_BAND : OC_RX_BAND))) return 0;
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

void warn_of_frequencies_in_no_band() {
    int in_use = enhanced::no_of_channels().number().value;
    if (in_use > CHANNEL_COUNT) in_use = CHANNEL_COUNT;
    int found = 0;
    char message[160];
    for (int c = 0; c < in_use; ++c)
        for (const bool receive : {false, true}) {
            const uint32_t f = (receive ? rx_table() : tx_table()).freqs[static_cast<size_t>(c)];
            bool in_a_band = f == 0;
            for (const BandDef& band : BAND_TABLE) in_a_band = in_a_band || band.covers(f);
            if (in_a_band || found++ > 0) continue;
            std::snprintf(message, sizeof message, "Channel %d %s frequency %.5lf", c + 1,
                          receive ? "receive" : "transmit", megahertz(f));
        }
    if (found == 0) return;
    const size_t len = std::strlen(message);
    if (found == 1)
        std::snprintf(message + len, sizeof message - len, " lies in no band.  Press any key to continue");
    else
        std::snprintf(message + len, sizeof message - len, " and %d more lie in no band.  Press any key to continue",
                      found - 1);
    warning_box(message);
}

void update_synth_ref_division(const FieldDef&) {
    const uint32_t step = reference_step(enhanced::reference_frequency().choice().index);
    auto& division = enhanced::synth_ref_division().number();
    division.value = step == 0 ? uint16_t{0} : static_cast<uint16_t>(current_tcxo_hz() / step);
    redraw_field(current_page(), enhanced::synth_ref_division());
}

}  // namespace quillon
