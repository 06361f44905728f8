// Takes the message boxes' place at the keyboard while a job checks values: each error or
// warning the checks show is kept as text and answered here, so that the job can tell the
// user where in its input the value stood.
#pragma once

#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/platform.h"

namespace quillon {

class MessageCapture : public Keyboard {
public:
    // An error is acknowledged; a warning is answered "Y" when yes, otherwise "N".
    explicit MessageCapture(bool yes);
    ~MessageCapture() override;
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    BiosKey wait_key() override;

    struct Message {
        bool warning;
        std::string text;  // the words of the box, joined by single spaces
    };
    const std::vector<Message>& messages() const { return messages_; }
    // The text of the last error, or of the last message when no error was shown.
    std::string last_error() const;
    void clear() { messages_.clear(); }

private:
    bool yes_;
    int stray_waits_ = 0;
    Platform previous_;
    std::vector<Message> messages_;
};

}  // namespace quillon
