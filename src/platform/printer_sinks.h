// The real printer sinks behind --lptN: an lp device, a raw file, a text file of
// rendered sheets and a CUPS queue.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cups_client.h"
#include "platform/printers.h"

namespace quillon {

// BIOS status byte from the status register a parallel port's LPGETSTATUS gives: the
// acknowledge and error lines read inverted, and the low three bits are not status.
inline uint8_t bios_status_from_parallel(int st) {
    return static_cast<uint8_t>((st ^ 0x48) & 0xF8);
}

// BIOS status byte from a USB printer's LPGETSTATUS, which has only paper empty 0x20,
// select 0x10 and not-error 0x08; USB has no busy line, so the printer reads not busy.
inline uint8_t bios_status_from_usb(int st) {
    return static_cast<uint8_t>(PRN_NOT_BUSY | (st & (PRN_PAPER_OUT | PRN_SELECTED)) |
                                ((st & 0x08) ? 0 : PRN_IO_ERROR));
}

// What LPGETSTATUS answered on an open device.
struct LpStatusReply {
    bool answered = false;  // false: the ioctl failed (not an lp device)
    bool usb = false;       // a USB printer (usblp) rather than a parallel port
    int status = 0;
};

// The one kernel call of the device sink, apart so the status mapping can be tested.
class LpIoctl {
public:
    virtual ~LpIoctl() = default;
    virtual LpStatusReply get_status(int fd) = 0;
};

// LPGETSTATUS itself; a character device of major 180 is a USB printer.
LpIoctl& system_lp_ioctl();

// An lp device (/dev/lp0, /dev/usb/lp0). Ready is its mapped status byte; a device that
// opens for writing but does not answer the ioctl counts as ready. The device is never
// created. A printer that stops taking bytes for stall_ms fails the job.
class DevicePrinter final : public PrinterSink {
public:
    explicit DevicePrinter(std::string path, LpIoctl& ioctl = system_lp_ioctl(), int stall_ms = 15000);
    ~DevicePrinter() override;
    uint8_t status() override;
    std::string name() const override { return path_; }
    std::string not_ready_reason() override;
    bool open() override;
    bool write(std::span<const uint8_t> bytes) override;
    bool close() override;

private:
    std::string path_;
    LpIoctl& ioctl_;
    int stall_ms_;
    int fd_ = -1;
    // Why status() could not open the device (a stored text, kept by reference); null
    // when it could.
    const char* reason_ = nullptr;
};

// file:PATH: the raw bytes appended to the file, which is made when missing. A link that
// another user planted in a shared directory is not followed: the sink is then not ready,
// and says why.
class FilePrinter final : public PrinterSink {
public:
    explicit FilePrinter(std::string path) : path_(std::move(path)) {}
    ~FilePrinter() override;
    uint8_t status() override;
    std::string name() const override { return "file:" + path_; }
    std::string not_ready_reason() override;
    bool open() override;
    bool write(std::span<const uint8_t> bytes) override;
    bool close() override;

private:
    std::string path_;
    std::string refused_;  // why the file could not be written when last tried (a link not followed)
    int fd_ = -1;
};

// A sink that holds the job in memory and hands it over whole when the job ends. A job
// beyond a few megabytes is not one of ours and fails; an empty job hands nothing over.
class BufferedPrinter : public PrinterSink {
public:
    bool open() final;
    bool write(std::span<const uint8_t> bytes) final;
    bool close() final;

protected:
    // Whether a job may start now.
    virtual bool can_start_job() = 0;
    // Hands the whole job over; true when it was taken.
    virtual bool deliver(std::span<const uint8_t> job) = 0;

private:
    bool open_ = false;
    bool overflow_ = false;
    std::vector<uint8_t> job_;
};

// text:PATH: the job's stream rendered to plain-text sheets (paper_text), appended to
// the file in one piece when the job ends; links as for file:PATH.
class TextPrinter final : public BufferedPrinter {
public:
    explicit TextPrinter(std::string path) : path_(std::move(path)) {}
    uint8_t status() override;
    std::string name() const override { return "text:" + path_; }
    std::string not_ready_reason() override;

private:
    bool can_start_job() override;
    bool deliver(std::span<const uint8_t> job) override;

    std::string path_;
    std::string refused_;
};

// Whether a text can be a CUPS queue name: printable ASCII without space, '/', '\\',
// '#', quotes, and not starting with '-' (so no tool takes it for an option); the name
// is sent to the scheduler only inside a URI it cannot step out of.
bool valid_cups_queue(std::string_view queue);

// cups:QUEUE: the job's bytes unchanged as one raw job, submitted when the report ends.
// Ready while the queue is not stopped and accepts jobs; never without libcups.
// not_ready_reason() says which: the library missing, the scheduler out of reach, no such
// queue, stopped, not accepting jobs. The library's name is for the tests.
class CupsPrinter final : public BufferedPrinter {
public:
    explicit CupsPrinter(std::string queue, const char* library = CUPS_LIBRARY)
        : queue_(std::move(queue)), library_(library) {}
    uint8_t status() override;
    std::string name() const override { return "cups:" + queue_; }
    std::string not_ready_reason() override;

private:
    bool can_start_job() override;
    bool deliver(std::span<const uint8_t> job) override;

    std::string queue_;
    const char* library_;
    // Why the last status() found the queue not ready: a stored text (kept by reference, so
    // the binary holds each whole), or the library it lacks.
    const char* reason_ = nullptr;
    std::string library_missing_;
};

}  // namespace quillon
