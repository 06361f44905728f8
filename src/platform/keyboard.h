// The keyboard as the BIOS keyboard service gives it: each key is an ASCII code and a
// scan code; extended keys (cursor keys, function keys...) have ASCII code 0.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillon {

struct BiosKey {
    uint8_t ascii = 0;
    uint8_t scan = 0;
    bool operator==(const BiosKey&) const = default;
};

// BIOS scan codes of the keys the program knows.
inline constexpr uint8_t SCAN_ESCAPE = 0x01;
inline constexpr uint8_t SCAN_BACKSPACE = 0x0E;
inline constexpr uint8_t SCAN_TAB = 0x0F;
inline constexpr uint8_t SCAN_ENTER = 0x1C;
inline constexpr uint8_t SCAN_SPACE = 0x39;
inline constexpr uint8_t SCAN_F1 = 0x3B;  // F1 to F8: 0x3B to 0x42
inline constexpr uint8_t SCAN_UP = 0x48;
inline constexpr uint8_t SCAN_LEFT = 0x4B;
inline constexpr uint8_t SCAN_RIGHT = 0x4D;
inline constexpr uint8_t SCAN_DOWN = 0x50;
inline constexpr uint8_t SCAN_DELETE = 0x53;

// Ctrl-C as the BIOS gives it; the key reader asks the QUIT question for it.
inline constexpr BiosKey BIOS_CTRL_C{0x03, 0x2E};

// The scan code a US keyboard gives with a printable ASCII character (0 if none).
uint8_t scan_code_of(uint8_t ascii);

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Waits for the next key.
    virtual BiosKey wait_key() = 0;
};

// Thrown by the scripted keyboard when a test's keys run out: it ends the run.
class ScriptExhausted : public std::runtime_error {
public:
    ScriptExhausted() : std::runtime_error("scripted keys exhausted") {}
};

// Keys from a script such as "12<TAB><F1>y": printable characters stand for themselves,
// names in angle brackets for the others (<ENTER> <TAB> <BTAB> <ESC> <BS> <DEL> <UP>
// <DOWN> <LEFT> <RIGHT> <F1>..<F10> <HOME> <END> <PGUP> <PGDN> <INS> <CTRL-C> <LT> for '<').
class ScriptKeyboard : public Keyboard {
public:
    ScriptKeyboard() = default;
    explicit ScriptKeyboard(std::string_view script) { add(script); }
    // Appends keys; throws std::invalid_argument on an unknown name.
    void add(std::string_view script);
    void add_key(BiosKey key) { keys_.push_back(key); }
    BiosKey wait_key() override;
    size_t remaining() const { return keys_.size() - next_; }
    void clear() { keys_.clear(); next_ = 0; }

private:
    std::vector<BiosKey> keys_;
    size_t next_ = 0;
};

// Parses a key script into keys (see ScriptKeyboard).
std::vector<BiosKey> parse_key_script(std::string_view script);

}  // namespace quillon
