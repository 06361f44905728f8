/*
 * Runs sigrok-cli on a trace file and folds its annotations, one per output line, into one string
 * per transaction. A start opens a string, bytes and acknowledgements extend it, and a stop closes
 * it. ran stays false when the tool can't be started or fails, and why then tells the reason.
 */
#include "support/sigrok.h"

#include <array>
#include <cstdio>
#include <sstream>

namespace quillon::test {

Decoded decode_with_sigrok(const std::string& vcd) {
    Decoded d;
    // Standard error is merged into the output so that a failure can quote what the tool said.
    const std::string command = "sigrok-cli -I vcd -i '" + vcd +
                                "' -P i2c:scl=SCL:sda=SDA:address_format=unshifted"
                                " -A i2c=start:repeat-start:stop:ack:nack:address-read:address-write:data-read:"
                                "data-write 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        d.why = "cannot start sigrok-cli";
        return d;
    }
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
    const int status = ::pclose(pipe);
    if (status != 0) {
        d.why = "sigrok-cli failed (status " + std::to_string(status) + "): " + out.substr(0, 400);
        return d;
    }
    d.ran = true;
    std::istringstream in(out);
    std::string line, current;
    for (std::string l; std::getline(in, l);) {
        const size_t colon = l.find(": ");
        if (colon == std::string::npos) continue;
        // Drops the decoder's name before the first colon; lines without one are no annotations.
        const std::string a = l.substr(colon + 2);
        // A repeated start has no stop before it, so the unfinished transaction is stored here
        // without a P.
        if (a == "Start" || a == "Start repeat") {
            if (!current.empty()) d.lines.push_back(current);
            current = "S";
        } else if (a == "Stop") {
            current += " P";
            d.lines.push_back(current);
            current.clear();
        } else if (a == "ACK") {
            current += "+";
        } else if (a == "NACK") {
            current += "-";
        } else if (const size_t c = a.find(": "); c != std::string::npos) {
            // The value follows the second colon: "Data write: 05" and then "ACK" add " 05+".
            current += ' ';
            current += a.substr(c + 2);
        }
    }
    // Keeps a transaction that the trace cuts off before its stop.
    if (!current.empty()) d.lines.push_back(current);
    return d;
}

}  // namespace quillon::test
