#include "radio/link/i2c_transfers.h"

#include <cerrno>

namespace quillon {

namespace {

// The low byte of a status word carries no meaning here; it reads as the idle port value
// the bit-level driver leaves.
constexpr uint8_t IDLE_LOW_BYTE = 0xE4;

struct ErrnoStatus {
    int error;
    BusStatus status;
};

// ENXIO is the kernel's code for an unanswered address; EIO and EREMOTEIO are what
// several adapters give for a missing acknowledge.
constexpr ErrnoStatus ERRNO_STATUS[] = {
    {ENXIO, BUS_NO_ACK},          {EIO, BUS_NO_ACK},  {EREMOTEIO, BUS_NO_ACK},
    {ETIMEDOUT, BUS_CLOCK_STUCK}, {EAGAIN, BUS_BUSY}, {EBUSY, BUS_BUSY},
};

int transfer_length(int count) {
    const int n = count & 0xFF;
    return n == 0 ? 256 : n;
}

BusWord word_of(int error) { return bus_word(bus_status_of_errno(error), IDLE_LOW_BYTE); }

}  // namespace

BusStatus bus_status_of_errno(int error) {
    if (error == 0) return BUS_OK;
    for (const ErrnoStatus& e : ERRNO_STATUS)
        if (e.error == error) return e.status;
    // Any other refusal of the adapter: the device was not reached.
    return BUS_NO_ACK;
}

BusWord i2c_bus_write(I2cAdapter& adapter, const uint8_t* bytes, int count) {
    const int n = transfer_length(count);
    return word_of(adapter.write(bytes[0] >> 1, bytes + 1, static_cast<uint16_t>(n - 1)));
}

BusWord i2c_bus_read(I2cAdapter& adapter, uint8_t device, int count, uint8_t* bytes) {
    return word_of(adapter.read(device >> 1, bytes, static_cast<uint16_t>(transfer_length(count))));
}

}  // namespace quillon
