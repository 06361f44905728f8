// The first steps of every radio command, the screens' and the jobs' alike: the port
// claimed for this program, then the radio found on it or identified. Each says what went
// wrong in the program's own words and puts it into the command's audit entry.
#pragma once

#include <cstdint>
#include <string>

#include "radio/audit_log.h"
#include "radio/link/eeprom_link.h"
#include "radio/radio_result.h"

namespace quillon {

// What a command needs of the radio before it can begin.
enum class RadioNeed : uint8_t {
    NONE,        // nothing: the command does not use the radio
    PORT,        // the port claimed and a radio answering on it (nothing asked of it)
    KNOWN_TYPE,  // identified, of a type that can be determined
    ANY_TYPE,    // identified; a radio of undetermined type is left to the command
};

// The port claimed: DONE, or with the refusal shown and given back PORT_REFUSED when
// another program has it ("Radio port in use by another program (pid N)"), or
// PORT_UNAVAILABLE when no lock can be made for it.
RadioResult claim_port(std::string& refusal);

// The port claimed (or the refusal's result, with the refusal in the entry).
RadioResult claim_radio(AuditEntry& audit);

// With the port claimed: the radio found or identified as `need` says. DONE, or NO_RADIO or
// TYPE_UNKNOWN with its message shown; an identified type goes into "Radio Type" and the
// entry.
RadioResult find_radio(RadioNeed need, RadioId& v, AuditEntry& audit);

// Both, for a command of the screens.
RadioResult reach_radio(RadioNeed need, RadioId& v, AuditEntry& audit);

}  // namespace quillon
