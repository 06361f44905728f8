// The customisation as JSON, for scripts: {"Page title": {"Label": value, ...}, ...}, the
// values as strings the way the pages show them, a channel column and the two values of a
// pair on one row as arrays. `set` takes every value back as it stands.
#pragma once

#include <string>
#include <vector>

#include "pages/page_types.h"

namespace quillon {

// One member of a page's object: a value, or an array of them.
struct JsonMember {
    PageId page;
    std::string key;
    bool array;
    std::vector<std::string> values;  // texts in the screen's character set
};

// The members for the customisation now held, in show's order.
std::vector<JsonMember> json_members();

// The JSON text of the members, pretty-printed, ending in a newline.
std::string customisation_json(const std::vector<JsonMember>& members);

// The members that differ between two customisations, each as [first, second] with null
// for a member one of them does not show; the pages and members in the first's order,
// then those only the second shows.
std::string difference_json(const std::vector<JsonMember>& first, const std::vector<JsonMember>& second);

// A JSON string of a text in the screen's character set (control characters escaped,
// the rest as the Unicode characters they stand for).
std::string json_string(std::string_view cp437_text);

}  // namespace quillon
