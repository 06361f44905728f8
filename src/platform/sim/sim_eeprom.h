// The radio's serial EEPROM: 256 bytes at 0xA0, or 512 bytes at 0xA0 and 0xA2, with one
// 9-bit address pointer shared by both blocks, a write page, a write cycle after every
// write, and an optional image file that holds its content between runs.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/radio_eeprom.h"
#include "platform/sim/i2c_target.h"
#include "platform/sim/sim_options.h"

namespace quillon {

class SimEeprom : public I2cTarget {
public:
    explicit SimEeprom(SimFaults& faults) : faults_(faults) { memory_.fill(0xFF); }
    ~SimEeprom() override;
    SimEeprom(const SimEeprom&) = delete;
    SimEeprom& operator=(const SimEeprom&) = delete;

    // Blank content (all 0xFF) of the given size, write page and write time.
    void configure(int size, int page, int twr_ms);
    // Loads the content from a raw image file, created blank when missing or empty; every
    // write to the EEPROM is saved back to it at once. False with a reason when the file
    // cannot be used (it is left as it was).
    bool open_image(const std::string& path, char* error, size_t size);

    // Reads the content from the image file again (another program may have written it
    // while this one waited for the port); false when there is no file or it cannot be read.
    bool reload_image();

    std::span<const uint8_t> bytes() const { return {memory_.data(), static_cast<size_t>(size_)}; }
    // Replaces the content (as far as it goes), saved like any write.
    void load(std::span<const uint8_t> content);
    int pointer() const { return pointer_; }
    // False once saving to the image file has failed.
    bool image_ok() const { return image_ok_; }

protected:
    bool address(uint8_t address_byte) override;
    bool receive(uint8_t byte) override;
    uint8_t transmit() override;
    void stopped() override;
    void restarted() override;

private:
    bool busy() const;
    void save(int first, int count);
    void clear_pending();
    // The address after `address` in a write: the next in its page, the page's first after
    // the page's last.
    int next_in_page(int address) const { return (address & ~(page_ - 1)) | ((address + 1) & (page_ - 1)); }

    SimFaults& faults_;
    std::array<uint8_t, EEPROM_IMAGE_SIZE> memory_{};
    std::array<uint8_t, EEPROM_IMAGE_SIZE> pending_{};
    std::bitset<EEPROM_IMAGE_SIZE> pending_mask_;
    int pending_low_ = EEPROM_IMAGE_SIZE, pending_high_ = -1;  // where pending bytes lie
    int size_ = EEPROM_IMAGE_SIZE;
    int page_ = 16;
    int twr_ms_ = 3;
    int pointer_ = 0;
    int block_ = 0;
    bool expect_word_address_ = false;
    bool busy_known_ = false;
    int64_t busy_until_us_ = 0;
    int image_fd_ = -1;
    bool image_ok_ = true;
};

}  // namespace quillon
