// A device on the simulated two-wire bus, driven by the line edges every device sees:
// start and stop conditions, address match, acknowledge, bytes in and out. Subclasses
// say what the device answers.
#pragma once

#include <cstdint>

namespace quillon {

class I2cTarget {
public:
    virtual ~I2cTarget() = default;

    // The data line fell (start, or a repeated start) or rose (stop) with the clock high.
    void start();
    void stop();
    // The clock line rose (the data line is sampled) or fell (the device moves on).
    void clock_rise(bool sda);
    void clock_fall();

    bool pulls_sda() const { return pull_sda_; }
    // True once after an acknowledge clock in which this device took part has ended.
    bool take_ack_end() {
        const bool ended = ack_ended_;
        ack_ended_ = false;
        return ended;
    }

protected:
    // The address byte of a transaction (bit 0 set for a read); true to acknowledge it.
    virtual bool address(uint8_t address_byte) = 0;
    // A byte the master wrote after the address; true to acknowledge it.
    virtual bool receive(uint8_t byte) = 0;
    // The next byte the master reads.
    virtual uint8_t transmit() = 0;
    // A stop, or a new start, ended a transaction this device acknowledged.
    virtual void stopped() {}
    virtual void restarted() {}

private:
    enum class Phase : uint8_t { IDLE, ADDRESS, ADDRESS_ACK, WRITE_DATA, WRITE_ACK, READ_DATA, READ_ACK, IGNORE };

    void load_byte();

    Phase phase_ = Phase::IDLE;
    uint8_t shift_ = 0;
    uint8_t bits_ = 0;
    bool reading_ = false;
    bool addressed_ = false;
    bool master_acked_ = false;
    bool pull_sda_ = false;
    bool ack_ended_ = false;
};

}  // namespace quillon
