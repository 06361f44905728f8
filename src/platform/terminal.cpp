#include "platform/terminal.h"

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/stop_signals.h"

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

enum class TypeFit { USABLE, UNKNOWN, NO_CURSOR_ADDRESSING };
// What terminfo says of the type (null: TERM), looked up without starting a screen; at the
// end of this file, after <term.h>, whose capability macros must reach nothing else.
TypeFit terminal_type_fit(const char* term, int fd);

volatile sig_atomic_t terminal_active = 0;
bool unicode_glyphs = false;
bool bright_colours = false;  // the terminal has 16 colours; otherwise bold stands in
int cursor_at_start = 1;
SCREEN* screen = nullptr;

// How long a key wait sleeps before it looks at Ctrl-C and held signals again.
constexpr int IDLE_WAIT_MS = 100;
// How long the rest of an escape sequence may take to come after its first character;
// a lone Escape is the Escape key once this has passed.
constexpr int SEQUENCE_WAIT_MS = 100;

void on_crash_signal(int sig) {
    restore_terminal();
    signal(sig, SIG_DFL);
    raise(sig);
}

constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void install_signal_handlers() {
    install_stop_signals(restore_terminal);
    struct sigaction crash {};
    crash.sa_handler = on_crash_signal;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_RESETHAND;
    for (int sig : CRASH_SIGNALS) sigaction(sig, &crash, nullptr);
}

void uninstall_signal_handlers() {
    remove_stop_signals();
    for (int sig : CRASH_SIGNALS) signal(sig, SIG_DFL);
}

attr_t colour_attr(uint8_t colour) {
    if (!has_colors()) return colour >= 8 ? A_BOLD : A_NORMAL;
    attr_t attr = COLOR_PAIR(colour + 1);
    if (colour >= 8 && !bright_colours) attr |= A_BOLD;
    return attr;
}

}  // namespace

Terminal::Terminal() : Terminal(stdin, stdout, nullptr) {}

Terminal::Terminal(std::FILE* in, std::FILE* out, const char* term) {
    // The user's character set, for the frames and the keys typed; the rest stays the C
    // locale, as the jobs have it: a decimal comma would show "146.12500" as "146,12500"
    // and take the digits typed into a frequency as another frequency.
    std::setlocale(LC_CTYPE, "");
    unicode_glyphs = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    if (!isatty(fileno(in)) || !isatty(fileno(out)))
        throw UnsuitableTerminal("the screens need a terminal on standard input and output (the jobs run "
                                 "anywhere: quillon --help)");
    const char* type = term != nullptr ? term : std::getenv("TERM");
    const std::string named = type != nullptr && *type != '\0' ? std::string("TERM=") + type : "TERM is not set";
    // The type is looked up before any screen is started. Every window and field is drawn
    // at its row and column: without cursor addressing the screens would be an unreadable
    // stream.
    const TypeFit fit = terminal_type_fit(term, fileno(out));
    if (fit == TypeFit::UNKNOWN) throw UnsuitableTerminal(named + ": the terminal type is unknown; the screens cannot start");
    if (fit == TypeFit::NO_CURSOR_ADDRESSING)
        throw UnsuitableTerminal(named + ": this terminal cannot put the cursor at a row and column, which the "
                                 "screens need; start them in one that can (the jobs run anywhere: quillon --help)");
    screen = newterm(term, out, in);
    if (screen == nullptr) throw UnsuitableTerminal(named + ": the terminal type is unknown; the screens cannot start");
    set_term(screen);
    terminal_active = 1;
    static const bool restore_at_exit = std::atexit(restore_terminal) == 0;
    (void)restore_at_exit;
    install_signal_handlers();
    cbreak();  // Ctrl-C stays a signal, so that it is seen during a radio command too
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, FALSE);  // the sequences are decoded by decode_key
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

Terminal::~Terminal() {
    restore_terminal();
    if (screen != nullptr) delscreen(screen);
    screen = nullptr;
}

bool Terminal::big_enough() const { return COLS >= SCREEN_COLS && LINES >= SCREEN_ROWS; }

void Terminal::draw_too_small() {
    shown_known_ = false;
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
    // Each run of changed cells in a row goes to the library at once, as made characters;
    // a character is made once for a run of like cells (the blanks, a frame's lines).
    bool changed = false;  // a screen not known has every cell changed
    cchar_t line[SCREEN_COLS];
    Cell made_of{};
    cchar_t made{};
    bool made_any = false;
    for (int row = 1; row <= SCREEN_ROWS; ++row) {
        int run = -1;  // where the changed cells not yet given to the library begin
        for (int col = 1; col <= SCREEN_COLS + 1; ++col) {
            if (col <= SCREEN_COLS) {
                const Cell& c = cell(col, row);
                Cell& shown = shown_[static_cast<size_t>((row - 1) * SCREEN_COLS + (col - 1))];
                if (!shown_known_ || !(shown == c)) {
                    shown = c;
                    if (!made_any || !(made_of == c)) {
                        wchar_t glyph[2] = {unicode_glyphs ? static_cast<wchar_t>(cp437_to_unicode(c.ch))
                                                           : static_cast<wchar_t>(cp437_to_ascii(c.ch)),
                                            0};
                        const attr_t attr = colour_attr(c.colour);
                        setcchar(&made, glyph, attr, static_cast<short>(PAIR_NUMBER(static_cast<int>(attr))), nullptr);
                        made_of = c;
                        made_any = true;
                    }
                    line[col - 1] = made;
                    if (run < 0) run = col - 1;
                    continue;
                }
            }
            if (run >= 0) {
                mvwadd_wchnstr(stdscr, row - 1, run, line + run, col - 1 - run);
                run = -1;
                changed = true;
            }
        }
    }
    shown_known_ = true;
    const int cursor = cursor_shape().hidden() ? -1 : (cursor_row() - 1) * SCREEN_COLS + (cursor_col() - 1);
    if (!changed && cursor == shown_cursor_) return;
    shown_cursor_ = cursor;
    if (cursor < 0) {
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

bool Terminal::read_byte(int timeout_ms, char& byte) {
    wtimeout(stdscr, timeout_ms);
    // Bytes, not wide characters: the library's own decoding takes a byte that begins no
    // character for the start of one and eats the keys after it while it waits.
    const int r = wgetch(stdscr);
    if (r == KEY_RESIZE) {
        shown_known_ = false;  // the library's screen is made anew at the new size
        present();
        return false;
    }
    if (r < 0 || r > 0xFF) return false;  // without keypad mode no other key code comes
    byte = static_cast<char>(r);
    return true;
}

bool Terminal::read_unit(int timeout_ms, char32_t& unit) {
    char byte = 0;
    if (bytes_.empty()) {
        if (!read_byte(timeout_ms, byte)) return false;
        bytes_ += byte;
    }
    size_t used = 0;
    while ((used = take_terminal_unit(bytes_, unicode_glyphs, false, unit)) == 0) {
        if (!read_byte(SEQUENCE_WAIT_MS, byte)) {
            used = take_terminal_unit(bytes_, unicode_glyphs, true, unit);
            break;
        }
        bytes_ += byte;
    }
    bytes_.erase(0, used);
    return true;
}

BiosKey Terminal::wait_key() {
    present();
    for (;;) {
        end_if_stop_waiting();
        if (take_interrupt()) return BIOS_CTRL_C;
        char32_t unit = 0;
        if (pending_.empty()) {
            if (!read_unit(IDLE_WAIT_MS, unit)) {
                in_string_ = false;  // a string's end lost on the way does not eat later keys
                continue;
            }
            pending_.push_back(unit);
        }
        DecodedKey decoded = decode_key(pending_, false, in_string_);
        while (decoded.used == 0) {
            if (!read_unit(SEQUENCE_WAIT_MS, unit)) {
                decoded = decode_key(pending_, true, in_string_);
                break;
            }
            pending_.push_back(unit);
            decoded = decode_key(pending_, false, in_string_);
        }
        pending_.erase(0, decoded.used);
        in_string_ = decoded.in_string;
        if (!big_enough()) continue;  // keys typed at the enlarge-me line are dropped
        if (decoded.key) return *decoded.key;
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

// Last of all: <term.h> defines a macro for every capability (bell, lines, columns...).
#include <term.h>

namespace quillon {
namespace {

TypeFit terminal_type_fit(const char* term, int fd) {
    TERMINAL* const before = cur_term;
    int found = 0;
    if (setupterm(const_cast<char*>(term), fd, &found) != OK) return TypeFit::UNKNOWN;
    const char* address = tigetstr("cup");
    const bool addresses = address != nullptr && address != reinterpret_cast<char*>(-1);
    del_curterm(set_curterm(before));
    return addresses ? TypeFit::USABLE : TypeFit::NO_CURSOR_ADDRESSING;
}

}  // namespace
}  // namespace quillon
