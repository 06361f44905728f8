// Fields named as the pages label them, for `set` and `--set`: the names `show` and
// `diff` print. "Individual identity"; a channel column with its channel,
// "Transmit Freqs[3]"; the two values of a pair by the label their row reads as,
// "Encode tone durations[2]"; a custom tone table's line, "Custom decode tones Ind 3";
// and, where two pages share a label, the page first: "HQ520 File Page:Order code" (the
// title's "HQ520 " may be left out). Case and spaces at either end do not count.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pages/page_types.h"

namespace quillon {

// What a name stands for. Several fields when the name is one of a Standard field and an
// Enhanced one that share a place, only one of which a page shows for an order code.
struct NamedField {
    PageId page = PAGE_END;
    std::vector<const FieldDef*> fields;  // in the page's order
    int index = 0;                        // the channel (from 0) or the indication
    std::string name;                     // as the pages write it
};

// The fields a name stands for; false with the reason (an unknown name with the nearest
// ones, a name two pages give with the page-prefixed names).
bool find_named_field(std::string_view name, NamedField& out, std::string& error);

// The field of the named ones that the page shows for the order code now in force;
// null, with the reason, when the page shows none of them.
const FieldDef* shown_named_field(const NamedField& named, std::string& error);

// Every name, as the pages write them ("Transmit Freqs[N]" for the channel columns).
std::vector<std::string> field_names();

}  // namespace quillon
