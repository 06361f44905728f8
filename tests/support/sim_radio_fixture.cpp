/*
 * Installs the simulated radio through the same link call that takes a "sim:" text, switches its
 * trace on, and closes the link before the base fixture is torn down.
 */
#include "support/sim_radio_fixture.h"

#include <sstream>
#include <stdexcept>

#include "radio/link/radio_link.h"

namespace quillon::test {

void SimRadioTest::TearDown() {
    close_radio_link();
    ProgramTest::TearDown();
}

SimRadio& install_sim_radio(std::string_view options) {
    char error[256];
    const std::string text = "sim:" + std::string(options);
    // A refused option text becomes an exception carrying the link's own error message.
    if (!install_radio_link(text, error, sizeof error)) throw std::runtime_error(error);
    SimRadio* radio = installed_sim_radio();
    radio->set_trace(true);
    return *radio;
}

SimRadio& SimRadioTest::sim() {
    SimRadio* radio = installed_sim_radio();
    if (radio == nullptr) throw std::runtime_error("no simulated radio installed");
    return *radio;
}

std::vector<std::string> bus_lines(const SimRadio& radio) {
    std::vector<std::string> lines;
    std::istringstream in(radio.bus_trace());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<uint8_t> test_pattern(size_t size) {
    std::vector<uint8_t> bytes(size);
    // As 7 is odd, the 256 bytes of a block all differ; 0x55 shifts each following block. Byte 0
    // is 3, byte 1 is 10, and byte 256 is 0x58.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 256 * 0x55 + 3);
    return bytes;
}

}  // namespace quillon::test
