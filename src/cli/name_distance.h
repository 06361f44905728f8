// How far a name someone typed is from the names known: the edit distance (characters
// put in, left out or changed), for "nearest" in the messages.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace quillon {

class NameDistance {
public:
    explicit NameDistance(std::string given);

    // The edit distance of what was given and the name, or `limit` when it is no smaller.
    size_t to(std::string_view name, size_t limit);

private:
    bool could_be_within(std::string_view name, size_t limit);

    std::string given_;
    // Where each character stands in what was given, a bit a place, when it fits in a word.
    std::array<uint64_t, 256> given_places_{};
    // The same of a name, when what was given does not fit and the name does (kept clear).
    std::array<uint64_t, 256> name_places_{};
    // How often each character stands in what was given, when it does not fit in a word.
    std::array<int, 256> given_counts_{};
};

}  // namespace quillon
