/*
 * Links function keys to operations by command number. commands_of_page picks the list of numbers
 * for a page, and command turns a number into its table entry. An operation takes a page and
 * returns the page to go on with, which is the same one when nothing changes. The File Page is
 * entered by pushing the page left behind, so that leaving it can pop back.
 */
#include "shell/commands.h"

#include "pages/pages.h"
#include "platform/stop_signals.h"
#include "print/print_data.h"
#include "radio/program_radio.h"
#include "radio/upload_radio.h"
#include "screen/input.h"
#include "screen/windows.h"
#include "shell/change_type_command.h"
#include "shell/file_commands.h"
#include "shell/page_machine.h"

namespace quillon {

namespace {

// A radio command runs whole: Ctrl-C and the signals that end the program wait for it,
// or stop it before it writes anything.
template <PageDef (*Operation)(PageDef)>
PageDef radio_command(PageDef page) {
    // Operation is a template argument so that each instance is a plain function, which fits the
    // pointer in CommandDef; a capturing lambda would not.
    return run_radio_command([&] { return Operation(page); });
}

// Rows stand in the order of their numbers, because command uses the number as the index. A new
// command needs its row at that place and a higher COMMAND_COUNT.
constexpr CommandDef SHELL_COMMANDS[COMMAND_COUNT] = {
    {CMD_NONE, "", "", nullptr, nullptr},
    {CMD_FILE_PREVIOUS_PAGE, "PREVIOUS", "PAGE", nullptr, file_previous_page_command},
    {CMD_FILE_PAGE, "FILE", "PAGE", nullptr, file_page_command},
    {CMD_PREVIOUS_PAGE, "PREVIOUS", "PAGE", nullptr, previous_page},
    {CMD_LIST_FILES, "LIST", "FILES", nullptr, list_files_command},
    {CMD_LOAD_DATA, "LOAD", "DATA", nullptr, load_data_command},
    {CMD_NEXT_PAGE, "NEXT", "PAGE", nullptr, next_page},
    {CMD_PRINT_DATA, "PRINT", "DATA", nullptr, print_data_command},
    {CMD_PROGRAM_RADIO, "PROGRAM", "RADIO", nullptr, radio_command<program_radio_command>},
    {CMD_QUIT, "QUIT", "", nullptr, quit_command},
    {CMD_SAVE_DATA, "SAVE", "DATA", nullptr, save_data_command},
    {CMD_UPLOAD_DATA, "UPLOAD", "DATA", nullptr, radio_command<upload_data_command>},
    {CMD_CHANGE_TYPE, "CHANGE", "TYPE", nullptr, change_type_command},
    {CMD_DELETE_FILE, "DELETE", "FILE", nullptr, nullptr},
    // The comparison itself runs in the Eeprom Page's field when F2 is pressed there.
    {CMD_COMPARE_EEPROM, "COMPARE", "EEPROM", nullptr, [](PageDef page) { return page; }},
};

}  // namespace

const int16_t NORMAL_COMMANDS[COMMAND_KEYS] = {CMD_PROGRAM_RADIO, CMD_UPLOAD_DATA, CMD_PRINT_DATA,
                                               CMD_PREVIOUS_PAGE, CMD_NEXT_PAGE,   CMD_FILE_PAGE,
                                               CMD_NONE,          CMD_QUIT};
// The first entry is F1, so F4 leads back from here, and there is no key to quit.
const int16_t FILE_PAGE_COMMANDS[COMMAND_KEYS] = {CMD_SAVE_DATA, CMD_LOAD_DATA, CMD_NONE,
                                                  CMD_FILE_PREVIOUS_PAGE, CMD_NONE, CMD_NONE,
                                                  CMD_LIST_FILES, CMD_NONE};
const int16_t EEPROM_PAGE_COMMANDS[COMMAND_KEYS] = {CMD_NONE,          CMD_COMPARE_EEPROM,
                                                    CMD_NONE,          CMD_PREVIOUS_PAGE,
                                                    CMD_NEXT_PAGE,     CMD_FILE_PAGE,
                                                    CMD_NONE,          CMD_QUIT};
// The empty braces fill the list with zeros, and zero is CMD_NONE.
const int16_t NO_COMMANDS[COMMAND_KEYS] = {};

const int16_t* commands_of_page(PageId page) {
    switch (page) {
    case PAGE_END: return NO_COMMANDS;
    case PAGE_FILE: return FILE_PAGE_COMMANDS;
    case PAGE_EEPROM: return EEPROM_PAGE_COMMANDS;
    default: return NORMAL_COMMANDS;
    }
}

void install_page_command_lists() { install_page_commands(commands_of_page); }

const CommandDef& command(int16_t number) {
    // The number is signed, so both ends are checked: -1 and 15 each give the empty entry.
    if (number < 0 || number >= COMMAND_COUNT) return SHELL_COMMANDS[CMD_NONE];
    return SHELL_COMMANDS[number];
}

PageDef file_page_command(PageDef page) {
    // The page is remembered for file_previous_page_command, and for a load or save that succeeds,
    // which pops it as well.
    push_page(page.number);
    return page_def(PAGE_FILE);
}

PageDef file_previous_page_command(PageDef) { return pop_page(); }

PageDef quit_command(PageDef page) {
    // PAGE_END has only empty keys; a refusal keeps the current page.
    if (confirm_quit()) return page_def(PAGE_END);
    return page;
}

}  // namespace quillon
