/*
 * Checks how images of 256 or 512 bytes become files and come back, as raw binary or as Intel HEX.
 * The text functions are tested first, in memory: what intel_hex_text writes, parse_intel_hex must
 * read back, and damaged variants of that same text must be refused with an exact message. The
 * file functions follow in temporary directories, where srec_cat serves as an independent reader
 * and writer of the format. Test patterns supply the round-trip bytes, so misplaced data shows,
 * while blank 0xFF images supply records whose checksums are easy to work out.
 */
#include "cli/image_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/harness.h"
#include "support/sim_radio_fixture.h"

namespace quillon {
namespace {

using test::file_text;
using test::write_file;

// A file's extension is matched in any case, but a format given by name must be lower case. "bin"
// without a dot is a file name with no extension, so it yields no format.
TEST(ImageFile, FormatByExtensionOrName) {
    EXPECT_EQ(image_format_of("radio.bin"), IMAGE_FORMAT_BIN);
    EXPECT_EQ(image_format_of("dir/RADIO.BIN"), IMAGE_FORMAT_BIN);
    EXPECT_EQ(image_format_of("job.Hex"), IMAGE_FORMAT_HEX);
    EXPECT_EQ(image_format_of("job.QDL"), IMAGE_FORMAT_NONE);
    EXPECT_EQ(image_format_of("bin"), IMAGE_FORMAT_NONE);
    EXPECT_EQ(image_format_named("hex"), IMAGE_FORMAT_HEX);
    EXPECT_EQ(image_format_named("HEX"), IMAGE_FORMAT_NONE);
}

TEST(ImageFile, IntelHexRecordsAndTheirChecksums) {
    std::vector<uint8_t> bytes = test::test_pattern(512);
    const std::string text = intel_hex_text(bytes.data(), 512);
    // 32 data records of 16 bytes and the end record.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 33);
    // The end record takes 12 characters with its newline; the tests below rely on that length to
    // cut it off.
    EXPECT_EQ(text.substr(text.size() - 12), ":00000001FF\n");
    ImageBytes back;
    std::string error;
    ASSERT_TRUE(parse_intel_hex(text, back, error)) << error;
    EXPECT_EQ(back.size, 512);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.bytes.begin()));
    // A known record: 16 bytes of 0xFF at 0x0010 sum to 0xF0 with the header, checksum 0xF0.
    const std::vector<uint8_t> blank(256, 0xFF);
    // Each full data record is 44 characters: colon, 8 header digits, 32 data digits, 2 checksum
    // digits and the newline. Offset 44 is therefore the start of the second record, at address
    // 0x0010.
    EXPECT_EQ(intel_hex_text(blank.data(), 256).substr(44, 44), ":10001000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0\n");
}

TEST(ImageFile, IntelHexThatIsNotAWholeImageIsRefusedWithTheReason) {
    const std::vector<uint8_t> blank(256, 0xFF);
    const std::string good = intel_hex_text(blank.data(), 256);
    std::string bad_sum = good;
    bad_sum[2 * 44 + 42] = 'E';  // line 3's checksum E0 -> EE
    std::string crlf;
    for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::string no_end = good.substr(0, good.size() - 12);
    // Dropping characters 44 to 87 removes the second record whole, so every checksum left is
    // right and bytes 0x010 to 0x01F are what is lacking.
    const std::string gap = good.substr(0, 44) + good.substr(88);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {bad_sum, "line 3: checksum is 0xEE, the record needs 0xE0"},
        {":020000021000EC\n" + good, "line 2: data beyond the 512 bytes of an EEPROM"},
        {":020000040001F9\n" + good, "line 2: data beyond the 512 bytes of an EEPROM"},
        {":02000004FFFFFC\n:10FFF000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF11\n:00000001FF\n",
         "line 2: data beyond the 512 bytes of an EEPROM"},
        {":020000060000F8\n" + good, "line 1: record type 06 is not one of 00 to 05"},
        {":0400000400000000F8\n" + good, "line 1: an address record holds two bytes at address 0000"},
        {":020010020000EC\n" + good, "line 1: an address record holds two bytes at address 0000"},
        {":020000050000F9\n" + good, "line 1: a start address record holds four bytes at address 0000"},
        {no_end, "no end record (:00000001FF)"},
        {good + ":0100000000FF\n", "line 18: text after the end record"},
        {gap, "byte 0x010 is missing"},
        {good.substr(0, 44) + good, "line 2: byte 0x000 given twice"},
        {":10020000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFE\n:00000001FF\n", "line 1: data beyond the 512 bytes of an EEPROM"},
        {":0100000000FF\n:00000001FF\n", "an image is 256 or 512 bytes, this one ends at byte 1"},
        {"10000000FF\n", "line 1: a record starts with ':'"},
        {":1000000\n", "line 1: not a well-formed record"},
        {":02000000FF\n", "line 1: not a well-formed record"},
        {":0000000GFF\n", "line 1: not a well-formed record"},
        {":01000001FFFF\n", "line 1: the end record carries no data"},
    };
    for (const auto& [text, reason] : cases) {
        ImageBytes image;
        std::string error;
        EXPECT_FALSE(parse_intel_hex(text, image, error)) << reason;
        EXPECT_EQ(error, reason);
    }
    ImageBytes image;
    std::string error;
    // CR LF line ends are accepted, and so are blank lines after the end record, unlike the
    // further record refused above.
    EXPECT_TRUE(parse_intel_hex(crlf + "\n\n", image, error)) << error;
    EXPECT_EQ(image.size, 256);
}

// Address records move the data records that follow them; start addresses are no data.
TEST(ImageFile, IntelHexAddressRecordsPlaceTheData) {
    const std::vector<uint8_t> bytes = test::test_pattern(512);
    const std::string first = intel_hex_text(bytes.data(), 256);
    // Encoded as an image of its own, the second half has record addresses starting at 0x0000
    // again; only a base record ahead of it can put it at 0x100.
    const std::string second = intel_hex_text(bytes.data() + 256, 256);
    // The end record must go, since data placed after it would be refused.
    const std::string records_of_second = second.substr(0, second.size() - 12);
    // Segment 0x0010 times 16 is 0x100. The last variant gives the upper half first and then sets
    // the base back to 0, so data need not come in ascending order.
    const std::vector<std::string> ways = {
        // The second block at 0x100 as segment 0x0010, then as linear base 0 after it.
        first.substr(0, first.size() - 12) + ":020000020010EC\n" + records_of_second + ":00000001FF\n",
        ":020000040000FA\n:0400000500000000F7\n" + intel_hex_text(bytes.data(), 512),
        ":020000020000FC\n:0400000300000000F9\n" + intel_hex_text(bytes.data(), 512),
        ":020000020010EC\n" + records_of_second + ":020000040000FA\n" + first,
    };
    for (const std::string& text : ways) {
        ImageBytes back;
        std::string error;
        ASSERT_TRUE(parse_intel_hex(text, back, error)) << error << "\n" << text;
        EXPECT_EQ(back.size, 512);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.bytes.begin())) << text;
    }
}

// srec_cat's Intel HEX, in each of its address forms, is read as the image it was made
// from, and what the program writes srec_cat turns back into the same bytes.
TEST(ImageFile, IntelHexAsSrecCatWritesAndReadsIt) {
    test::TempDir dir;
    const std::vector<uint8_t> bytes = test::test_pattern(512);
    write_file(dir / "image.bin", std::string(bytes.begin(), bytes.end()));
    // Runs srec_cat inside the temporary directory, so the arguments can use bare file names, and
    // keeps its error output for the failure message. A failure is recorded with EXPECT because a
    // fatal ASSERT cannot stand in a lambda that returns a value; callers stop on false instead.
    auto srec_cat = [&](const std::string& args) {
        const std::string cmd = "cd '" + dir.path().string() + "' && srec_cat " + args + " 2>srec_cat.err";
        const int status = std::system(cmd.c_str());
        // std::system returns a wait status with the exit code in its high byte, so the shell's
        // "command not found", 127, appears as 127 << 8.
        EXPECT_EQ(status, 0) << "srec_cat " << args << ": " << file_text(dir / "srec_cat.err")
                             << (status == 127 << 8 ? " (srec_cat, of the Debian package srecord, is not installed)" : "");
        return status == 0;
    };
    const std::vector<std::string> forms = {
        "-intel",                                                    // 04, then data
        "-intel -address-length=2",                                  // data only
        "-intel -address-length=3 -execution-start-address=0",       // 02 and 03
        "-intel -execution-start-address=0x100 -output-block-size=16",  // 04 and 05
    };
    for (const std::string& form : forms) {
        if (!srec_cat("image.bin -binary -o made.hex " + form)) return;
        ImageBytes back;
        std::string error;
        ASSERT_TRUE(read_image_file((dir / "made.hex").c_str(), IMAGE_FORMAT_HEX, back, error)) << form << ": " << error;
        EXPECT_EQ(back.size, 512) << form;
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.bytes.begin())) << form;
    }
    // Moved past the image by an offset: refused, as data beyond the EEPROM.
    if (!srec_cat("image.bin -binary -offset 0x200 -o moved.hex -intel")) return;
    ImageBytes moved;
    std::string error;
    EXPECT_FALSE(read_image_file((dir / "moved.hex").c_str(), IMAGE_FORMAT_HEX, moved, error));
    EXPECT_NE(error.find("data beyond the 512 bytes of an EEPROM"), std::string::npos) << error;

    for (int size : {256, 512}) {
        // Replacing is allowed because the second pass writes over the ours.hex of the first.
        ASSERT_TRUE(write_image_file((dir / "ours.hex").c_str(), IMAGE_FORMAT_HEX, bytes.data(), size, true, error)) << error;
        if (!srec_cat("ours.hex -intel -o back.bin -binary")) return;
        EXPECT_EQ(file_text(dir / "back.bin"), std::string(bytes.begin(), bytes.begin() + size)) << size;
    }
}

TEST(ImageFile, FilesAreReadAndWrittenWholeAndKeptUnlessReplaced) {
    test::TempDir dir;
    const std::vector<uint8_t> bytes = test::test_pattern(512);
    std::string error;
    for (const char* name : {"a.bin", "a.hex"}) {
        const auto path = dir / name;
        ASSERT_TRUE(write_image_file(path.c_str(), image_format_of(name), bytes.data(), 512, false, error)) << error;
        ImageBytes back;
        ASSERT_TRUE(read_image_file(path.c_str(), image_format_of(name), back, error)) << error;
        EXPECT_EQ(back.size, 512);
        EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), back.bytes.begin())) << name;

        const std::string before = file_text(path);
        // The refused write offers 256 bytes where the file holds 512, so a file touched despite
        // the refusal would differ from the text saved before.
        EXPECT_FALSE(write_image_file(path.c_str(), image_format_of(name), bytes.data(), 256, false, error));
        EXPECT_EQ(error, path.string() + ": the file exists; --force replaces it");
        EXPECT_EQ(file_text(path), before);
        ASSERT_TRUE(write_image_file(path.c_str(), image_format_of(name), bytes.data(), 256, true, error)) << error;
        // The same ImageBytes held 512 bytes from the earlier read; a size of 256 shows that both
        // the file and the result were replaced, with no old tail.
        ASSERT_TRUE(read_image_file(path.c_str(), image_format_of(name), back, error)) << error;
        EXPECT_EQ(back.size, 256);
    }
    // Nothing but the target is left in the directory: no temporary files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 2);

    // An empty file, sizes one byte off the two valid ones, and one far too large.
    for (size_t size : {0u, 255u, 257u, 513u, 100000u}) {
        write_file(dir / "odd.bin", std::string(size, '\xFF'));
        ImageBytes image;
        EXPECT_FALSE(read_image_file((dir / "odd.bin").c_str(), IMAGE_FORMAT_BIN, image, error)) << size;
        // rfind with position 0 can match only at the start, which makes this a prefix test that
        // leaves the rest of the message open.
        EXPECT_EQ(error.rfind((dir / "odd.bin").string() + ": an image is 256 or 512 bytes", 0), 0u) << error;
    }
    ImageBytes image;
    EXPECT_FALSE(read_image_file((dir / "none.bin").c_str(), IMAGE_FORMAT_BIN, image, error));
    EXPECT_EQ(error, (dir / "none.bin").string() + ": No such file or directory");
    // Devices are refused for their kind, not their length: /dev/null would read as empty, and
    // /dev/zero has no end to reach.
    for (const char* special : {"/dev/null", "/dev/zero"}) {
        EXPECT_FALSE(read_image_file(special, IMAGE_FORMAT_BIN, image, error));
        EXPECT_EQ(error, std::string(special) + ": not a regular file");
    }
    // Missing parent directories make the write fail; they are not created on the way.
    EXPECT_FALSE(write_image_file((dir / "no/such/dir.bin").c_str(), IMAGE_FORMAT_BIN, bytes.data(), 256, false, error));
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
}

}  // namespace
}  // namespace quillon
