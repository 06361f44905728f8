// A stand-in I2C adapter for tests of the transaction-level bus: records every transfer
// and lets the test decide each one's outcome.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/i2c_adapter.h"
#include "platform/platform.h"

namespace quillon::test {

struct I2cTransfer {
    uint8_t address;  // 7-bit
    bool read;
    std::vector<uint8_t> bytes;  // written, or as answered
};

class ScriptedI2c : public I2cAdapter {
public:
    // Decides a transfer: 0 or an errno; for a read, fills `answer` (bytes.size() long).
    std::function<int(const I2cTransfer& transfer, uint8_t* answer)> decide = [](const I2cTransfer&, uint8_t*) {
        return 0;
    };
    std::vector<I2cTransfer> transfers;

    int write(uint8_t address, const uint8_t* bytes, uint16_t count) override {
        transfers.push_back({address, false, std::vector<uint8_t>(bytes, bytes + count)});
        return decide(transfers.back(), nullptr);
    }
    int read(uint8_t address, uint8_t* bytes, uint16_t count) override {
        transfers.push_back({address, true, std::vector<uint8_t>(count, 0)});
        const int result = decide(transfers.back(), transfers.back().bytes.data());
        if (result == 0 && count > 0) std::memcpy(bytes, transfers.back().bytes.data(), count);
        return result;
    }
    // Puts this adapter into the platform in place of any control port.
    void install() {
        Platform p = platform();
        p.i2c_adapter = this;
        install_platform(p);
    }
};

}  // namespace quillon::test
