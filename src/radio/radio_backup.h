// A raw copy of what a radio holds, taken before anything is written to it, so that what
// a technician had in a radio is never lost: read from the radio, saved as a new file
// "radio-SERIAL-YYYYMMDD-HHMMSS.bin" in the backup directory (the current one unless
// --backup-dir names another).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/clock.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/eeprom_link.h"

namespace quillon {

struct RadioContent {
    std::array<uint8_t, EEPROM_IMAGE_SIZE> bytes{};
    int size = 0;  // 256, or 512 when the radio answers at block 1
    bool has_block1() const { return size == EEPROM_IMAGE_SIZE; }
};

// Reads block 0 and then block 1 where the radio has it, each with the attempts a byte
// write gets. A block 1 that acknowledges at all, or that block1_found says an earlier
// look found, is there: a read of it that still fails is a failed read, never a radio
// without it. False when block 0 or block 1 cannot be read; size is then 0. The bytes
// count as the phase given, for a progress.
bool read_radio_content(RadioContent& content, bool block1_found = false, TransferPhase phase = PHASE_READ);

// "radio-SERIAL-YYYYMMDD-HHMMSS.bin", SERIAL the hexadecimal digits of bytes 0 to 3.
void backup_file_name(const RadioContent& content, const DateTime& when, char* out, size_t size);

// Writes the content as a new file; an existing file is never replaced. A file of that
// name that already holds the same bytes counts as written. False on any failure, and
// then no file of that name is left behind by this call.
bool save_radio_backup(const RadioContent& content, const char* name);

// Where backups go: the directory, created (with its parents) when missing; empty for
// the current directory. False with a one-line reason when it cannot be made.
bool set_backup_directory(const std::string& dir, char* error, size_t size);
const std::string& backup_directory();

// Reads the radio (as read_radio_content) and saves the backup, named by the clock's local
// time, in the backup directory; `path` receives the file's path (its name alone in the
// current directory). A name another backup holds with other bytes gets "-2" (and so on)
// before ".bin". False when either fails; content.size is 0 when the read failed.
bool back_up_radio(RadioContent& content, std::string& path, bool block1_found = false);

// A backup found in the backup directory.
struct FoundBackup {
    std::string path;  // as back_up_radio names it
    RadioContent content;
};

// The newest backup in the backup directory of the radio with this serial number whose
// content `takes` accepts: by the time in its name, and of two in one second the later
// number. Only regular files of 256 or 512 bytes that begin with the serial number count.
// False when there is none, and always for a serial number of a blank or zeroed EEPROM
// (FFFFFFFF, 00000000), which names no one radio.
bool newest_backup_of(const SerialNumber& serial, const std::function<bool(const RadioContent&)>& takes,
                      FoundBackup& found);

}  // namespace quillon
