// The two-wire bus to the radio: select the printer port, one write transaction, one read
// transaction. Bit by bit over the installed ControlPort, or as whole transfers when an
// I2C adapter is installed instead.
#pragma once

#include <cstdint>

namespace quillon {

enum BusStatus : uint8_t {
    BUS_OK = 0x00,
    BUS_NO_ACK = 0x80,            // no acknowledge of a byte the master sent
    BUS_CLOCK_STUCK = 0x81,       // clock not high after release, in a data or acknowledge clock
    BUS_STOP_CLOCK_STUCK = 0x82,  // clock not high after release for the stop
    BUS_BUSY = 0x83,              // clock or data low when the transaction began
    BUS_DATA_STUCK = 0x84,        // data line did not follow the master
};

// Status word of a transaction: BusStatus in the high byte, the last raw value written to
// the port in the low byte. Every failure has bit 15 set, so it reads as negative.
using BusWord = int16_t;

constexpr BusStatus bus_status(BusWord word) {
    return static_cast<BusStatus>(static_cast<uint16_t>(word) >> 8);
}
constexpr BusWord bus_word(BusStatus status, uint8_t low) {
    return static_cast<BusWord>(static_cast<uint16_t>(status << 8 | low));
}

// Sets the control-register address for later transactions and returns it.
uint16_t bus_set_port(uint16_t address);
uint16_t bus_port();

// One write transaction: bytes[0] is the device address byte (read bit 0), the rest the
// payload. Only the low 8 bits of count are used; 0 sends 256 bytes.
BusWord bus_write(const uint8_t* bytes, int count);

// One read transaction from the device's current address: device is the address byte
// (the read bit is set here). Only the low 8 bits of count are used; 0 reads 256 bytes.
BusWord bus_read(uint8_t device, int count, uint8_t* bytes);

// The control shadow: the levels driven on every control bit, counted at the pins.
uint8_t bus_control_shadow();

// The bus driver back to its start values: control port 0x037A, shadow 0xEF.
void reset_bus_driver();

}  // namespace quillon
