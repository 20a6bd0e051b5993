#include "rcf/FontLock.h"

#include <chrono>
#include <mutex>
#include <set>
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
    return QStringLiteral("Another program is reading or writing %1 (it holds a lock on the file); it was left as it "
                          "is. Try again when that program has finished.")
        .arg(QDir::toNativeSeparators(path));
}

namespace {

// The fonts this process holds for writing, by device and inode.
std::mutex heldMutex;
std::set<std::pair<qint64, qint64>> heldFonts;

void waitABit(YieldHook* yield) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    while (std::chrono::steady_clock::now() < until) {
        if (yield) yield->yieldChecked();
        std::this_thread::sleep_for(std::chrono::milliseconds(yield ? 2 : 20));
    }
}

}  // namespace

bool FontWriteLock::heldHere(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return false;
    const std::lock_guard<std::mutex> guard(heldMutex);
    return heldFonts.count({qint64(st.st_dev), qint64(st.st_ino)}) > 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

bool lockForReading(int fd, const QString& path, QString& error, YieldHook* yield, int waitMilliseconds) {
#ifdef Q_OS_UNIX
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        if (::flock(fd, LOCK_SH | LOCK_NB) == 0) return true;
        const int why = errno;
        if (why == ENOLCK || why == EOPNOTSUPP) return true;  // a file system without locks
        if (why != EWOULDBLOCK && why != EINTR) {
            error = QStringLiteral("%1 cannot be locked for reading: %2.")
                        .arg(QDir::toNativeSeparators(path), qt_error_string(why));
            return false;
        }
        struct stat st {};
        if (::fstat(fd, &st) == 0) {
            const std::lock_guard<std::mutex> guard(heldMutex);
            if (heldFonts.count({qint64(st.st_dev), qint64(st.st_ino)})) return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            error = QStringLiteral("Another program is writing %1; it was not read. Try again when that program has "
                                   "finished.")
                        .arg(QDir::toNativeSeparators(path));
            return false;
        }
        waitABit(yield);
    }
#else
    Q_UNUSED(fd);
    Q_UNUSED(path);
    Q_UNUSED(error);
    Q_UNUSED(yield);
    Q_UNUSED(waitMilliseconds);
    return true;
#endif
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
                device_ = qint64(held.st_dev);
                inode_ = qint64(held.st_ino);
                const std::lock_guard<std::mutex> guard(heldMutex);
                heldFonts.insert({device_, inode_});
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
        waitABit(yield);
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
    if (fd_ >= 0) {
        {
            const std::lock_guard<std::mutex> guard(heldMutex);
            heldFonts.erase({device_, inode_});
        }
        ::close(fd_);  // closing the last descriptor drops the lock
    }
#endif
    fd_ = -1;
}

}  // namespace gw
