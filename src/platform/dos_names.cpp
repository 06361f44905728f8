#include "platform/dos_names.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace quillon {

namespace {

std::array<std::string, 26> drive_dirs;

// A directory whose last change is this close to the time it was read may change again
// without its time moving, on a file system that keeps whole seconds or coarser (two
// seconds on FAT). One with finer times stamps with the kernel's coarse clock: a change
// after a read that clock placed later than the last change carries a later time.
constexpr time_t SAME_TIME_SECONDS = 3;

bool before(const timespec& a, const timespec& b) {
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char dos_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_letter(char c) { return dos_upper(c) >= 'A' && dos_upper(c) <= 'Z'; }
bool is_separator(char c) { return c == '\\' || c == '/'; }

bool path_exists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0;
}

bool is_normal_file(const char* dir, const char* name) {
    char path[PATH_MAX];
    if (std::snprintf(path, sizeof path, "%s/%s", dir, name) >= static_cast<int>(sizeof path)) return false;
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Name order: without regard to case, then by the bytes, so that the order is total.
int compare_names(const char* a, const char* b) {
    const int c = strcasecmp(a, b);
    return c != 0 ? c : std::strcmp(a, b);
}

// The first eight characters of a name as strcasecmp compares them, in one number: most
// names of a large directory differ in those, and numbers compare fast.
uint64_t folded_prefix(const std::string& name) {
    uint64_t prefix = 0;
    for (size_t i = 0; i < 8; ++i) {
        const unsigned c = i < name.size() ? static_cast<unsigned>(std::tolower(static_cast<unsigned char>(name[i]))) : 0;
        prefix = prefix << 8 | (c & 0xFF);
    }
    return prefix;
}

// Puts names in name order (compare_names).
void sort_names(std::vector<std::string>& names) {
    struct Keyed {
        uint64_t prefix;
        uint32_t index;
    };
    std::vector<Keyed> order(names.size());
    for (size_t i = 0; i < names.size(); ++i) order[i] = {folded_prefix(names[i]), static_cast<uint32_t>(i)};
    std::sort(order.begin(), order.end(), [&names](const Keyed& a, const Keyed& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        return compare_names(names[a.index].c_str(), names[b.index].c_str()) < 0;
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const Keyed& k : order) sorted.push_back(std::move(names[k.index]));
    names = std::move(sorted);
}

// Appends text to the path held in out[0..len); false when it does not fit.
bool append(std::span<char> out, size_t& len, std::string_view text) {
    if (len + text.size() >= out.size()) return false;
    std::memcpy(out.data() + len, text.data(), text.size());
    len += text.size();
    out[len] = '\0';
    return true;
}

// The first entry of the directory (in name order) whose name equals `name` without
// regard to case; false when there is none.
bool find_in_any_case(const char* dir, std::string_view name, std::span<char> found) {
    DIR* d = opendir(*dir != '\0' ? dir : ".");
    if (d == nullptr) return false;
    bool any = false;
    while (const dirent* e = readdir(d)) {
        if (std::strlen(e->d_name) != name.size() || strncasecmp(e->d_name, name.data(), name.size()) != 0) continue;
        if (std::strlen(e->d_name) >= found.size()) continue;
        if (!any || compare_names(e->d_name, found.data()) < 0) {
            std::strcpy(found.data(), e->d_name);
            any = true;
        }
    }
    closedir(d);
    return any;
}

}  // namespace

bool map_drive(char letter, std::string_view dir) {
    if (!is_letter(letter)) return false;
    drive_dirs[static_cast<size_t>(dos_upper(letter) - 'A')] = std::string(dir);
    return true;
}

void clear_drive_map() {
    for (std::string& d : drive_dirs) d.clear();
}

bool dos_path(const char* name, std::span<char> path) {
    size_t len = 0;
    if (path.empty()) return false;
    path[0] = '\0';
    const char* rest = name;
    if (is_letter(name[0]) && name[1] == ':') {
        const std::string& dir = drive_dirs[static_cast<size_t>(dos_upper(name[0]) - 'A')];
        if (dir.empty()) return false;
        // "X:NAME" and "X:\NAME" both name NAME in the drive's directory.
        rest = name + 2;
        while (is_separator(*rest)) ++rest;
        if (!append(path, len, dir)) return false;
        if (dir.back() != '/' && !append(path, len, "/")) return false;
    }
    for (const char* p = rest; *p != '\0'; ++p)
        if (!append(path, len, std::string_view(*p == '\\' ? "/" : p, 1))) return false;
    return true;
}

bool dos_existing_path(const char* name, std::span<char> path) {
    if (!dos_path(name, path)) return false;
    if (path_exists(path.data())) return true;

    // Walk the path part by part, taking each part as it stands when it exists and
    // otherwise the entry of its directory that differs only in case.
    char named[PATH_MAX];
    if (std::strlen(path.data()) >= sizeof named) return true;
    std::strcpy(named, path.data());
    size_t len = 0;
    path[0] = '\0';
    const char* p = named;
    if (*p == '/') {
        append(path, len, "/");
        while (*p == '/') ++p;
    }
    bool matching = true;
    while (*p != '\0') {
        const char* end = std::strchr(p, '/');
        const std::string_view part(p, end != nullptr ? static_cast<size_t>(end - p) : std::strlen(p));
        const size_t dir_len = len;
        if (len > 0 && path[len - 1] != '/' && !append(path, len, "/")) return false;
        if (!append(path, len, part)) return false;
        if (matching && !path_exists(path.data())) {
            char dir[PATH_MAX];
            if (dir_len >= sizeof dir) return false;
            std::memcpy(dir, path.data(), dir_len);
            dir[dir_len] = '\0';
            char found[NAME_MAX + 1];
            if (find_in_any_case(dir, part, found)) {
                len -= part.size();
                path[len] = '\0';
                if (!append(path, len, found)) return false;
            } else {
                matching = false;  // nothing below a missing directory can exist
            }
        }
        p += part.size();
        while (*p == '/') ++p;
    }
    return true;
}

bool dos_name_matches(std::string_view pattern, std::string_view name) {
    size_t p = 0;
    size_t n = 0;
    size_t star = std::string_view::npos;
    size_t star_n = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_n = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_n;
        } else {
            return false;
        }
    }
    // What is left of the pattern may match nothing only if it is wildcards.
    for (; p < pattern.size(); ++p)
        if (pattern[p] != '*' && pattern[p] != '?') return false;
    return true;
}

bool DosFileSearch::find_first(const char* pattern) {
    reset();
    // Split "[X:][DIR\]PATTERN" into the directory to search and the name pattern.
    const char* base = pattern;
    if (is_letter(pattern[0]) && pattern[1] == ':') base = pattern + 2;
    for (const char* p = base; *p != '\0'; ++p)
        if (is_separator(*p)) base = p + 1;
    if (std::strlen(base) >= sizeof pattern_) return false;
    std::strcpy(pattern_, base);

    char dos_dir[PATH_MAX];
    const size_t dir_len = static_cast<size_t>(base - pattern);
    if (dir_len >= sizeof dos_dir) return false;
    std::memcpy(dos_dir, pattern, dir_len);
    dos_dir[dir_len] = '\0';
    if (dir_len == 0) {
        std::strcpy(dir_, ".");
    } else if (!dos_existing_path(dos_dir, dir_)) {
        return false;  // an unmapped drive holds no files
    } else if (dir_[0] == '\0') {
        std::strcpy(dir_, ".");
    }
    name_[0] = '\0';
    active_ = true;
    read_directory();
    return step();
}

bool DosFileSearch::find_next() {
    if (!active_) return false;
    return step();
}

void DosFileSearch::look_again() {
    if (!active_ || !directory_changed()) return;
    read_directory();
    next_ = static_cast<size_t>(
        std::upper_bound(entries_.begin(), entries_.end(), name_,
                         [](const char* found, const std::string& e) { return compare_names(found, e.c_str()) < 0; }) -
        entries_.begin());
}

bool DosFileSearch::step() {
    // An entry read as a file may have gone since, or be a link that no longer leads to one.
    while (next_ < entries_.size()) {
        const std::string& entry = entries_[next_++];
        if (is_normal_file(dir_, entry.c_str())) {
            std::strcpy(name_, entry.c_str());
            return true;
        }
    }
    active_ = false;
    entries_ = {};  // a search over holds no list
    return false;
}

void DosFileSearch::read_directory() {
    entries_.clear();
    next_ = 0;
    recent_ = true;
    dev_ = 0;
    ino_ = 0;
    // The clock the kernel stamps changes with, read before the directory is.
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    struct stat st;
    DIR* d = stat(dir_, &st) == 0 ? opendir(dir_) : nullptr;
    if (d == nullptr) return;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    changed_ = st.st_mtim;
    recent_ = st.st_mtim.tv_nsec == 0 ? !(st.st_mtim.tv_sec + SAME_TIME_SECONDS < now.tv_sec)
                                      : !before(st.st_mtim, now);
    while (const dirent* e = readdir(d)) {
        const char* n = e->d_name;
        if (n[0] == '.' || !dos_name_matches(pattern_, n)) continue;  // dot files are hidden
        // Only what cannot be a normal file is left out here; the rest is looked at when found.
        if (e->d_type != DT_REG && e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) continue;
        entries_.emplace_back(n);
    }
    closedir(d);
    sort_names(entries_);
}

bool DosFileSearch::directory_changed() const {
    if (recent_) return true;
    struct stat st;
    return stat(dir_, &st) != 0 || st.st_dev != dev_ || st.st_ino != ino_ || st.st_mtim.tv_sec != changed_.tv_sec ||
           st.st_mtim.tv_nsec != changed_.tv_nsec;
}

void DosFileSearch::reset() {
    active_ = false;
    dir_[0] = '\0';
    pattern_[0] = '\0';
    name_[0] = '\0';
    entries_.clear();
    next_ = 0;
    recent_ = true;
}

}  // namespace quillon
