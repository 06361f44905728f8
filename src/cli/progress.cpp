#include "cli/progress.h"

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"
#include "platform/platform.h"

namespace quillon {

namespace {

constexpr int BAR_WIDTH = 20;
// Without a terminal a line every so many bytes: a handful per job, not one per byte.
constexpr int PLAIN_LINE_BYTES = 128;

}  // namespace

TransferProgress::TransferProgress(LineDisplay& line, const char* what, int reads, int writes)
    : line_(line), previous_(set_transfer_observer(this)), what_(what), last_ms_(clock().now_ms()),
      start_ms_(last_ms_) {
    kinds_[TRANSFER_READ].expected = std::max(reads, 0);
    kinds_[TRANSFER_WRITE].expected = std::max(writes, 0);
}

TransferProgress::~TransferProgress() {
    finish();
    set_transfer_observer(previous_);
}

void TransferProgress::format(const char* what, int done, int total, int64_t left_ms, bool bar, char* out,
                              size_t size) {
    if (total < 1) total = 1;
    if (done > total) done = total;
    char left[32] = "";
    if (done < total && left_ms >= 0)
        std::snprintf(left, sizeof left, ", %lld s left", static_cast<long long>((left_ms + 999) / 1000));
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

int64_t TransferProgress::left_ms() const {
    int64_t left = 0;
    for (const Kind& k : kinds_) {
        const int remaining = k.expected - k.done;
        if (remaining <= 0) continue;
        if (k.timed == 0) return -1;  // nothing of this kind measured yet
        left += k.ms * remaining / k.timed;
    }
    return left;
}

void TransferProgress::bytes_transferred(int count, TransferKind kind) {
    const int64_t now = clock().now_ms();
    Kind& k = kinds_[kind];
    if (k.done > 0) {
        k.timed += count;
        k.ms += now - last_ms_;
    }
    k.done += count;
    last_ms_ = now;
    // A job may move more than it expected (a retried read): the total grows with it.
    if (k.done > k.expected) k.expected = k.done;
    show(now);
}

void TransferProgress::show(int64_t now) {
    const int done = kinds_[0].done + kinds_[1].done;
    const int total = kinds_[0].expected + kinds_[1].expected;
    const bool bar = line_.is_terminal();
    // A bar is redrawn when a cell fills or a second passes; plain lines come every so
    // many bytes, and once at the end.
    const int64_t step = bar ? int64_t{done} * BAR_WIDTH / total * 1000000 + (now - start_ms_) / 1000
                             : done / PLAIN_LINE_BYTES + (done == total ? 1000000 : 0);
    if (step == last_step_) return;
    last_step_ = step;
    char text[128];
    format(what_, done, total, left_ms(), bar, text, sizeof text);
    line_.progress(text);
}

void TransferProgress::bytes_not_transferred(int count, TransferKind kind) {
    Kind& k = kinds_[kind];
    k.expected = std::max(k.expected - count, k.done);
    if (k.done > 0) show(clock().now_ms());  // the total shown goes down
}

void TransferProgress::transfer_expected(int reads, int writes) {
    kinds_[TRANSFER_READ].expected = std::max(reads, kinds_[TRANSFER_READ].done);
    kinds_[TRANSFER_WRITE].expected = std::max(writes, kinds_[TRANSFER_WRITE].done);
}

void TransferProgress::finish() {
    if (finished_) return;
    finished_ = true;
    line_.end_progress();
}

}  // namespace quillon
