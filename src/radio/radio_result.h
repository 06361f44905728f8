// How a radio operation ended, the screens' and the jobs' alike. One mapping turns it into
// the exit status that the job's process ends with and that the audit log records, so the
// two can never disagree.
#pragma once

#include <cstdint>

namespace quillon {

enum class RadioResult : uint8_t {
    DONE,           // done; a compare found no difference
    DIFFERENT,      // a compare found differences
    REFUSED,        // the data or the image do not fit the radio (kind of set, memory, steps)
    DECLINED,       // a question was not answered 'Y' (or the run was left at one)
    INVALID,        // an upload: no valid customisation for the radio's kind of set
    NO_RADIO,       // no radio answered
    TYPE_UNKNOWN,   // a radio answered, but its type cannot be determined
    READ_FAILED,    // a radio answered, then could not be read: nothing written
    PORT_REFUSED,   // the radio's port could not be claimed: another program has it
    PORT_UNAVAILABLE,  // the radio's port cannot be opened or locked (no adapter, no permission)
    WRITE_FAILED,   // a write, the read-back or the commit failed
    VERIFY_FAILED,  // read back, and the radio holds other bytes than were written
    BACKUP_FAILED,  // the radio's present data could not be kept: nothing written
    FILE_FAILED,    // a file of the job (its result) could not be written
};

inline constexpr int RADIO_RESULT_COUNT = static_cast<int>(RadioResult::FILE_FAILED) + 1;

// The status of platform/exit_status.h for the result.
int exit_status_of(RadioResult result);

}  // namespace quillon
