// The values of `set` and `--set`: each LABEL=VALUE typed into its field as on the page,
// in the order given.
#pragma once

#include <string>
#include <vector>

#include "cli/field_names.h"
#include "cli/line_display.h"

namespace quillon {

struct Assignment {
    std::string argument;  // LABEL=VALUE as given, for the messages
    NamedField target;
    std::string value;     // in the screen's character set
};

// Reads every LABEL=VALUE before anything is typed. EXIT_DONE, or EXIT_USAGE with the
// argument and what is wrong with it said (a name no page gives, one two pages give).
int read_assignments(const std::vector<std::string>& arguments, std::vector<Assignment>& out, LineDisplay& line);

// Types each value into its field, as the page takes it: the field's editor stores it
// and makes its own check, then the field is left as the page runner leaves it (its check,
// then its after-edit rule). Consecutive values of one channel column are typed in one
// visit of the column, left once after the last. A value the field already holds is
// left alone: nothing is typed, no check and no rule runs. A question is answered 'Y'
// when yes. EXIT_DONE, or EXIT_REFUSED at the first value refused, with the argument and
// the page's message said; the values before it are then changed, and the caller writes
// nothing.
int apply_assignments(const std::vector<Assignment>& assignments, bool yes, LineDisplay& line);

// Both, for the jobs that take --set: EXIT_DONE, or the status of the first fault.
int apply_set_options(const std::vector<std::string>& arguments, bool yes, LineDisplay& line);

// Whether one of the assignments types into the field.
bool assigns(const std::vector<Assignment>& assignments, const FieldDef& field);

}  // namespace quillon
