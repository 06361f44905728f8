// The radio's controller at 0x60: after the commands 0x17, 0x18 and 0x14, in that order,
// it answers reads with the two identity bytes of its model.
#pragma once

#include <cstdint>

#include "platform/sim/i2c_target.h"
#include "platform/sim/sim_options.h"

namespace quillon {

class SimController : public I2cTarget {
public:
    explicit SimController(SimFaults& faults) : faults_(faults) {}
    void configure(SimModel model);
    bool identity_ready() const { return step_ == 3; }

protected:
    bool address(uint8_t address_byte) override;
    bool receive(uint8_t byte) override;
    uint8_t transmit() override;

private:
    SimFaults& faults_;
    uint8_t identity_[2] = {'5', '0'};
    int step_ = 0;  // commands of the handshake seen in order
    int next_ = 0;  // identity byte to send
};

}  // namespace quillon
