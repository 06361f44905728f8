#include "radio/link/bus_driver.h"

#include "platform/control_port.h"
#include "platform/parallel_port.h"
#include "platform/platform.h"
#include "platform/stop_signals.h"
#include "radio/link/eeprom_link.h"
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
    bool line_high(uint8_t line) { return ((port_.read(port_address) ^ RADIO_CABLE.inverted) & line) == line; }

    bool poll_high(uint8_t lines) {
        return port_.poll(port_address, lines, static_cast<uint8_t>(lines & ~RADIO_CABLE.inverted), POLL_READS);
    }
    bool poll_low(uint8_t line) {
        return port_.poll(port_address, line, static_cast<uint8_t>(line & RADIO_CABLE.inverted), POLL_READS);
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

// A delay of the bus timing: a spin of so many rounds, or (0) the pause.
struct Delay {
    int spins;
};
constexpr Delay PAUSE{0};

void wait(Delay d) {
    if (d.spins == 0)
        pause();
    else
        spin(d.spins);
}

// How a step waits for the clock after releasing it: up to `polls` times a delay and a
// poll, so a device may hold the clock low (stretch it) that long.
struct ClockWait {
    Delay delay;
    int polls;
};
constexpr ClockWait WRITE_BIT_CLOCK{{1}, CLOCK_ATTEMPTS};
constexpr ClockWait WRITE_ACK_CLOCK{{2}, 1};
constexpr ClockWait WRITE_STOP_CLOCK{{5}, CLOCK_ATTEMPTS};
constexpr ClockWait READ_CLOCK{PAUSE, 1};

// The line steps, named as the kernel's bit-banging driver names them.
void sdalo(Wire& w) { w.pull(SDA); }
void sdahi(Wire& w) { w.release(SDA); }
void scllo(Wire& w) { w.pull(SCL); }

// The clock released and read high again, with the clock-stretch wait inside.
bool sclhi(Wire& w, ClockWait clock) {
    w.release(SCL);
    for (int poll = 0; poll < clock.polls; ++poll) {
        wait(clock.delay);
        if (w.poll_high(SCL)) return true;
    }
    return false;
}

bool bus_free(Wire& w) { return w.poll_high(LINES); }

// Start: data falls while the clock is high, then the clock follows.
void i2c_start(Wire& w, Delay hold) {
    sdalo(w);
    wait(hold);
    scllo(w);
}

int byte_count(int count) {
    const int n = count & 0xFF;
    return n == 0 ? 256 : n;
}

// One byte of a write transaction, bit 7 first, and the device's acknowledge. Only a 1 is
// read back; the acknowledge ends with clock and data low together.
BusStatus i2c_outb(Wire& w, uint8_t byte) {
    for (int bit = 7; bit >= 0; --bit) {
        if ((byte >> bit & 1) != 0) {
            sdahi(w);
            spin(1);
            if (!w.poll_high(SDA)) return BUS_DATA_STUCK;
        } else {
            sdalo(w);
        }
        if (!sclhi(w, WRITE_BIT_CLOCK)) return BUS_CLOCK_STUCK;
        spin(2);
        scllo(w);
    }
    sdahi(w);
    spin(2);
    if (!w.poll_low(SDA)) return BUS_NO_ACK;
    if (!sclhi(w, WRITE_ACK_CLOCK)) return BUS_CLOCK_STUCK;
    spin(4);
    w.pull(LINES);
    return BUS_OK;
}

// The stop of a write transaction: data is low after an acknowledged byte; the clock is
// released and waited for, and finish() lets data rise.
BusStatus i2c_stop(Wire& w, BusStatus status) {
    if (!sclhi(w, WRITE_STOP_CLOCK)) status = BUS_STOP_CLOCK_STUCK;
    spin(20);
    return status;
}

BusWord bit_bus_write(ControlPort& port, const uint8_t* bytes, int count) {
    Wire w(port);
    w.release(LINES);
    spin(2);
    if (!bus_free(w)) return w.finish(BUS_BUSY);
    i2c_start(w, Delay{2});
    BusStatus status = BUS_OK;
    for (int i = 0, n = byte_count(count); i < n && status == BUS_OK; ++i) status = i2c_outb(w, bytes[i]);
    if (status != BUS_DATA_STUCK) status = i2c_stop(w, status);
    return w.finish(status);
}

// The address byte of a read transaction (read bit set), every bit read back, and the
// device's acknowledge; data stays released after it.
BusStatus try_address(Wire& w, uint8_t device) {
    const uint8_t address = device | 0x01;
    for (int bit = 7; bit >= 0; --bit) {
        if ((address >> bit & 1) != 0) {
            sdahi(w);
            pause();
            if (!w.poll_high(SDA)) return BUS_DATA_STUCK;
        } else {
            sdalo(w);
            pause();
            if (!w.poll_low(SDA)) return BUS_DATA_STUCK;
        }
        if (!sclhi(w, READ_CLOCK)) return BUS_CLOCK_STUCK;
        scllo(w);
    }
    sdahi(w);
    pause();
    if (!w.poll_low(SDA)) return BUS_NO_ACK;
    if (!sclhi(w, READ_CLOCK)) return BUS_CLOCK_STUCK;
    scllo(w);
    spin(10);
    return BUS_OK;
}

// One byte from the device, bit 7 first, sampled while the clock is high.
BusStatus i2c_inb(Wire& w, uint8_t& byte) {
    uint8_t bits = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (!sclhi(w, READ_CLOCK)) return BUS_CLOCK_STUCK;
        bits = static_cast<uint8_t>(bits << 1 | (w.line_high(SDA) ? 1 : 0));
        scllo(w);
    }
    byte = bits;
    return BUS_OK;
}

// The master's answer to a byte read: an acknowledge when more follow; after the last
// none, and the device must let go of the data line.
BusStatus acknak(Wire& w, bool ack) {
    if (ack) {
        sdalo(w);
    } else {
        sdahi(w);
        pause();
        if (!w.poll_high(SDA)) return BUS_DATA_STUCK;
    }
    if (!sclhi(w, READ_CLOCK)) return BUS_CLOCK_STUCK;
    scllo(w);
    if (ack) sdahi(w);
    return BUS_OK;
}

BusStatus read_bytes(Wire& w, uint8_t device, int n, uint8_t* bytes) {
    BusStatus status = try_address(w, device);
    for (int i = 0; i < n && status == BUS_OK; ++i) {
        status = i2c_inb(w, bytes[i]);
        if (status == BUS_OK) status = acknak(w, i + 1 < n);
    }
    return status;
}

// The stop of a read transaction: data pulled low, then the clock released.
BusStatus i2c_stop_after_read(Wire& w, BusStatus status) {
    sdalo(w);
    if (!sclhi(w, READ_CLOCK)) status = BUS_STOP_CLOCK_STUCK;
    return status;
}

BusWord bit_bus_read(ControlPort& port, uint8_t device, int count, uint8_t* bytes) {
    Wire w(port);
    if (!bus_free(w)) return w.finish(BUS_BUSY);
    i2c_start(w, Delay{6});
    BusStatus status = read_bytes(w, device, byte_count(count), bytes);
    if (status != BUS_DATA_STUCK) status = i2c_stop_after_read(w, status);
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

namespace {

// A write transaction that carries data into the EEPROM (an address and at least one
// byte), not only its address pointer or a command to the controller.
bool writes_eeprom_data(const uint8_t* bytes, int count) {
    const int sent = count & 0xFF;
    return (bytes[0] == EEPROM_BLOCK0 || bytes[0] == EEPROM_BLOCK1) && (sent == 0 || sent >= 3);
}

}  // namespace

BusWord bus_write(const uint8_t* bytes, int count) {
    // Between transactions the bus is idle: where an ending signal may still stop the
    // command, before its first byte goes to the radio.
    if (writes_eeprom_data(bytes, count)) radio_write_begins();
    else stop_if_nothing_written();
    if (!port_ours()) return bus_word(BUS_BUSY, IDLE_RAW);
    if (I2cAdapter* adapter = platform().i2c_adapter) return i2c_bus_write(*adapter, bytes, count);
    return bit_bus_write(installed_port(), bytes, count);
}

BusWord bus_read(uint8_t device, int count, uint8_t* bytes) {
    stop_if_nothing_written();
    if (!port_ours()) return bus_word(BUS_BUSY, IDLE_RAW);
    if (I2cAdapter* adapter = platform().i2c_adapter) return i2c_bus_read(*adapter, device, count, bytes);
    return bit_bus_read(installed_port(), device, count, bytes);
}

void reset_bus_driver() {
    port_address = START_PORT;
    shadow = START_SHADOW;
}

}  // namespace quillon
