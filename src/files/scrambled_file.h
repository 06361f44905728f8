// The byte layer of data files: every byte on disk is the plain byte XORed with one fixed
// scramble byte, the version word and the records alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "params/data_stream.h"

namespace quillon {

// One value for every file the program writes and reads (data, initial-data and
// test-data files); changing it makes every existing file unreadable.
inline constexpr uint8_t DATA_SCRAMBLE_BYTE = 0xA7;

// A data stream over an open file; the file stays the caller's to close.
class ScrambledFile final : public DataStream {
public:
    explicit ScrambledFile(std::FILE* file) : file_(file) {}

    uint8_t get_byte() override;
    void put_byte(uint8_t byte) override;
    bool at_end() const override { return end_; }
    bool failed() const override { return failed_ || std::ferror(file_) != 0; }
    // Bytes read before the end.
    size_t bytes_read() const { return read_; }

    // Hands what was written so far to the system, so that a full disk shows up as a
    // failure of the record that met it.
    bool flush();

private:
    std::FILE* file_;
    size_t read_ = 0;
    bool end_ = false;
    bool failed_ = false;
};

}  // namespace quillon
