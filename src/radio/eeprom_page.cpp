#include "radio/eeprom_page.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/stop_signals.h"
#include "radio/audit_log.h"
#include "radio/link/bus_driver.h"
#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "radio/radio_backup.h"
#include "radio/reach_radio.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/windows.h"

namespace quillon {

namespace {

constinit EepromImage compare_copy{};

constexpr int WINDOW = PAGE_EEPROM;
constexpr int LABEL_COL = 4;
constexpr int FIRST_BYTE_COL = 9;
constexpr int FIRST_ROW = 2;
constexpr int OLD_VALUE_ROW = 18;  // the compare copy's value of the byte under the cursor
constexpr int ROWS = 16;
constexpr int COLS = 16;
constexpr uint8_t COLOUR_CHANGED = COLOUR_ERROR;
constexpr uint8_t COLOUR_OLD_VALUE = COLOUR_FKEYS;

constexpr char PROMPT_TOGGLE_PAGES[] = "Press return to toggle pages";
constexpr char READ_FAILED[] = "Reading from EEPROM failed";

// Where the editing stands: block shown, cursor row and column.
struct Cursor {
    int block = 0;
    int row = 0;
    int col = 0;
    int address() const { return EEPROM_BLOCK_SIZE * block + COLS * row + col; }
    int screen_col() const { return FIRST_BYTE_COL + 3 * col; }
    int screen_row() const { return FIRST_ROW + row; }
};

bool changed(int address) { return eeprom_image()[address] != compare_copy[address]; }

void write_byte(int col, int row, uint8_t value, uint8_t colour) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value);
    set_colour(colour);
    write_at(WINDOW, col, row, text);
    set_colour(COLOUR_TEXT);
}

void draw_dump(int block) {
    cursor_off();
    for (int r = 0; r < ROWS; ++r) {
        char label[8];
        std::snprintf(label, sizeof label, "%03X: ", EEPROM_BLOCK_SIZE * block + COLS * r);
        set_colour(COLOUR_TEXT);
        write_at(WINDOW, LABEL_COL, FIRST_ROW + r, label);
        for (int c = 0; c < COLS; ++c) {
            const int address = EEPROM_BLOCK_SIZE * block + COLS * r + c;
            write_byte(FIRST_BYTE_COL + 3 * c, FIRST_ROW + r, eeprom_image()[address],
                       changed(address) ? COLOUR_CHANGED : COLOUR_TEXT);
        }
    }
    cursor_on();
}

// A single attempt with no wait: the technician sees the byte and can write it again.
// Held as a radio command is: a signal waits for the byte and its audit line.
void write_to_radio(int address, uint8_t value) {
    run_radio_command([&] {
        const uint8_t bytes[3] = {address < EEPROM_BLOCK_SIZE ? EEPROM_BLOCK0 : EEPROM_BLOCK1,
                                  static_cast<uint8_t>(address & 0xFF), value};
        AuditRecord record;
        AuditEntry& audit = record.entry;
        audit.operation = "eeprom-byte";
        char text[200];
        std::snprintf(text, sizeof text, "Byte 0x%03X not written", address);
        audit.end(RadioResult::NO_RADIO, text);
        // A byte that fails is not reported, but another program on the port is.
        std::string refusal;
        if (const RadioResult claimed = claim_port(refusal); claimed != RadioResult::DONE) {
            std::snprintf(text, sizeof text, "Byte 0x%03X not written: %s", address, refusal.c_str());
            audit.end(claimed, text);
        } else if (bus_write(bytes, 3) >= 0) {
            std::snprintf(text, sizeof text, "Byte 0x%03X set to 0x%02X", address, value);
            audit.end(RadioResult::DONE, text);
        } else {
            std::snprintf(text, sizeof text, "Byte 0x%03X set to 0x%02X: not taken by the radio", address, value);
            audit.end(RadioResult::WRITE_FAILED, text);
        }
    });
}

// Reads the radio into the image after keeping what the image held. False when no radio
// answers. Each block is read with the attempts the backup's read gets, and a block 1 that
// answers but still cannot be read fails the compare as a block 0 does: then nothing read
// is shown as the radio's, and image and compare copy stay as they were.
bool compare_with_radio() {
    return run_radio_command([] {
        AuditRecord record;
        AuditEntry& audit = record.entry;
        audit.operation = "compare";
        audit.end(RadioResult::NO_RADIO, "Ended before it finished");
        RadioId unasked;
        if (reach_radio(RadioNeed::PORT, unasked, audit) != RadioResult::DONE) return false;
        RadioContent radio;
        if (!read_radio_content(radio)) {
            audit.end(RadioResult::READ_FAILED, READ_FAILED);
            error_box(READ_FAILED);
            return true;
        }
        EepromImage& image = eeprom_image();
        compare_copy = image;
        std::copy_n(radio.bytes.begin(), radio.size, image.begin());
        audit.serial = serial_of(image);
        audit.image.assign(image.begin(), image.begin() + radio.size);
        audit.end(RadioResult::DONE, "Compared with the radio");
        return true;
    });
}

// Edits the byte under the cursor; returns the key that ended the editing.
int edit_byte(const Cursor& at) {
    EepromImage& image = eeprom_image();
    const int address = at.address();
    edit_position() = 0;
    const bool was_changed = changed(address);
    if (was_changed) write_byte(at.screen_col(), OLD_VALUE_ROW, compare_copy[address], COLOUR_OLD_VALUE);

    char text[3];
    std::snprintf(text, sizeof text, "%02X", image[address]);
    set_colour(was_changed ? COLOUR_CHANGED : COLOUR_TEXT);
    write_at(WINDOW, at.screen_col(), at.screen_row(), text);
    goto_window_pos(WINDOW, at.screen_col(), at.screen_row());
    const int key = edit_line(text, KM_HEX | KM_NAV | KM_DIGIT, "");
    set_colour(COLOUR_TEXT);
    if (was_changed) write_at(WINDOW, at.screen_col(), OLD_VALUE_ROW, "  ");

    const auto value = static_cast<uint8_t>(std::strtoul(text, nullptr, 16));
    if (value != image[address]) {
        image[address] = value;
        write_to_radio(address, value);
        write_byte(at.screen_col(), at.screen_row(), value, COLOUR_CHANGED);
    }
    return key;
}

}  // namespace

const EepromImage& eeprom_compare_copy() { return compare_copy; }

void reset_eeprom_page() { compare_copy.fill(0); }

int edit_eeprom_page(const FieldDef&) {
    Cursor at;
    show_prompt(PROMPT_TOGGLE_PAGES);
    draw_dump(at.block);
    for (;;) {
        const int key = edit_byte(at);
        switch (key) {
        case KEY_LEFT:
        case KEY_BACKTAB:
            if (at.col > 0) --at.col;
            break;
        case KEY_RIGHT:
        case KEY_TAB:
            if (at.col < COLS - 1) ++at.col;
            break;
        case KEY_UP:
            if (at.row > 0) --at.row;
            break;
        case KEY_DOWN:
            if (at.row < ROWS - 1) ++at.row;
            break;
        case KEY_ENTER:
            at.block = 1 - at.block;
            draw_dump(at.block);
            break;
        case KEY_F2:
            if (!compare_with_radio()) return KEY_F2;
            draw_dump(at.block);
            break;
        default:
            return key;
        }
    }
}

}  // namespace quillon
