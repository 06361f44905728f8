// Writing a file without putting its old content at risk: the new content goes to a
// temporary file beside the target and takes the target's place, in one rename, only
// once all of it has reached the disk.
#pragma once

#include <climits>
#include <cstdio>

namespace quillon {

class ReplacementFile {
public:
    // Creates the temporary file. A target that is a directory, or that exists and may
    // not be written, fails as creating it would.
    explicit ReplacementFile(const char* target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // The stream to write to; null when the temporary file could not be created.
    std::FILE* stream() const { return file_; }

    // Flushes and syncs the temporary file, closes it and renames it over the target.
    // On failure the temporary file is removed and the target is as it was.
    bool commit();

private:
    void discard();

    std::FILE* file_ = nullptr;
    char target_[PATH_MAX]{};
    char temp_[PATH_MAX]{};
};

}  // namespace quillon
