/*
 * Turns an AuditEntry into one JSON line and appends it to the configured log. audit_log_record
 * copies the entry, fills in the stop text, the data file's hash and the exit status, has
 * line_with_status build the text through the put_ helpers, then opens, writes and closes the file
 * for that one line. The log path, the complaint flag and the data file's hash are shared by the
 * whole process and stay in force until they are set again. No failure to open or write reaches
 * the caller; complain tells the user instead.
 */
#include "radio/audit_log.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/errors.h"
#include "platform/link_rule.h"
#include "platform/platform.h"
#include "platform/sha256.h"
#include "platform/stop_signals.h"
#include "platform/version.h"
#include "radio/link/radio_link.h"
#include "screen/windows.h"

namespace quillon {

namespace {

std::string log_path;
bool complained = false;
// Set once by a job and borrowed by later entries that carry no hash of their own, until
// reset_audit_data_file clears it.
std::string data_file_sha256;

// A JSON string. Text that is not UTF-8 (a file name from an old disk) shows its stray
// bytes as U+FFFD rather than making the line unreadable.
void put_string(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            char u[8];
            std::snprintf(u, sizeof u, "\\u%04x", c);
            out += u;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            const int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
            // The length is checked first so that the loop below never reads past the end of a
            // sequence cut off by the end of the text.
            bool valid = len > 0 && i + len <= text.size();
            for (int k = 1; valid && k < len; ++k) valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (valid && len == 3) {
                const auto c1 = static_cast<unsigned char>(text[i + 1]);
                valid = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0);  // overlong, surrogate
            }
            if (valid && len == 4) {
                const auto c1 = static_cast<unsigned char>(text[i + 1]);
                // F0 followed by less than 90 is an overlong form, and F4 followed by 90 or more
                // lies above U+10FFFF, the last code point.
                valid = !(c == 0xF0 && c1 < 0x90) && !(c == 0xF4 && c1 >= 0x90);
            }
            if (valid) {
                out.append(text.substr(i, static_cast<size_t>(len)));
                // Skips the continuation bytes just copied; the loop's own increment steps over
                // the lead byte.
                i += static_cast<size_t>(len - 1);
            } else {
                out += "\\ufffd";
            }
        }
    }
    out += '"';
}

// Starts with a comma, so another field must already stand in the object. The name goes out
// unescaped and must be plain text.
void put_field(std::string& out, const char* name, std::string_view text) {
    out += ",\"";
    out += name;
    out += "\":";
    put_string(out, text);
}

const char* radio_name(RadioId id) {
    switch (id) {
    case RADIO_NOT_FOUND: return "none";
    case RADIO_UNKNOWN: return "unknown";
    case RADIO_HQ520: return "HQ520";
    case RADIO_HQ521: return "HQ521";
    case RADIO_HQ523: return "HQ523";
    }
    return "unknown";
}

void complain(const char* reason) {
    // The flag is set before the message is shown and stays set until set_audit_log is called, so
    // a log that fails on each entry interrupts the user once.
    if (complained) return;
    complained = true;
    char message[400];
    std::snprintf(message, sizeof message, "Cannot write the log %s: %s", log_path.c_str(), reason);
    if (platform().display != nullptr) error_box(message);
    else report_error(message);
}

std::string user_name() {
    // The person who logged in, also when the program runs as root through sudo (which
    // port access may need); else the user it runs as, or that user's number.
    char login[256];
    if (::getlogin_r(login, sizeof login) == 0 && login[0] != '\0') return login;
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r also returns 0 when the user has no entry, and then leaves found null. The name
    // points into buffer, so it has to be copied into the returned string here.
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr)
        return found->pw_name;
    return std::to_string(::getuid());
}

std::string host_name() {
    char name[256] = "";
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    // A name cut to fit may come back without its terminator.
    name[sizeof name - 1] = '\0';
    return name;
}

// An empty text means the value is not known, and null keeps that distinct from a real empty
// string while the key stays in the line.
void put_field_or_null(std::string& out, const char* name, std::string_view text) {
    if (!text.empty()) return put_field(out, name, text);
    out += ",\"";
    out += name;
    out += "\":null";
}

}  // namespace

const AuditOrigin& this_process_origin() {
    static const AuditOrigin origin{user_name(), host_name()};
    return origin;
}

void set_audit_log(const std::string& path) {
    log_path = path;
    // A new path gets its own first complaint.
    complained = false;
}

const std::string& audit_log_path() { return log_path; }

void set_audit_data_file_sha256(const std::string& sha256) { data_file_sha256 = sha256; }
void reset_audit_data_file() { data_file_sha256.clear(); }

namespace {

// Takes the exit status as an argument because its two callers differ: audit_log_line passes the
// status of the outcome alone, audit_log_record the one adjusted for signals.
std::string line_with_status(const AuditEntry& e, const DateTime& when, const std::string& link,
                             const AuditOrigin& origin, int exit_status) {
    char time[40];
    iso8601_text(when, time, sizeof time);
    std::string out = "{\"time\":";
    put_string(out, time);
    put_field(out, "operation", e.operation);
    put_field_or_null(out, "user", origin.user);
    put_field_or_null(out, "host", origin.host);
    put_field(out, "version", PROGRAM_VERSION);
    put_field(out, "link", link);
    out += ",\"radio\":";
    if (e.radio) put_string(out, radio_name(*e.radio));
    else out += "null";
    out += ",\"serial\":";
    if (e.serial) put_string(out, serial_text(*e.serial));
    else out += "null";
    put_field_or_null(out, "file", e.file);
    put_field_or_null(out, "file_sha256", e.file_sha256);
    out += ",\"image_bytes\":" + std::to_string(e.image.size());
    out += ",\"image_sha256\":";
    // An empty input has a valid SHA-256 digest too; null avoids showing that as if content had
    // been read or written.
    if (e.image.empty()) out += "null";
    else put_string(out, sha256_hex(e.image).data());
    put_field_or_null(out, "backup", e.backup);
    // The screens' words without the keys they ask for: nobody answers a log.
    put_field(out, "result", without_key_phrases(e.result));
    out += ",\"exit_status\":" + std::to_string(exit_status);
    out += ",\"differences\":[";
    for (size_t i = 0; i < e.differences.size(); ++i) {
        const AuditDifference& d = e.differences[i];
        char opening[96];
        // Address 26 with 255 expected and 0 found gives "0x01A", "0xFF" and "0x00". The object
        // stays open here for the parameter, and the closing brace follows it.
        std::snprintf(opening, sizeof opening, "%s{\"address\":\"0x%03X\",\"expected\":\"0x%02X\",\"found\":\"0x%02X\"",
                      i == 0 ? "" : ",", d.address, d.expected, d.found);
        out += opening;
        out += ",\"parameter\":";
        if (d.parameter.empty()) out += "null";
        else put_string(out, d.parameter);
        out += '}';
    }
    out += "]}";
    return out;
}

}  // namespace

std::string audit_log_line(const AuditEntry& e, const DateTime& when, const std::string& link,
                           const AuditOrigin& origin) {
    return line_with_status(e, when, link, origin, exit_status_of(e.outcome));
}

void audit_log_record(const AuditEntry& entry) {
    if (log_path.empty()) return;
    // Without a clock the entry is still logged, with a default DateTime.
    const DateTime when = platform().clock != nullptr ? clock().local_time() : DateTime{};
    // The status is the one the process ends with; an operation a signal stopped before
    // it wrote anything says so.
    AuditEntry logged = entry;
    if (const char* stopped = stop_result()) logged.result = stopped;
    // A hash the entry brings itself wins. An image file is left without one, because the stored
    // hash belongs to the data file.
    if (logged.file_sha256.empty() && !logged.image_file) logged.file_sha256 = data_file_sha256;
    const std::string line =
        line_with_status(logged, when, radio_link_name(), this_process_origin(), status_after_signals(exit_status_of(entry.outcome))) + "\n";
    // Not blocking on open: a named pipe nobody reads would hold the program for ever. A
    // link another user planted in a shared directory is not followed.
    PathFailure failure;
    // With O_NONBLOCK, opening a pipe that has no reader fails at once and ends in the complaint
    // below. The flag is cleared after opening so that the write itself may wait.
    const int fd = open_by_rule(log_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_NONBLOCK, 0644, failure);
    if (fd < 0) {
        complain(failure.why.c_str());
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // One write: a line either stands whole in the log or is said to be missing.
    ssize_t n;
    // Repeats only when a signal interrupted the write before any byte went out. A short write is
    // not continued, since another program's line could have landed in between.
    do {
        n = ::write(fd, line.data(), line.size());
    } while (n < 0 && errno == EINTR);
    // Saved now because close may change errno.
    const int e = errno;
    ::close(fd);
    if (n < 0) complain(std::strerror(e));
    else if (static_cast<size_t>(n) != line.size()) complain("the line was cut short (disk full?)");
}

}  // namespace quillon
