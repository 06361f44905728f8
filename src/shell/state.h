// The program's state is static storage that lives for the whole run. This puts every
// part of it back to its start value: start-up uses it, and so does every test fixture.
#pragma once

namespace quillon {

void reset_program_state();

}  // namespace quillon
