// The printer and the print head: choosing the printer port, and placing text on the
// paper by (column offset, row) with paper-feed codes only - never a carriage return or
// a line feed. The head's position is kept across reports.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

class PrinterStream;

// Text is printed this many columns in from the left edge of the paper.
inline constexpr int PRINT_LEFT_MARGIN = 10;

// The first of LPT1, LPT2, LPT3 whose status byte is exactly 0x90 and that opens, or
// nullptr when there is none (nothing is sent then); not_ready then receives why, a line
// for each port that has a sink: "LPT1 cups:Shop: no such queue", "LPT2 /dev/lp1: device
// missing" (lines apart by '\n'), or that no port has one.
PrinterStream* open_printer(std::string* not_ready = nullptr);
// Ends the report's job; failures are not reported.
void close_printer(PrinterStream& out);

// Moves to (column offset, row) and prints the text there. (0, 0) starts a new sheet
// and prints nothing; row 0 with another column offset starts a new block below
// everything printed so far; any other row is a line of the current block.
void print_at(PrinterStream& out, int column, int row, std::string_view text);

struct PrintPosition {
    int16_t column = 0;       // characters sent on the current line since the last new sheet
    int16_t line = 0;         // line of the current block the paper is at
    int16_t lowest_line = 0;  // lowest line of the current block reached so far
    bool operator==(const PrintPosition&) const = default;
};

PrintPosition print_position();

// Back to the start: the head at column 0 of line 0, no printer open.
void reset_printing();

}  // namespace quillon
