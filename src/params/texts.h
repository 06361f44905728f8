// Texts as words: the values, labels and titles of the tables are filled out with spaces
// to their full width, and what reads them as words takes the padding off here.
#pragma once

#include <string>
#include <string_view>

namespace quillon {

// s without the given characters (spaces unless told) at either end.
constexpr std::string_view trimmed(std::string_view s, std::string_view padding = " ") {
    const size_t first = s.find_first_not_of(padding);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(padding) - first + 1);
}

// s in double quotes, as messages name a value. Built by appending: g++ 12 at -O3 takes
// a one-character literal put before a string for an overlap (-Wrestrict).
inline std::string quoted(std::string_view s) {
    std::string out(1, '"');
    out += s;
    out += '"';
    return out;
}

}  // namespace quillon
