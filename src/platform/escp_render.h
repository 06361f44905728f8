// Paper from a printer stream: an interpreter of exactly the ESC/P bytes the report
// sends, so that a stream can be read as the sheets that would come out of the printer.
//
//   ESC J 36     paper one line forward        ESC j 36   paper one line back
//   FF 0         a new sheet                   space      head one column right
//   BS           head one column left          0x21..0xFF printed at the head, which moves on
//
// The head stays at its column while the paper moves; a new sheet brings it back to the
// left edge. Any other control byte, and a move off the paper's top or left edge, is
// refused: the stream is then not one the report makes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

inline constexpr uint8_t ESCP_ESC = 0x1B;
inline constexpr uint8_t ESCP_LINE_FORWARD = 0x4A;  // ESC J n: n/216 inch forward
inline constexpr uint8_t ESCP_LINE_BACK = 0x6A;     // ESC j n: n/216 inch back
inline constexpr uint8_t ESCP_LINE_UNITS = 36;      // one line, 36/216 inch
inline constexpr uint8_t ESCP_FORM_FEED = 0x0C;
inline constexpr uint8_t ESCP_BACKSPACE = 0x08;

// One sheet: its lines from the top of the paper, each holding the printed characters
// at the columns the head printed them (raw printer bytes, code page 437), with spaces
// where nothing was printed and no trailing spaces.
struct PrintedSheet {
    std::vector<std::string> lines;
};

struct PrintedPaper {
    std::vector<PrintedSheet> sheets;
    // Empty when the whole stream was understood; otherwise why it was refused, and the
    // offset of the refused byte. The sheets hold what was printed before it.
    std::string error;
    size_t error_offset = 0;
    // Characters printed over a character already on the paper (the later one is kept).
    int overstrikes = 0;

    bool ok() const { return error.empty(); }
    // Line `line` of sheet `sheet`, "" where there is none.
    std::string_view line(size_t sheet, size_t line) const;
    // `len` characters from column `col` of a line, padded with spaces.
    std::string text_at(size_t sheet, size_t line, size_t col, size_t len) const;
};

// Interprets a whole stream. Text printed after the last form feed makes a last sheet
// of its own; paper moves without text after it do not.
PrintedPaper render_escp(std::span<const uint8_t> stream);

// The sheets as a plain-text file in UTF-8: each line ends in "\n" and each sheet in
// a form feed "\f"; a refused stream ends with a line that says why.
std::string paper_text(const PrintedPaper& paper);

}  // namespace quillon
