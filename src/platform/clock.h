// Time: a millisecond clock with sleeping waits, and the wall-clock date and time.
#pragma once

#include <cstdint>

namespace quillon {

struct DateTime {
    int year = 1996, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed moment; never goes backwards.
    virtual int64_t now_ms() = 0;
    // Returns once now_ms() has reached the target (at once if it already has).
    virtual void wait_until_ms(int64_t target) = 0;
    // Local date and time, for the printed report and file names.
    virtual DateTime local_time() = 0;
};

// The machine's steady clock; waits sleep.
class SystemClock : public Clock {
public:
    int64_t now_ms() override;
    void wait_until_ms(int64_t target) override;
    DateTime local_time() override;
};

// Test clock: waits return at once and move time on.
class VirtualClock : public Clock {
public:
    int64_t now_ms() override { return now_; }
    void wait_until_ms(int64_t target) override {
        if (target > now_) now_ = target;
    }
    DateTime local_time() override { return date_; }
    void advance(int64_t ms) { now_ += ms; }
    void set_local_time(const DateTime& date) { date_ = date; }

private:
    int64_t now_ = 0;
    DateTime date_{};
};

}  // namespace quillon
