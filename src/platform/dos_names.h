// DOS file names on this platform: a backslash is a directory separator, a drive prefix
// "X:" stands for the directory the command line maps that letter to, and names copied
// from DOS media (often in lower case) are found whatever their case.
#pragma once

#include <sys/types.h>

#include <climits>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

// Maps drive letter A to Z (either case) to a directory; false for any other letter.
// Set from the command line; not part of the program state.
bool map_drive(char letter, std::string_view dir);
void clear_drive_map();

// The host path of a DOS file name. False when the name's drive is not mapped, or the
// path does not fit: such a file cannot be opened.
bool dos_path(const char* name, std::span<char> path);

// As dos_path, for a file that should exist: the exact path when it exists, otherwise
// each part of it matched in its directory without regard to case; the path as named when
// nothing matches.
bool dos_existing_path(const char* name, std::span<char> path);

// A directory search in the manner of DOS find-first / find-next: normal files (no
// directories, no hidden files) whose names match a wildcard pattern such as "*.QD?"
// without regard to case, in name order. find_first reads the directory once into a
// sorted list that find_next walks. Files may still come and go meanwhile: look_again
// reads a directory changed since (or read too soon after a change to tell) again, and
// the search goes on after the name found last in what the directory holds now. LIST
// FILES looks again once a press, so that a directory is read at most once a press.
class DosFileSearch {
public:
    // Starts a search on "[X:][DIR\]PATTERN"; true when a first entry was found.
    bool find_first(const char* pattern);
    // The entry after the one found last in the list as read; false (and the search over)
    // when there is none. Reads no directory.
    bool find_next();
    // While a search is under way: the directory read again if it may have changed since.
    void look_again();
    // Whether the last find found an entry; its name then.
    bool active() const { return active_; }
    const char* name() const { return name_; }
    void reset();

private:
    void read_directory();
    bool directory_changed() const;
    bool step();

    bool active_ = false;
    char dir_[PATH_MAX] = "";
    char pattern_[64] = "";
    char name_[NAME_MAX + 1] = "";
    // The matching entries as last read, in name order, and the position after name_.
    std::vector<std::string> entries_;
    size_t next_ = 0;
    // The directory as it was when read: which one, its last change, and whether that
    // change was so recent that a further one could carry the same time.
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    timespec changed_{};
    bool recent_ = true;
};

// DOS wildcard match without regard to case: "*" any run of characters, "?" any one
// character, or none at the end of the name.
bool dos_name_matches(std::string_view pattern, std::string_view name);

}  // namespace quillon
