// quillon: options -> platform -> start-up.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <string>

#include "platform/clock.h"
#include "platform/dos_names.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/printers.h"
#include "platform/stop_signals.h"
#include "platform/terminal.h"
#include "radio/audit_log.h"
#include "radio/radio_backup.h"
#include "radio/radio_link.h"
#include "shell/options.h"
#include "shell/page_machine.h"
#include "shell/startup.h"

namespace {

// A command line the program cannot run with: the error, then the usage.
int usage_error(std::string_view message) {
    quillon::report_error(message);
    std::fputs(quillon::USAGE, stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quillon;
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error)) return usage_error(error);
    if (options.help) {
        std::fputs(USAGE, stdout);
        std::fputs(HELP, stdout);
        return 0;
    }
    if (options.version) {
        std::puts(VERSION_TEXT);
        return 0;
    }
    ignore_file_size_signal();
    set_engineering_pages(options.engineering);
    for (const auto& [letter, dir] : options.drives) map_drive(letter, dir);

    static Printers printer_ports;
    printer_ports.use_defaults();
    for (int lpt = 1; lpt <= 3; ++lpt) {
        const auto& sink = options.lpt[static_cast<size_t>(lpt - 1)];
        if (!sink) continue;
        if (const std::string e = printer_ports.configure(lpt, *sink); !e.empty()) return usage_error(e);
    }

    static SystemClock system_clock;
    Platform base;
    base.clock = &system_clock;  // the simulated radio keeps its time on the clock
    install_platform(base);
    char link_error[256] = "";
    if (!install_radio_link(options.radio.value_or(""), link_error, sizeof link_error) ||
        (options.trace && !start_bus_trace(*options.trace, link_error, sizeof link_error)) ||
        !set_backup_directory(options.backup_dir.value_or(""), link_error, sizeof link_error))
        return usage_error(link_error);
    const char* env_log = std::getenv("QUILLON_LOG");
    set_audit_log(options.log.value_or(env_log != nullptr ? env_log : ""));
    try {
        static Terminal terminal;
        Platform& p = platform();
        p.display = &terminal;
        p.keyboard = &terminal;
        p.printers = &printer_ports;
        const int status = run_program();
        restore_terminal();
        close_radio_link();  // a simulated radio's image file is saved on every write already
        return status;
    } catch (const std::exception& e) {
        restore_terminal();
        report_error(e.what());
        return 1;
    }
}
