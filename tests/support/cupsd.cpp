/*
 * Runs a cupsd of its own in a temporary directory and drives it through the CUPS command-line
 * tools. start() lays out the directory and two configuration files, forks the daemon and polls
 * its socket until a connection succeeds; after that, queues can be added, and received() polls
 * the files their backend writes. Errors travel as text, an empty string meaning success, and pid_
 * is -1 while there is no child to signal or reap. The fixture starts the daemon before it points
 * libcups at the socket.
 */
#include "support/cupsd.h"

#include <cups/cups.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace quillon::test {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto START_TIMEOUT = std::chrono::seconds(15);
constexpr auto TOOL_TIMEOUT = std::chrono::seconds(20);
constexpr auto STOP_TIMEOUT = std::chrono::seconds(5);

// The scheduler's daemon, filter and CGI programs are the system's; the backends are
// ours alone. The file: device of CUPS never runs for a raw queue (there is no filter to
// write into it), so the queues print through this backend, which appends the job's
// bytes, untouched, to the file its URI names.
constexpr const char* SYSTEM_SERVER_BIN = "/usr/lib/cups";
// Without arguments a backend lists its devices. For a job the sixth argument is the file to
// print, and when it is missing the job comes on standard input: ${6:--} gives the file name or
// "-", which cat reads as standard input. Stripping the scheme turns tofile:/x/out/queue1.prn into
// /x/out/queue1.prn, and >> keeps the bytes of earlier jobs.
constexpr const char* BACKEND =
    "#!/bin/sh\n"
    "[ $# -eq 0 ] && { echo 'direct tofile \"Unknown\" \"Appends raw jobs to a file\"'; exit 0; }\n"
    "exec cat \"${6:--}\" >> \"${DEVICE_URI#tofile:}\"\n";

// A file that cannot be opened reads as "", so a device file not yet created counts as nothing
// received.
std::string read_all(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_text(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Starts the scheduler with stdout and stderr into `output`. It is told to stop when the
// test process ends, however that ends: a test killed at its time limit leaves no cupsd.
pid_t start_daemon(const std::vector<std::string>& argv, const fs::path& output) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal covers a parent that ends after the prctl call. One that ended between fork
    // and prctl has already left this child to another parent, which the comparison shows.
    if (getppid() != parent) _exit(127);
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int in = ::open("/dev/null", O_RDONLY);
    // _exit, not exit: the child must not run the test process's exit handlers or flush its copied
    // stdio buffers.
    if (out < 0 || in < 0 || dup2(in, STDIN_FILENO) < 0 || dup2(out, STDOUT_FILENO) < 0 ||
        dup2(out, STDERR_FILENO) < 0)
        _exit(127);
    execvp(args[0], args.data());
    std::fprintf(stderr, "%s: %s\n", args[0], std::strerror(errno));
    _exit(127);
}

// Runs argv with stdout and stderr into `output`; the exit status, or -1 when it could
// not start or was killed at the deadline.
int run(const std::vector<std::string>& argv, const fs::path& output, std::chrono::seconds timeout) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Runs after the open above, so both streams share one file offset and do not overwrite each
    // other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        write_text(output, argv[0] + ": " + std::strerror(err));
        return -1;
    }
    const auto deadline = Clock::now() + timeout;
    int status = 0;
    // With WNOHANG waitpid gives 0 while the child still runs. After SIGKILL a blocking wait reaps
    // it, so no zombie stays behind.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool socket_answers(const std::string& path) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The path needs room for its final zero: in the 108 bytes Linux gives sun_path, 107
    // characters fit and 108 are refused.
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

void use_cups_server(const std::optional<std::string>& server) {
    if (server)
        setenv("CUPS_SERVER", server->c_str(), 1);
    else
        unsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);  // libcups keeps the server it found first; make it look again
}

CupsDaemon::~CupsDaemon() { stop(); }

std::string CupsDaemon::start() {
    if (geteuid() != 0)
        return "cupsd runs its jobs as the user lp and has to be started as root; this test runs as uid " +
               std::to_string(geteuid());
    const passwd* lp = getpwnam("lp");
    const group* lp_group = getgrnam("lp");
    if (lp == nullptr || lp_group == nullptr) return "there is no user and group lp for cupsd to run jobs as";
    const fs::path& d = dir_.path();
    std::error_code ec;
    for (const char* sub : {"spool", "cache", "state", "tmp", "log", "out", "bin/backend"})
        fs::create_directories(d / sub, ec);
    // ServerBin will be this bin directory, so cupsd finds the system's helpers through the links,
    // while backend is a real directory holding just tofile.
    for (const char* sub : {"cgi-bin", "daemon", "filter", "monitor", "notifier"})
        fs::create_symlink(fs::path(SYSTEM_SERVER_BIN) / sub, d / "bin" / sub, ec);
    write_text(d / "bin/backend/tofile", BACKEND);
    // The scheduler wants its own files root's and not writable by others; lp reads the
    // spooled jobs and writes the devices.
    chmod(d.c_str(), 0755);
    // The script needs its execute bit, and because others may run it too, cupsd runs it as lp and
    // not as root. That is why out is given to lp below.
    chmod((d / "bin/backend/tofile").c_str(), 0755);
    chmod((d / "tmp").c_str(), 01777);
    if (chown((d / "out").c_str(), lp->pw_uid, lp_group->gr_gid) != 0 ||
        chown((d / "spool").c_str(), 0, lp_group->gr_gid) != 0)
        return "cannot hand the job directories to lp: " + std::string(std::strerror(errno));
    chmod((d / "spool").c_str(), 0710);

    const std::string root = d.string();
    write_text(d / "cups-files.conf", "User lp\nGroup lp\nSystemGroup root\nServerRoot " + root +
                                          "\nServerBin " + root + "/bin\nRequestRoot " + root +
                                          "/spool\nCacheDir " + root + "/cache\nStateDir " + root +
                                          "/state\nTempDir " + root + "/tmp\nAccessLog " + root +
                                          "/log/access_log\nErrorLog " + root + "/log/error_log\nPageLog " +
                                          root + "/log/page_log\n");
    // Order allow,deny refuses what no rule allows, hence the Allow all. The policy's Limit names
    // no AuthType, so lpadmin can add queues without a password.
    write_text(d / "cupsd.conf", "Listen " + socket() +
                                     "\nBrowsing No\nWebInterface No\nLogLevel info\n"
                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                     "<Policy default>\n  JobPrivateAccess default\n  JobPrivateValues default\n"
                                     "  SubscriptionPrivateAccess default\n  SubscriptionPrivateValues default\n"
                                     "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");

    // -f keeps cupsd in the foreground, so the forked pid stays the daemon's own and stop() can
    // signal and reap it.
    pid_ = start_daemon({"cupsd", "-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"},
                        d / "log/cupsd.out");
    if (pid_ < 0) return "cannot fork for cupsd: " + std::string(std::strerror(errno));
    const auto deadline = Clock::now() + START_TIMEOUT;
    while (!socket_answers(socket())) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // The waitpid above has reaped the child; forgetting its pid keeps stop() from
            // signalling a process that may have taken over the number. After a timeout pid_ stays
            // set, and the destructor ends the daemon.
            pid_ = -1;
            return "cupsd ended at once (is the cups package installed?): " + read_all(d / "log/cupsd.out") +
                   log_tail();
        }
        if (Clock::now() > deadline) return "cupsd did not open its socket in time: " + log_tail();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

void CupsDaemon::stop() {
    if (pid_ < 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + STOP_TIMEOUT;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
}

std::string CupsDaemon::run_tool(const std::vector<std::string>& argv) {
    const fs::path out = dir_ / "log/tool.out";
    std::vector<std::string> args = argv;
    // The server option goes right after the tool's name: {"cupsreject", "Q"} runs as cupsreject
    // -h SOCKET Q. argv must hold at least that name.
    args.insert(args.begin() + 1, {"-h", socket()});
    const int status = run(args, out, TOOL_TIMEOUT);
    if (status == 0) return {};
    return argv[0] + " ended with status " + std::to_string(status) + ": " + read_all(out) + log_tail();
}

std::string CupsDaemon::jobs(const std::string& queue) {
    const fs::path out = dir_ / "log/lpstat.out";
    if (run({"lpstat", "-h", socket(), "-o", queue}, out, TOOL_TIMEOUT) != 0) return "lpstat failed: " + read_all(out);
    return read_all(out);
}

std::string CupsDaemon::add_raw_queue(const std::string& name) {
    const fs::path device = dir_ / "out" / ("queue" + std::to_string(devices_.size() + 1) + ".prn");
    // CUPS 2.4 warns that raw queues are deprecated but still makes them.
    std::string error = run_tool({"lpadmin", "-p", name, "-E", "-v", "tofile:" + device.string(), "-m", "raw"});
    if (error.empty()) devices_[name] = device;
    return error;
}

std::string CupsDaemon::received(const std::string& queue, size_t size, int timeout_ms) const {
    const auto it = devices_.find(queue);
    if (it == devices_.end()) return {};
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    // The file holds the bytes of all jobs so far, so the result can be longer than size. At the
    // deadline the shorter content is returned for the caller to compare; an unknown queue gives
    // "" without waiting.
    std::string bytes = read_all(it->second);
    while (bytes.size() < size && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        bytes = read_all(it->second);
    }
    return bytes;
}

std::string CupsDaemon::log_tail() const {
    std::string log = read_all(dir_ / "log/error_log");
    // A log of 2500 bytes comes back as "..." and its bytes 500 to 2499.
    if (log.size() > 2000) log = "..." + log.substr(log.size() - 2000);
    return "\n--- cupsd error_log:\n" + log;
}

void CupsTest::SetUp() {
    // Saved before anything can fail: gtest runs TearDown even when the assertion below leaves
    // SetUp early.
    if (const char* s = std::getenv("CUPS_SERVER")) previous_server_ = s;
    const std::string error = cups.start();
    ASSERT_EQ(error, "") << "the CUPS scheduler for this test could not run";
    use_cups_server(cups.socket());
}

// The daemon still runs here; it stops when the fixture's cups member is destroyed, after libcups
// has been pointed elsewhere.
void CupsTest::TearDown() { use_cups_server(previous_server_); }

}  // namespace quillon::test
