// Files as the tests read and write them: whole, byte for byte.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quillon::test {

// The whole content; empty when the file cannot be read.
std::string file_text(const std::filesystem::path& path);
std::vector<uint8_t> file_bytes(const std::filesystem::path& path);

// Replaces the file with exactly these bytes.
void write_file(const std::filesystem::path& path, std::string_view text);
void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

}  // namespace quillon::test
