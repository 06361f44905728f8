#include "platform/terminal.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <clocale>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/key_decoder.h"

// ncurses last: its KEY_* macros must not reach our headers.
#include <curses.h>
#include <term.h>

namespace quillon {
namespace {

constexpr BiosKey UP{0, 0x48}, DOWN{0, 0x50}, LEFT{0, 0x4B}, RIGHT{0, 0x4D}, BACKTAB{0, 0x0F}, DEL{0, 0x53};
constexpr BiosKey ENTER{13, 0x1C}, TAB{9, 0x0F}, BACKSPACE{8, 0x0E}, ESC{0x1B, 0x01};
constexpr BiosKey F(int n) { return BiosKey{0, static_cast<uint8_t>(0x3A + n)}; }
constexpr BiosKey ch(char c, uint8_t scan) { return BiosKey{static_cast<uint8_t>(c), scan}; }

std::u32string units(std::string_view bytes) {
    std::u32string u;
    for (const char c : bytes) u.push_back(static_cast<unsigned char>(c));
    return u;
}

// Every key of a stream that is complete (nothing more is coming), or of one that comes
// in pieces of `piece` units each.
std::vector<BiosKey> decode_all(std::u32string u, size_t piece = 0) {
    std::vector<BiosKey> keys;
    bool in_string = false;
    size_t arrived = piece == 0 ? u.size() : std::min(piece, u.size());
    while (!u.empty()) {
        const bool complete = arrived == u.size();
        const DecodedKey d = decode_key(std::u32string_view(u).substr(0, arrived), complete, in_string);
        if (d.used == 0 && !complete) {
            arrived = std::min(arrived + piece, u.size());
            continue;
        }
        if (d.used == 0 || d.used > arrived) {
            ADD_FAILURE() << "decoder took " << d.used << " of " << arrived;
            break;
        }
        if (d.key) keys.push_back(*d.key);
        in_string = d.in_string;
        u.erase(0, d.used);
        arrived -= d.used;
        if (arrived == 0) arrived = std::min(piece == 0 ? u.size() : piece, u.size());
    }
    return keys;
}

TEST(KeyDecoder, WholeSequencesGiveTheirKeyOrNothing) {
    struct Case {
        const char* bytes;
        std::optional<BiosKey> key;  // nothing: swallowed whole
    };
    const Case cases[] = {
        // Ordinary keys.
        {"\r", ENTER}, {"\n", ENTER}, {"\t", TAB}, {"\x08", BACKSPACE}, {"\x7f", BACKSPACE},
        {"a", ch('a', 0x1E)}, {"Y", ch('Y', 0x15)}, {" ", ch(' ', 0x39)}, {"5", ch('5', 0x06)},
        {"\x03", BIOS_CTRL_C}, {"\x01", std::nullopt}, {"\x1f", std::nullopt}, {"\x1b", ESC},
        // The keys the program takes, in normal and application cursor mode.
        {"\x1b[A", UP}, {"\x1bOA", UP}, {"\x1b[B", DOWN}, {"\x1bOD", LEFT}, {"\x1b[C", RIGHT},
        {"\x1b[Z", BACKTAB}, {"\x1b[3~", DEL}, {"\x1bOP", F(1)}, {"\x1bOS", F(4)}, {"\x1b[15~", F(5)},
        {"\x1b[17~", F(6)}, {"\x1b[19~", F(8)}, {"\x1b[11~", F(1)}, {"\x1b[[A", F(1)}, {"\x1b[[E", F(5)},
        {"\x1b\t", BACKTAB}, {"\x1bOM", ENTER},
        // Shift with a cursor key or Delete is the plain key, as the BIOS gives it.
        {"\x1b[1;2A", UP}, {"\x1b[1;2D", LEFT}, {"\x1b[3;2~", DEL},
        // Keys the program never takes: Home, End, Insert, Page Up/Down, F9 and up, any
        // other modified key, Alt with a key, sequences nobody sends.
        {"\x1b[1~", std::nullopt}, {"\x1b[4~", std::nullopt}, {"\x1b[H", std::nullopt},
        {"\x1bOF", std::nullopt}, {"\x1b[2~", std::nullopt}, {"\x1b[5~", std::nullopt},
        {"\x1b[6;5~", std::nullopt}, {"\x1b[20~", std::nullopt}, {"\x1b[24~", std::nullopt},
        {"\x1b[1;2P", std::nullopt}, {"\x1b[1;3P", std::nullopt}, {"\x1b[1;5P", std::nullopt},
        {"\x1b[15;2~", std::nullopt}, {"\x1b[17;5~", std::nullopt}, {"\x1bO2P", std::nullopt},
        {"\x1b[1;5A", std::nullopt}, {"\x1b[1;3D", std::nullopt}, {"\x1b[3;5~", std::nullopt},
        {"\x1b[25~", std::nullopt}, {"\x1b[[F", std::nullopt}, {"\x1b[G", std::nullopt}, {"\x1bOw", std::nullopt}, {"\x1bOE", std::nullopt},
        {"\x1b" "a", std::nullopt}, {"\x1b" "1", std::nullopt}, {"\x1bY", std::nullopt},
        {"\x1b\x1b[A", std::nullopt}, {"\x1b\x1bOP", std::nullopt}, {"\x1b\x1b", std::nullopt},
        {"\x1b\x7f", std::nullopt}, {"\x1b\r", std::nullopt}, {"\x1b[", std::nullopt},
        {"\x1bO", std::nullopt}, {"\x1b[?1;2c", std::nullopt}, {"\x1b[>0;1;2c", std::nullopt},
        {"\x1b[27;5;9~", std::nullopt}, {"\x1b[1;2;3A", std::nullopt}, {"\x1b[ q", std::nullopt},
        {"\x1b[57399u", std::nullopt}, {"\x1b[1:2A", std::nullopt},
        // Strings terminals send unasked: colour and clipboard replies (OSC), device strings
        // (DCS), APC, PM and SOS, ended by ST, BEL, or cancelled by CAN or SUB; and the
        // 8-bit forms of the introducers and of ST.
        {"\x1b]11;rgb:0000/0000/0000\x1b\\", std::nullopt}, {"\x1b]10;rgb:ffff/ffff/ffff\x07", std::nullopt},
        {"\x1b]52;c;aGVsbG8gd29ybGQ=\x07", std::nullopt}, {"\x1b]4;1;rgb:cdcd/0000/0000\x1b\\", std::nullopt},
        {"\x1bP>|XTerm(380)\x1b\\", std::nullopt}, {"\x1bP1$r0;1m\x1b\\", std::nullopt},
        {"\x1b_Gi=31;OK\x1b\\", std::nullopt}, {"\x1b^note\x1b\\", std::nullopt},
        {"\x1bXtext\x1b\\", std::nullopt}, {"\x1b]11;rgb:00\x18", std::nullopt}, {"\x1bP1$r\x1a", std::nullopt},
        {"\x9d" "11;rgb:0000/0000/0000\x9c", std::nullopt}, {"\x9d" "11;rgb:0000/0000/0000\x07", std::nullopt},
        {"\x90>|VTE(7600)\x1b\\", std::nullopt}, {"\x9f" "Gi=1;OK\x9c", std::nullopt},
        {"\x9e" "note\x9c", std::nullopt}, {"\x98" "text\x9c", std::nullopt}, {"\x9b?1;2c", std::nullopt},
        {"\x9b" "A", UP}, {"\x9b" "15~", F(5)}, {"\x8f" "P", F(1)}, {"\x1b\x1b]11;?\x07", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::u32string u = units(c.bytes);
        const std::string shown = c.bytes[0] == 0x1b ? std::string("ESC") + (c.bytes + 1) : c.bytes;
        const DecodedKey d = decode_key(u, true);
        EXPECT_EQ(d.used, u.size()) << shown;
        EXPECT_EQ(d.key, c.key) << shown;
        // The sequence ends where it should: what follows it is not taken with it.
        const bool open_ended = u == U"\x1b" || u == U"\x1b[" || u == U"\x1bO" || u == U"\x1b\x1b";
        if (!open_ended) {
            EXPECT_EQ(decode_key(u + U"x", false).used, u.size()) << shown;
        }
        // Any start of it waits for more; cut short for good, it types nothing (but a lone
        // Escape is that key).
        for (size_t cut = 1; cut < u.size(); ++cut) {
            EXPECT_EQ(decode_key(u.substr(0, cut), false).used, 0u) << shown << " cut at " << cut;
            const std::vector<BiosKey> keys = decode_all(u.substr(0, cut));
            EXPECT_TRUE(keys.empty() || (cut == 1 && keys == std::vector<BiosKey>{ESC})) << shown << " cut at " << cut;
        }
    }
}

TEST(KeyDecoder, EscapeAloneAndBrokenSequences) {
    // Escape is a key of its own once nothing follows it.
    EXPECT_EQ(decode_key(U"\x1b", false).used, 0u);
    EXPECT_EQ(decode_key(U"\x1b", true).key, ESC);
    // A byte that cannot stand inside a sequence ends it and is a key of its own.
    EXPECT_EQ(decode_all(units("\x1b[1\r")), std::vector<BiosKey>{ENTER});
    EXPECT_EQ(decode_all(units("\x1b[12\x1b[A")), std::vector<BiosKey>{UP});
    EXPECT_EQ(decode_all(units("\x1b[[\x01" "z")), (std::vector<BiosKey>{ch('z', 0x2C)}));
    // Noise without an end is swallowed in bounded pieces, none of it typed.
    const std::u32string noise = U"\x1b[" + std::u32string(100, U'1');
    EXPECT_NE(decode_key(noise, false).used, 0u);
    EXPECT_TRUE(decode_all(noise).empty());
    // Characters outside ASCII are no key, alone or with Alt.
    EXPECT_TRUE(decode_all(U"\u00e9\u263a\x1b\u00e9").empty());
    // Keys stream one after another.
    EXPECT_EQ(decode_all(units("A\x1b[1~\x1b[4~B\x1b[1;2PC\x1b" "bD")),
              (std::vector<BiosKey>{ch('A', 0x1E), ch('B', 0x30), ch('C', 0x2E), ch('D', 0x20)}));
}

TEST(KeyDecoder, ControlStringsNeverType) {
    const std::vector<BiosKey> ab{ch('A', 0x1E), ch('B', 0x30)};
    // A colour reply between two keys, whole or in pieces as a slow link brings it.
    const std::u32string reply = units("A\x1b]11;rgb:0000/0000/0000\x1b\\B");
    for (const size_t piece : {0, 1, 3, 7}) EXPECT_EQ(decode_all(reply, piece), ab) << "pieces of " << piece;
    // An Escape that is no terminator ends the string, and its sequence is a key.
    EXPECT_EQ(decode_all(units("\x1b]11;rgb:00\x1b[A")), std::vector<BiosKey>{UP});
    EXPECT_EQ(decode_all(units("\x1bPq#0\x1b" "b" "A")), std::vector<BiosKey>{ch('A', 0x1E)});
    // A string longer than the decoder holds is swallowed to its end all the same.
    const std::u32string clipboard = U"\x1b]52;c;" + std::u32string(20000, U'Q') + U"\x07" + units("AB");
    for (const size_t piece : {0, 100, 5000}) EXPECT_EQ(decode_all(clipboard, piece), ab) << "pieces of " << piece;
    const DecodedKey held = decode_key(std::u32string_view(clipboard).substr(0, 5000), false);
    EXPECT_EQ(held.used, 5000u);
    EXPECT_TRUE(held.in_string);
    EXPECT_FALSE(held.key);
    // Once it is open, nothing before the terminator is a key; after it, keys come again.
    EXPECT_EQ(decode_key(U"A\x07", false, true).used, 2u);
    EXPECT_FALSE(decode_key(U"A\x07", false, true).key);
    EXPECT_EQ(decode_key(units("\x1b[A"), false, true).key, UP);
}

TEST(KeyDecoder, BytesBecomeOneCharacterOrOneUnitEach) {
    struct Case {
        std::string bytes;
        bool utf8;
        size_t used;  // 0: waits for more
        char32_t unit;
    };
    const Case cases[] = {
        {"a", true, 1, U'a'}, {"\x1b", true, 1, 0x1B},
        // A UTF-8 character whole, and the 8-bit controls as UTF-8 gives them.
        {"\xc3\xa9x", true, 2, 0xE9}, {"\xe2\x98\xba", true, 3, 0x263A}, {"\xf0\x9f\x98\x80", true, 4, 0x1F600},
        {"\xc2\x9d", true, 2, 0x9D}, {"\xc2\x9b", true, 2, 0x9B}, {"\xc2\x9c", true, 2, 0x9C},
        // The 8-bit controls sent as single bytes, and bytes that begin no character, are a
        // unit each; the byte after them is left for the next.
        {"\x9d" "11;", true, 1, 0x9D}, {"\x9b" "A", true, 1, 0x9B}, {"\x90" "x", true, 1, 0x90},
        {"\xff" "y", true, 1, 0xFF}, {"\xc0\x80", true, 1, 0xC0}, {"\xe0\x80\x80", true, 1, 0xE0},
        {"\xed\xa0\x80", true, 1, 0xED}, {"\xf4\x90\x80\x80", true, 1, 0xF4}, {"\xc3" "A", true, 1, 0xC3},
        // A character's start waits for the rest, unless nothing more is coming.
        {"\xc3", true, 0, 0}, {"\xe2\x98", true, 0, 0},
        // A terminal that does not speak UTF-8 sends a character a byte.
        {"\xc3\xa9", false, 1, 0xC3}, {"\x9d", false, 1, 0x9D},
    };
    for (const Case& c : cases) {
        char32_t unit = 0;
        EXPECT_EQ(take_terminal_unit(c.bytes, c.utf8, false, unit), c.used) << testing::PrintToString(c.bytes);
        if (c.used != 0) {
            EXPECT_EQ(unit, c.unit) << testing::PrintToString(c.bytes);
        }
    }
    char32_t unit = 0;
    EXPECT_EQ(take_terminal_unit("\xe2\x98", true, true, unit), 1u);
    EXPECT_EQ(unit, 0xE2u);
    EXPECT_EQ(take_terminal_unit("", true, true, unit), 0u);
}

// The program's terminal on a pseudo-terminal with the TERM given: bytes written on the
// other side come out of wait_key as the user's keys.
class PtyTerminal {
public:
    explicit PtyTerminal(const char* term) {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
        in_ = fdopen(dup(slave_), "r");
        out_ = fdopen(dup(slave_), "w");
        drain_ = std::thread([this] {
            char buf[4096];
            while (!stop_) {
                pollfd p{master_, POLLIN, 0};
                if (poll(&p, 1, 20) > 0 && read(master_, buf, sizeof buf) <= 0) break;
            }
        });
        terminal_.emplace(in_, out_, term);
    }
    ~PtyTerminal() {
        terminal_.reset();
        stop_ = true;
        drain_.join();
        std::fclose(in_);
        std::fclose(out_);
        close(slave_);
        close(master_);
    }
    void type(std::string_view bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    Terminal& terminal() { return *terminal_; }

private:
    int master_ = -1, slave_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread drain_;
    std::optional<Terminal> terminal_;
};

// What each key capability of terminfo must give; every other key gives nothing.
const std::map<std::string, BiosKey>& keys_taken() {
    static const std::map<std::string, BiosKey> keys = {
        {"kcuu1", UP},    {"kcud1", DOWN},     {"kcub1", LEFT},  {"kcuf1", RIGHT}, {"kri", UP},
        {"kind", DOWN},   {"kLFT", LEFT},      {"kRIT", RIGHT},  {"kcbt", BACKTAB}, {"kdch1", DEL},
        {"kDC", DEL},     {"kbs", BACKSPACE},  {"kent", ENTER},  {"kf1", F(1)},    {"kf2", F(2)},
        {"kf3", F(3)},    {"kf4", F(4)},       {"kf5", F(5)},    {"kf6", F(6)},    {"kf7", F(7)},
        {"kf8", F(8)},
    };
    return keys;
}

struct KeyString {
    std::string term, cap, sequence;
};

// The key strings of the terminfo entries of the common terminals (and tmux inside them).
std::vector<KeyString> common_key_strings() {
    std::vector<KeyString> keys;
    for (const char* term : {"xterm", "xterm-256color", "screen", "screen-256color", "tmux-256color", "linux"}) {
        PtyTerminal loaded(term);  // makes its entry the current one
        size_t found = 0;
        for (int i = 0; strnames[i] != nullptr; ++i) {
            const std::string cap = strnames[i];
            // kmous only starts a mouse report, which the program never asks for.
            if (cap[0] != 'k' || cap == "kmous") continue;
            const char* seq = tigetstr(cap.c_str());
            if (seq == nullptr || seq == reinterpret_cast<char*>(-1) || *seq == '\0') continue;
            keys.push_back({term, cap, seq});
            ++found;
        }
        EXPECT_GT(found, 20u) << "no terminfo entry for " << term;
    }
    return keys;
}

// Whatever TERM says, the keys of every one of these terminals come whole: tmux sends its
// own sequences to a program that was told TERM=xterm-256color, for one.
TEST(TerminalKeys, EveryKeyOfTheCommonTerminalsComesWhole) {
    const std::vector<KeyString> keys = common_key_strings();
    for (const char* reader : {"xterm-256color", "screen", "linux"}) {
        PtyTerminal pty(reader);
        for (const KeyString& k : keys) {
            // The key, then a letter: the letter must come next, nothing of the sequence.
            pty.type(k.sequence + "x");
            const auto taken = keys_taken().find(k.cap);
            if (taken != keys_taken().end()) {
                EXPECT_EQ(pty.terminal().wait_key(), taken->second) << reader << ": " << k.term << " " << k.cap;
            }
            EXPECT_EQ(pty.terminal().wait_key(), ch('x', 0x2D)) << reader << ": " << k.term << " " << k.cap;
        }
    }
}

TEST(TerminalKeys, SequencesSplitInTimeAndALoneEscape) {
    PtyTerminal pty("xterm-256color");
    // A sequence that comes in two pieces (a slow link) is still one key.
    pty.type("\x1b[1");
    std::thread rest([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pty.type(";2P\x1bOA");
    });
    EXPECT_EQ(pty.terminal().wait_key(), UP);
    rest.join();
    // Escape with nothing after it is the Escape key.
    pty.type("\x1b");
    EXPECT_EQ(pty.terminal().wait_key(), ESC);
    pty.type("\x1b[4~z");
    EXPECT_EQ(pty.terminal().wait_key(), ch('z', 0x2C));
}

TEST(TerminalKeys, RepliesOfTheTerminalTypeNothing) {
    PtyTerminal pty("xterm-256color");
    // The background colour, a device string and a kitty reply, then a key.
    pty.type("\x1b]11;rgb:0000/0000/0000\x1b\\\x1bP>|XTerm(380)\x1b\\\x1b_Gi=31;OK\x1b\\x");
    EXPECT_EQ(pty.terminal().wait_key(), ch('x', 0x2D));
    // A string whose end never comes is dropped once the line goes quiet; keys come again.
    pty.type("\x1b]11;rgb:00");
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        pty.type("y");
    });
    EXPECT_EQ(pty.terminal().wait_key(), ch('y', 0x15));
    later.join();
}

TEST(TerminalKeys, EightBitControlsAndStrayBytesHoldBackNoKey) {
    // The 8-bit forms of OSC, CSI and DCS as single bytes, as a terminal in 8-bit mode sends
    // them, and a byte that begins no character; each key after them still comes.
    const char* const before = std::getenv("LC_ALL");
    const std::string saved = before != nullptr ? before : "";
    for (const char* locale : {"C.UTF-8", "C"}) {
        setenv("LC_ALL", locale, 1);
        PtyTerminal pty("xterm-256color");
        pty.type("\x9d" "11;rgb:0000/0000/0000\x07" "a\x9b" "15~b\x90>|XTerm(380)\x9c" "c\xff" "d\xc2\x9d" "52;c;QQ\x07" "e");
        // Keys that were eaten would leave the waits below waiting: these end them, wrong.
        std::atomic<bool> all_came{false};
        std::thread rescue([&] {
            for (int i = 0; i < 300 && !all_came; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!all_came) pty.type(std::string(64, '!'));
        });
        EXPECT_EQ(pty.terminal().wait_key(), ch('a', 0x1E)) << locale;
        EXPECT_EQ(pty.terminal().wait_key(), F(5)) << locale;
        EXPECT_EQ(pty.terminal().wait_key(), ch('b', 0x30)) << locale;
        EXPECT_EQ(pty.terminal().wait_key(), ch('c', 0x2E)) << locale;
        EXPECT_EQ(pty.terminal().wait_key(), ch('d', 0x20)) << locale;
        EXPECT_EQ(pty.terminal().wait_key(), ch('e', 0x12)) << locale;
        all_came = true;
        rescue.join();
    }
    if (before != nullptr) {
        setenv("LC_ALL", saved.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
    std::setlocale(LC_ALL, "");
}

TEST(TerminalKeys, CtrlCComesAsAKey) {
    PtyTerminal pty("xterm");
    std::raise(SIGINT);  // what the terminal driver sends for Ctrl-C
    EXPECT_EQ(pty.terminal().wait_key(), BIOS_CTRL_C);
    pty.type("q");
    EXPECT_EQ(pty.terminal().wait_key(), ch('q', 0x10));
}

TEST(TerminalTypes, OneThatCannotAddressTheCursorOrIsUnknownIsRefused) {
    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    std::FILE* in = fdopen(dup(slave), "r");
    std::FILE* out = fdopen(dup(slave), "w");
    for (const char* term : {"dumb", "no-such-terminal-type"}) {
        try {
            Terminal t(in, out, term);
            ADD_FAILURE() << term << " was taken";
        } catch (const UnsuitableTerminal& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("TERM=") + term), std::string::npos) << e.what();
        }
    }
    { Terminal usable(in, out, "vt100"); }  // cursor addressing is all it takes
    std::fclose(in);
    std::fclose(out);
    close(slave);
    close(master);
}

TEST(TerminalGlyphs, FramesInUnicodeAndAscii) {
    EXPECT_EQ(cp437_to_unicode(0xC9), U'\u2554');
    EXPECT_EQ(cp437_to_unicode(0xCD), U'\u2550');
    EXPECT_EQ(cp437_to_unicode(0xBA), U'\u2551');
    EXPECT_EQ(cp437_to_unicode(0xDA), U'\u250C');
    EXPECT_EQ(cp437_to_unicode(0xD9), U'\u2518');
    EXPECT_EQ(cp437_to_unicode('A'), U'A');
    const char ascii[][2] = {{'\xC9', '+'}, {'\xBB', '+'}, {'\xCD', '='}, {'\xBA', '|'},
                             {'\xDA', '+'}, {'\xC4', '-'}, {'\xB3', '|'}, {'\xD9', '+'}, {'q', 'q'}};
    for (const auto& [cp, want] : ascii) EXPECT_EQ(cp437_to_ascii(static_cast<uint8_t>(cp)), want);
}

}  // namespace
}  // namespace quillon
