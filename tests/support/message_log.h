// Records what the message box shows each time a key is awaited, so that a test can check
// the errors and warnings that were shown and then taken away again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/platform.h"
#include "support/harness.h"
#include "support/message_boxes.h"

namespace quillon::test {

// Installs itself as the keyboard for its lifetime and passes every key on from the
// given one. Each entry of shown() is one message: the box title ("Error", "Warning")
// and the words of its text joined by single spaces.
class MessageLog : public Keyboard {
public:
    explicit MessageLog(Keyboard& keys);
    ~MessageLog() override;
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    BiosKey wait_key() override;

    struct Message {
        std::string box;
        std::string text;
    };
    const std::vector<Message>& shown() const { return shown_; }
    // True when a message whose text contains the words was shown.
    bool saw(std::string_view words) const;
    // The messages as one text, for failure output.
    std::string dump() const;
    void clear() { shown_.clear(); }

private:
    Keyboard& keys_;
    Platform previous_;
    std::vector<Message> shown_;
};

// A program test with the side boxes open as at start-up and every message logged.
class MessageLogTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        open_side_boxes();
        log_.emplace(keyboard_);
    }
    void TearDown() override {
        log_.reset();
        ProgramTest::TearDown();
    }
    std::optional<MessageLog> log_;
};

}  // namespace quillon::test
