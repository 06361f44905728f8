// The yardstick of `quillon --version` and the file jobs: a bare program linked with
// ncurses and libstdc++, which prints a line and ends. A call into each library (an
// unused window taken away) keeps the linker from dropping it, so that all are loaded.
#include <curses.h>

#include <cstdio>
#include <string>

int main(int argc, char**) {
    if (argc > 5) delwin(stdscr);  // never: a call into libncursesw
    const std::string version = std::string("bare ") + curses_version();
    std::puts(version.c_str());
    return 0;
}
