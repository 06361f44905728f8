#include "platform/bus_trace.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/link_rule.h"
#include "platform/parallel_port.h"
#include "platform/platform.h"
#include "platform/version.h"

namespace quillon {

namespace {

constexpr char IDS[4] = {'!', '"', '#', '$'};  // SCL, SDA, SCL_OUT, SDA_OUT

int64_t trace_now_us() {
    Clock* c = platform().clock;
    return c != nullptr ? c->now_us() : 0;
}

}  // namespace

std::FILE* open_trace_file(const std::string& path, std::string& reason) {
    // Emptied only once it is ours: a second program started with the same --trace (and
    // then refused the port) must not wipe the recording the first is making.
    // Not blocking on open either: a named pipe nobody reads would hold the program at start.
    // A link another user planted in a shared directory is not followed.
    PathFailure failure;
    const int fd = open_by_rule(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK, 0644, failure);
    if (fd < 0) {
        reason = failure.why;
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        reason = errno == EWOULDBLOCK ? "being written by another program" : std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "w");
    if (file == nullptr) {
        reason = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

bool VcdTrace::open(const std::string& path, char* error, size_t size) {
    close();
    std::string reason;
    file_ = open_trace_file(path, reason);
    if (file_ == nullptr) {
        std::snprintf(error, size, "cannot write the trace %s: %s", path.c_str(), reason.c_str());
        return false;
    }
    ok_ = true;
    started_ = false;
    last_us_ = -1;
    std::fprintf(file_, "$version %s $end\n", VERSION_TEXT);
    std::fputs("$timescale 1us $end\n"
               "$scope module radio_bus $end\n"
               "$var wire 1 ! SCL $end\n"
               "$var wire 1 \" SDA $end\n"
               "$var wire 1 # SCL_OUT $end\n"
               "$var wire 1 $ SDA_OUT $end\n"
               "$upscope $end\n"
               "$enddefinitions $end\n",
               file_);
    // The bus at rest to begin with, so that the first start condition is an edge.
    for (bool& l : level_) l = false;
    lines(true, true, true, true);
    return true;
}

void VcdTrace::stamp() {
    int64_t now = trace_now_us();
    if (!started_) {
        started_ = true;
        origin_us_ = now;
    }
    now -= origin_us_;
    if (now <= last_us_) now = last_us_ + 1;
    last_us_ = now;
    if (std::fprintf(file_, "#%lld\n", static_cast<long long>(now)) < 0) ok_ = false;
}

void VcdTrace::put(char value, char id) {
    if (std::fputc(value, file_) == EOF || std::fputc(id, file_) == EOF || std::fputc('\n', file_) == EOF) ok_ = false;
}

void VcdTrace::lines(bool drive_scl, bool drive_sda, bool scl, bool sda) {
    if (file_ == nullptr) return;
    const bool now[4] = {scl, sda, drive_scl, drive_sda};
    const bool first = !started_;
    bool changed = first;
    for (int i = 0; i < 4; ++i) changed = changed || now[i] != level_[i];
    if (!changed) return;
    stamp();
    for (int i = 0; i < 4; ++i) {
        if (first || now[i] != level_[i]) put(now[i] ? '1' : '0', IDS[i]);
        level_[i] = now[i];
    }
    // The bus at rest ends a transaction: what led up to it is on disk, should the program
    // be stopped by a signal before the next.
    if (scl && sda && drive_scl && drive_sda && std::fflush(file_) != 0) ok_ = false;
}

void VcdTrace::close() {
    if (file_ == nullptr) return;
    // One last stamp so that a viewer shows the final levels for a while.
    if (started_) stamp();
    if (std::fclose(file_) != 0) ok_ = false;
    file_ = nullptr;
}

void TracedPort::report() { observer_.lines(drive_scl_, drive_sda_, scl_, sda_); }

void TracedPort::write(uint16_t addr, uint8_t value) {
    inner_.write(addr, value);
    const uint8_t pins = value ^ RADIO_CABLE.inverted;
    const bool scl = (pins & RADIO_CABLE.scl) != 0;
    const bool sda = (pins & RADIO_CABLE.sda) != 0;
    if (scl == drive_scl_ && sda == drive_sda_) return;
    // A release not yet seen on a read, followed by another change: the pull-up had it.
    flush();
    // The clock first when both move, as the master's own order of edges has it.
    if (scl != drive_scl_) {
        drive_scl_ = scl;
        if (!scl) scl_ = false;
        else pending_scl_ = true;
        report();
    }
    if (sda != drive_sda_) {
        drive_sda_ = sda;
        if (!sda) sda_ = false;
        else pending_sda_ = true;
        report();
    }
}

uint8_t TracedPort::read(uint16_t addr) {
    const uint8_t value = inner_.read(addr);
    const uint8_t pins = value ^ RADIO_CABLE.inverted;
    const bool scl = (pins & RADIO_CABLE.scl) != 0;
    const bool sda = (pins & RADIO_CABLE.sda) != 0;
    pending_scl_ = pending_sda_ = false;
    // A device moves data only while the clock is low: when one read shows both lines
    // moved, the data moved before the clock rose, or after it fell.
    auto show_scl = [&] {
        if (scl == scl_) return;
        scl_ = scl;
        report();
    };
    auto show_sda = [&] {
        if (sda == sda_) return;
        sda_ = sda;
        report();
    };
    if (scl) {
        show_sda();
        show_scl();
    } else {
        show_scl();
        show_sda();
    }
    return value;
}

void TracedPort::flush() {
    bool changed = false;
    if (pending_scl_ && !scl_) scl_ = changed = true;
    if (pending_sda_ && !sda_) sda_ = changed = true;
    pending_scl_ = pending_sda_ = false;
    if (changed) report();
}

void TracedAdapter::note(const char* what, uint8_t address_byte, const uint8_t* bytes, uint16_t count, int result) {
    if (out_ == nullptr) return;
    const int64_t now = trace_now_us();
    if (!started_) {
        started_ = true;
        origin_us_ = now;
    }
    const int64_t t = now - origin_us_;
    std::fprintf(out_, "%lld.%06lld %s %02X:", static_cast<long long>(t / 1000000), static_cast<long long>(t % 1000000),
                 what, address_byte);
    for (uint16_t i = 0; i < count; ++i) std::fprintf(out_, " %02X", bytes[i]);
    if (result == 0) std::fputs(" -> ok\n", out_);
    else std::fprintf(out_, " -> failed: %s\n", std::strerror(result));
    std::fflush(out_);
}

int TracedAdapter::write(uint8_t address, const uint8_t* bytes, uint16_t count) {
    const int result = inner_.write(address, bytes, count);
    note("write", static_cast<uint8_t>(address << 1), bytes, count, result);
    return result;
}

int TracedAdapter::read(uint8_t address, uint8_t* bytes, uint16_t count) {
    const int result = inner_.read(address, bytes, count);
    // What a failed read stored means nothing; only the attempt is shown.
    note("read", static_cast<uint8_t>(address << 1 | 1), bytes, result == 0 ? count : 0, result);
    return result;
}

}  // namespace quillon
