// A passive listener on the simulated bus that writes down what went over the wires, one
// line per transaction: "S A0+ 05+ 3C+ P" (start, bytes in hex each with its acknowledge
// '+' or its absence '-', stop). A line without "P" saw no stop; the bits of a byte cut
// short are shown as binary digits followed by '~'.
#pragma once

#include <cstdint>
#include <string>

namespace quillon {

class BusMonitor {
public:
    void start();
    void stop();
    void clock_rise(bool sda);

    // Every transaction so far, each line ending in a newline, the one in progress last.
    std::string text() const;
    void clear();

private:
    void flush_partial();
    void end_line();

    std::string done_;
    std::string line_;
    bool active_ = false;
    int bits_ = 0;
    uint8_t shift_ = 0;
};

}  // namespace quillon
