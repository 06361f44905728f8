// Traces of the radio bus for a supplier or a logic-analyser program: the two lines as a
// Value Change Dump (PulseView, GTKWave and their I2C decoders read it), or, where no line
// can be seen (an I2C adapter), one text line per transfer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/control_port.h"
#include "platform/i2c_adapter.h"

namespace quillon {

// Told every change of the lines: what the master drives and the levels on the wires
// (true = high).
class LineObserver {
public:
    virtual ~LineObserver() = default;
    virtual void lines(bool drive_scl, bool drive_sda, bool scl, bool sda) = 0;
};

// Opens a trace file for writing, emptied, and locked for as long as it stays open; null
// with the reason when it cannot be had (another program writing it is one, a link
// another user planted in a shared directory another).
std::FILE* open_trace_file(const std::string& path, std::string& reason);

// Writes SCL and SDA (the wires) and SCL_OUT and SDA_OUT (the master's drive) as a VCD,
// in microseconds of the installed clock. Changes that fall in the same microsecond are
// given one microsecond each, so time only goes forward and every edge stays in order.
class VcdTrace : public LineObserver {
public:
    VcdTrace() = default;
    ~VcdTrace() override { close(); }
    VcdTrace(const VcdTrace&) = delete;
    VcdTrace& operator=(const VcdTrace&) = delete;

    bool open(const std::string& path, char* error, size_t size);
    void lines(bool drive_scl, bool drive_sda, bool scl, bool sda) override;
    // False once a write to the file has failed.
    bool ok() const { return ok_; }
    void close();

private:
    void stamp();
    void put(char value, char id);

    std::FILE* file_ = nullptr;
    bool ok_ = true;
    bool started_ = false;
    int64_t origin_us_ = 0;
    int64_t last_us_ = -1;
    bool level_[4] = {true, true, true, true};
};

// A real port's register under trace: the master's drive is known at every write; the
// wires are known low at once where the master pulls them, and otherwise only from what
// the next read shows, so that a line a device holds (an acknowledge, a stretched clock)
// is never drawn high in between.
class TracedPort : public ControlPort {
public:
    TracedPort(ControlPort& inner, LineObserver& observer) : inner_(inner), observer_(observer) {}
    void write(uint16_t addr, uint8_t value) override;
    uint8_t read(uint16_t addr) override;
    // A release no read has shown yet is taken as high (the pull-ups), e.g. the final stop.
    void flush();

private:
    void report();

    ControlPort& inner_;
    LineObserver& observer_;
    bool drive_scl_ = true, drive_sda_ = true;
    bool scl_ = true, sda_ = true;
    bool pending_scl_ = false, pending_sda_ = false;
};

// An I2C adapter whose transfers are written down, one line each:
// "0.001234 write A0: 00 -> ok", "0.002000 read A1: 35 30 -> ok",
// "0.003000 write 60: 17 -> failed: No such device or address" (seconds from the first
// transfer, address bytes as on the wire).
class TracedAdapter : public I2cAdapter {
public:
    TracedAdapter(I2cAdapter& inner, std::FILE* out) : inner_(inner), out_(out) {}
    int write(uint8_t address, const uint8_t* bytes, uint16_t count) override;
    int read(uint8_t address, uint8_t* bytes, uint16_t count) override;

private:
    void note(const char* what, uint8_t address_byte, const uint8_t* bytes, uint16_t count, int result);

    I2cAdapter& inner_;
    std::FILE* out_;
    bool started_ = false;
    int64_t origin_us_ = 0;
};

}  // namespace quillon
