// What the tests, the benchmarks and the fuzz targets share: a fresh directory under the
// system's temporary directory, and the platform seams for a run that nobody watches.
// Header only, so that the benchmarks and the fuzz targets need no test library.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/platform.h"

namespace quillon::test {

// A fresh temporary directory (under TMPDIR when it is set, or under the base given),
// removed again at the end; optionally the current one while it lives (data files are read
// and written in the current directory).
class TempDir {
public:
    explicit TempDir(bool enter = true, const std::filesystem::path& base = std::filesystem::temp_directory_path())
        : entered_(enter) {
        std::string pattern = (base / "quillon-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a directory in " + pattern);
        path_ = pattern;
        if (entered_) {
            previous_ = std::filesystem::current_path();
            std::filesystem::current_path(path_);
        }
    }
    ~TempDir() {
        std::error_code ec;
        if (entered_) std::filesystem::current_path(previous_, ec);
        // Make everything writable again so a test that took rights away can be cleaned up;
        // never through a symbolic link, which may lead out of the directory (to /dev/full).
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (!it->is_symlink(ec))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ec);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool entered_;
};

// Answers every wait with the same key, so a message box goes on at once.
class AnsweringKeyboard final : public Keyboard {
public:
    explicit AnsweringKeyboard(char key) : key_{static_cast<uint8_t>(key), scan_code_of(static_cast<uint8_t>(key))} {}
    BiosKey wait_key() override { return key_; }

private:
    BiosKey key_;
};

// The virtual display, an answering keyboard and the virtual clock, installed over what
// was installed before for as long as the fixture lives; the other seams stay.
class PlatformFixture {
public:
    explicit PlatformFixture(char answer = ' ') : keyboard(answer) {
        Platform p = platform();
        p.display = &display;
        p.keyboard = &keyboard;
        p.clock = &clock;
        previous_ = install_platform(p);
    }
    ~PlatformFixture() { install_platform(previous_); }
    PlatformFixture(const PlatformFixture&) = delete;
    PlatformFixture& operator=(const PlatformFixture&) = delete;

    Display display;
    AnsweringKeyboard keyboard;
    VirtualClock clock;

private:
    Platform previous_{};
};

}  // namespace quillon::test
