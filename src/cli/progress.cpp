#include "cli/progress.h"

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"
#include "platform/platform.h"

namespace quillon {

namespace {

constexpr int BAR_WIDTH = 20;

const char* phase_name(TransferPhase phase) {
    switch (phase) {
    case PHASE_READ: return nullptr;  // the job's own word says it
    case PHASE_BACKUP: return "backup";
    case PHASE_WRITE: return "write";
    case PHASE_READ_BACK: return "read-back";
    }
    return nullptr;
}

}  // namespace

TransferProgress::TransferProgress(LineDisplay& line, const char* what)
    : line_(line), previous_(set_transfer_observer(this)), what_(what) {}

TransferProgress::~TransferProgress() {
    finish();
    set_transfer_observer(previous_);
}

void TransferProgress::format(const char* what, const char* phase, int done, int total, int64_t left_ms, bool bar,
                              char* out, size_t size) {
    if (total < 1) total = 1;
    if (done > total) done = total;
    char left[32] = "";
    if (done < total && left_ms >= 0)
        std::snprintf(left, sizeof left, ", %lld s left", static_cast<long long>((left_ms + 999) / 1000));
    char head[64];
    std::snprintf(head, sizeof head, "%s%s%s", what, phase != nullptr ? ", " : "", phase != nullptr ? phase : "");
    if (!bar) {
        std::snprintf(out, size, "%s: %d/%d bytes%s", head, done, total, left);
        return;
    }
    char cells[BAR_WIDTH + 1];
    const int full = done * BAR_WIDTH / total;
    for (int i = 0; i < BAR_WIDTH; ++i) cells[i] = i < full ? '#' : '.';
    cells[BAR_WIDTH] = '\0';
    std::snprintf(out, size, "%s [%s] %d/%d bytes%s", head, cells, done, total, left);
}

void TransferProgress::phase_begins(TransferPhase phase, int bytes) {
    line_.end_progress();  // the last phase's bar stays on its line
    in_phase_ = true;
    phase_ = phase;
    expected_ = std::max(bytes, 0);
    done_ = 0;
    timed_ = 0;
    ms_ = 0;
    last_ms_ = start_ms_ = clock().now_ms();
    // A bar shows from the first byte; plain lines wait for the first 128.
    last_step_ = line_.is_terminal() ? -1 : 0;
}

int64_t TransferProgress::left_ms() const {
    const int remaining = expected_ - done_;
    if (remaining <= 0) return 0;
    if (timed_ == 0) return -1;  // nothing measured yet
    return ms_ * remaining / timed_;
}

void TransferProgress::bytes_transferred(int count, TransferKind kind) {
    // Bytes outside a phase, or of the other kind (the commit after the read-back), are
    // no part of what is counted.
    if (!in_phase_ || kind != phase_kind(phase_)) return;
    const int64_t now = clock().now_ms();
    if (done_ > 0) {
        timed_ += count;
        ms_ += now - last_ms_;
    }
    done_ += count;
    last_ms_ = now;
    // A phase may move more than it expected (a retried read): the total grows with it.
    expected_ = std::max(expected_, done_);
    show(now);
}

void TransferProgress::show(int64_t now) {
    const bool bar = line_.is_terminal();
    const bool complete = done_ >= expected_;
    // A bar is redrawn when a cell fills or a second passes; plain lines come every so
    // many bytes, and once at the end.
    const int64_t step = bar ? int64_t{done_} * BAR_WIDTH / std::max(expected_, 1) * 1000000 + (now - start_ms_) / 1000
                             : done_ / PLAIN_LINE_BYTES + (complete ? 1000000 : 0);
    if (step == last_step_) return;
    last_step_ = step;
    char text[128];
    format(what_, phase_name(phase_), done_, expected_, left_ms(), bar, text, sizeof text);
    line_.progress(text);
    if (complete) line_.end_progress();  // a whole phase keeps its line
}

void TransferProgress::bytes_not_transferred(int count, TransferKind kind) {
    if (!in_phase_ || kind != phase_kind(phase_)) return;
    expected_ = std::max(expected_ - count, done_);
    if (done_ > 0) show(clock().now_ms());  // the total shown goes down
}

void TransferProgress::finish() {
    if (finished_) return;
    finished_ = true;
    line_.end_progress();
}

}  // namespace quillon
