// Paths walked as the kernel's fs.protected_symlinks rule walks them, whatever the
// system's own setting: a symbolic link in a directory that is both sticky and
// world-writable (/tmp) is followed only when it belongs to this user or to the
// directory's owner, so that a link another local user planted there never makes the
// program write where that user chose. Anywhere else a link is followed as usual
// ("saving through one's own link replaces the file it names").
//
// The walk holds each directory open as it goes, so what it checked is what is used:
// files are then made, opened and renamed relative to the directory it ends in.
#pragma once

#include <climits>
#include <string>

namespace quillon {

// Why a walk failed: the system's reason, or which link the rule did not follow.
struct PathFailure {
    std::string why;
    bool link_refused = false;  // a link the rule does not follow (errno EACCES)
};

// A file's place: the directory it is in, held open, and its name there.
class FilePlace {
public:
    FilePlace() = default;
    ~FilePlace();
    FilePlace(FilePlace&& other) noexcept;
    FilePlace& operator=(FilePlace&& other) noexcept;
    FilePlace(const FilePlace&) = delete;
    FilePlace& operator=(const FilePlace&) = delete;

    int dir() const { return dir_; }          // -1 until found
    const char* name() const { return name_; }  // "." when the path names a directory itself

private:
    friend bool find_file_place(const char* path, FilePlace& place, PathFailure& failure);
    int dir_ = -1;
    char name_[NAME_MAX + 1]{};
};

// Walks path to the directory its last part is in, following every symbolic link on the
// way (the last part's own too) under the rule. The last part need not exist. False with
// errno set and the failure said (for a link not followed: which link, whose, and where).
bool find_file_place(const char* path, FilePlace& place, PathFailure& failure);

// What open_directory does with a directory on the way that is missing.
enum class MissingDirectory { REFUSE, MAKE, PROBE };

// The directory path names, walked the same way and held open (an O_PATH descriptor for
// the caller to close). A missing directory on the way is refused, made (MAKE: each one,
// as mkdir -p), or, with PROBE, looked at only: the walk ends in the last directory there
// is, given back when this user could make the rest in it. -1 with errno and the failure
// said otherwise.
int open_directory(const char* path, MissingDirectory missing, PathFailure& failure);

// The file at path opened (openat with O_NOFOLLOW and O_CLOEXEC added, so that a link put
// in its place after the walk is not taken either); -1 with errno and the failure said.
int open_by_rule(const char* path, int flags, int mode, PathFailure& failure);

}  // namespace quillon
