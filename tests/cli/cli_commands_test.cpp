// The command table checked row by row: every job is either one without the radio or a
// radio job whose row says what the dispatcher must reach for it.
#include "cli/cli_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quillon {
namespace {

TEST(CliCommandTable, EveryRowIsAPlainJobOrARadioJobTheDispatcherCanRun) {
    std::set<std::string> names;
    for (const CliCommand& c : cli_commands()) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(names.insert(c.name).second) << "a second row of that name";
        ASSERT_NE(c.synopsis, nullptr);
        ASSERT_NE(c.summary, nullptr);
        ASSERT_NE(c.help, nullptr);
        EXPECT_TRUE(std::string(c.help).ends_with("\n"));
        EXPECT_LE(c.min_operands, c.max_operands);
        EXPECT_EQ(c.required & ~c.options, 0u) << "an option required but not taken";
        const bool radio_job = c.radio != RadioNeed::NONE;
        EXPECT_EQ(c.run == nullptr, radio_job);
        EXPECT_EQ(c.check != nullptr, radio_job);
        EXPECT_EQ(c.on_radio != nullptr, radio_job);
        EXPECT_EQ(c.operation != nullptr, radio_job) << "a radio job is named in the audit log, and only one";
        EXPECT_EQ(find_cli_command(c.name), &c);
    }
    EXPECT_EQ(find_cli_command("no-such-job"), nullptr);
}

}  // namespace
}  // namespace quillon
