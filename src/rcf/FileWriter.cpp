#include "rcf/FileWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include "rcf/WaitYielding.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Everything here that only POSIX has (stat's change time, fdatasync, syncing
// a folder, O_NOFOLLOW, O_NONBLOCK) sits behind #ifdef Q_OS_UNIX. The portable
// fallbacks, for a Windows build: QFileInfo's size and times for the identity,
// QFileDevice::flush() and QSaveFile's own commit for the sync (Windows has no
// folder to sync; FlushFileBuffers would be the file's), QSaveFile for an
// export's files, and QFileInfo::isFile() before a read.

namespace gw {

namespace {

#ifdef Q_OS_UNIX
FileIdentity identityFrom(const struct stat& st) {
    FileIdentity id;
    id.exists = true;
    id.size = qint64(st.st_size);
    id.device = qint64(st.st_dev);
    id.inode = qint64(st.st_ino);
    id.modifiedSeconds = qint64(st.st_mtim.tv_sec);
    id.modifiedNanoseconds = qint64(st.st_mtim.tv_nsec);
    id.changedSeconds = qint64(st.st_ctim.tv_sec);
    id.changedNanoseconds = qint64(st.st_ctim.tv_nsec);
    id.links = qint64(st.st_nlink);
    return id;
}

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }
#endif

// The rename puts a new file in the target's place; it gets the target's owner,
// group and mode, as writing into the target itself would have kept them. (Qt
// copies the mode as the running user's access, so root would otherwise make
// the file its own and owner-writable.) A user who may not give the file to its
// group keeps Qt's choice.
void keepOwnerAndMode(QSaveFile& file, const QString& target) {
#ifdef Q_OS_UNIX
    struct stat st {};
    const int fd = file.handle();
    if (fd < 0 || ::stat(QFile::encodeName(target).constData(), &st) != 0) return;
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
        // not allowed: the file stays the running user's, in their group
    }
    if (::fchmod(fd, st.st_mode & 07777) != 0) {
        // cannot happen for the owner of the file; Qt's mode stays
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(target);
#endif
}

}  // namespace

FileIdentity FileIdentity::of(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return identityFrom(st);
#else
    FileIdentity id;
    const QFileInfo info(path);
    if (!info.exists()) return id;
    id.exists = true;
    id.size = info.size();
    id.modifiedSeconds = info.lastModified().toMSecsSinceEpoch();
    id.changedSeconds = info.metadataChangeTime().toMSecsSinceEpoch();
    return id;
#endif
}

FileIdentity FileIdentity::ofOpen(int handle) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (handle < 0 || ::fstat(handle, &st) != 0) return {};
    return identityFrom(st);
#else
    Q_UNUSED(handle);
    return {};
#endif
}

bool FileWriter::writeAtomically(const QString& path, const QByteArray& bytes, QString& error,
                                 const FileIdentity* expected, YieldHook* yield) {
    return writeAtomically(
        path, [&](const Write& write, QString&) { return write(bytes.constData(), bytes.size()); }, error,
        expected, yield);
}

bool FileWriter::writeAtomically(const QString& path, const Producer& produce, QString& error,
                                 const FileIdentity* expected, YieldHook* yield) {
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

    const FileIdentity target = expected ? *expected : FileIdentity::of(path);
    // The folder the rename changes: the one of the file a link names.
    const QString folder = QFileInfo(info.canonicalFilePath()).absolutePath();
    QSaveFile file(path);
    // Unbuffered: every write reaches the file system at once, so a full disk
    // or a size limit fails the write that meets it, not a flush inside commit().
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = QStringLiteral("The file %1 cannot be written: %2.").arg(shown, file.errorString());
        return false;
    }
    keepOwnerAndMode(file, path);
    QString failure;  // why the temporary file is not whole on the disk
    qint64 unsynced = 0;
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
        file.cancelWriting();
        return false;
    }
    // The rename would create a file deleted meanwhile, or put these bytes over
    // one that was put in its place; either way the caller's bytes are stale.
    // (What remains is the moment between this check and the rename.)
    if (FileIdentity::of(path) != target) {
        error = QStringLiteral("Saving %1 failed: the file was deleted or changed on disk while it was being "
                               "saved, and was not written over.")
                    .arg(shown);
        file.cancelWriting();
        return false;
    }
    if (!commit(file)) {
        error = QStringLiteral("Saving %1 failed (%2); the file was left as it was.").arg(shown, file.errorString());
        return false;
    }
    // The rename lives in the folder: until the folder is on the disk too, a
    // crash may bring the old file back, or none.
#ifdef Q_OS_UNIX
    const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    QString why;
    const bool folderSynced = dirFd >= 0 ? syncYielding(dirFd, SyncTarget::Folder, why, yield) : false;
    if (dirFd < 0) why = systemError(errno);
    if (dirFd >= 0) ::close(dirFd);
    if (!folderSynced) {
        error = QStringLiteral("%1 was written, but its folder could not be put on the disk (%2); a crash now "
                               "could lose the new file. Save again.")
                    .arg(shown, why);
        return false;
    }
#else
    Q_UNUSED(folder);
#endif
    return true;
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

bool FileWriter::commit(QSaveFile& file) { return file.commit(); }

bool FileWriter::syncYielding(int handle, SyncTarget what, QString& why, YieldHook* yield) {
    // A sync waits for the disk, 30 ms and more on a busy one: the window keeps
    // running its events meanwhile. The descriptor stays untouched here until
    // the worker is done with it, and the worker's result is the sync's.
    bool synced = false;
    runWhileYielding([&] { synced = syncToDisk(handle, what, why); }, yield);
    return synced;
}

bool FileWriter::writeExportFile(const QString& path, const QByteArray& bytes, QString& error) {
    const QString shown = QDir::toNativeSeparators(path);
#ifdef Q_OS_UNIX
    // A new name beside the file, made here and nowhere else (O_EXCL), never
    // through a link (O_NOFOLLOW); the mode is the usual one the umask leaves.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = QFile::encodeName(path) + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) +
                    ".tmp";
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = QStringLiteral("%1 cannot be written: %2.").arg(shown, systemError(errno));
        return false;
    }
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    int failed = 0;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed = n < 0 ? errno : ENOSPC;
            break;
        }
        data += n;
        left -= n;
    }
    if (::close(fd) != 0 && !failed) failed = errno;
    if (!failed && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) failed = errno;
    if (failed) {
        ::unlink(temporary.constData());
        error = QStringLiteral("%1 cannot be written: %2.").arg(shown, systemError(failed));
        return false;
    }
    return true;
#else
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size() ||
        !file.flush() || file.error() != QFileDevice::NoError) {
        error = QStringLiteral("%1 cannot be written: %2.").arg(shown, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        error = QStringLiteral("%1 cannot be written: %2.").arg(shown, file.errorString());
        return false;
    }
    return true;
#endif
}

bool readBoundedFile(const QString& path, qint64 maxBytes, const QString& what, QByteArray& bytes,
                     QString& error) {
    const QString shown = QDir::toNativeSeparators(path);
    bytes.clear();
    const auto tooLarge = [&] {
        error = QStringLiteral("%1 is larger than the %2 bytes %3 may hold; it was not read.")
                    .arg(shown)
                    .arg(maxBytes)
                    .arg(what);
        return false;
    };
#ifdef Q_OS_UNIX
    // O_NONBLOCK: opening a FIFO for reading would wait for a writer forever.
    int fd;
    do fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = QStringLiteral("%1 cannot be read: %2.").arg(shown, systemError(errno));
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = QStringLiteral("%1 is not a regular file; it should be %2.").arg(shown, what);
        return false;
    }
    if (qint64(st.st_size) > maxBytes) {
        ::close(fd);
        return tooLarge();
    }
    // A file that grows while it is read still stops one byte past the cap.
    bytes.resize(qsizetype(std::min<qint64>(qint64(st.st_size), maxBytes) + 1));
    qint64 got = 0;
    int failed = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failed = errno;
            break;
        }
        if (n == 0) break;
        got += n;
        if (got == bytes.size() && got <= maxBytes) bytes.resize(qsizetype(std::min(got * 2, maxBytes + 1)));
    }
    ::close(fd);
    if (failed) {
        bytes.clear();
        error = QStringLiteral("%1 cannot be read: %2.").arg(shown, systemError(failed));
        return false;
    }
    if (got > maxBytes) {
        bytes.clear();
        return tooLarge();
    }
    bytes.resize(qsizetype(got));
    return true;
#else
    const QFileInfo info(path);
    if (!info.isFile()) {
        error = QStringLiteral("%1 is not a regular file; it should be %2.").arg(shown, what);
        return false;
    }
    if (info.size() > maxBytes) return tooLarge();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 cannot be read: %2.").arg(shown, file.errorString());
        return false;
    }
    bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("%1 cannot be read: %2.").arg(shown, file.errorString());
        return false;
    }
    if (bytes.size() > maxBytes) return tooLarge();
    return true;
#endif
}

}  // namespace gw
