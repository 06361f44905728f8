/*
 * Keeps one record of the order code last taken over, which applied_order hands out by reference,
 * so a caller's changes to it last until the next recording or reset.
 */
#include "planning/applied_order.h"

#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "planning/package_tests.h"

namespace quillon {

namespace {
AppliedOrderState state;
}  // namespace

AppliedOrderState& applied_order() { return state; }

void record_applied_order_from_code() {
    const auto code = enhanced::order_code().text().text();
    // Writes the characters alone; the closing null stays from the initialiser.
    for (int i = 0; i < OC_PACKAGE_CHARS; ++i) state.package[i] = code[static_cast<size_t>(OC_PACKAGE + i)];
    for (int i = 0; i < OC_BAND_CHARS; ++i) state.bands[i] = code[static_cast<size_t>(OC_TX_BAND + i)];
    // Digit character to number: '6' gives 6.
    state.hardware_type = static_cast<int16_t>(code[OC_PACKAGE] - '0');
    state.selcall = PackageHasSelcall() != 0;
    state.ctcss = PackageHasCtcss() != 0;
    state.economiser = PackageHasEconomiser() != 0;
    state.dtmf = PackageHasDtmf() != 0;
    state.rx_lockout = PackageHasRxLockout() != 0;
}

void reset_applied_order() { state = AppliedOrderState{}; }

}  // namespace quillon
