// The CUPS scheduler through libcups: whether a queue takes jobs now, and one raw job.
// The server is libcups' own choice (CUPS_SERVER, client.conf, the local socket).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quillon {

// What the scheduler says about a queue.
struct CupsQueueState {
    bool answered = false;   // the scheduler was reached and knows the queue
    bool stopped = true;     // printer-state is stopped
    bool accepting = false;  // printer-is-accepting-jobs
};

// Asks for the queue's printer-state and printer-is-accepting-jobs.
CupsQueueState cups_queue_state(const std::string& queue, int timeout_ms);

// Submits the bytes unchanged as one job of format application/vnd.cups-raw; true once
// the scheduler has taken the whole document.
bool cups_submit_raw(const std::string& queue, std::span<const uint8_t> bytes, int timeout_ms);

}  // namespace quillon
