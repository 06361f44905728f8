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

    // Reads the register until the bits under mask read `want`, at most `reads` times;
    // whether they did. A port that knows its lines stand still between reads may skip
    // the reads that cannot differ, ending as if it had made them.
    virtual bool poll(uint16_t addr, uint8_t mask, uint8_t want, int reads) {
        for (int i = 0; i < reads; ++i)
            if ((read(addr) & mask) == want) return true;
        return false;
    }
};

}  // namespace quillon
