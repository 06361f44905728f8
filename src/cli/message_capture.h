// Takes the place of the display while a job checks values: each error or warning the
// checks show is kept as text and answered here instead of being shown, so that the job
// can tell the user where in its input the value stood.
#pragma once

#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/platform.h"

namespace quillon {

class MessageCapture : public Display {
public:
    // A question is answered 'Y' when yes, otherwise refused; other warnings are only
    // acknowledged.
    explicit MessageCapture(bool yes);
    ~MessageCapture() override;

    bool take_message(MessageKind kind, std::string_view text, int& answer) override;

    struct Message {
        MessageKind kind;  // MESSAGE_ERROR or MESSAGE_WARNING
        std::string text;
    };
    const std::vector<Message>& messages() const { return messages_; }
    // The text of the last error shown, empty when none was.
    std::string last_error() const;
    bool question_refused() const { return question_refused_; }
    void clear() { messages_.clear(); }

private:
    bool yes_;
    bool question_refused_ = false;
    Platform previous_;
    std::vector<Message> messages_;
};

}  // namespace quillon
