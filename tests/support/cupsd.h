// A CUPS scheduler of the test's own: cupsd started in a temporary directory with its own
// configuration, listening only on a socket there, with raw queues whose device appends
// each job's bytes to a file. CUPS_SERVER points at it while a CupsTest runs.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/harness.h"

namespace quillon::test {

class CupsDaemon {
public:
    CupsDaemon() = default;
    ~CupsDaemon();
    CupsDaemon(const CupsDaemon&) = delete;
    CupsDaemon& operator=(const CupsDaemon&) = delete;

    // Starts cupsd and waits for its socket; "" or why it could not.
    std::string start();
    std::string socket() const { return (dir_ / "cupsd.sock").string(); }

    // Adds an enabled raw queue; "" or why not.
    std::string add_raw_queue(const std::string& name);
    // Runs a CUPS tool (cupsdisable Q, cupsreject Q, ...) against this scheduler; "" or
    // what it said when it failed.
    std::string run_tool(const std::vector<std::string>& argv);
    // The bytes the queue's device has received, once there are at least `size` of them
    // or after timeout_ms.
    std::string received(const std::string& queue, size_t size, int timeout_ms = 20000) const;
    // The queue's jobs not yet completed, as lpstat -o lists them.
    std::string jobs(const std::string& queue);
    // The end of the scheduler's error log, for failure messages.
    std::string log_tail() const;

private:
    void stop();
    TempDir dir_{false};
    pid_t pid_ = -1;
    std::map<std::string, std::filesystem::path> devices_;
};

// A test with a running scheduler of its own, the default server for libcups.
class CupsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    CupsDaemon cups;

private:
    std::optional<std::string> previous_server_;
};

// Points libcups at `server` (nullopt: no CUPS_SERVER), dropping what it kept of the
// one before.
void use_cups_server(const std::optional<std::string>& server);

}  // namespace quillon::test
