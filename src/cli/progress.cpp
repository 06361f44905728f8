#include "cli/progress.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/platform.h"

namespace quillon {

namespace {

constexpr int BAR_WIDTH = 20;
// Without a terminal a line every so many bytes: a handful per job, not one per byte.
constexpr int PLAIN_LINE_BYTES = 128;

}  // namespace

TransferProgress::TransferProgress(LineDisplay& line, const char* what, int total)
    : line_(line), previous_(set_transfer_observer(this)), what_(what), total_(total > 0 ? total : 1),
      start_ms_(clock().now_ms()) {}

TransferProgress::~TransferProgress() {
    finish();
    set_transfer_observer(previous_);
}

void TransferProgress::format(const char* what, int done, int total, int64_t elapsed_ms, bool bar, char* out,
                              size_t size) {
    if (done > total) done = total;
    char left[32] = "";
    if (done > 0 && done < total) {
        const int64_t ms = elapsed_ms * (total - done) / done;
        std::snprintf(left, sizeof left, ", %lld s left", static_cast<long long>((ms + 999) / 1000));
    }
    if (!bar) {
        std::snprintf(out, size, "%s: %d/%d bytes%s", what, done, total, left);
        return;
    }
    char cells[BAR_WIDTH + 1];
    const int full = done * BAR_WIDTH / total;
    for (int i = 0; i < BAR_WIDTH; ++i) cells[i] = i < full ? '#' : '.';
    cells[BAR_WIDTH] = '\0';
    std::snprintf(out, size, "%s [%s] %d/%d bytes%s", what, cells, done, total, left);
}

void TransferProgress::bytes_transferred(int count) {
    done_ += count;
    if (done_ > total_) done_ = total_;
    const bool bar = line_.is_terminal();
    const int64_t elapsed = clock().now_ms() - start_ms_;
    // A bar is redrawn when a cell fills or a second passes; plain lines come every so
    // many bytes, and once at the end.
    const int64_t step = bar ? int64_t{done_} * BAR_WIDTH / total_ * 1000000 + elapsed / 1000
                             : done_ / PLAIN_LINE_BYTES + (done_ == total_ ? 1000000 : 0);
    if (step == last_step_) return;
    last_step_ = step;
    char text[128];
    format(what_, done_, total_, elapsed, bar, text, sizeof text);
    line_.progress(text);
}

void TransferProgress::finish() {
    if (finished_) return;
    finished_ = true;
    line_.end_progress();
}

}  // namespace quillon
