// Writing a whole image into an identified radio, as PROGRAM RADIO does and as the write
// job does with an image file: the radio backed up first, its "Customisation" byte made
// "Disabled" alone before anything else, the image written (never the serial number in
// bytes 0 to 3), read back and compared, and the byte's enabled value written last, as
// the commit. A radio left half-way holds a disabled customisation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "params/param_def.h"
#include "radio/audit_log.h"
#include "radio/codec/image_compare.h"
#include "radio/radio_backup.h"
#include "radio/radio_result.h"

namespace quillon {

// The commit flag of a run: where it lives and its two values.
struct CommitByte {
    int address;
    uint8_t disabled;
    uint8_t enabled;
};

// The row's value of the "Customisation" byte for the item at index, as encoding it into
// this image gives it (the other bits of the byte are the image's). No value changes.
uint8_t customisation_code(const ParamDef& row, int address, const uint8_t* image, int index);

enum class RadioWriteResult {
    WRITTEN,        // written, read back equal and committed
    NOT_READ,       // nothing written: the radio could not be read for its backup
    BACKUP_FAILED,  // nothing written: the backup could not be saved
    NOT_WRITTEN,    // a write or the read-back failed on the bus
    DIFFERENT,      // read back, and the radio holds other bytes
    NOT_COMMITTED,  // read back equal, but the enabled value was not taken
};

struct RadioWriteReport {
    RadioWriteResult result = RadioWriteResult::NOT_WRITTEN;
    RadioContent before;     // what the radio held, as backed up
    std::string backup_name;  // the backup's path; empty when none was made
    ImageDifferences differences;  // for DIFFERENT: every byte read back otherwise
};

// How the image goes into the EEPROM: a byte per write with the fixed write time after
// each, as the radio's protocol has it, or (the fast mode) aligned pages of `page` bytes,
// each write cycle ended as soon as the EEPROM acknowledges again.
struct WriteMode {
    int page = 0;  // 0: byte by byte
    bool fast() const { return page > 0; }
};

// The page sizes the fast mode takes: 8, which every part of this class takes, and 16.
inline constexpr int FAST_PAGE_DEFAULT = 8;
constexpr bool fast_page_allowed(int page) { return page == 8 || page == 16; }

// The mode the programming runs and the write job use, as --fast chose it.
void set_write_mode(WriteMode mode);
WriteMode write_mode();
// The line that says the fast mode is on, for the title screen and the jobs that write;
// empty when it is off.
const char* write_mode_title();

// Writes image[first..last] (word addresses within the block `device`) in the mode. A page
// write covers an aligned block of a power of two bytes, at most the page: a part whose
// pages are smaller than asked wraps it round within those bytes, never beyond, so the
// bytes outside the range (the serial number) are never touched; and the byte at `alone`
// (-1: none) is a write of its own, so that no wrapped page sets it to another byte's
// value. False when a write failed; the bytes before it stay written.
bool write_eeprom_range(const uint8_t* image, int first, int last, uint8_t device, WriteMode mode, int alone = -1);

struct RadioWriteOptions {
    // The bits the image's own values cover. Every other bit of the image (and of the
    // commit values) is taken from the radio as its backup read found it, so that what no
    // value covers keeps the radio's own content. Null: the image is written as it stands.
    const ByteMasks* covered = nullptr;
    // An earlier look found block 1: the backup read must then read it.
    bool block1_found = false;
    WriteMode mode{};
};

// Backs the radio up, then writes bytes 4 to 255 of image (and 256 to 511 when size is 512
// and the radio has block 1) with the commit byte disabled, reads back what was written and
// compares, then writes the enabled value; in options.mode, the disabled and enabled values
// each on their own. With options.covered the image and commit are first completed from
// the backup, in place.
void write_radio_image(uint8_t* image, int size, CommitByte& commit, RadioWriteReport& report,
                       RadioWriteOptions options = {});

// How a command whose write ended so ends (DONE when written), and the message a failed one
// ends with.
RadioResult result_of(RadioWriteResult result);
const char* write_failure_message(RadioWriteResult result);

// Every byte of the differences, named by the rows of the list, into the audit entry.
void note_differences(AuditEntry& entry, SaveList list, const ImageDifferences& differences);

// What the audit log keeps of a write: the serial read for the backup, the backup, the
// content the radio holds once the write succeeds (the image with its commit byte enabled,
// over the radio's own serial number, as far as the radio goes; recorded whatever the end),
// and every byte read back otherwise, named by the rows of the list.
void note_radio_write(AuditEntry& entry, const RadioWriteReport& report, const uint8_t* image, int size,
                      CommitByte commit, SaveList list);

}  // namespace quillon
