/*
 * Turns text scripts into BIOS key pairs and plays them back one at a time. Parsing looks up
 * bracketed names in a table and gets the scan code of other characters from their place on a US
 * keyboard. The scripted keyboard appends the parsed keys to a list and reads them through an
 * index that moves forward with each key.
 */
#include "platform/keyboard.h"

#include <cctype>
#include <cstring>

namespace quillon {

uint8_t scan_code_of(uint8_t ascii) {
    // US layout: the key that makes the character, shifted or not.
    static const char* const rows[] = {
        "1234567890-=", "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./",
    };
    static const char* const shifted[] = {
        "!@#$%^&*()_+", "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?",
    };
    // Scan codes run on along a row, so a key's code is its row's first code plus its position:
    // 'R' is at index 3 of the second row, giving 0x10 + 3 = 0x13.
    static const uint8_t first_scan[] = {0x02, 0x10, 0x1E, 0x2B};
    if (ascii == ' ') return SCAN_SPACE;
    for (int r = 0; r < 4; ++r) {
        for (const char* set : {rows[r], shifted[r]}) {
            const char* hit = std::strchr(set, ascii);
            // strchr also finds the terminating zero, so without the test code 0 would match at
            // the end of the first row.
            if (ascii != 0 && hit != nullptr)
                return static_cast<uint8_t>(first_scan[r] + (hit - set));
        }
    }
    return 0;
}

namespace {

struct NamedKey {
    const char* name;
    BiosKey key;
};

// BTAB has the scan code of TAB and differs only in its ASCII code 0. LT is needed because a bare
// '<' opens a name.
constexpr NamedKey named_keys[] = {
    {"ENTER", {0x0D, SCAN_ENTER}}, {"TAB", {0x09, SCAN_TAB}},      {"BTAB", {0x00, SCAN_TAB}},
    {"ESC", {0x1B, SCAN_ESCAPE}},  {"BS", {0x08, SCAN_BACKSPACE}}, {"DEL", {0x00, SCAN_DELETE}},
    {"UP", {0x00, SCAN_UP}},       {"DOWN", {0x00, SCAN_DOWN}},    {"LEFT", {0x00, SCAN_LEFT}},
    {"RIGHT", {0x00, SCAN_RIGHT}}, {"F1", {0x00, 0x3B}},           {"F2", {0x00, 0x3C}},
    {"F3", {0x00, 0x3D}},          {"F4", {0x00, 0x3E}},           {"F5", {0x00, 0x3F}},
    {"F6", {0x00, 0x40}},          {"F7", {0x00, 0x41}},           {"F8", {0x00, 0x42}},
    {"F9", {0x00, 0x43}},          {"F10", {0x00, 0x44}},          {"HOME", {0x00, 0x47}},
    {"END", {0x00, 0x4F}},         {"PGUP", {0x00, 0x49}},         {"PGDN", {0x00, 0x51}},
    {"INS", {0x00, 0x52}},         {"LT", {'<', 0x33}},            {"CTRL-C", BIOS_CTRL_C},
};

}  // namespace

std::vector<BiosKey> parse_key_script(std::string_view script) {
    std::vector<BiosKey> keys;
    for (size_t i = 0; i < script.size(); ++i) {
        const auto c = static_cast<uint8_t>(script[i]);
        if (c == '<') {
            const size_t close = script.find('>', i);
            if (close == std::string_view::npos)
                throw std::invalid_argument("unterminated key name in script");
            const std::string_view name = script.substr(i + 1, close - i - 1);
            bool found = false;
            for (const auto& k : named_keys) {
                if (name == k.name) {
                    keys.push_back(k.key);
                    found = true;
                    break;
                }
            }
            if (!found) throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
            // The loop's own increment then steps past the '>'.
            i = close;
        } else if (c >= 0x20 && c < 0x7F) {
            keys.push_back(BiosKey{c, scan_code_of(c)});
        } else {
            throw std::invalid_argument("unprintable character in key script");
        }
    }
    return keys;
}

void ScriptKeyboard::add(std::string_view script) {
    // The whole script is parsed before the first key is appended, so a script that throws adds
    // none of its keys.
    for (const BiosKey& k : parse_key_script(script)) keys_.push_back(k);
}

BiosKey ScriptKeyboard::wait_key() {
    // Running out leaves the index where it is, so keys added later are still delivered.
    if (next_ >= keys_.size()) throw ScriptExhausted();
    return keys_[next_++];
}

}  // namespace quillon
