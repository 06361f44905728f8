// Progress of a job's EEPROM transfers on standard error: while it lives it is told of
// every byte the radio link writes or reads and shows bytes done, the total and the time
// left, as a bar redrawn in place on a terminal or as a plain line now and then.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cli/line_display.h"
#include "radio/link/eeprom_link.h"

namespace quillon {

class TransferProgress : public TransferObserver {
public:
    // reads, writes: the bytes the job expects to read and to write. A written byte costs
    // the EEPROM's write time, a read one next to nothing, so the time left is reckoned
    // for each kind from what it has cost so far.
    TransferProgress(LineDisplay& line, const char* what, int reads, int writes);
    ~TransferProgress() override;
    TransferProgress(const TransferProgress&) = delete;
    TransferProgress& operator=(const TransferProgress&) = delete;

    void bytes_transferred(int count, TransferKind kind) override;
    void bytes_not_transferred(int count, TransferKind kind) override;
    void transfer_expected(int reads, int writes) override;
    // The job ended: the bar is taken off its line.
    void finish();

    // The progress text, e.g. "programming [#####.....] 254/1534 bytes, 6 s left";
    // left_ms < 0 when the time left is not known yet.
    static void format(const char* what, int done, int total, int64_t left_ms, bool bar, char* out, size_t size);

private:
    struct Kind {
        int expected = 0;
        int done = 0;
        // The bytes after the first report of the kind and the time they took: what came
        // before it (the identification, say) is no measure of the transfer.
        int timed = 0;
        int64_t ms = 0;
    };
    int64_t left_ms() const;
    void show(int64_t now);

    LineDisplay& line_;
    TransferObserver* previous_;
    const char* what_;
    Kind kinds_[2];
    int64_t last_ms_;
    int64_t start_ms_;
    int64_t last_step_ = -1;
    bool finished_ = false;
};

}  // namespace quillon
