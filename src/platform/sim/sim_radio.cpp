#include "platform/sim/sim_radio.h"

#include "platform/parallel_port.h"

namespace quillon {

namespace {
constexpr size_t TRACE_LIMIT = 1u << 22;
}

SimRadio::SimRadio() : eeprom_(config_.faults), controller_(config_.faults), devices_{&eeprom_, &controller_} {
    eeprom_.configure(config_.eeprom_bytes(), config_.page_bytes(), config_.twr_ms);
    controller_.configure(config_.model);
}

bool SimRadio::open(const SimConfig& config, char* error, size_t size) {
    config_ = config;
    config_.eeprom_size = config.eeprom_bytes();
    register_ = static_cast<uint16_t>(config_.port_base + LPT_CONTROL_OFFSET);
    eeprom_.configure(config_.eeprom_size, config_.page_bytes(), config_.twr_ms);
    controller_.configure(config_.model);
    if (!config_.image_path.empty() && !eeprom_.open_image(config_.image_path, error, size)) return false;
    settle();
    return true;
}

bool SimRadio::device_pulls_scl() const { return config_.faults.stuck_scl || stretch_left_ > 0; }

bool SimRadio::device_pulls_sda() const {
    if (config_.faults.stuck_sda) return true;
    for (const I2cTarget* d : devices_)
        if (d->pulls_sda()) return true;
    return false;
}

void SimRadio::write(uint16_t addr, uint8_t value) {
    if (addr != register_) return;
    ++stats_.writes;
    raw_ = value;
    const uint8_t pins = value ^ RADIO_CABLE.inverted;
    const bool scl = (pins & RADIO_CABLE.scl) != 0;
    const bool sda = (pins & RADIO_CABLE.sda) != 0;
    if (scl == master_scl_ && sda == master_sda_) return;
    stats_.master_pulls += (master_scl_ && !scl ? 1 : 0) + (master_sda_ && !sda ? 1 : 0);
    master_scl_ = scl;
    master_sda_ = sda;
    record();
    settle();
}

uint8_t SimRadio::register_value() const {
    const uint8_t lines = RADIO_CABLE.lines();
    const uint8_t pins = static_cast<uint8_t>((scl_ ? RADIO_CABLE.scl : 0) | (sda_ ? RADIO_CABLE.sda : 0));
    return static_cast<uint8_t>((raw_ & ~lines) | ((pins ^ RADIO_CABLE.inverted) & lines));
}

uint8_t SimRadio::read(uint16_t addr) {
    if (addr != register_) return 0xFF;  // no port, or a port with nothing on it
    ++stats_.reads;
    const uint8_t value = register_value();
    if (stretch_left_ > 0) {
        ++stats_.stretched_reads;
        if (stretch_left_ != SIM_STRETCH_FOREVER && --stretch_left_ == 0) settle();
    }
    return value;
}

// Between reads only a held clock running out moves a line, so a run of reads that
// cannot see what is waited for is counted at once: a bus that times out costs one step
// instead of tens of thousands of reads.
bool SimRadio::poll(uint16_t addr, uint8_t mask, uint8_t want, int reads) {
    if (addr != register_) return reads > 0 && (0xFF & mask) == want;
    while (reads > 0) {
        if ((register_value() & mask) == want) {
            (void)read(addr);
            return true;
        }
        uint32_t run = static_cast<uint32_t>(reads);
        if (stretch_left_ > 0 && stretch_left_ != SIM_STRETCH_FOREVER && stretch_left_ < run) run = stretch_left_;
        // All but the last read of the run change nothing but the counts; the last may
        // let the clock go.
        stats_.reads += run - 1;
        if (stretch_left_ > 0) {
            stats_.stretched_reads += run - 1;
            if (stretch_left_ != SIM_STRETCH_FOREVER) stretch_left_ -= run - 1;
        }
        (void)read(addr);
        reads -= static_cast<int>(run);
    }
    return false;
}

// Both lines are re-evaluated until nothing moves: a device answering an edge (an
// acknowledge, its next data bit, a stretched clock) can move a line itself. When the
// master moves both lines in one write, the clock is taken first.
void SimRadio::settle() {
    for (int round = 0; round < 8; ++round) {
        const bool scl = master_scl_ && !device_pulls_scl();
        if (scl != scl_) {
            scl_ = scl;
            record();
            for (I2cTarget* d : devices_) {
                if (scl) d->clock_rise(sda_);
                else d->clock_fall();
            }
            if (scl && tracing_) monitor_.clock_rise(sda_);
            if (!scl && config_.faults.stretch_reads > 0) {
                for (I2cTarget* d : devices_)
                    if (d->take_ack_end()) stretch_left_ = config_.faults.stretch_reads;
            }
            continue;
        }
        const bool sda = master_sda_ && !device_pulls_sda();
        if (sda != sda_) {
            sda_ = sda;
            record();
            if (scl_) {
                for (I2cTarget* d : devices_) {
                    if (sda) d->stop();
                    else d->start();
                }
                if (tracing_ && sda) monitor_.stop();
                else if (tracing_) monitor_.start();
            }
            continue;
        }
        break;
    }
    for (I2cTarget* d : devices_) (void)d->take_ack_end();
}

void SimRadio::record_sample() {
    if (observer_ != nullptr) observer_->lines(master_scl_, master_sda_, scl_, sda_);
    if (!tracing_ || trace_.size() >= TRACE_LIMIT) return;
    const LineSample s{master_scl_, master_sda_, scl_, sda_};
    if (trace_.empty() || !(trace_.back() == s)) trace_.push_back(s);
}

void SimRadio::clear_trace() {
    trace_.clear();
    monitor_.clear();
}

}  // namespace quillon
