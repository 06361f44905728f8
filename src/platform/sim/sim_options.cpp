/*
 * Turns the option text of a simulated radio into a SimConfig and applies two of its fault knobs
 * while the radio runs. parse_sim_options cuts the text at commas, finds each name in the
 * SIM_OPTIONS table and hands the value to that row's parser, which checks it and stores it in the
 * config. What depends on several options together is checked once the whole text has been read.
 * SimFaults::refuses works later, on the live counters of the parsed faults, at each address phase
 * on the bus.
 */
#include "platform/sim/sim_options.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

namespace quillon {

const char* sim_model_name(SimModel model) {
    switch (model) {
    case SimModel::HQ520: return "HQ520";
    case SimModel::HQ521: return "HQ521";
    case SimModel::HQ523: return "HQ523";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

bool SimFaults::refuses(uint8_t address_byte) {
    if (stop_signal != 0 && !signalled && written >= signal_after) {
        // Set before the raise, so the signal goes out once even when its handler returns and more
        // transactions follow.
        signalled = true;
        std::raise(stop_signal);  // as if sent from outside, at this moment of the run
    }
    // Tested ahead of the nak knob, so a radio that has dropped out does not use up nak_count.
    if (dropped_out()) return true;
    // Bit 0 is masked on both sides, so a knob of 0xA0 also refuses 0xA1. The default address of
    // -1 masks to 0xFE; it is the zero count that keeps the knob off.
    if (nak_count > 0 && (address_byte & 0xFE) == (nak_address & 0xFE)) {
        --nak_count;
        return true;
    }
    return false;
}

namespace {

// A whole number in C notation (0x.. hexadecimal), within [low, high].
bool parse_number(std::string_view text, long long low, long long high, long long& out) {
    if (text.empty() || text.size() > 20) return false;
    // strtoll needs a terminated string, which a view into the option text is not.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    // Base 0 takes the base from the prefix: "0x10" is 16, "010" is octal 8 and "10" is ten.
    const long long value = std::strtoll(copy.c_str(), &end, 0);
    // errno catches overflow, and the end pointer catches both trailing text ("12x") and text
    // without digits. On failure out keeps its old value.
    if (errno != 0 || end != copy.c_str() + copy.size() || value < low || value > high) return false;
    out = value;
    return true;
}

using OptionParser = bool (*)(std::string_view value, SimConfig& config);

bool set_model(SimModel model, SimConfig& config) {
    config.model = model;
    return true;
}

// One row of the table. The parser runs only after the presence of a value has been matched
// against takes_value.
struct SimOption {
    const char* name;
    bool takes_value;
    const char* wants;  // what a bad value should have been
    OptionParser parse;
};

constexpr SimOption SIM_OPTIONS[] = {
    {"hq520", false, "", [](std::string_view, SimConfig& c) { return set_model(SimModel::HQ520, c); }},
    {"hq521", false, "", [](std::string_view, SimConfig& c) { return set_model(SimModel::HQ521, c); }},
    {"hq523", false, "", [](std::string_view, SimConfig& c) { return set_model(SimModel::HQ523, c); }},
    {"eeprom", true, "256 or 512",
     [](std::string_view v, SimConfig& c) {
         if (v != "256" && v != "512") return false;
         c.eeprom_size = v == "256" ? 256 : 512;
         return true;
     }},
    {"image", true, "a file name",
     [](std::string_view v, SimConfig& c) {
         c.image_path = std::string(v);
         return !v.empty();
     }},
    {"port", true, "0x378, 0x278 or 0x3bc",
     [](std::string_view v, SimConfig& c) {
         long long n = 0;
         // Compared as a number, so decimal 888 is accepted for 0x378.
         if (!parse_number(v, 0, 0xFFFF, n) || (n != 0x378 && n != 0x278 && n != 0x3BC)) return false;
         c.port_base = static_cast<uint16_t>(n);
         return true;
     }},
    {"twr", true, "milliseconds from 0 to 10000",
     [](std::string_view v, SimConfig& c) {
         long long n = 0;
         if (!parse_number(v, 0, 10000, n)) return false;
         c.twr_ms = static_cast<int>(n);
         return true;
     }},
    {"page", true, "1, 2, 4, 8 or 16 bytes",
     [](std::string_view v, SimConfig& c) {
         long long n = 0;
         // Only powers of two pass: 8 & 7 is 0, but 6 & 5 is 4. The EEPROM wraps addresses within
         // a page by masking with page - 1, which works for no other size.
         if (!parse_number(v, 1, 16, n) || (n & (n - 1)) != 0) return false;
         c.page_size = static_cast<int>(n);
         return true;
     }},
    {"clock", true, "virtual or real",
     [](std::string_view v, SimConfig& c) {
         if (v != "virtual" && v != "real") return false;
         c.virtual_clock = v == "virtual";
         return true;
     }},
    {"nak", true, "ADDR:COUNT, a bus address byte and a count",
     [](std::string_view v, SimConfig& c) {
         const size_t colon = v.find(':');
         long long addr = 0, count = 0;
         // The colon is tested first because npos + 1 wraps to 0, and the count would then be read
         // from the whole value.
         if (colon == std::string_view::npos || !parse_number(v.substr(0, colon), 0, 0xFF, addr) ||
             !parse_number(v.substr(colon + 1), 0, UINT32_MAX, count))
             return false;
         c.faults.nak_address = static_cast<int>(addr & 0xFE);
         c.faults.nak_count = static_cast<uint32_t>(count);
         return true;
     }},
    {"stuck", true, "scl or sda",
     [](std::string_view v, SimConfig& c) {
         // Each use sets one line, so giving the option twice holds both low.
         if (v == "scl") c.faults.stuck_scl = true;
         else if (v == "sda") c.faults.stuck_sda = true;
         else return false;
         return true;
     }},
    {"noid", false, "", [](std::string_view, SimConfig& c) { return c.faults.no_id = true; }},
    {"dropout", true, "a number of bytes",
     [](std::string_view v, SimConfig& c) {
         long long n = 0;
         if (!parse_number(v, 0, INT32_MAX, n)) return false;
         // 0 is a valid count: received starts at 0, so the radio is silent from the first address
         // phase.
         c.faults.dropout = n;
         return true;
     }},
    {"flip", true, "an EEPROM address from 0 to 511",
     [](std::string_view v, SimConfig& c) {
         long long n = 0;
         if (!parse_number(v, 0, 511, n)) return false;
         c.faults.flip_address = static_cast<int>(n);
         return true;
     }},
    {"signal", true, "NAME:BYTES, a signal (TERM, HUP, INT, QUIT, PIPE) and a number of bytes written",
     [](std::string_view v, SimConfig& c) {
         const size_t colon = v.find(':');
         long long after = 0;
         if (colon == std::string_view::npos || !parse_number(v.substr(colon + 1), 0, INT32_MAX, after)) return false;
         std::string_view name = v.substr(0, colon);
         // "SIGTERM:64" and "TERM:64" mean the same.
         if (name.starts_with("SIG")) name.remove_prefix(3);
         constexpr std::pair<std::string_view, int> NAMES[] = {
             {"TERM", SIGTERM}, {"HUP", SIGHUP}, {"INT", SIGINT}, {"QUIT", SIGQUIT}, {"PIPE", SIGPIPE}};
         for (const auto& [known, number] : NAMES)
             if (name == known) c.faults.stop_signal = number;
         c.faults.signal_after = after;
         return c.faults.stop_signal != 0;
     }},
    {"stretch", true, "a number of port reads",
     [](std::string_view v, SimConfig& c) {
         long long n = 0;
         // The top value is left out because it is SIM_STRETCH_FOREVER, which the radio never
         // counts down.
         if (!parse_number(v, 0, UINT32_MAX - 1, n)) return false;
         c.faults.stretch_reads = static_cast<uint32_t>(n);
         return true;
     }},
};

}  // namespace

// Options apply in order, so a later one overrides an earlier one. On failure, config keeps what
// was stored before the error.
bool parse_sim_options(std::string_view text, SimConfig& config, char* error, size_t size) {
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // Without the npos case, npos + 1 would wrap to 0 and the last item would be parsed again
        // without end.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (item.empty()) continue;
        // Only the first '=' separates, so an image path may contain another one, though not a
        // comma.
        const size_t equals = item.find('=');
        const std::string_view name = item.substr(0, equals);
        const SimOption* option = nullptr;
        for (const SimOption& o : SIM_OPTIONS)
            if (name == o.name) option = &o;
        if (option == nullptr) {
            std::snprintf(error, size,
                          "unknown option '%.*s' (hq520, hq521, hq523, eeprom=, image=, port=, twr=, "
                          "page=, clock=, nak=, stuck=, noid, dropout=, flip=, signal=, stretch=)",
                          static_cast<int>(name.size()), name.data());
            return false;
        }
        // "image=" passes here, since the '=' is present, and is refused by its parser; "noid=" is
        // refused here.
        if (option->takes_value != (equals != std::string_view::npos)) {
            std::snprintf(error, size, "option '%.*s' %s", static_cast<int>(name.size()), name.data(),
                          option->takes_value ? "needs a value" : "takes no value");
            return false;
        }
        const std::string_view value = equals == std::string_view::npos ? std::string_view{} : item.substr(equals + 1);
        if (!option->parse(value, config)) {
            std::snprintf(error, size, "%.*s: expected %s", static_cast<int>(item.size()), item.data(), option->wants);
            return false;
        }
    }
    // Checked after the loop because the size may come from a later option: "flip=300,hq520"
    // fails, as that model defaults to 256 bytes. An unset flip of -1 always passes.
    if (config.faults.flip_address >= config.eeprom_bytes()) {
        std::snprintf(error, size, "flip=%d: beyond the %d-byte EEPROM", config.faults.flip_address,
                      config.eeprom_bytes());
        return false;
    }
    return true;
}

}  // namespace quillon
