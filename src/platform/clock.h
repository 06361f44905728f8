// Time: a millisecond clock with sleeping waits, and the wall-clock date and time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

namespace quillon {

struct DateTime {
    int year = 1996, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int utc_offset_minutes = 0;  // east of UTC; the local time's zone
};

// "1996-01-01T00:00:00+00:00": ISO 8601 with the zone; out holds at least 26 characters.
void iso8601_text(const DateTime& when, char* out, size_t size);

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed moment; never goes backwards.
    virtual int64_t now_ms() = 0;
    // Returns once now_ms() has reached the target (at once if it already has).
    virtual void wait_until_ms(int64_t target) = 0;
    // Microseconds on the same time line, for traces; as fine as the clock can tell.
    virtual int64_t now_us() { return now_ms() * 1000; }
    // Returns once now_us() has reached the target: for pauses shorter than a millisecond
    // (between two polls of a device). A clock that cannot tell finer waits to the next
    // millisecond.
    virtual void wait_until_us(int64_t target) { wait_until_ms((target + 999) / 1000); }
    // Local date and time, for the printed report and file names.
    virtual DateTime local_time() = 0;
};

// The machine's steady clock; waits sleep.
class SystemClock : public Clock {
public:
    int64_t now_ms() override;
    void wait_until_ms(int64_t target) override;
    int64_t now_us() override;
    void wait_until_us(int64_t target) override;
    DateTime local_time() override;
};

// Test clock: waits return at once and move time on, to the microsecond.
class VirtualClock : public Clock {
public:
    int64_t now_ms() override { return now_us_ / 1000; }
    void wait_until_ms(int64_t target) override { wait_until_us(target * 1000); }
    int64_t now_us() override { return now_us_; }
    void wait_until_us(int64_t target) override {
        if (target > now_us_) now_us_ = target;
    }
    DateTime local_time() override { return date_; }
    void advance(int64_t ms) { now_us_ += ms * 1000; }
    void set_local_time(const DateTime& date) { date_ = date; }

private:
    int64_t now_us_ = 0;
    DateTime date_{};
};

// The simulated radio's clock=virtual: waits return at once as on the test clock, and the
// date starts at the machine's and moves on with the waits, so that what a job stamps
// with it (backups, log lines, the report) reads as it would after the real waits.
class SkippingClock : public VirtualClock {
public:
    SkippingClock() : start_(std::time(nullptr)) {}
    DateTime local_time() override;

private:
    std::time_t start_;
};

}  // namespace quillon
