// Progress of a job's EEPROM transfers on standard error: while it lives it is told of
// every byte the radio link writes or reads and shows bytes done, the total and the time
// left, as a bar redrawn in place on a terminal or as a plain line now and then.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cli/line_display.h"
#include "radio/eeprom_link.h"

namespace quillon {

class TransferProgress : public TransferObserver {
public:
    // total: the bytes the job expects to move; what is done is shown up to it.
    TransferProgress(LineDisplay& line, const char* what, int total);
    ~TransferProgress() override;
    TransferProgress(const TransferProgress&) = delete;
    TransferProgress& operator=(const TransferProgress&) = delete;

    void bytes_transferred(int count) override;
    // The job ended: the bar is taken off its line.
    void finish();

    // The progress text, e.g. "programming [#####.....] 254/1533 bytes, 6 s left".
    static void format(const char* what, int done, int total, int64_t elapsed_ms, bool bar, char* out, size_t size);

private:
    LineDisplay& line_;
    TransferObserver* previous_;
    const char* what_;
    int total_;
    int done_ = 0;
    int64_t start_ms_;
    int64_t last_step_ = -1;
    bool finished_ = false;
};

}  // namespace quillon
