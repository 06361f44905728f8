// The comparison behind `diff`: two customisations as the pages show them, value by value.
#pragma once

#include <string>
#include <vector>

#include "cli/page_text.h"

namespace quillon {

struct ValueDifference {
    PageId page;
    std::string label;
    int channel;         // from 1 in the channel table; 0 elsewhere
    std::string first;   // as the first customisation shows it
    std::string second;
    bool first_shown;    // false: the pages do not show this value for that customisation
    bool second_shown;
};

// The values that differ, in the order the first customisation shows them, then those that
// only the second shows.
std::vector<ValueDifference> compare_shown(const std::vector<ShownValue>& first,
                                           const std::vector<ShownValue>& second);

// One line per difference, `Page: Label [channel N]: "A" -> "B"`, a value the pages do not
// show written as "(not shown)"; then the count.
std::string difference_text(const std::vector<ValueDifference>& differences);
// The lines alone, without the count.
std::string difference_lines(const std::vector<ValueDifference>& differences);

}  // namespace quillon
