#include "platform/terminal.h"

#include "platform/cp437.h"

#include <langinfo.h>
#include <signal.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

// ncurses last: its macros (KEY_*, move, clear...) must not reach our own headers.
#include <curses.h>

namespace quillon {

namespace {



// Standard text colours 0-15 on the curses base colours; 8-15 are the bright halves.
constexpr short CGA_TO_CURSES[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

volatile sig_atomic_t terminal_active = 0;
bool unicode_glyphs = false;
bool bright_colours = false;  // the terminal has 16 colours; otherwise bold stands in
int cursor_at_start = 1;
SCREEN* screen = nullptr;

void on_quit_signal(int sig) {
    restore_terminal();
    _exit(128 + sig);
}

void on_crash_signal(int sig) {
    restore_terminal();
    signal(sig, SIG_DFL);
    raise(sig);
}

void install_signal_handlers() {
    struct sigaction quit {};
    quit.sa_handler = on_quit_signal;
    sigemptyset(&quit.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &quit, nullptr);
    struct sigaction crash {};
    crash.sa_handler = on_crash_signal;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &crash, nullptr);
}

void uninstall_signal_handlers() {
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        signal(sig, SIG_DFL);
}

attr_t colour_attr(uint8_t colour) {
    if (!has_colors()) return colour >= 8 ? A_BOLD : A_NORMAL;
    attr_t attr = COLOR_PAIR(colour + 1);
    if (colour >= 8 && !bright_colours) attr |= A_BOLD;
    return attr;
}

}  // namespace

std::optional<BiosKey> bios_key_from_curses(int code, bool is_function_key) {
    if (is_function_key) {
        switch (code) {
        case KEY_UP: return BiosKey{0, SCAN_UP};
        case KEY_DOWN: return BiosKey{0, SCAN_DOWN};
        case KEY_LEFT: return BiosKey{0, SCAN_LEFT};
        case KEY_RIGHT: return BiosKey{0, SCAN_RIGHT};
        case KEY_BTAB: return BiosKey{0, SCAN_TAB};
        case KEY_DC: return BiosKey{0, SCAN_DELETE};
        case KEY_BACKSPACE: return BiosKey{0x08, SCAN_BACKSPACE};
        case KEY_ENTER: return BiosKey{0x0D, SCAN_ENTER};
        default:
            if (code >= KEY_F(1) && code <= KEY_F(8))
                return BiosKey{0, static_cast<uint8_t>(SCAN_F1 + (code - KEY_F(1)))};
            return std::nullopt;
        }
    }
    switch (code) {
    case '\r':
    case '\n': return BiosKey{0x0D, SCAN_ENTER};
    case '\t': return BiosKey{0x09, SCAN_TAB};
    case 0x08:
    case 0x7F: return BiosKey{0x08, SCAN_BACKSPACE};
    case 0x1B: return BiosKey{0x1B, SCAN_ESCAPE};
    default:
        if (code >= 0x20 && code < 0x7F)
            return BiosKey{static_cast<uint8_t>(code), scan_code_of(static_cast<uint8_t>(code))};
        return std::nullopt;
    }
}

Terminal::Terminal() {
    std::setlocale(LC_ALL, "");
    unicode_glyphs = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        throw std::runtime_error("standard input and output must be a terminal");
    set_escdelay(25);
    screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) throw std::runtime_error("cannot start the terminal (is TERM set?)");
    set_term(screen);
    terminal_active = 1;
    std::atexit(restore_terminal);
    install_signal_handlers();
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    if (has_colors()) {
        start_color();
        use_default_colors();
        bright_colours = COLORS >= 16;
        for (short c = 0; c < 16; ++c) {
            short fg = CGA_TO_CURSES[c & 7];
            if (c >= 8 && bright_colours) fg = static_cast<short>(fg + 8);
            init_pair(static_cast<short>(c + 1), fg, -1);
        }
    }
    cursor_at_start = curs_set(1);
    if (cursor_at_start == ERR) cursor_at_start = 1;
}

Terminal::~Terminal() { restore_terminal(); }

bool Terminal::big_enough() const { return COLS >= SCREEN_COLS && LINES >= SCREEN_ROWS; }

void Terminal::draw_too_small() {
    erase();
    curs_set(0);
    mvaddnstr(0, 0, "Please make the terminal at least 80 columns by 25 rows", COLS);
    refresh();
}

void Terminal::present() {
    if (!terminal_active) return;
    if (!big_enough()) {
        draw_too_small();
        return;
    }
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        for (int col = 1; col <= SCREEN_COLS; ++col) {
            const Cell& c = cell(col, row);
            wchar_t glyph[2] = {unicode_glyphs ? static_cast<wchar_t>(cp437_to_unicode(c.ch))
                                               : static_cast<wchar_t>(cp437_to_ascii(c.ch)),
                                0};
            cchar_t cc;
            const attr_t attr = colour_attr(c.colour);
            setcchar(&cc, glyph, attr, static_cast<short>(PAIR_NUMBER(static_cast<int>(attr))), nullptr);
            mvadd_wch(row - 1, col - 1, &cc);
        }
    }
    if (cursor_shape().hidden()) {
        curs_set(0);
    } else {
        curs_set(1);
        move(cursor_row() - 1, cursor_col() - 1);
    }
    refresh();
}

void Terminal::bell() {
    Display::bell();
    if (!terminal_active) return;
    present();  // what the bell announces is on the screen when it sounds
    beep();
}

BiosKey Terminal::wait_key() {
    for (;;) {
        present();
        wint_t ch = 0;
        const int r = get_wch(&ch);
        if (r == ERR) continue;
        if (r == KEY_CODE_YES && ch == KEY_RESIZE) continue;  // redrawn from the grid above
        if (!big_enough()) continue;  // keys typed at the enlarge-me line are dropped
        if (auto key = bios_key_from_curses(static_cast<int>(ch), r == KEY_CODE_YES)) return *key;
    }
}

void restore_terminal() {
    if (!terminal_active) return;
    terminal_active = 0;
    curs_set(cursor_at_start);
    erase();
    refresh();
    endwin();
    uninstall_signal_handlers();
}

}  // namespace quillon
