#include "radio/radio_write.h"

#include <cstring>

#include "radio/codec/eeprom_image.h"
#include "radio/link/bus_driver.h"
#include "radio/link/eeprom_link.h"

namespace quillon {

namespace {

constexpr int FIRST_WRITTEN_BYTE = SERIAL_NUMBER_BYTES;
constexpr int SETTLE_MS = 10;  // around setting the pointer for the read-back

enum class Written { OK, FAILED, DIFFERENT };

Written write_and_compare(const uint8_t* image, int size, bool has_block1, ImageDifferences& differences) {
    if (!eeprom_write_range(image, FIRST_WRITTEN_BYTE, EEPROM_BLOCK_SIZE - 1, EEPROM_BLOCK0)) return Written::FAILED;
    const bool block1_wanted = size == EEPROM_IMAGE_SIZE;
    // A radio without block 1 is still programmed: only then is this result of no account.
    if (block1_wanted) {
        const bool block1_written =
            eeprom_write_range(image + EEPROM_BLOCK_SIZE, 0, EEPROM_BLOCK_SIZE - 1, EEPROM_BLOCK1);
        if (has_block1 && !block1_written) return Written::FAILED;
        // Without block 1 nothing of it is written or read back.
        if (!has_block1) {
            report_no_transfer(EEPROM_BLOCK_SIZE, TRANSFER_WRITE);
            report_no_transfer(EEPROM_BLOCK_SIZE, TRANSFER_READ);
        }
    }

    uint8_t read_back[EEPROM_IMAGE_SIZE];
    static constexpr uint8_t BLOCK0_FROM_0[2] = {EEPROM_BLOCK0, 0x00};
    delay_ms(SETTLE_MS);
    bus_write(BLOCK0_FROM_0, 2);
    delay_ms(SETTLE_MS);
    if (!eeprom_read(read_back, EEPROM_BLOCK_SIZE, EEPROM_BLOCK0)) return Written::FAILED;
    compare_images(image, read_back, FIRST_WRITTEN_BYTE, EEPROM_BLOCK_SIZE - 1, nullptr, differences);
    if (block1_wanted && has_block1) {
        static constexpr uint8_t BLOCK1_FROM_0[2] = {EEPROM_BLOCK1, 0x00};
        if (bus_write(BLOCK1_FROM_0, 2) < 0 ||
            !eeprom_read(read_back + EEPROM_BLOCK_SIZE, EEPROM_BLOCK_SIZE, EEPROM_BLOCK1))
            return Written::FAILED;
        compare_images(image, read_back, EEPROM_BLOCK_SIZE, EEPROM_IMAGE_SIZE - 1, nullptr, differences);
    }
    return differences.count == 0 ? Written::OK : Written::DIFFERENT;
}

}  // namespace

uint8_t customisation_code(const ParamDef& row, int address, const uint8_t* image, int index) {
    EepromImage scratch;
    std::memcpy(scratch.data(), image, scratch.size());
    ChoiceValue& value = row.choice();
    const ChoiceValue kept = value;
    value.set_index(index);
    to_eeprom(row, scratch);
    value = kept;
    return scratch[static_cast<size_t>(address)];
}

void write_radio_image(const uint8_t* image, int size, CommitByte commit, RadioWriteReport& report) {
    report.differences.count = 0;
    if (!back_up_radio(report.before, report.backup_name)) {
        report.backup_name.clear();  // not made: nothing to name
        report.result = RadioWriteResult::BACKUP_FAILED;
        return;
    }
    // What is written and read back holds the commit byte disabled, so that a run cut
    // short anywhere leaves a customisation no radio takes for valid.
    EepromImage written{};
    std::memcpy(written.data(), image, static_cast<size_t>(size));
    written[static_cast<size_t>(commit.address)] = commit.disabled;
    if (!eeprom_write_range(written.data(), commit.address, commit.address, EEPROM_BLOCK0)) {
        report.result = RadioWriteResult::NOT_WRITTEN;
        return;
    }
    switch (write_and_compare(written.data(), size, report.before.has_block1(), report.differences)) {
    case Written::FAILED:
        report.result = RadioWriteResult::NOT_WRITTEN;
        return;
    case Written::DIFFERENT:
        report.result = RadioWriteResult::DIFFERENT;
        return;
    case Written::OK:
        break;
    }
    written[static_cast<size_t>(commit.address)] = commit.enabled;
    report.result = eeprom_write_range(written.data(), commit.address, commit.address, EEPROM_BLOCK0)
                        ? RadioWriteResult::WRITTEN
                        : RadioWriteResult::NOT_COMMITTED;
}

void note_radio_write(AuditEntry& entry, const RadioWriteReport& report, const uint8_t* image, int size,
                      CommitByte commit, SaveList list) {
    const RadioContent& before = report.before;
    if (before.size > 0) entry.serial = serial_of(before.bytes);
    entry.backup = report.backup_name;
    if (report.result == RadioWriteResult::BACKUP_FAILED) return;
    const int held = size < before.size ? size : before.size;
    entry.image.assign(image, image + held);
    std::memcpy(entry.image.data(), before.bytes.data(), FIRST_WRITTEN_BYTE);
    if (commit.address < held) entry.image[static_cast<size_t>(commit.address)] = commit.enabled;
    for (int i = 0; i < report.differences.count; ++i) {
        const ByteDifference& d = report.differences.list[static_cast<size_t>(i)];
        char name[256];
        name_difference(list, d, name, sizeof name);
        entry.differences.push_back({d.address, d.expected, d.found, std::string(name) == "-" ? "" : name});
    }
}

}  // namespace quillon
