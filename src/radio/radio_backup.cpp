/*
 * Copies a radio's EEPROM into a file named by serial number and time, and finds the newest such
 * file again. back_up_radio reads the radio, makes the name from the bytes read and tries numbered
 * names until save_backup creates a file or fails. newest_backup_of goes the other way: it picks
 * names by pattern, sorts them newest first and opens them until one passes. The two share
 * backup_dir and the name format, so a change to backup_file_name has to be matched in
 * backup_stamp.
 */
#include "radio/radio_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/link_rule.h"
#include "platform/platform.h"
#include "radio/link/eeprom_link.h"

namespace quillon {

namespace {

// Empty means the current directory. The path is kept as given, so a relative one is resolved
// afresh at each use.
std::string backup_dir;

// The directory backups go into ("" for the current one), made with its parents where
// missing and walked as the kernel's rule for links in shared directories walks it; -1
// with the failure said.
int open_backup_directory(const std::string& dir, PathFailure& failure) {
    return open_directory(dir.empty() ? "." : dir.c_str(), true, failure);
}

// A write may take only part of the bytes: if 300 of 512 go, the next turn offers the other 212.
// An interrupted call is repeated, and a return of 0 counts as failure, since retrying it could
// loop for ever.
bool write_all(int fd, const uint8_t* bytes, size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

// True when the file holds exactly these bytes.
bool holds(int dir, const char* name, const uint8_t* bytes, size_t count) {
    const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // One byte more than an image, so that a longer file shows itself: one of 600 bytes stops at
    // 513, which matches no image size.
    uint8_t file[EEPROM_IMAGE_SIZE + 1];
    size_t got = 0;
    for (;;) {
        const ssize_t n = ::read(fd, file + got, sizeof file - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
        if (got == sizeof file) break;
    }
    ::close(fd);
    return got == count && std::memcmp(file, bytes, count) == 0;
}

}  // namespace

bool read_radio_content(RadioContent& content, bool block1_found, TransferPhase phase) {
    // Cleared first, so that each failing return leaves a size of 0 even when block 0's bytes have
    // already arrived.
    content.size = 0;
    begin_transfer_phase(phase, EEPROM_IMAGE_SIZE);
    if (eeprom_read_block(content.bytes.data(), EEPROM_BLOCK0) != BlockRead::READ) return false;
    switch (eeprom_read_block(content.bytes.data() + EEPROM_BLOCK_SIZE, EEPROM_BLOCK1)) {
    case BlockRead::READ:
        content.size = EEPROM_IMAGE_SIZE;
        return true;
    case BlockRead::ABSENT:
        if (block1_found) return false;
        content.size = EEPROM_BLOCK_SIZE;
        // The phase was announced with the size of both blocks, so the half that will not come is
        // accounted for here.
        report_no_transfer(EEPROM_BLOCK_SIZE, TRANSFER_READ);
        return true;
    case BlockRead::FAILED:
        break;
    }
    return false;
}

// The zero-padded fields have a fixed width, which lets backup_stamp read them by position and
// makes text order time order: 5 March 1996, 07:08:09 gives 19960305-070809.
void backup_file_name(const RadioContent& content, const DateTime& when, char* out, size_t size) {
    std::snprintf(out, size, "radio-%s-%04d%02d%02d-%02d%02d%02d.bin", serial_text(serial_of(content.bytes)).c_str(),
                  when.year, when.month, when.day, when.hour, when.minute, when.second);
}

namespace {

// WRITTEN also covers a file already there with the same bytes. TAKEN is the one result that makes
// back_up_radio try another name.
enum class Saved { WRITTEN, TAKEN, FAILED };

// TAKEN: a file of that name holds other bytes.
Saved save_backup(int dir, const RadioContent& content, const char* name) {
    const auto count = static_cast<size_t>(content.size);
    // A size of 0 is what a failed read leaves, and it must not become an empty file that looks
    // like a backup.
    if (count == 0) return Saved::FAILED;
    // O_EXCL makes the check and the creation one step, so two processes cannot both take the name
    // and an existing file is never truncated.
    const int fd = ::openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno != EEXIST) return Saved::FAILED;
        return holds(dir, name, content.bytes.data(), count) ? Saved::WRITTEN : Saved::TAKEN;
    }
    bool ok = write_all(fd, content.bytes.data(), count);
    // The call stands before "&& ok" here and in the next line, so that the file is still closed
    // after a failed write, and an error reported only at fsync or close counts as well.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlinkat(dir, name, 0);  // ours: created by the open above
    return ok ? Saved::WRITTEN : Saved::FAILED;
}

}  // namespace

// Tries the one name given: TAKEN is a failure here, with no numbered name to fall back on.
bool save_radio_backup(const RadioContent& content, const char* name) {
    FilePlace place;
    PathFailure failure;
    return find_file_place(name, place, failure) && save_backup(place.dir(), content, place.name()) == Saved::WRITTEN;
}

bool set_backup_directory(const std::string& dir, char* error, size_t size) {
    PathFailure failure;
    // An empty name opens nothing, and 0 merely stands for success. That is why the close below is
    // guarded: it would otherwise close standard input.
    const int fd = dir.empty() ? 0 : open_backup_directory(dir, failure);
    if (fd < 0) {
        std::snprintf(error, size, "--backup-dir: cannot %s the directory %s: %s", failure.link_refused ? "use" : "make",
                      dir.c_str(), failure.why.c_str());
        return false;
    }
    if (!dir.empty()) ::close(fd);
    // Set only once the directory has been opened, so a failure leaves the earlier setting in
    // force.
    backup_dir = dir;
    return true;
}

const std::string& backup_directory() { return backup_dir; }

bool back_up_radio(RadioContent& content, std::string& path, bool block1_found) {
    path.clear();
    // The read comes first because the file name needs the serial number from its bytes.
    if (!read_radio_content(content, block1_found, PHASE_BACKUP)) return false;
    char name[64];
    backup_file_name(content, clock().local_time(), name, sizeof name);
    const std::string base =
        (backup_dir.empty() ? std::string(name) : backup_dir + (backup_dir.back() == '/' ? "" : "/") + name);
    // The directory may have gone since the start (a removable disk, a clean-up), or a
    // link been put in its place.
    PathFailure failure;
    // The tries below all go through this one descriptor, so they land in the same directory even
    // if its path is changed meanwhile; the path text is only for the caller.
    const int dir = open_backup_directory(backup_dir, failure);
    if (dir < 0) return false;
    // Two backups of one serial number in one second (two benches on one directory, jobs
    // on a clock that does not sleep) both stand: the later takes the next free number.
    const std::string stem = std::string(name).substr(0, std::strlen(name) - 4);  // less ".bin"
    // What precedes the bare name: "backups/" for a directory "backups", nothing for the current
    // one.
    const std::string prefix = base.substr(0, base.size() - std::strlen(name));
    Saved saved = Saved::TAKEN;
    // Tries the plain name, then "-2" to "-99". A failure ends the loop at once, and if all 99 are
    // taken the result stays TAKEN and the function returns false.
    for (int n = 1; n <= 99 && saved == Saved::TAKEN; ++n) {
        const std::string file = n == 1 ? std::string(name) : stem + "-" + std::to_string(n) + ".bin";
        path = prefix + file;
        saved = save_backup(dir, content, file.c_str());
    }
    ::close(dir);
    return saved == Saved::WRITTEN;
}

namespace {

// The time and number in a backup's name after "radio-SERIAL-", ordered as they sort:
// "19960101-000000.bin" and "19960101-000000-2.bin"; false for any other name.
bool backup_stamp(const std::string& rest, std::string& stamp, int& number) {
    constexpr size_t STAMP = 15;  // YYYYMMDD-HHMMSS
    // The length test protects what follows: a shorter text would make size() - 4 wrap round or
    // the digit loop run past its end.
    if (rest.size() < STAMP + 4 || rest.compare(rest.size() - 4, 4, ".bin") != 0) return false;
    for (size_t i = 0; i < STAMP; ++i)
        if (i == 8 ? rest[i] != '-' : rest[i] < '0' || rest[i] > '9') return false;
    stamp = rest.substr(0, STAMP);
    // For "19960101-000000-2.bin", 22 characters, the tail is the 3 left after 15 and 4, less
    // nothing else: the dash and number that follow the stamp.
    const std::string tail = rest.substr(STAMP, rest.size() - 4 - STAMP);
    number = 1;
    if (tail.empty()) return true;
    // One or two digits after the dash, matching the limit of 99 in back_up_radio; 0 and 1 are
    // turned down at the end, as numbering starts at 2.
    if (tail.size() < 2 || tail.size() > 3 || tail[0] != '-') return false;
    number = 0;
    for (size_t i = 1; i < tail.size(); ++i) {
        if (tail[i] < '0' || tail[i] > '9') return false;
        number = number * 10 + (tail[i] - '0');
    }
    return number >= 2;
}

// A backup file's content: a regular file (no link followed, no pipe waited on) of 256 or
// 512 bytes.
bool read_backup(const std::string& path, RadioContent& content) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    // The size test also bounds the loop below, which reads straight into an array of 512 bytes.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
              (st.st_size == EEPROM_BLOCK_SIZE || st.st_size == EEPROM_IMAGE_SIZE);
    size_t got = 0;
    const auto want = static_cast<size_t>(st.st_size);
    while (ok && got < want) {
        const ssize_t n = ::read(fd, content.bytes.data() + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        // The end of the file before the expected size, as when it shrinks after fstat, is a
        // failure too.
        if (n <= 0) ok = false;
        else got += static_cast<size_t>(n);
    }
    ::close(fd);
    content.size = ok ? static_cast<int>(want) : 0;
    return ok;
}

}  // namespace

bool newest_backup_of(const SerialNumber& serial, const std::function<bool(const RadioContent&)>& takes,
                      FoundBackup& found) {
    const bool blank = std::all_of(serial.begin(), serial.end(), [](uint8_t b) { return b == 0xFF; });
    const bool zeroed = std::all_of(serial.begin(), serial.end(), [](uint8_t b) { return b == 0x00; });
    if (blank || zeroed) return false;
    const std::string prefix = "radio-" + serial_text(serial) + "-";
    const std::string dir = backup_dir.empty() ? std::string(".") : backup_dir;
    struct Candidate {
        std::string stamp;
        int number;
        std::string name;
    };
    std::vector<Candidate> candidates;
    // A directory that cannot be opened leaves the list empty, and the search ends in false.
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            Candidate c{{}, 0, name};
            if (name.starts_with(prefix) && backup_stamp(name.substr(prefix.size()), c.stamp, c.number))
                candidates.push_back(std::move(c));
        }
        ::closedir(d);
    }
    // The stamps compare as text, but the number as an integer, so that "-10" ranks as newer than
    // "-9".
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.number > b.number;
    });
    for (const Candidate& c : candidates) {
        const std::string path =
            backup_dir.empty() ? c.name : backup_dir + (backup_dir.back() == '/' ? "" : "/") + c.name;
        RadioContent content;
        // The name alone is not believed: the serial number inside must match as well. The
        // caller's test comes last and sees only readable content of the right radio; a rejection
        // moves on to the next older file.
        if (!read_backup(path, content) || serial_of(content.bytes) != serial || !takes(content)) continue;
        found = {path, content};
        return true;
    }
    return false;
}

}  // namespace quillon
