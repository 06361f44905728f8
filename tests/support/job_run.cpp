#include "support/job_run.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace quillon::test {

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

JobRun run_in(const std::filesystem::path& dir, const std::string& command) {
    const std::filesystem::path script = dir / ".command.sh";
    std::ofstream(script) << command << "\n";
    const std::string err = (dir / ".stderr.txt").string();
    const std::string cmd = "cd '" + dir.string() + "' && PATH='" +
                            std::filesystem::path(QUILLON_BINARY).parent_path().string() +
                            "':\"$PATH\" bash .command.sh 2>'" + err + "'";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int st = pclose(p);
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out, file_text(err)};
}

}  // namespace quillon::test
