// PROGRAM RADIO: identifies the radio, refuses data of the wrong kind of set, builds the
// image, asks, keeps a backup of what the radio held, writes the image, reads it back and
// compares, and only then marks the customisation valid in the radio: the "Customisation"
// byte is written "Disabled" on its own first and " Enabled" last, as the commit.
#pragma once

#include "pages/page_types.h"

namespace quillon {

// The operation of command 8; programming never changes the page.
PageDef program_radio_command(PageDef page);

}  // namespace quillon
