/*
 * Converts between CHIRP's generic CSV and the radio's channel table, in both directions. Import
 * first reads the header to learn where the known columns stand, then turns each row into a memory
 * held in the page's own text form. Only when the last row has passed is a table of all channels
 * built and handed to put_channel_values, so a refusal up to then leaves the channel table
 * untouched. The reference steps are compared after that, because they depend on what the page's
 * checks have settled. Export goes the other way, straight from the enhanced tables to text, and
 * hands over its result only on success.
 */
#include "cli/chirp_csv.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "cli/page_text.h"
#include "params/enhanced_table.h"
#include "params/param_def.h"
#include "planning/synth_tables.h"

namespace quillon {

namespace {

namespace E = enhanced;

// The values index both CHIRP_COLUMN_ROWS and ChirpHeader::at, so a new column needs its row in
// the same place, and CHIRP_COLUMNS must stay last as their count.
enum ChirpColumn : uint8_t {
    CHIRP_LOCATION,
    CHIRP_NAME,
    CHIRP_FREQUENCY,
    CHIRP_DUPLEX,
    CHIRP_OFFSET,
    CHIRP_TONE,
    CHIRP_RTONE,
    CHIRP_CTONE,
    CHIRP_CROSS_MODE,
    CHIRP_MODE,
    CHIRP_TSTEP,
    CHIRP_COLUMNS
};

struct ChirpColumnRow {
    const char* heading;
    const char* absent;  // what CHIRP takes when the column is left out
    bool number;         // a decimal number, written with a decimal comma where ';' separates
};

// In the order of ChirpColumn. Headings not in this table, such as Comment or DtcsCode, are passed
// over on import without a message.
constexpr ChirpColumnRow CHIRP_COLUMN_ROWS[CHIRP_COLUMNS] = {
    {"Location", "", false}, {"Name", "", false},     {"Frequency", "", true}, {"Duplex", "", false},
    {"Offset", "0", true},   {"Tone", "", false},     {"rToneFreq", "88.5", true},
    {"cToneFreq", "88.5", true}, {"CrossMode", "Tone->Tone", false}, {"Mode", "FM", false},
    {"TStep", "", true},
};

// What export writes: CHIRP's own columns in its order. The DTCS and cross-mode columns
// CHIRP reads back whatever the tone mode; Power is left out, as the radio has one level.
constexpr const char* EXPORT_HEADINGS[] = {
    "Location", "Name", "Frequency", "Duplex", "Offset", "Tone", "rToneFreq", "cToneFreq",
    "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode", "TStep", "Skip", "Comment",
};

// CHIRP's tone when none is set, written in the tone columns a memory does not use.
constexpr int CHIRP_DEFAULT_TONE = 885;
// The page's frequency template holds three digits of megahertz and five decimals.
constexpr uint64_t PAGE_FREQUENCY_MAX = 999999990;
constexpr char MSG_CHIRP_TONE_NUMBER[] = "CTCSS tone numbers must be between 0 and 38";

// Where each of CHIRP's columns stands in the file (from 1; 0: not given), and how many
// values a row needs to reach the last of them.
struct ChirpHeader {
    std::array<int, CHIRP_COLUMNS> at{};
    size_t width = 0;
};

// Fills h from the header row and refuses a known heading that stands twice. Since k only rises,
// width ends at the last known column: with Location, Frequency, Mode, Comment it is 3, and a row
// may then leave out its Comment.
std::optional<CsvMessage> read_chirp_header(const CsvRecord& header, ChirpHeader& h) {
    for (size_t k = 0; k < header.fields.size(); ++k) {
        const std::string name = cell_value(header.fields[k]);
        for (int id = 0; id < CHIRP_COLUMNS; ++id) {
            if (!same_words(name, CHIRP_COLUMN_ROWS[id].heading)) continue;
            const int at = static_cast<int>(k) + 1;
            if (h.at[id] != 0) return CsvMessage{header.line, at, "column \"" + name + "\" is given twice"};
            h.at[id] = at;
            h.width = k + 1;
        }
    }
    // Frequency is the one column demanded here, because messages about columns left out are
    // placed on it; a header without Location is refused at the first row instead.
    if (h.at[CHIRP_FREQUENCY] == 0) return CsvMessage{header.line, 1, "the header has no \"Frequency\" column"};
    return std::nullopt;
}

// A decimal number with at most `decimals` places as a whole number of those places
// (decimals beyond them must be 0); false for anything else.
bool parse_fixed(const std::string& text, int decimals, uint64_t& value) {
    // With no dot, find gives npos and substr takes the whole text.
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    auto digits = [](const std::string& s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // At most six whole digits are taken, which with the nine decimals used for frequencies makes
    // 15 digits, well within 64 bits. Signs, spaces and exponents fail the digit test, and so does
    // a second dot.
    if ((whole.empty() && fraction.empty()) || whole.size() > 6 || !digits(whole) || !digits(fraction)) return false;
    // "146." is refused, while "146" and ".5" are both taken.
    if (dot != std::string::npos && fraction.empty()) return false;
    while (fraction.size() > static_cast<size_t>(decimals) && fraction.back() == '0') fraction.pop_back();
    // Zeros beyond the wanted places have been dropped by now, so a longer fraction would lose
    // value: with two places "88.500" passes as 88.50 and "88.505" does not.
    if (fraction.size() > static_cast<size_t>(decimals)) return false;
    // Padding to the full count of places lets whole and fraction be read as one number: "88.5"
    // with two places becomes "88" and "50", thus 8850.
    fraction.append(static_cast<size_t>(decimals) - fraction.size(), '0');
    value = 0;
    for (char c : whole + fraction) value = value * 10 + static_cast<uint64_t>(c - '0');
    return true;
}

// CHIRP's frequencies: megahertz ("146.012500"), or with " MHz" or " kHz" after them.
std::optional<std::string> parse_frequency(const char* column, std::string text, uint64_t& hz) {
    // Kept with its unit, as the messages quote the text the file gave.
    const std::string given = text;
    bool khz = false;
    if (text.ends_with(" MHz")) {
        text.resize(text.size() - 4);
    } else if (text.ends_with(" kHz")) {
        text.resize(text.size() - 4);
        khz = true;
    }
    // In nanounits: a hertz is 1000 of MHz, 1000000 of kHz.
    const uint64_t per_hz = khz ? 1000000 : 1000;
    uint64_t value = 0;
    if (!parse_fixed(text, 9, value))
        return std::string(column) + " \"" + given + "\" is not a frequency in MHz (such as 146.012500)";
    // The page shows five decimals of a megahertz, so finer values could not be held. "146.0125"
    // is 146012500000 nanounits, a multiple of 10000, and gives 146012500 Hz; "146.012505" leaves
    // 5000 over and is refused.
    if (value % (10 * per_hz) != 0)
        return std::string(column) + " \"" + given + "\": the radio's frequencies are multiples of 10 Hz";
    hz = value / per_hz;
    return std::nullopt;
}

// The frequency as the page's column takes it; empty for 0, a channel not in use.
std::string page_frequency(uint64_t hz) {
    // 146012500 Hz becomes "146.01250": 146 whole, then 12500 / 10 = 1250 padded to five digits.
    // The caller must have checked the value against PAGE_FREQUENCY_MAX, as the parts are narrowed
    // to unsigned.
    if (hz == 0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%u.%05u", static_cast<unsigned>(hz / 1000000),
                  static_cast<unsigned>(hz % 1000000 / 10));
    return text;
}

std::string decihertz_text(int d) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", d / 10, d % 10);
    return text;
}

// A CTCSS tone CHIRP names, as one of the radio's 38.
std::optional<std::string> parse_tone(const char* column, const std::string& text, int& decihertz) {
    uint64_t centi = 0;
    // Read in hundredths of a hertz, so that a tone with a second decimal is refused with its
    // neighbours named and not rounded. The upper limit of 1000 Hz keeps the later casts to int in
    // range.
    if (!parse_fixed(text, 2, centi) || centi > 100000)
        return std::string(column) + " \"" + text + "\" is not a tone in Hz (such as 88.5)";
    // "88.5" is 8850 here and is looked up as 885. The test is for above 0 because tone number 0
    // means no tone: a tone column in use with "0" in it is refused.
    if (centi % 10 == 0 && ctcss_tone_number(static_cast<int>(centi / 10)) > 0) {
        decihertz = static_cast<int>(centi / 10);
        return std::nullopt;
    }
    // Takes the last tone below and the first one above, which relies on the tones rising with
    // their numbers. One of the two stays 0 when the value lies outside the radio's range, and the
    // message then names a single neighbour.
    int below = 0, above = 0;
    for (int n = 1; n <= CTCSS_TONE_COUNT; ++n) {
        const int d = ctcss_tone_decihertz(n);
        if (d * 10 < static_cast<int>(centi)) below = d;
        if (d * 10 > static_cast<int>(centi) && above == 0) above = d;
    }
    std::string nearest;
    if (below != 0 && above != 0)
        nearest = "the nearest are " + decihertz_text(below) + " and " + decihertz_text(above) + " Hz";
    else
        nearest = "the nearest is " + decihertz_text(below != 0 ? below : above) + " Hz";
    return std::string(column) + ": CTCSS tone " + text + " Hz is not one of the radio's 38 tones; " + nearest;
}

// What a memory asks of the radio's tones, by CHIRP's tone mode.
struct ToneUse {
    bool encode;         // rToneFreq (or cToneFreq for TSQL) is sent
    bool decode;         // cToneFreq is listened for
    bool encode_from_c;  // TSQL: one tone, cToneFreq, both ways
};

// Turns the tone mode into what is sent and what is listened for. Modes are compared exactly, and
// anything with DTCS in it is refused. The import looks at whether the error starts with
// "CrossMode" to choose the column it points to, so that wording must stay in step with the
// caller.
std::optional<std::string> tone_use(const std::string& mode, const std::string& cross, ToneUse& use) {
    static constexpr char CTCSS_ONLY[] = "the radio has CTCSS tones only: Tone, TSQL, or Cross with Tone->Tone";
    if (mode.empty()) use = {false, false, false};
    else if (mode == "Tone") use = {true, false, false};
    else if (mode == "TSQL") use = {true, true, true};
    else if (mode == "Cross") {
        // Only here does the cross mode count; a value in that column beside another tone mode is
        // not looked at.
        if (cross == "Tone->Tone") use = {true, true, false};
        else if (cross == "->Tone") use = {false, true, false};
        else if (cross == "Tone->") use = {true, false, false};
        else return "CrossMode \"" + cross + "\": " + CTCSS_ONLY;
    } else {
        return "Tone \"" + mode + "\": " + CTCSS_ONLY;
    }
    return std::nullopt;
}

// The reference step the set uses for channel c: the set's own, or the channel's for a
// "Variable" reference.
uint32_t channel_reference_step(int c) {
    // A step of 0 from the set's own index means that the channel's index decides. The result can
    // still be 0 when that index has no step either, which the export handles.
    const uint32_t step = reference_step(E::reference_frequency().choice().index);
    if (step != 0) return step;
    return reference_step(E::channel_ref_freq().choice_table().indexes[static_cast<size_t>(c)]);
}

// 12500 Hz becomes "12.50" and 6250 Hz "6.25"; anything below 10 Hz is cut off.
std::string khz_text(uint64_t hz) {
    char text[32];
    std::snprintf(text, sizeof text, "%u.%02u", static_cast<unsigned>(hz / 1000), static_cast<unsigned>(hz % 1000 / 10));
    return text;
}

// Finds the column by the address of its parameter, not by its heading. The result points into the
// vector passed in, so that vector must outlive it.
const ChannelColumn* column_of(const std::vector<ChannelColumn>& columns, const ParamDef& param) {
    for (const ChannelColumn& c : columns)
        if (c.field != nullptr && c.field->param == &param) return &c;
    return nullptr;
}

// One memory of the file, as the page's columns take it.
struct Memory {
    int line = 0;
    // An empty frequency is one not in use, while no tone is written "0". Tones are in hertz, as
    // put_channel_values turns them into tone numbers itself.
    std::string rx, tx, encode, decode;  // in the page's form
    // The CSV columns, from 1, that a refusal of each value will point to. They need not be the
    // column of the same name: with a shift, the transmit frequency belongs to Offset.
    int rx_column = 0, tx_column = 0, encode_column = 0, decode_column = 0;
    uint64_t tstep_hz = 0;  // 0: none given
    int tstep_column = 0;
};

}  // namespace

// A single "Location" heading among the columns marks the file as CHIRP's, wherever it stands.
bool is_chirp_header(const CsvRecord& header) {
    return std::any_of(header.fields.begin(), header.fields.end(),
                       [](const std::string& f) { return same_words(cell_value(f), "Location"); });
}

// Imports a whole file, whose first record must be the header. Channels the file leaves out are
// emptied, unlike with the program's own CSV.
CsvImport import_chirp_csv(const CsvText& csv, bool yes) {
    CsvImport result;
    const CsvRecord& header = csv.records.front();
    ChirpHeader h;
    if (auto error = read_chirp_header(header, h)) {
        result.refusal = error;
        return result;
    }
    const std::vector<ChannelColumn> page_columns = all_channel_columns();
    const ChannelColumn* tx_column = column_of(page_columns, E::tx_frequencies());
    const ChannelColumn* rx_column = column_of(page_columns, E::rx_frequencies());
    const ChannelColumn* encode_column = column_of(page_columns, E::ctcss_encode_tones());
    const ChannelColumn* decode_column = column_of(page_columns, E::ctcss_decode_tones());
    // Both tone columns must be shown for tones to be imported at all.
    const bool ctcss = encode_column != nullptr && encode_column->shown && decode_column != nullptr &&
                       decode_column->shown;

    // Indexed by channel number less one, so rows may come in any order and a second row for a
    // channel is found by its filled place.
    std::array<std::optional<Memory>, CHANNEL_COUNT> memories;
    bool name_told = false;
    for (size_t r = 1; r < csv.records.size(); ++r) {
        const CsvRecord& rec = csv.records[r];
        // Returns a copy of the result, so warnings gathered before the refusal go with it.
        auto refuse = [&](int column, const std::string& text) {
            result.refusal = CsvMessage{rec.line, column, text};
            return result;
        };
        // This must come before value() is used, which indexes the row by the header's positions
        // without a check of its own.
        if (rec.fields.size() < h.width)
            return refuse(static_cast<int>(rec.fields.size()) + 1,
                          "expected " + std::to_string(h.width) + " values separated by " +
                              separator_name(csv.separator) + ", found " + std::to_string(rec.fields.size()));
        // Where a column is left out, CHIRP's own value for it; messages about it belong
        // to the Frequency column.
        auto column = [&](ChirpColumn id) { return h.at[id] != 0 ? h.at[id] : h.at[CHIRP_FREQUENCY]; };
        // A comma becomes a point only in number columns of a file separated by ';': "146,0125" is
        // read as "146.0125", while commas in a Name stay.
        auto value = [&](ChirpColumn id) {
            if (h.at[id] == 0) return std::string(CHIRP_COLUMN_ROWS[id].absent);
            std::string v = cell_value(rec.fields[static_cast<size_t>(h.at[id] - 1)]);
            if (csv.separator == ';' && CHIRP_COLUMN_ROWS[id].number) std::replace(v.begin(), v.end(), ',', '.');
            return v;
        };
        Memory m;
        m.line = rec.line;

        // Two digits at most keep stoi from overflowing; any other text leaves channel at 0, which
        // the range check refuses. "05" and "5" are the same channel, so together they count as
        // given twice.
        const std::string location = value(CHIRP_LOCATION);
        int channel = 0;
        if (!location.empty() && location.size() <= 2 &&
            std::all_of(location.begin(), location.end(), [](char c) { return c >= '0' && c <= '9'; }))
            channel = std::stoi(location);
        if (h.at[CHIRP_LOCATION] == 0 || channel < 1 || channel > CHANNEL_COUNT)
            return refuse(column(CHIRP_LOCATION), "Location must be a channel number between 1 and 20");
        if (memories[static_cast<size_t>(channel - 1)])
            return refuse(column(CHIRP_LOCATION), "Location " + location + " is given twice");

        // Told once for the file, at the first row with a name, to spare a warning for each
        // channel.
        if (!name_told && !value(CHIRP_NAME).empty()) {
            result.warnings.push_back({rec.line, column(CHIRP_NAME), "the radio has no channel names: Name is not kept"});
            name_told = true;
        }

        // A Frequency of 0 is taken and leaves the receive frequency empty, but an empty cell is
        // refused as no number.
        uint64_t rx = 0;
        if (auto error = parse_frequency("Frequency", value(CHIRP_FREQUENCY), rx))
            return refuse(column(CHIRP_FREQUENCY), *error);
        if (rx > PAGE_FREQUENCY_MAX) return refuse(column(CHIRP_FREQUENCY), "Frequency is above 999.99999 MHz");
        m.rx = page_frequency(rx);
        m.rx_column = column(CHIRP_FREQUENCY);

        // Without a duplex the channel transmits where it receives, hence the start values for tx
        // and its column.
        const std::string duplex = value(CHIRP_DUPLEX);
        uint64_t tx = rx;
        m.tx_column = column(CHIRP_FREQUENCY);
        // With 146.0125 and an Offset of 0.6, "+" gives 146.6125 and "-" gives 145.4125. For
        // split, Offset is the transmit frequency itself and may stand without a Frequency. The
        // values are unsigned, so an offset above the frequency must be refused before the
        // subtraction, which would wrap.
        if (duplex == "+" || duplex == "-" || same_words(duplex, "split")) {
            uint64_t offset = 0;
            m.tx_column = column(CHIRP_OFFSET);
            if (auto error = parse_frequency("Offset", value(CHIRP_OFFSET), offset)) return refuse(m.tx_column, *error);
            if (same_words(duplex, "split"))
                tx = offset;
            else if (rx == 0)
                return refuse(m.tx_column, "Duplex \"" + duplex + "\" shifts a Frequency, and there is none");
            else if (duplex == "-" && offset > rx)
                return refuse(m.tx_column, "Offset is larger than the Frequency it is taken from");
            else
                tx = duplex == "+" ? rx + offset : rx - offset;
            // Checked again, as a sum of two values within range can pass the limit.
            if (tx > PAGE_FREQUENCY_MAX) return refuse(m.tx_column, "the transmit frequency is above 999.99999 MHz");
        } else if (same_words(duplex, "off")) {
            // Receive only: the page holds such a channel as one without a transmit frequency.
            tx = 0;
            m.tx_column = column(CHIRP_DUPLEX);
        } else if (!duplex.empty()) {
            return refuse(column(CHIRP_DUPLEX), "Duplex \"" + duplex + "\" is not '', '+', '-', split or off");
        }
        m.tx = page_frequency(tx);

        ToneUse use{};
        if (auto error = tone_use(value(CHIRP_TONE), value(CHIRP_CROSS_MODE), use))
            return refuse(error->starts_with("CrossMode") ? column(CHIRP_CROSS_MODE) : column(CHIRP_TONE), *error);
        // As CHIRP reads a file with one of the two tone columns: that one for both.
        ChirpColumn r_tone = h.at[CHIRP_RTONE] == 0 && h.at[CHIRP_CTONE] != 0 ? CHIRP_CTONE : CHIRP_RTONE;
        ChirpColumn c_tone = h.at[CHIRP_CTONE] == 0 && h.at[CHIRP_RTONE] != 0 ? CHIRP_RTONE : CHIRP_CTONE;
        // Applied after the choice for a file with one tone column, so that TSQL sends the same
        // tone it listens for.
        if (use.encode_from_c) r_tone = c_tone;
        // A file without tones is still taken when the page shows no tone columns; only a memory
        // that uses one is refused.
        if ((use.encode || use.decode) && !ctcss)
            return refuse(column(CHIRP_TONE), "Tone \"" + value(CHIRP_TONE) +
                                                  "\": the Channel Data page shows no CTCSS columns for this order code");
        m.encode = m.decode = "0";
        m.encode_column = m.decode_column = column(CHIRP_TONE);
        // The references are bound to the memory's own members, so the loop below fills m
        // directly. A tone not in use is not parsed at all: its column, usually holding CHIRP's
        // default, can cause no refusal.
        struct ToneInUse {
            bool used;
            ChirpColumn from;
            std::string& tone;
            int& tone_column;
        };
        for (const ToneInUse& t : {ToneInUse{use.encode, r_tone, m.encode, m.encode_column},
                                   ToneInUse{use.decode, c_tone, m.decode, m.decode_column}}) {
            if (!t.used) continue;
            int d = 0;
            if (auto error = parse_tone(CHIRP_COLUMN_ROWS[t.from].heading, value(t.from), d))
                return refuse(column(t.from), *error);
            t.tone = decihertz_text(d);
            t.tone_column = column(t.from);
        }

        // The mode is only checked, not kept: FM and NFM lead to the same channel values.
        const std::string mode = value(CHIRP_MODE);
        if (!mode.empty() && !same_words(mode, "FM") && !same_words(mode, "NFM"))
            return refuse(column(CHIRP_MODE), "Mode \"" + mode + "\": the radio is an FM radio (FM or NFM)");

        // Three decimals of a kilohertz make whole hertz, so "12.50" is 12500. An empty step stays
        // 0 and is left out of the comparison at the end.
        if (const std::string step = value(CHIRP_TSTEP); !step.empty()) {
            if (!parse_fixed(step, 3, m.tstep_hz) || m.tstep_hz == 0)
                return refuse(column(CHIRP_TSTEP), "TStep \"" + step + "\" is not a step in kHz (such as 12.50)");
            m.tstep_column = column(CHIRP_TSTEP);
        }
        // The place is filled only after the whole row has passed, so a filled place is a fully
        // checked memory.
        memories[static_cast<size_t>(channel - 1)] = std::move(m);
    }

    ChannelImportTable table;
    table.header_line = header.line;
    ImportColumn tx{tx_column->field, h.at[CHIRP_DUPLEX] != 0 ? h.at[CHIRP_DUPLEX] : h.at[CHIRP_FREQUENCY], {}};
    ImportColumn rx{rx_column->field, h.at[CHIRP_FREQUENCY], {}};
    const int tone_heading = h.at[CHIRP_TONE] != 0 ? h.at[CHIRP_TONE] : h.at[CHIRP_FREQUENCY];
    // Without tone columns the field is null. The cells are still gathered below, but such a
    // column must not reach the table, because put_channel_values follows the field pointer.
    ImportColumn encode{ctcss ? encode_column->field : nullptr, tone_heading, {}};
    ImportColumn decode{ctcss ? decode_column->field : nullptr, tone_heading, {}};
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        const std::optional<Memory>& m = memories[static_cast<size_t>(c)];
        // Rows the file does not have are given the header's line, so that a message about them
        // has a place to point to.
        table.lines.push_back(m ? m->line : header.line);
        table.channels.push_back(c);
        // A channel the file does not list: not in use, without tones.
        tx.cells.push_back(m ? ImportCell{m->tx, m->tx_column} : ImportCell{"", tx.heading_column});
        rx.cells.push_back(m ? ImportCell{m->rx, m->rx_column} : ImportCell{"", rx.heading_column});
        encode.cells.push_back(m ? ImportCell{m->encode, m->encode_column} : ImportCell{"0", tone_heading});
        decode.cells.push_back(m ? ImportCell{m->decode, m->decode_column} : ImportCell{"0", tone_heading});
    }
    // The order of these calls does not matter, as put_channel_values sorts the columns by their
    // field.
    table.columns.push_back(std::move(tx));
    table.columns.push_back(std::move(rx));
    if (ctcss) {
        table.columns.push_back(std::move(encode));
        table.columns.push_back(std::move(decode));
    }
    // From here on the channel table changes, and a refusal leaves it partly changed.
    put_channel_values(table, yes, result);
    if (result.refusal) return result;

    // The radio steps each channel by the reference its frequencies need; a TStep that
    // says otherwise is told once, with the first channel it differs on.
    int differing = 0;
    std::optional<CsvMessage> first;
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        const std::optional<Memory>& m = memories[static_cast<size_t>(c)];
        // Channels with neither frequency are passed over, as a step has no meaning for them.
        if (!m || m->tstep_hz == 0 || (m->rx.empty() && m->tx.empty())) continue;
        const uint32_t step = channel_reference_step(c);
        if (step == m->tstep_hz) continue;
        // Only the first difference makes a message; later ones are counted. If three channels
        // differ, the warning names the first and ends with "(TStep differs on 3 channels)". It
        // does not refuse the import.
        if (differing++ == 0)
            first = CsvMessage{m->line, m->tstep_column,
                               "TStep " + khz_text(m->tstep_hz) + " kHz is not the set's reference step for channel " +
                                   std::to_string(c + 1) + ", " + khz_text(step) +
                                   " kHz: the radio steps each channel as its frequencies need"};
    }
    if (first) {
        if (differing > 1) first->text += " (TStep differs on " + std::to_string(differing) + " channels)";
        result.warnings.push_back(*first);
    }
    return result;
}

// Writes the channels in use as CHIRP memories, with Location counted from 1. On a refusal, out is
// left as it was.
std::optional<ChannelRefusal> chirp_channel_csv(std::string& out) {
    const std::vector<ChannelColumn> page_columns = all_channel_columns();
    const ChannelColumn* encode_column = column_of(page_columns, E::ctcss_encode_tones());
    // When the page does not show the encode column, tones still held are written as none.
    const bool ctcss = encode_column != nullptr && encode_column->shown;
    const auto& txs = E::tx_frequencies().freq_table().freqs;
    const auto& rxs = E::rx_frequencies().freq_table().freqs;
    const auto& encodes = E::ctcss_encode_tones().tone_table().tones;
    const auto& decodes = E::ctcss_decode_tones().tone_table().tones;

    std::string text;
    // Separators appended apart, as in the program's own CSV: no insert at a string's front.
    for (const char* heading : EXPORT_HEADINGS) {
        if (!text.empty()) text += ',';
        text += heading;
    }
    text += "\r\n";
    // Six decimals, as CHIRP writes them: 146012500 Hz becomes "146.012500".
    auto frequency = [](uint64_t hz) {
        char f[32];
        std::snprintf(f, sizeof f, "%u.%06u", static_cast<unsigned>(hz / 1000000), static_cast<unsigned>(hz % 1000000));
        return std::string(f);
    };
    for (int c = 0; c < CHANNEL_COUNT; ++c) {
        const uint32_t tx = txs[static_cast<size_t>(c)];
        const uint32_t rx = rxs[static_cast<size_t>(c)];
        if (tx == 0 && rx == 0) continue;  // not in use: CHIRP saves no empty memory
        if (rx == 0) return ChannelRefusal{c + 1, "a channel that only transmits has no CHIRP memory"};
        // The order of the tests matters: a transmit frequency of 0 must be caught before the
        // comparison, or a receive-only channel would come out as "-" with its whole frequency as
        // the offset. Receiving on 146.0125 and sending on 146.6125 gives "+" and 0.600000; split
        // is not used.
        const char* duplex = tx == rx ? "" : tx == 0 ? "off" : tx > rx ? "+" : "-";
        const uint32_t offset = tx == 0 || tx == rx ? 0 : tx > rx ? tx - rx : rx - tx;

        const int e = ctcss ? encodes[static_cast<size_t>(c)] : 0;
        const int d = ctcss ? decodes[static_cast<size_t>(c)] : 0;
        // ctcss_tone_decihertz gives 0 for such a number, which would be written as "0.0" and not
        // be read back.
        if (e > CTCSS_TONE_COUNT || d > CTCSS_TONE_COUNT) return ChannelRefusal{c + 1, MSG_CHIRP_TONE_NUMBER};
        const char* mode = "";
        const char* cross = "Tone->Tone";
        int r_tone = CHIRP_DEFAULT_TONE, c_tone = CHIRP_DEFAULT_TONE;
        // Sending only is Tone, the same tone both ways is TSQL, and the rest that listens is
        // Cross: "->Tone" when nothing is sent, otherwise "Tone->Tone" with two different tones. A
        // tone column not in use keeps 88.5.
        if (e != 0 && d == 0) {
            mode = "Tone";
            r_tone = ctcss_tone_decihertz(e);
        } else if (e != 0 && e == d) {
            mode = "TSQL";
            r_tone = c_tone = ctcss_tone_decihertz(e);
        } else if (d != 0) {
            mode = "Cross";
            if (e == 0) cross = "->Tone";
            else r_tone = ctcss_tone_decihertz(e);
            c_tone = ctcss_tone_decihertz(d);
        }

        uint32_t step = channel_reference_step(c);
        if (step == 0)  // a reference index no page could set: the step the frequencies need
            for (uint32_t s : REFERENCE_STEPS)
                if (s != 0 && tx % s == 0 && rx % s == 0) {
                    // The first step in the order of REFERENCE_STEPS that divides both frequencies
                    // wins. A transmit frequency of 0 is divisible by any step, so for a
                    // receive-only channel the receive frequency alone decides.
                    step = s;
                    break;
                }
        // Matched to EXPORT_HEADINGS by position alone, so a column added or moved there must be
        // changed here too. The DTCS values are fixed fillers, and a channel for which no step was
        // found is written with 5.00 kHz.
        const std::string fields[] = {
            std::to_string(c + 1), "", frequency(rx), duplex, frequency(offset), mode,
            decihertz_text(r_tone), decihertz_text(c_tone), "023", "NN", "023", cross, "FM",
            khz_text(step != 0 ? step : 5000), "", "",
        };
        for (size_t k = 0; k < std::size(fields); ++k) {
            if (k > 0) text += ',';
            text += csv_field(fields[k]);
        }
        text += "\r\n";
    }
    out = std::move(text);
    return std::nullopt;
}

}  // namespace quillon
