#include "planning/applied_order.h"

#include "params/enhanced_table.h"
#include "planning/package_tests.h"

namespace quillon {

namespace {
AppliedOrderState state;
}  // namespace

AppliedOrderState& applied_order() { return state; }

void record_applied_order_from_code() {
    const auto code = enhanced::order_code().text().text();
    for (int i = 0; i < 3; ++i) state.package[i] = code[static_cast<size_t>(5 + i)];
    for (int i = 0; i < 4; ++i) state.bands[i] = code[static_cast<size_t>(10 + i)];
    state.hardware_type = static_cast<int16_t>(code[5] - '0');
    state.selcall = PackageHasSelcall() != 0;
    state.ctcss = PackageHasCtcss() != 0;
    state.economiser = PackageHasEconomiser() != 0;
    state.dtmf = PackageHasDtmf() != 0;
    state.rx_lockout = PackageHasRxLockout() != 0;
}

void reset_applied_order() { state = AppliedOrderState{}; }

}  // namespace quillon
