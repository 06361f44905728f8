// How the radio's cable sits on a PC printer port: which control-register bits carry the
// two bus lines, how the port hardware inverts them, and where the ports are.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quillon {

struct BusWiring {
    uint8_t scl;       // clock: AutoFeed, connector pin 14
    uint8_t sda;       // data: SelectIn, connector pin 17
    uint8_t inverted;  // Strobe, AutoFeed and SelectIn are inverted between register and pin
    uint8_t lines() const { return static_cast<uint8_t>(scl | sda); }
};

inline constexpr BusWiring RADIO_CABLE = {0x02, 0x08, 0x0B};

// The control registers (base + 2) of the printer ports at 0x378, 0x278 and 0x3BC, in the
// order the radio is looked for.
inline constexpr std::array<uint16_t, 3> RADIO_PORTS = {0x037A, 0x027A, 0x03BE};
inline constexpr uint16_t LPT_CONTROL_OFFSET = 2;
// The most ports the radio is looked for on: those three and the ones the kernel lists,
// which numbers at most 16 parallel ports (a PCIe card sits at an address of its own).
inline constexpr size_t MAX_RADIO_PORTS = RADIO_PORTS.size() + 16;

}  // namespace quillon
