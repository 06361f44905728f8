#include "files/data_file.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <variant>

#include "files/replace_file.h"
#include "files/scrambled_file.h"
#include "params/enhanced_table.h"
#include "params/file_codecs.h"
#include "platform/dos_files.h"
#include "screen/windows.h"

namespace quillon {

namespace {

constexpr const char* MSG_FILE_EXISTS = "File already exists - type 'Y' to overwrite old file";
constexpr const char* MSG_CANNOT_CREATE = "Unable to open output file";
constexpr const char* MSG_WRITE_ERROR = "Error writing file";
constexpr const char* MSG_PARAMETER_FAILED = "Error writing parameter #%03d";
constexpr const char* MSG_INCOMPATIBLE = "Data file incompatible with this programmer";
constexpr const char* MSG_UNKNOWN_SKIPPED =
    "Data file contains an unknown parameter (#%03d) which has been ignored";
constexpr const char* MSG_UNKNOWN_FATAL =
    "Data file contains an unknown parameter (#%03d) which cannot be read";
constexpr const char* MSG_CUT_SHORT = "Data file %s is cut short: the values after the cut have not been loaded";
constexpr const char* MSG_NO_RECORDS = "Data file %s holds no data";

void error_box_number(const char* format, int number) {
    char text[96];
    std::snprintf(text, sizeof text, format, number);
    error_box(text);
}

void put_word(DataStream& out, uint16_t word) {
    out.put_byte(static_cast<uint8_t>(word));
    out.put_byte(static_cast<uint8_t>(word >> 8));
}

uint16_t get_word(DataStream& in) {
    const uint8_t lo = in.get_byte();
    return static_cast<uint16_t>(lo | in.get_byte() << 8);
}

class FileCloser {
public:
    explicit FileCloser(std::FILE* f) : f_(f) {}
    ~FileCloser() { std::fclose(f_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    std::FILE* f_;
};

bool file_exists(const char* name) {
    std::FILE* f = dos_open(name, DOS_READ);
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

// Writes one record; false when the file is in error.
bool write_record(const ParamDef& def, ScrambledFile& out) {
    put_word(out, static_cast<uint16_t>(def.type));
    put_word(out, def.param_no);
    if (!out.flush()) return false;
    write_file(def, out);
    return out.flush();
}

// The version word and a record for each parameter of the list that has a file encoding;
// false with the messages shown (after `failing`, which may take the file away) when the
// file went into error.
template <class Failing>
bool write_records(std::FILE* f, uint16_t version, SaveList list, Failing failing) {
    ScrambledFile out(f);
    put_word(out, version);
    for (const ParamDef* def : list) {
        if (def->file == nullptr) continue;
        if (!write_record(*def, out)) {
            failing();
            error_box(MSG_WRITE_ERROR);
            error_box_number(MSG_PARAMETER_FAILED, def->param_no);
            return false;
        }
    }
    return true;
}

// The value bytes that a record of an unknown parameter takes, known by its type alone;
// -1 for the types that cannot be skipped.
int skippable_bytes(uint16_t type) {
    switch (type) {
    case PT_DEC2: case PT_DEC3: case PT_HEX2: case PT_NIBBLE: case PT_FLAG: case PT_CHOICE:
        return 1;
    case PT_DEC4: case PT_DEC5:
        return 2;
    default:
        return -1;
    }
}

// A copy of a row's value, to put back when its record turns out to be cut off: a value is
// loaded whole or not at all.
using ValueCopy = std::variant<std::monostate, NumberValue, FlagValue, ChoiceValue, TextValue, FreqTableValue,
                               ToneTableValue, FlagTableValue, WordListValue, ChoiceTableValue>;

ValueCopy copy_of(const ParamDef& def) {
    return std::visit(
        [](auto v) -> ValueCopy {
            if constexpr (std::is_pointer_v<decltype(v)>)
                return *v;
            else
                return std::monostate{};
        },
        def.value);
}

void put_back(const ParamDef& def, const ValueCopy& copy) {
    std::visit(
        [&](auto v) {
            if constexpr (std::is_pointer_v<decltype(v)>) {
                using V = std::remove_pointer_t<decltype(v)>;
                if (const V* saved = std::get_if<V>(&copy)) *v = *saved;
            }
        },
        def.value);
}

// The file's own name, for a message about it.
const char* file_part(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash != nullptr ? slash + 1 : path;
}

void warning_about(const char* format, const char* path) {
    char text[160];
    std::snprintf(text, sizeof text, format, file_part(path));
    warning_box(text);
}

}  // namespace

int16_t save_data_file(const char* name, uint16_t version, SaveList list) {
    // Written into a device or a pipe the data would go nowhere, with no error to show.
    if (names_special_file(name)) {
        error_box(MSG_WRITE_ERROR);
        return 0;
    }
    if (file_exists(name) && warning_box(MSG_FILE_EXISTS) != 'Y') return 0;

    critical_error_flag() = 0;
    ReplacementFile file(name);
    if (file.stream() == nullptr || critical_error_flag() != 0) {
        file.discard();
        // A link another user planted in a shared directory is said as such.
        if (file.link_refused()) error_box(std::string(MSG_CANNOT_CREATE) + ": " + file.failure());
        else error_box(MSG_CANNOT_CREATE);
        critical_error_flag() = 0;
        return 0;
    }
    // The temporary file goes before the messages wait for their keys; an old file stays
    // as it was.
    if (!write_records(file.stream(), version, list, [&file] { file.discard(); })) return 0;
    if (!file.commit()) {
        error_box(MSG_WRITE_ERROR);
        return 0;
    }
    return -1;
}

int16_t save_data_stream(std::FILE* f, uint16_t version, SaveList list) {
    if (!write_records(f, version, list, [] {})) return 0;
    if (std::fflush(f) != 0 || std::ferror(f) != 0) {
        error_box(MSG_WRITE_ERROR);
        return 0;
    }
    return -1;
}

int16_t load_data_file(const char* name, uint16_t highest_version, SaveList list, LoadExtent* extent) {
    critical_error_flag() = 0;
    std::FILE* f = dos_open(name, DOS_READ);
    if (f == nullptr || critical_error_flag() != 0) {
        if (f != nullptr) std::fclose(f);
        critical_error_flag() = 0;
        return 1;
    }
    FileCloser closer(f);
    return load_data_stream(f, name, highest_version, list, extent);
}

std::optional<uint16_t> data_file_version(std::span<const uint8_t> head) {
    if (head.size() < 2) return std::nullopt;
    return static_cast<uint16_t>((head[0] ^ DATA_SCRAMBLE_BYTE) | (head[1] ^ DATA_SCRAMBLE_BYTE) << 8);
}

int16_t load_data_stream(std::FILE* f, const char* name, uint16_t highest_version, SaveList list, LoadExtent* extent) {
    ScrambledFile in(f);

    // Versions compare as signed words, so 0x8000 and above count as older than any.
    // A file too short for a version word counts as an older one without records.
    int16_t version = static_cast<int16_t>(get_word(in));
    if (in.at_end()) version = 0;
    if (version > static_cast<int16_t>(highest_version)) {
        error_box(MSG_INCOMPATIBLE);
        return 0;
    }

    // Reading stops at the end of the file as always; a record cut off by it, or a file
    // without a single record, is told after the load.
    bool cut = false;
    int records = 0;
    size_t p = 0;
    while (!in.at_end()) {
        const size_t record_start = in.bytes_read();
        const uint16_t type = get_word(in);
        if (in.at_end()) {
            cut = in.bytes_read() > record_start;
            break;
        }
        const uint16_t number = get_word(in);
        if (in.at_end()) {
            cut = true;
            break;
        }

        // A file in list order is read without searching; of two records with one number
        // the second goes to the entry after the first.
        if (p >= list.size() || list[p]->param_no != number || list[p]->file == nullptr)
            p = find_file_entry(list, 0, number);
        if (p < list.size() && list[p]->type == static_cast<int16_t>(type)) {
            const ValueCopy before = copy_of(*list[p]);
            read_file(*list[p], in);
            if (in.at_end()) {
                put_back(*list[p], before);
                cut = true;
                break;
            }
        } else {
            const int skip = skippable_bytes(type);
            char text[96];
            std::snprintf(text, sizeof text, skip < 0 ? MSG_UNKNOWN_FATAL : MSG_UNKNOWN_SKIPPED,
                          int{number});
            if (skip < 0) {
                error_box(text);
                return 0;
            }
            warning_box(text);
            for (int i = 0; i < skip; ++i) in.get_byte();
            if (in.at_end()) {
                cut = true;
                break;
            }
        }
        ++records;
        if (p < list.size()) ++p;
    }

    if (version < static_cast<int16_t>(DATA_VERSION_CURRENT))
        enhanced::message_digit_reflect().flag().value = 0;
    if (cut)
        warning_about(MSG_CUT_SHORT, name);
    else if (records == 0)
        warning_about(MSG_NO_RECORDS, name);
    if (extent != nullptr) *extent = cut ? LoadExtent::CUT_SHORT : records == 0 ? LoadExtent::NO_RECORDS : LoadExtent::WHOLE;
    return -1;
}

}  // namespace quillon
