#include "shell/launch.h"

#include <cstdlib>
#include <string>

#include "platform/clock.h"
#include "platform/dos_names.h"
#include "platform/platform.h"
#include "platform/printers.h"
#include "platform/stop_signals.h"
#include "radio/audit_log.h"
#include "radio/link/radio_link.h"
#include "radio/radio_backup.h"
#include "radio/radio_write.h"
#include "shell/page_machine.h"

namespace quillon {

bool apply_options(const Options& options, std::string& error, bool radio, LinkFailure* failure) {
    if (failure != nullptr) *failure = LinkFailure::NONE;
    ignore_file_size_signal();
    set_engineering_pages(options.engineering);
    for (const auto& [letter, dir] : options.drives) map_drive(letter, dir);

    static Printers printer_ports;
    printer_ports.use_defaults();
    for (int lpt = 1; lpt <= 3; ++lpt) {
        const auto& sink = options.lpt[static_cast<size_t>(lpt - 1)];
        if (!sink) continue;
        if (std::string e = printer_ports.configure(lpt, *sink); !e.empty()) {
            error = with_origin(options, "lpt" + std::to_string(lpt), std::move(e));
            return false;
        }
    }

    static SystemClock system_clock;
    Platform base;
    base.clock = &system_clock;  // the simulated radio keeps its time on the clock
    base.printers = &printer_ports;
    install_platform(base);
    set_write_mode(WriteMode{options.fast_page});
    const char* env_log = std::getenv("QUILLON_LOG");
    set_audit_log(options.log.value_or(env_log != nullptr ? env_log : ""));
    // What only a radio needs (its link, the trace of its bus, the directory of its
    // backups) is not asked of a job without one: a shop's defaults for a port this user
    // cannot open stop no show or export.
    if (!radio) return true;
    char link_error[256] = "";
    if (!install_radio_link(options.radio.value_or(""), link_error, sizeof link_error, failure)) {
        error = with_origin(options, "radio", link_error);
        return false;
    }
    if (options.trace && !start_bus_trace(*options.trace, link_error, sizeof link_error)) {
        error = link_error;
        return false;
    }
    if (!set_backup_directory(options.backup_dir.value_or(""), link_error, sizeof link_error)) {
        error = with_origin(options, "backup-dir", link_error);
        return false;
    }
    return true;
}

}  // namespace quillon
