// The data-file encodings of the value shapes. Each codec moves exactly the value bytes
// of its encoding; the record header (type and number) is the data-file reader's.
// Multi-byte numbers are little-endian.
#pragma once

#include "params/param_def.h"

namespace quillon {

extern const FileCodec FILE_NUMBER;      // one byte; two for the 16-bit types
extern const FileCodec FILE_FLAG;        // one byte, 0 or 255 when set by an editor
extern const FileCodec FILE_CHOICE;      // one byte, the index
extern const FileCodec FILE_TEXT;        // the characters, then a 0 byte
extern const FileCodec FILE_FREQ_TABLE;  // count frequencies of four bytes
extern const FileCodec FILE_TONE_TABLE;  // count bytes, padded to 20
extern const FileCodec FILE_FLAG_TABLE;  // count bytes, padded to 20
extern const FileCodec FILE_BYTE_LIST;   // low byte of each item, padded to 20
extern const FileCodec FILE_WORD_LIST;   // count items of two bytes

// A row without a codec is not in data files; these do nothing for it.
void read_file(const ParamDef& def, DataStream& in);
void write_file(const ParamDef& def, DataStream& out);

}  // namespace quillon
