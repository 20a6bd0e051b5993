#include "rcf/FileWriter.h"

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gw {

namespace {

// The file at a path, as the save finds it. Identity tells it apart from
// another file put there in its place, or from itself rewritten: a different
// file, size or modification time.
struct FileIdentity {
    bool exists = false;
    qint64 size = -1;
    qint64 device = 0, inode = 0;
    qint64 modifiedSeconds = 0, modifiedNanoseconds = 0;
#ifdef Q_OS_UNIX
    uid_t owner = 0;  // not part of the identity: what the new file is given
    gid_t group = 0;
    mode_t mode = 0;
#endif

    bool operator==(const FileIdentity& o) const {
        return exists == o.exists && size == o.size && device == o.device && inode == o.inode &&
               modifiedSeconds == o.modifiedSeconds && modifiedNanoseconds == o.modifiedNanoseconds;
    }
    bool operator!=(const FileIdentity& o) const { return !(*this == o); }
};

// Follows a symbolic link to the file it names, as the save does.
FileIdentity identityOf(const QString& path) {
    FileIdentity id;
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return id;
    id.exists = true;
    id.size = qint64(st.st_size);
    id.device = qint64(st.st_dev);
    id.inode = qint64(st.st_ino);
    id.modifiedSeconds = qint64(st.st_mtim.tv_sec);
    id.modifiedNanoseconds = qint64(st.st_mtim.tv_nsec);
    id.owner = st.st_uid;
    id.group = st.st_gid;
    id.mode = st.st_mode & 07777;
#else
    const QFileInfo info(path);
    if (!info.exists()) return id;
    id.exists = true;
    id.size = info.size();
    id.modifiedSeconds = info.lastModified().toMSecsSinceEpoch();
#endif
    return id;
}

// The rename puts a new file in the target's place; it gets the target's owner,
// group and mode, as writing into the target itself would have kept them. (Qt
// copies the mode as the running user's access, so root would otherwise make
// the file its own and owner-writable.) A user who may not give the file to its
// group keeps Qt's choice.
void keepOwnerAndMode(QSaveFile& file, const FileIdentity& target) {
#ifdef Q_OS_UNIX
    const int fd = file.handle();
    if (fd < 0) return;
    if (::fchown(fd, target.owner, target.group) != 0) {
        // not allowed: the file stays the running user's, in their group
    }
    if (::fchmod(fd, target.mode) != 0) {
        // cannot happen for the owner of the file; Qt's mode stays
    }
#else
    Q_UNUSED(file);
    Q_UNUSED(target);
#endif
}

// Puts what was written so far on the disk. QSaveFile does this for the whole
// file before the rename, while the window waits; done every few megabytes as
// the bytes come, it leaves that last flush short (about 70 ms for 50 MB
// here otherwise).
void syncWritten(QSaveFile& file) {
#ifdef Q_OS_UNIX
    if (!file.flush() || file.handle() < 0) return;  // a failed write shows at the commit
#ifdef Q_OS_LINUX
    ::fdatasync(file.handle());
#else
    ::fsync(file.handle());
#endif
#else
    Q_UNUSED(file);
#endif
}

}  // namespace

bool FileWriter::writeAtomically(const QString& path, const QByteArray& bytes, QString& error) {
    return writeAtomically(
        path, [&](const Write& write, QString&) { return write(bytes.constData(), bytes.size()); }, error);
}

bool FileWriter::writeAtomically(const QString& path, const Producer& produce, QString& error) {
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

    const FileIdentity target = identityOf(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("The file %1 cannot be written: %2.").arg(shown, file.errorString());
        return false;
    }
    keepOwnerAndMode(file, target);
    bool writeFailed = false;
    qint64 unsynced = 0;
    const Write write = [&](const char* data, qint64 size) {
        while (!writeFailed && size > 0) {
            const qint64 chunk = std::min(size, kChunkBytes);
            if (writeChunk(file, data, chunk) != chunk) {
                writeFailed = true;
                break;
            }
            data += chunk;
            size -= chunk;
            unsynced += chunk;
            if (unsynced >= kSyncEveryBytes) {
                syncWritten(file);
                unsynced = 0;
            }
        }
        return !writeFailed;
    };
    QString produceError;
    if (!produce(write, produceError) || writeFailed) {
        error = writeFailed ? QStringLiteral("Writing %1 failed (%2); the file was left as it was.")
                                  .arg(shown, file.errorString())
                            : produceError;
        file.cancelWriting();
        return false;
    }
    // The rename would create a file deleted meanwhile, or put these bytes over
    // one that was put in its place; either way the caller's bytes are stale.
    // (What remains is the moment between this check and the rename.)
    if (identityOf(path) != target) {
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
    return true;
}

qint64 FileWriter::writeChunk(QIODevice& device, const char* data, qint64 size) {
    return device.write(data, size);
}

bool FileWriter::commit(QSaveFile& file) { return file.commit(); }

}  // namespace gw
