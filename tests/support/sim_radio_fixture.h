// Fixture for tests that talk to the simulated radio: installs it as "--radio sim:..."
// would (with recording of the lines and of the transactions on), and gives access to
// its EEPROM, its fault knobs and what went over the bus.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/sim_radio.h"
#include "support/harness.h"

namespace quillon::test {

// For any ProgramTest: installs a fresh simulated radio with the options that would
// follow "sim:" on the command line, recording on; throws (failing the test) on bad
// options. close_radio_link() takes it away again (SimRadioTest does so at the end).
SimRadio& install_sim_radio(std::string_view options = "");

// The decoded transactions of a simulated radio, one per element.
std::vector<std::string> bus_lines(const SimRadio& radio);

class SimRadioTest : public ProgramTest {
protected:
    void TearDown() override;

    SimRadio& install_sim(std::string_view options = "") { return install_sim_radio(options); }
    // The installed simulated radio; throws when there is none.
    SimRadio& sim();

    std::vector<uint8_t> eeprom() { return {sim().eeprom().begin(), sim().eeprom().end()}; }
    // Decoded transactions, one per line, e.g. "S A0+ 05+ 3C+ P".
    std::string bus_trace() { return sim().bus_trace(); }
    std::vector<std::string> bus_lines() { return test::bus_lines(sim()); }
};

// An EEPROM content that differs in every byte of a block and between the blocks.
std::vector<uint8_t> test_pattern(size_t size);

}  // namespace quillon::test
