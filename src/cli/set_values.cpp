/*
 * Turns LABEL=VALUE arguments into edits of page fields in two passes. The first splits the
 * arguments, finds their fields and converts the values, so a malformed argument ends the job
 * before a field has changed. The second enters the values in order, runs the field's check on a
 * changed value and then leaves the field, except that a channel column stays open while the next
 * assignments go to it. Messages raised on the way are captured and printed with the argument they
 * belong to in front.
 */
#include "cli/set_values.h"

#include "platform/exit_status.h"
#include "cli/message_capture.h"
#include "cli/page_text.h"
#include "fields/field_entry.h"
#include "params/texts.h"
#include "platform/cp437.h"

namespace quillon {

namespace {

constexpr char MSG_NOT_ANSWERED[] = "question not answered: --yes answers it 'Y'";

std::string named(const std::string& argument) { return quoted(argument) + ": "; }

// What the checks showed for one argument. A refused value ends with its reason: the
// page's last error, the question not answered, or what the editor could not take.
class ArgumentMessages {
public:
    // taken() and refused() both empty the capture, so one object can report first the entry and
    // then the leaving of a field without printing a message twice.
    ArgumentMessages(const std::string& argument, bool yes, LineDisplay& line)
        : prefix_(named(argument)), yes_(yes), line_(line), capture_(yes) {}

    // The messages of a value taken: shown as notes (errors as errors, as the page showed them).
    void taken() {
        for (const MessageCapture::Message& m : capture_.messages()) {
            if (m.kind == MESSAGE_ERROR) {
                line_.error(prefix_ + m.text);
            } else {
                line_.note(prefix_ + m.text);
                if (yes_ && is_yes_question(m.text)) line_.note(prefix_ + "answered 'Y' (--yes)");
            }
        }
        capture_.clear();
    }

    // Warnings go out first, questions among them as errors, and one closing error line follows.
    // With no reason given, each captured error overwrites the one before, so of two errors the
    // second is printed.
    int refused(const std::string& reason = {}) {
        std::string last = reason;
        for (const MessageCapture::Message& m : capture_.messages()) {
            if (m.kind == MESSAGE_WARNING && !is_yes_question(m.text)) line_.note(prefix_ + m.text);
            if (m.kind == MESSAGE_WARNING && is_yes_question(m.text)) line_.error(prefix_ + m.text);
            if (m.kind == MESSAGE_ERROR && reason.empty()) last = m.text;
        }
        // An unanswered question takes precedence over both the caller's reason and the page's
        // last error.
        if (capture_.question_refused())
            line_.error(prefix_ + MSG_NOT_ANSWERED);
        else
            line_.error(prefix_ + (last.empty() ? "refused by the page's check" : last));
        capture_.clear();
        return EXIT_REFUSED;
    }

private:
    std::string prefix_;
    bool yes_;
    LineDisplay& line_;
    MessageCapture capture_;
};

}  // namespace

int read_assignments(const std::vector<std::string>& arguments, std::vector<Assignment>& out, LineDisplay& line) {
    out.reserve(out.size() + arguments.size());
    for (const std::string& argument : arguments) {
        // The split is at the first '=', so "A=B=C" assigns "B=C" to A, and "A=" assigns an empty
        // value.
        const size_t eq = argument.find('=');
        if (eq == std::string::npos) {
            line.error(named(argument) + "expected LABEL=VALUE");
            return EXIT_USAGE;
        }
        Assignment a{argument, {}, {}};
        std::string error;
        if (!find_named_field(std::string_view(argument).substr(0, eq), a.target, error)) {
            line.error(named(argument) + error);
            return EXIT_USAGE;
        }
        // Values come as UTF-8; the fields hold the screen's characters.
        const std::optional<std::string> value = cp437_from_utf8(std::string_view(argument).substr(eq + 1));
        // A value that cannot be converted ends with EXIT_REFUSED, the status of a value the page
        // refuses, while the faults above are usage errors.
        if (!value) {
            line.error(named(argument) + "the value holds a character the screen's character set does not have");
            return EXIT_REFUSED;
        }
        a.value = *value;
        out.push_back(std::move(a));
    }
    return EXIT_DONE;
}

int apply_assignments(const std::vector<Assignment>& assignments, bool yes, LineDisplay& line) {
    const FieldDef* visiting = nullptr;  // a channel column with values typed, not yet left
    // Points into the caller's assignments, which outlive the visit. It follows the latest value
    // typed, so messages of leaving the column name that argument.
    const std::string* visit_argument = nullptr;
    // Ends the open column visit, or does nothing when there is none. The visit is forgotten
    // before the field is left, so it cannot be left a second time.
    auto leave = [&]() {
        if (visiting == nullptr) return EXIT_DONE;
        ArgumentMessages messages(*visit_argument, yes, line);
        const FieldDef& field = *visiting;
        visiting = nullptr;
        if (!leave_field(field)) return messages.refused();
        messages.taken();
        return EXIT_DONE;
    };
    for (const Assignment& a : assignments) {
        std::string error;
        const FieldDef* field = shown_named_field(a.target, error);
        // Leaving comes before this argument's own capture is built, so what the column's check
        // says is reported under the earlier argument. A field that was not found is null, which
        // also ends an open visit.
        if (field != visiting)
            if (const int status = leave(); status != EXIT_DONE) return status;
        ArgumentMessages messages(a.argument, yes, line);
        if (field == nullptr) return messages.refused(error);
        const Entry entry = enter_field_value(*field, a.target.index, a.value);
        switch (entry.result) {
        case EntryResult::UNCHANGED:
            // An open visit of the same column stays open, and is still left once after its last
            // value.
            continue;
        case EntryResult::REFUSED:
            if (!field_takes_entries(*field))
                return messages.refused("the " + page_name(a.target.page) + " shows " + quoted(a.target.name) +
                                        " but does not edit it");
            return messages.refused(entry.reason);
        case EntryResult::ENTERED:
            break;
        }
        if (!entry_accepted(*field, a.target.index)) return messages.refused();
        messages.taken();
        // Values for channels 1, 2 and 3 of one column pass here three times, but leave_field runs
        // once, when another field follows or the list ends.
        if (field_entry_count(*field) > 1 && is_channel_column(*field)) {
            visiting = field;  // the column is left after its last value in a row
            visit_argument = &a.argument;
            continue;
        }
        if (!leave_field(*field)) return messages.refused();
        messages.taken();
    }
    // A visit still open after the last assignment has no following field to end it.
    return leave();
}

int apply_set_options(const std::vector<std::string>& arguments, bool yes, LineDisplay& line) {
    std::vector<Assignment> assignments;
    if (const int status = read_assignments(arguments, assignments, line); status != EXIT_DONE) return status;
    return apply_assignments(assignments, yes, line);
}

// Fields are compared by address, and a target can list several fields, so a match with one of
// them is enough.
bool assigns(const std::vector<Assignment>& assignments, const FieldDef& field) {
    for (const Assignment& a : assignments)
        for (const FieldDef* f : a.target.fields)
            if (f == &field) return true;
    return false;
}

}  // namespace quillon
