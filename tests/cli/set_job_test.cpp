// set, --set and the JSON form through the built program: data files made here, the
// output, the exit status and the files each run leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "cli/field_names.h"
#include "cli/page_json.h"
#include "files/data_file.h"
#include "params/enhanced_table.h"
#include "params/save_lists.h"
#include "params/standard_table.h"
#include "planning/band_table.h"
#include "planning/field_rules.h"
#include "shell/file_commands.h"
#include "shell/state.h"
#include "support/customisation.h"
#include "support/harness.h"
#include "support/files.h"
#include "support/program_run.h"
#include "support/message_boxes.h"

namespace quillon {
namespace {

namespace E = enhanced;
namespace fs = std::filesystem;
using JobRun = test::ProgramRun;

// Each test fills the program's parameters in the test process, saves them to a data file in its
// own directory, then runs the built program on that file through a shell. What passes between the
// two is the file, the output and the exit status.
class SetJobTest : public test::ProgramTest {
protected:
    // A shell command line in the test's directory, quillon on its PATH the built program.
    JobRun run(const std::string& command) {
        // The assignment ends with a newline, so it holds for every command of the line that
        // follows, on both sides of a pipe or an &&, and not for the first one alone.
        return test::run_shell("PATH=\"$(dirname \"$Q\")\":\"$PATH\"\n" + command, dir_.path());
    }
    std::string file(const std::string& name) const { return test::file_text(dir_ / name); }
    bool exists(const std::string& name) const { return fs::exists(dir_ / name); }
    // A failed ASSERT leaves this helper only, and the calling test goes on. Writing succeeded
    // when save_data_file gives -1.
    void save(const std::string& name) {
        ASSERT_EQ(save_data_file((dir_ / name).c_str(), DATA_VERSION_CURRENT, enhanced_save_list()), -1);
    }
    // The Enhanced selcall set of the tests, with channels the Channel Data page accepts.
    void save_plan(const std::string& name) {
        // The set is filled first and its frequencies then replaced. They are in hertz, 25 kHz
        // apart: channel 3 has c = 2, so it transmits on 440012500 + 50000 = 440062500, which the
        // program shows as 440.06250.
        test::fill_enhanced_customisation();
        for (size_t c = 0; c < CHANNEL_COUNT; ++c) {
            E::tx_frequencies().freq_table().freqs[c] = 440012500 + static_cast<uint32_t>(c) * 25000;
            E::rx_frequencies().freq_table().freqs[c] = 445012500 + static_cast<uint32_t>(c) * 25000;
        }
        save(name);
    }

    test::TempDir dir_{false};
};

TEST_F(SetJobTest, ValuesAreTypedInOrderAndTheFirstRefusalNamesItsArgumentWithThePageMessage) {
    save_plan("PLAN.QDL");
    // The second label is given in small letters and still finds "Order number": case does not
    // count in a label.
    JobRun r = run("quillon set PLAN.QDL 'Individual identity=4711' 'order number=ORD17' -o OUT.QDL");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    // Two values were given but three differences are expected: the Filename comes from the name
    // after -o, without its extension.
    EXPECT_EQ(run("quillon diff PLAN.QDL OUT.QDL").out,
              "HQ520 File Page: Filename: \"\" -> \"OUT\"\n"
              "HQ520 File Page: Order number: \"\" -> \"ORD17\"\n"
              "HQ520 Selcall Sequences: Individual identity: \"12(34)5\" -> \"4711\"\n"
              "3 differences\n");

    // A page named before the label, with its title's "HQ520 " or without.
    r = run("mkdir sub && quillon set PLAN.QDL 'selcall sequences:Individual identity=4711' "
            "'HQ520 File Page:Order number=ORD17' -o sub/OUT.QDL && cmp sub/OUT.QDL OUT.QDL && echo same");
    // The file in sub has the same name as the first on purpose. The name goes into the data as
    // Filename, so under another name the two files would differ even with equal values. "same" is
    // printed only if every command before it succeeded.
    EXPECT_EQ(r.out, "same\n") << r.err;
    // A channel named as diff names it, page and all.
    r = run("quillon set PLAN.QDL 'Transmit Freqs[3]=440.5' -o A.QDL && quillon set PLAN.QDL "
            "'HQ520 Channel Data: Transmit Freqs [channel 3]=440.5' -o sub/A.QDL && cmp A.QDL sub/A.QDL && echo same");
    EXPECT_EQ(r.out, "same\n") << r.err;

    // Status 3 is a value the page refuses, status 2 a command line that names no such field. The
    // text is compared as the beginning of the error output, so a row without a final newline
    // leaves the rest of its message, such as the list of pages, unchecked.
    struct Refused {
        const char* args;
        int status;
        const char* said;
    };
    // The first row puts an acceptable value before the refused one: the message must name the
    // second argument, and the order number already typed must not reach a file. Its identity has
    // five M digits where four are allowed.
    const Refused cases[] = {
        // The page's checks, in the page's words.
        {"'Order number=ORD18' 'Individual identity=1MMMMM'", 3,
         "quillon: \"Individual identity=1MMMMM\": This identity cannot have more than 4 message digits\n"},
        {"'Transmit Freqs[3]=300'", 3,
         "quillon: \"Transmit Freqs[3]=300\": Frequency must be between 440.00000 and 470.00000\n"},
        {"'Alarm channel=25'", 3, "quillon: \"Alarm channel=25\": Alarm channel must be between 0 and 20\n"},
        {"'Order code=01.M1900.SU0U00.00.00'", 3,
         "quillon: \"Order code=01.M1900.SU0U00.00.00\": Power indication must be 'H', 'J', 'K' or 'L'\n"},
        // What the page's editors cannot be given.
        {"'TX inhibit=CTCSS only'", 3,
         "quillon: \"TX inhibit=CTCSS only\": \"CTCSS only\" is not offered for this order code; the space bar "
         "offers \"Selcall/CTCSS\", \"None\", \"Squelch only\", \"Selcall only\", \"Squelch/Selcall\"\n"},
        {"'Customer name=Harbour-Taxis'", 3,
         "quillon: \"Customer name=Harbour-Taxis\": \"-\" cannot be typed here: Enter any characters\n"},
        {"'Serial no=1'", 3, "quillon: \"Serial no=1\": the HQ520 Channel Data page shows \"Serial no\" but does not edit it\n"},
        {"'HQ520 File Page:Order code=01.H1700.SU0U00.00.00'", 3,
         "quillon: \"HQ520 File Page:Order code=01.H1700.SU0U00.00.00\": the HQ520 File Page shows \"Order code\" but "
         "does not edit it\n"},
        {"'Noise threshold=01'", 3, "quillon: \"Noise threshold=01\": no page shows \"Noise threshold\"\n"},
        {"'Status digits=One'", 3,
         "quillon: \"Status digits=One\": the HQ520 Selcall Options page does not show \"Status digits\" for this "
         "order code\n"},
        {"'Customer name=M\xe2\x82\xacller'", 3,
         "quillon: \"Customer name=M\xe2\x82\xacller\": the value holds a character the screen's character set does "
         "not have\n"},
        // Names no page gives: the command line is wrong.
        {"'Individual identy=1'", 2,
         "quillon: \"Individual identy=1\": unknown field \"Individual identy\"; nearest: \"Individual identity\""},
        {"'Transmit Freqs=146'", 2,
         "quillon: \"Transmit Freqs=146\": \"Transmit Freqs\" is a channel column: give its channel, as "
         "\"Transmit Freqs[1]\" to \"Transmit Freqs[20]\"\n"},
        {"'Transmit Freqs[21]=146'", 2,
         "quillon: \"Transmit Freqs[21]=146\": \"Transmit Freqs\" has channels 1 to 20, not 21\n"},
        {"'Radio page:Order code=1'", 2, "quillon: \"Radio page:Order code=1\": no page \"Radio page\"; the pages are"},
        {"'Selcall Options:Individual identity=4711'", 2,
         "quillon: \"Selcall Options:Individual identity=4711\": \"Individual identity\" is not on the HQ520 Selcall "
         "Options page: it is on the HQ520 Selcall Sequences page\n"},
        {"'Order code'", 2, "quillon: \"Order code\": expected LABEL=VALUE\n"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.args);
        // Each row starts again from the same PLAN.QDL and none may leave NEW.QDL behind, so rows
        // can be added or moved freely. A row that wrote the file would also upset those after it,
        // since an existing output file is refused.
        r = run(std::string("quillon set PLAN.QDL ") + c.args + " -o NEW.QDL");
        EXPECT_EQ(r.status, c.status);
        // rfind with position 0 can match only at the very start, so this asks whether the output
        // begins with the text.
        EXPECT_EQ(r.err.rfind(c.said, 0), 0u) << r.err;
        if (c.status == 3) {
            EXPECT_NE(r.err.find("quillon: NEW.QDL: not written\n"), std::string::npos) << r.err;
        }
        EXPECT_FALSE(exists("NEW.QDL"));
    }
}

TEST_F(SetJobTest, AQuestionThePageAsksIsAnsweredByYesOrRefuses) {
    save_plan("PLAN.QDL");
    // The HQ523 the Enhanced data are for: a Standard package asks before converting.
    const std::string args = "'Hardware Type=Standard Version - CTCSS only' -o STD.QDL";
    // Without --yes the question itself is printed, followed at once by the line that says it was
    // not answered; both name the argument that raised it.
    JobRun r = run("quillon set PLAN.QDL " + args);
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.err.find("quillon: \"Hardware Type=Standard Version - CTCSS only\": Some Enhanced parameters may be "
                         "modified or lost during conversion to Standard mode. Press 'Y' to proceed with the "
                         "conversion.\n"
                         "quillon: \"Hardware Type=Standard Version - CTCSS only\": question not answered: --yes "
                         "answers it 'Y'\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(exists("STD.QDL"));

    r = run("quillon set PLAN.QDL --yes " + args);
    ASSERT_EQ(r.status, 0) << r.err;
    // The Hardware Type's rule gave the package, and the order code's rule its defaults.
    r = run("quillon show --format json STD.QDL | jq -r '.\"HQ520 Channel Data\".\"Order code\"[5:8], "
            ".\"HQ520 Transceiver Options\".\"TX inhibit\"'");
    // The slice [5:8] takes the three digits after "01.H1", as 100 in 01.H1100. The first of them
    // is the package digit, here that of the Standard package.
    EXPECT_EQ(r.out, "100\nNone\n") << r.err;
}

// Channels of one column given one after the other are typed in one visit of the column,
// whose check is made when it is left: a Standard set moved to another reference step.
TEST_F(SetJobTest, ChannelsOfAColumnInARowAreOneVisitOfTheColumn) {
    E::order_code().text().assign("01.H1100.SAHAH0.00.00");
    apply_order_code();
    // Both frequencies are multiples of 12.5 kHz and not of 10 kHz, while the new ones, 146.01 and
    // 146.02, are multiples of 10 kHz and not of 12.5 kHz. With only the first one moved, 146.0100
    // and 146.0375 have no common step larger than 2.5 kHz.
    E::tx_frequencies().freq_table().freqs[0] = 146012500;
    E::tx_frequencies().freq_table().freqs[1] = 146037500;
    save("VHF.QDL");
    JobRun r = run("quillon set VHF.QDL 'Transmit Freqs[1]=146.01' 'Transmit Freqs[2]=146.02' -o TEN.QDL");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(run("quillon show TEN.QDL").out.find("Reference frequency: 10kHz\n"), std::string::npos);

    // Another field between them: the column is left with one channel moved.
    r = run("quillon set VHF.QDL 'Transmit Freqs[1]=146.01' 'Customer name=X' 'Transmit Freqs[2]=146.02' -o NOT.QDL");
    EXPECT_EQ(r.status, 3);
    // The refusal names the frequency and not the customer name, although it is the move to the
    // customer name that leaves the column and sets off the check. The second frequency, which
    // would have made the set agree, is never reached.
    EXPECT_EQ(r.err, "quillon: \"Transmit Freqs[1]=146.01\": Cannot find a reference frequency which divides into every frequency\n"
                     "quillon: NOT.QDL: not written\n");
}

TEST_F(SetJobTest, TheNewFileIsNamedAsSavedFromTheFilePageUnlessAFilenameIsGiven) {
    save_plan("PLAN.QDL");
    ASSERT_EQ(run("quillon set PLAN.QDL 'Order number=A1' -o RADIO7.QDL").status, 0);
    // The doubled backslash is C++ only: the shell gets one, and keeps it because of the single
    // quotes. The name given here wins over R7, the name after -o.
    ASSERT_EQ(run("quillon set PLAN.QDL 'Filename=JOB\\R7' -o R7.QDL").status, 0);
    const JobRun r = run("for f in RADIO7.QDL R7.QDL; do quillon show --format json $f | jq -r '.\"HQ520 File Page\".Filename'; done");
    EXPECT_EQ(r.out, "RADIO7\nJOB\\R7\n");
    // This relies on R7.QDL having been made above. Status 6 is the refusal to write over it.
    EXPECT_EQ(run("quillon set PLAN.QDL 'Order number=A1' -o R7.QDL").status, 6) << "an existing file is kept";
}

TEST_F(SetJobTest, SetOptionsWorkOnTheDataAsSetWouldWriteThemAndLeaveTheFileAlone) {
    save_plan("PLAN.QDL");
    // The bytes are kept for the comparison after the image, program, verify and print jobs, none
    // of which may write its --set values back to the plan.
    const std::string plan = file("PLAN.QDL");
    const std::string sets = "--set 'Individual identity=4711' --set 'Transmit Freqs[20]=441.5'";
    ASSERT_EQ(run("quillon set PLAN.QDL 'Individual identity=4711' 'Transmit Freqs[20]=441.5' -o SET.QDL").status, 0);
    // The images must be equal although set also gave SET.QDL the Filename SET: the file's name is
    // no part of the radio's image.
    JobRun r = run("quillon image SET.QDL -o set.bin && quillon image PLAN.QDL " + sets + " -o opt.bin && cmp set.bin opt.bin");
    EXPECT_EQ(r.status, 0) << r.err;
    // An image of the plan without the values guards the comparison above, which would also
    // succeed if both ways ignored what they were given.
    ASSERT_EQ(run("quillon image PLAN.QDL -o plan.bin").status, 0);
    EXPECT_NE(file("set.bin"), file("plan.bin"));

    // Programmed with them, the radio holds that image; verify with them finds it equal.
    r = run("quillon program PLAN.QDL " + sets + " --yes --quiet --radio sim:clock=virtual,image=radio.bin && "
            "quillon verify PLAN.QDL " + sets + " --quiet --radio sim:clock=virtual,image=radio.bin");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "0 differences\n");
    // The same radio file, now compared without the values, must differ. This shows that the
    // verify above really used its --set options.
    r = run("quillon verify PLAN.QDL --quiet --radio sim:clock=virtual,image=radio.bin");
    EXPECT_EQ(r.status, 1) << "the plan itself differs from the radio";
    // The report prints the value set.
    r = run("quillon print PLAN.QDL --set 'Customer name=Harbour Taxis' --lpt1 text:report.txt --quiet");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(file("report.txt").find("Harbour Taxis"), std::string::npos);
    EXPECT_EQ(file("PLAN.QDL"), plan);

    // A refused value: nothing is done, the radio not even asked.
    r = run("quillon program PLAN.QDL --set 'Individual identity=1MMMMM' --yes --radio sim:clock=virtual,image=other.bin");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, "quillon: \"Individual identity=1MMMMM\": This identity cannot have more than 4 message digits\n");
    // The simulated radio's file is there even though the job was refused, so the test looks at
    // its contents, 512 bytes of 0xFF, and not for its absence.
    EXPECT_EQ(file("other.bin"), std::string(512, '\xFF')) << "a blank radio, left blank";
    // Here --set is a mistake in the command line, status 2: set.bin is a radio image and not a
    // data file, and read has no data file to change.
    EXPECT_EQ(run("quillon verify set.bin --set 'Individual identity=1' --radio sim:clock=virtual,image=radio.bin").status, 2);
    EXPECT_EQ(run("quillon read --set 'Individual identity=1' -o r.bin").status, 2);
}

TEST_F(SetJobTest, JsonGivesEachPageAndJqReadsAField) {
    save_plan("PLAN.QDL");
    // jq counts from 0, so .[2] is channel 3. keys_unsorted leaves the pages in the order the
    // program wrote them, which is thereby checked too; keys would sort them.
    JobRun r = run("quillon show --format json PLAN.QDL | jq -r '.\"HQ520 Selcall Sequences\".\"Individual identity\", "
                   "(.\"HQ520 Channel Data\".\"Transmit Freqs\" | length, .[2]), "
                   ".\"HQ520 Selcall System\".\"Encode tone durations\"[1], (keys_unsorted | join(\",\"))'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "12(34)5\n20\n440.06250\n030\n"
              "HQ520 File Page,HQ520 Channel Data,HQ520 Transceiver Options,HQ520 Selcall Sequences,"
              "HQ520 Selcall System,HQ520 Selcall Options,HQ520 Custom Tone Sets,HQ520 Advanced Options,"
              "Engineering Data\n");
    EXPECT_EQ(run("quillon show --format text PLAN.QDL").out, run("quillon show PLAN.QDL").out);

    ASSERT_EQ(run("quillon set PLAN.QDL 'Order number=ORD17' 'Transmit Freqs[3]=440.1' -o OUT.QDL").status, 0);
    // A single field's difference is a pair, old and new. A column's is a pair of whole columns,
    // so map(.[2]) takes channel 3 from each: 440.06250 before and 440.10000 after.
    r = run("quillon diff --format json PLAN.QDL OUT.QDL | jq -c '.\"HQ520 File Page\", "
            "(.\"HQ520 Channel Data\".\"Transmit Freqs\" | map(.[2]))'");
    EXPECT_EQ(r.out, "{\"Filename\":[\"\",\"OUT\"],\"Order number\":[\"\",\"ORD17\"]}\n[\"440.06250\",\"440.10000\"]\n");
    r = run("quillon diff --format json PLAN.QDL PLAN.QDL");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "{}\n");
    EXPECT_EQ(run("quillon show --format hex PLAN.QDL").status, 2);
    EXPECT_EQ(run("quillon image PLAN.QDL --format json -o x.bin").status, 2);
}

// Every package shows each label once per page, so that a JSON reader loses none.
TEST_F(SetJobTest, EveryNameIsOneFieldAndEveryPageShowsALabelOnce) {
    // A name ending in [N] stands for a numbered field and is tried with number 7, so every such
    // field must have at least seven places.
    for (const std::string& name : field_names()) {
        std::string given = name;
        if (given.ends_with("[N]")) given.replace(given.size() - 3, 3, "[7]");
        NamedField named;
        std::string error;
        EXPECT_TRUE(find_named_field(given, named, error)) << given << ": " << error;
    }
    NamedField order_code;
    std::string error;
    ASSERT_TRUE(find_named_field(" order CODE ", order_code, error)) << error;
    // The order code is shown on the File Page as well. Named without a page, in any case and with
    // spaces around it, it must lead to the page where it can be changed.
    EXPECT_EQ(order_code.page, PAGE_CHANNEL_DATA) << "the page that edits it";

    for (char digit = '0'; digit <= '9'; ++digit) {
        reset_program_state();
        // Character 5 of the order code is the package digit. The state is reset before each
        // digit, so nothing carries over from the package before.
        E::order_code().text().data()[5] = digit;
        // The page is part of the key because the same label may stand on two pages; only a repeat
        // within one page would lose a value.
        std::set<std::pair<PageId, std::string>> seen;
        for (const JsonMember& m : json_members())
            EXPECT_TRUE(seen.emplace(m.page, m.key).second) << "package " << digit << ": " << m.key;
    }
}

// Random data files of every package, their values in any character a file can hold:
// show's JSON read by jq into set's arguments, every value given back, gives the same file.
TEST_F(SetJobTest, EveryValueShowGivesSetTakesBackUnchanged) {
    // The seed is fixed and pick uses the generator's own numbers, so every run makes the same
    // thirty files. A draw added, removed or moved changes all the values after it. pick(n) gives
    // 0 to n - 1, and n must not be 0.
    std::mt19937 rng(20261224);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Each value becomes one argument, as "HQ520 Channel Data:Transmit Freqs[3]=440.06250". jq's
    // array keys start at 0 and the program's channels at 1, hence the + 1. @sh quotes each
    // argument, so spaces, quotes and other special characters come through the shell's eval
    // unchanged.
    const std::string jq = R"jq(jq -r '[to_entries[] | .key as $p | .value | to_entries[] | .key as $l | .value |
        if type == "array" then to_entries[] | "\($p):\($l)[\(.key + 1)]=\(.value)" else "\($p):\($l)=\(.)" end] | @sh')jq";
    for (int n = 0; n < 30; ++n) {
        SCOPED_TRACE("file " + std::to_string(n));
        reset_program_state();
        // The save list can hold null entries, which have no value to fill.
        for (const ParamDef* def : enhanced_save_list()) {
            if (def == nullptr) continue;
            if (NumberValue* v = def->value_if<NumberValue>()) v->value = static_cast<uint16_t>(rng());
            if (FlagValue* v = def->value_if<FlagValue>()) v->value = pick(2) ? FLAG_SET : 0;
            if (ChoiceValue* v = def->value_if<ChoiceValue>()) v->set_index(pick(v->count()));
            // About a third of the characters are spaces and the others are 1 to 255. Zero is
            // never used, and the text is filled to its whole capacity.
            if (TextValue* v = def->value_if<TextValue>())
                for (int i = 0; i < v->capacity(); ++i) v->data()[i] = pick(3) == 0 ? ' ' : static_cast<char>(1 + pick(255));
            if (FreqTableValue* v = def->value_if<FreqTableValue>())
                for (uint32_t& f : v->freqs) f = pick(4) ? static_cast<uint32_t>(rng()) : 0;
            if (ToneTableValue* v = def->value_if<ToneTableValue>())
                for (uint8_t& t : v->tones) t = static_cast<uint8_t>(rng());
            if (FlagTableValue* v = def->value_if<FlagTableValue>())
                for (uint8_t& f : v->flags) f = pick(2) ? 255 : 0;
            if (WordListValue* v = def->value_if<WordListValue>())
                for (uint16_t& i : v->items) i = static_cast<uint16_t>(rng());
        }
        // An order code of every package, on bands of the band table.
        char code[32];
        const BandDef& tx = BAND_TABLE[pick(BAND_COUNT)];
        const BandDef& rx = BAND_TABLE[pick(BAND_COUNT)];
        // The order code is written after the loop, which would otherwise put random characters in
        // it. The package digit is n % 10, so thirty files give each package three times: n = 12
        // begins 01.H12.
        std::snprintf(code, sizeof code, "01.H1%d%d%d.S%s%s0.00.00", n % 10, pick(3), pick(3), tx.code, rx.code);
        E::order_code().text().assign(code);
        save("RAW.QDL");
        // What the program itself keeps of it: loaded and saved once.
        reset_program_state();
        test::open_side_boxes();
        // Spaces the last file's load did not use are dropped before new ones are queued. They
        // must be waiting before the load, which runs in this process and has nobody to press a
        // key.
        keyboard_.clear();
        keys(std::string(16, ' '));  // the conversion's notices to a Standard set
        ASSERT_EQ(load_current_format((dir_ / "RAW.QDL").c_str()), -1);
        ASSERT_EQ(save_current_format((dir_ / "A.QDL").c_str()), -1);

        // The Filename is among the values given back, so B.QDL keeps the one in A.QDL instead of
        // taking the name B; without that the files could not be equal. The count printed first is
        // the number of arguments jq made.
        const JobRun r = run("quillon show --format json A.QDL > a.json && eval \"set -- $(" + jq +
                             " a.json)\" && echo $# && quillon set A.QDL \"$@\" -o B.QDL");
        ASSERT_EQ(r.status, 0) << r.err;
        // With few or no arguments set would have little to type and the files could agree without
        // proving anything, so the count is checked as well.
        EXPECT_GT(std::stoi(r.out), 60) << "every value given";
        EXPECT_TRUE(file("A.QDL") == file("B.QDL")) << run("quillon diff A.QDL B.QDL").out;
        // set does not write over an existing file, so B.QDL must be gone before the next round.
        for (const char* name : {"RAW.QDL", "A.QDL", "B.QDL"}) fs::remove(dir_ / name);
    }
}

}  // namespace
}  // namespace quillon
