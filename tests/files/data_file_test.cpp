#include "files/data_file.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "files/message_keyboard.h"
#include "files/scrambled_file.h"
#include "params/file_codecs.h"
#include "params/enhanced_table.h"
#include "params/param_state.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "params/value_store.h"
#include "platform/dos_files.h"
#include "files/replace_file.h"
#include "platform/stop_signals.h"
#include "support/harness.h"
#include "support/other_user.h"

namespace quillon {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using test::ShownBox;

const ShownBox ERROR_WRITING{"Error", "Error writing file"};
const ShownBox CANNOT_CREATE{"Error", "Unable to open output file"};
const ShownBox FILE_EXISTS{"Warning", "File already exists - type 'Y' to overwrite old file"};
ShownBox cut_short(const std::string& name) {
    return {"Warning", "Data file " + name + " is cut short: the values after the cut have not been loaded"};
}
ShownBox no_data(const std::string& name) { return {"Warning", "Data file " + name + " holds no data"}; }


Bytes word(uint16_t w) { return {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)}; }

Bytes record(uint16_t type, uint16_t number, Bytes value) {
    Bytes r = word(type);
    const Bytes n = word(number);
    r.insert(r.end(), n.begin(), n.end());
    r.insert(r.end(), value.begin(), value.end());
    return r;
}

Bytes text_bytes(const std::string& s) {
    Bytes b(s.begin(), s.end());
    b.push_back(0);
    return b;
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes read_raw(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void write_raw(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes scrambled(Bytes plain) {
    for (uint8_t& b : plain) b ^= DATA_SCRAMBLE_BYTE;
    return plain;
}

// Changes every value that the Enhanced save list writes, away from its start value.
void change_saved_values() {
    for (const ParamDef* def : enhanced_save_list()) {
        if (def->file == nullptr) continue;
        const int seed = def->param_no + static_cast<int>(def->label.size());
        if (auto* n = def->value_if<NumberValue>())
            n->value = static_cast<uint16_t>(is_word_type(def->type) ? 0x3000 + seed : seed & 0xFF);
        if (auto* f = def->value_if<FlagValue>()) f->value = f->is_set() ? 0 : 255;  // as a file holds it
        if (auto* c = def->value_if<ChoiceValue>()) c->set_index((c->index + 1) % c->count());
        if (auto* t = def->value_if<TextValue>()) t->assign(std::to_string(seed * 7919) + "Z(1)");
        for (int i = 0; i < CHANNEL_COUNT; ++i) {
            if (auto* t = def->value_if<FreqTableValue>()) t->freqs[i] = 146000000u + 12500u * (i + seed);
            if (auto* t = def->value_if<ToneTableValue>()) t->tones[i] = static_cast<uint8_t>((i + seed) % 39);
            if (auto* t = def->value_if<FlagTableValue>()) t->flags[i] = (i + seed) % 2 ? 255 : 0;
        }
        if (auto* w = def->value_if<WordListValue>())
            for (int i = 0; i < w->count; ++i)  // byte lists keep the low byte only
                w->items[i] = static_cast<uint16_t>(def->file == &FILE_BYTE_LIST ? (seed + i) & 0xFF : seed * 31 + i);
    }
}

// The labels of the rows whose values differ from those in `expected`, for messages.
std::string rows_differing_from(const detail::ValueStore& expected) {
    const detail::ValueStore now = detail::values;
    std::string rows;
    for (ParamTable table : {standard::table(), enhanced::table()}) {
        for (const ParamDef& def : table) {
            std::visit([&](auto v) {
                if constexpr (std::is_pointer_v<decltype(v)>) {
                    const auto current = *v;
                    detail::values = expected;
                    if (!(current == *v)) rows += " \"" + std::string(def.label) + "\"";
                    detail::values = now;
                }
            }, def.value);
        }
    }
    return rows;
}

class DataFileTest : public test::MessageKeyboardTest {
protected:
    const std::vector<ShownBox>& boxes() const { return messages_.boxes(); }
    std::vector<std::string> files_here() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    int16_t load_current(const char* name) {
        return load_data_file(name, DATA_VERSION_CURRENT, enhanced_save_list());
    }
    int16_t save_current(const char* name) {
        return save_data_file(name, DATA_VERSION_CURRENT, enhanced_save_list());
    }
    void write_file_plain(const char* name, const Bytes& plain) { write_raw(dir_ / name, scrambled(plain)); }

};

TEST_F(DataFileTest, SavedValuesLoadBackUnchanged) {
    change_saved_values();
    ASSERT_TRUE(enhanced::message_digit_reflect().flag().is_set());  // a current file keeps it
    const detail::ValueStore saved = detail::values;

    ASSERT_EQ(save_current("ROUND.QDL"), -1);
    reset_params();
    ASSERT_EQ(load_current("ROUND.QDL"), -1);
    EXPECT_TRUE(detail::values == saved) << rows_differing_from(saved);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(files_here(), std::vector<std::string>{"ROUND.QDL"});
}

TEST_F(DataFileTest, FileLayout) {
    ASSERT_EQ(save_current("LAYOUT.QDL"), -1);
    Bytes plain = scrambled(read_raw(dir_ / "LAYOUT.QDL"));  // XOR undoes itself
    // Version word, then the order code (type 12, number 0, 21 characters and a 0 byte),
    // then the customer name (number 1).
    const Bytes start = word(0x7302) + record(PT_TEXT, 0, text_bytes("01.H1600.SAHAH0.00.00")) +
                        record(PT_TEXT, 1, text_bytes(std::string(21, ' '))) +
                        record(PT_CHOICE, 921, {6});
    ASSERT_GE(plain.size(), start.size());
    EXPECT_EQ(Bytes(plain.begin(), plain.begin() + static_cast<long>(start.size())), start);
    // "Message digit reflect" stands last; the headings and "Channel ref freq" write nothing.
    EXPECT_EQ(Bytes(plain.end() - 5, plain.end()), record(PT_FLAG, 355, {0}));
    int records = 0;
    for (const ParamDef* def : enhanced_save_list()) records += def->file != nullptr;
    EXPECT_EQ(records, 117 - 10);
    EXPECT_NE(read_raw(dir_ / "LAYOUT.QDL")[0], 0x02);  // scrambled
}

TEST_F(DataFileTest, StandardFormatFileReadsThroughTheStandardNumbering) {
    Bytes rx(80, 0);
    rx[0] = 0xC8, rx[1] = 0xB0, rx[2] = 0xB5, rx[3] = 0x08;  // 146,125,000 Hz
    write_file_plain("OLD.QDP",
                     word(0x7113) + record(PT_TEXT, 0, text_bytes("01.H1400.SAHAH0.00.00")) +
                         record(PT_FLAG, 6, {255}) + record(PT_CHAN_FREQ, 101, rx) +
                         record(PT_DEC3, 226, {9}) + record(PT_CHOICE, 224, {2}));
    enhanced::message_digit_reflect().flag().value = FLAG_SET;

    ASSERT_EQ(load_data_file("OLD.QDP", DATA_VERSION_STANDARD, standard_save_list()), -1);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(standard::order_code().text().text(), "01.H1400.SAHAH0.00.00");
    EXPECT_TRUE(enhanced::second_oscillator_inject().flag().is_set());
    // Standard 101 is the receive list and 226 the noise threshold: records shared with
    // the Enhanced rows 102 and 202.
    EXPECT_EQ(enhanced::rx_frequencies().freq_table().freqs[0], 146125000u);
    EXPECT_EQ(enhanced::tx_frequencies().freq_table().freqs[0], 0u);
    EXPECT_EQ(enhanced::noise_threshold().number().value, 9);
    EXPECT_EQ(enhanced::noise_threshold_2().number().value, 6);
    EXPECT_EQ(standard::status_digits().choice().index, 2);
    EXPECT_FALSE(enhanced::message_digit_reflect().flag().is_set());  // older files lack it
}

TEST_F(DataFileTest, VersionWords) {
    struct Case {
        Bytes file;
        uint16_t highest;
        int16_t result;
        bool refused;
    };
    const Case cases[] = {
        {word(0x7302), DATA_VERSION_CURRENT, -1, false},
        {word(0x7303), DATA_VERSION_CURRENT, 0, true},
        {word(0x7302), DATA_VERSION_STANDARD, 0, true},  // a current file is no Standard one
        {word(0x8000), DATA_VERSION_CURRENT, -1, false},  // signed: older than any
        {word(0xFFFF), DATA_VERSION_STANDARD, -1, false},
        {{}, DATA_VERSION_CURRENT, -1, false},  // no version word: an older file without records
        {{0x02}, DATA_VERSION_CURRENT, -1, false},
    };
    for (const Case& c : cases) {
        reset_params();
        messages_.clear();
        enhanced::message_digit_reflect().flag().value = FLAG_SET;
        const detail::ValueStore before = detail::values;
        write_file_plain("V.QDL", c.file);
        EXPECT_EQ(load_data_file("V.QDL", c.highest, enhanced_save_list()), c.result) << c.file.size();
        if (c.refused) {
            EXPECT_EQ(boxes(), (std::vector<ShownBox>{{"Error", "Data file incompatible with this programmer"}}));
            EXPECT_TRUE(detail::values == before);
        } else {
            EXPECT_EQ(boxes(), std::vector<ShownBox>{no_data("V.QDL")});
            // Only files of the current version keep "Message digit reflect".
            const bool current = c.file.size() == 2 && c.file == word(0x7302);
            EXPECT_EQ(enhanced::message_digit_reflect().flag().is_set(), current);
            enhanced::message_digit_reflect().flag().value = FLAG_SET;
            EXPECT_TRUE(detail::values == before);
        }
    }
}

TEST_F(DataFileTest, UnknownParameters) {
    const Bytes before_it = word(0x7302) + record(PT_DEC2, 225, {7});
    const Bytes after_it = record(PT_DEC3, 241, {9});
    struct Case {
        Bytes unknown;
        int16_t result;
        std::string box;
    };
    const std::string ignored = "Data file contains an unknown parameter (#999) which has been ignored";
    const Case cases[] = {
        {record(PT_DEC3, 999, {1}), -1, ignored},
        {record(PT_FLAG, 999, {1}), -1, ignored},
        {record(PT_DEC4, 999, {1, 2}), -1, ignored},
        {record(PT_DIGITS, 999, text_bytes("12")), 0,
         "Data file contains an unknown parameter (#999) which cannot be read"},
        {record(7, 999, {}), 0, "Data file contains an unknown parameter (#999) which cannot be read"},
        // A known number with another type is unknown too.
        {record(PT_DEC3, 202, {1}), -1, "Data file contains an unknown parameter (#202) which has been ignored"},
        {record(PT_DIGITS, 202, {1}), 0, "Data file contains an unknown parameter (#202) which cannot be read"},
        // "Channel ref freq" is never in a file and cannot be skipped.
        {record(PT_CHAN_CHOICE, 151, Bytes(20, 0)), 0,
         "Data file contains an unknown parameter (#151) which cannot be read"},
    };
    for (const Case& c : cases) {
        reset_params();
        messages_.clear();
        messages_.answer_warnings("Y");  // the answer makes no difference
        write_file_plain("U.QDL", before_it + c.unknown + after_it);
        EXPECT_EQ(load_current("U.QDL"), c.result) << c.box;
        const std::string title = c.result == 0 ? "Error" : "Warning";
        EXPECT_EQ(boxes(), (std::vector<ShownBox>{{title, c.box}}));
        EXPECT_EQ(enhanced::dual_system_switch_point().number().value, 7) << c.box;  // read before it
        EXPECT_EQ(enhanced::link_establishment_time().number().value, c.result == 0 ? 50 : 9) << c.box;
    }
}

TEST_F(DataFileTest, RecordsFindTheirEntries) {
    // Two records of 201 fill system 1 then system 2; a record whose entry was passed is
    // found again from the start, and the one after it follows on from there.
    write_file_plain("R.QDL", word(0x7302) + record(PT_CHOICE, 201, {3}) + record(PT_CHOICE, 201, {5}) +
                                  record(PT_HEX2, 202, {11}) + record(PT_HEX2, 202, {12}) +
                                  record(PT_CHOICE, 201, {1}) + record(PT_CHOICE, 201, {2}) +
                                  record(PT_FLAG, 320, {0}) + record(PT_FLAG, 320, {255}) +
                                  // of another type: unknown, skipped, and it takes the place
                                  // of system 1, so the next record goes to system 2
                                  record(PT_HEX2, 240, {1}) + record(PT_DEC3, 240, {33}));
    messages_.answer_warnings("N");
    ASSERT_EQ(load_current("R.QDL"), -1);
    EXPECT_EQ(enhanced::selcall_tone_system().choice().index, 1);
    EXPECT_EQ(enhanced::selcall_tone_system_2().choice().index, 2);
    EXPECT_EQ(enhanced::noise_threshold().number().value, 11);
    EXPECT_EQ(enhanced::noise_threshold_2().number().value, 12);
    EXPECT_FALSE(enhanced::open_channel_on_send().flag().is_set());
    EXPECT_TRUE(enhanced::open_channel_on_ptt().flag().is_set());
    EXPECT_EQ(enhanced::open_channel_conditions().number().value, 0);  // in no file
    EXPECT_EQ(enhanced::encode_tone_duration().number().value, 10);
    EXPECT_EQ(enhanced::encode_tone_duration_2().number().value, 33);
    EXPECT_EQ(boxes(), (std::vector<ShownBox>{
                           {"Warning", "Data file contains an unknown parameter (#240) which has been ignored"}}));
}

TEST_F(DataFileTest, DamagedFilesStopCleanly) {
    // A text longer than its capacity keeps its start, and the next record is read in place.
    write_file_plain("T.QDL", word(0x7302) + record(PT_TEXT, 1, text_bytes(std::string(40, 'A') + "B")) +
                                  record(PT_HEX2, 202, {9}));
    ASSERT_EQ(load_current("T.QDL"), -1);
    EXPECT_EQ(enhanced::customer_name().text().text(), std::string(21, 'A'));
    EXPECT_EQ(enhanced::noise_threshold().number().value, 9);

    // A written file cut anywhere loads what stands before the cut.
    reset_params();
    change_saved_values();
    ASSERT_EQ(save_current("FULL.QDL"), -1);
    const Bytes full = read_raw(dir_ / "FULL.QDL");
    const detail::ValueStore saved = detail::values;
    for (size_t cut : {size_t{3}, size_t{5}, size_t{20}, full.size() / 2, full.size() - 1}) {
        reset_params();
        messages_.clear();
        write_raw(dir_ / "CUT.QDL", Bytes(full.begin(), full.begin() + static_cast<long>(cut)));
        EXPECT_EQ(load_current("CUT.QDL"), -1) << cut;
        EXPECT_EQ(first_malformed_value(), nullptr) << cut;
        // Said once; a cut that falls between two records is no cut record.
        const bool inside_a_record = cut == 3 || cut == 5 || cut == full.size() - 1;
        if (inside_a_record || !boxes().empty()) {
            EXPECT_EQ(boxes(), std::vector<ShownBox>{cut_short("CUT.QDL")}) << cut;
        }
    }
    // Cut inside the last record ("Message digit reflect"): all before it came through.
    EXPECT_EQ(enhanced::serial_no().text(), saved.serial_no);

    // Garbage stops with a message or at the end, never outside a value.
    std::mt19937 random(520);
    for (int i = 0; i < 20; ++i) {
        Bytes junk(static_cast<size_t>(random() % 4096));
        for (uint8_t& b : junk) b = static_cast<uint8_t>(random());
        if (i % 2) junk = word(0x7302) + junk;
        write_raw(dir_ / "JUNK.QDL", junk);
        const int16_t result = load_current("JUNK.QDL");
        EXPECT_TRUE(result == 0 || result == -1);
        EXPECT_EQ(first_malformed_value(), nullptr);
    }
}

TEST_F(DataFileTest, FilesThatCannotBeOpened) {
    EXPECT_EQ(load_current("MISSING.QDL"), 1);
    fs::create_directory(dir_ / "ADIR.QDL");
    EXPECT_EQ(load_current("ADIR.QDL"), 1);

    // A socket refuses to be opened for a device reason: the critical-error flag goes up
    // inside the open, the reader reports the file as not opened and clears the flag.
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sock = (dir_ / "SOCK.QDL").string();
    ASSERT_LT(sock.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, sock.c_str());
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(dos_open("SOCK.QDL", DOS_READ), nullptr);
    EXPECT_EQ(critical_error_flag(), -1);
    EXPECT_EQ(load_current("SOCK.QDL"), 1);
    EXPECT_EQ(critical_error_flag(), 0);
    close(s);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(DataFileTest, OverwriteOnlyWhenAnsweredY) {
    write_raw(dir_ / "OLD.QDL", {1, 2, 3});
    messages_.answer_warnings("N");
    EXPECT_EQ(save_current("OLD.QDL"), 0);
    EXPECT_EQ(read_raw(dir_ / "OLD.QDL"), (Bytes{1, 2, 3}));
    EXPECT_EQ(boxes(), std::vector<ShownBox>{FILE_EXISTS});

    messages_.clear();
    messages_.answer_warnings("Y");
    fs::permissions(dir_ / "OLD.QDL", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(save_current("OLD.QDL"), -1);
    EXPECT_EQ(boxes(), std::vector<ShownBox>{FILE_EXISTS});
    EXPECT_GT(read_raw(dir_ / "OLD.QDL").size(), 1000u);
    // The new file takes the old one's place with the old one's rights, and nothing else is left.
    EXPECT_EQ(fs::status(dir_ / "OLD.QDL").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(files_here(), std::vector<std::string>{"OLD.QDL"});
    EXPECT_EQ(load_current("OLD.QDL"), -1);
}

// Runs f in a child process, as the unprivileged user "nobody" when the tests run as root
// (whom file permissions do not stop). Returns the child's exit status.
int in_child(const std::function<int()>& f, bool unprivileged) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
        _exit(f());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST_F(DataFileTest, SavingIntoAReadOnlyDirectoryKeepsTheOldFile) {
    const Bytes old = {9, 8, 7, 6};
    write_raw(dir_ / "KEEP.QDL", old);
    fs::permissions(dir_.path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(dir_ / "KEEP.QDL", fs::perms::all);
    const int status = in_child([&] {
        messages_.answer_warnings("Y");
        const int16_t result = save_current("KEEP.QDL");
        const bool shown = boxes() == std::vector<ShownBox>{FILE_EXISTS, CANNOT_CREATE};
        return result == 0 && shown && critical_error_flag() == 0 ? 0 : 1;
    }, true);
    if (status == 77) GTEST_SKIP() << "cannot drop privileges";
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_raw(dir_ / "KEEP.QDL"), old);
    EXPECT_EQ(files_here(), std::vector<std::string>{"KEEP.QDL"});
}

TEST_F(DataFileTest, AFileSizeLimitKeepsTheOldFile) {
    const Bytes old(100, 0x55);
    write_raw(dir_ / "BIG.QDL", old);
    // In a child: without the program's own setting, SIGXFSZ would kill it.
    const int status = in_child([&] {
        ignore_file_size_signal();
        messages_.answer_warnings("Y");
        rlimit tiny{};
        getrlimit(RLIMIT_FSIZE, &tiny);
        tiny.rlim_cur = 600;
        if (setrlimit(RLIMIT_FSIZE, &tiny) != 0) return 77;
        int failures = 0;
        // The temporary file is gone before the messages wait for their keys.
        messages_.on_wait = [&] {
            if (boxes().size() >= 1 && files_here() != std::vector<std::string>{"BIG.QDL"}) failures |= 4;
        };
        if (save_current("BIG.QDL") != 0) failures |= 1;
        if (boxes().size() != 3 || !(boxes()[0] == FILE_EXISTS) || !(boxes()[1] == ERROR_WRITING) ||
            boxes()[2].title != "Error" || boxes()[2].text.rfind("Error writing parameter #", 0) != 0)
            failures |= 2;
        return failures;
    }, false);
    EXPECT_EQ(status, 0) << "failure bits; 100: killed";
    EXPECT_EQ(read_raw(dir_ / "BIG.QDL"), old);
    EXPECT_EQ(files_here(), std::vector<std::string>{"BIG.QDL"});
}

TEST_F(DataFileTest, NoDeviceOrPipeIsEverWrittenOrReplaced) {
    mkfifo((dir_ / "PIPE.QDL").c_str(), 0644);
    fs::create_symlink("/dev/full", dir_ / "FULL.QDL");
    fs::create_symlink("/dev/null", dir_ / "NULL.QDL");
    fs::create_symlink("PIPE.QDL", dir_ / "LINK.QDL");
    const fs::file_status full_before = fs::status("/dev/full");
    for (const char* name : {"FULL.QDL", "NULL.QDL", "PIPE.QDL", "LINK.QDL", "/dev/full"}) {
        messages_.clear();
        messages_.answer_warnings("Y");
        EXPECT_EQ(save_current(name), 0) << name;
        EXPECT_EQ(boxes(), std::vector<ShownBox>{ERROR_WRITING}) << name;
    }
    EXPECT_EQ(fs::status("/dev/full").type(), full_before.type());
    EXPECT_EQ(fs::status("/dev/full").permissions(), full_before.permissions());
    EXPECT_EQ(fs::status(dir_ / "PIPE.QDL").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::symlink_status(dir_ / "FULL.QDL").type(), fs::file_type::symlink);
    EXPECT_EQ(files_here(), (std::vector<std::string>{"FULL.QDL", "LINK.QDL", "NULL.QDL", "PIPE.QDL"}));
    for (const auto& e : fs::directory_iterator("/dev"))
        EXPECT_FALSE(e.path().filename().string().starts_with(".full.")) << e.path();
}

TEST_F(DataFileTest, OnlyRegularFilesAreRead) {
    write_file_plain("REAL.QDL", word(0x7302) + record(PT_HEX2, 202, {9}));
    fs::create_symlink("REAL.QDL", dir_ / "VIA.QDL");
    mkfifo((dir_ / "PIPE.QDL").c_str(), 0644);
    fs::create_symlink("PIPE.QDL", dir_ / "TOPIPE.QDL");
    fs::create_symlink("/dev/zero", dir_ / "ZERO.QDL");
    // A writer that holds the pipe open and says nothing: the reader must not wait for it.
    const int writer = open((dir_ / "PIPE.QDL").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    const int status = in_child([&] {
        alarm(10);
        int failures = 0;
        for (const char* name : {"PIPE.QDL", "TOPIPE.QDL", "ZERO.QDL"})
            if (load_current(name) != 1) failures |= 1;
        if (!boxes().empty()) failures |= 2;
        if (load_current("VIA.QDL") != -1 || enhanced::noise_threshold().number().value != 9) failures |= 4;
        return failures;
    }, false);
    close(writer);
    EXPECT_EQ(status, 0) << "failure bits; 100: killed (the reader waited)";
}

TEST_F(DataFileTest, TruncatedFilesLoadWhatTheyHoldAndSaySo) {
    const Bytes name_record = record(PT_TEXT, 1, text_bytes("Harbour Pilots"));
    const Bytes threshold = record(PT_HEX2, 202, {9});
    struct Case {
        const char* what;
        Bytes file;
        std::vector<ShownBox> shown;
        bool threshold_loaded;
        bool name_loaded = false;
    };
    const std::vector<Case> cases = {
        {"no byte", {}, {no_data("T.QDL")}, false},
        {"half a version word", {0x02}, {no_data("T.QDL")}, false},
        {"the version word only", word(0x7302), {no_data("T.QDL")}, false},
        {"half a type word", word(0x7302) + threshold + Bytes{0x01}, {cut_short("T.QDL")}, true},
        {"a record header only", word(0x7302) + threshold + word(PT_TEXT) + word(1), {cut_short("T.QDL")}, true},
        {"half a value", word(0x7302) + threshold + Bytes(name_record.begin(), name_record.begin() + 9),
         {cut_short("T.QDL")}, true},
        {"an unknown record without its byte", word(0x7302) + threshold + record(PT_DEC2, 999, {}),
         {{"Warning", "Data file contains an unknown parameter (#999) which has been ignored"}, cut_short("T.QDL")},
         true},
        {"whole records", word(0x7302) + threshold + name_record, {}, true, true},
    };
    for (const Case& c : cases) {
        reset_params();
        messages_.clear();
        enhanced::customer_name().text().assign("Old Name");
        write_file_plain("T.QDL", c.file);
        LoadExtent extent = LoadExtent::WHOLE;
        EXPECT_EQ(load_data_file("T.QDL", DATA_VERSION_CURRENT, enhanced_save_list(), &extent), -1) << c.what;
        EXPECT_EQ(boxes(), c.shown) << c.what;
        // The caller learns what the warning said, to refuse such a file where nobody reads it.
        const LoadExtent warned = c.shown.empty()                    ? LoadExtent::WHOLE
                                  : c.shown.back() == no_data("T.QDL") ? LoadExtent::NO_RECORDS
                                                                       : LoadExtent::CUT_SHORT;
        EXPECT_EQ(extent, warned) << c.what;
        EXPECT_EQ(enhanced::noise_threshold().number().value == 9, c.threshold_loaded) << c.what;
        // A value whose record is cut off keeps what it held, whole.
        const std::string name(enhanced::customer_name().text().text());
        EXPECT_EQ(name.substr(0, 8), c.name_loaded ? "Harbour " : "Old Name") << c.what;
        EXPECT_EQ(first_malformed_value(), nullptr) << c.what;
    }
}

// An ending signal while a file is being replaced: the program ends with 128+N, the old
// file as it was and no temporary file beside it, whether the signal ends it at once or
// waits for a radio command and stops it at its next wait.
TEST_F(DataFileTest, AnEndingSignalLeavesNoTemporaryFile) {
    const Bytes old = {4, 3, 2, 1};
    write_raw(dir_ / "KEEP.QDL", old);
    struct Case {
        int signal;
        bool written;  // some of the new content written before the signal
        bool held;     // in a radio command
    };
    std::vector<Case> cases;
    for (const int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE})
        for (const bool written : {false, true}) cases.push_back({sig, written, false});
    cases.push_back({SIGTERM, true, true});
    cases.push_back({SIGINT, false, true});
    for (const Case& c : cases) {
        const std::string what = std::string(signal_name(c.signal)) + (c.written ? ", part written" : ", just made") +
                                 (c.held ? ", in a radio command" : "");
        const int status = in_child([&] {
            install_stop_signals(nullptr, true);
            try {
                std::optional<RadioCommandHold> hold;
                if (c.held) hold.emplace();
                ReplacementFile f("KEEP.QDL");
                if (f.stream() == nullptr) return 1;
                if (c.written && (std::fputs("half of it", f.stream()) < 0 || std::fflush(f.stream()) != 0)) return 2;
                std::raise(c.signal);
                end_if_stop_waiting();  // a key wait or a bus transaction of the command
                return 3;
            } catch (const StopSignalled& stop) {
                end_stopped(stop);
            }
        }, false);
        EXPECT_EQ(status, 128 + c.signal) << what;
        EXPECT_EQ(files_here(), std::vector<std::string>{"KEEP.QDL"}) << what;
        EXPECT_EQ(read_raw(dir_ / "KEEP.QDL"), old) << what;
    }
}

TEST_F(DataFileTest, LeftoversOfKilledSavesGoAndNothingElse) {
    // What a save killed before its rename leaves: a temporary file made as a save makes it.
    char name[NAME_MAX + 1];
    const int here = open(dir_.path().c_str(), O_PATH | O_DIRECTORY);
    std::FILE* f = dos_create_in(here, "KEEP.QDL", std::span<char>(name));
    close(here);
    ASSERT_NE(f, nullptr);
    const fs::path leftover = dir_ / name;
    std::fputs("half", f);
    std::fclose(f);
    // Names and files that are not such leftovers.
    const std::vector<std::string> others = {".KEEP.QDL.abc12", ".KEEP.QDL.abc1234", ".KEEP.QDL.ab-c12",
                                             ".OTHER.QDL.abcdef", ".KEEP.QDP.abcdef", "KEEP.QDL.abcdef",
                                             "..KEEP.QDL.abcdef", ".KEEP.QDL.hard12", ".KEEP.QDL.held00"};
    for (const std::string& n : others) write_raw(dir_ / n, {1});
    fs::create_hard_link(dir_ / ".KEEP.QDL.hard12", dir_ / "HARD");
    fs::create_directory(dir_ / ".KEEP.QDL.dir123");
    fs::create_symlink("HARD", dir_ / ".KEEP.QDL.link12");
    // One a save running now holds.
    const int held = open((dir_ / ".KEEP.QDL.held00").c_str(), O_RDONLY);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    std::vector<std::string> kept = others;
    kept.insert(kept.end(), {".KEEP.QDL.dir123", ".KEEP.QDL.link12", "HARD"});
    if (geteuid() == 0) {  // another user's file of the same name
        write_raw(dir_ / ".KEEP.QDL.nobody", {1});
        ASSERT_EQ(chown((dir_ / ".KEEP.QDL.nobody").c_str(), 65534, 65534), 0);
        kept.push_back(".KEEP.QDL.nobody");
    }
    kept.push_back("KEEP.QDL");
    std::sort(kept.begin(), kept.end());

    ASSERT_TRUE(fs::exists(leftover));
    EXPECT_EQ(save_current("KEEP.QDL"), -1);
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_EQ(files_here(), kept);
    close(held);
    EXPECT_EQ(load_current("KEEP.QDL"), -1);
}

// Links in a shared directory that another user planted (a child process that runs as a
// second user): followed only as the kernel's fs.protected_symlinks rule follows them,
// whatever the system's own setting, which this test does not rely on.
TEST_F(DataFileTest, LinksInASharedDirectoryAreFollowedOnlyAsTheKernelsRuleFollowsThem) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant links as another user and give directories away";
    const uid_t me = geteuid();
    const uid_t other = test::unused_uid();
    const uid_t owner = test::unused_uid(other + 1);
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);  // the other user may reach the shared directories
    struct Case {
        const char* what;
        mode_t mode;        // of the shared directory
        uid_t dir_owner;
        uid_t link_owner;
        bool on_the_way;    // the link is to the directory the file is in, not to the file
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a sticky world-writable directory", 01777, me, other, false, false},
        {"another user's link to a directory there", 01777, me, other, true, false},
        {"the directory owner's link there", 01777, owner, owner, false, true},
        {"one's own link there", 01777, owner, me, false, true},
        {"another user's link in a world-writable directory that is not sticky", 0777, me, other, false, true},
        {"another user's link in a sticky directory only its group may write", 01775, me, other, false, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        const std::string shared = "s" + std::to_string(n);
        const fs::path target_dir = dir_ / ("t" + std::to_string(n));
        fs::create_directory(target_dir);
        fs::create_directory(dir_ / shared);
        ASSERT_EQ(chown((dir_ / shared).c_str(), c.dir_owner, other), 0);  // the other user's group may write
        ASSERT_EQ(chmod((dir_ / shared).c_str(), c.mode), 0);
        const Bytes precious = {'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'};
        write_raw(target_dir / "JOB.QDL", precious);
        const fs::path link = c.on_the_way ? dir_ / shared / "jobs" : dir_ / shared / "JOB.QDL";
        const fs::path to = c.on_the_way ? target_dir : target_dir / "JOB.QDL";
        if (c.link_owner == me) {
            fs::create_symlink(to, link);
        } else {
            ASSERT_TRUE(test::as_other_user(c.link_owner, [&] { return symlink(to.c_str(), link.c_str()) == 0; })) << c.what;
        }
        const std::string name = shared + (c.on_the_way ? "/jobs/JOB.QDL" : "/JOB.QDL");
        const std::string link_name = shared + (c.on_the_way ? "/jobs" : "/JOB.QDL");
        messages_.clear();
        messages_.answer_warnings("Y");  // the overwrite question
        EXPECT_EQ(save_current(name.c_str()), c.followed ? -1 : 0) << c.what;
        EXPECT_TRUE(fs::is_symlink(link)) << c.what;
        if (c.followed) {
            EXPECT_NE(read_raw(target_dir / "JOB.QDL"), precious) << c.what;
            EXPECT_EQ(load_current((target_dir / "JOB.QDL").c_str()), -1) << c.what;
        } else {
            EXPECT_EQ(read_raw(target_dir / "JOB.QDL"), precious) << c.what;
            const std::string said = "Unable to open output file: not following the symbolic link " + link_name +
                                     ": it belongs to another user (uid " + std::to_string(other) +
                                     ") and lies in the sticky directory " + shared;
            EXPECT_EQ(boxes().back(), (ShownBox{"Error", said})) << c.what;
            EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / shared), {}), 1) << c.what << ": something left beside the link";
        }
    }
}

// A real full disk and a write-protected one: a tiny file system mounted in a private
// mount namespace of a child process. Needs the rights to mount; skipped without them.
TEST_F(DataFileTest, AFullOrWriteProtectedDiskKeepsTheOldFile) {
    const fs::path disk = dir_ / "disk";
    fs::create_directory(disk);
    const Bytes old = {1, 2, 3, 4, 5};
    const int status = in_child([&] {
        if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=16k") != 0)
            return 77;
        write_raw(disk / "OLD.QDL", old);
        {
            std::ofstream fill(disk / "FILL", std::ios::binary);  // the rest of the disk
            const std::string block(1024, 'x');
            for (int i = 0; i < 64 && fill; ++i) fill.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        std::string full_name = (disk / "OLD.QDL").string();
        messages_.answer_warnings("YY");
        int failures = 0;
        if (save_current(full_name.c_str()) != 0) failures |= 1;
        if (read_raw(disk / "OLD.QDL") != old) failures |= 2;
        if (fs::exists(disk / "OLD.QDL") && std::distance(fs::directory_iterator(disk), {}) != 2) failures |= 4;
        if (boxes().size() < 2 || !(boxes()[1] == ERROR_WRITING)) failures |= 8;

        messages_.clear();
        if (mount("tmpfs", disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return 77;
        if (save_current(full_name.c_str()) != 0) failures |= 16;
        if (!(boxes() == std::vector<ShownBox>{FILE_EXISTS, CANNOT_CREATE})) failures |= 32;
        if (critical_error_flag() != 0) failures |= 64;
        if (read_raw(disk / "OLD.QDL") != old) failures |= 2;
        return failures;
    }, false);
    if (status == 77) GTEST_SKIP() << "cannot mount a file system here";
    EXPECT_EQ(status, 0) << "failure bits";
}

}  // namespace
}  // namespace quillon
