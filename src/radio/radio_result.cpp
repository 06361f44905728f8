/*
 * Folds the radio results into fewer exit statuses through a switch without a default, so that a
 * compiler can warn when a new enumerator has no case.
 */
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
    case RadioResult::READ_FAILED: return EXIT_NO_RADIO;
    case RadioResult::PORT_REFUSED: return EXIT_PORT_IN_USE;
    case RadioResult::PORT_UNAVAILABLE: return EXIT_PORT_UNAVAILABLE;
    case RadioResult::WRITE_FAILED:
    case RadioResult::VERIFY_FAILED: return EXIT_WRITE_FAILED;
    case RadioResult::BACKUP_FAILED:
    case RadioResult::FILE_FAILED: return EXIT_FILE_ERROR;
    }
    // Reached only by a value that is no enumerator, since each enumerator returns above.
    return EXIT_INTERNAL;
}

}  // namespace quillon
