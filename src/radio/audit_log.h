// The shop's audit trail: one JSON object per line for every radio operation, appended to
// the file given by --log (or QUILLON_LOG). Each line goes out in one write(2) on a file
// opened for appending, so several programs can share one log.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "radio/codec/eeprom_image.h"
#include "radio/link/eeprom_link.h"
#include "radio/radio_result.h"

namespace quillon {

// A byte in which the radio did not hold what was written.
struct AuditDifference {
    int address;
    uint8_t expected;
    uint8_t found;
    std::string parameter;  // "RX frequencies [channel 1]"; empty when no row covers it
};

struct AuditEntry {
    // "identify", "program", "upload", "read", "write", "verify", "compare" or
    // "eeprom-byte" (a byte typed on the Eeprom Page).
    std::string operation;
    std::optional<RadioId> radio;              // none before the radio was asked
    std::optional<SerialNumber> serial;        // once read
    std::string file;                          // the data or image file of the job
    std::string file_sha256;                   // the data file's bytes as a job loaded them; empty: none
    bool image_file = false;                   // `file` is an image (a backup put back): no data file's hash
    std::vector<uint8_t> image;                // the content written or read; hashed
    std::string backup;                        // the backup made before writing
    std::string result;                        // in the program's own words
    RadioResult outcome = RadioResult::DONE;   // logged as its exit status
    std::vector<AuditDifference> differences;  // a read-back that did not match

    // How the operation ended, and in what words.
    void end(RadioResult r, std::string_view text) {
        outcome = r;
        result.assign(text);
    }
};

// The data file a command-line job has loaded, hashed, for every line it logs after:
// the digest of its bytes as 64 lower-case hexadecimal digits; empty for none.
void set_audit_data_file_sha256(const std::string& sha256);
void reset_audit_data_file();

// Who ran the program, and where.
struct AuditOrigin {
    std::string user;  // the login name (which sudo and su keep), else the user it runs as
    std::string host;  // the machine's name
};
// This process's, found once.
const AuditOrigin& this_process_origin();

// Where the log goes; empty for no log. The first failure to write it is said once.
void set_audit_log(const std::string& path);
const std::string& audit_log_path();

// The line for the entry (without its newline), at the given time, on the given link, by
// the given user and machine; its "exit_status" is exit_status_of(entry.outcome).
std::string audit_log_line(const AuditEntry& entry, const DateTime& when, const std::string& link,
                           const AuditOrigin& origin = this_process_origin());

// Appends the entry, stamped with the clock's local time and the installed link. A log
// that cannot be written is said once in the message box (or on standard error where
// there is no screen), and the job goes on. Its status is the one the process ends with
// (128+N after an ending signal N), and an operation that a signal stopped before it
// wrote anything says so as its result.
void audit_log_record(const AuditEntry& entry);

// An entry recorded when it goes out of scope, however the operation ends.
struct AuditRecord {
    AuditEntry entry;
    AuditRecord() = default;
    AuditRecord(const AuditRecord&) = delete;
    AuditRecord& operator=(const AuditRecord&) = delete;
    ~AuditRecord() { audit_log_record(entry); }
};

}  // namespace quillon
