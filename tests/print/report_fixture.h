// Fixture for tests of the report: a capturing printer on LPT1, and the captured stream
// read back as paper through the ESC/P renderer.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/escp_render.h"
#include "platform/printers.h"
#include "print/printer.h"
#include "print/printer_stream.h"
#include "support/harness.h"

namespace quillon::test {

class ReportTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        auto sink = std::make_unique<CapturePrinter>();
        lpt1 = sink.get();
        printers_.set_port(0, std::move(sink));
        clock_.set_local_time({1996, 3, 5, 9, 7, 0});
    }

    // Runs print(stream) as one job on LPT1 and returns the paper it made.
    template <typename Print>
    PrintedPaper paper_of(Print print) {
        PrinterStream* out = open_printer();
        EXPECT_NE(out, nullptr);
        if (out == nullptr) return {};
        print(*out);
        close_printer(*out);
        PrintedPaper paper = render_escp(lpt1->jobs().back());
        EXPECT_TRUE(paper.ok()) << paper.error << " at byte " << paper.error_offset;
        return paper;
    }

    std::string raw() const { return std::string(lpt1->bytes().begin(), lpt1->bytes().end()); }

    CapturePrinter* lpt1 = nullptr;
};

// A line of paper with each text at its column (from the left edge, from 0).
inline std::string line_of(std::initializer_list<std::pair<size_t, std::string_view>> parts) {
    std::string line;
    for (const auto& [col, text] : parts) {
        if (line.size() < col + text.size()) line.resize(col + text.size(), ' ');
        line.replace(col, text.size(), text);
    }
    return line;
}

// The sheet's lines as one text, for looking a label up.
inline std::string sheet_text(const PrintedPaper& paper, size_t sheet) {
    std::string text;
    if (sheet >= paper.sheets.size()) return text;
    for (const std::string& l : paper.sheets[sheet].lines) text += l + "\n";
    return text;
}

inline const std::string ESCP_FWD = "\x1bJ\x24";
inline const std::string ESCP_BACK = "\x1bj\x24";
inline const std::string ESCP_NEW_SHEET = std::string("\x0c\x00", 2);

}  // namespace quillon::test
