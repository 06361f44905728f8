// The order-code check, the conversion question it shares with the Hardware Type field,
// and the rebuilding of an order code from what a radio holds.
#pragma once

#include <cstdint>

namespace quillon {

struct ParamDef;

// The validate operation of both "Order code" rows: checks the row's own text. On a fault
// it shows the message, puts the edit position on the offending column and returns 0;
// -1 accepts.
int16_t check_order_code(const ParamDef& def);

// Asks whether Enhanced data may be turned into Standard data: -1 when answered 'Y',
// 0 for any other key.
int16_t confirm_conversion_to_standard();

// Positions 10 to 13 of the working order code (and the applied bands) from the band
// numbers, or failing those from the channel frequencies; "??" where nothing matches.
void derive_band_codes();

// Rewrites the working order code from uploaded data (French flag, product ID code,
// band numbers and frequencies); what a radio does not hold becomes '?'. Returns -1.
int16_t rebuild_order_code(const ParamDef& def);

// The antenna band as the Enhanced product ID code carries it: its band-table position
// as two upper-case hexadecimal digits at characters 6 and 7.
void store_antenna_band_position(int position);
// The band-table position the product ID code names from character 6 on, or -1.
int stored_antenna_band_position();

}  // namespace quillon
