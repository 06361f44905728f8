// The CUPS scheduler through libcups: whether a queue takes jobs now, and one raw job.
// The server is libcups' own choice (CUPS_SERVER, client.conf, the local socket).
// libcups is loaded at the first call (dlopen of its soname, every call looked up once),
// so that a program that never prints to a queue never loads it.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quillon {

// What the scheduler says about a queue.
struct CupsQueueState {
    bool reached = false;    // the scheduler was reached
    bool replied = false;    // and answered the request
    bool known = false;      // and knows the queue (false when it replied: no such queue)
    bool answered = false;   // the scheduler was reached and knows the queue
    bool stopped = true;     // printer-state is stopped
    bool accepting = false;  // printer-is-accepting-jobs
};

inline constexpr char CUPS_LIBRARY[] = "libcups.so.2";
inline constexpr char CUPS_PACKAGE[] = "libcups2";  // the Debian package that has it

// Why the library cannot be used ("cannot be loaded", "has no cupsDoRequest"), or empty
// when it can. The other calls take the library's name too, for the tests.
std::string cups_library_missing(const char* soname = CUPS_LIBRARY);

// Asks for the queue's printer-state and printer-is-accepting-jobs; not answered when
// the library cannot be used.
CupsQueueState cups_queue_state(const std::string& queue, int timeout_ms, const char* soname = CUPS_LIBRARY);

// Submits the bytes unchanged as one job of format application/vnd.cups-raw; true once
// the scheduler has taken the whole document.
bool cups_submit_raw(const std::string& queue, std::span<const uint8_t> bytes, int timeout_ms,
                     const char* soname = CUPS_LIBRARY);

}  // namespace quillon
