// The channel table of the report: the print operation of the Enhanced "TX frequencies" row.
#pragma once

namespace quillon {

struct FieldDef;
struct ParamDef;
class PrinterStream;

// For each channel in use ("No of channels"), on its own line from the channel columns'
// row: the displayed channel number, transmit and receive frequencies, the CTCSS tones when
// the package has CTCSS, and for Enhanced selcall sets the two selcall flags and the
// channel digits. The columns stand where the Channel Data page has them.
void print_channel_table(const FieldDef& field, const ParamDef& def, PrinterStream& out);

}  // namespace quillon
