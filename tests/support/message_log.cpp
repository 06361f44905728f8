/*
 * Stands in for the platform's keyboard and reads the message box before each key is handed on,
 * because that key may take the box away. Destruction puts back the whole platform saved at
 * construction, so seams installed in between are undone too.
 */
#include "support/message_log.h"

#include "platform/display.h"

namespace quillon::test {

MessageLog::MessageLog(Keyboard& keys) : keys_(keys) {
    Platform p = platform();
    p.keyboard = this;
    previous_ = install_platform(p);
}

MessageLog::~MessageLog() { install_platform(previous_); }

BiosKey MessageLog::wait_key() {
    if (const auto box = read_message_box(display())) {
        const Message m{box->title, words_of(box->text)};
        // Only the last entry is compared: several waits under one box give one entry, while A, B,
        // A gives three.
        if (!m.text.empty() && (shown_.empty() || shown_.back().text != m.text || shown_.back().box != m.box))
            shown_.push_back(m);
    }
    return keys_.wait_key();
}

bool MessageLog::saw(std::string_view words) const {
    const std::string wanted = words_of(words);
    for (const Message& m : shown_)
        if (m.text.find(wanted) != std::string::npos) return true;
    return false;
}

std::string MessageLog::dump() const {
    std::string out;
    for (const Message& m : shown_) out += "[" + m.box + "] " + m.text + "\n";
    return out;
}

}  // namespace quillon::test
