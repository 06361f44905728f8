// What is remembered of the order code last applied or loaded, so that applying a new
// one acts only on what changed.
#pragma once

#include <cstdint>

namespace quillon {

struct AppliedOrderState {
    char package[4] = "000";  // order-code characters 5 to 7
    char bands[5] = "AHAH";   // transmit band code, then receive band code
    int16_t hardware_type = 6;
    bool selcall = false;
    bool ctcss = false;
    bool dtmf = false;
    bool economiser = false;
    bool rx_lockout = false;
};

AppliedOrderState& applied_order();

// Takes package, bands, hardware type and the five option flags from the working order
// code as it stands, applying no defaults (what loading a data file does).
void record_applied_order_from_code();

void reset_applied_order();

}  // namespace quillon
