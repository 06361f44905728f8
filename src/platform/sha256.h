// SHA-256 (FIPS 180-4), for the fingerprints of the images the audit log records.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace quillon {

class Sha256 {
public:
    Sha256();
    void update(std::span<const uint8_t> bytes);
    // The digest of everything given so far; the object is spent afterwards.
    std::array<uint8_t, 32> finish();

private:
    void block(const uint8_t* p);

    std::array<uint32_t, 8> h_;
    std::array<uint8_t, 64> buffer_{};
    size_t buffered_ = 0;
    uint64_t length_ = 0;  // in bytes
};

// The digest of the bytes as 64 lower-case hexadecimal digits and a terminating NUL.
std::array<char, 65> sha256_hex(std::span<const uint8_t> bytes);

}  // namespace quillon
