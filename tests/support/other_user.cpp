/*
 * Finds an id free as both user and group, and runs work under it in a forked child, whose exit
 * status is all that comes back: changes the work makes in memory stay in the child.
 */
#include "support/other_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quillon::test {

uid_t unused_uid(uid_t from) {
    for (uid_t uid = from;; ++uid)
        if (getpwuid(uid) == nullptr && getgrgid(uid) == nullptr) return uid;
}

bool as_other_user(uid_t uid, const std::function<bool()>& work) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // Groups go first, since they can no longer be changed once the uid is given up. _exit
        // keeps the child from running the parent's exit handlers or flushing its copied buffers.
        const bool became = setgroups(0, nullptr) == 0 && setresgid(uid, uid, uid) == 0 && setresuid(uid, uid, uid) == 0;
        _exit(became && work() ? 0 : 1);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace quillon::test
