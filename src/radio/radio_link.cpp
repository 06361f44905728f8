/*
 * Opens the back end named by a text such as "sim:OPTIONS" and hooks it into the platform record,
 * from which the control port or I2C adapter is then reached. The name is looked up in a table
 * whose entry supplies the open function. That function builds its object in static storage, opens
 * it, and only on success publishes a pointer to it and sets the title. Installing closes the
 * previous link first, so a failed install leaves none of these back ends open.
 */
#include "radio/radio_link.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/i2c_dev.h"
#include "platform/platform.h"
#include "platform/port_io.h"
#include "platform/sim/sim_radio.h"

namespace quillon {

namespace {

// The open link: one back-end object at a time, in static storage.
struct LinkHolder {
    // The platform record holds raw pointers into these optionals, so a pointer must be cleared
    // before its optional is reset.
    std::optional<SimRadio> sim;
    std::optional<DirectPortIo> lpt;
    std::optional<I2cDev> i2c;
    char title[96] = "";
};

LinkHolder holder;

// Changes two fields of a copy of the record, so its other members keep their values.
void install_seams(ControlPort* port, I2cAdapter* adapter) {
    Platform p = platform();
    p.control_port = port;
    p.i2c_adapter = adapter;
    install_platform(p);
}

// The unused flag makes "sim" and "sim:" equivalent: both arrive with empty options.
bool open_sim(std::string_view options, bool, char* error, size_t size) {
    SimConfig config;
    char reason[200];
    if (!parse_sim_options(options, config, reason, sizeof reason)) {
        std::snprintf(error, size, "--radio sim: %s", reason);
        return false;
    }
    holder.sim.emplace();
    if (!holder.sim->open(config, reason, sizeof reason)) {
        holder.sim.reset();
        std::snprintf(error, size, "--radio sim: %s", reason);
        return false;
    }
    install_seams(&*holder.sim, nullptr);
    std::snprintf(holder.title, sizeof holder.title, "Radio link: simulated %s (no real radio)",
                  sim_model_name(config.model));
    return true;
}

bool open_lpt(std::string_view, bool has_options, char* error, size_t size) {
    // The flag tells of the colon, not of text after it, so a bare "lpt:" is refused too.
    if (has_options) {
        std::snprintf(error, size, "--radio lpt takes no options");
        return false;
    }
    char reason[200];
    holder.lpt.emplace();
    if (!holder.lpt->open(reason, sizeof reason)) {
        holder.lpt.reset();
        std::snprintf(error, size, "--radio lpt: %s", reason);
        return false;
    }
    install_seams(&*holder.lpt, nullptr);
    std::snprintf(holder.title, sizeof holder.title, "Radio link: printer port 0x378/0x278/0x3BC (%s)",
                  holder.lpt->access_name());
    return true;
}

bool open_i2c(std::string_view options, bool, char* error, size_t size) {
    if (options.empty()) {
        std::snprintf(error, size, "--radio i2c needs the adapter, as in i2c:/dev/i2c-1");
        return false;
    }
    // A string_view need not end in a null character, which c_str() below guarantees.
    const std::string path(options);
    char reason[200];
    holder.i2c.emplace();
    if (!holder.i2c->open(path.c_str(), reason, sizeof reason)) {
        holder.i2c.reset();
        std::snprintf(error, size, "--radio i2c: %s", reason);
        return false;
    }
    install_seams(nullptr, &*holder.i2c);
    std::snprintf(holder.title, sizeof holder.title, "Radio link: I2C adapter %s", path.c_str());
    return true;
}

constexpr RadioLinkDef RADIO_LINKS[] = {
    {"lpt", "lpt", "the printer ports 0x378, 0x278, 0x3BC by direct port I/O (root or CAP_SYS_RAWIO)", open_lpt},
    {"sim", "sim[:OPTIONS]", "the built-in simulated radio", open_sim},
    {"i2c", "i2c:/dev/i2c-N", "a Linux I2C adapter, transaction by transaction", open_i2c},
};

// The reason a printer port failed to open is dropped, because the simulator then takes its place;
// only the simulator's own failure reaches the caller.
bool open_default(char* error, size_t size) {
    char ignored[200];
    if (kernel_lists_parallel_port() && open_lpt({}, false, ignored, sizeof ignored)) return true;
    return open_sim({}, false, error, size);
}

}  // namespace

std::span<const RadioLinkDef> radio_links() { return RADIO_LINKS; }

bool install_radio_link(std::string_view text, char* error, size_t size) {
    close_radio_link();
    if (text.empty()) return open_default(error, size);
    // Only the first colon splits: "i2c:/dev/i2c-1" gives "i2c" and "/dev/i2c-1". Without a colon,
    // substr(0, npos) takes the whole text as the name.
    const size_t colon = text.find(':');
    const std::string_view name = text.substr(0, colon);
    const bool has_options = colon != std::string_view::npos;
    const std::string_view options = has_options ? text.substr(colon + 1) : std::string_view{};
    for (const RadioLinkDef& link : RADIO_LINKS)
        if (name == link.name) return link.open(options, has_options, error, size);
    std::snprintf(error, size, "--radio: unknown link '%.*s' (lpt, sim[:OPTIONS], i2c:/dev/i2c-N)",
                  static_cast<int>(name.size()), name.data());
    return false;
}

const char* radio_link_title() { return holder.title; }

// The pointer holds only until the next install or close, which destroys the object.
SimRadio* installed_sim_radio() { return holder.sim ? &*holder.sim : nullptr; }

// Pointers are cleared before the objects go, and only where they still point at this holder's
// objects, so a port installed by other code stays. With nothing open it just empties the title.
void close_radio_link() {
    Platform& p = platform();
    if (holder.sim && p.control_port == &*holder.sim) p.control_port = nullptr;
    if (holder.lpt && p.control_port == &*holder.lpt) p.control_port = nullptr;
    if (holder.i2c && p.i2c_adapter == &*holder.i2c) p.i2c_adapter = nullptr;
    holder.sim.reset();
    holder.lpt.reset();
    holder.i2c.reset();
    holder.title[0] = '\0';
}

}  // namespace quillon
