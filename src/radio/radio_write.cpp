/*
 * Carries a whole image into the radio's EEPROM and reports how that ended. A write run goes
 * backup, disabled commit byte, image, read-back with comparison, then enabled commit byte, and
 * each failure returns at once with its own result. The backup read also feeds later steps: it
 * supplies the bits the image does not cover and decides whether block 1 is written. Afterwards
 * the report is turned into a command result, a message and an audit entry, which rely on the
 * image and commit values as the run completed them.
 */
#include "radio/radio_write.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "radio/codec/eeprom_image.h"
#include "radio/link/bus_driver.h"
#include "radio/link/eeprom_link.h"
#include "radio/radio_messages.h"

namespace quillon {

namespace {

// Image index and EEPROM address are the same number, so starting past the serial number's bytes
// keeps them out of both writing and comparing.
constexpr int FIRST_WRITTEN_BYTE = SERIAL_NUMBER_BYTES;
constexpr int SETTLE_MS = 10;  // before the read-back

// Starts as byte by byte. The write run does not read this: it takes the mode from its options, so
// a caller has to pass it on.
WriteMode chosen_mode{};

// The bytes of the page write at `first`: the largest aligned block of a power of two
// bytes, at most the page, that starts there, ends by `last` and holds `alone` only as
// a block of one.
int page_write_count(int first, int last, int page, int alone) {
    int count = page;
    // With page 8 and last 255, address 4 gets 4 bytes (4 to 7), then 8 gets 8. If `alone` is 10,
    // address 8 gets 2 bytes, 10 gets 1, 11 gets 1 and 12 gets 4. The halving stops at 1, so the
    // caller's loop always advances.
    while (count > 1 && (first % count != 0 || first + count - 1 > last ||
                         (alone >= first && alone < first + count)))
        count /= 2;
    return count;
}

enum class Written { OK, FAILED, DIFFERENT };

bool covers_block1(const ByteMasks& covered) {
    return std::any_of(covered.begin() + EEPROM_BLOCK_SIZE, covered.end(), [](uint8_t bits) { return bits != 0; });
}

// One look at block 1, no retry: an acknowledge is all it takes to show it is there.
bool block1_answers() {
    // Device and word address with no data byte after them: this sets the EEPROM's address pointer
    // and changes no stored byte.
    static constexpr uint8_t POINTER_TO_0[2] = {EEPROM_BLOCK1, 0x00};
    return bus_write(POINTER_TO_0, 2) >= 0;
}

Written write_and_compare(const uint8_t* image, int size, bool has_block1, int commit_address, WriteMode mode,
                          ImageDifferences& differences) {
    // The image passed in already holds the disabled commit byte, so the range may run over that
    // address without enabling anything.
    if (!write_eeprom_range(image, FIRST_WRITTEN_BYTE, EEPROM_BLOCK_SIZE - 1, EEPROM_BLOCK0, mode, commit_address))
        return Written::FAILED;
    // Block 1 goes only into a radio that has it: the backup found it or found it missing.
    const bool block1 = size == EEPROM_IMAGE_SIZE && has_block1;
    // The pointer is moved on by a block because addresses within the device start at 0 again. The
    // commit byte is in block 0, so no address needs a write of its own here.
    if (block1 && !write_eeprom_range(image + EEPROM_BLOCK_SIZE, 0, EEPROM_BLOCK_SIZE - 1, EEPROM_BLOCK1, mode))
        return Written::FAILED;

    // Not initialised: the second half is filled, and compared, only when block 1 was written.
    uint8_t read_back[EEPROM_IMAGE_SIZE];
    begin_transfer_phase(PHASE_READ_BACK, block1 ? EEPROM_IMAGE_SIZE : EEPROM_BLOCK_SIZE);
    delay_ms(SETTLE_MS);
    if (eeprom_read_block(read_back, EEPROM_BLOCK0) != BlockRead::READ) return Written::FAILED;
    compare_images(image, read_back, FIRST_WRITTEN_BYTE, EEPROM_BLOCK_SIZE - 1, nullptr, differences);
    if (block1) {
        if (eeprom_read_block(read_back + EEPROM_BLOCK_SIZE, EEPROM_BLOCK1) != BlockRead::READ) return Written::FAILED;
        compare_images(image, read_back, EEPROM_BLOCK_SIZE, EEPROM_IMAGE_SIZE - 1, nullptr, differences);
    }
    return differences.count == 0 ? Written::OK : Written::DIFFERENT;
}

}  // namespace

void set_write_mode(WriteMode mode) { chosen_mode = mode; }

WriteMode write_mode() { return chosen_mode; }

const char* write_mode_title() {
    // One static buffer serves all calls, so a returned title is overwritten by the next call made
    // in the fast mode.
    static char title[64];
    if (!chosen_mode.fast()) return "";
    std::snprintf(title, sizeof title, "Fast mode: the radio is written in pages of %d bytes", chosen_mode.page);
    return title;
}

bool write_eeprom_range(const uint8_t* image, int first, int last, uint8_t device, WriteMode mode, int alone) {
    // `alone` needs no handling here, as each byte is a write of its own in this mode.
    if (!mode.fast()) return eeprom_write_range(image, first, last, device);
    for (int i = first; i <= last;) {
        const int count = page_write_count(i, last, mode.page, alone);
        if (!eeprom_write_page(image, i, count, device)) return false;
        i += count;
    }
    return true;
}

// Lets the encoder work out the byte: the row is set to the item for a moment, encoded into a
// scratch copy, and put back. The copy takes a full EepromImage, so `image` must point at that
// many readable bytes even when a smaller size is in use.
uint8_t customisation_code(const ParamDef& row, int address, const uint8_t* image, int index) {
    EepromImage scratch;
    std::memcpy(scratch.data(), image, scratch.size());
    ChoiceValue& value = row.choice();
    const ChoiceValue kept = value;
    value.set_index(index);
    to_eeprom(row, scratch);
    // The whole value is put back, not just its index, so the user's choice is as it was before
    // the call.
    value = kept;
    return scratch[static_cast<size_t>(address)];
}

// Changes the caller's image and commit when options.covered is given; the audit note needs those
// completed versions. The report is filled in on every path.
void write_radio_image(uint8_t* image, int size, CommitByte& commit, RadioWriteReport& report,
                       RadioWriteOptions options) {
    report.differences.count = 0;
    if (!back_up_radio(report.before, report.backup_name, options.block1_found)) {
        report.backup_name.clear();  // not made: nothing to name
        // A size of 0 means the radio was never read; any other size means it was read but the
        // backup could not be kept.
        report.result = report.before.size == 0 ? RadioWriteResult::NOT_READ : RadioWriteResult::BACKUP_FAILED;
        return;
    }
    if (options.covered != nullptr) {
        const ByteMasks& covered = *options.covered;
        const auto radio_bits = [&](int i, uint8_t own) {
            const uint8_t mask = covered[static_cast<size_t>(i)];
            // With mask 0x0F, own value 0xA5 and radio byte 0x3C this gives 0x05 | 0x30 = 0x35:
            // low bits from the image, high bits from the radio.
            return static_cast<uint8_t>((own & mask) | (report.before.bytes[static_cast<size_t>(i)] & ~mask));
        };
        // Stops at the smaller of the two sizes, since beyond the backup there are no radio bytes
        // to merge.
        for (int i = FIRST_WRITTEN_BYTE; i < size && i < report.before.size; ++i) image[i] = radio_bits(i, image[i]);
        // Both commit values get the same merge as the image, so switching from one to the other
        // leaves the byte's uncovered bits alone.
        commit.disabled = radio_bits(commit.address, commit.disabled);
        commit.enabled = radio_bits(commit.address, commit.enabled);
    }
    // What is written and read back holds the commit byte disabled, so that a run cut
    // short anywhere leaves a customisation no radio takes for valid.
    EepromImage written{};
    // A separate copy, so the caller's image does not pick up the disabled value.
    std::memcpy(written.data(), image, static_cast<size_t>(size));
    written[static_cast<size_t>(commit.address)] = commit.disabled;
    const WriteMode mode = options.mode;
    // The disabled byte, then the image but the serial number; block 1 where both have it.
    const bool block1 = size == EEPROM_IMAGE_SIZE && report.before.has_block1();
    // Counts the single commit write, then the block without its serial number: 1 + 256 - 4 = 253
    // bytes, or 509 with block 1.
    begin_transfer_phase(PHASE_WRITE, 1 + EEPROM_BLOCK_SIZE - FIRST_WRITTEN_BYTE + (block1 ? EEPROM_BLOCK_SIZE : 0));
    // Goes out before any other byte, so the old customisation is already marked disabled when its
    // data starts to change.
    if (!write_eeprom_range(written.data(), commit.address, commit.address, EEPROM_BLOCK0, mode)) {
        report.result = RadioWriteResult::NOT_WRITTEN;
        return;
    }
    switch (write_and_compare(written.data(), size, report.before.has_block1(), commit.address, mode,
                              report.differences)) {
    case Written::FAILED:
        report.result = RadioWriteResult::NOT_WRITTEN;
        return;
    case Written::DIFFERENT:
        report.result = RadioWriteResult::DIFFERENT;
        return;
    case Written::OK:
        break;
    }
    // A block 1 that none of the backup's attempts found, yet answers now, was there all
    // along: it does not hold the values it was to take, so the run must not commit.
    if (options.covered != nullptr && size == EEPROM_IMAGE_SIZE && !report.before.has_block1() &&
        covers_block1(*options.covered) && block1_answers()) {
        report.result = RadioWriteResult::NOT_WRITTEN;
        return;
    }
    // Reached only after the read-back compared equal, so the enabling value never goes onto data
    // known to differ.
    written[static_cast<size_t>(commit.address)] = commit.enabled;
    report.result = write_eeprom_range(written.data(), commit.address, commit.address, EEPROM_BLOCK0, mode)
                        ? RadioWriteResult::WRITTEN
                        : RadioWriteResult::NOT_COMMITTED;
}

RadioResult result_of(RadioWriteResult result) {
    switch (result) {
    case RadioWriteResult::WRITTEN: return RadioResult::DONE;
    case RadioWriteResult::NOT_READ: return RadioResult::READ_FAILED;
    case RadioWriteResult::BACKUP_FAILED: return RadioResult::BACKUP_FAILED;
    case RadioWriteResult::DIFFERENT: return RadioResult::VERIFY_FAILED;
    case RadioWriteResult::NOT_WRITTEN:
    case RadioWriteResult::NOT_COMMITTED: return RadioResult::WRITE_FAILED;
    }
    return RadioResult::WRITE_FAILED;
}

// Meant for failed runs: WRITTEN has no text of its own and would get the general write failure
// message.
const char* write_failure_message(RadioWriteResult result) {
    switch (result) {
    case RadioWriteResult::NOT_READ: return radio_text::BACKUP_NOT_READ;
    case RadioWriteResult::BACKUP_FAILED: return radio_text::BACKUP_FAILED;
    case RadioWriteResult::DIFFERENT: return radio_text::VERIFICATION_ERROR;
    case RadioWriteResult::WRITTEN:
    case RadioWriteResult::NOT_WRITTEN:
    case RadioWriteResult::NOT_COMMITTED: break;
    }
    return radio_text::WRITE_FAILED;
}

// Call it after the write run, with the same image and commit, so that bits merged from the backup
// are in the entry.
void note_radio_write(AuditEntry& entry, const RadioWriteReport& report, const uint8_t* image, int size,
                      CommitByte commit, SaveList list) {
    const RadioContent& before = report.before;
    // Without a successful read there is no serial number to take, and the entry's own stays as it
    // was.
    if (before.size > 0) entry.serial = serial_of(before.bytes);
    entry.backup = report.backup_name;
    if (report.result == RadioWriteResult::NOT_READ || report.result == RadioWriteResult::BACKUP_FAILED) return;
    // A 512-byte image noted for a 256-byte radio is cut to 256, as the rest has no place in that
    // radio.
    const int held = size < before.size ? size : before.size;
    entry.image.assign(image, image + held);
    std::memcpy(entry.image.data(), before.bytes.data(), FIRST_WRITTEN_BYTE);
    if (commit.address < held) entry.image[static_cast<size_t>(commit.address)] = commit.enabled;
    note_differences(entry, list, report.differences);
}

void note_differences(AuditEntry& entry, SaveList list, const ImageDifferences& differences) {
    for (int i = 0; i < differences.count; ++i) {
        const ByteDifference& d = differences.list[static_cast<size_t>(i)];
        char name[256];
        name_difference(list, d, name, sizeof name);
        // The placeholder name "-" is stored as an empty string.
        entry.differences.push_back({d.address, d.expected, d.found, std::string(name) == "-" ? "" : name});
    }
}

}  // namespace quillon
