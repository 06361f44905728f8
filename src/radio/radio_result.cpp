#include "radio/radio_result.h"

#include "platform/exit_status.h"

namespace quillon {

int exit_status_of(RadioResult result) {
    switch (result) {
    case RadioResult::DONE: return EXIT_DONE;
    case RadioResult::DIFFERENT: return EXIT_DIFFERENT;
    case RadioResult::REFUSED:
    case RadioResult::DECLINED:
    case RadioResult::INVALID: return EXIT_REFUSED;
    case RadioResult::NO_RADIO:
    case RadioResult::TYPE_UNKNOWN:
    case RadioResult::READ_FAILED:
    // The table has a status of its own for a port in use (7); the jobs and the log still
    // give 4 for it, as they always have.
    case RadioResult::PORT_REFUSED: return EXIT_NO_RADIO;
    case RadioResult::WRITE_FAILED:
    case RadioResult::VERIFY_FAILED: return EXIT_WRITE_FAILED;
    case RadioResult::BACKUP_FAILED:
    case RadioResult::FILE_FAILED: return EXIT_FILE_ERROR;
    }
    return EXIT_INTERNAL;
}

}  // namespace quillon
