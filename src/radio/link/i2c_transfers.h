// The bus operations as whole I2C transfers on an adapter that speaks them (i2c-dev): the
// device address byte becomes the 7-bit address, and the adapter's fault codes become
// bus status codes.
#pragma once

#include <cstdint>

#include "platform/i2c_adapter.h"
#include "radio/link/bus_driver.h"

namespace quillon {

BusStatus bus_status_of_errno(int error);

BusWord i2c_bus_write(I2cAdapter& adapter, const uint8_t* bytes, int count);
BusWord i2c_bus_read(I2cAdapter& adapter, uint8_t device, int count, uint8_t* bytes);

}  // namespace quillon
