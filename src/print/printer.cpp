/*
 * Keeps one stream and one head position for the whole process. open_printer tries the ports in
 * order and hands out that stream; print_at then compares the wanted place with the head and sends
 * forward or reverse feeds, spaces and backspaces to get there, updating the head as it goes. The
 * position is a count, not something read back, so bytes sent around print_at that move the paper
 * or the head would put later text in the wrong place.
 */
#include "print/printer.h"

#include <cstdio>

#include "platform/escp_render.h"
#include "platform/platform.h"
#include "platform/printers.h"
#include "print/printer_stream.h"

namespace quillon {

namespace {

PrinterStream stream;
PrintPosition head;

void line_forward(PrinterStream& out) {
    const uint8_t codes[] = {ESCP_ESC, ESCP_LINE_FORWARD, ESCP_LINE_UNITS};
    for (uint8_t b : codes) out.send(b);
    ++head.line;
}

void line_back(PrinterStream& out) {
    const uint8_t codes[] = {ESCP_ESC, ESCP_LINE_BACK, ESCP_LINE_UNITS};
    for (uint8_t b : codes) out.send(b);
    --head.line;
}

}  // namespace

PrinterStream* open_printer(std::string* not_ready) {
    Printers* ports = platform().printers;
    if (ports == nullptr) return nullptr;
    std::string reasons;
    for (int i = 0; i < PRINTER_PORTS; ++i) {
        PrinterSink& sink = ports->port(i);
        const uint8_t status = sink.status();
        // The status is read once, before opening, so a ready port whose open fails is told apart
        // below from one that was never ready.
        if (status == PRN_READY && stream.open(sink)) return &stream;
        if (dynamic_cast<NoPrinter*>(&sink) != nullptr) continue;  // nothing there to name
        std::string why = status == PRN_READY ? "cannot be opened" : sink.not_ready_reason();
        if (why.empty()) why = printer_status_words(status);
        char port[16];  // room for any int: the compiler cannot always see i stay below 3
        std::snprintf(port, sizeof port, "LPT%d ", i + 1);
        if (!reasons.empty()) reasons += '\n';
        reasons += port;
        reasons += sink.name();
        reasons += ": ";
        reasons += why;
    }
    if (reasons.empty()) reasons = "LPT1 to LPT3: none (--lpt1 SINK names a printer)";
    if (not_ready != nullptr) *not_ready = reasons;
    return nullptr;
}

void close_printer(PrinterStream& out) { out.close(); }

void print_at(PrinterStream& out, int column, int row, std::string_view text) {
    if (column == 0 && row == 0) {
        out.send(ESCP_FORM_FEED);
        out.send(uint8_t{0});
        head = PrintPosition{};
        return;
    }
    if (row == 0) {
        // The paper ends one line below the lowest line used, and a new block starts there.
        while (head.line <= head.lowest_line) line_forward(out);
        head.line = 0;
        head.lowest_line = 0;
    } else {
        while (head.line < row) line_forward(out);
        while (head.line > row) line_back(out);
    }
    if (!text.empty()) {
        // The head stays where it is while the paper moves: reach the column from there.
        int target = column + PRINT_LEFT_MARGIN;
        while (head.column < target) {
            out.send(' ');
            ++head.column;
        }
        // After a 60-character rule at column 1 the head is at 71; text for column 5 has target
        // 15, so 56 backspaces go out.
        while (head.column > target) {
            out.send(ESCP_BACKSPACE);
            --head.column;
        }
        out.send(text);
        // Counts one column for each byte, so the text must hold single-byte characters that
        // advance the head by one.
        head.column = static_cast<int16_t>(head.column + static_cast<int>(text.size()));
    }
    if (head.line > head.lowest_line) head.lowest_line = head.line;
}

PrintPosition print_position() { return head; }

void reset_printing() {
    stream.abandon();
    head = PrintPosition{};
}

}  // namespace quillon
