/*
 * Simulates the device that tells the radio's model: writes advance a handshake, and reads are
 * acknowledged only when it is complete. The count survives starts and stops, so the commands may
 * come in separate transactions.
 */
#include "platform/sim/sim_controller.h"

namespace quillon {

namespace {

constexpr uint8_t CONTROLLER_DEVICE = 0x60;
constexpr uint8_t HANDSHAKE[3] = {0x17, 0x18, 0x14};

struct ModelIdentity {
    SimModel model;
    uint8_t bytes[2];
};

constexpr ModelIdentity IDENTITIES[] = {
    {SimModel::HQ520, {0xFF, 0xFF}},
    {SimModel::HQ521, {'5', ' '}},
    {SimModel::HQ523, {'5', '0'}},
};

}  // namespace

void SimController::configure(SimModel model) {
    for (const ModelIdentity& id : IDENTITIES) {
        if (id.model != model) continue;
        identity_[0] = id.bytes[0];
        identity_[1] = id.bytes[1];
    }
    step_ = 0;
    next_ = 0;
}

bool SimController::address(uint8_t address_byte) {
    if ((address_byte & 0xFE) != CONTROLLER_DEVICE || faults_.no_id) return false;
    if (faults_.refuses(address_byte)) return false;
    if ((address_byte & 1) != 0) {
        // Nothing to say before the handshake.
        if (!identity_ready()) return false;
        next_ = 0;
    }
    return true;
}

bool SimController::receive(uint8_t byte) {
    // 0x17 starts the count afresh at any point, so 0x17 0x17 0x18 0x14 completes it; any other
    // byte out of order, or after completion, resets it.
    if (byte == HANDSHAKE[0]) step_ = 1;
    else if (step_ < 3 && step_ > 0 && byte == HANDSHAKE[step_]) ++step_;
    else step_ = 0;
    return true;
}

uint8_t SimController::transmit() { return next_ < 2 ? identity_[next_++] : 0xFF; }

}  // namespace quillon
