#include "platform/dos_names.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/harness.h"

namespace quillon {
namespace {

class DosNamesTest : public ::testing::Test {
protected:
    void TearDown() override { clear_drive_map(); }
    static void touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }
    static std::string host(const char* name) {
        char path[PATH_MAX];
        return dos_path(name, path) ? std::string(path) : std::string("(cannot be opened)");
    }
    static std::string existing(const char* name) {
        char path[PATH_MAX];
        return dos_existing_path(name, path) ? std::string(path) : std::string("(cannot be opened)");
    }
};

TEST_F(DosNamesTest, DrivesAndBackslashes) {
    ASSERT_TRUE(map_drive('a', "/media/floppy"));
    ASSERT_TRUE(map_drive('C', "/srv/dos/"));
    EXPECT_FALSE(map_drive('1', "/tmp"));
    const std::pair<const char*, const char*> cases[] = {
        {"NAME.QDL", "NAME.QDL"},
        {"DATA\\NAME.QDL", "DATA/NAME.QDL"},
        {"\\ROOT\\NAME.QDL", "/ROOT/NAME.QDL"},
        {"A:NAME.QDL", "/media/floppy/NAME.QDL"},
        {"a:\\DIR\\NAME.QDL", "/media/floppy/DIR/NAME.QDL"},
        {"C:NAME.QDL", "/srv/dos/NAME.QDL"},
        {"B:NAME.QDL", "(cannot be opened)"},  // no directory for drive B
        {"AB:NAME.QDL", "AB:NAME.QDL"},        // not a drive prefix
    };
    for (auto [name, path] : cases) EXPECT_EQ(host(name), path) << name;
}

TEST_F(DosNamesTest, WildcardsWithoutRegardToCase) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"*.QD?", "TEST.QDL", true},  {"*.QD?", "test.qdp", true}, {"*.QD?", "X.QD", true},
        {"*.QD?", "X.QDLL", false},   {"*.QD?", "XQDL", false},    {"*.QD?", "X.TXT", false},
        {"*.QD?", "A.B.QDL", true},   {"T?ST.*", "TEST.QDL", true}, {"T?ST.*", "TST.QDL", false},
    };
    for (auto [pattern, name, match] : cases) EXPECT_EQ(dos_name_matches(pattern, name), match) << pattern << " " << name;
}

TEST_F(DosNamesTest, ExistingFilesAreFoundWhateverTheirCase) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "data");
    touch(dir / "data" / "lower.qdl");
    touch(dir / "BOTH.QDL");
    touch(dir / "both.qdl");
    EXPECT_EQ(existing("DATA\\LOWER.QDL"), "data/lower.qdl");
    EXPECT_EQ(existing("BOTH.QDL"), "BOTH.QDL");  // the exact name first
    EXPECT_EQ(existing("Both.qdl"), "BOTH.QDL");  // else the first match in name order
    EXPECT_EQ(existing("DATA\\NEW.QDL"), "data/NEW.QDL");
    EXPECT_EQ(existing("NONE\\NEW.QDL"), "NONE/NEW.QDL");
    map_drive('A', (dir / "data").string());
    EXPECT_EQ(existing("A:LOWER.QDL"), (dir / "data" / "lower.qdl").string());
}

TEST_F(DosNamesTest, SearchListsNormalFilesInNameOrder) {
    test::TempDir dir;
    for (const char* name : {"b.qdp", "A.QDL", "c.txt", ".hidden.qdl", "C.QDP", "c.QDL"}) touch(dir / name);
    std::filesystem::create_directory(dir / "D.QDL");
    DosFileSearch search;
    std::vector<std::string> found;
    for (bool more = search.find_first("*.QD?"); more; more = search.find_next()) found.emplace_back(search.name());
    EXPECT_EQ(found, (std::vector<std::string>{"A.QDL", "b.qdp", "c.QDL", "C.QDP"}));
    EXPECT_FALSE(search.active());
    EXPECT_FALSE(search.find_next());

    std::filesystem::create_directory(dir / "floppy");
    touch(dir / "floppy" / "disk1.qdl");
    map_drive('A', (dir / "floppy").string());
    ASSERT_TRUE(search.find_first("A:*.QD?"));
    EXPECT_STREQ(search.name(), "disk1.qdl");
    EXPECT_FALSE(search.find_next());
    EXPECT_FALSE(search.find_first("B:*.QD?"));  // an unmapped drive holds no files
}

TEST_F(DosNamesTest, SearchGoesOnAfterTheNameFoundLast) {
    test::TempDir dir;
    touch(dir / "A.QDL");
    touch(dir / "C.QDL");
    DosFileSearch search;
    ASSERT_TRUE(search.find_first("*.QDL"));
    touch(dir / "B.QDL");  // appears meanwhile, after the name found last
    search.look_again();
    ASSERT_TRUE(search.find_next());
    EXPECT_STREQ(search.name(), "B.QDL");
    ASSERT_TRUE(search.find_next());
    EXPECT_STREQ(search.name(), "C.QDL");
}

// However recent the directory's last change, it is read once for the first find and once
// at most for each look again (LIST FILES: once a press): what comes and goes in between
// is seen at the next look, after the name found last.
TEST_F(DosNamesTest, ADirectoryJustChangedIsReadOnlyWhenLookedAtAgain) {
    test::TempDir dir;
    for (const char* name : {"A.QDL", "C.QDL", "E.QDL"}) touch(dir / name);
    DosFileSearch search;
    ASSERT_TRUE(search.find_first("*.QDL"));
    EXPECT_STREQ(search.name(), "A.QDL");
    touch(dir / "B.QDL");
    touch(dir / "D.QDL");
    ASSERT_TRUE(search.find_next());
    EXPECT_STREQ(search.name(), "C.QDL");  // the list as read
    search.look_again();
    ASSERT_TRUE(search.find_next());
    EXPECT_STREQ(search.name(), "D.QDL");
    ASSERT_TRUE(search.find_next());
    EXPECT_STREQ(search.name(), "E.QDL");
    EXPECT_FALSE(search.find_next());
    search.look_again();  // a search that has ended stays ended
    EXPECT_FALSE(search.active());
}

// The directory is read once and that list is kept while the directory's time stands;
// an hour-old directory keeps it. A change meanwhile is still seen.
TEST_F(DosNamesTest, SearchInALongUnchangedDirectorySeesChangesMeanwhile) {
    namespace fs = std::filesystem;
    const auto an_hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const std::pair<const char*, std::function<void(const test::TempDir&)>> cases[] = {
        {"A B C D", [](const test::TempDir& d) { touch(d / "B.QDL"); }},
        {"A D", [](const test::TempDir& d) { fs::remove(d / "C.QDL"); }},
        // Taken away with the directory's time put back, as a copy tool may do.
        {"A D", [&](const test::TempDir& d) {
             fs::remove(d / "C.QDL");
             fs::last_write_time(d.path(), an_hour_ago);
         }},
        {"A D", [&](const test::TempDir& d) {
             fs::remove(d / "C.QDL");
             fs::create_directory(d / "C.QDL");
             fs::last_write_time(d.path(), an_hour_ago);
         }},
    };
    for (const auto& [expected, change] : cases) {
        test::TempDir dir;
        for (const char* name : {"A.QDL", "C.QDL", "D.QDL"}) touch(dir / name);
        fs::last_write_time(dir.path(), an_hour_ago);
        DosFileSearch search;
        ASSERT_TRUE(search.find_first("*.QDL"));
        std::string found = std::string(search.name(), 1);
        change(dir);
        search.look_again();
        while (search.find_next()) found += std::string(" ") + search.name()[0];
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
}  // namespace quillon
