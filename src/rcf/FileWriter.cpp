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

#endif

#ifdef Q_OS_UNIX
QByteArray randomSuffix() { return QByteArray::number(QRandomGenerator::global()->generate(), 36); }

// A new file beside `target` (O_EXCL: made here and nowhere else, never
// through a link), readable and writable by its maker alone until the
// target's mode is put on it.
int createBeside(const QByteArray& target, const char* ending, QByteArray& name) {
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        name = target + '.' + randomSuffix() + ending;
        do fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

// Every extended attribute name of a file (ACLs included), or false when they
// cannot be listed. A file system without attributes has none.
bool attributeNames(const std::function<ssize_t(char*, size_t)>& list, std::vector<std::string>& names) {
    names.clear();
    for (int attempt = 0; attempt < 5; ++attempt) {
        const ssize_t size = list(nullptr, 0);
        if (size < 0) return errno == ENOTSUP;
        std::string buffer(size_t(size), '\0');
        const ssize_t got = list(buffer.data(), buffer.size());
        if (got < 0 && errno == ERANGE) continue;  // one was added meanwhile
        if (got < 0) return false;
        for (size_t at = 0; at < size_t(got);) {
            const std::string name(buffer.c_str() + at);
            if (!name.empty()) names.push_back(name);
            at += name.size() + 1;
        }
        return true;
    }
    return false;
}

// Gives the new file `fd` what the target `st` at `target` carries besides its
// bytes: owner, group, mode and every extended attribute, and no attribute the
// target lacks (a folder's default ACL). Returns what could not be carried
// over, empty when everything was.
QStringList carryAttributes(int fd, const QByteArray& target, const struct stat& st) {
    QStringList lost;
    if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
        // Another user's file: its owner cannot be given away, but perhaps its group.
        lost << QStringLiteral("its owner");
        if (::fchown(fd, uid_t(-1), st.st_gid) != 0) lost << QStringLiteral("its group");
    }
    (void)::fchmod(fd, st.st_mode & 07777);  // checked below, with the ACL that sets the group bits

    std::vector<std::string> wanted, present;
    if (!attributeNames([&](char* b, size_t n) { return ::listxattr(target.constData(), b, n); }, wanted)) {
        lost << QStringLiteral("its extended attributes (%1)").arg(systemError(errno));
    } else {
        for (const std::string& name : wanted) {
            std::string value;
            ssize_t size = ::getxattr(target.constData(), name.c_str(), nullptr, 0);
            if (size >= 0) {
                value.resize(size_t(size));
                size = ::getxattr(target.constData(), name.c_str(), value.data(), value.size());
            }
            if (size < 0 || ::fsetxattr(fd, name.c_str(), value.data(), size_t(size), 0) != 0)
                lost << QStringLiteral("its attribute %1 (%2)").arg(QString::fromStdString(name), systemError(errno));
        }
        if (attributeNames([&](char* b, size_t n) { return ::flistxattr(fd, b, n); }, present)) {
            for (const std::string& name : present)
                if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
                    ::fremovexattr(fd, name.c_str()) != 0)
                    lost << QStringLiteral("its attributes (%1 cannot be left out)").arg(QString::fromStdString(name));
        }
    }
    struct stat now {};
    if (::fstat(fd, &now) != 0 || (now.st_mode & 07777) != (st.st_mode & 07777))
        lost << QStringLiteral("its mode");
    return lost;
}

// Writes all of `size` bytes at `offset`, retrying short writes.
bool writeAllAt(int fd, const char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

// Reads exactly `size` bytes at `offset`.
bool readAllAt(int fd, char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;  // shorter than it was
            return false;
        }
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}
#endif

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
        error = QStringLiteral("Saving %1 failed: the file was deleted or changed on disk while it was being "
                               "saved, and was not written over.")
                    .arg(shown);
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
    QByteArray backupName;
    const int backup = createBeside(target, ".backup", backupName);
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
        error = QStringLiteral("Saving %1 failed: the file was deleted or changed on disk while it was being "
                               "saved, and was not written over.")
                    .arg(shown);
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
    int failed = writeAllTo(fd, bytes.constData(), bytes.size());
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

namespace gw {

int openRegularFile(const QString& path, QString& error) {
    const QString shown = QDir::toNativeSeparators(path);
#ifdef Q_OS_UNIX
    // O_NONBLOCK: opening a FIFO for reading would wait for a writer forever.
    int fd;
    do fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = QStringLiteral("The file %1 cannot be opened: %2.").arg(shown, systemError(errno));
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = QStringLiteral("The file %1 cannot be opened: %2.").arg(shown, systemError(errno));
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        const QString what = S_ISDIR(st.st_mode)    ? QStringLiteral("a folder")
                             : S_ISFIFO(st.st_mode) ? QStringLiteral("a FIFO")
                             : S_ISCHR(st.st_mode)  ? QStringLiteral("a character device")
                             : S_ISBLK(st.st_mode)  ? QStringLiteral("a block device")
                             : S_ISSOCK(st.st_mode) ? QStringLiteral("a socket")
                                                    : QStringLiteral("not a regular file");
        error = QStringLiteral("%1 is %2, not a font file.").arg(shown, what);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
#elif defined(Q_OS_WIN)
    // Windows has no FIFOs among file names; a device name is no file.
    if (!QFileInfo(path).isFile()) {
        error = QStringLiteral("%1 is not a regular file, not a font file.").arg(shown);
        return -1;
    }
    const int fd = ::_wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_RDONLY | _O_BINARY);
    if (fd < 0) error = QStringLiteral("The file %1 cannot be opened: %2.").arg(shown, qt_error_string(errno));
    return fd;
#else
    error = QStringLiteral("%1 cannot be opened on this system.").arg(shown);
    return -1;
#endif
}

}  // namespace gw
