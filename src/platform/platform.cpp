/*
 * Holds the one set of platform pointers the program runs on; a typed accessor returns a reference
 * and aborts when its pointer is null.
 */
#include "platform/platform.h"

#include <cstdlib>
#include <string>

#include "platform/errors.h"

namespace quillon {

namespace {
Platform installed;

template <typename T>
T& require(T* seam, const char* name) {
    if (seam == nullptr) {
        report_error(std::string("no ") + name + " installed");
        std::abort();
    }
    return *seam;
}
}  // namespace

Platform& platform() { return installed; }
Display& display() { return require(installed.display, "display"); }
Keyboard& keyboard() { return require(installed.keyboard, "keyboard"); }
Clock& clock() { return require(installed.clock, "clock"); }
Printers& printers() { return require(installed.printers, "printers"); }

// Replaces the whole struct: a pointer left null in the argument also clears the one installed
// before.
Platform install_platform(const Platform& p) {
    Platform previous = installed;
    installed = p;
    return previous;
}

}  // namespace quillon
