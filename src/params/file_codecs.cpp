/*
 * Converts parameter values to and from the bytes of a data file. Each storage form has a reader
 * and a writer, paired in a FileCodec constant, and read_file and write_file pass a parameter to
 * the pair its definition points at. The bytes carry no name, type or count, so parameters must be
 * read in the order they were written, with the same definitions. Numbers wider than a byte go low
 * byte first.
 */
#include "params/file_codecs.h"

#include <array>

#include "params/data_stream.h"

namespace quillon {

namespace {

// Readers take all bytes of a value before storing any: a value cut short by the end of
// the file keeps what it held.

void read_number(const ParamDef& def, DataStream& in) {
    uint16_t v = in.get_byte();
    // The type alone decides the width, so writer and reader must agree on it. As a word, 0x1234
    // is stored as 34 12 and rebuilt as 0x34 | 0x1200.
    if (is_word_type(def.type)) v = static_cast<uint16_t>(v | in.get_byte() << 8);
    if (!in.at_end()) def.number().value = v;
}

void write_number(const ParamDef& def, DataStream& out) {
    const uint16_t v = def.number().value;
    out.put_byte(static_cast<uint8_t>(v));
    if (is_word_type(def.type)) out.put_byte(static_cast<uint8_t>(v >> 8));
}

void read_flag(const ParamDef& def, DataStream& in) {
    const uint8_t v = in.get_byte();
    if (!in.at_end()) def.flag().value = v;
}

void write_flag(const ParamDef& def, DataStream& out) {
    out.put_byte(static_cast<uint8_t>(def.flag().value));
}

void read_choice(const ParamDef& def, DataStream& in) {
    const uint8_t i = in.get_byte();
    // The byte can be anything from 0 to 255 and no range is tested here; set_index gets it as it
    // stands.
    if (!in.at_end()) def.choice().set_index(i);
}

void write_choice(const ParamDef& def, DataStream& out) {
    out.put_byte(static_cast<uint8_t>(def.choice().index));
}

// A text longer than the capacity (only a foreign or damaged file has one) keeps its
// first characters; the rest is read and dropped so the next record starts in place.
void read_text(const ParamDef& def, DataStream& in) {
    TextValue& text = def.text();
    std::array<char, TEXT_CAPACITY_MAX> kept{};
    int length = 0;
    for (;;) {
        const uint8_t c = in.get_byte();
        // Leaving before the assign below keeps the old text when the file ends ahead of the
        // closing zero.
        if (in.at_end()) return;
        if (c == 0) break;
        // With a capacity of 3, "ABCDE" and its zero use up six bytes and leave "ABC". The
        // capacity must not exceed TEXT_CAPACITY_MAX, the size of the buffer.
        if (length < text.capacity()) kept[length++] = static_cast<char>(c);
    }
    text.assign({kept.data(), static_cast<size_t>(length)});
}

void write_text(const ParamDef& def, DataStream& out) {
    for (char c : def.text().text()) out.put_byte(static_cast<uint8_t>(c));
    // The zero is the only end mark, so an empty text takes one byte, and a zero inside a text
    // would end it early on reading.
    out.put_byte(0);
}

void read_freq_table(const ParamDef& def, DataStream& in) {
    FreqTableValue& table = def.freq_table();
    std::array<uint32_t, CHANNEL_COUNT> freqs{};
    // The count comes from the table in memory, not from the file, so it must be right before the
    // read and no more than CHANNEL_COUNT.
    for (int i = 0; i < table.count; ++i) {
        uint32_t f = 0;
        // The cast comes before the shift because a plain byte would be promoted to int, where a
        // shift by 24 can reach the sign bit.
        for (int b = 0; b < 4; ++b) f |= static_cast<uint32_t>(in.get_byte()) << (8 * b);
        freqs[i] = f;
    }
    // One test after the loop covers the whole table: if the last frequency is cut short, none of
    // them changes.
    if (in.at_end()) return;
    for (int i = 0; i < table.count; ++i) table.freqs[i] = freqs[i];
}

void write_freq_table(const ParamDef& def, DataStream& out) {
    const FreqTableValue& table = def.freq_table();
    for (int i = 0; i < table.count; ++i)
        for (int b = 0; b < 4; ++b) out.put_byte(static_cast<uint8_t>(table.freqs[i] >> (8 * b)));
}

// Tone tables, flag tables and byte lists take 20 bytes in a file whatever their count.
template <class T, size_t N>
bool read_padded(std::array<T, N>& dest, int count, DataStream& in) {
    std::array<uint8_t, CHANNEL_COUNT> bytes{};
    // Takes the full width even for a short table, so the next record starts in place. With a
    // count of 5, five entries are stored, fifteen bytes are dropped and dest past the fifth stays
    // as it was.
    for (int i = 0; i < CHANNEL_COUNT; ++i) bytes[i] = in.get_byte();
    if (in.at_end()) return false;
    for (int i = 0; i < count && i < CHANNEL_COUNT; ++i) dest[i] = bytes[i];
    return true;
}

template <class T, size_t N>
void write_padded(const std::array<T, N>& src, int count, DataStream& out) {
    // Entries past the count go out as zeros, not as whatever the array still holds there.
    for (int i = 0; i < CHANNEL_COUNT; ++i)
        out.put_byte(i < count ? static_cast<uint8_t>(src[i]) : 0);
}

void read_tone_table(const ParamDef& def, DataStream& in) {
    ToneTableValue& table = def.tone_table();
    read_padded(table.tones, table.count, in);
}

void write_tone_table(const ParamDef& def, DataStream& out) {
    const ToneTableValue& table = def.tone_table();
    write_padded(table.tones, table.count, out);
}

void read_flag_table(const ParamDef& def, DataStream& in) {
    FlagTableValue& table = def.flag_table();
    read_padded(table.flags, table.count, in);
}

void write_flag_table(const ParamDef& def, DataStream& out) {
    const FlagTableValue& table = def.flag_table();
    write_padded(table.flags, table.count, out);
}

void read_byte_list(const ParamDef& def, DataStream& in) {
    WordListValue& list = def.word_list();
    // The items are the same WordListValue that read_word_list fills; only the codec decides the
    // layout. Five items take 20 bytes here and 10 as words.
    read_padded(list.items, list.count, in);
}

void write_byte_list(const ParamDef& def, DataStream& out) {
    const WordListValue& list = def.word_list();
    write_padded(list.items, list.count, out);
}

void read_word_list(const ParamDef& def, DataStream& in) {
    WordListValue& list = def.word_list();
    std::array<uint16_t, WORD_LIST_MAX> items{};
    for (int i = 0; i < list.count; ++i) {
        // The low byte is taken in its own statement because the operands of | have no fixed order
        // of evaluation, and two calls in one expression could swap the bytes.
        const uint8_t lo = in.get_byte();
        items[i] = static_cast<uint16_t>(lo | in.get_byte() << 8);
    }
    if (in.at_end()) return;
    for (int i = 0; i < list.count; ++i) list.items[i] = items[i];
}

void write_word_list(const ParamDef& def, DataStream& out) {
    const WordListValue& list = def.word_list();
    for (int i = 0; i < list.count; ++i) {
        out.put_byte(static_cast<uint8_t>(list.items[i]));
        out.put_byte(static_cast<uint8_t>(list.items[i] >> 8));
    }
}

}  // namespace

// In each pair the reader comes first and the writer second.
const FileCodec FILE_NUMBER{read_number, write_number};
const FileCodec FILE_FLAG{read_flag, write_flag};
const FileCodec FILE_CHOICE{read_choice, write_choice};
const FileCodec FILE_TEXT{read_text, write_text};
const FileCodec FILE_FREQ_TABLE{read_freq_table, write_freq_table};
const FileCodec FILE_TONE_TABLE{read_tone_table, write_tone_table};
const FileCodec FILE_FLAG_TABLE{read_flag_table, write_flag_table};
const FileCodec FILE_BYTE_LIST{read_byte_list, write_byte_list};
const FileCodec FILE_WORD_LIST{read_word_list, write_word_list};

void read_file(const ParamDef& def, DataStream& in) {
    // A parameter with no codec takes no bytes. write_file skips it in the same way, which keeps
    // both directions in step.
    if (def.file != nullptr) def.file->read_file(def, in);
}

void write_file(const ParamDef& def, DataStream& out) {
    if (def.file != nullptr) def.file->write_file(def, out);
}

}  // namespace quillon
