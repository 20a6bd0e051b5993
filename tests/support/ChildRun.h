#pragma once

// Runs a test's body in a forked child: for a process-wide setting (a file
// size limit) or for a body that may hang or be killed. The child returns what
// went wrong, empty when it passed; a child killed by a signal says which.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

namespace gw::testsupport {

struct ChildOutcome {
    bool passed = false;
    std::string text;
};

inline ChildOutcome runInChildProcess(const std::function<std::string()>& body, unsigned timeoutSeconds = 60) {
    int fds[2];
    if (::pipe(fds) != 0) return {false, "pipe failed"};
    const pid_t pid = ::fork();
    if (pid < 0) return {false, "fork failed"};
    if (pid == 0) {
        ::close(fds[0]);
        ::alarm(timeoutSeconds);  // a body that hangs dies of SIGALRM
        const std::string failure = body();
        if (!failure.empty() && ::write(fds[1], failure.data(), failure.size()) < 0) ::_exit(3);
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(fds[1]);
    std::string text;
    char buffer[512];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) break;
        text.append(buffer, size_t(got));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) return {false, "the child died of signal " + std::to_string(WTERMSIG(status)) + " " + text};
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, text};
}

}  // namespace gw::testsupport
