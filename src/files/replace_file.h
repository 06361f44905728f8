// Writing a file without putting its old content at risk: the new content goes to a
// temporary file beside the target and takes the target's place, in one rename, only
// once all of it has reached the disk.
#pragma once

#include <climits>
#include <cstdio>

namespace quillon {

// True when the name (or the file a symbolic link by that name leads to) exists and is
// neither a regular file nor a directory: a device, a pipe or a socket, which a data file
// never replaces.
bool names_special_file(const char* name);

class ReplacementFile {
public:
    // Creates the temporary file, after removing what earlier saves of the same target
    // that were killed left behind. A target that is a directory, that is no regular
    // file, or that exists and may not be written, fails as creating it would.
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
