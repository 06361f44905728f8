// Rendering a report-sized printer stream, as the text: sink does when a report ends.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/escp_render.h"
#include "platform/printers.h"
#include "print/printer.h"
#include "print/printer_stream.h"

namespace {

// Sends 4 sheets of 5 + 28 x 4 = 117 print_at calls each, 468 in all, through a PrinterStream into
// memory.
std::vector<uint8_t> four_sheet_report() {
    using namespace quillon;
    CapturePrinter sink;
    PrinterStream out;
    reset_printing();
    out.open(sink);
    for (int sheet = 0; sheet < 4; ++sheet) {
        print_at(out, 19, 0, "HQ520 Portable Radio");
        print_at(out, 10, 0, "Corvane Telecom - Private Mobile Radio");
        print_at(out, 1, 0, "");
        print_at(out, 1, 0, std::string(60, '-'));
        for (int row = 1; row <= 28; ++row) {
            print_at(out, 5, row, "Ch  1");
            print_at(out, 13, row, "446.00625");
            print_at(out, 23, row, "446.00625");
            print_at(out, 36, row, "05");
        }
        print_at(out, 0, 0, "");
    }
    // Closed before the bytes are taken, so that anything closing still sends is in them; they are
    // returned by value, as the sink ends with this function.
    out.close();
    return sink.bytes();
}

void BM_RenderReport(benchmark::State& state) {
    // Built once, outside the timed loop: only the rendering and its turning into text are
    // measured.
    const std::vector<uint8_t> stream = four_sheet_report();
    for (auto _ : state) benchmark::DoNotOptimize(quillon::paper_text(quillon::render_escp(stream)));
    // The rate counts printer bytes taken in, not text given out.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
    state.counters["stream_bytes"] = static_cast<double>(stream.size());
}
BENCHMARK(BM_RenderReport);

}  // namespace
