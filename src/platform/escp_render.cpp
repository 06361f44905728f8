/*
 * Replays a printer byte stream onto sheets of text lines and turns those sheets into UTF-8 text.
 * The interpreter takes one character, control or escape sequence at a time, moving a line and
 * column position over the current sheet. The first input it does not accept sets the error, which
 * ends the run and keeps what was printed until then. Characters stay code page 437 bytes until
 * paper_text converts them.
 */
#include "platform/escp_render.h"

#include <cstdio>

#include "platform/cp437.h"

namespace quillon {

namespace {

const char* control_name(uint8_t byte) {
    switch (byte) {
        case 0x00: return "a zero byte";
        case 0x09: return "a tab";
        case 0x0A: return "a line feed";
        case 0x0D: return "a carriage return";
        case 0x7F: return "a delete";
        default: return "control byte";
    }
}

// Encodes code points up to 0xFFFF, in one to three bytes: 0xE9 becomes 0xC3 0xA9.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

class Interpreter {
public:
    explicit Interpreter(std::span<const uint8_t> stream) : in_(stream) {}

    PrintedPaper run() {
        while (at_ < in_.size() && paper_.ok()) step();
        // A sheet still in the printer comes out only if something was printed on it.
        if (printed_on_sheet_) end_sheet();
        // The paper is moved out, so an Interpreter serves for one run.
        return std::move(paper_);
    }

private:
    void step() {
        uint8_t b = in_[at_];
        if (b == ' ') {
            // A space only moves the position: it starts no sheet and leaves a character already
            // printed there in place.
            ++column_;
            ++at_;
        } else if (b > ' ' && b != 0x7F) {
            print(b);
            ++at_;
        } else if (b == ESCP_BACKSPACE) {
            if (column_ == 0) return refuse(at_, "a backspace at the left edge of the paper");
            --column_;
            ++at_;
        } else if (b == ESCP_FORM_FEED) {
            if (at_ + 1 >= in_.size() || in_[at_ + 1] != 0x00)
                return refuse(at_, "a form feed not followed by its zero byte");
            end_sheet();
            at_ += 2;
        } else if (b == ESCP_ESC) {
            escape();
        } else {
            char what[64];
            std::snprintf(what, sizeof what, "%s (0x%02X), which the report never sends",
                          control_name(b), b);
            refuse(at_, what);
        }
    }

    void escape() {
        // All three bytes of the sequence must be present before the command and its units are
        // read.
        if (at_ + 2 >= in_.size()) return refuse(at_, "an escape sequence cut short");
        uint8_t command = in_[at_ + 1];
        uint8_t units = in_[at_ + 2];
        if ((command != ESCP_LINE_FORWARD && command != ESCP_LINE_BACK) || units != ESCP_LINE_UNITS) {
            char what[96];
            std::snprintf(what, sizeof what,
                          "ESC 0x%02X 0x%02X, not one line forward (ESC J 36) or back (ESC j 36)",
                          command, units);
            return refuse(at_, what);
        }
        if (command == ESCP_LINE_FORWARD) {
            ++line_;
        } else {
            if (line_ == 0) return refuse(at_, "paper moved back above the top of the sheet");
            --line_;
        }
        // The column is kept, so printing goes on below or above the place where it stopped.
        at_ += 3;
    }

    void print(uint8_t b) {
        PrintedSheet& sheet = current();
        // Lines and columns come into being when first printed on: a byte at line_ 3 of an empty
        // sheet makes four lines, the first three empty.
        if (sheet.lines.size() <= line_) sheet.lines.resize(line_ + 1);
        std::string& text = sheet.lines[line_];
        if (text.size() <= column_) text.resize(column_ + 1, ' ');
        // Printing A, a backspace and A again counts one overstrike; the later byte replaces the
        // earlier one.
        if (text[column_] != ' ') ++paper_.overstrikes;
        text[column_] = static_cast<char>(b);
        ++column_;
        printed_on_sheet_ = true;
    }

    PrintedSheet& current() {
        if (!sheet_started_) {
            paper_.sheets.emplace_back();
            sheet_started_ = true;
        }
        return paper_.sheets.back();
    }

    void end_sheet() {
        // Makes sure a sheet exists, so that a form feed with nothing printed still yields a blank
        // one.
        current();
        sheet_started_ = false;
        printed_on_sheet_ = false;
        line_ = 0;
        column_ = 0;
    }

    // Leaves at_ where it is; the loop in run() stops because the paper now carries an error.
    void refuse(size_t offset, const char* what) {
        char text[160];
        std::snprintf(text, sizeof text, "byte %zu: %s", offset, what);
        paper_.error = text;
        paper_.error_offset = offset;
    }

    std::span<const uint8_t> in_;
    size_t at_ = 0;
    size_t line_ = 0;
    size_t column_ = 0;
    bool sheet_started_ = false;
    bool printed_on_sheet_ = false;
    PrintedPaper paper_;
};

}  // namespace

// The view points into the paper's own strings, so it must not outlive them; a sheet or line that
// does not exist reads as empty.
std::string_view PrintedPaper::line(size_t sheet, size_t n) const {
    if (sheet >= sheets.size() || n >= sheets[sheet].lines.size()) return {};
    return sheets[sheet].lines[n];
}

// Pads with spaces to exactly len, so a column past the end of the line gives a blank field.
std::string PrintedPaper::text_at(size_t sheet, size_t n, size_t col, size_t len) const {
    std::string_view l = line(sheet, n);
    std::string out(col < l.size() ? l.substr(col, len) : std::string_view{});
    out.resize(len, ' ');
    return out;
}

PrintedPaper render_escp(std::span<const uint8_t> stream) { return Interpreter(stream).run(); }

std::string paper_text(const PrintedPaper& paper) {
    std::string out;
    for (const PrintedSheet& sheet : paper.sheets) {
        for (const std::string& l : sheet.lines) {
            for (char c : l) append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(c)));
            out += '\n';
        }
        // Each sheet ends in a form feed, so a blank sheet still shows in the text.
        out += '\f';
    }
    if (!paper.ok()) out += "\nquillon: the printer stream stopped at " + paper.error + "\n";
    return out;
}

}  // namespace quillon
