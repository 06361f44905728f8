// One whole report of a 20-channel Enhanced selcall set, printed into memory, and the same
// report taken through the text renderer as the text: sink does.
#include <benchmark/benchmark.h>

#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "platform/escp_render.h"
#include "platform/printers.h"
#include "print/printer.h"
#include "print/printer_stream.h"
#include "print/report.h"
#include "support/platform_fixture.h"

namespace {

using namespace quillon;

class ReportBench {
public:
    ReportBench() {
        reset_params();
        reset_printing();
        enhanced::order_code().text().assign("01.H1900.SU0U00.00.00");
        enhanced::no_of_channels().number().value = 20;
        for (int i = 0; i < CHANNEL_COUNT; ++i)
            enhanced::tx_frequencies().freq_table().freqs[static_cast<size_t>(i)] = 440012500u + 12500u * static_cast<uint32_t>(i);
    }
    ReportBench(const ReportBench&) = delete;
    ReportBench& operator=(const ReportBench&) = delete;

    // One report from open to close; returns the bytes it sent.
    size_t print() {
        sink_ = CapturePrinter{};
        PrinterStream out;
        out.open(sink_);
        print_report(out);
        out.close();
        return sink_.bytes().size();
    }
    const std::vector<uint8_t>& bytes() const { return sink_.bytes(); }

private:
    test::PlatformFixture platform_;
    CapturePrinter sink_;
};

void BM_PrintReport(benchmark::State& state) {
    ReportBench bench;
    size_t bytes = 0;
    for (auto _ : state) benchmark::DoNotOptimize(bytes = bench.print());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["stream_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PrintReport);

void BM_PrintAndRenderReport(benchmark::State& state) {
    ReportBench bench;
    for (auto _ : state) {
        bench.print();
        benchmark::DoNotOptimize(paper_text(render_escp(bench.bytes())));
    }
}
BENCHMARK(BM_PrintAndRenderReport);

}  // namespace
