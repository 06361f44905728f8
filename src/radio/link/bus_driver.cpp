#include "radio/link/bus_driver.h"

#include "platform/control_port.h"
#include "platform/parallel_port.h"
#include "platform/platform.h"
#include "radio/link/i2c_transfers.h"
#include "radio/link/radio_link.h"

namespace quillon {

namespace {

constexpr uint16_t START_PORT = RADIO_PORTS[0];
// At the pins: Strobe and Init high, interrupts off, bits 5 to 7 set, both lines released.
constexpr uint8_t START_SHADOW = 0xEF;
constexpr int POLL_READS = 0x8000;
constexpr int CLOCK_ATTEMPTS = 40;

constexpr uint8_t SCL = RADIO_CABLE.scl;
constexpr uint8_t SDA = RADIO_CABLE.sda;
constexpr uint8_t LINES = SCL | SDA;

uint16_t port_address = START_PORT;
uint8_t shadow = START_SHADOW;

// What the driver talks to when no port is installed: an address where nothing answers.
class AbsentPort : public ControlPort {
public:
    void write(uint16_t, uint8_t) override {}
    uint8_t read(uint16_t) override { return 0xFF; }
    bool poll(uint16_t, uint8_t mask, uint8_t want, int reads) override { return reads > 0 && (0xFF & mask) == want; }
};

ControlPort& installed_port() {
    static AbsentPort absent;
    ControlPort* port = platform().control_port;
    return port != nullptr ? *port : absent;
}

// The timing of the bus is made of these short delays and of bounded polls. The volatile
// counter keeps the compiler from taking a spin away, so the edges keep their order and
// spacing on a real port.
void spin(int n) {
    volatile int i = n;
    while (i > 0) {
        const int left = i;
        i = left - 1;
    }
}

// Shorter than spin 1: a few instructions that do nothing.
void pause() {
#if defined(__GNUC__)
    __asm__ __volatile__("nop\n\tnop\n\tnop\n\tnop");
#else
    spin(1);
#endif
}

// One transaction's access to the lines through the control register.
class Wire {
public:
    explicit Wire(ControlPort& port) : port_(port) {}

    void release(uint8_t lines) {
        shadow = static_cast<uint8_t>(shadow | lines);
        output();
    }
    void pull(uint8_t lines) {
        shadow = static_cast<uint8_t>(shadow & ~lines);
        output();
    }
    // A raw read shows a line's pin level through the port's inversion.
    bool high(uint8_t raw, uint8_t lines) const { return ((raw ^ RADIO_CABLE.inverted) & lines) == lines; }
    bool low(uint8_t raw, uint8_t line) const { return ((raw ^ RADIO_CABLE.inverted) & line) == 0; }
    bool line_high(uint8_t line) { return high(port_.read(port_address), line); }

    bool poll_high(uint8_t lines) {
        return port_.poll(port_address, lines, static_cast<uint8_t>(lines & ~RADIO_CABLE.inverted), POLL_READS);
    }
    bool poll_low(uint8_t line) {
        return port_.poll(port_address, line, static_cast<uint8_t>(line & RADIO_CABLE.inverted), POLL_READS);
    }
    // The clock after a release in bus_write: up to 40 attempts, each a spin then a poll,
    // so a device may stretch the clock a long time.
    bool wait_clock(int spin_count) {
        for (int attempt = 0; attempt < CLOCK_ATTEMPTS; ++attempt) {
            spin(spin_count);
            if (poll_high(SCL)) return true;
        }
        return false;
    }
    // Both lines released in one output; with the clock high and data low, the stop.
    BusWord finish(BusStatus status) {
        release(LINES);
        return bus_word(status, last_);
    }

private:
    void output() {
        last_ = shadow ^ RADIO_CABLE.inverted;
        port_.write(port_address, last_);
    }

    ControlPort& port_;
    uint8_t last_ = START_SHADOW ^ RADIO_CABLE.inverted;
};

int byte_count(int count) {
    const int n = count & 0xFF;
    return n == 0 ? 256 : n;
}

BusStatus send_bytes(Wire& w, const uint8_t* bytes, int n) {
    for (int i = 0; i < n; ++i) {
        for (int bit = 7; bit >= 0; --bit) {
            if ((bytes[i] >> bit & 1) != 0) {
                w.release(SDA);
                spin(1);
                if (!w.poll_high(SDA)) return BUS_DATA_STUCK;
            } else {
                w.pull(SDA);
            }
            w.release(SCL);
            if (!w.wait_clock(1)) return BUS_CLOCK_STUCK;
            spin(2);
            w.pull(SCL);
        }
        w.release(SDA);
        spin(2);
        if (!w.poll_low(SDA)) return BUS_NO_ACK;
        w.release(SCL);
        spin(2);
        if (!w.poll_high(SCL)) return BUS_CLOCK_STUCK;
        spin(4);
        w.pull(LINES);
    }
    return BUS_OK;
}

BusWord bit_bus_write(ControlPort& port, const uint8_t* bytes, int count) {
    Wire w(port);
    w.release(LINES);
    spin(2);
    if (!w.poll_high(LINES)) return w.finish(BUS_BUSY);
    w.pull(SDA);
    spin(2);
    w.pull(SCL);
    BusStatus status = send_bytes(w, bytes, byte_count(count));
    if (status != BUS_DATA_STUCK) {
        w.release(SCL);
        if (!w.wait_clock(5)) status = BUS_STOP_CLOCK_STUCK;
        spin(20);
    }
    return w.finish(status);
}

// One clock pulse of bus_read: release, wait for the clock (a device may stretch it).
bool read_clock_high(Wire& w) {
    w.release(SCL);
    pause();
    return w.poll_high(SCL);
}

BusStatus receive_bytes(Wire& w, uint8_t device, int n, uint8_t* bytes) {
    const uint8_t address = device | 0x01;
    for (int bit = 7; bit >= 0; --bit) {
        if ((address >> bit & 1) != 0) {
            w.release(SDA);
            pause();
            if (!w.poll_high(SDA)) return BUS_DATA_STUCK;
        } else {
            w.pull(SDA);
            pause();
            if (!w.poll_low(SDA)) return BUS_DATA_STUCK;
        }
        if (!read_clock_high(w)) return BUS_CLOCK_STUCK;
        w.pull(SCL);
    }
    w.release(SDA);
    pause();
    if (!w.poll_low(SDA)) return BUS_NO_ACK;
    if (!read_clock_high(w)) return BUS_CLOCK_STUCK;
    w.pull(SCL);
    spin(10);
    for (int i = 0; i < n; ++i) {
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (!read_clock_high(w)) return BUS_CLOCK_STUCK;
            byte = static_cast<uint8_t>(byte << 1 | (w.line_high(SDA) ? 1 : 0));
            w.pull(SCL);
        }
        bytes[i] = byte;
        if (i + 1 < n) {
            w.pull(SDA);
            if (!read_clock_high(w)) return BUS_CLOCK_STUCK;
            w.pull(SCL);
            w.release(SDA);
        }
    }
    // No acknowledge after the last byte: the device lets go of the bus.
    w.release(SDA);
    pause();
    if (!w.poll_high(SDA)) return BUS_DATA_STUCK;
    if (!read_clock_high(w)) return BUS_CLOCK_STUCK;
    w.pull(SCL);
    return BUS_OK;
}

BusWord bit_bus_read(ControlPort& port, uint8_t device, int count, uint8_t* bytes) {
    Wire w(port);
    if (!w.poll_high(LINES)) return w.finish(BUS_BUSY);
    w.pull(SDA);
    spin(6);
    w.pull(SCL);
    BusStatus status = receive_bytes(w, device, byte_count(count), bytes);
    if (status != BUS_DATA_STUCK) {
        w.pull(SDA);
        if (!read_clock_high(w)) status = BUS_STOP_CLOCK_STUCK;
    }
    return w.finish(status);
}

}  // namespace

uint16_t bus_set_port(uint16_t address) {
    port_address = address;
    return address;
}

uint16_t bus_port() { return port_address; }

uint8_t bus_control_shadow() { return shadow; }

namespace {

// Without the port's lock nothing goes on the bus: another program is using it.
bool port_ours() { return radio_port_claimed() || claim_radio_port(nullptr, 0); }

constexpr uint8_t IDLE_RAW = START_SHADOW ^ RADIO_CABLE.inverted;

}  // namespace

BusWord bus_write(const uint8_t* bytes, int count) {
    if (!port_ours()) return bus_word(BUS_BUSY, IDLE_RAW);
    if (I2cAdapter* adapter = platform().i2c_adapter) return i2c_bus_write(*adapter, bytes, count);
    return bit_bus_write(installed_port(), bytes, count);
}

BusWord bus_read(uint8_t device, int count, uint8_t* bytes) {
    if (!port_ours()) return bus_word(BUS_BUSY, IDLE_RAW);
    if (I2cAdapter* adapter = platform().i2c_adapter) return i2c_bus_read(*adapter, device, count, bytes);
    return bit_bus_read(installed_port(), device, count, bytes);
}

void reset_bus_driver() {
    port_address = START_PORT;
    shadow = START_SHADOW;
}

}  // namespace quillon
