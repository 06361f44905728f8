#include "files/scrambled_file.h"

namespace quillon {

uint8_t ScrambledFile::get_byte() {
    if (end_) return 0;
    // The program reads and writes its files on one thread: no lock is taken a byte.
    const int c = getc_unlocked(file_);
    if (c == EOF) {
        end_ = true;
        return 0;
    }
    ++read_;
    return static_cast<uint8_t>(c ^ DATA_SCRAMBLE_BYTE);
}

void ScrambledFile::put_byte(uint8_t byte) {
    if (putc_unlocked(byte ^ DATA_SCRAMBLE_BYTE, file_) == EOF) failed_ = true;
}

bool ScrambledFile::flush() {
    if (std::fflush(file_) != 0) failed_ = true;
    return !failed();
}

}  // namespace quillon
