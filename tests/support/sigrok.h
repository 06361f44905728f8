// The I2C decoder of sigrok-cli run on a Value Change Dump, its annotations written in
// the simulated radio's own notation ("S A0+ 05+ 3C+ P"), so that a trace can be checked
// against what the simulator saw on its wires.
#pragma once

#include <string>
#include <vector>

namespace quillon::test {

struct Decoded {
    bool ran = false;
    std::string why;                 // when sigrok-cli could not run, what it said
    std::vector<std::string> lines;  // one per transaction
};

Decoded decode_with_sigrok(const std::string& vcd);

}  // namespace quillon::test
