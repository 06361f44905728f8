// Where each part of an order code stands, counted from 0 in a text such as
// "01.H1600.SAHAH0.00.00", and the parts of the working (Enhanced) order code. The
// Standard order code has the same layout.
#pragma once

#include <string_view>

namespace quillon {

inline constexpr int OC_SYSTEM = 0;      // two digits: "01", or "02" for the French system
inline constexpr int OC_POWER = 3;       // power indication
inline constexpr int OC_LABEL = 4;       // label type
inline constexpr int OC_PACKAGE = 5;     // the package digit; with the two option digits the package number
inline constexpr int OC_OPTION_1 = 6;
inline constexpr int OC_OPTION_2 = 7;
inline constexpr int OC_PACKAGE_CHARS = 3;
inline constexpr int OC_SPACING = 9;     // channel spacing
inline constexpr int OC_TX_BAND = 10;    // two letters of the band table
inline constexpr int OC_RX_BAND = 12;    // likewise, right after the transmit band
inline constexpr int OC_BAND_CHARS = 4;  // both bands
inline constexpr int OC_ANTENNA = 19;    // a band code, or a pair holding '0' or '?'
inline constexpr int OC_LENGTH = 21;

// The working order code's text.
std::string_view order_code_text();
char order_code_at(int position);
char package_digit();
// Option digits "99": the options come from the flags set by hand, not from the code.
bool customised_package();

}  // namespace quillon
