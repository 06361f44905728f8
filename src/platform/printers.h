// The printer ports LPT1..LPT3: for each, the status byte the BIOS printer service would
// give and a sink that takes the report's raw bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// Bits of the BIOS printer status byte (INT 17h, AH=02h).
inline constexpr uint8_t PRN_TIMEOUT = 0x01;
inline constexpr uint8_t PRN_IO_ERROR = 0x08;
inline constexpr uint8_t PRN_SELECTED = 0x10;
inline constexpr uint8_t PRN_PAPER_OUT = 0x20;
inline constexpr uint8_t PRN_ACK = 0x40;
inline constexpr uint8_t PRN_NOT_BUSY = 0x80;
// Not busy and selected, nothing else: the only byte that counts as ready.
inline constexpr uint8_t PRN_READY = PRN_NOT_BUSY | PRN_SELECTED;
// What a port without a working printer reads: nothing answered.
inline constexpr uint8_t PRN_ABSENT = PRN_TIMEOUT | PRN_IO_ERROR;

inline constexpr int PRINTER_PORTS = 3;

// A status byte that is not ready, in words: "out of paper", "off line", "printer error",
// "not answering" (time-out), "busy".
const char* printer_status_words(uint8_t status);

// One port's back-end. A job is open() .. write()* .. close().
class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    // The BIOS status byte now; a sink that cannot be opened reads as not ready.
    virtual uint8_t status() = 0;
    // The sink as --lptN names it: "/dev/lp0", "file:PATH", "cups:Shop", "none".
    virtual std::string name() const = 0;
    // Why the sink was not ready when status() last looked, in a few words ("device
    // missing", "no such queue", "stopped"); empty when the status byte says it all.
    virtual std::string not_ready_reason() { return {}; }
    // Starts a job; false when the sink cannot be opened for writing.
    virtual bool open() = 0;
    // Sends raw bytes unchanged; false when they did not all get through.
    virtual bool write(std::span<const uint8_t> bytes) = 0;
    // Ends the job: the bytes are delivered (written out, rendered, submitted).
    virtual bool close() = 0;
};

// A port with no printer.
class NoPrinter final : public PrinterSink {
public:
    uint8_t status() override { return PRN_ABSENT; }
    std::string name() const override { return "none"; }
    bool open() override { return false; }
    bool write(std::span<const uint8_t>) override { return false; }
    bool close() override { return false; }
};

// Test sink: takes the bytes into memory. Its status byte, a refusal to open and a
// failure after so many bytes can be set.
class CapturePrinter final : public PrinterSink {
public:
    uint8_t status() override { return status_; }
    std::string name() const override { return "capture"; }
    bool open() override;
    bool write(std::span<const uint8_t> bytes) override;
    bool close() override;

    void set_status(uint8_t status) { status_ = status; }
    void refuse_open(bool refuse) { refuse_open_ = refuse; }
    // Writes fail once this many bytes have been taken in this job (negative: never).
    void fail_after(long bytes) { fail_after_ = bytes; }

    // Every byte taken, all jobs together, and the bytes of each job closed so far.
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    const std::vector<std::vector<uint8_t>>& jobs() const { return jobs_; }
    bool job_open() const { return open_; }
    int write_calls() const { return write_calls_; }

private:
    uint8_t status_ = PRN_READY;
    bool refuse_open_ = false;
    long fail_after_ = -1;
    bool open_ = false;
    long job_bytes_ = 0;
    int write_calls_ = 0;
    std::vector<uint8_t> bytes_;
    std::vector<std::vector<uint8_t>> jobs_;
};

// What the text of --lptN names.
enum class SinkKind { none, device, file, text, cups };

struct SinkSpec {
    SinkKind kind = SinkKind::none;
    std::string target;  // the device or file path, or the CUPS queue
    bool operator==(const SinkSpec&) const = default;
};

// Parses SINK of --lptN (lpt 1..3): a device path (/dev/lp0, /dev/usb/lp0), file:PATH,
// text:PATH, cups:QUEUE or none. Returns "" and fills sink_spec, or a one-line error that
// names the option.
std::string parse_printer_sink(int lpt, std::string_view text, SinkSpec& sink_spec);

// The sink a sink_spec names.
std::unique_ptr<PrinterSink> make_printer_sink(const SinkSpec& sink_spec);

// LPT1..LPT3 with no option given: dev_dir/lp0, lp1, lp2 where they exist, else none.
SinkSpec default_printer_sink(int lpt, std::string_view dev_dir = "/dev");

// The three ports. Every port always has a sink (NoPrinter when none).
class Printers {
public:
    Printers();
    // index 0..2 for LPT1..LPT3.
    PrinterSink& port(int index);
    void set_port(int index, std::unique_ptr<PrinterSink> sink);
    // Sets LPT1..LPT3 to their defaults (default_printer_sink).
    void use_defaults();
    // Parses the text of --lptN and sets port N (1..3); returns "" or a one-line error,
    // leaving the port as it was.
    std::string configure(int lpt, std::string_view text);

private:
    std::array<std::unique_ptr<PrinterSink>, PRINTER_PORTS> ports_;
};

}  // namespace quillon
