/*
 * Drives the save, load and list commands of the file page against real files in a temporary
 * directory. A test sets the file name field and parameter values, runs a command, and then checks
 * the page it returns, the message box text, the values in memory and the files on disk. Success
 * returns to the page on top of the page stack, while a refusal leaves the stack alone and stays
 * on the file page. Message boxes read the key script, so a test either supplies the answer or
 * lets ScriptExhausted escape and reads the box from the screen. The last test reaches the same
 * commands through the page loop and its function keys.
 */
#include "shell/file_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fields/field_screen.h"
#include "files/data_file.h"
#include "files/scrambled_file.h"
#include "pages/pages.h"
#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/applied_order.h"
#include "platform/dos_names.h"
#include "screen/keys.h"
#include "shell/commands.h"
#include "shell/startup.h"
#include "support/order_code.h"

namespace quillon {
namespace {

namespace E = enhanced;
namespace S = standard;
namespace fs = std::filesystem;

class FileCommandsTest : public test::FieldScreenTest {
protected:
    // The drive map is not part of the fixture, so a mapping made by one test would otherwise
    // reach the next.
    void TearDown() override {
        clear_drive_map();
        FieldScreenTest::TearDown();
    }
    static void set_filename(std::string_view name) { E::filename().text().assign(name); }
    // The field text may be padded with spaces, which are cut off. For an all-blank field
    // find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is empty.
    static std::string customer() {
        const std::string_view t = E::customer_name().text().text();
        return std::string(t.substr(0, t.find_last_not_of(' ') + 1));
    }
    // A data file with the customer name as its mark; the values in memory stay as they were.
    static void write_file(const char* name, const char* mark, bool standard_format = false) {
        // A copy is needed, because a view of the field would not preserve the old text once the
        // mark is assigned.
        const std::string before(E::customer_name().text().text());
        E::customer_name().text().assign(mark);
        // The version and the save list have to go together, and the caller supplies the extension
        // as part of the name.
        const int16_t r = standard_format ? save_data_file(name, DATA_VERSION_STANDARD, standard_save_list())
                                          : save_data_file(name, DATA_VERSION_CURRENT, enhanced_save_list());
        ASSERT_EQ(r, -1) << name;
        E::customer_name().text().assign(before);
    }
    // A command run from the file page, entered from Channel Data.
    PageDef from_file_page(CommandOp command) {
        // The command takes this entry off the stack when it succeeds. When it is refused the
        // entry remains, which is why some tests push the page themselves and check the stack
        // afterwards.
        push_page(PAGE_CHANNEL_DATA);
        return command(page_def(PAGE_FILE));
    }
    // The text of the message box (rows 7 to 17) as one line.
    std::string message() const {
        // Blank rows are skipped and each line is trimmed, so a wrapped message reads as a single
        // sentence whatever its line breaks.
        std::string text;
        for (int row = 7; row <= 17; ++row) {
            std::string line = text_at(62, row, 18);
            const size_t a = line.find_first_not_of(' ');
            if (a == std::string::npos) continue;
            if (!text.empty()) text += ' ';
            text += line.substr(a, line.find_last_not_of(' ') - a + 1);
        }
        return text;
    }
    // Names listed in the Stored Files box, column by column.
    std::vector<std::string> listed() const {
        // The box holds five columns of five names. Cells start at columns 7, 17, 27, 37 and 47 in
        // rows 14 to 18 and are nine characters wide. A blank cell is erased completely and
        // dropped.
        std::vector<std::string> names;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                std::string cell = text_at(3 + 4 + 10 * c, 13 + 1 + r, 9);
                cell.erase(cell.find_last_not_of(' ') + 1);
                if (!cell.empty()) names.push_back(cell);
            }
        return names;
    }

    test::TempDir dir_;
};

TEST_F(FileCommandsTest, BlankOrSpaceFirstFileNameIsRefused) {
    for (const char* name : {"", " AB"}) {
        for (CommandOp command : {save_data_command, load_data_command}) {
            restart();
            set_filename(name);
            // No key is queued, so the exception shows that a box is up; its text can then be read
            // before a space dismisses it in the second call.
            EXPECT_THROW(from_file_page(command), ScriptExhausted) << name;  // the error box waits
            EXPECT_EQ(message(), "Please enter filename first") << name;
            keys(" ");
            EXPECT_EQ(command(page_def(PAGE_FILE)).number, PAGE_FILE);
        }
    }
    // The refused saves must not have created anything, such as a file with an extension and no
    // name.
    EXPECT_TRUE(fs::is_empty(dir_.path()));
}

TEST_F(FileCommandsTest, SaveGoesBackAndLoadRestores) {
    set_filename("TRIAL");
    E::tx_frequencies().freq_table().freqs[0] = 146125000;
    EXPECT_EQ(from_file_page(save_data_command).number, PAGE_CHANNEL_DATA);
    EXPECT_TRUE(fs::exists(dir_ / "TRIAL.QDL"));

    // Memory is changed after saving, both the frequency and the order code, so the checks below
    // can pass only if the values come from the file.
    E::tx_frequencies().freq_table().freqs[0] = 0;
    test::set_order_code("01.H1900.SAHAH0.00.00");
    EXPECT_EQ(from_file_page(load_data_command).number, PAGE_CHANNEL_DATA);
    EXPECT_EQ(E::tx_frequencies().freq_table().freqs[0], 146125000u);
    EXPECT_EQ(E::order_code().text().text(), "01.H1600.SAHAH0.00.00");
    // The loaded order code is taken as applied, and names the radio.
    EXPECT_STREQ(applied_order().package, "600");
    EXPECT_EQ(applied_order().hardware_type, 6);
    EXPECT_EQ(E::radio_type().choice().index, 3);  // HQ523
    EXPECT_EQ(keyboard_.remaining(), 0u);
}

TEST_F(FileCommandsTest, StandardPackageLoadedNamesAnHq520) {
    // The file is written under one order code and loaded under another, so the package and radio
    // type must follow the file and not what was in memory.
    test::set_order_code("01.H1400.SAHAH0.00.00");
    write_file("STD.QDL", "S");
    test::set_order_code("01.H1900.SAHAH0.00.00");
    set_filename("STD");
    EXPECT_EQ(from_file_page(load_data_command).number, PAGE_CHANNEL_DATA);
    EXPECT_EQ(E::radio_type().choice().index, 1);  // HQ520
    EXPECT_STREQ(applied_order().package, "400");
    EXPECT_TRUE(applied_order().selcall);
}

TEST_F(FileCommandsTest, CurrentFormatIsLoadedBeforeTheStandardOne) {
    write_file("BOTH.QDL", "FROM QDL");
    // The two files have the same base name but different marks, so the customer name tells which
    // one was loaded.
    write_file("BOTH.QDP", "FROM QDP", true);
    set_filename("BOTH");
    EXPECT_EQ(from_file_page(load_data_command).number, PAGE_CHANNEL_DATA);  // no warning to answer
    EXPECT_EQ(customer(), "FROM QDL");
}

TEST_F(FileCommandsTest, StandardFormatFileWarnsAndStaysBesideTheSavedOne) {
    // The Standard format is saved from its own parameter table, so the order code and product
    // code have to be set there.
    S::order_code().text().assign("01.H1500.SAHAH0.00.00");
    S::product_id_code().text().assign("511500");  // the package a Standard file holds
    set_filename("OLD");  // a data file holds its own name
    write_file("OLD.QDP", "OLD CUSTOMER", true);
    // The order code is changed again after saving, so that finding H1500 later proves it was read
    // from the file.
    S::order_code().text().assign("01.H1000.SAHAH0.00.00");
    set_filename("OLD");
    EXPECT_THROW(from_file_page(load_data_command), ScriptExhausted);  // the warning waits
    EXPECT_EQ(message(),
              "Data loaded from Standard format data file. If data is saved using the same name the Standard "
              "format file will remain on disk");
    restart();
    set_filename("OLD");
    keys("n");  // any key goes on
    EXPECT_EQ(from_file_page(load_data_command).number, PAGE_CHANNEL_DATA);
    EXPECT_EQ(customer(), "OLD CUSTOMER");
    // The values arrive in the enhanced table although the file was saved from the standard one.
    // H1500 gives hardware type 5 and package "500".
    EXPECT_EQ(E::order_code().text().text(), "01.H1500.SAHAH0.00.00");
    EXPECT_EQ(E::hardware_type().choice().index, 5);
    EXPECT_STREQ(applied_order().package, "500");

    // Saving writes the current format under a new extension. No key is left in the script, so a
    // question at this point would throw.
    EXPECT_EQ(from_file_page(save_data_command).number, PAGE_CHANNEL_DATA);
    EXPECT_TRUE(fs::exists(dir_ / "OLD.QDL"));
    EXPECT_TRUE(fs::exists(dir_ / "OLD.QDP"));
}

TEST_F(FileCommandsTest, MissingAndRefusedFilesStayOnTheFilePage) {
    set_filename("NOWHERE");
    EXPECT_THROW(from_file_page(load_data_command), ScriptExhausted);
    EXPECT_EQ(message(), "Data file not found");

    // The file made next holds a version word and nothing more, stored low byte first: 0x00, then
    // 0x74.
    restart();
    // A version word (0x7400, scrambled) above any this program knows.
    std::ofstream(dir_ / "NEWER.QDL", std::ios::binary)
        << static_cast<char>(0x00 ^ DATA_SCRAMBLE_BYTE) << static_cast<char>(0x74 ^ DATA_SCRAMBLE_BYTE);
    set_filename("NEWER");
    keys(" ");
    push_page(PAGE_CHANNEL_DATA);
    EXPECT_EQ(load_data_command(page_def(PAGE_FILE)).number, PAGE_FILE);
    EXPECT_EQ(pop_page().number, PAGE_CHANNEL_DATA);  // still on the stack

    // A pipe is no data file, and reading it waits for nobody.
    restart();
    // An ordinary open of a named pipe for reading blocks until a writer appears, so a loader that
    // did not guard against this would hang the test.
    ASSERT_EQ(mkfifo((dir_ / "PIPE.QDL").c_str(), 0644), 0);
    set_filename("PIPE");
    EXPECT_THROW(from_file_page(load_data_command), ScriptExhausted);
    EXPECT_EQ(message(), "Data file not found");
}

TEST_F(FileCommandsTest, ACutShortFileLoadsWithAWarningNamingIt) {
    write_file("CUT.QDL", "MARK");
    // One byte less is enough to trigger the warning. The customer name lies before the cut and
    // must still be loaded.
    fs::resize_file(dir_ / "CUT.QDL", fs::file_size(dir_ / "CUT.QDL") - 1);
    set_filename("CUT");
    EXPECT_THROW(from_file_page(load_data_command), ScriptExhausted);
    EXPECT_EQ(message(), "Data file CUT.QDL is cut short: the values after the cut have not been loaded");
    restart();
    set_filename("CUT");
    // Unlike a refusal, this warning ends in a completed load, so any answer leads back to the
    // earlier page.
    keys("n");
    EXPECT_EQ(from_file_page(load_data_command).number, PAGE_CHANNEL_DATA);  // loaded: back
    EXPECT_EQ(customer(), "MARK");
}

TEST_F(FileCommandsTest, AFailedSaveStaysOnTheFilePage) {
    // On Linux /dev/full can be opened but every write to it fails for lack of space, so this
    // reaches the write error and not the one for a file that cannot be opened.
    fs::create_symlink("/dev/full", dir_ / "FULL.QDL");
    set_filename("FULL");
    EXPECT_THROW(from_file_page(save_data_command), ScriptExhausted);
    EXPECT_EQ(message(), "Error writing file");
    restart();
    set_filename("FULL");
    keys(" ");
    push_page(PAGE_CHANNEL_DATA);
    EXPECT_EQ(save_data_command(page_def(PAGE_FILE)).number, PAGE_FILE);
    EXPECT_EQ(pop_page().number, PAGE_CHANNEL_DATA);
    // symlink_status looks at the link itself. The failed save must neither remove it nor put a
    // regular file in its place.
    EXPECT_EQ(fs::symlink_status(dir_ / "FULL.QDL").type(), fs::file_type::symlink);
}

TEST_F(FileCommandsTest, DeclinedOverwriteStaysOnTheFilePage) {
    write_file("KEEP.QDL", "OLD");
    set_filename("KEEP");
    E::customer_name().text().assign("NEW");
    // This answers the question whether to overwrite the existing file.
    keys("n");
    push_page(PAGE_CHANNEL_DATA);
    EXPECT_EQ(save_data_command(page_def(PAGE_FILE)).number, PAGE_FILE);
    // The name is cleared so that "OLD" can come only from the file, which shows that the declined
    // save left it untouched.
    E::customer_name().text().assign("");
    keys(" ");
    // The declined save left Channel Data on the stack, so the load can return there without
    // another push.
    EXPECT_EQ(load_data_command(page_def(PAGE_FILE)).number, PAGE_CHANNEL_DATA);
    EXPECT_EQ(customer(), "OLD");
}

TEST_F(FileCommandsTest, NamesWithDrivesAndDirectories) {
    fs::create_directory(dir_ / "floppy");
    fs::create_directory(dir_ / "floppy" / "jobs");
    map_drive('A', (dir_ / "floppy").string());
    write_file("floppy/jobs/radio7.qdl", "ON A");  // as copied from a DOS disk
    // The drive letter selects the mapped directory, backslashes separate directories, and the
    // upper-case name has to find the lower-case entries on disk.
    set_filename("A:\\JOBS\\RADIO7");
    EXPECT_EQ(from_file_page(load_data_command).number, PAGE_CHANNEL_DATA);
    EXPECT_EQ(customer(), "ON A");

    set_filename("A:COPY");
    EXPECT_EQ(from_file_page(save_data_command).number, PAGE_CHANNEL_DATA);
    EXPECT_TRUE(fs::exists(dir_ / "floppy" / "COPY.QDL"));

    // A drive without a directory: nothing can be opened there.
    set_filename("B:COPY");
    // The same unusable drive gives different messages: a load reports that the file was not
    // found, a save that it cannot be opened.
    EXPECT_THROW(from_file_page(load_data_command), ScriptExhausted);
    EXPECT_EQ(message(), "Data file not found");
    restart();
    set_filename("B:COPY");
    EXPECT_THROW(from_file_page(save_data_command), ScriptExhausted);
    EXPECT_EQ(message(), "Unable to open output file");
}

TEST_F(FileCommandsTest, ThirtyFilesListTwentyFiveThenFiveThenFromTheStart) {
    for (int i = 0; i < 30; ++i) {
        char name[16];
        // Names alternate between F01.QDL and f02.qdp, so the listing must accept both extensions
        // in either case and sort without regard to case.
        std::snprintf(name, sizeof name, i % 2 ? "F%02d.QDL" : "f%02d.qdp", i);
        std::ofstream(dir_ / name) << "x";
    }
    // Neither page of the listing may include this file, as it has another extension.
    std::ofstream(dir_ / "NOTE.TXT") << "x";
    std::vector<std::string> first;
    for (int i = 0; i < 25; ++i) first.push_back(std::string(i % 2 ? "F" : "f").append(i < 10 ? "0" : "").append(std::to_string(i)));
    std::vector<std::string> second;
    // Numbers from 25 to 29 have two digits already, so they need no padding here.
    for (int i = 25; i < 30; ++i) second.push_back((i % 2 ? "F" : "f") + std::to_string(i));

    EXPECT_EQ(list_files_command(page_def(PAGE_FILE)).number, PAGE_FILE);
    EXPECT_EQ(listed(), first);
    EXPECT_EQ(text_at(3 + 4, 14, 3), "f00");
    EXPECT_EQ(text_at(3 + 14, 14, 3), "F05");  // five rows, then the next column
    EXPECT_EQ(text_at(3 + 44, 18, 3), "f24");
    EXPECT_EQ(text_at(24, 13, 14), " Stored Files ");
    // Each call goes on where the last one stopped: 25 names, then the remaining 5. The third
    // starts again from the first name.
    list_files_command(page_def(PAGE_FILE));
    EXPECT_EQ(listed(), second);
    list_files_command(page_def(PAGE_FILE));
    EXPECT_EQ(listed(), first);
}

TEST_F(FileCommandsTest, ListingShowsNamesWithoutExtensionsOnTheNamedDrive) {
    std::ofstream(dir_ / "HERE.QDL") << "x";
    fs::create_directory(dir_ / "floppy");
    for (const char* name : {"DUP.QDL", "DUP.QDP", "a_very_long_name.qdl"}) std::ofstream(dir_ / "floppy" / name) << "x";
    map_drive('A', (dir_ / "floppy").string());
    set_filename("A:ANY");
    list_files_command(page_def(PAGE_FILE));
    // HERE.QDL is missing because the drive in the file name field chooses the directory. A name
    // stored in both formats appears twice, and the long one is cut to nine characters.
    EXPECT_EQ(listed(), (std::vector<std::string>{"a_very_lo", "DUP", "DUP"}));
    EXPECT_EQ(text_at(3 + 14, 14, 1), " ");  // a long name does not run into the next column

    restart();
    set_filename("B:ANY");
    list_files_command(page_def(PAGE_FILE));
    // A drive without a directory gives an empty listing.
    EXPECT_TRUE(listed().empty());
}

// Through the keys: F6 to the file page, F1 to save, F2 to load, F4 back, F7 to list.
TEST_F(FileCommandsTest, FilePageThroughItsKeys) {
    E::rx_frequencies().freq_table().freqs[3] = 440000000;
    // Typing on the file page fills in the name. F7 lists, F1 saves and returns to Channel Data,
    // and F8 answered with "y" ends the page loop.
    keys("<F6>KEYS<F7><F1><F8>y");
    page_loop(page_def(PAGE_CHANNEL_DATA));
    EXPECT_TRUE(fs::exists(dir_ / "KEYS.QDL"));
    EXPECT_EQ(current_page(), PAGE_CHANNEL_DATA);

    restart();
    keys("<F6>KEYS<F2><F6><F4><F8>y");
    // Starting from a different page shows that loading and F4 both return to the page from which
    // the file page was entered.
    page_loop(page_def(PAGE_TRANSCEIVER_OPTIONS));
    EXPECT_EQ(E::rx_frequencies().freq_table().freqs[3], 440000000u);
    EXPECT_EQ(current_page(), PAGE_TRANSCEIVER_OPTIONS);
    EXPECT_EQ(keyboard_.remaining(), 0u);
}

}  // namespace
}  // namespace quillon
