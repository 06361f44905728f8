// The link to the radio chosen by --radio: the real printer ports, the built-in simulated
// radio, or a Linux I2C adapter. Back-ends are rows of one registry; installing one puts
// its seam into the platform, where the bus operations find it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/port_io.h"

namespace quillon {

class SimRadio;

// Why a link was not installed: its text names none (a command line to mend), or the one
// it names cannot be opened (no adapter there, no permission for the printer ports).
enum class LinkFailure : uint8_t { NONE, BAD_LINK, CANNOT_OPEN };

struct RadioLinkDef {
    const char* name;         // as typed before any ':'
    const char* syntax;       // for the usage text
    const char* description;
    // Opens the back-end with the text after ':' (has_options false when there was no
    // ':'), installs it and writes the title line; NONE, or the failure with a one-line
    // reason.
    LinkFailure (*open)(std::string_view options, bool has_options, char* error, size_t size);
};

std::span<const RadioLinkDef> radio_links();

// Installs the link the text of --radio names ("lpt", "lpt:BASE", "sim[:OPTIONS]",
// "i2c:/dev/i2c-N"); empty text means the default: lpt when the kernel lists a parallel
// port and access to it is granted, else sim. "lpt" looks for the radio on the three
// printer ports of the radio protocol, then on those the kernel lists; "lpt:0xD010" on
// the port at that base alone (a PCIe card). On failure returns false with a one-line
// message naming the option in error and, in *failure, whether the text was wrong
// (status 2) or the link cannot be opened (status 8); nothing is installed.
bool install_radio_link(std::string_view text, char* error, size_t size, LinkFailure* failure = nullptr);

// The title-screen line naming the link in use, e.g.
// "Radio link: simulated HQ523 (no real radio)"; empty before a link is installed.
const char* radio_link_title();

// The simulated radio when it is the installed link, else nullptr.
SimRadio* installed_sim_radio();

// The link as the audit log names it: "lpt:0x378" (the port the bus is on), "sim" or
// "sim:OPTIONS" as given, "i2c:/dev/i2c-1"; empty before a link is installed.
std::string radio_link_name();

// One program per port. Takes the installed link's lock (its three printer ports, its
// adapter, or a simulated radio's image file) unless this program holds it already; a
// simulated radio's content is read again from its image file once the lock is taken.
// False with the message to show ("Radio port in use by another program (pid N)") when
// another program has it (*in_use set) or no lock can be made; the bus is then left alone.
// A link with nothing to share (a simulated radio without image file) needs no lock.
bool claim_radio_port(char* message, size_t size, bool* in_use = nullptr);
bool radio_port_claimed();

// Records the bus of the installed link into the file: a Value Change Dump of the lines
// for the printer ports and the simulated radio, a text line per transfer for an I2C
// adapter. False with a one-line reason when the file cannot be written.
bool start_bus_trace(const std::string& path, char* error, size_t size);
// Ends the trace and closes its file; the link stays.
void stop_bus_trace();

// Takes the link out of the platform and releases it (its lock and trace with it).
void close_radio_link();

// What the links ask of the system, for tests to stand in for it: the kernel's port calls
// (null: the system's), the folder where it lists its parallel ports, and where lock files
// go (empty: lock_directory()). LinkSystem{} is the system itself.
struct LinkSystem {
    PortIoCalls* port_calls = nullptr;
    std::string parport_dir = "/proc/sys/dev/parport";
    std::string lock_dir;
};
void set_link_system(const LinkSystem& system);

}  // namespace quillon
