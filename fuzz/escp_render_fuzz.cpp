// The ESC/P renderer takes any byte stream: it renders or refuses, never more.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/escp_render.h"
#include "platform/printers.h"
#include "print/printer.h"
#include "print/printer_stream.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// Seeds made by the program's own print_at, so the fuzzer starts from real reports.
void write_seeds(const char* dir) {
    using namespace quillon;
    for (int seed = 0; seed < 3; ++seed) {
        CapturePrinter sink;
        PrinterStream out;
        reset_printing();
        if (!out.open(sink)) return;
        print_at(out, 19, 0, "HQ520 Portable Radio");
        for (int row = 1; row <= 8 + seed * 6; ++row) print_at(out, (row * 7) % 40, row, "Ch  1  446.00625");
        print_at(out, 3, 2, "back\xc4");
        print_at(out, 1, 0, std::string(60, '-'));
        print_at(out, 0, 0, "");
        out.close();
        std::ofstream file(std::string(dir) + "/report" + std::to_string(seed), std::ios::binary);
        file.write(reinterpret_cast<const char*>(sink.bytes().data()), static_cast<std::streamsize>(sink.bytes().size()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("QUILLON_SEED_DIR")) write_seeds(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quillon::PrintedPaper paper = quillon::render_escp(std::span(data, size));
    check(paper.ok() || paper.error_offset < size);
    for (const auto& sheet : paper.sheets)
        for (const auto& line : sheet.lines) {
            check(line.empty() || line.back() != ' ');
            check(line.size() <= size);  // every column the head reached took a byte
        }
    std::string text = quillon::paper_text(paper);
    check(text.size() >= paper.sheets.size());
    return 0;
}
