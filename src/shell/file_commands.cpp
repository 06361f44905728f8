#include "shell/file_commands.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "files/data_file.h"
#include "params/choice_lists.h"
#include "params/enhanced_table.h"
#include "params/order_code_layout.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/applied_order.h"
#include "planning/field_rules.h"
#include "planning/conversion.h"
#include "planning/synth_planning.h"
#include "planning/synth_tables.h"
#include "planning/package_tests.h"
#include "platform/dos_names.h"
#include "screen/input.h"
#include "screen/windows.h"
#include "shell/page_machine.h"

namespace quillon {

namespace {

constexpr char MSG_NO_FILENAME[] = "Please enter filename first";
constexpr char MSG_DATA_FILE_NOT_FOUND[] = "Data file not found";
constexpr char MSG_STANDARD_LOADED[] =
    "Data loaded from Standard format data file. If data is saved using the same name the "
    "Standard format file will remain on disk";
// What the writer says of a file it cannot create; a file on an unmapped drive is one.
constexpr char MSG_CANNOT_OPEN_OUTPUT[] = "Unable to open output file";

constexpr int FILES_SHOWN = 25;
constexpr int FILE_LIST_ROWS = 5;
constexpr int FILE_NAME_SHOWN = 9;  // DOS names have 8; longer ones must not run into the next column

DosFileSearch stored_files;

const TextValue& filename_text() { return enhanced::filename().text(); }

// The DOS name of the data file: the file name without its trailing spaces, then the
// extension.
void data_file_name(const char* extension, char* out, size_t size) {
    const std::string_view name = filename_text().text();
    size_t len = name.size();
    while (len > 0 && name[len - 1] == ' ') --len;
    std::snprintf(out, size, "%.*s%s", static_cast<int>(len), name.data(), extension);
}

// The DOS name of the data file with the extension, as a path; false when none can be made.
bool named_path(const char* extension, char (&path)[PATH_MAX]) {
    char name[40];
    data_file_name(extension, name, sizeof name);
    return dos_existing_path(name, path);
}

}  // namespace

PageDef list_files_command(PageDef page) {
    cursor_off();
    open_window(WIN_FILES, FRAME_SINGLE, 3, 57, 13, 19, " Stored Files ");
    clear_window(WIN_FILES);
    if (!stored_files.active()) {
        const std::string_view name = filename_text().text();
        char pattern[16];
        if (name[1] == ':')
            std::snprintf(pattern, sizeof pattern, "%c:*.QD?", name[0]);
        else
            std::snprintf(pattern, sizeof pattern, "*.QD?");
        stored_files.find_first(pattern);
    } else {
        stored_files.look_again();  // once a press: the names below come from one reading
    }
    int col = 4;
    int row = 1;
    for (int shown = 0; stored_files.active() && shown < FILES_SHOWN; ++shown) {
        const char* entry = stored_files.name();
        const char* dot = std::strchr(entry, '.');
        int len = dot != nullptr ? static_cast<int>(dot - entry) : static_cast<int>(std::strlen(entry));
        if (len > FILE_NAME_SHOWN) len = FILE_NAME_SHOWN;
        write_at(WIN_FILES, col, row, std::string_view(entry, static_cast<size_t>(len)));
        if (++row == FILE_LIST_ROWS + 1) {
            row = 1;
            col += 10;
        }
        stored_files.find_next();
    }
    cursor_on();
    return page;
}

namespace {

// What LOAD DATA brings in line after a file of either format was read.
int16_t after_current_format(int16_t result) {
    if (result != -1) return result;
    record_applied_order_from_code();
    remember_tone_systems();
    // A data file holds no step per channel: they follow from the frequencies again.
    if (enhanced::reference_frequency().choice().index == REFERENCE_VARIABLE) derive_channel_references();
    enhanced::radio_type().choice().set_index(package_digit() < '6' ? RADIO_TYPE_HQ520 : RADIO_TYPE_HQ523);
    if (IsStandardPackage()) convert_to_standard(1);
    return result;
}

int16_t after_standard_format(int16_t result) {
    if (result != -1) return result;
    warning_box(MSG_STANDARD_LOADED);
    enhanced::order_code().text().assign(standard::order_code().text().text());
    record_applied_order_from_code();
    remember_tone_systems();
    enhanced::hardware_type().choice().set_index(package_digit() - '0');
    convert_to_enhanced();
    selcall_to_enhanced();
    return result;
}

// The Enhanced save list is to carry the Standard set's values. The pages edit most of
// them through the Enhanced fields, so the Standard picture is brought up to date from
// those first; converting back then adds the values edited on the Standard fields.
void before_saving() {
    if (IsStandardPackage()) {
        convert_to_standard(0);
        convert_to_enhanced();
    }
}

}  // namespace

int16_t load_current_format(const char* path, LoadExtent* extent) {
    return after_current_format(load_data_file(path, DATA_VERSION_CURRENT, enhanced_save_list(), extent));
}

int16_t load_standard_format(const char* path, LoadExtent* extent) {
    return after_standard_format(load_data_file(path, DATA_VERSION_STANDARD, standard_save_list(), extent));
}

int16_t load_current_format(std::FILE* f, const char* name, LoadExtent* extent) {
    return after_current_format(load_data_stream(f, name, DATA_VERSION_CURRENT, enhanced_save_list(), extent));
}

int16_t load_standard_format(std::FILE* f, const char* name, LoadExtent* extent) {
    return after_standard_format(load_data_stream(f, name, DATA_VERSION_STANDARD, standard_save_list(), extent));
}

int16_t save_current_format(const char* path) {
    before_saving();
    return save_data_file(path, DATA_VERSION_CURRENT, enhanced_save_list());
}

int16_t save_current_format(std::FILE* f) {
    before_saving();
    return save_data_stream(f, DATA_VERSION_CURRENT, enhanced_save_list());
}

PageDef load_data_command(PageDef page) {
    if (filename_text().text()[0] == ' ') {
        error_box(MSG_NO_FILENAME);
        return page;
    }
    char path[PATH_MAX];
    const int16_t current = named_path(".QDL", path) ? load_current_format(path) : 1;
    if (current == -1) return pop_page();
    if (current == 0) return page;

    const int16_t standard_file = named_path(".QDP", path) ? load_standard_format(path) : 1;
    if (standard_file == -1) return pop_page();
    if (standard_file == 0) return page;
    error_box(MSG_DATA_FILE_NOT_FOUND);
    return page;
}

PageDef save_data_command(PageDef page) {
    if (filename_text().text()[0] == ' ') {
        error_box(MSG_NO_FILENAME);
        return page;
    }
    // Saving under a name that exists in another case replaces that file, as on DOS.
    char path[PATH_MAX];
    if (!named_path(".QDL", path)) {
        error_box(MSG_CANNOT_OPEN_OUTPUT);
        return page;
    }
    if (save_current_format(path) != -1) return page;
    return pop_page();
}

void reset_file_commands() { stored_files.reset(); }

}  // namespace quillon
