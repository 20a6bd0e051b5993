#include "rcf/FontLock.h"

#include <chrono>
#include <thread>

#include <QDir>
#include <QFile>

#include "rcf/FileWriter.h"
#include "rcf/YieldHook.h"

#ifdef Q_OS_UNIX
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// POSIX only: flock. A Windows build would open the font with no share mode
// for writing (LockFileEx on its handle) and keep the rest as it is.

namespace gw {

QString FontWriteLock::busyMessage(const QString& path) {
    return QStringLiteral("Another program is writing %1 (another rcftool or Glyphwright); it was left as it is. "
                          "Try again when that program has finished.")
        .arg(QDir::toNativeSeparators(path));
}

bool FontWriteLock::acquire(const QString& path, QString& error, YieldHook* yield, int waitMilliseconds) {
    release();
#ifdef Q_OS_UNIX
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        const int fd = openRegularFile(path, error);
        if (fd < 0) return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Locked; but a writer that held it before may have renamed a new
            // file over this one: then this lock guards nothing.
            struct stat held {}, named {};
            if (::fstat(fd, &held) == 0 && ::stat(QFile::encodeName(path).constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
                fd_ = fd;
                return true;
            }
            ::close(fd);
            continue;  // the file the path names now: lock that one
        }
        const int why = errno;
        ::close(fd);
        if (why != EWOULDBLOCK && why != EINTR) {
            // A file system without locks (some network mounts): nothing to wait for.
            if (why == ENOLCK || why == EOPNOTSUPP) return true;
            error = QStringLiteral("%1 cannot be locked for writing: %2.")
                        .arg(QDir::toNativeSeparators(path), qt_error_string(why));
            return false;
        }
        if (Clock::now() >= deadline) {
            error = busyMessage(path);
            return false;
        }
        const auto until = Clock::now() + std::chrono::milliseconds(20);
        while (Clock::now() < until) {
            if (yield) yield->yieldChecked();
            std::this_thread::sleep_for(std::chrono::milliseconds(yield ? 2 : 20));
        }
    }
#else
    Q_UNUSED(path);
    Q_UNUSED(error);
    Q_UNUSED(yield);
    Q_UNUSED(waitMilliseconds);
    return true;
#endif
}

void FontWriteLock::release() {
#ifdef Q_OS_UNIX
    if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
#endif
    fd_ = -1;
}

}  // namespace gw
