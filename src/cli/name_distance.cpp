#include "cli/name_distance.h"

#include <algorithm>
#include <vector>

namespace quillon {

namespace {

constexpr size_t WORD_BITS = 64;

// The edit distance of a pattern of 1 to 64 characters and a text, a column of the table
// at a time in the bits of one word (Myers, as Hyyro puts it for whole strings): the
// pattern's characters are the rows, `places` holds the rows of each character.
size_t word_distance(const std::array<uint64_t, 256>& places, size_t pattern_size, std::string_view text) {
    const uint64_t last = uint64_t{1} << (pattern_size - 1);
    uint64_t plus = ~uint64_t{0}, minus = 0;  // the column's steps down: +1, -1 (else 0)
    size_t score = pattern_size;
    for (char c : text) {
        const uint64_t eq = places[static_cast<unsigned char>(c)];
        const uint64_t xv = eq | minus;
        const uint64_t xh = (((eq & plus) + plus) ^ plus) | eq;
        uint64_t hplus = minus | ~(xh | plus), hminus = plus & xh;  // the steps across
        // Without a branch: a step up and a step down of the last row never come together.
        score = score + ((hplus & last) != 0) - ((hminus & last) != 0);
        hplus = hplus << 1 | 1;  // the first row counts the text's characters
        hminus <<= 1;
        plus = hminus | ~(xv | hplus);
        minus = hplus & xv;
    }
    return score;
}

void mark_places(std::array<uint64_t, 256>& places, std::string_view pattern) {
    for (size_t i = 0; i < pattern.size(); ++i) places[static_cast<unsigned char>(pattern[i])] |= uint64_t{1} << i;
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

NameDistance::NameDistance(std::string given) : given_(std::move(given)) {
    if (given_.size() <= WORD_BITS) mark_places(given_places_, given_);
    else
        for (char c : given_) ++given_counts_[static_cast<unsigned char>(c)];
}

// Each edit mends at most one character the name has more of than what was given, and at
// most one of the other way round: the larger of the two sums is the least the distance
// can be. It takes a pass over the name only, where measuring takes one over what was given.
bool NameDistance::could_be_within(std::string_view name, size_t limit) {
    size_t more_in_name = 0;
    for (char c : name)
        if (given_counts_[static_cast<unsigned char>(c)]-- <= 0) ++more_in_name;
    for (char c : name) ++given_counts_[static_cast<unsigned char>(c)];
    const size_t more_given = more_in_name + given_.size() - name.size();
    return std::max(more_in_name, more_given) < limit;
}

size_t NameDistance::to(std::string_view name, size_t limit) {
    const size_t n = given_.size();
    // The lengths' difference is the least it can be.
    if ((n > name.size() ? n - name.size() : name.size() - n) >= limit) return limit;
    if (n == 0 || name.empty()) return std::min(std::max(n, name.size()), limit);
    size_t d = 0;
    if (n <= WORD_BITS) {
        d = word_distance(given_places_, n, name);
    } else if (!could_be_within(name, limit)) {
        return limit;
    } else if (name.size() <= WORD_BITS) {
        mark_places(name_places_, name);
        d = word_distance(name_places_, name.size(), given_);
        for (char c : name) name_places_[static_cast<unsigned char>(c)] = 0;
    } else {
        d = long_name_distance(given_, name);
    }
    return std::min(d, limit);
}

}  // namespace quillon
