/*
 * Follows a two-wire transfer edge by edge and works the data line for one device. Bits are
 * sampled when the clock rises, while the phase and the pull on the line change when it falls or
 * on a start or stop, so the device holds its data still while the clock is high. The address(),
 * receive() and transmit() hooks supply the answers.
 */
#include "platform/sim/i2c_target.h"

namespace quillon {

void I2cTarget::start() {
    if (addressed_) restarted();
    addressed_ = false;
    phase_ = Phase::ADDRESS;
    shift_ = 0;
    bits_ = 0;
    pull_sda_ = false;
}

void I2cTarget::stop() {
    if (addressed_) stopped();
    addressed_ = false;
    phase_ = Phase::IDLE;
    pull_sda_ = false;
}

void I2cTarget::clock_rise(bool sda) {
    switch (phase_) {
    case Phase::ADDRESS:
    case Phase::WRITE_DATA:
        if (bits_ < 8) {
            shift_ = static_cast<uint8_t>(shift_ << 1 | (sda ? 1 : 0));
            ++bits_;
        }
        break;
    case Phase::READ_ACK:
        master_acked_ = !sda;
        break;
    default:
        break;
    }
}

void I2cTarget::clock_fall() {
    switch (phase_) {
    case Phase::ADDRESS:
        // The fall right after the start arrives with no bits taken and is passed over.
        if (bits_ < 8) break;
        reading_ = (shift_ & 1) != 0;
        if (address(shift_)) {
            addressed_ = true;
            pull_sda_ = true;  // acknowledge through the ninth clock
            phase_ = Phase::ADDRESS_ACK;
        } else {
            phase_ = Phase::IGNORE;
        }
        break;
    case Phase::ADDRESS_ACK:
        ack_ended_ = true;
        // For a read, load_byte() sets the line to the first data bit at once, so the acknowledge
        // needs no separate release.
        if (reading_) {
            phase_ = Phase::READ_DATA;
            load_byte();
        } else {
            phase_ = Phase::WRITE_DATA;
            pull_sda_ = false;
            shift_ = 0;
            bits_ = 0;
        }
        break;
    case Phase::WRITE_DATA:
        if (bits_ < 8) break;
        if (receive(shift_)) {
            pull_sda_ = true;
            phase_ = Phase::WRITE_ACK;
        } else {
            phase_ = Phase::IGNORE;
        }
        break;
    case Phase::WRITE_ACK:
        ack_ended_ = true;
        pull_sda_ = false;
        phase_ = Phase::WRITE_DATA;
        shift_ = 0;
        bits_ = 0;
        break;
    case Phase::READ_DATA:
        --bits_;
        // load_byte() has already shown bit 7, so the first fall here, with bits_ now 7, puts out
        // bit 6, and the eighth ends the byte.
        if (bits_ > 0) {
            pull_sda_ = ((shift_ >> (bits_ - 1)) & 1) == 0;
        } else {
            pull_sda_ = false;  // the master acknowledges, or not
            phase_ = Phase::READ_ACK;
        }
        break;
    case Phase::READ_ACK:
        ack_ended_ = true;
        if (master_acked_) {
            phase_ = Phase::READ_DATA;
            load_byte();
        } else {
            phase_ = Phase::IGNORE;
        }
        break;
    case Phase::IDLE:
    case Phase::IGNORE:
        break;
    }
}

void I2cTarget::load_byte() {
    shift_ = transmit();
    bits_ = 8;
    pull_sda_ = (shift_ & 0x80) == 0;
}

}  // namespace quillon
