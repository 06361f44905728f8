// Numbered framed text windows, the prompt box and the message box.
// Positions inside a window are offsets from its top-left frame corner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillon {

enum FrameStyle : int16_t {
    FRAME_CLOSED = 0,
    FRAME_SINGLE = 1,
    FRAME_DOUBLE = 2,
    FRAME_NONE = 3,
};

struct TextWindow {
    int16_t style = FRAME_CLOSED;
    int16_t left = 0, right = 0, top = 0, bottom = 0;
};

// Window numbers 1 to 22 are used: 1-8 the function-key boxes, the pages by their own
// numbers, and these:
inline constexpr int WIN_PROMPT = 9;
inline constexpr int WIN_MESSAGE = 11;
inline constexpr int WIN_FILES = 12;
inline constexpr int WIN_TITLE = 14;
inline constexpr int WINDOW_COUNT = 23;  // slots 0..22; slot 0 is never opened

// Colours by use (foreground attributes).
inline constexpr uint8_t COLOUR_FKEYS = 3;
inline constexpr uint8_t COLOUR_FRAME = 6;
inline constexpr uint8_t COLOUR_TEXT = 7;
inline constexpr uint8_t COLOUR_ERROR = 12;
inline constexpr uint8_t COLOUR_WARNING = 13;
inline constexpr uint8_t COLOUR_PROMPT = 14;
void set_colour(uint8_t colour);

// Each returns -1 when done and 0 when refused; callers need not look.
int open_window(int number, int style, int left, int right, int top, int bottom,
                std::string_view title);
int close_window(int number);
int clear_window(int number);
void goto_window_pos(int number, int col, int row);
int write_at(int number, int col, int row, std::string_view text);
void write_char(uint8_t ch);
void write_wrapped(int number, std::string_view text);
const TextWindow& window_entry(int number);

// Opens the prompt box (" Instructions ") and the message box below it on the right of the
// screen, as start-up does; the colour is the text colour afterwards.
void open_side_boxes();

// Shows a prompt in the prompt box unless it is the prompt shown last; prompts are the
// same when they are the same stored text (pointer identity), not when they read alike.
void show_prompt(const char* prompt);
// Shows an error in the message box and waits for space, Enter or Tab.
void error_box(std::string_view message);
// Shows a warning and returns the key that answered it (letters in upper case).
int warning_box(std::string_view question);
// A message as words for a line or a log, where no key answers it: without the phrases
// that ask for one ("Press any key to continue", "Press SPACE bar to continue").
std::string without_key_phrases(std::string_view message);
// Empties the message box and takes its title away, as after a message is answered.
void restore_message_box();

// Back to the state at start-up: every window closed, no prompt shown.
void reset_windows();

}  // namespace quillon
