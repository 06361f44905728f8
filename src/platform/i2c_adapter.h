// An I2C adapter that speaks whole transfers (a USB-I2C dongle, i2c-parport behind the
// kernel's i2c-dev): the transaction-level alternative to the bit-banged control port.
#pragma once

#include <cstdint>

namespace quillon {

class I2cAdapter {
public:
    virtual ~I2cAdapter() = default;
    // One write transfer (start, address, bytes, stop) to a 7-bit address; 0 on success,
    // otherwise the errno the adapter reported.
    virtual int write(uint8_t address, const uint8_t* bytes, uint16_t count) = 0;
    // One read transfer of count bytes; 0 or an errno as for write.
    virtual int read(uint8_t address, uint8_t* bytes, uint16_t count) = 0;
};

}  // namespace quillon
