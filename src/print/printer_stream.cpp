#include "print/printer_stream.h"

#include "platform/printers.h"

namespace quillon {

bool PrinterStream::open(PrinterSink& sink) {
    // A report cut short (by an exception) left its job open: end it properly first.
    close();
    abandon();
    if (!sink.open()) return false;
    sink_ = &sink;
    return true;
}

void PrinterStream::send(uint8_t byte) {
    if (sink_ == nullptr) return;
    if (used_ == buffer_.size()) flush();
    buffer_[used_++] = byte;
}

void PrinterStream::send(std::string_view bytes) {
    for (char c : bytes) send(static_cast<uint8_t>(c));
}

void PrinterStream::flush() {
    if (sink_ != nullptr && used_ > 0 && !failed_)
        failed_ = !sink_->write(std::span<const uint8_t>(buffer_.data(), used_));
    used_ = 0;
}

void PrinterStream::close() {
    if (sink_ == nullptr) return;
    flush();
    if (!sink_->close()) failed_ = true;  // a sink that delivers the job at its end fails here
    sink_ = nullptr;
}

void PrinterStream::abandon() {
    sink_ = nullptr;
    failed_ = false;
    used_ = 0;
}

}  // namespace quillon
