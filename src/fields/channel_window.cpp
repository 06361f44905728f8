/*
 * Holds the window's top and cursor row and hands them out by reference, unchecked, so callers
 * keep their ranges.
 */
#include "fields/channel_window.h"

namespace quillon {

namespace {
int16_t window_top = 0;
int16_t window_row = 0;
}  // namespace

int16_t& channel_window_top() { return window_top; }
int16_t& channel_row() { return window_row; }

void reset_channel_window() {
    window_top = 0;
    window_row = 0;
}

}  // namespace quillon
