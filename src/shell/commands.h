// The command table: what each function-key command is called and does.
#pragma once

#include <cstdint>

#include "pages/page_types.h"

namespace quillon {

using CommandOp = PageDef (*)(PageDef page);

struct CommandDef {
    int16_t number;
    const char* label1;  // at most 8 characters
    const char* label2;
    int16_t (*available)();  // absent: always available
    CommandOp operation;     // absent: the key does nothing
};

inline constexpr int16_t CMD_NONE = 0;
inline constexpr int16_t CMD_FILE_PREVIOUS_PAGE = 1;
inline constexpr int16_t CMD_FILE_PAGE = 2;
inline constexpr int16_t CMD_PREVIOUS_PAGE = 3;
inline constexpr int16_t CMD_LIST_FILES = 4;
inline constexpr int16_t CMD_LOAD_DATA = 5;
inline constexpr int16_t CMD_NEXT_PAGE = 6;
inline constexpr int16_t CMD_PRINT_DATA = 7;
inline constexpr int16_t CMD_PROGRAM_RADIO = 8;
inline constexpr int16_t CMD_QUIT = 9;
inline constexpr int16_t CMD_SAVE_DATA = 10;
inline constexpr int16_t CMD_UPLOAD_DATA = 11;
inline constexpr int16_t CMD_CHANGE_TYPE = 12;
inline constexpr int16_t CMD_DELETE_FILE = 13;
inline constexpr int16_t CMD_COMPARE_EEPROM = 14;
inline constexpr int16_t COMMAND_COUNT = 15;

// The entry of a command number; the empty entry 0 for a number outside the table.
const CommandDef& command(int16_t number);

// Command lists, F1 to F8.
extern const int16_t NORMAL_COMMANDS[COMMAND_KEYS];
extern const int16_t FILE_PAGE_COMMANDS[COMMAND_KEYS];
extern const int16_t EEPROM_PAGE_COMMANDS[COMMAND_KEYS];
extern const int16_t NO_COMMANDS[COMMAND_KEYS];

// The list of each page, handed to the pages floor.
const int16_t* page_commands(PageId page);
void install_page_command_lists();

// The shell's own command operations.
PageDef file_page_command(PageDef page);
PageDef file_previous_page_command(PageDef page);
PageDef quit_command(PageDef page);

}  // namespace quillon
