// What the simulated radio is: model, EEPROM, image file, port, write time, and the fault
// knobs tests turn on. Parsed from the text after "--radio sim:".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

enum class SimModel : uint8_t { HQ520, HQ521, HQ523 };

const char* sim_model_name(SimModel model);

// A device holding the clock this many reads of the control register is never let go.
inline constexpr uint32_t SIM_STRETCH_FOREVER = UINT32_MAX;

struct SimFaults {
    int nak_address = -1;      // address byte (read bit ignored) that goes unacknowledged...
    uint32_t nak_count = 0;    // ...for this many more address phases
    bool stuck_scl = false;    // the radio holds the clock line low for ever
    bool stuck_sda = false;    // the radio holds the data line low for ever
    bool no_id = false;        // the controller never answers
    int64_t dropout = -1;      // after this many bytes taken the radio answers nothing
    int flip_address = -1;     // EEPROM address whose read-back comes out corrupted
    uint32_t stretch_reads = 0;  // clock stretching after every acknowledge, in port reads

    int stop_signal = 0;       // raised in the program once signal_after bytes are written...
    int64_t signal_after = 0;  // ...at the next transaction (0: at the very first)
    bool signalled = false;

    int64_t received = 0;      // data bytes the EEPROM has taken so far (for dropout)
    int64_t written = 0;       // bytes its write cycles have stored so far (for signal)

    // True when a device must not acknowledge this address byte; counts a nak down. Every
    // transaction's address phase passes here, where the signal knob fires.
    bool refuses(uint8_t address_byte);
    bool dropped_out() const { return dropout >= 0 && received >= dropout; }
};

struct SimConfig {
    SimModel model = SimModel::HQ523;
    int eeprom_size = 0;  // 256 or 512; 0 until parsed: by model
    std::string image_path;
    uint16_t port_base = 0x378;
    int twr_ms = 3;
    int page_size = 0;  // the EEPROM's write page; 0 until parsed: by size
    // A test aid: the program's waits return at once while this radio is the link, so
    // that tests of whole jobs do not wait on the wall clock.
    bool virtual_clock = false;
    SimFaults faults;

    int eeprom_bytes() const { return eeprom_size != 0 ? eeprom_size : model == SimModel::HQ520 ? 256 : 512; }
    // As the parts of this class have them: 8 bytes for a 24C02, 16 for a 24C04.
    int page_bytes() const { return page_size != 0 ? page_size : eeprom_bytes() == 256 ? 8 : 16; }
};

// Parses comma-separated options (empty text: all defaults) over the given config;
// false with a one-line reason naming the option otherwise.
bool parse_sim_options(std::string_view text, SimConfig& config, char* error, size_t size);

}  // namespace quillon
