#include "rcf/FileWriter.h"

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "rcf/SystemCalls.h"
#include "rcf/WaitYielding.h"
#include "rcf/WriteSupport.h"
#include "rcf/YieldHook.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gw {

#ifdef Q_OS_UNIX
bool FileWriter::writeInPlace(const QString& path, const QByteArray& target, int temporary, qint64 size,
                              const FileIdentity& expected, YieldHook* yield, QString& error) {
    const QString shown = QDir::toNativeSeparators(path);
    const auto fail = [&](const QString& why) {
        error = QStringLiteral("Writing %1 failed (%2); the file was left as it was.").arg(shown, why);
        return false;
    };
    const int fd = ::open(target.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return fail(systemError(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int why = errno;
        ::close(fd);
        return fail(systemError(why));
    }
    const qint64 oldSize = qint64(st.st_size);
    // The backup is the save's journal: made under a name of its own until it
    // is whole on the disk, then named <font>.<random>.backup, which the next
    // command or open of the font finds should this save never finish, and
    // puts back (see SaveJournal.h).
    QByteArray backupName;
    const int backup = createBeside(target, ".backup-new", backupName);
    if (backup < 0) {
        const int why = errno;
        ::close(fd);
        return fail(QStringLiteral("no backup copy can be made beside it: %1").arg(systemError(why)));
    }
    const auto closeAll = [&](bool keepBackup) {
        ::close(fd);
        ::close(backup);
        if (!keepBackup) ::unlink(backupName.constData());
    };
    // Copies `count` bytes from one descriptor to another, each piece of the
    // target through the writer's own chunk write; then the length and a sync.
    QByteArray buffer(qsizetype(kChunkBytes), '\0');
    const auto copy = [&](int from, int to, qint64 count, bool throughSeam, QString& why) {
        QFile device;
        if (throughSeam) device.open(to, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
        for (qint64 at = 0; at < count; at += kChunkBytes) {
            const qint64 n = std::min(kChunkBytes, count - at);
            if (!readAllAt(from, buffer.data(), n, at)) {
                why = systemError(errno);
                return false;
            }
            errno = 0;
            const bool ok = throughSeam ? device.seek(at) && writeChunk(device, buffer.constData(), n) == n
                                        : writeAllAt(to, buffer.constData(), n, at);
            if (!ok) {
                why = errno != 0 ? systemError(errno) : device.errorString();
                return false;
            }
            if (yield) yield->yieldChecked();
        }
        if (::ftruncate(to, off_t(count)) != 0) {
            why = systemError(errno);
            return false;
        }
        return syncYielding(to, SyncTarget::File, why, yield);
    };
    QString why;
    // The backup is whole on the disk, its name too, before the file is touched.
    if (!copy(fd, backup, oldSize, false, why)) {
        closeAll(false);
        return fail(QStringLiteral("no backup copy can be made beside it: %1").arg(why));
    }
    const QByteArray journalName = backupName.left(backupName.size() - int(sizeof("-new")) + 1);
    if (::rename(backupName.constData(), journalName.constData()) != 0) {
        why = systemError(errno);
        closeAll(false);
        return fail(QStringLiteral("no backup copy can be made beside it: %1").arg(why));
    }
    backupName = journalName;
    const int dirFd = ::open(QFile::encodeName(QFileInfo(path).canonicalPath()).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool named = false;
    if (dirFd >= 0) {
        named = syncYielding(dirFd, SyncTarget::Folder, why, yield);
        ::close(dirFd);
    } else {
        runWhileYielding([&] { named = ::syncfs(backup) == 0; }, yield);
        why = systemError(errno);
    }
    if (!named) {
        closeAll(false);
        return fail(QStringLiteral("its backup copy could not be put on the disk: %1").arg(why));
    }
    if (identityOf(path) != expected) {
        closeAll(false);
        error = changedOnDisk(path);
        return false;
    }
    if (copy(temporary, fd, size, true, why)) {
        closeAll(false);
        return true;
    }
    // The file is part new, part old: its old bytes go back from the backup.
    QString restoreWhy;
    if (copy(backup, fd, oldSize, false, restoreWhy)) {
        closeAll(false);
        return fail(why);
    }
    closeAll(true);
    error = QStringLiteral("Writing %1 failed (%2), and its earlier bytes could not be put back (%3); they are kept "
                           "in %4.")
                .arg(shown, why, restoreWhy, QDir::toNativeSeparators(QFile::decodeName(backupName)));
    return false;
}
#endif

}  // namespace gw
