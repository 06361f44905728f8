/*
 * Reads and writes whole files in binary mode; the byte versions go through the text versions.
 */
#include "support/files.h"

#include <fstream>
#include <iterator>

namespace quillon::test {

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> file_bytes(const std::filesystem::path& path) {
    const std::string text = file_text(path);
    return {text.begin(), text.end()};
}

void write_file(const std::filesystem::path& path, std::string_view text) {
    // The temporary stream is closed at the end of this statement, so the content can be read back
    // as soon as the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

void write_file(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    write_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace quillon::test
