// PROGRAM RADIO: identifies the radio, refuses data of the wrong kind of set, builds the
// image, asks, keeps a backup of what the radio held, writes the image, reads it back and
// compares, and only then marks the customisation valid in the radio: the "Customisation"
// byte is written "Disabled" on its own first and " Enabled" last, as the commit.
#pragma once

#include <string>

#include "pages/page_types.h"
#include "params/param_def.h"
#include "radio/link/eeprom_link.h"
#include "radio/radio_write.h"

namespace quillon {

enum class ProgramResult {
    PROGRAMMED,
    NO_RADIO,       // no radio answered
    TYPE_UNKNOWN,   // a radio of undetermined type: left alone, or put back or enabled again when asked
    REFUSED,        // the data do not fit the radio (kind of set, memory size, reference steps)
    DECLINED,       // the question was not answered 'Y'
    READ_FAILED,    // the radio could not be read for its backup: nothing written
    BACKUP_FAILED,  // the radio's present data could not be kept: nothing written
    WRITE_FAILED,   // a write, the read-back or the commit failed
    VERIFY_FAILED,  // read back, and the radio holds other bytes
};

// How a run ended, for callers that report more than the screens show.
struct ProgramReport {
    ProgramResult result = ProgramResult::NO_RADIO;
    RadioId radio = RADIO_NOT_FOUND;
    SaveList list;  // the save list the image was built from
    RadioWriteReport write;
    const char* message = "";   // how it ended, in the words shown
    std::string message_text;   // holds a message made up for this run
};

// The "Customisation" items.
inline constexpr int CUSTOMISATION_DISABLED = 0;
inline constexpr int CUSTOMISATION_ENABLED = 1;

// Sets the "Customisation" item programming sets: the Standard row's for a Standard
// package, and the Enhanced (working) row's, which the pages show, for every package.
void set_customisation_item(int index);

// Whether the package's customisation needs the EEPROM's block 1 (programming refuses a
// radio without it).
bool package_needs_block1();

// Encodes the current values into the shared image as programming does for a radio of
// type v (the Standard layout for an HQ520, else the Enhanced one), and gives the
// "Product ID code" the package number; returns the list used.
SaveList encode_program_image(RadioId v);

// PROGRAM RADIO on the current values, with every message and question of the screens.
// The screens pause on "Programming completed" so that it is read; a job, whose lines
// stay, need not. The audit line is written when the run ends, or, with job_entry, left
// there for the job to finish and write (with the file it was given and its status).
void program_radio(ProgramReport& report, bool pause_when_completed = true, AuditEntry* job_entry = nullptr);

// The operation of command 8; programming never changes the page.
PageDef program_radio_command(PageDef page);

}  // namespace quillon
