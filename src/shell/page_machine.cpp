/*
 * Runs one page of fields at a time and turns the function key that ends it into the next page.
 * draw_command_bar records which command each key box shows; run_page moves between fields until a
 * function key or the end of the fields; dispatch_command looks that key up in the recorded boxes
 * and calls the command, which returns the page to go on with. The bar therefore has to be drawn
 * before a key is dispatched. The page rings and the small page stack supply pages to go to.
 */
#include "shell/page_machine.h"

#include <array>
#include <cstring>

#include "fields/field_entry.h"
#include "pages/pages.h"
#include "planning/package_tests.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "screen/windows.h"
#include "shell/commands.h"

namespace quillon {

namespace {

constexpr int PAGE_STACK_SIZE = 5;

// Indexed by box, 0 for F1, and CMD_NONE where the box is closed. The window of a box has the
// number box + 1.
std::array<int16_t, COMMAND_KEYS> shown_commands{};
// Entries below page_stack_depth are in use; the top one is at page_stack_depth - 1.
std::array<PageId, PAGE_STACK_SIZE> page_stack{};
int page_stack_depth = 0;
bool with_engineering_pages = false;

// Centres each label over the ten columns of the box, frame included: six characters start at
// column 2, eight at column 1, the first inside the frame. Longer labels would run into the frame.
void write_labels(int box, const CommandDef& c) {
    write_at(box + 1, (10 - static_cast<int>(std::strlen(c.label1))) / 2, 1, c.label1);
    write_at(box + 1, (10 - static_cast<int>(std::strlen(c.label2))) / 2, 2, c.label2);
}

// A command without an availability check counts as available.
bool unavailable(const CommandDef& c) { return c.available != nullptr && c.available() == 0; }

// Boxes stand side by side, ten columns each: box 2 is titled "f3" and covers columns 21 to 30.
void open_command_box(int box) {
    char title[3] = {'f', static_cast<char>('1' + box), 0};
    open_window(box + 1, FRAME_SINGLE, 10 * box + 1, 10 * box + 10, 21, 24, title);
}

// A page where nothing can be edited would make the runner cycle without reading a key.
bool has_editable_field(const PageDef& page) {
    // An empty field ends the list even before field_count is reached, as it does in run_page.
    for (int i = 0; i < page.field_count && !page.fields[i].empty(); ++i) {
        const FieldDef& f = page.fields[i];
        if (f.edit != nullptr && f.applies()) return true;
    }
    return false;
}

// The result is a field number counted from 1. A key that neither moves nor is a function key
// gives 0, on which run_page ends the page.
int16_t field_for_key(const FieldDef& field, int key) {
    switch (key) {
    case KEY_DOWN:
    case KEY_TAB:
    case KEY_ENTER:
    case KEY_RIGHT:
        return field.next;
    case KEY_BACKTAB:
    case KEY_UP:
    case KEY_LEFT:
        return field.prev;
    default:
        return is_function_key(key) ? static_cast<int16_t>(key) : 0;
    }
}

}  // namespace

int16_t shown_command(int box) { return shown_commands[static_cast<size_t>(box)]; }

// Brings the boxes from what they show to what the page wants, touching just those that differ or
// whose command has become unavailable. The definition is looked up for CMD_NONE as well, so
// command() has to accept that number.
void draw_command_bar(const int16_t* commands) {
    set_colour(COLOUR_FKEYS);
    for (int box = 0; box < COMMAND_KEYS; ++box) {
        const int16_t c = commands[box];
        int16_t& s = shown_commands[static_cast<size_t>(box)];
        const CommandDef& def = command(c);
        if (c != CMD_NONE && s == CMD_NONE) {
            // An unavailable command leaves the box recorded as closed, so a later call can open
            // it once the command is available.
            if (!unavailable(def)) {
                open_command_box(box);
                write_labels(box, def);
                s = c;
            }
        } else if (c != CMD_NONE && s == c) {
            if (unavailable(def)) {
                close_window(box + 1);
                s = CMD_NONE;
            }
        } else if (c != CMD_NONE) {
            if (unavailable(def)) {
                close_window(box + 1);
                s = CMD_NONE;
            } else {
                // The window is already open for another command, so it is cleared and labelled
                // anew instead of being opened twice.
                clear_window(box + 1);
                write_labels(box, def);
                s = c;
            }
        } else if (s != CMD_NONE) {
            close_window(box + 1);
            s = CMD_NONE;
        }
    }
    set_colour(COLOUR_TEXT);
}

// The current field is shared state that outlives the call: a page run again after a command
// resumes at the same field, and page_loop sets it to 1 for a new page.
int run_page(const PageDef& page) {
    if (!has_editable_field(page)) {
        // Nothing to edit here: the command bar still works.
        for (;;) {
            const int key = read_key(KM_NAV, "");
            if (is_function_key(key)) return key;
        }
    }
    int16_t& current = current_field();
    // Fields that cannot be edited are passed over in the direction of the last key. Starting with
    // KEY_RIGHT carries the run forward if the first field is one of them.
    int movement = KEY_RIGHT;
    for (;;) {
        if (current < 1 || current > page.field_count) return 0;
        const FieldDef& f = page.fields[current - 1];
        if (f.empty()) return 0;
        if (f.edit != nullptr && f.applies()) {
            // Reset on entering the field, not inside the loop, so that a refused value keeps the
            // position the check left.
            edit_position() = 0;
            int key;
            for (;;) {
                key = f.edit(f);
                // F8 leaves at once, without the check in leave_field, so a bad value cannot hold
                // the user on the page.
                if (key == KEY_F8) return KEY_F8;
                // A refused value opens the editor again where the check left the position;
                // a function key pressed with it is dropped.
                if (leave_field(f)) break;
            }
            if (key != 0) movement = key;
        }
        if (is_function_key(movement)) return movement;
        const int16_t next = field_for_key(f, movement);
        if (next == 0 || next > page.field_count) return 0;
        current = next;
    }
}

// A result of 0 gives PAGE_END, which stops page_loop. The key is looked up in the boxes as shown,
// not in page.commands, so a command left off the bar is not run. F3 reads box 2, which needs the
// key codes to run on from KEY_F1.
PageDef dispatch_command(int result, const PageDef& page) {
    if (result == 0) return page_def(PAGE_END);
    if (!is_function_key(result)) return page;
    const CommandDef& c = command(shown_commands[static_cast<size_t>(result - KEY_F1)]);
    if (c.operation == nullptr) return page;
    return c.operation(page);
}

// A sixth page is reported and dropped, leaving the five already stored as they were.
void push_page(PageId page) {
    if (page_stack_depth >= PAGE_STACK_SIZE) {
        error_box("* SYSTEM ERROR * Page stack overflow");
        return;
    }
    page_stack[static_cast<size_t>(page_stack_depth++)] = page;
}

PageDef pop_page() {
    if (page_stack_depth == 0) {
        error_box("* SYSTEM ERROR * Page stack underflow");
        // The commands never get here; staying on the Channel Data page keeps the
        // program usable.
        return page_def(PAGE_CHANNEL_DATA);
    }
    return page_def(page_stack[static_cast<size_t>(--page_stack_depth)]);
}

// Without Selcall the ring is Channel Data, Transceiver Options, Advanced Options; with it, the
// three Selcall pages come before Advanced Options. A page outside the ring returns itself. A
// change here needs its mirror in previous_page.
PageDef next_page(PageDef page) {
    const bool selcall = PackageHasSelcall() != 0;
    switch (page.number) {
    case PAGE_CHANNEL_DATA: return page_def(PAGE_TRANSCEIVER_OPTIONS);
    case PAGE_TRANSCEIVER_OPTIONS: return page_def(selcall ? PAGE_SELCALL_SEQUENCES : PAGE_ADVANCED_OPTIONS);
    case PAGE_SELCALL_SEQUENCES: return page_def(PAGE_SELCALL_SYSTEM);
    case PAGE_SELCALL_SYSTEM: return page_def(PAGE_SELCALL_OPTIONS);
    case PAGE_SELCALL_OPTIONS:
        return page_def(with_engineering_pages && selcall ? PAGE_CUSTOM_TONE_SETS : PAGE_ADVANCED_OPTIONS);
    case PAGE_ADVANCED_OPTIONS:
        return page_def(with_engineering_pages ? PAGE_ENGINEERING_DATA : PAGE_CHANNEL_DATA);
    case PAGE_CUSTOM_TONE_SETS: return page_def(PAGE_ADVANCED_OPTIONS);
    case PAGE_ENGINEERING_DATA: return page_def(PAGE_EEPROM);
    case PAGE_EEPROM: return page_def(PAGE_CHANNEL_DATA);
    default: return page;
    }
}

PageDef previous_page(PageDef page) {
    const bool selcall = PackageHasSelcall() != 0;
    switch (page.number) {
    case PAGE_CHANNEL_DATA: return page_def(with_engineering_pages ? PAGE_EEPROM : PAGE_ADVANCED_OPTIONS);
    case PAGE_ADVANCED_OPTIONS:
        // Tested before the engineering flag because Custom Tone Sets joins the ring just for
        // packages with Selcall.
        if (!selcall) return page_def(PAGE_TRANSCEIVER_OPTIONS);
        return page_def(with_engineering_pages ? PAGE_CUSTOM_TONE_SETS : PAGE_SELCALL_OPTIONS);
    case PAGE_SELCALL_OPTIONS: return page_def(PAGE_SELCALL_SYSTEM);
    case PAGE_SELCALL_SYSTEM: return page_def(PAGE_SELCALL_SEQUENCES);
    case PAGE_SELCALL_SEQUENCES: return page_def(PAGE_TRANSCEIVER_OPTIONS);
    case PAGE_TRANSCEIVER_OPTIONS: return page_def(PAGE_CHANNEL_DATA);
    case PAGE_CUSTOM_TONE_SETS: return page_def(PAGE_SELCALL_OPTIONS);
    case PAGE_ENGINEERING_DATA: return page_def(PAGE_ADVANCED_OPTIONS);
    case PAGE_EEPROM: return page_def(PAGE_ENGINEERING_DATA);
    default: return page;
    }
}

void set_engineering_pages(bool on) { with_engineering_pages = on; }
bool engineering_pages() { return with_engineering_pages; }

// Forgets the boxes without closing their windows, and leaves the engineering setting as it was.
void reset_page_machine() {
    shown_commands.fill(CMD_NONE);
    page_stack.fill(PAGE_END);
    page_stack_depth = 0;
}

}  // namespace quillon
