// PROGRAM RADIO: identifies the radio, refuses data of the wrong kind of set, builds the
// image, asks, keeps a backup of what the radio held, writes the image, reads it back and
// compares, and only then marks the customisation valid in the radio: the "Customisation"
// byte is written "Disabled" on its own first and " Enabled" last, as the commit.
#pragma once

#include <string>

#include "pages/page_types.h"
#include "params/param_def.h"
#include "radio/audit_log.h"
#include "radio/link/eeprom_link.h"
#include "radio/radio_result.h"
#include "radio/radio_write.h"

namespace quillon {

// How a run ended, for callers that report more than the screens show. A radio of
// undetermined type ends TYPE_UNKNOWN: left alone, or put back or enabled again when asked.
struct ProgramReport {
    RadioResult result = RadioResult::NO_RADIO;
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

// The image programming leaves in a radio of type v, committed: a Standard set converted,
// the "Customisation" item enabled, encoded into the shared image; returns the list used.
SaveList encode_committed_program_image(RadioId v);

// The image programming leaves in the radio the loaded data are made for (their "Radio
// Type", an HQ520 for a Standard package) when that radio holds `base`: what no value
// covers, and the serial number, stay the base's, or zeros without a base. As many bytes
// as such a radio holds: the base's, or without one both blocks when a value covers block
// 1. Refused as programming refuses it, with the reason, when a channel's synthesiser word
// cannot hold its frequency (the image would hold another one), or when the data need
// block 1 and the base has none.
bool program_image_for(const ImageBytes* base, ImageBytes& out, std::string& refusal);

// PROGRAM RADIO's steps once the port is claimed and the radio identified as v (of
// undetermined type too), with every message and question of the screens. The entry
// receives how the run ended and what it wrote. The screens pause on "Programming
// completed" so that it is read; a job, whose lines stay, need not.
//
// A dry run makes every check up to the question and shows the question's text as a
// prompt, then stops where the real run would start writing: DONE with DRY_RUN_PASSED,
// nothing read beyond what the checks read, nothing written. A radio of undetermined type
// is TYPE_UNKNOWN, as the real run would end, without the reads and writes that would try
// to make it whole.
void program_identified_radio(RadioId v, ProgramReport& report, AuditEntry& audit, bool pause_when_completed,
                              bool dry_run = false);

// How a dry run that passed every check ends.
inline constexpr char DRY_RUN_PASSED[] = "Dry run: every check passed; nothing written";

// PROGRAM RADIO on the current values: the port claimed, the radio identified, the steps
// above, and the audit line recorded.
void program_radio(ProgramReport& report, bool pause_when_completed = true);

// The operation of command 8; programming never changes the page.
PageDef program_radio_command(PageDef page);

}  // namespace quillon
