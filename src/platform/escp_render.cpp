#include "platform/escp_render.h"

#include <cstdio>

namespace quillon {

namespace {

// Code page 437, bytes 0x80 to 0xFF.
constexpr char16_t CP437_HIGH[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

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
        return std::move(paper_);
    }

private:
    void step() {
        uint8_t b = in_[at_];
        if (b == ' ') {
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
        at_ += 3;
    }

    void print(uint8_t b) {
        PrintedSheet& sheet = current();
        if (sheet.lines.size() <= line_) sheet.lines.resize(line_ + 1);
        std::string& text = sheet.lines[line_];
        if (text.size() <= column_) text.resize(column_ + 1, ' ');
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
        current();
        sheet_started_ = false;
        printed_on_sheet_ = false;
        line_ = 0;
        column_ = 0;
    }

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

std::string_view PrintedPaper::line(size_t sheet, size_t n) const {
    if (sheet >= sheets.size() || n >= sheets[sheet].lines.size()) return {};
    return sheets[sheet].lines[n];
}

std::string PrintedPaper::text_at(size_t sheet, size_t n, size_t col, size_t len) const {
    std::string_view l = line(sheet, n);
    std::string out(col < l.size() ? l.substr(col, len) : std::string_view{});
    out.resize(len, ' ');
    return out;
}

PrintedPaper render_escp(std::span<const uint8_t> stream) { return Interpreter(stream).run(); }

char32_t cp437_to_unicode(uint8_t byte) {
    return byte < 0x80 ? static_cast<char32_t>(byte) : static_cast<char32_t>(CP437_HIGH[byte - 0x80]);
}

std::string paper_text(const PrintedPaper& paper) {
    std::string out;
    for (const PrintedSheet& sheet : paper.sheets) {
        for (const std::string& l : sheet.lines) {
            for (char c : l) append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(c)));
            out += '\n';
        }
        out += '\f';
    }
    if (!paper.ok()) out += "\nquillon: the printer stream stopped at " + paper.error + "\n";
    return out;
}

}  // namespace quillon
