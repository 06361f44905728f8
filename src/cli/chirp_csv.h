// CHIRP's generic CSV: the "Location,Name,Frequency,Duplex,Offset,Tone,..." files that
// CHIRP saves and reads, and how its memories are the Channel Data page's channels.
//   Location      the channel number, 1 to 20
//   Frequency     the receive frequency
//   Duplex        "" transmit on Frequency, "+"/"-" on Frequency shifted by Offset,
//                 "split" on Offset itself, "off" not at all (no transmit frequency)
//   Tone          "" none, "Tone" encode rToneFreq, "TSQL" encode and decode cToneFreq,
//                 "Cross" with CrossMode "Tone->Tone" encode rToneFreq and decode
//                 cToneFreq ("->Tone" decode only, "Tone->" encode only)
//   Mode          FM or NFM; TStep the set's reference step for the channel
//   Name          the radio has none: dropped, and said once
#pragma once

#include <optional>
#include <string>

#include "cli/channel_csv.h"
#include "cli/csv_text.h"

namespace quillon {

// A header naming CHIRP's "Location" column.
bool is_chirp_header(const CsvRecord& header);

// Puts a CHIRP file's memories into the channel table, each value through the page's
// checks as for the program's own CSV. The file is the whole channel list: a channel it
// does not list is left empty, as CHIRP saves no empty memory. Columns CHIRP has that the
// radio has no use for (DTCS codes while no DTCS is used, Skip, Comment...) and columns
// unknown to CHIRP are passed over.
CsvImport import_chirp_csv(const CsvText& csv, bool yes);

// The channels in use as CHIRP memories, lines ended by CRLF. Refused for a channel
// CHIRP cannot hold (one that only transmits) or a tone number that has no tone.
std::optional<ChannelRefusal> chirp_channel_csv(std::string& out);

}  // namespace quillon
