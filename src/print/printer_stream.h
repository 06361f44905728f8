// The printer stream of a report: the raw bytes for the printer that open_printer chose.
// Writes that fail are not reported: the report goes on to its end and nothing more is
// sent for it, the way a printer that has failed is left alone until the report is over.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quillon {

class PrinterSink;

class PrinterStream {
public:
    PrinterStream() = default;
    PrinterStream(const PrinterStream&) = delete;
    PrinterStream& operator=(const PrinterStream&) = delete;

    // Starts a job on the sink; false when it cannot be opened.
    bool open(PrinterSink& sink);
    bool is_open() const { return sink_ != nullptr; }
    void send(uint8_t byte);
    void send(std::string_view bytes);
    // Ends the job: what is buffered goes out and the sink closes.
    void close();
    // Forgets the job without touching the sink (which may no longer exist).
    void abandon();
    // Whether the job failed: a write (what followed it was dropped) or its end.
    bool failed() const { return failed_; }

private:
    void flush();

    PrinterSink* sink_ = nullptr;
    bool failed_ = false;
    size_t used_ = 0;
    std::array<uint8_t, 512> buffer_{};
};

}  // namespace quillon
