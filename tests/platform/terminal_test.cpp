#include "platform/terminal.h"

#include <gtest/gtest.h>

#include <curses.h>

namespace quillon {
namespace {

TEST(TerminalKeys, MapsToBiosPairs) {
    struct Case {
        int code;
        bool function;
        BiosKey key;
    };
    const Case cases[] = {
        {KEY_F(1), true, {0, 0x3B}},  {KEY_F(8), true, {0, 0x42}},   {KEY_UP, true, {0, 0x48}},
        {KEY_DOWN, true, {0, 0x50}},  {KEY_LEFT, true, {0, 0x4B}},   {KEY_RIGHT, true, {0, 0x4D}},
        {KEY_BTAB, true, {0, 0x0F}},  {KEY_DC, true, {0, 0x53}},     {KEY_BACKSPACE, true, {8, 0x0E}},
        {KEY_ENTER, true, {13, 0x1C}}, {'\r', false, {13, 0x1C}},    {'\n', false, {13, 0x1C}},
        {'\t', false, {9, 0x0F}},     {0x08, false, {8, 0x0E}},      {0x7F, false, {8, 0x0E}},
        {0x1B, false, {0x1B, 0x01}},  {'a', false, {'a', 0x1E}},     {'Y', false, {'Y', 0x15}},
        {' ', false, {' ', 0x39}},    {'5', false, {'5', 0x06}},
    };
    for (const Case& c : cases) {
        const auto key = bios_key_from_curses(c.code, c.function);
        ASSERT_TRUE(key.has_value()) << c.code;
        EXPECT_EQ(*key, c.key) << c.code;
    }
}

TEST(TerminalKeys, DropsKeysTheBiosWouldNotGive) {
    for (int code : {KEY_F(9), KEY_F(10), KEY_F(13), KEY_HOME, KEY_END, KEY_PPAGE, KEY_NPAGE, KEY_IC,
                     KEY_RESIZE, KEY_MOUSE})
        EXPECT_FALSE(bios_key_from_curses(code, true).has_value()) << code;
    for (int code : {0x01, 0x1F, 0xE9, 0x263A}) EXPECT_FALSE(bios_key_from_curses(code, false).has_value()) << code;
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
