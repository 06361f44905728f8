/*
 * Claims the radio port, then finds or identifies the radio as far as the command needs, stopping
 * at the first step that fails. A failure is shown in an error box and ends the audit entry with
 * the same text. On success the entry stays open for the command to end.
 */
#include "radio/reach_radio.h"

#include "params/enhanced_table.h"
#include "radio/link/radio_link.h"
#include "radio/radio_messages.h"
#include "screen/windows.h"

namespace quillon {

namespace {

RadioResult failed(RadioResult r, const char* message, AuditEntry& audit) {
    error_box(message);
    audit.end(r, message);
    return r;
}

}  // namespace

RadioResult claim_port(std::string& refusal) {
    char message[400];
    bool in_use = false;
    if (claim_radio_port(message, sizeof message, &in_use)) return RadioResult::DONE;
    refusal = message;
    error_box(message);
    return in_use ? RadioResult::PORT_REFUSED : RadioResult::PORT_UNAVAILABLE;
}

RadioResult claim_radio(AuditEntry& audit) {
    std::string refusal;
    const RadioResult claimed = claim_port(refusal);
    if (claimed != RadioResult::DONE) audit.end(claimed, refusal);
    return claimed;
}

RadioResult find_radio(RadioNeed need, RadioId& v, AuditEntry& audit) {
    // Set first, so that the PORT case returns DONE with no identity claimed.
    v = RADIO_NOT_FOUND;
    switch (need) {
    case RadioNeed::NONE: return RadioResult::DONE;
    case RadioNeed::PORT:
        return find_radio_port() ? RadioResult::DONE : failed(RadioResult::NO_RADIO, radio_text::NO_RADIO, audit);
    case RadioNeed::KNOWN_TYPE:
    case RadioNeed::ANY_TYPE:
        break;
    }
    radio_text::show_prompt_now(radio_text::CHECKING_RADIO);
    v = identify_radio();
    // Recorded before the outcome is judged, so a failed identification is in the entry too.
    audit.radio = v;
    if (v == RADIO_NOT_FOUND) return failed(RadioResult::NO_RADIO, radio_text::NO_RADIO, audit);
    if (v == RADIO_UNKNOWN) {
        // Returns before the "Radio Type" choice is touched.
        if (need == RadioNeed::ANY_TYPE) return RadioResult::DONE;
        return failed(RadioResult::TYPE_UNKNOWN, radio_text::TYPE_UNKNOWN, audit);
    }
    // The id doubles as the choice's index; upload_radio.cpp asserts that the numberings agree.
    enhanced::radio_type().choice().set_index(v);
    return RadioResult::DONE;
}

RadioResult reach_radio(RadioNeed need, RadioId& v, AuditEntry& audit) {
    v = RADIO_NOT_FOUND;
    if (const RadioResult claimed = claim_radio(audit); claimed != RadioResult::DONE) return claimed;
    return find_radio(need, v, audit);
}

}  // namespace quillon
