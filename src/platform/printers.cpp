/*
 * Turns the text of an --lptN option, or a device found by default, into the sink that serves a
 * printer port. The text is parsed to a SinkSpec, the SinkSpec is made into a sink object, and
 * Printers takes ownership of it, so nothing is built when parsing fails. Options and defaults
 * count ports from 1, the port table from 0.
 */
#include "platform/printers.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "platform/printer_sinks.h"

namespace quillon {

namespace {

constexpr const char* SINK_FORMS = "a device path such as /dev/lp0, file:PATH, text:PATH, cups:QUEUE or none";

// The user's text, fit to be quoted in a one-line message.
std::string shown_quoted(std::string_view text) {
    std::string out = "\"";
    // Control and non-ASCII bytes become '?', so a newline cannot split the message; a text of 61
    // characters shows its first 60 and three dots.
    for (char c : text.substr(0, 60)) out += (c >= ' ' && c < 0x7F) ? c : '?';
    if (text.size() > 60) out += "...";
    return out + "\"";
}

std::string option_error(int lpt, const std::string& what) {
    char head[16];
    std::snprintf(head, sizeof head, "--lpt%d: ", lpt);
    return head + what;
}

// Ties a relative path to the directory current when the sink is made, so a later change of
// directory does not move the output; if that directory cannot be found out, the path stays as
// given.
std::string absolute_path(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    return ec ? path : p.string();
}

NoPrinter no_printer;

}  // namespace

const char* printer_status_words(uint8_t status) {
    // Several bits can be set at once and the first match wins: PRN_ABSENT, 0x09, reads as not
    // answering rather than printer error.
    if ((status & PRN_TIMEOUT) != 0) return "not answering";
    if ((status & PRN_PAPER_OUT) != 0) return "out of paper";
    if ((status & PRN_IO_ERROR) != 0) return "printer error";
    if ((status & PRN_SELECTED) == 0) return "off line";
    if ((status & PRN_NOT_BUSY) == 0) return "busy";
    return "not ready";
}

// ---- capture

bool CapturePrinter::open() {
    if (refuse_open_) return false;
    open_ = true;
    job_bytes_ = 0;
    // The entry is made at open, so write() can append to jobs_.back() and a job without bytes
    // still leaves an empty entry.
    jobs_.emplace_back();
    return true;
}

bool CapturePrinter::write(std::span<const uint8_t> bytes) {
    ++write_calls_;
    if (!open_) return false;
    for (uint8_t b : bytes) {
        // The limit is checked before each byte, so with a limit of 3 a write of 5 bytes stores
        // three and then fails.
        if (fail_after_ >= 0 && job_bytes_ >= fail_after_) return false;
        bytes_.push_back(b);
        jobs_.back().push_back(b);
        ++job_bytes_;
    }
    return true;
}

bool CapturePrinter::close() {
    bool was_open = open_;
    open_ = false;
    return was_open;
}

// ---- the text of --lptN

std::string parse_printer_sink(int lpt, std::string_view text, SinkSpec& sink_spec) {
    if (lpt < 1 || lpt > PRINTER_PORTS) {
        char what[64];
        std::snprintf(what, sizeof what, "--lpt%d: the printer ports are LPT1 to LPT3", lpt);
        return what;
    }
    struct Prefix {
        std::string_view text;
        SinkKind kind;
        const char* missing;
    };
    static constexpr Prefix prefixes[] = {
        {"file:", SinkKind::file, "file: needs a path (file:PATH)"},
        {"text:", SinkKind::text, "text: needs a path (text:PATH)"},
        {"cups:", SinkKind::cups, "cups: needs a queue name (cups:QUEUE)"},
    };
    // Caught here so that text[0] below has a character to look at.
    if (text.empty()) return option_error(lpt, std::string("no printer given: use ") + SINK_FORMS);
    if (text == "none") {
        sink_spec = SinkSpec{};
        return {};
    }
    for (const Prefix& p : prefixes) {
        if (!text.starts_with(p.text)) continue;
        std::string_view target = text.substr(p.text.size());
        if (target.empty()) return option_error(lpt, p.missing);
        if (p.kind == SinkKind::cups && !valid_cups_queue(target))
            return option_error(lpt, shown_quoted(target) + " is not a CUPS queue name");
        // Written only once the target has passed, so an error leaves the caller's sink_spec
        // untouched.
        sink_spec = SinkSpec{p.kind, std::string(target)};
        return {};
    }
    if (text[0] == '/') {
        sink_spec = SinkSpec{SinkKind::device, std::string(text)};
        return {};
    }
    return option_error(lpt, shown_quoted(text) + " is not a printer: use " + SINK_FORMS);
}

std::unique_ptr<PrinterSink> make_printer_sink(const SinkSpec& sink_spec) {
    switch (sink_spec.kind) {
        case SinkKind::device: return std::make_unique<DevicePrinter>(sink_spec.target);
        case SinkKind::file: return std::make_unique<FilePrinter>(absolute_path(sink_spec.target));
        case SinkKind::text: return std::make_unique<TextPrinter>(absolute_path(sink_spec.target));
        case SinkKind::cups: return std::make_unique<CupsPrinter>(sink_spec.target);
        case SinkKind::none: break;
    }
    return std::make_unique<NoPrinter>();
}

SinkSpec default_printer_sink(int lpt, std::string_view dev_dir) {
    char name[16];
    std::snprintf(name, sizeof name, "/lp%d", lpt - 1);
    std::string path = std::string(dev_dir) + name;
    struct stat info {};
    // LPT1 looks for lp0; only existence is tested here, not whether the path is a printer.
    if (lpt < 1 || lpt > PRINTER_PORTS || stat(path.c_str(), &info) != 0) return SinkSpec{};
    return SinkSpec{SinkKind::device, path};
}

// ---- the ports

Printers::Printers() {
    for (auto& p : ports_) p = std::make_unique<NoPrinter>();
}

PrinterSink& Printers::port(int index) {
    if (index < 0 || index >= PRINTER_PORTS) return no_printer;
    return *ports_[static_cast<size_t>(index)];
}

void Printers::set_port(int index, std::unique_ptr<PrinterSink> sink) {
    if (index < 0 || index >= PRINTER_PORTS) return;
    // The sink held before is destroyed here, so a reference got from port() must not be kept
    // across this call; null becomes NoPrinter because port() dereferences without a check.
    ports_[static_cast<size_t>(index)] = sink ? std::move(sink) : std::make_unique<NoPrinter>();
}

void Printers::use_defaults() {
    for (int lpt = 1; lpt <= PRINTER_PORTS; ++lpt) set_port(lpt - 1, make_printer_sink(default_printer_sink(lpt)));
}

std::string Printers::configure(int lpt, std::string_view text) {
    SinkSpec sink_spec;
    std::string error = parse_printer_sink(lpt, text, sink_spec);
    if (error.empty()) set_port(lpt - 1, make_printer_sink(sink_spec));
    return error;
}

}  // namespace quillon
