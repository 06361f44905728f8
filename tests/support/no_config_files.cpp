// No test reads the configuration files of whoever runs the tests: the program run by a
// test, in this process or as its child, looks for the user's file in a directory that
// is never made and for no system file at all. A test of the configuration files sets
// its own.
#include <stdlib.h>

namespace {

const struct NoConfigFiles {
    NoConfigFiles() {
        ::setenv("XDG_CONFIG_HOME", QUILLON_TEST_CONFIG_HOME, 1);
        ::setenv("QUILLON_SYSTEM_CONFIG", "", 1);
    }
} no_config_files;

}  // namespace
