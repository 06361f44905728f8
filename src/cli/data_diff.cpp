/*
 * Pairs the values of two customisations by page, label and channel, and reports those that differ
 * or that one side lacks. The maps serve only for look-up: the order of the result comes from the
 * two input lists, and the text functions keep it.
 */
#include "cli/data_diff.h"

#include <map>
#include <tuple>

namespace quillon {

namespace {

using Key = std::tuple<PageId, std::string, int>;

Key key_of(const ShownValue& v) { return {v.page, v.label, v.channel}; }

// The flag, not the text, decides: a value shown as empty prints as "" and stays distinct from one
// not shown.
std::string quoted_or_absent(const std::string& value, bool shown) {
    return shown ? "\"" + value + "\"" : "(not shown)";
}

}  // namespace

std::vector<ValueDifference> compare_shown(const std::vector<ShownValue>& first,
                                           const std::vector<ShownValue>& second) {
    // The pointers lead into the second list, which must stay unchanged while the map is used. For
    // a repeated key, emplace keeps the first value.
    std::map<Key, const ShownValue*> in_second;
    for (const ShownValue& v : second) in_second.emplace(key_of(v), &v);
    std::map<Key, bool> in_first;
    for (const ShownValue& v : first) in_first.emplace(key_of(v), true);

    std::vector<ValueDifference> out;
    for (const ShownValue& v : first) {
        const auto it = in_second.find(key_of(v));
        if (it == in_second.end())
            out.push_back({v.page, v.label, v.channel, v.value, {}, true, false});
        else if (it->second->value != v.value)
            out.push_back({v.page, v.label, v.channel, v.value, it->second->value, true, true});
    }
    for (const ShownValue& v : second)
        if (!in_first.contains(key_of(v))) out.push_back({v.page, v.label, v.channel, {}, v.value, false, true});
    return out;
}

std::string difference_text(const std::vector<ValueDifference>& differences) {
    const size_t n = differences.size();
    return difference_lines(differences) + std::to_string(n) + (n == 1 ? " difference\n" : " differences\n");
}

std::string difference_lines(const std::vector<ValueDifference>& differences) {
    std::string text;
    for (const ValueDifference& d : differences) {
        text += page_title(d.page) + ": " + d.label;
        // Channel 0 marks a value outside the channel table, so no channel is printed.
        if (d.channel != 0) text += " [channel " + std::to_string(d.channel) + "]";
        text += ": " + quoted_or_absent(d.first, d.first_shown) + " -> " + quoted_or_absent(d.second, d.second_shown) +
                "\n";
    }
    return text;
}

}  // namespace quillon
