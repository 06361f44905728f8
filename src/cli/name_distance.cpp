#include "cli/name_distance.h"

#include <algorithm>
#include <vector>

namespace quillon {

namespace {

// The edit distance of text and a name of up to 64 characters, a column of the table at
// a time in the bits of one word (Myers, as Hyyro puts it for whole strings): the name's
// characters are the rows, `matches` holds the rows of each character.
size_t short_name_distance(std::string_view text, std::string_view name, std::array<uint64_t, 256>& matches) {
    for (size_t i = 0; i < name.size(); ++i) matches[static_cast<unsigned char>(name[i])] |= uint64_t{1} << i;
    const uint64_t last = uint64_t{1} << (name.size() - 1);
    uint64_t plus = ~uint64_t{0}, minus = 0;  // the column's steps down: +1, -1 (else 0)
    size_t score = name.size();
    for (char c : text) {
        const uint64_t eq = matches[static_cast<unsigned char>(c)];
        const uint64_t xv = eq | minus;
        const uint64_t xh = (((eq & plus) + plus) ^ plus) | eq;
        uint64_t hplus = minus | ~(xh | plus), hminus = plus & xh;  // the steps across
        if (hplus & last) ++score;
        else if (hminus & last) --score;
        hplus = hplus << 1 | 1;  // the first row counts the text's characters
        hminus <<= 1;
        plus = hminus | ~(xv | hplus);
        minus = hplus & xv;
    }
    for (char c : name) matches[static_cast<unsigned char>(c)] = 0;
    return score;
}

size_t long_name_distance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

size_t NameDistance::to(std::string_view name, size_t limit) {
    const size_t n = given_.size();
    // The lengths' difference is the least it can be.
    if ((n > name.size() ? n - name.size() : name.size() - n) >= limit) return limit;
    if (name.empty()) return std::min(n, limit);
    const size_t d = name.size() <= 64 ? short_name_distance(given_, name, matches_) : long_name_distance(given_, name);
    return std::min(d, limit);
}

}  // namespace quillon
