#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace Kestrune::Testing {

// Runs `check` in a child process that has no rights of the file owner: as root the child becomes the
// unprivileged "nobody", otherwise it keeps the user (whose file modes the test set). The result is the
// child's exit status, or -1 when it did not exit normally.
inline int RunAsOtherUser(const std::function<int()>& check) {
    pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(125);
        }
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace Kestrune::Testing
