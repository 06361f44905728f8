// The built-in simulated radio behind the ControlPort seam: the printer port's control
// register with its inversion, two open-drain lines with pull-ups (wired-AND of the
// master and every device), and the radio's EEPROM and controller on them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/bus_trace.h"
#include "platform/control_port.h"
#include "platform/sim/bus_monitor.h"
#include "platform/sim/sim_controller.h"
#include "platform/sim/sim_eeprom.h"
#include "platform/sim/sim_options.h"

namespace quillon {

// Line levels after a change of the master's drive or of a line (true = high/released).
struct LineSample {
    bool master_scl, master_sda, scl, sda;
    bool operator==(const LineSample&) const = default;
};

struct SimStats {
    uint64_t reads = 0;          // of the radio's control register
    uint64_t writes = 0;
    uint64_t master_pulls = 0;   // times the master began to pull a line low
    uint64_t stretched_reads = 0;  // reads that found the clock held by a device
};

class SimRadio : public ControlPort {
public:
    SimRadio();
    SimRadio(const SimRadio&) = delete;
    SimRadio& operator=(const SimRadio&) = delete;

    // Builds the radio the config describes (image file loaded); false with a reason.
    bool open(const SimConfig& config, char* error, size_t size);

    void write(uint16_t addr, uint8_t value) override;
    uint8_t read(uint16_t addr) override;
    bool poll(uint16_t addr, uint8_t mask, uint8_t want, int reads) override;

    const SimConfig& config() const { return config_; }
    // The fault knobs, live: tests may change them between transactions.
    SimFaults& faults() { return config_.faults; }
    uint16_t control_register() const { return register_; }

    std::span<const uint8_t> eeprom() const { return eeprom_.bytes(); }
    void load_eeprom(std::span<const uint8_t> content) { eeprom_.load(content); }
    bool reload_image() { return eeprom_.reload_image(); }
    int eeprom_pointer() const { return eeprom_.pointer(); }
    bool image_ok() const { return eeprom_.image_ok(); }
    bool identity_ready() const { return controller_.identity_ready(); }

    bool scl() const { return scl_; }
    bool sda() const { return sda_; }

    // Recording of line samples and of the decoded transactions, off until turned on.
    void set_trace(bool on) { tracing_ = on; }
    const std::vector<LineSample>& line_trace() const { return trace_; }
    std::string bus_trace() const { return monitor_.text(); }
    void clear_trace();
    // Told every change of the master's drive and of the wired-AND levels (a bus trace).
    void set_line_observer(LineObserver* observer) { observer_ = observer; }
    const SimStats& stats() const { return stats_; }

private:
    void settle();
    // Most runs neither trace nor watch the lines: that costs no call per edge.
    void record() {
        if (observer_ != nullptr || tracing_) record_sample();
    }
    void record_sample();
    uint8_t register_value() const;
    bool device_pulls_scl() const;
    bool device_pulls_sda() const;

    SimConfig config_;
    SimEeprom eeprom_;
    SimController controller_;
    I2cTarget* devices_[2];
    BusMonitor monitor_;
    uint16_t register_ = 0x37A;
    uint8_t raw_ = 0xE4;
    bool master_scl_ = true, master_sda_ = true;
    bool scl_ = true, sda_ = true;
    uint32_t stretch_left_ = 0;
    bool tracing_ = false;
    LineObserver* observer_ = nullptr;
    std::vector<LineSample> trace_;
    SimStats stats_;
};

}  // namespace quillon
