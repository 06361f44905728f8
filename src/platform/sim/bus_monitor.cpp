#include "platform/sim/bus_monitor.h"

#include <cstdio>

namespace quillon {

namespace {
// Enough for every transaction of several programming runs; beyond it the log stops.
constexpr size_t MONITOR_LIMIT = 4u << 20;
}

void BusMonitor::start() {
    if (active_) {
        flush_partial();
        end_line();
    }
    active_ = true;
    bits_ = 0;
    shift_ = 0;
    line_.clear();
    line_.push_back('S');
}

void BusMonitor::stop() {
    if (!active_) return;
    flush_partial();
    line_ += " P";
    end_line();
}

void BusMonitor::clock_rise(bool sda) {
    if (!active_) return;
    if (bits_ < 8) {
        shift_ = static_cast<uint8_t>(shift_ << 1 | (sda ? 1 : 0));
        if (++bits_ == 8) {
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", shift_);
            line_ += hex;
        }
    } else {
        line_ += sda ? '-' : '+';
        bits_ = 0;
        shift_ = 0;
    }
}

// The one clock a stop or a repeated start makes after an acknowledge belongs to that
// condition; more bits than that are a byte cut short.
void BusMonitor::flush_partial() {
    if (bits_ <= 1 || bits_ >= 8) return;
    line_ += ' ';
    for (int i = bits_ - 1; i >= 0; --i) line_ += ((shift_ >> i) & 1) != 0 ? '1' : '0';
    line_ += '~';
}

void BusMonitor::end_line() {
    if (done_.size() + line_.size() < MONITOR_LIMIT) {
        done_.append(line_);
        done_.push_back('\n');
    }
    line_.clear();
    active_ = false;
    bits_ = 0;
}

std::string BusMonitor::text() const {
    if (line_.empty()) return done_;
    return done_ + line_ + "\n";
}

void BusMonitor::clear() {
    done_.clear();
    line_.clear();
    active_ = false;
    bits_ = 0;
    shift_ = 0;
}

}  // namespace quillon
