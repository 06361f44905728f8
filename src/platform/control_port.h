// A printer port's control register, as outb/inb reach it: the only way the bus driver
// touches the hardware.
#pragma once

#include <cstdint>

namespace quillon {

class ControlPort {
public:
    virtual ~ControlPort() = default;
    virtual void write(uint16_t addr, uint8_t value) = 0;
    virtual uint8_t read(uint16_t addr) = 0;
};

}  // namespace quillon
