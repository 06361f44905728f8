// The report's channel columns: one channel's entry of a column, on line field.row + channel
// of the current block, at the field's label and value columns.
#pragma once

namespace quillon {

struct FieldDef;
struct ParamDef;
class PrinterStream;

// The channel number "%2d" beside a numbered column, then the frequency in megahertz
// ending just before value column + 8 (one column further left than on the screen).
void print_freq_column(const FieldDef& field, const ParamDef& def, PrinterStream& out, int channel);
// The tone number "%02d" at the value column; no channel number.
void print_tone_column(const FieldDef& field, const ParamDef& def, PrinterStream& out, int channel);
// The channel number "%02d" beside a numbered column, then the item in hexadecimal for
// "Channel digits" and PT_HEX2 rows, in decimal otherwise.
void print_hex_column(const FieldDef& field, const ParamDef& def, PrinterStream& out, int channel);
// The flag's set or clear text at the value column; no channel number.
void print_flag_column(const FieldDef& field, const ParamDef& def, PrinterStream& out, int channel);

}  // namespace quillon
