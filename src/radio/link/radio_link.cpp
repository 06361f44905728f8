/*
 * Opens one back-end at a time (printer port, simulated radio or I2C adapter) and puts its object
 * into the platform, where the bus operations use it. install_radio_link parses the text and hands
 * the options to an open function of RADIO_LINKS, which fills holder, the state the functions here
 * share. The link's lock is taken later by claim_radio_port, and start_bus_trace can add a
 * recorder to the open link. close_radio_link undoes it all, trace first, and also runs before
 * each install.
 */
#include "radio/link/radio_link.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/bus_trace.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/i2c_dev.h"
#include "platform/parallel_port.h"
#include "platform/platform.h"
#include "platform/port_io.h"
#include "platform/port_lock.h"
#include "platform/sim/sim_radio.h"
#include "radio/link/bus_driver.h"
#include "radio/link/eeprom_link.h"

namespace quillon {

namespace {

// The open link: one back-end object at a time, in static storage.
struct LinkHolder {
    std::optional<SimRadio> sim;
    std::optional<SkippingClock> sim_clock;  // clock=virtual: in place of the installed clock
    // The clock in the platform before sim_clock took its place; close_radio_link puts it back.
    Clock* real_clock = nullptr;
    std::optional<DirectPortIo> lpt;
    std::optional<I2cDev> i2c;
    char title[192] = "";
    std::string name;      // "sim:..." or "i2c:..." as given; lpt is named by its port
    std::string lock_on;   // a file to lock itself (a simulated radio's image)
    std::array<PortLock, MAX_RADIO_PORTS> locks;  // the printer ports need one each
    // True when the lock is held or none is needed: with no link open, or a simulated radio
    // without an image file.
    bool claimed = true;
    std::optional<VcdTrace> vcd;
    // The traced wrappers are built on lpt, i2c and the trace output, so they have to be dropped
    // before those.
    std::optional<TracedPort> traced_port;
    std::optional<TracedAdapter> traced_adapter;
    std::FILE* transfer_log = nullptr;
    std::string trace_path;
};

LinkHolder holder;
LinkSystem link_system;

// Sets both seams at once, so installing one kind of back-end clears the other and the bus
// operations find a single way to the radio.
void install_seams(ControlPort* port, I2cAdapter* adapter) {
    Platform p = platform();
    p.control_port = port;
    p.i2c_adapter = adapter;
    install_platform(p);
}

LinkFailure open_sim(std::string_view options, bool has_options, char* error, size_t size) {
    SimConfig config;
    char reason[200];
    if (!parse_sim_options(options, config, reason, sizeof reason)) {
        std::snprintf(error, size, "--radio sim: %s", reason);
        return LinkFailure::BAD_LINK;
    }
    holder.sim.emplace();
    // The simulated radio's EEPROM is its image file: one that cannot be had is a radio
    // that cannot be reached.
    if (!holder.sim->open(config, reason, sizeof reason)) {
        holder.sim.reset();
        std::snprintf(error, size, "--radio sim: %s", reason);
        return LinkFailure::CANNOT_OPEN;
    }
    install_seams(&*holder.sim, nullptr);
    if (config.virtual_clock) {
        holder.sim_clock.emplace();
        Platform p = platform();
        // Kept before the swap, as the virtual clock lives in holder and the platform must not
        // point to it after closing.
        holder.real_clock = p.clock;
        p.clock = &*holder.sim_clock;
        install_platform(p);
    }
    std::snprintf(holder.title, sizeof holder.title, "Radio link: simulated %s (no real radio)",
                  sim_model_name(config.model));
    holder.name = has_options ? "sim:" + std::string(options) : "sim";
    holder.lock_on = config.image_path;
    holder.claimed = config.image_path.empty();
    return LinkFailure::NONE;
}

// A port's base as --radio lpt:BASE gives it, in hexadecimal as the kernel and lspci show
// it ("0xD010", "d010").
bool parse_port_base(std::string_view text, uint16_t& base) {
    // The size test leaves a bare "0x" unstripped, and it then fails at the 'x', which is no
    // hexadecimal digit.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
    if (text.empty() || text.size() > 4) return false;
    unsigned value = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return false;
        // At most four digits get here, so the value stays within 0xFFFF. "D010" goes 13, 208,
        // 3329, 53264, which is 0xD010.
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // The control register at base + 2 must be an I/O address too.
    if (value == 0 || value > 0xFFFFu - LPT_CONTROL_OFFSET) return false;
    base = static_cast<uint16_t>(value);
    return true;
}

// The control registers the lpt link reaches: the one given, or the radio protocol's three
// and after them the ports the kernel lists, each once.
std::vector<uint16_t> lpt_controls(std::string_view options, bool has_options, char* error, size_t size) {
    // An empty result means the given base was wrong and error has been written; without options
    // there are at least the protocol's three.
    std::vector<uint16_t> controls;
    if (has_options) {
        uint16_t base = 0;
        if (!parse_port_base(options, base)) {
            std::snprintf(error, size, "--radio lpt:%.*s: expected the port's base address, as in lpt:0xD010",
                          static_cast<int>(options.size()), options.data());
            return controls;
        }
        controls.push_back(static_cast<uint16_t>(base + LPT_CONTROL_OFFSET));
        return controls;
    }
    controls.assign(RADIO_PORTS.begin(), RADIO_PORTS.end());
    for (const uint16_t base : kernel_parallel_port_bases(link_system.parport_dir.c_str())) {
        const auto control = static_cast<uint16_t>(base + LPT_CONTROL_OFFSET);
        // A kernel port among the protocol's three is skipped: base 0x378 gives control register
        // 0x37A, which is already listed. The size limit keeps the list within what
        // set_radio_ports and the lock array can hold.
        if (controls.size() < MAX_RADIO_PORTS && std::find(controls.begin(), controls.end(), control) == controls.end())
            controls.push_back(control);
    }
    return controls;
}

LinkFailure open_lpt(std::string_view options, bool has_options, char* error, size_t size) {
    const std::vector<uint16_t> controls = lpt_controls(options, has_options, error, size);
    if (controls.empty()) return LinkFailure::BAD_LINK;
    char reason[200];
    holder.lpt.emplace(link_system.port_calls != nullptr ? *link_system.port_calls : system_port_io_calls(), controls);
    if (!holder.lpt->open(reason, sizeof reason)) {
        // Emptied again, as lock_names, radio_link_name and the trace take a filled lpt for the
        // open link; open_default also goes on to the simulated radio after this.
        holder.lpt.reset();
        std::snprintf(error, size, "--radio lpt: %s", reason);
        return LinkFailure::CANNOT_OPEN;
    }
    install_seams(&*holder.lpt, nullptr);
    set_radio_ports(controls);
    holder.claimed = false;
    std::string bases;
    for (const uint16_t control : controls) {
        char base[8];
        std::snprintf(base, sizeof base, "0x%03X", control - LPT_CONTROL_OFFSET);
        if (!bases.empty()) bases += '/';
        bases += base;
    }
    std::snprintf(holder.title, sizeof holder.title, "Radio link: printer port %s (%s)", bases.c_str(),
                  holder.lpt->access_name());
    return LinkFailure::NONE;
}

LinkFailure open_i2c(std::string_view options, bool, char* error, size_t size) {
    if (options.empty()) {
        std::snprintf(error, size, "--radio i2c needs the adapter, as in i2c:/dev/i2c-1");
        return LinkFailure::BAD_LINK;
    }
    const std::string path(options);
    char reason[200];
    holder.i2c.emplace();
    if (!holder.i2c->open(path.c_str(), reason, sizeof reason)) {
        holder.i2c.reset();
        std::snprintf(error, size, "--radio i2c: %s", reason);
        return LinkFailure::CANNOT_OPEN;
    }
    install_seams(nullptr, &*holder.i2c);
    // lock_names cuts the four characters "i2c:" off again to get the path.
    holder.name = "i2c:" + path;
    holder.claimed = false;
    std::snprintf(holder.title, sizeof holder.title, "Radio link: I2C adapter %s", path.c_str());
    return LinkFailure::NONE;
}

// install_radio_link compares the text before ':' with the first column and calls the function in
// the last one.
constexpr RadioLinkDef RADIO_LINKS[] = {
    {"lpt", "lpt[:BASE]",
     "the printer ports 0x378, 0x278, 0x3BC and those the kernel lists, or the one at BASE, by direct port I/O "
     "(root or CAP_SYS_RAWIO)",
     open_lpt},
    {"sim", "sim[:OPTIONS]", "the built-in simulated radio", open_sim},
    {"i2c", "i2c:/dev/i2c-N", "a Linux I2C adapter, transaction by transaction", open_i2c},
};

LinkFailure open_default(char* error, size_t size) {
    char ignored[200];
    // The reason is thrown away because a printer port that cannot be opened is no error here: the
    // simulated radio is opened instead.
    if (kernel_lists_parallel_port() && open_lpt({}, false, ignored, sizeof ignored) == LinkFailure::NONE)
        return LinkFailure::NONE;
    return open_sim({}, false, error, size);
}

// The names the lock files of the link take: each printer port, or the adapter as the
// system knows it (a link to it shares the lock).
std::vector<std::string> lock_names() {
    std::vector<std::string> names;
    if (holder.lpt) {
        for (const uint16_t control : holder.lpt->controls()) {
            char port[16];
            // Named by base address, so "lpt" and "lpt:0x378" ask for the same lock on that port.
            std::snprintf(port, sizeof port, "lpt-0x%03x", control - LPT_CONTROL_OFFSET);
            names.push_back(port_lock_name(port));
        }
    } else if (holder.i2c) {
        const std::string given = holder.name.substr(4);
        // realpath resolves links and allocates its result, hence the free; when it fails, the
        // path is used as given.
        char* real = ::realpath(given.c_str(), nullptr);
        names.push_back(port_lock_name("i2c" + std::string(real != nullptr ? real : given.c_str())));
        std::free(real);
    }
    return names;
}

bool take_locks(char* message, size_t size, bool& in_use) {
    pid_t holder_pid = 0;
    char reason[300] = "";
    // Ends a failed attempt: gives back the locks taken so far, so that a program refused at its
    // second port does not keep the first, and writes the message that fits the result.
    auto refused = [&](PortLock::Result r) {
        for (PortLock& l : holder.locks) l.release();
        in_use = r == PortLock::Result::IN_USE;
        if (r == PortLock::Result::IN_USE) port_in_use_message(holder_pid, message, size);
        else std::snprintf(message, size, "Radio port cannot be locked: %s", reason);
        return false;
    };
    if (!holder.lock_on.empty()) {
        const PortLock::Result r = holder.locks[0].take(holder.lock_on, false, holder_pid, reason, sizeof reason);
        if (r != PortLock::Result::TAKEN) return refused(r);
        // Another program may have written the image while this one waited for it.
        holder.sim->reload_image();
        return true;
    }
    const std::string dir = link_system.lock_dir.empty() ? lock_directory() : link_system.lock_dir;
    if (dir.empty()) {
        std::snprintf(reason, sizeof reason, "no directory for lock files (/run/lock, $XDG_RUNTIME_DIR)");
        return refused(PortLock::Result::FAILED);
    }
    const std::vector<std::string> names = lock_names();
    for (size_t i = 0; i < names.size() && i < holder.locks.size(); ++i) {
        const PortLock::Result r = holder.locks[i].take(dir + "/" + names[i], true, holder_pid, reason, sizeof reason);
        if (r != PortLock::Result::TAKEN) return refused(r);
    }
    return true;
}

}  // namespace

std::span<const RadioLinkDef> radio_links() { return RADIO_LINKS; }

bool install_radio_link(std::string_view text, char* error, size_t size, LinkFailure* failure) {
    // The old link goes before the new text is looked at, so a failed install leaves no link at
    // all, not the previous one.
    close_radio_link();
    LinkFailure result = LinkFailure::BAD_LINK;
    // Splits at the first ':', so later ones stay in the options: "lpt:0xD010" gives "lpt" and
    // "0xD010". With no ':' substr takes the whole text, and "sim:" differs from "sim" in
    // has_options alone.
    const size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    const bool has_options = colon != std::string_view::npos;
    const std::string_view options = has_options ? text.substr(colon + 1) : std::string_view{};
    if (text.empty()) {
        result = open_default(error, size);
    } else {
        const RadioLinkDef* named = nullptr;
        for (const RadioLinkDef& link : RADIO_LINKS)
            if (name == link.name) named = &link;
        if (named != nullptr)
            result = named->open(options, has_options, error, size);
        else
            std::snprintf(error, size, "--radio: unknown link '%.*s' (lpt, sim[:OPTIONS], i2c:/dev/i2c-N)",
                          static_cast<int>(name.size()), name.data());
    }
    if (failure != nullptr) *failure = result;
    return result == LinkFailure::NONE;
}

const char* radio_link_title() { return holder.title; }

std::string radio_link_name() {
    if (holder.lpt) {
        char name[16];
        // The port the bus stands on now, which find_radio_port can change; control register 0x37A
        // gives "lpt:0x378".
        std::snprintf(name, sizeof name, "lpt:0x%03x", bus_port() - LPT_CONTROL_OFFSET);
        return name;
    }
    return holder.name;
}

bool radio_port_claimed() { return holder.claimed; }

bool claim_radio_port(char* message, size_t size, bool* in_use) {
    if (in_use != nullptr) *in_use = false;
    // Repeated calls cost nothing once the lock is held; after a refusal claimed stays false, so a
    // later call tries again.
    if (holder.claimed) return true;
    char ignored[160];
    if (message == nullptr) {
        message = ignored;
        size = sizeof ignored;
    }
    bool held_elsewhere = false;
    holder.claimed = take_locks(message, size, held_elsewhere);
    if (in_use != nullptr) *in_use = held_elsewhere;
    return holder.claimed;
}

bool start_bus_trace(const std::string& path, char* error, size_t size) {
    holder.trace_path = path;
    if (holder.i2c) {
        std::string reason;
        holder.transfer_log = open_trace_file(path, reason);
        if (holder.transfer_log == nullptr) {
            std::snprintf(error, size, "--trace: cannot write %s: %s", path.c_str(), reason.c_str());
            return false;
        }
        holder.traced_adapter.emplace(*holder.i2c, holder.transfer_log);
        install_seams(nullptr, &*holder.traced_adapter);
        return true;
    }
    char reason[300];
    holder.vcd.emplace();
    if (!holder.vcd->open(path, reason, sizeof reason)) {
        holder.vcd.reset();
        std::snprintf(error, size, "--trace: %s", reason);
        return false;
    }
    if (holder.sim) {
        // The simulator knows the wired-AND levels themselves, not only what a read shows.
        holder.vcd->lines(true, true, holder.sim->scl(), holder.sim->sda());
        // The simulator reports its own line changes, so the control port in the platform stays as
        // it is; a printer port is wrapped below.
        holder.sim->set_line_observer(&*holder.vcd);
    } else if (holder.lpt) {
        holder.traced_port.emplace(*holder.lpt, *holder.vcd);
        install_seams(&*holder.traced_port, nullptr);
    }
    return true;
}

SimRadio* installed_sim_radio() { return holder.sim ? &*holder.sim : nullptr; }

// Puts the bare back-end back into the platform, then drops the wrappers, then closes the output
// they write to. With no trace running it reports nothing and leaves the link as it was, so
// close_radio_link can call it unconditionally.
void stop_bus_trace() {
    Platform& p = platform();
    if (holder.traced_port) {
        // Pending output of the wrapper has to reach the dump before it is closed.
        holder.traced_port->flush();
        if (p.control_port == &*holder.traced_port) p.control_port = &*holder.lpt;
    }
    if (holder.traced_adapter && p.i2c_adapter == &*holder.traced_adapter) p.i2c_adapter = &*holder.i2c;
    if (holder.sim) holder.sim->set_line_observer(nullptr);
    holder.traced_port.reset();
    holder.traced_adapter.reset();
    bool written = true;
    if (holder.vcd) {
        holder.vcd->close();
        written = holder.vcd->ok();
    }
    holder.vcd.reset();
    // fclose stands first so that it runs whatever written says; it can also be where buffered
    // output fails.
    if (holder.transfer_log != nullptr) written = std::fclose(holder.transfer_log) == 0 && written;
    holder.transfer_log = nullptr;
    if (!written) report_error("--trace: " + holder.trace_path + " could not be written in full");
    holder.trace_path.clear();
}

void set_link_system(const LinkSystem& system) { link_system = system; }

// Order matters: the trace goes first, as the comparisons below look for the bare back-ends in the
// platform and would miss a wrapper. Each pointer is taken out before its object is destroyed, and
// one that has been replaced by something else since is left alone.
void close_radio_link() {
    stop_bus_trace();
    Platform& p = platform();
    for (PortLock& l : holder.locks) l.release();
    holder.claimed = true;
    holder.name.clear();
    holder.lock_on.clear();
    if (holder.sim && p.control_port == &*holder.sim) p.control_port = nullptr;
    if (holder.lpt && p.control_port == &*holder.lpt) p.control_port = nullptr;
    if (holder.i2c && p.i2c_adapter == &*holder.i2c) p.i2c_adapter = nullptr;
    if (holder.sim_clock && p.clock == &*holder.sim_clock) p.clock = holder.real_clock;
    holder.sim_clock.reset();
    holder.real_clock = nullptr;
    holder.sim.reset();
    holder.lpt.reset();
    // An empty list brings back the protocol's three ports.
    set_radio_ports({});
    holder.i2c.reset();
    holder.title[0] = '\0';
}

}  // namespace quillon
