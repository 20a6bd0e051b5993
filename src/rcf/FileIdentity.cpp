/*
 * Fills FileIdentity from stat or fstat on POSIX, and from QFileInfo elsewhere. On the QFileInfo
 * path, device, inode, nanoseconds and links stay 0. Any failure gives the default identity, with
 * exists false.
 */
#include "rcf/FileIdentity.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

}  // namespace

FileIdentity FileIdentity::of(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    // A stat failing for any reason (missing file, no permission) reads as not existing.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return identityFrom(st);
#else
    FileIdentity id;
    const QFileInfo info(path);
    if (!info.exists()) return id;
    id.exists = true;
    id.size = info.size();
    // The Seconds fields hold milliseconds on this path.
    id.modifiedSeconds = info.lastModified().toMSecsSinceEpoch();
    id.changedSeconds = info.metadataChangeTime().toMSecsSinceEpoch();
    return id;
#endif
}

FileIdentity FileIdentity::ofOpen(int handle) {
#ifdef Q_OS_UNIX
    struct stat st {};
    // A negative handle is refused before fstat.
    if (handle < 0 || ::fstat(handle, &st) != 0) return {};
    return identityFrom(st);
#else
    Q_UNUSED(handle);
    // With exists false, this never equals an existing file's identity.
    return {};
#endif
}
}  // namespace gw
