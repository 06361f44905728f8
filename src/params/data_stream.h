// The byte stream that the file encodings read from and write to: the data file with its
// scrambling undone, or any other source of plain bytes.
#pragma once

#include <cstdint>

namespace quillon {

class DataStream {
public:
    virtual ~DataStream() = default;
    // The next plain byte. At the end of the data (or on a read error) it returns 0 and
    // at_end() becomes true for good.
    virtual uint8_t get_byte() = 0;
    virtual void put_byte(uint8_t byte) = 0;
    virtual bool at_end() const = 0;
    // True once a write has failed.
    virtual bool failed() const = 0;
};

}  // namespace quillon
