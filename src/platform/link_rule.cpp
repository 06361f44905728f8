#include "platform/link_rule.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace quillon {

namespace {

constexpr int LINKS_MAX = 40;  // as the kernel: more is a loop

// The parts of a path, last first, so that the next one to walk is at the back and a
// link's target can be put in front of what is left.
void push_parts(std::vector<std::string>& todo, std::string_view path) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at < path.size()) {
        const size_t slash = path.find('/', at);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        if (end > at) parts.emplace_back(path.substr(at, end - at));
        at = end + 1;
    }
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) todo.push_back(std::move(*it));
}

std::string joined(const std::string& dir, const std::string& part) {
    if (dir.empty()) return part;
    return dir.back() == '/' ? dir + part : dir + "/" + part;
}

int open_root(bool absolute) { return ::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC); }

// The rule: in a sticky, world-writable directory only this user's links and those of the
// directory's owner are followed.
bool may_follow(const struct stat& dir, const struct stat& link) {
    const bool shared = (dir.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == dir.st_uid;
}

// Walks path. With want_last it stops before the last part and gives its name in `last`;
// otherwise the whole path is a directory to open (a missing one as `missing` says).
// Returns the directory reached, or -1 with errno and why.
int walk(const char* path, bool want_last, MissingDirectory missing, std::string& last, PathFailure& failure) {
    failure = PathFailure{};
    std::string& why = failure.why;
    auto failed = [&](int dir, int error) {
        if (dir >= 0) ::close(dir);
        if (why.empty()) why = std::strerror(error);
        errno = error;
        return -1;
    };
    if (path == nullptr || *path == '\0') return failed(-1, ENOENT);
    std::vector<std::string> todo;
    push_parts(todo, path);
    int dir = open_root(path[0] == '/');
    if (dir < 0) return failed(-1, errno);
    std::string shown = path[0] == '/' ? "/" : "";  // where the walk is, for messages
    int links = 0;
    while (!todo.empty()) {
        std::string part = std::move(todo.back());
        todo.pop_back();
        const bool is_last = todo.empty();
        if (part == "." || part == "..") {
            if (part == "..") {
                const int up = ::openat(dir, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
                if (up < 0) return failed(dir, errno);
                ::close(dir);
                dir = up;
                shown = joined(shown, part);
            }
            continue;
        }
        struct stat st {};
        if (::fstatat(dir, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            const int error = errno;
            if (is_last && want_last) {  // a file yet to be made, or one the caller's open reports on
                last = std::move(part);
                return dir;
            }
            if (error != ENOENT || missing == MissingDirectory::REFUSE) return failed(dir, error);
            if (missing == MissingDirectory::PROBE) {
                // What mkdir here would need: to write into the directory and pass through it.
                if (::faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) != 0) return failed(dir, errno);
                return dir;
            }
            if (::mkdirat(dir, part.c_str(), 0777) != 0 && errno != EEXIST) return failed(dir, errno);
            todo.push_back(std::move(part));  // looked at again: made, or made by another meanwhile
            continue;
        }
        if (S_ISLNK(st.st_mode)) {
            if (++links > LINKS_MAX) return failed(dir, ELOOP);
            struct stat here {};
            if (::fstat(dir, &here) != 0) return failed(dir, errno);
            if (!may_follow(here, st)) {
                char text[64];
                std::snprintf(text, sizeof text, " (uid %u)", static_cast<unsigned>(st.st_uid));
                why = "not following the symbolic link " + joined(shown, part) + ": it belongs to another user" + text +
                      " and lies in the sticky directory " + (shown.empty() ? std::string(".") : shown);
                failure.link_refused = true;
                return failed(dir, EACCES);
            }
            char target[PATH_MAX];
            const ssize_t n = ::readlinkat(dir, part.c_str(), target, sizeof target);
            if (n < 0) return failed(dir, errno);
            if (n == 0 || static_cast<size_t>(n) >= sizeof target) return failed(dir, n == 0 ? ENOENT : ENAMETOOLONG);
            const std::string_view to(target, static_cast<size_t>(n));
            push_parts(todo, to);
            if (to[0] == '/') {
                const int root = open_root(true);
                if (root < 0) return failed(dir, errno);
                ::close(dir);
                dir = root;
                shown = '/';  // a char: g++ 12.2 takes a one-character literal for an overlap (-Wrestrict)
            }
            if (todo.empty() && want_last) {  // a link to "/": the place is the directory itself
                last = '.';
                return dir;
            }
            continue;
        }
        if (is_last && want_last) {
            last = std::move(part);
            return dir;
        }
        if (!S_ISDIR(st.st_mode)) return failed(dir, ENOTDIR);
        // O_NOFOLLOW: a link swapped in after the look above is not taken.
        const int next = ::openat(dir, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) return failed(dir, errno);
        ::close(dir);
        dir = next;
        shown = joined(shown, part);
    }
    if (want_last) last = '.';
    return dir;
}

}  // namespace

FilePlace::~FilePlace() {
    if (dir_ >= 0) ::close(dir_);
}

FilePlace::FilePlace(FilePlace&& other) noexcept : dir_(std::exchange(other.dir_, -1)) {
    std::memcpy(name_, other.name_, sizeof name_);
}

FilePlace& FilePlace::operator=(FilePlace&& other) noexcept {
    if (this != &other) {
        if (dir_ >= 0) ::close(dir_);
        dir_ = std::exchange(other.dir_, -1);
        std::memcpy(name_, other.name_, sizeof name_);
    }
    return *this;
}

bool find_file_place(const char* path, FilePlace& place, PathFailure& failure) {
    std::string last;
    const int dir = walk(path, true, MissingDirectory::REFUSE, last, failure);
    if (dir < 0) return false;
    if (last.size() >= sizeof place.name_) {
        ::close(dir);
        failure.why = std::strerror(ENAMETOOLONG);
        errno = ENAMETOOLONG;
        return false;
    }
    place = FilePlace{};
    place.dir_ = dir;
    std::memcpy(place.name_, last.c_str(), last.size() + 1);
    return true;
}

int open_directory(const char* path, MissingDirectory missing, PathFailure& failure) {
    std::string unused;
    return walk(path, false, missing, unused, failure);
}

int open_by_rule(const char* path, int flags, int mode, PathFailure& failure) {
    FilePlace place;
    if (!find_file_place(path, place, failure)) return -1;
    const int fd = ::openat(place.dir(), place.name(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) failure.why = std::strerror(errno);
    return fd;
}

}  // namespace quillon
