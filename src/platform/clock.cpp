/*
 * Reads and waits on the steady clock, and turns wall-clock seconds into local dates and ISO 8601
 * text. Waits and readings count from the same steady epoch, so a target is a reading plus a
 * delay; setting the machine's date does not disturb them.
 */
#include "platform/clock.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace quillon {

int64_t SystemClock::now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::now_us() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::wait_until_ms(int64_t target) {
    using namespace std::chrono;
    // Sleep to the target; sleep_until may wake early on a signal, so look again.
    while (now_ms() < target)
        std::this_thread::sleep_until(steady_clock::time_point(milliseconds(target)));
}

void SystemClock::wait_until_us(int64_t target) {
    using namespace std::chrono;
    while (now_us() < target)
        std::this_thread::sleep_until(steady_clock::time_point(microseconds(target)));
}

namespace {

// tm counts years from 1900 and months from 0. Its offset is in seconds: 19800 becomes 330
// minutes.
DateTime local_date_time(std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                    static_cast<int>(tm.tm_gmtoff / 60)};
}

}  // namespace

DateTime SystemClock::local_time() { return local_date_time(std::time(nullptr)); }

// Only whole seconds count: 2500 ms of skipped waits move the date on by 2.
DateTime SkippingClock::local_time() { return local_date_time(start_ + static_cast<std::time_t>(now_ms() / 1000)); }

// The sign is written apart from the digits: -30 gives "-00:30", where dividing the signed value
// would lose the minus.
void iso8601_text(const DateTime& when, char* out, size_t size) {
    const int offset = std::abs(when.utc_offset_minutes);
    std::snprintf(out, size, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", when.year, when.month, when.day, when.hour,
                  when.minute, when.second, when.utc_offset_minutes < 0 ? '-' : '+', offset / 60, offset % 60);
}

}  // namespace quillon
