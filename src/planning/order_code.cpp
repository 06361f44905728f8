/*
 * Checks an order code the user typed and, in the other direction, rebuilds one from data read out
 * of a radio. The checks return 0 to refuse and -1 to accept. Rebuilding takes the package and
 * antenna band from the product ID code, and the transmit and receive bands from the band numbers
 * or the frequencies. Bands found this way also go into the shared applied-order state, so that
 * applying the rebuilt code does not treat them as new.
 */
#include "planning/order_code.h"

#include <cstdio>

#include "params/choice_lists.h"
#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "planning/applied_order.h"
#include "planning/band_table.h"
#include "planning/frequency_span.h"
#include "planning/package_tests.h"
#include "screen/input.h"
#include "screen/windows.h"

namespace quillon {

namespace {

// Characters 6 and 7 of the Enhanced product ID code carry the antenna band position.
constexpr int PRODUCT_ID_ANTENNA = 6;

bool one_of(char c, const char* set) {
    for (; *set != '\0'; ++set)
        if (*set == c) return true;
    return false;
}

int16_t refuse(std::string_view message, int column) {
    error_box(message);
    edit_position() = static_cast<int16_t>(column);
    return 0;
}

int16_t refuse_pair(const char* format, char first, char second, int column) {
    char message[48];
    std::snprintf(message, sizeof message, format, first, second);
    return refuse(message, column);
}

int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The band of one direction: by its band number, or else the first entry that covers
// every frequency in use. Writes the code to the order code and the applied bands.
void derive_band(const ParamDef& band_number, const ParamDef& freqs, char* code, char* applied) {
    int found = find_band_by_number(static_cast<uint8_t>(band_number.number().value));
    if (found < 0) {
        uint32_t largest = 0, smallest = 0;
        frequency_span(freqs.freq_table(), largest, smallest);
        // An unused table leaves largest 0 and smallest 0xFFFFFFFF, which the first entry would
        // pass in the test below, so it must be kept out.
        if (largest != 0)
            for (int i = 0; i < BAND_COUNT && found < 0; ++i)
                if (BAND_TABLE[i].lower_edge <= smallest && BAND_TABLE[i].upper_edge >= largest) found = i;
    }
    // The caller's '?' characters stay, and so does the band applied last.
    if (found < 0) return;
    for (int i = 0; i < 2; ++i) code[i] = applied[i] = BAND_TABLE[found].code[i];
}

}  // namespace

int16_t confirm_conversion_to_standard() {
    return warning_box("Some Enhanced parameters may be modified or lost during conversion to "
                       "Standard mode. Press 'Y' to proceed with the conversion.") == 'Y'
               ? -1
               : 0;
}

int16_t check_order_code(const ParamDef& def) {
    const std::string_view t = def.text().text();
    const char package = t[OC_PACKAGE];
    // Unlike the power, label and spacing characters, the package digit may not be '?'.
    if (package < '0' || package > '9') return refuse("Package number must be between 0xx and 9xx", OC_PACKAGE);
    if (!one_of(t[OC_POWER], "HLJK?")) return refuse("Power indication must be 'H', 'J', 'K' or 'L'", OC_POWER);
    if (!one_of(t[OC_LABEL], "01234?")) return refuse("Label type must be between 0 and 4", OC_LABEL);
    if (!one_of(t[OC_SPACING], "SRVX?"))
        return refuse("Channel spacing must be one of 'S', 'R', 'V' or 'X'", OC_SPACING);
    for (int p : {OC_TX_BAND, OC_RX_BAND})
        if (find_band_by_code(t[p], t[p + 1]) < 0)
            return refuse_pair("Frequency band %c%c not allowed", t[p], t[p + 1], p);
    const char a = t[OC_ANTENNA], b = t[OC_ANTENNA + 1];
    // An unlisted antenna code still passes when either character is '?' or '0'.
    if (find_band_by_code(a, b) < 0 && !one_of(a, "?0") && !one_of(b, "?0"))
        return refuse_pair("Antenna band %c%c not allowed", a, b, OC_ANTENNA);
    const uint16_t radio = enhanced::radio_type().choice().index;
    // The question comes last, once the text has passed the other tests. Any answer but 'Y'
    // returns 0 without moving the edit position.
    if ((radio == RADIO_TYPE_HQ521 || radio == RADIO_TYPE_HQ523) && package < '6') return confirm_conversion_to_standard();
    return -1;
}

void derive_band_codes() {
    char* t = enhanced::order_code().text().data();
    // derive_band writes only when it finds a band, so the places are filled with '?' first to
    // keep an old code from surviving.
    for (int i = 0; i < OC_BAND_CHARS; ++i) t[OC_TX_BAND + i] = '?';
    AppliedOrderState& applied = applied_order();
    derive_band(enhanced::tx_band(), enhanced::tx_frequencies(), t + OC_TX_BAND, applied.bands);
    derive_band(enhanced::rx_band(), enhanced::rx_frequencies(), t + OC_RX_BAND, applied.bands + 2);
}

void store_antenna_band_position(int position) {
    if (position < 0 || position >= BAND_COUNT) return;
    TextValue& id = enhanced::product_id_code().text();
    if (id.capacity() < PRODUCT_ID_ANTENNA + 2) return;
    char digits[3];
    // Position 11, for example, is stored as 0B.
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(position));
    id.data()[PRODUCT_ID_ANTENNA] = digits[0];
    id.data()[PRODUCT_ID_ANTENNA + 1] = digits[1];
}

int stored_antenna_band_position() {
    const std::string_view id = enhanced::product_id_code().text().text();
    size_t i = PRODUCT_ID_ANTENNA;
    while (i < id.size() && id[i] == ' ') ++i;
    int value = -1;
    // Reads up to the first character that is not a hexadecimal digit: 0B gives 0 and then 0 * 16
    // + 11 = 11. With no digit at all the value stays -1.
    for (; i < id.size() && hex_digit_value(id[i]) >= 0; ++i) {
        value = (value < 0 ? 0 : value) * 16 + hex_digit_value(id[i]);
        if (value >= BAND_COUNT) return -1;  // no entry, however many digits follow
    }
    return value;
}

int16_t rebuild_order_code(const ParamDef& def) {
    char* t = def.text().data();
    const std::string_view id = enhanced::product_id_code().text().text();
    t[OC_SYSTEM] = '0';
    t[OC_SYSTEM + 1] = enhanced::french_system_enabled().flag().is_set() ? '2' : '1';
    t[OC_POWER] = '?';
    t[OC_LABEL] = '?';
    // Characters 3 to 5 of the product ID code hold the package, so the ID must be at least six
    // characters long.
    for (int i = 0; i < OC_PACKAGE_CHARS; ++i) t[OC_PACKAGE + i] = id[static_cast<size_t>(3 + i)];
    const char* antenna = "??";
    if (!IsStandardPackage()) {
        const int position = stored_antenna_band_position();
        if (position >= 0) antenna = BAND_TABLE[position].code;
    }
    t[OC_ANTENNA] = antenna[0];
    t[OC_ANTENNA + 1] = antenna[1];
    t[OC_SPACING] = '?';
    // Writes to the working order code and not through def, so def must be that row.
    derive_band_codes();
    // The reserved characters: nothing in a radio says what they were.
    t[14] = '?';
    t[16] = '?';
    t[17] = '?';
    return -1;
}

}  // namespace quillon
