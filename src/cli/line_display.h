// The display of the command-line jobs: the screens' code runs on the grid as always, but
// its prompts, messages and questions come out as lines on standard error, each prefixed
// "quillon: ". A question is answered 'Y' when the job was given --yes and refused
// otherwise; there is no keyboard.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/keyboard.h"

namespace quillon {

class LineDisplay : public Display {
public:
    // is_terminal: whether `out` is a terminal, where progress is one line redrawn in place.
    LineDisplay(std::FILE* out, bool is_terminal);

    // by: the option that answers, named when a question is answered.
    void set_yes(bool yes, const char* by = "--yes") {
        yes_ = yes;
        yes_by_ = by;
    }
    bool yes() const { return yes_; }
    const char* yes_by() const { return yes_by_; }
    // Quiet: only errors (error boxes, refused questions and the job's own errors), and
    // the message a job that fails ends on.
    void set_quiet(bool quiet) { quiet_ = quiet; }
    bool quiet() const { return quiet_; }
    bool is_terminal() const { return is_terminal_; }

    bool take_message(MessageKind kind, std::string_view text, int& answer) override;
    void bell() override {}  // a job ends with its status, not a ring

    // The job's own lines: notes are left out when quiet, errors never.
    void note(std::string_view text);
    void error(std::string_view text);
    // The job has ended with the status: under --quiet, one that did not end as asked
    // (done, or differences listed) says the message it ended on if that was held back
    // (an upload refused by its notice), so that no job fails without a word.
    void end_job(int status);

    // Progress: on a terminal one line redrawn in place (any other line first takes it
    // away), otherwise a plain line each; nothing when quiet.
    void progress(std::string_view text);
    void end_progress();

    // What the run said, for the job's exit status.
    const std::string& last_error() const { return last_error_; }
    bool question_refused() const { return question_refused_; }

private:
    void line(std::string_view text);

    std::FILE* out_;
    bool is_terminal_;
    bool yes_ = false;
    const char* yes_by_ = "--yes";
    bool quiet_ = false;
    bool bar_shown_ = false;
    bool question_refused_ = false;
    std::string last_error_;
    std::string held_;  // the last message --quiet held back, until a line is said after it
};

// A question a job's warning asks is one that tells the user to type 'Y'; the others are
// notices that any key acknowledges.
bool is_yes_question(std::string_view warning);

// The jobs read no keys: the line display answers every box. A key wait is a fault.
class NoKeyboard : public Keyboard {
public:
    BiosKey wait_key() override;
};

}  // namespace quillon
