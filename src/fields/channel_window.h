// The channel window of the Channel Data page: which ten of the twenty channels are shown
// and on which of them the cursor stands. Only the channel-column editors change it, and it
// keeps its place across page changes, loads and uploads.
#pragma once

#include <cstdint>

namespace quillon {

inline constexpr int CHANNEL_ROWS = 10;
inline constexpr int16_t CHANNEL_TOP_MAX = 10;

// Index of the first channel shown, 0 to 10.
int16_t& channel_window_top();
// Cursor row inside the window, 0 to 9.
int16_t& channel_row();

// Back to the first channel, cursor on the top row.
void reset_channel_window();

}  // namespace quillon
