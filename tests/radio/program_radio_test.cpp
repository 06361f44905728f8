// PROGRAM RADIO through the page loop against the simulated radio: F1 on a page, the
// question answered, what the user saw in order, and what the radio's EEPROM holds.
#include "radio/program_radio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/conversion.h"
#include "planning/field_rules.h"
#include "planning/synth_tables.h"
#include "radio/codec/eeprom_image.h"
#include "radio/codec/image_compare.h"
#include "radio/link/eeprom_link.h"
#include "radio/link/radio_link.h"
#include "radio/radio_backup.h"
#include "support/customisation.h"
#include "support/files.h"
#include "support/order_code.h"
#include "support/radio_commands.h"

namespace quillon {
namespace {

namespace E = enhanced;
namespace S = standard;

constexpr char PROGRAM_QUESTION[] =
    "warning This set requires a 9.6MHz TCXO and 20.945MHz 2nd oscillator crystal. Press 'Y' to start programming";
constexpr char PATTERN_BACKUP[] = "radio-030A1118-19960101-000000.bin";  // test_pattern's bytes 0 to 3

using test::file_bytes;

class ProgramRadioTest : public test::RadioCommandTest {
protected:
    // The simulated radio holding the test pattern, so that every byte written shows.
    void install(const char* options) {
        install_sim(options);
        load_radio(test::test_pattern(512));
        sim().clear_trace();
    }
    std::vector<uint8_t> pattern() const {
        std::vector<uint8_t> p = test::test_pattern(512);
        p.resize(const_cast<ProgramRadioTest*>(this)->sim().eeprom().size());
        return p;
    }
    // The events from the identification on, up to the page's own prompt again.
    std::vector<std::string> command_events() const {
        std::vector<std::string> e = screen_.since("prompt Checking radio version");
        if (e.empty()) return e;
        const auto end = std::find_if(e.begin() + 1, e.end(), [](const std::string& s) {
            return s.starts_with("prompt Press space bar") || s.starts_with("warning Type 'Y'");
        });
        return {e.begin(), end};
    }
    // Lines of the bus trace that write data (device, word address and at least one byte).
    std::vector<std::string> data_writes() {
        std::vector<std::string> out;
        for (const std::string& l : bus_lines())
            if ((l.starts_with("S A0+") || l.starts_with("S A2+")) && std::count(l.begin(), l.end(), '+') >= 3)
                out.push_back(l);
        return out;
    }
    // The bytes with bits no value of the list covers, where the radio has kept what it held
    // (the test pattern); how many there are.
    int uncovered_bytes_kept(SaveList list) {
        const ByteMasks covered = covered_bits(list);
        const std::vector<uint8_t> radio = eeprom(), before = pattern();
        int bytes = 0;
        for (size_t i = 4; i < radio.size(); ++i) {
            const auto uncovered = static_cast<uint8_t>(~covered[i]);
            if (uncovered == 0) continue;
            ++bytes;
            EXPECT_EQ(radio[i] & uncovered, before[i] & uncovered) << "byte " << i;
        }
        return bytes;
    }
    bool radio_holds_image_from(int first) {
        const auto radio = eeprom();
        const EepromImage& image = eeprom_image();
        return std::equal(radio.begin() + first, radio.end(), image.begin() + first);
    }
};

TEST_F(ProgramRadioTest, AnEnhancedSetIsWrittenVerifiedAndCommittedLast) {
    install("hq523");
    test::fill_enhanced_customisation();
    run_pages(PAGE_CHANNEL_DATA, "<F1>y");

    EXPECT_EQ(command_events(), (std::vector<std::string>{"prompt Checking radio version",
                                                          "prompt Preparing data for download", PROGRAM_QUESTION,
                                                          "prompt Programming in progress",
                                                          "prompt Programming completed", "bell"}))
        << screen_.dump();
    EXPECT_EQ(screen_.bells(), 1);
    // Everything from byte 4 on, the serial number never.
    EXPECT_TRUE(radio_holds_image_from(4));
    const std::vector<uint8_t> radio = eeprom(), before = pattern();
    EXPECT_TRUE(std::equal(radio.begin(), radio.begin() + 4, before.begin()));
    EXPECT_EQ(eeprom()[34], 0xC0);
    EXPECT_EQ(E::customisation().choice().index, 1);
    EXPECT_EQ(E::radio_type().choice().index, 3);
    EXPECT_EQ(E::product_id_code().text().text().substr(3, 3), "900");
    // What no value covers is the radio's own.
    EXPECT_GT(uncovered_bytes_kept(enhanced_save_list()), 0);
    // The customisation byte goes out "Disabled" alone first, again with the image, and
    // " Enabled" alone, last.
    const std::vector<std::string> writes = data_writes();
    ASSERT_EQ(writes.size(), 1u + 252u + 256u + 1u);
    EXPECT_EQ(writes[0], "S A0+ 22+ 00+ P");
    EXPECT_EQ(writes[1], "S A0+ 04+ 61+ P");
    EXPECT_EQ(writes[1 + 34 - 4], "S A0+ 22+ 00+ P");
    EXPECT_EQ(writes.back(), "S A0+ 22+ C0+ P");
    // What the radio held before is kept in a new file.
    EXPECT_EQ(files(), std::vector<std::string>{PATTERN_BACKUP});
    EXPECT_EQ(file_bytes(PATTERN_BACKUP), test::test_pattern(512));
}

TEST_F(ProgramRadioTest, AStandardSetGetsTheStandardLayoutAndItsCommitInByteSeven) {
    install("hq520");
    test::fill_standard_customisation();
    run_pages(PAGE_CHANNEL_DATA, "<F1>y");

    EXPECT_EQ(command_events().back(), "bell") << screen_.dump();
    EXPECT_TRUE(radio_holds_image_from(4));
    EXPECT_EQ(eeprom()[4], 0x51);
    EXPECT_EQ(eeprom()[7] & 0xE0, 0xC0);
    EXPECT_TRUE(image_valid_for_set(eeprom_image(), LAYOUT_STANDARD));
    EXPECT_EQ(S::customisation().choice().index, 1);
    EXPECT_GT(uncovered_bytes_kept(standard_save_list()), 0);
    // The Standard rows took the Enhanced values before the image was built.
    EXPECT_EQ(S::order_code().text().text(), "01.H1500.SAHAH0.00.00");
    EXPECT_EQ(data_writes().back(), "S A0+ 07+ " + [&] {
        char b[8];
        std::snprintf(b, sizeof b, "%02X+ P", eeprom()[7]);
        return std::string(b);
    }());
    EXPECT_EQ(file_bytes(PATTERN_BACKUP), pattern());  // the 256 bytes an HQ520 has
}

// The order code of the start values given a Standard package, as typed on the page.
TEST_F(ProgramRadioTest, ADefaultHq520GetsTheStandardSettleTimesOfItsBand) {
    install("hq520");
    for (auto [code, settle] : {std::pair{"01.H1000.SAHAH0.00.00", 42}, std::pair{"01.H1000.SU0U00.00.00", 65}}) {
        restart();
        apply_order_code();
        test::set_order_code(code);
        apply_order_code();
        run_pages(PAGE_CHANNEL_DATA, "<F1>y");
        EXPECT_EQ(command_events().back(), "bell") << screen_.dump();
        EXPECT_EQ(eeprom()[18], settle) << code;  // "Synth settle time"
        EXPECT_EQ(eeprom()[19], settle) << code;  // "Synth re-settle time"
    }
}

TEST_F(ProgramRadioTest, NoRadioGivesOnlyTheNotConnectedMessage) {
    install("dropout=0");
    run_pages(PAGE_CHANNEL_DATA, "<F1> ");
    EXPECT_EQ(command_events(), (std::vector<std::string>{"prompt Checking radio version",
                                                          "error Radio not connected or not switched on"}))
        << screen_.dump();
    EXPECT_EQ(E::radio_type().choice().index, 3);
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(screen_.bells(), 0);
}

struct ProgramRefusal {
    const char* name;
    const char* options;
    const char* order_code;
    int channels;         // with different reference steps on channels 1 and 2
    const char* message;  // empty: programming goes on to the question
    int radio_type;
    void (*values)() = nullptr;  // on top of the start values
};

// Channel 1 of a UZ set transmitting on f, the set on the reference (common to all channels).
template <uint32_t f, int reference>
void uz_channel() {
    E::tx_band().number().value = 102;
    E::rx_band().number().value = 102;
    E::tx_frequencies().freq_table().freqs[0] = f;
    E::reference_frequency().choice().set_index(reference);
    E::synth_ref_division().number().value = static_cast<uint16_t>(9600000 / (reference == 0 ? 12500 : 6250));
}

// Channels 1 and 2 of an AH set on steps of their own (12.5 and 10 kHz) under a division
// ratio that names no step: the radio then holds no channel's own step (its channel bytes
// are written 0 under any ratio), and an upload reads every word on 12.5 kHz.
void own_steps_under_a_ratio_of_no_step() {
    E::tx_frequencies().freq_table().freqs[0] = 146012500;
    E::tx_frequencies().freq_table().freqs[1] = 146020000;
    E::reference_frequency().choice().set_index(REFERENCE_VARIABLE);
    E::channel_ref_freq().choice_table().indexes[0] = 0;
    E::channel_ref_freq().choice_table().indexes[1] = 1;
    E::synth_ref_division().number().value = 1921;
}

void PrintTo(const ProgramRefusal& r, std::ostream* os) { *os << r.name; }

class ProgramRefusalTest : public ProgramRadioTest, public testing::WithParamInterface<ProgramRefusal> {};

TEST_P(ProgramRefusalTest, RefusedBeforeAnyByteIsWritten) {
    const ProgramRefusal& c = GetParam();
    install(c.options);
    test::set_order_code(c.order_code);
    E::no_of_channels().number().value = static_cast<uint16_t>(c.channels);
    E::channel_ref_freq().choice_table().indexes[1] = 2;
    if (c.values != nullptr) c.values();
    // Refused: the error box, acknowledged; accepted: the question, answered no.
    run_pages(PAGE_CHANNEL_DATA, *c.message != '\0' ? "<F1> " : "<F1>N");

    const std::vector<std::string> events = command_events();
    ASSERT_GE(events.size(), 2u) << screen_.dump();
    if (*c.message != '\0')
        EXPECT_EQ(events, (std::vector<std::string>{"prompt Checking radio version", std::string("error ") + c.message}))
            << screen_.dump();
    else
        EXPECT_EQ(events.back(), PROGRAM_QUESTION) << screen_.dump();
    EXPECT_EQ(E::radio_type().choice().index, c.radio_type);
    EXPECT_EQ(eeprom(), pattern());
    EXPECT_TRUE(data_writes().empty());
    EXPECT_TRUE(files().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramRefusalTest,
    testing::Values(
        ProgramRefusal{"EnhancedDataOnAnHq520", "hq520", "01.H1600.SAHAH0.00.00", 0,
                "Cannot program Standard set with Enhanced data. Select a Standard hardware type or package number.", 1},
        ProgramRefusal{"StandardDataOnAnHq523", "hq523", "01.H1000.SAHAH0.00.00", 0,
                "Cannot program Enhanced set with Standard data. Select an Enhanced hardware type or package number.", 3},
        ProgramRefusal{"SelcallPackageWithoutBlock1", "hq521,eeprom=256", "01.H1900.SAHAH0.00.00", 0,
                "Radio memory size too small for customisation", 2},
        ProgramRefusal{"TwoReferencesOnAnHq520", "hq520", "01.H1000.SAHAH0.00.00", 2,
                "Channel frequencies require multiple reference frequencies which are not supported by this radio", 1},
        ProgramRefusal{"TwoReferencesOnAnHq521", "hq521", "01.H1600.SAHAH0.00.00", 2,
                "Channel frequencies require multiple reference frequencies which are not supported by this radio", 2},
        ProgramRefusal{"TwoReferencesOnAnHq523", "hq523", "01.H1600.SAHAH0.00.00", 2, "", 3},
        ProgramRefusal{"OneChannelSkipsTheReferenceCheck", "hq521", "01.H1600.SAHAH0.00.00", 1, "", 2},
        ProgramRefusal{"SelcallPackageWithBlock1", "hq521", "01.H1900.SAHAH0.00.00", 0, "", 2},
        // A frequency is never programmed as another: one its word cannot hold on the
        // set's step, one off that step (as a data file may hold them).
        ProgramRefusal{"AFrequencyItsWordCannotHold", "hq523", "01.H1600.SUZUZ0.00.00", 1,
                "Channel 1 transmit frequency must be between 300.00625 and 819.19375 with its 6.25kHz reference", 3,
                uz_channel<888456250, 2>},
        ProgramRefusal{"AFrequencyOffItsStep", "hq521", "01.H1600.SUZUZ0.00.00", 1,
                "Channel 1 transmit frequency 566.26875 is not a multiple of its 12.5kHz reference", 2,
                uz_channel<566268750, 0>},
        ProgramRefusal{"AFrequencyOnItsStep", "hq521", "01.H1600.SUZUZ0.00.00", 1, "", 2, uz_channel<819193750, 2>},
        ProgramRefusal{"OwnStepsUnderARatioOfNoStep", "hq523", "01.H1600.SAHAH0.00.00", 2,
                "Synth ref division 1921 gives another reference than channel 2 uses", 3,
                own_steps_under_a_ratio_of_no_step}),
    [](const testing::TestParamInfo<ProgramRefusal>& p) { return std::string(p.param.name); });

struct Answer {
    const char* keys;
    bool programs;
};

class ProgramAnswerTest : public ProgramRadioTest, public testing::WithParamInterface<Answer> {};

TEST_P(ProgramAnswerTest, OnlyYesPrograms) {
    install("hq523");
    test::set_order_code("01.H1710.SAHAH0.00.00");
    run_pages(PAGE_CHANNEL_DATA, std::string("<F1>") + GetParam().keys);
    EXPECT_EQ(command_events().back(), GetParam().programs ? "bell" : PROGRAM_QUESTION) << screen_.dump();
    if (GetParam().programs) {
        EXPECT_TRUE(radio_holds_image_from(4));
        EXPECT_EQ(files().size(), 1u);
        return;
    }
    EXPECT_EQ(eeprom(), pattern());
    EXPECT_TRUE(files().empty());
    // What the refused run changed stays: the customisation disabled, the package in the
    // product ID, the image built.
    EXPECT_EQ(E::customisation().choice().index, 0);
    EXPECT_EQ(E::product_id_code().text().text(), "61071000");
    EXPECT_EQ(eeprom_image()[4], 0x61);
    EXPECT_EQ(eeprom_image()[34], 0x00);
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgramAnswerTest,
                         testing::Values(Answer{"y", true}, Answer{"Y", true}, Answer{"N", false},
                                         Answer{"<ENTER>", false}, Answer{" ", false}));

struct Failure {
    const char* name;
    const char* options;
    const char* message;
};

void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

class ProgramFailureTest : public ProgramRadioTest, public testing::WithParamInterface<Failure> {};

// Every failure after the question: the prompt taken away, the bell, the message; the
// radio's customisation is left "Disabled", and so is the editor's.
TEST_P(ProgramFailureTest, EndsWithTheBellAndLeavesTheCustomisationDisabled) {
    install(GetParam().options);
    run_pages(PAGE_CHANNEL_DATA, "<F1>y ");
    const std::vector<std::string> events = command_events();
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"prompt", "bell", std::string("error ") + GetParam().message}))
        << screen_.dump();
    EXPECT_EQ(eeprom()[34], 0x00);
    EXPECT_EQ(E::customisation().choice().index, 0);
    EXPECT_EQ(files().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFailureTest,
    testing::Values(Failure{"ReadBackDiffersInByte255", "hq523,flip=255", "Data verification error"},
                    // Block 1 holds the selcall data: it is verified when the radio has it.
                    Failure{"ReadBackDiffersInByte300", "hq523,flip=300", "Data verification error"},
                    Failure{"DropoutInBlock0", "hq523,dropout=100", "Writing to radio failed"},
                    Failure{"DropoutInBlock1", "hq523,dropout=262", "Writing to radio failed"},
                    // Block 1 silent through all the backup's attempts, there by the commit:
                    // it never took the values it was to hold.
                    Failure{"Block1HiddenFromTheBackup", "hq523,nak=0xA2:8", "Writing to radio failed"}),
    [](const testing::TestParamInfo<Failure>& p) { return std::string(p.param.name); });

// A block 1 that was there and stops answering: before the backup has read it, nothing is
// written; once block 0 is written, the write has failed.
TEST_F(ProgramRadioTest, ABlock1ThatStopsAnsweringIsAFailureNeverARadioWithoutIt) {
    for (const bool before_backup : {true, false}) {
        SCOPED_TRACE(before_backup ? "before the backup" : "once block 0 is written");
        restart();
        install("hq523");
        // The selcall package looks for block 1 before the question.
        test::set_order_code("01.H1900.SAHAH0.00.00");
        auto stop_block1 = [this] {
            SimFaults& f = sim().faults();
            f.nak_address = EEPROM_BLOCK1;
            f.nak_count = 1000;
        };
        screen_.on_event = [&](const std::string& e) {
            if (before_backup && e == "prompt Programming in progress") stop_block1();
        };
        hook_clock([&] {
            if (!before_backup && sim().faults().written >= 1 + 252 && sim().faults().nak_address < 0) stop_block1();
        });
        run_pages(PAGE_CHANNEL_DATA, "<F1>y ");
        screen_.on_event = nullptr;
        const std::vector<std::string> events = command_events();
        ASSERT_GE(events.size(), 1u);
        if (before_backup) {
            EXPECT_EQ(events.back(), "error Cannot read the radio for its backup - nothing written") << screen_.dump();
            EXPECT_EQ(eeprom(), pattern());
            EXPECT_TRUE(files().empty());
        } else {
            EXPECT_EQ(events.back(), "error Writing to radio failed") << screen_.dump();
            EXPECT_EQ(eeprom()[34], 0x00);
            EXPECT_EQ(eeprom()[255], eeprom_image()[255]);
            EXPECT_EQ(sim().faults().written, 1 + 252);
            for (const std::string& f : files()) std::filesystem::remove(f);
        }
        close_radio_link();
    }
}

TEST_F(ProgramRadioTest, ARadioWithoutBlock1IsStillProgrammed) {
    install("hq521,eeprom=256");
    run_pages(PAGE_CHANNEL_DATA, "<F1>y");
    EXPECT_EQ(command_events().back(), "bell") << screen_.dump();
    EXPECT_EQ(screen_.since("prompt Programming completed").size() >= 1, true);
    EXPECT_TRUE(radio_holds_image_from(4));
    EXPECT_EQ(eeprom()[34], 0xC0);
    EXPECT_EQ(file_bytes(PATTERN_BACKUP), pattern());
}

// A radio whose type cannot be determined: nothing is written without a question saying
// what and why; an enabled customisation in either layout is left alone; one left
// half-written gets its newest whole backup back, or else " Enabled" where its product pair
// says, with the plain word that it must be programmed again.
struct Undetermined {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> radio;  // over the test pattern
    bool backups;         // the backup directory holds backups of the radio
    const char* keys;     // after F1
    const char* question;  // the words of the question asked; empty: none
    const char* message;   // the last error shown
    std::function<void(std::vector<uint8_t>&)> after;  // the radio's content from what it held
    bool put_back = false;  // the radio ends holding the newest whole backup
};

void PrintTo(const Undetermined& u, std::ostream* os) { *os << u.name; }

class ProgramUndeterminedTest : public ProgramRadioTest, public testing::WithParamInterface<Undetermined> {
protected:
    // An Enhanced customisation as programming leaves it in this radio.
    static std::vector<uint8_t> whole_customisation(const std::vector<uint8_t>& radio, uint32_t tx) {
        test::fill_enhanced_customisation();
        E::tx_frequencies().freq_table().freqs[0] = tx;
        E::radio_type().choice().set_index(RADIO_HQ523);
        set_customisation_item(CUSTOMISATION_ENABLED);
        EepromImage image{};
        std::copy(radio.begin(), radio.end(), image.begin());
        encode_program_image(RADIO_HQ523);
        std::copy(eeprom_image().begin() + 4, eeprom_image().end(), image.begin() + 4);
        reset_eeprom_image();
        return {image.begin(), image.end()};
    }
    static void write_file(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

constexpr char OLDER_BACKUP[] = "radio-030A1118-19951230-090000.bin";
constexpr char NEWEST_WHOLE_BACKUP[] = "radio-030A1118-19951231-120000-2.bin";
constexpr char NEWEST_BACKUP[] = "radio-030A1118-19951231-170000.bin";  // half-written itself

TEST_P(ProgramUndeterminedTest, NothingIsWrittenWithoutAQuestionAndAnEnabledCustomisationNever) {
    const Undetermined& c = GetParam();
    install("hq523,noid");
    std::vector<uint8_t> radio = pattern();
    c.radio(radio);
    const std::vector<uint8_t> older = whole_customisation(radio, 440000000), whole = whole_customisation(radio, 441000000);
    std::vector<uint8_t> half = whole;
    half[34] = 0x00;
    if (c.backups) {
        write_file(OLDER_BACKUP, older);
        write_file(NEWEST_WHOLE_BACKUP, whole);
        write_file(NEWEST_BACKUP, half);
        write_file("radio-FFFFFFFF-19951231-180000.bin", whole);  // another radio's
    }
    load_radio(radio);
    sim().clear_trace();
    const std::vector<std::string> before_files = files();
    test::fill_standard_customisation();
    run_pages(PAGE_CHANNEL_DATA, std::string("<F1>") + c.keys);

    // A backup's name is longer than a line of the message box, which breaks it anywhere.
    std::vector<std::string> events = command_events();
    ASSERT_GE(events.size(), 2u) << screen_.dump();
    const auto squeezed = [](std::string t) {
        std::erase(t, ' ');
        return t;
    };
    for (std::string& e : events) e = squeezed(e);
    const std::string asked = squeezed(std::string("warning ") + c.question);
    EXPECT_EQ(std::find(events.begin(), events.end(), asked) != events.end(), *c.question != '\0') << screen_.dump();
    if (*c.message != '\0') {
        EXPECT_EQ(events.back(), squeezed(std::string("error ") + c.message)) << screen_.dump();
    }
    std::vector<uint8_t> expected = c.put_back ? whole : radio;
    if (c.after) c.after(expected);
    EXPECT_EQ(eeprom(), expected);
    // Anything written was backed up first.
    std::vector<std::string> added = files();
    std::erase_if(added, [&](const std::string& f) {
        return std::find(before_files.begin(), before_files.end(), f) != before_files.end();
    });
    if (eeprom() == radio) {
        EXPECT_TRUE(added.empty());
        EXPECT_TRUE(data_writes().empty());
    } else {
        ASSERT_EQ(added.size(), 1u);
        EXPECT_EQ(file_bytes(added[0]), radio);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramUndeterminedTest,
    testing::Values(
        Undetermined{"AnEnabledEnhancedCustomisationIsLeftAlone", [](auto& r) { r[4] = 0x61, r[34] = 0xC0; }, true, " ",
                     "", "Radio type cannot be determined. Please switch off and on again", nullptr},
        Undetermined{"AnEnabledStandardCustomisationIsLeftAlone", [](auto& r) { r[4] = 0x51, r[7] = 0xD5; }, false, " ",
                     "", "Radio type cannot be determined. Please switch off and on again", nullptr},
        Undetermined{"EnabledInTheOtherLayoutIsLeftAloneToo", [](auto& r) { r[4] = 0x51, r[34] = 0xC2; }, false, " ",
                     "", "Radio type cannot be determined. Please switch off and on again", nullptr},
        // Half-written: the newest backup that holds a whole customisation goes back.
        Undetermined{"AHalfWrittenRadioGetsItsNewestWholeBackupBack",
                     [](auto& r) { r[4] = 0x61, r[34] = 0x00, r[100] = 0x42; }, true, "y ",
                     "Radio type cannot be determined and its customisation is not enabled. Put back its newest backup "
                     "radio-030A1118-19951231-120000-2.bin? Press 'Y' to start programming",
                     "Customisation put back from radio-030A1118-19951231-120000-2.bin. Please turn the radio off and "
                     "on and try again.",
                     nullptr, true},
        Undetermined{"NotAnsweredYesNothingIsPutBack", [](auto& r) { r[4] = 0x61, r[34] = 0x00; }, true, "N",
                     "Radio type cannot be determined and its customisation is not enabled. Put back its newest backup "
                     "radio-030A1118-19951231-120000-2.bin? Press 'Y' to start programming",
                     "", nullptr},
        // No backup: " Enabled" where the product pair says, both where it says neither.
        Undetermined{"NoBackupAndAnEnhancedPairEnablesByte34Only", [](auto& r) { r[4] = 0x61; }, false, "y ",
                     "Radio type cannot be determined and no backup of it is here. Write ' Enabled' into byte 34 so "
                     "that it can be identified? Press 'Y' to write",
                     "Enabled again in byte 34. The radio holds a half-written customisation: program it again "
                     "before use. Turn it off and on first.",
                     [](auto& r) { r[34] = 0xC0; }},
        Undetermined{"NoBackupAndAStandardPairEnablesByte7Only", [](auto& r) { r[4] = 0x51; }, false, "y ",
                     "Radio type cannot be determined and no backup of it is here. Write ' Enabled' into byte 7 so "
                     "that it can be identified? Press 'Y' to write",
                     "Enabled again in byte 7. The radio holds a half-written customisation: program it again "
                     "before use. Turn it off and on first.",
                     [](auto& r) { r[7] = static_cast<uint8_t>((r[7] & 0x1F) | 0xC0); }},
        Undetermined{"NeitherPairEnablesBoth", [](auto&) {}, false, "y ",
                     "Radio type cannot be determined and no backup of it is here. Write ' Enabled' into byte 7 and "
                     "byte 34 so that it can be identified? Press 'Y' to write",
                     "Enabled again in byte 7 and byte 34. The radio holds a half-written customisation: program it "
                     "again before use. Turn it off and on first.",
                     [](auto& r) { r[7] = static_cast<uint8_t>((r[7] & 0x1F) | 0xC0), r[34] = 0xC0; }},
        // A blank serial number names no one radio: another blank radio's backup is not offered.
        Undetermined{"ABlankSerialNumberIsOfferedNoBackup",
                     [](auto& r) { r[0] = r[1] = r[2] = r[3] = 0xFF, r[4] = 0x61; }, true, "N",
                     "Radio type cannot be determined and no backup of it is here. Write ' Enabled' into byte 34 so "
                     "that it can be identified? Press 'Y' to write",
                     "", nullptr}),
    [](const testing::TestParamInfo<Undetermined>& p) { return std::string(p.param.name); });

TEST_F(ProgramRadioTest, ABackupThatCannotBeWrittenStopsBeforeAnyByte) {
    install("hq523");
    // The backup directory is a plain file by the time the radio is read.
    char error[300];
    ASSERT_TRUE(set_backup_directory("backups", error, sizeof error)) << error;
    std::filesystem::remove("backups");
    std::ofstream("backups") << "someone else's";
    run_pages(PAGE_CHANNEL_DATA, "<F1>y ");
    set_backup_directory("", error, sizeof error);
    const std::vector<std::string> events = command_events();
    EXPECT_EQ(std::vector<std::string>(events.end() - 3, events.end()),
              (std::vector<std::string>{"prompt", "bell",
                                        "error Cannot back up the radio's present data - nothing written"}))
        << screen_.dump();
    EXPECT_EQ(eeprom(), pattern());
    EXPECT_TRUE(data_writes().empty());
    const std::vector<uint8_t> kept = file_bytes("backups");
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "someone else's");
}

TEST_F(ProgramRadioTest, ABackupAlreadyHoldingTheSameBytesIsKeptAndProgrammingGoesOn) {
    install("hq523");
    {
        std::ofstream out(PATTERN_BACKUP, std::ios::binary);
        const std::vector<uint8_t> p = test::test_pattern(512);
        out.write(reinterpret_cast<const char*>(p.data()), static_cast<std::streamsize>(p.size()));
    }
    run_pages(PAGE_CHANNEL_DATA, "<F1>y");
    EXPECT_EQ(command_events().back(), "bell") << screen_.dump();
    EXPECT_EQ(files(), std::vector<std::string>{PATTERN_BACKUP});
    EXPECT_EQ(file_bytes(PATTERN_BACKUP), test::test_pattern(512));
}

TEST_F(ProgramRadioTest, TheBackupIsNamedByTheSerialAndTheLocalTime) {
    install("hq523");
    clock_.set_local_time({2024, 3, 7, 9, 5, 2});
    std::vector<uint8_t> radio = test::test_pattern(512);
    radio[0] = 0x12, radio[1] = 0x34, radio[2] = 0xAB, radio[3] = 0x0F;
    load_radio(radio);
    run_pages(PAGE_CHANNEL_DATA, "<F1>y");
    EXPECT_EQ(files(), std::vector<std::string>{"radio-1234AB0F-20240307-090502.bin"});
}

TEST_F(ProgramRadioTest, TheRadioTypeFieldOfTheEngineeringPageShowsTheIdentifiedType) {
    install("hq521");
    run_pages(PAGE_ENGINEERING_DATA, "<F1>N");
    EXPECT_EQ(E::radio_type().choice().index, 2);
    EXPECT_EQ(shown(40, 18, 7), "  HQ521");
}

}  // namespace
}  // namespace quillon
