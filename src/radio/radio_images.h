// The radio halves of the jobs that move whole images: writing an image into an identified
// radio, reading a radio, and comparing one with the image a data file programs or an
// image file. Every rule about the radio is here; a job reads its files, calls one of
// these, and prints what it found.
#pragma once

#include <span>
#include <string>

#include "params/param_def.h"
#include "radio/audit_log.h"
#include "radio/codec/eeprom_image.h"
#include "radio/codec/image_compare.h"
#include "radio/link/eeprom_link.h"
#include "radio/radio_backup.h"
#include "radio/radio_result.h"
#include "radio/radio_write.h"

namespace quillon {

// The layout a radio of type v uses: Standard for an HQ520, Enhanced for the others.
ImageLayout layout_of(RadioId v);

struct ImageWriteReport {
    RadioWriteReport write;  // the backup and every byte read back otherwise
    SaveList list;           // the rows that name those bytes, as the image holds them
};

// Writes the image (named `name` in the question) into the identified radio of type v as
// programming writes: refused (REFUSED, message shown) when it holds a customisation of
// the other kind of set, or block 1 data for a radio without block 1; asked first (DECLINED
// unless 'Y'); the radio backed up, its serial number kept, the "Customisation" byte
// written "Disabled" first and as the image has it last, both blocks read back. The entry
// receives what was written and how it ended. A dry run makes the checks, shows the
// question's text and stops there (DONE), as programming's dry run does.
RadioResult write_image_into_radio(const ImageBytes& image, const std::string& name, RadioId v,
                                   ImageWriteReport& report, AuditEntry& audit, bool dry_run = false);

// The customisation an image file holds, decoded into the values as an upload from a radio
// holding it decodes it. Nothing in an image names the radio's type: its product code
// tells the layout, an Enhanced one taken as an HQ523's. DONE, or INVALID (warning shown)
// when it holds no valid customisation.
RadioResult decode_image_file(const ImageBytes& image);

// Reads the radio found on its port whole: DONE, or READ_FAILED with "Loading from radio
// failed" shown. The entry receives the serial number and the content.
RadioResult read_whole_radio(RadioContent& content, AuditEntry& audit);

// The values a compare checks beside the bytes, as the pages show them. The radio's rules
// (which image, decoded how, when the values can be compared at all) are the compare's;
// how values are shown and told apart is the caller's.
class ValueComparison {
public:
    virtual ~ValueComparison() = default;
    // The values now held are the ones the radio should hold.
    virtual void take_expected() = 0;
    // The radio's content, of a radio of type v holding a valid customisation, decoded
    // over them; true when a value differs from the one expected.
    virtual bool radio_differs(RadioId v, std::span<const uint8_t> radio, const EepromImage& expected_image) = 0;
};

struct RadioComparison {
    SaveList list;              // the rows that name the bytes
    ImageDifferences bytes;     // over the bits the customisation covers, serial number left out
    bool values_differ = false;
    // Values were expected, but the radio holds no valid customisation of its kind.
    bool no_values = false;
};

// Compares the identified radio of type v with the image programming would write for the
// values now held (image null: a data file was loaded), or with the image file given,
// byte by byte and value by value. REFUSED (message shown) where programming or the write
// job would refuse the data for this radio; READ_FAILED when it cannot be read; else
// DIFFERENT or DONE. The entry receives what the radio holds and the bytes that differ.
RadioResult compare_radio(const ImageBytes* image, RadioId v, ValueComparison& values, RadioComparison& report,
                          AuditEntry& audit);

}  // namespace quillon
