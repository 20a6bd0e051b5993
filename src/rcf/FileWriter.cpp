#include "rcf/FileWriter.h"
#include "rcf/SystemCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include "rcf/WaitYielding.h"
#include "rcf/WriteSupport.h"
#include "rcf/YieldHook.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
#endif

// Everything here that only POSIX has (stat's change time, fdatasync, syncing
// a folder, O_NOFOLLOW, O_NONBLOCK) sits behind #ifdef Q_OS_UNIX. The portable
// fallbacks, for a Windows build: QFileInfo's size and times for the identity,
// QFileDevice::flush() and QSaveFile's own commit for the sync (Windows has no
// folder to sync; FlushFileBuffers would be the file's), QSaveFile for an
// export's files, and QFileInfo::isFile() before a read.

namespace gw {


bool FileWriter::writeAtomically(const QString& path, const QByteArray& bytes, QString& error,
                                 const FileIdentity* expected, YieldHook* yield) {
    return writeAtomically(
        path, [&](const Write& write, QString&) { return write(bytes.constData(), bytes.size()); }, error,
        expected, yield);
}

bool FileWriter::writeAtomically(const QString& path, const Producer& produce, QString& error,
                                 const FileIdentity* expected, YieldHook* yield) {
    notice_.clear();
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    // A save only ever replaces the font it was asked to; it never creates one.
    if (!info.exists()) {
        error = QStringLiteral("The file %1 does not exist, and a save only writes into an existing font file.")
                    .arg(shown);
        return false;
    }
    if (!info.isFile()) {
        error = QStringLiteral("%1 is not a file.").arg(shown);
        return false;
    }
    // The rename would replace a read-only file whenever its folder is writable.
    // Root may write any file: one without a single write permission bit is
    // read-only for root too.
    constexpr QFileDevice::Permissions anyWrite = QFileDevice::WriteOwner | QFileDevice::WriteGroup |
                                                   QFileDevice::WriteOther;
    if (!info.isWritable() || !(info.permissions() & anyWrite)) {
        error = QStringLiteral("The file %1 is read-only.").arg(shown);
        return false;
    }

    const FileIdentity target = expected ? *expected : identityOf(path);
    // The file a link names, and the folder the rename changes: its own.
    const QString real = info.canonicalFilePath();
    const QString folder = QFileInfo(real).absolutePath();
    const QString shownFolder = QDir::toNativeSeparators(folder);
#ifdef Q_OS_UNIX
    const QByteArray realName = QFile::encodeName(real);
    struct stat st {};
    if (::stat(realName.constData(), &st) != 0) {
        error = QStringLiteral("The file %1 cannot be read: %2.").arg(shown, systemError(errno));
        return false;
    }
    QByteArray temporaryName;
    const int temporary = createBeside(realName, ".tmp", temporaryName);
    if (temporary < 0) {
        // The file may be writable; it is the folder that takes no new file.
        error = QStringLiteral("%1 cannot be saved: its folder %2 does not take a new file (%3). The file was left "
                               "as it was.")
                    .arg(shown, shownFolder, systemError(errno));
        return false;
    }
    const auto dropTemporary = [&] {
        ::close(temporary);
        ::unlink(temporaryName.constData());
    };
    // A file with other hard links, or whose owner, group, mode or attributes a
    // new file cannot take, is written into in place: a rename would split the
    // links or widen who may read and write it.
    const QStringList lost = carryAttributes(temporary, realName, st);
    const bool inPlace = st.st_nlink > 1 || !lost.isEmpty();

    QFile file;
    file.open(temporary, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle);
#else
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = QStringLiteral("%1 cannot be saved: its folder %2 does not take a new file (%3). The file was left "
                               "as it was.")
                    .arg(shown, shownFolder, file.errorString());
        return false;
    }
    const auto dropTemporary = [&] { file.cancelWriting(); };
#endif
    QString failure;  // why the temporary file is not whole on the disk
    qint64 unsynced = 0, written = 0;
    const auto sync = [&] {
        QString why;
        if (!file.flush() || file.error() != QFileDevice::NoError) {
            failure = file.errorString();
        } else if (!syncYielding(file.handle(), SyncTarget::File, why, yield)) {
            failure = QStringLiteral("the data could not be put on the disk: %1").arg(why);
        }
        unsynced = 0;
        return failure.isEmpty();
    };
    const Write write = [&](const char* data, qint64 size) {
        while (failure.isEmpty() && size > 0) {
            const qint64 chunk = std::min(size, kChunkBytes);
            errno = 0;
            if (writeChunk(file, data, chunk) != chunk) {
                // An unbuffered QFile says "Unknown error" where the system said why.
                failure = errno != 0 ? qt_error_string(errno) : file.errorString();
                break;
            }
            data += chunk;
            size -= chunk;
            written += chunk;
            unsynced += chunk;
            if (unsynced >= kSyncEveryBytes) sync();
        }
        return failure.isEmpty();
    };
    QString produceError;
    const bool produced = produce(write, produceError);
    // Whatever the writes said, the file must hold every byte on the disk
    // before it may take the target's place: one more checked flush and sync.
    if (produced && failure.isEmpty()) sync();
    if (!produced || !failure.isEmpty()) {
        error = !failure.isEmpty()
                    ? QStringLiteral("Writing %1 failed (%2); the file was left as it was.").arg(shown, failure)
                    : produceError;
        dropTemporary();
        return false;
    }
    // The rename would create a file deleted meanwhile, or put these bytes over
    // one that was put in its place; either way the caller's bytes are stale.
    // (What remains is the moment between this check and the rename.)
    const auto changedMeanwhile = [&] {
        if (identityOf(path) == target) return false;
        error = changedOnDisk(path);
        return true;
    };
    if (changedMeanwhile()) {
        dropTemporary();
        return false;
    }
#ifdef Q_OS_UNIX
    if (inPlace) {
        const bool saved = writeInPlace(path, realName, temporary, written, target, yield, error);
        dropTemporary();
        return saved;
    }
    file.close();
    QString why;
    if (!commit(temporaryName, realName, why)) {
        error = QStringLiteral("Saving %1 failed (%2); the file was left as it was.").arg(shown, why);
        dropTemporary();
        return false;
    }
    // The rename lives in the folder: until the folder is on the disk too, a
    // crash may bring the old file back, or none. A folder the user may write
    // but not read cannot be opened to sync it: the whole file system is
    // synced through the new file instead.
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int openFailure = errno;
    if (dirFd >= 0) {
        const bool folderSynced = syncYielding(dirFd, SyncTarget::Folder, why, yield);
        ::close(dirFd);
        ::close(temporary);
        if (!folderSynced) {
            error = QStringLiteral("%1 was written, but its folder could not be put on the disk (%2); a crash now "
                                   "could lose the new file. Save again.")
                        .arg(shown, why);
            return false;
        }
        return true;
    }
    bool whole = false;
    runWhileYielding([&] { whole = ::syncfs(temporary) == 0; }, yield);
    ::close(temporary);
    if (!whole)
        notice_ = QStringLiteral("%1 was saved, but its folder %2 could not be put on the disk (%3): a crash in the "
                                 "next moments could bring the old file back.")
                      .arg(shown, shownFolder, systemError(openFailure));
    return true;
#else
    if (!file.commit()) {
        error = QStringLiteral("Saving %1 failed (%2); the file was left as it was.").arg(shown, file.errorString());
        return false;
    }
    return true;
#endif
}

qint64 FileWriter::writeChunk(QIODevice& device, const char* data, qint64 size) {
    return device.write(data, size);
}

bool FileWriter::syncToDisk(int handle, SyncTarget what, QString& why) {
#ifdef Q_OS_UNIX
    int result;
    do {
#ifdef Q_OS_LINUX
        result = what == SyncTarget::File ? ::fdatasync(handle) : ::fsync(handle);
#else
        Q_UNUSED(what);
        result = ::fsync(handle);
#endif
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        why = systemError(errno);
        return false;
    }
    return true;
#else
    Q_UNUSED(handle);
    Q_UNUSED(what);
    Q_UNUSED(why);
    return true;  // QSaveFile::commit() flushes the file to the system before the rename
#endif
}

bool FileWriter::commit(const QByteArray& temporary, const QByteArray& target, QString& why) {
#ifdef Q_OS_UNIX
    if (::rename(temporary.constData(), target.constData()) == 0) return true;
    why = systemError(errno);
#else
    Q_UNUSED(temporary);
    Q_UNUSED(target);
    Q_UNUSED(why);
#endif
    return false;
}

QString FileWriter::changedOnDisk(const QString& path) {
    return QStringLiteral("Saving %1 failed: it was deleted or changed on disk since it was read, and was not "
                          "written over.")
        .arg(QDir::toNativeSeparators(path));
}

FileIdentity FileWriter::identityOf(const QString& path) { return FileIdentity::of(path); }

bool FileWriter::syncYielding(int handle, SyncTarget what, QString& why, YieldHook* yield) {
    // A sync waits for the disk, 30 ms and more on a busy one: the window keeps
    // running its events meanwhile. The descriptor stays untouched here until
    // the worker is done with it, and the worker's result is the sync's.
    bool synced = false;
    runWhileYielding([&] { synced = syncToDisk(handle, what, why); }, yield);
    return synced;
}

bool FileWriter::writeExportFile(const QString& path, const QByteArray& bytes, QString& error) {
    return writeReplacingFile(path, bytes, error);
}

}  // namespace gw
