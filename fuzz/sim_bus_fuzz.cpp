// The simulated radio and the bus driver under arbitrary option text and arbitrary line
// activity: raw register writes and reads mixed with whole transactions. Nothing may
// crash, every transaction ends with a known status and the lines released.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/sim/sim_radio.h"
#include "radio/link/bus_driver.h"

using namespace quillon;

namespace {

void write_seed(const char* dir, const char* name, std::string_view bytes) {
    const std::string path = std::string(dir) + "/" + name;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

bool known_status(BusWord word) {
    const BusStatus s = bus_status(word);
    return s == BUS_OK || (s >= BUS_NO_ACK && s <= BUS_DATA_STUCK);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* dir = std::getenv("QUILLON_SEED_DIR");
    if (dir == nullptr) return 0;
    // A probe, a byte written, a block read; then the same with faults turned on.
    const std::string_view ops("\x82\xA0\x00\x83\xA0\x05\x3C\xC4\xA0\x00\x00\x04\x40", 13);
    write_seed(dir, "plain", std::string("hq523\n") + std::string(ops));
    write_seed(dir, "faults", std::string("hq520,nak=0xA0:2,flip=3,stretch=5,twr=9\n") + std::string(ops));
    write_seed(dir, "raw", std::string("\n\x00\xE4\x00\xEC\x00\xEE\x00\xE6\x40\x40", 11));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    if (newline == std::string_view::npos) return 0;

    SimConfig config;
    char error[256];
    if (!parse_sim_options(input.substr(0, newline), config, error, sizeof error)) return 0;
    config.image_path.clear();  // no files from fuzz input
    config.faults.stop_signal = 0;  // a real signal raised here would end the fuzzer itself
    if (config.faults.stretch_reads > 1000) config.faults.stretch_reads = 1000;

    VirtualClock clock;
    SimRadio radio;
    if (!radio.open(config, error, sizeof error)) return 0;
    Platform p{};
    p.clock = &clock;
    p.control_port = &radio;
    const Platform previous = install_platform(p);
    reset_bus_driver();
    const uint16_t reg = radio.control_register();

    size_t i = newline + 1;
    auto next = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
    int transactions = 0;
    while (i < size && transactions < 64) {
        const uint8_t op = next();
        const int count = op & 0x3F;
        switch (op >> 6) {
        case 0: radio.write(reg, next()); break;
        case 1:
            if (radio.read(static_cast<uint16_t>(reg ^ 0x100)) != 0xFF) std::abort();
            (void)radio.read(reg);
            break;
        case 2: {
            uint8_t bytes[64] = {};
            for (int k = 0; k < count; ++k) bytes[k] = next();
            if (count > 0 && !known_status(bus_write(bytes, count))) std::abort();
            ++transactions;
            break;
        }
        default: {
            uint8_t bytes[64];
            if (count > 0 && !known_status(bus_read(next(), count, bytes))) std::abort();
            ++transactions;
            break;
        }
        }
        if ((op >> 6) >= 2 && (bus_control_shadow() & 0x0A) != 0x0A) std::abort();
        clock.advance(next() & 0x0F);
    }
    install_platform(previous);
    return 0;
}
