// The key reader, the fixed-template line editor and the cursor primitives.
#pragma once

#include <cstdint>

#include "screen/keys.h"

namespace quillon {

// Waits for a key of an accepted class; extra lists further accepted characters.
// Ctrl-C, in any wait, asks the QUIT question (after the radio command that is running,
// if any); answered Y, it throws QuitConfirmed, otherwise the screen is as it was.
int read_key(KeyMask mask, const char* extra);

// The QUIT question: true when answered Y.
bool confirm_quit();

// Thrown when the QUIT question asked for a Ctrl-C is answered Y: the program ends.
struct QuitConfirmed {};

// Edits the NUL-terminated template in place (its length at the call is fixed) and
// returns the key that ended the editing. Works at, and leaves, edit_position().
int edit_line(char* tmpl, KeyMask mask, const char* extra);

// The character edit_line stores when c is typed under the mask and the extra characters
// (a letter may come back in upper case), or 0 when it stores nothing for c.
int typed_character(int c, KeyMask mask, const char* extra);

// The cursor index of edit_line, shared with its callers.
int16_t& edit_position();

void cursor_save();
void cursor_restore();
void cursor_on();
void cursor_off();

// Back to the state at start-up (edit position 0, no Ctrl-C waiting).
void reset_input();

}  // namespace quillon
