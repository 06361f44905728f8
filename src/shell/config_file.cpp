#include "shell/config_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

#include "params/texts.h"

namespace quillon {

namespace {

constexpr char SYSTEM_CONFIG[] = "/etc/quillon.conf";

// The options a file may set. The others are a matter of one run: a bus trace for every
// run would fill the disk unnoticed, and the help, the version and the pages ring are
// asked for when wanted.
constexpr const char* CONFIGURABLE[] = {"radio", "lpt1", "lpt2", "lpt3", "drive", "log", "backup-dir", "fast"};
constexpr char CONFIGURABLE_LIST[] = "radio, lpt1, lpt2, lpt3, drive, log, backup-dir, fast";
constexpr const char* RUN_ONLY[] = {"trace", "engineering", "help", "version", "config", "no-config"};

// A file of defaults is a few lines; anything far larger is not one.
constexpr size_t CONFIG_SIZE_MAX = 64 * 1024;

constexpr std::string_view BLANKS = " \t";

// 'name', as the messages name an option or a line. Built by appending: g++ 12 at -O3
// takes a one-character literal put before a string for an overlap (-Wrestrict).
std::string in_quotes(std::string_view s) {
    std::string out(1, '\'');
    out += s;
    out += '\'';
    return out;
}

bool is_one_of(std::string_view name, std::span<const char* const> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// The value of one "name = value" line put into the options; false with what is wrong.
bool apply_line(std::string_view name, std::string_view value, Options& options, std::string& error) {
    if (!is_one_of(name, CONFIGURABLE)) {
        if (is_one_of(name, RUN_ONLY))
            error = in_quotes(name) + " is given on the command line only";
        else
            error = "unknown option " + in_quotes(name) + " (" + CONFIGURABLE_LIST + ")";
        return false;
    }
    // "name = "" " and "name = 'x'" mean the text inside, as a shell would take it.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.empty()) {
        error = in_quotes(name) + " needs a value";
        return false;
    }
    // No shell stands between the file and the program to expand it.
    if (value.front() == '~') {
        error = in_quotes(name) + ": a '~' is not expanded here; give the whole path";
        return false;
    }
    if (name == "fast") {
        if (value == "off") {
            options.fast_page = 0;
            return true;
        }
        if (value == "on") value = "";
        else if (value != "8" && value != "16") {
            error = "'fast': expected on, off, 8 or 16, not " + in_quotes(value);
            return false;
        }
    }
    return apply_long_option(options, name, value, error);
}

void note_origin(Options& options, std::string_view name, std::string origin) {
    for (auto& [option, where] : options.origins) {
        if (option == name) {
            where = std::move(origin);
            return;
        }
    }
    options.origins.emplace_back(std::string(name), std::move(origin));
}

const std::string* origin_of(const Options& options, std::string_view name) {
    for (const auto& [option, where] : options.origins)
        if (option == name) return &where;
    return nullptr;
}

// Takes the configured value of one option where the command line left it unset.
template <class T>
void fill(T& given, const T& configured, const T& unset, std::string_view name, const Options& from, Options& to) {
    if (given != unset || configured == unset) return;
    given = configured;
    if (const std::string* where = origin_of(from, name)) note_origin(to, name, *where);
}

}  // namespace

std::string system_config_file() {
    if (const char* named = std::getenv("QUILLON_SYSTEM_CONFIG")) return named;
    return SYSTEM_CONFIG;
}

std::string user_config_file() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::string(xdg) + "/quillon/config";
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return std::string(home) + "/.config/quillon/config";
    return "";
}

std::vector<std::string> chosen_config_files(const Options& options) {
    if (options.no_config) return {};
    if (options.config) return {*options.config};
    std::vector<std::string> files;
    for (std::string file : {system_config_file(), user_config_file()})
        if (!file.empty()) files.push_back(std::move(file));
    return files;
}

bool read_config_file(const std::string& path, bool must_exist, Options& options, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        if (errno == ENOENT && !must_exist) return true;
        error = path + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) > CONFIG_SIZE_MAX) {
        std::fclose(f);
        error = path + (S_ISREG(st.st_mode) ? ": too large for a configuration file" : ": not a regular file");
        return false;
    }
    std::string text;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && text.size() <= CONFIG_SIZE_MAX) text.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        error = path + ": " + std::strerror(EIO);
        return false;
    }

    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        line = trimmed(line, BLANKS);
        if (line.empty() || line.front() == '#') continue;
        const std::string where = path + ":" + std::to_string(number);
        const size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            error = where + ": expected a line such as 'radio = lpt', not " + in_quotes(line);
            return false;
        }
        const std::string_view name = trimmed(line.substr(0, eq), BLANKS);
        if (!apply_line(name, trimmed(line.substr(eq + 1), BLANKS), options, error)) {
            error = where + ": " + error;
            return false;
        }
        note_origin(options, name, where);
    }
    return true;
}

bool add_configured_defaults(Options& options, std::string& error) {
    Options configured;
    for (const std::string& file : chosen_config_files(options))
        if (!read_config_file(file, options.config.has_value(), configured, error)) return false;

    const std::optional<std::string> unset;
    fill(options.radio, configured.radio, unset, "radio", configured, options);
    for (size_t i = 0; i < options.lpt.size(); ++i)
        fill(options.lpt[i], configured.lpt[i], unset, "lpt" + std::to_string(i + 1), configured, options);
    fill(options.backup_dir, configured.backup_dir, unset, "backup-dir", configured, options);
    // The environment's log stands between the command line and the files.
    if (std::getenv("QUILLON_LOG") == nullptr) fill(options.log, configured.log, unset, "log", configured, options);
    fill(options.fast_page, configured.fast_page, 0, "fast", configured, options);
    // A letter the command line maps again is mapped last, so that it wins.
    configured.drives.insert(configured.drives.end(), options.drives.begin(), options.drives.end());
    options.drives = std::move(configured.drives);
    return true;
}

}  // namespace quillon
