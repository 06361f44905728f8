// Progress of a job's EEPROM transfers on standard error: while it lives it is told of
// every phase the radio operation begins (a whole read; a write's backup, write and
// read-back) and of every byte of it, and shows the phase's bytes done, its total and the
// time left, as a bar redrawn in place on a terminal (each phase's bar left on its own
// line) or as a plain line every PLAIN_LINE_BYTES bytes of a phase and at its end.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cli/line_display.h"
#include "radio/link/eeprom_link.h"

namespace quillon {

class TransferProgress : public TransferObserver {
public:
    // Without a terminal a line every so many bytes of a phase: a handful per phase, not
    // one per byte.
    static constexpr int PLAIN_LINE_BYTES = 128;

    // what: the job's word for it ("programming", "reading").
    TransferProgress(LineDisplay& line, const char* what);
    ~TransferProgress() override;
    TransferProgress(const TransferProgress&) = delete;
    TransferProgress& operator=(const TransferProgress&) = delete;

    void phase_begins(TransferPhase phase, int bytes) override;
    void bytes_transferred(int count, TransferKind kind) override;
    void bytes_not_transferred(int count, TransferKind kind) override;
    // The job ended: the bar is taken off its line.
    void finish();

    // The progress text, e.g. "programming, write [#####.....] 254/509 bytes, 2 s left";
    // phase null for a whole read; left_ms < 0 when the time left is not known yet.
    static void format(const char* what, const char* phase, int done, int total, int64_t left_ms, bool bar, char* out,
                       size_t size);

private:
    int64_t left_ms() const;
    void show(int64_t now);

    LineDisplay& line_;
    TransferObserver* previous_;
    const char* what_;
    bool in_phase_ = false;
    TransferPhase phase_ = PHASE_READ;
    int expected_ = 0;
    int done_ = 0;
    // The bytes after the first report of the phase and the time they took: what came
    // before it (the identification, the settling wait) is no measure of the transfer.
    int timed_ = 0;
    int64_t ms_ = 0;
    int64_t last_ms_ = 0;
    int64_t start_ms_ = 0;
    int64_t last_step_ = -1;
    bool finished_ = false;
};

}  // namespace quillon
