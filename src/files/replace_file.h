// Writing a file without putting its old content at risk: the new content goes to a
// temporary file beside the target and takes the target's place, in one rename, only
// once all of it has reached the disk. The temporary file goes on every way out: a
// failure, the end of the write given up, an ending signal; and what a SIGKILL leaves is
// removed by the next write of the same name.
#pragma once

#include <climits>
#include <cstdio>
#include <string>

#include "platform/link_rule.h"

namespace quillon {

// True when the name (or the file a symbolic link by that name leads to) exists and is
// neither a regular file nor a directory: a device, a pipe or a socket, which a data file
// never replaces.
bool names_special_file(const char* name);

class ReplacementFile {
public:
    // Creates the temporary file, after removing what earlier saves of the same target
    // that were killed left behind. A target that is a directory, that is no regular
    // file, or that exists and may not be written, fails as creating it would; so does
    // one reached through a symbolic link that the kernel's rule for shared directories
    // would not follow (platform/link_rule.h).
    explicit ReplacementFile(const char* target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // The stream to write to; null when the temporary file could not be created.
    std::FILE* stream() const { return file_; }
    // Why it could not be created, or why committing failed.
    const std::string& failure() const { return failure_.why; }
    // It could not be created because the target is reached through a link the rule
    // does not follow.
    bool link_refused() const { return failure_.link_refused; }

    // Flushes and syncs the temporary file, closes it and renames it over the target.
    // On failure the temporary file is removed and the target is as it was.
    bool commit();
    // Gives the write up now: the temporary file goes, the target stays as it was.
    void discard();

private:
    void fail(int error);

    std::FILE* file_ = nullptr;
    FilePlace place_;
    char temp_[NAME_MAX + 1]{};
    int at_stop_ = -1;  // its record for the ending signals
    PathFailure failure_;
};

}  // namespace quillon
