/*
 * Installs itself as the platform's display when constructed and reinstalls the previous platform
 * when destroyed; in between, errors and warnings are kept as text and warnings are answered at
 * once.
 */
#include "cli/message_capture.h"

#include "cli/line_display.h"

namespace quillon {

MessageCapture::MessageCapture(bool yes) : yes_(yes) {
    Platform p = platform();
    p.display = this;
    previous_ = install_platform(p);
}

// Nested captures must end in reverse order, or a display already destroyed would be reinstalled.
MessageCapture::~MessageCapture() { install_platform(previous_); }

bool MessageCapture::take_message(MessageKind kind, std::string_view text, int& answer) {
    if (kind == MESSAGE_PROMPT) return true;
    messages_.push_back({kind, std::string(text)});
    if (kind == MESSAGE_WARNING) {
        const bool question = is_yes_question(text);
        if (question && !yes_) question_refused_ = true;
        answer = !question ? ' ' : yes_ ? 'Y' : 'N';
    }
    return true;
}

std::string MessageCapture::last_error() const {
    for (auto it = messages_.rbegin(); it != messages_.rend(); ++it)
        if (it->kind == MESSAGE_ERROR) return it->text;
    return {};
}

}  // namespace quillon
