#pragma once

// A built program run as its own process, with how long it took and the most
// memory it held (the kernel's count, from wait4): what the tests of bounds
// on inputs check. A run that outlives `timeoutSeconds` is killed.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <QFile>
#include <QStringList>
#include <QTemporaryFile>

extern char** environ;

namespace gw::testsupport {

struct ProcessRun {
    int code = -1;        // the exit code, or -1 when killed
    bool timedOut = false;
    double seconds = 0;
    long maxResidentKb = 0;
    QString err;
};

inline ProcessRun runProcess(const QString& program, const QStringList& args, int timeoutSeconds = 20) {
    ProcessRun run;
    QTemporaryFile errFile;
    if (!errFile.open()) return run;
    std::vector<QByteArray> encoded{QFile::encodeName(program)};
    for (const QString& a : args) encoded.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : encoded) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errFile.handle(), 2);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(timeoutSeconds)) {
            run.timedOut = true;
            ::kill(pid, SIGKILL);
            ::wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.maxResidentKb = usage.ru_maxrss;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    QFile errRead(errFile.fileName());
    if (errRead.open(QIODevice::ReadOnly)) run.err = QString::fromLocal8Bit(errRead.readAll());
    return run;
}

}  // namespace gw::testsupport
