#include "platform/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

namespace quillon {

bool hold_standard_streams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        // Descriptors are given lowest first, so this one takes the closed number.
        const int held = open("/dev/null", O_RDONLY);
        if (held != fd) {
            if (held >= 0) close(held);
            return false;
        }
    }
    return true;
}

}  // namespace quillon
