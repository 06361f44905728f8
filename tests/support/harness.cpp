#include "support/harness.h"

#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "shell/state.h"

namespace quillon::test {

TempDir::TempDir(bool enter) : entered_(enter) {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (entered_) {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    if (entered_) std::filesystem::current_path(previous_, ec);
    // Make everything writable again so a test that took rights away can be cleaned up;
    // never through a symbolic link, which may lead out of the directory (to /dev/full).
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (!it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void ProgramTest::SetUp() {
    Platform p = platform();
    p.display = &display_;
    p.keyboard = &keyboard_;
    p.clock = &clock_;
    p.printers = &printers_;
    previous_ = install_platform(p);
    reset_program_state();
}

void ProgramTest::TearDown() { install_platform(previous_); }

std::string ProgramTest::screen_dump() const {
    std::string out;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        std::string line = display_.row_text(row);
        for (char& c : line)
            if (static_cast<unsigned char>(c) >= 0x80) c = '#';
        out += line + "\n";
    }
    return out;
}

bool ProgramTest::row_contains(int row, std::string_view text) const {
    return display_.row_text(row).find(text) != std::string::npos;
}

}  // namespace quillon::test
