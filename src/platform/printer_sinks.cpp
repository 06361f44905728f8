/*
 * Sends print jobs to an lp device, to a file as raw bytes, to a file as rendered text, or to a
 * CUPS queue. status() says whether a sink is ready and records the reason that not_ready_reason()
 * returns; a job itself goes through open(), write() and close(). The device and raw file sinks
 * write straight to the descriptor in fd_. The text and CUPS sinks supply can_start_job() and
 * deliver(), which BufferedPrinter calls from open() and close(), so their output happens at the
 * end of the job.
 */
#include "platform/printer_sinks.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/cups_client.h"
#include "platform/escp_render.h"
#include "platform/link_rule.h"

namespace quillon {

namespace {

// A report is a few kilobytes; a job far beyond that is not one of ours.
constexpr size_t JOB_CAP = 4 * 1024 * 1024;
constexpr int CUPS_STATUS_TIMEOUT_MS = 10000;
constexpr int CUPS_JOB_TIMEOUT_MS = 60000;
constexpr unsigned USB_PRINTER_MAJOR = 180;

// Carries on after a short write: if 4096 of 10000 bytes are taken, the next call offers the other
// 5904. A zero return counts as failure, so the loop cannot spin. On failure, the part already
// written stays written.
bool write_all(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes = bytes.subspan(static_cast<size_t>(n));
    }
    return true;
}

// Both file sinks reach their file as the other files the program writes are reached: a
// link another user planted in a shared directory is not followed (the refusal is kept,
// for the second line of "not ready").
std::string refusal_of(const PathFailure& failure) { return failure.link_refused ? failure.why : std::string(); }

std::string cannot_write(int error) { return std::string("cannot be written: ") + std::strerror(error); }

// Whether the file could be opened for writing (or made, when missing) - found out
// without making it. When not, why says so: the link not followed, or the reason.
bool writable_file(const std::string& path, std::string& why) {
    why.clear();
    FilePlace place;
    PathFailure failure;
    if (!find_file_place(path.c_str(), place, failure)) {
        why = failure.link_refused ? failure.why : cannot_write(errno);
        return false;
    }
    // Without O_CREAT the check leaves no file behind, and with O_NONBLOCK a FIFO that has no
    // reader fails at once instead of blocking.
    const int fd = ::openat(place.dir(), place.name(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // The file is not there yet, so the directory decides: making an entry in it takes both write
    // and search permission.
    if (errno == ENOENT && ::faccessat(place.dir(), ".", W_OK | X_OK, 0) == 0) return true;
    why = cannot_write(errno);
    return false;
}

int open_for_append(const std::string& path, std::string& refused) {
    PathFailure failure;
    const int fd = open_by_rule(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY, 0666, failure);
    // Overwritten on each call and left empty unless a link was refused, so an earlier refusal
    // does not linger.
    refused = refusal_of(failure);
    return fd;
}

bool append_to_file(const std::string& path, std::span<const uint8_t> bytes, std::string& refused) {
    const int fd = open_for_append(path, refused);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    // close() stands first so that the descriptor is released even when the write failed. An error
    // that only close() reports fails the append too.
    return ::close(fd) == 0 && ok;
}

// Why an lp device does not open, in a few words.
const char* device_open_failure(int error) {
    // ENOENT means there is no device node; ENXIO and ENODEV mean the node exists with no device
    // behind it. To the user these are the same.
    switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV: return "device missing";
    case EACCES:
    case EPERM: return "no permission to write it (the lp group may)";
    case EBUSY: return "in use by another program";
    default: return std::strerror(error);
    }
}

class SystemLpIoctl final : public LpIoctl {
public:
    LpStatusReply get_status(int fd) override {
        LpStatusReply reply;
        int st = 0;
        if (ioctl(fd, LPGETSTATUS, &st) != 0) return reply;
        struct stat info {};
        reply.answered = true;
        reply.status = st;
        // The node's major number tells a USB printer from a parallel one, and
        // DevicePrinter::status() decodes the two by different functions. If fstat fails, the
        // printer is treated as parallel.
        reply.usb = fstat(fd, &info) == 0 && S_ISCHR(info.st_mode) && major(info.st_rdev) == USB_PRINTER_MAJOR;
        return reply;
    }
};

}  // namespace

LpIoctl& system_lp_ioctl() {
    static SystemLpIoctl instance;
    return instance;
}

// ---- device

DevicePrinter::DevicePrinter(std::string path, LpIoctl& ioctl_seam, int stall_ms)
    : path_(std::move(path)), ioctl_(ioctl_seam), stall_ms_(stall_ms) {}

DevicePrinter::~DevicePrinter() {
    if (fd_ >= 0) ::close(fd_);
}

uint8_t DevicePrinter::status() {
    // Non-blocking: opening an lp device must not wait on a printer that is off line.
    int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    reason_ = fd < 0 ? device_open_failure(errno) : nullptr;  // an answer's status byte says the rest
    if (fd < 0) return PRN_ABSENT;
    LpStatusReply reply = ioctl_.get_status(fd);
    ::close(fd);
    // The device opened but the status request failed, so the successful open alone counts as
    // ready.
    if (!reply.answered) return PRN_READY;
    return reply.usb ? bios_status_from_usb(reply.status) : bios_status_from_parallel(reply.status);
}

std::string DevicePrinter::not_ready_reason() { return reason_ != nullptr ? reason_ : ""; }

bool DevicePrinter::open() {
    if (fd_ >= 0) ::close(fd_);
    // Never O_CREAT: a missing /dev/lp0 must not turn into a regular file.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    return fd_ >= 0;
}

bool DevicePrinter::write(std::span<const uint8_t> bytes) {
    if (fd_ < 0) return false;
    using clock = std::chrono::steady_clock;
    // The stall limit runs from the last bytes accepted, not from the start of the job. With a
    // limit of 1000 ms, a slow printer may take minutes in all, as long as it keeps taking
    // something within each second.
    auto last_progress = clock::now();
    while (!bytes.empty()) {
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes = bytes.subspan(static_cast<size_t>(n));
            last_progress = clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // EAGAIN, which a non-blocking device gives while it can take no more, goes on to the wait
        // below, as does a zero return. Other errors end the write.
        if (n < 0 && errno != EAGAIN) return false;
        // The printer is busy: wait for it, but not for a printer that has stopped.
        if (clock::now() - last_progress > std::chrono::milliseconds(stall_ms_)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

bool DevicePrinter::close() {
    if (fd_ < 0) return false;
    int r = ::close(fd_);
    // Cleared whatever close() returned: Linux frees the descriptor even when it reports an error,
    // and a second close could hit a number already reused.
    fd_ = -1;
    return r == 0;
}

// ---- file

FilePrinter::~FilePrinter() {
    if (fd_ >= 0) ::close(fd_);
}

// Asking for the status does not create the file; that is left to open().
uint8_t FilePrinter::status() { return writable_file(path_, refused_) ? PRN_READY : PRN_ABSENT; }

std::string FilePrinter::not_ready_reason() { return refused_; }

bool FilePrinter::open() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = open_for_append(path_, refused_);
    return fd_ >= 0;
}

bool FilePrinter::write(std::span<const uint8_t> bytes) { return fd_ >= 0 && write_all(fd_, bytes); }

bool FilePrinter::close() {
    if (fd_ < 0) return false;
    int r = ::close(fd_);
    fd_ = -1;
    return r == 0;
}

// ---- a job held until it ends

bool BufferedPrinter::open() {
    // Bytes from a job that was never closed are dropped here, undelivered.
    job_.clear();
    overflow_ = false;
    open_ = can_start_job();
    return open_;
}

bool BufferedPrinter::write(std::span<const uint8_t> bytes) {
    if (!open_) return false;
    // A job of exactly 4 MiB still fits. Once a piece would go past that, later pieces are refused
    // too, even small ones, until the next open(); otherwise the job could have a gap in its
    // middle.
    if (overflow_ || job_.size() + bytes.size() > JOB_CAP) {
        overflow_ = true;
        return false;
    }
    job_.insert(job_.end(), bytes.begin(), bytes.end());
    return true;
}

bool BufferedPrinter::close() {
    if (!open_) return false;
    open_ = false;
    // An empty job succeeds without deliver(), so opening and closing alone neither touches a file
    // nor queues anything.
    if (job_.empty()) return true;
    const bool delivered = deliver(job_);
    // Dropped even when delivery failed: a caller that wants another try must open and write the
    // job again.
    job_.clear();
    return delivered;
}

// ---- text

uint8_t TextPrinter::status() { return writable_file(path_, refused_) ? PRN_READY : PRN_ABSENT; }

std::string TextPrinter::not_ready_reason() { return refused_; }

// Looks afresh instead of relying on an earlier status(), and brings refused_ up to date.
bool TextPrinter::can_start_job() { return writable_file(path_, refused_); }

bool TextPrinter::deliver(std::span<const uint8_t> job) {
    // Rendering takes the whole job at once, which is why the bytes are gathered first. The text
    // is appended, so the output of earlier jobs stays in the file.
    const std::string text = paper_text(render_escp(job));
    return append_to_file(path_, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), refused_);
}

// ---- CUPS

bool valid_cups_queue(std::string_view queue) {
    if (queue.empty() || queue.size() > 127 || queue[0] == '-') return false;
    for (char c : queue) {
        // Together these also shut out bytes beyond ASCII. Where char is signed, 0xE9 is -23 and
        // fails the first test; where it is unsigned, it is 233 and fails the second.
        if (c <= ' ' || c >= 0x7F) return false;
        if (std::string_view("/\\?'\"#").find(c) != std::string_view::npos) return false;
    }
    return true;
}

uint8_t CupsPrinter::status() {
    // Both reasons are cleared first and at most one is set below, so not_ready_reason() never
    // reports one left from an earlier call.
    library_missing_.clear();
    reason_ = nullptr;
    if (!valid_cups_queue(queue_)) {
        reason_ = "not a queue name";
        return PRN_ABSENT;
    }
    library_missing_ = cups_library_missing(library_);
    if (!library_missing_.empty()) return PRN_ABSENT;
    const CupsQueueState state = cups_queue_state(queue_, CUPS_STATUS_TIMEOUT_MS, library_);
    if (state.answered && !state.stopped && state.accepting) return PRN_READY;
    // The tests go from the scheduler inward to the queue, and the first that holds names the
    // cause. The last branch is left with a queue that answered and is not stopped, so it can only
    // be refusing jobs.
    if (!state.reached) reason_ = "the CUPS scheduler cannot be reached";
    else if (!state.replied) reason_ = "the CUPS scheduler did not answer";
    else if (!state.known) reason_ = "no such queue";
    else if (!state.answered) reason_ = "the CUPS scheduler did not say the queue's state";
    else if (state.stopped && !state.accepting) reason_ = "stopped, and not accepting jobs";
    else if (state.stopped) reason_ = "stopped";
    else reason_ = "not accepting jobs";
    return PRN_ABSENT;
}

std::string CupsPrinter::not_ready_reason() {
    if (!library_missing_.empty())
        return std::string("needs ") + library_ + " (" + CUPS_PACKAGE + "), which " + library_missing_;
    return reason_ != nullptr ? reason_ : "";
}

// Checks the name alone and does not ask the scheduler, so a failed submission comes to light in
// close().
bool CupsPrinter::can_start_job() { return valid_cups_queue(queue_); }

bool CupsPrinter::deliver(std::span<const uint8_t> job) {
    return cups_submit_raw(queue_, job, CUPS_JOB_TIMEOUT_MS, library_);
}

}  // namespace quillon
