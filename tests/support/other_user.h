// A second user for the tests that need one (a link another user planted, a file of
// theirs): a uid no account on this machine has, which the kernel is content with, and a
// child process that runs as it. Only root can take another uid.
#pragma once

#include <sys/types.h>

#include <functional>

namespace quillon::test {

// A uid and gid that no account and no group of this machine has, the first from `from`.
uid_t unused_uid(uid_t from = 54321);

// Runs the work in a child process as that user (its own group, no others); true when it
// got the uid and the work returned true.
bool as_other_user(uid_t uid, const std::function<bool()>& work);

}  // namespace quillon::test
