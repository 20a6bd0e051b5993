/*
 * Wraps one open folder descriptor so that every lookup, creation, rename and removal names an
 * entry inside that very folder through an *at call on fd_, instead of walking a path again. A
 * handle is opened by path (openPath) or, without following links, as a child of another handle
 * (openChild). Each failing call returns false and, where it takes `why`, fills it from errno.
 * Moves hand the descriptor over and leave the source closed.
 */
#include "rcf/FolderHandle.h"
#include "rcf/SystemCalls.h"

#include <cerrno>
#include <cstring>

#include <QFile>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace gw {

namespace {


#ifdef Q_OS_UNIX
// Callers stat with AT_SYMLINK_NOFOLLOW, so a link is reported as Link rather than as what it
// names; devices, sockets and pipes fall to Other.
FolderHandle::Kind kindFrom(mode_t mode) {
    if (S_ISREG(mode)) return FolderHandle::Kind::File;
    if (S_ISDIR(mode)) return FolderHandle::Kind::Folder;
    if (S_ISLNK(mode)) return FolderHandle::Kind::Link;
    return FolderHandle::Kind::Other;
}
#endif

}  // namespace

// The source is set to -1 so that its destructor does not close the descriptor now owned here.
FolderHandle::FolderHandle(FolderHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    // Without the self check, close() would shut the very descriptor about to be kept.
    if (this != &other) {
        close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

#ifdef Q_OS_UNIX

void FolderHandle::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Calls mkdir on each prefix ending before a '/' and on the whole path: for "/a/b" it tries "/a"
// then "/a/b", the root being skipped as end starts at 1. EEXIST is accepted at every step because
// a prefix may already be there; the final stat then checks that the whole path is a folder and
// not a file of that name.
bool FolderHandle::makePath(const QString& path, QString& why) {
    const QByteArray encoded = QFile::encodeName(path);
    for (qsizetype end = 1; end <= encoded.size(); ++end) {
        if (end < encoded.size() && encoded[end] != '/') continue;
        const QByteArray part = encoded.left(end);
        // A prefix that exists as a file also gives EEXIST here; the next prefix's mkdir then
        // fails with ENOTDIR.
        if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST) {
            why = systemError(errno);
            return false;
        }
    }
    struct stat st {};
    if (::stat(encoded.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        why = systemError(ENOTDIR);
        return false;
    }
    return true;
}

bool FolderHandle::openPath(const QString& path, QString& why) {
    close();
    // Retried while a signal interrupts the open; O_DIRECTORY makes a path to anything but a
    // folder fail.
    do fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) why = systemError(errno);
    return fd_ >= 0;
}

bool FolderHandle::openChild(const FolderHandle& parent, const QString& name, QString& why) {
    close();
    // O_NOFOLLOW makes a link in the place of `name` fail with ELOOP, which is turned into words
    // below.
    do fd_ = ::openat(parent.fd_, QFile::encodeName(name).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) why = errno == ELOOP ? QStringLiteral("it is a symbolic link") : systemError(errno);
    return fd_ >= 0;
}

FolderHandle::Identity FolderHandle::identity() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return {};
    return {qint64(st.st_dev), qint64(st.st_ino)};
}

bool FolderHandle::entries(QList<Entry>& list, QString& why) const {
    list.clear();
    // A descriptor of its own for the listing, which closedir() closes.
    const int copy = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!dir) {
        why = systemError(errno);
        if (copy >= 0) ::close(copy);
        return false;
    }
    // readdir returns null both at the end and on an error, and only errno tells them apart, so
    // errno is cleared before the first call and again after each entry, since kindOf may set it.
    errno = 0;
    while (const dirent* e = ::readdir(dir)) {
        const QString name = QFile::decodeName(e->d_name);
        if (name == QLatin1String(".") || name == QLatin1String("..")) continue;
        // An entry removed between readdir and this probe is listed as Missing.
        list.push_back({name, kindOf(name)});
        errno = 0;
    }
    const int failed = errno;
    ::closedir(dir);
    if (failed) why = systemError(failed);
    return failed == 0;
}

FolderHandle::Kind FolderHandle::kindOf(const QString& name, Identity* identity) const {
    struct stat st {};
    // Any failure of the stat, not only a missing name, gives Missing and leaves `identity`
    // untouched.
    if (::fstatat(fd_, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return Kind::Missing;
    if (identity) *identity = {qint64(st.st_dev), qint64(st.st_ino)};
    return kindFrom(st.st_mode);
}

bool FolderHandle::makeFolder(const QString& name, QString& why) const {
    if (::mkdirat(fd_, QFile::encodeName(name).constData(), 0777) == 0) return true;
    why = systemError(errno);
    return false;
}

bool FolderHandle::writeNewFile(const QString& name, const QByteArray& bytes, QString& why, bool synced) const {
    const QByteArray encoded = QFile::encodeName(name);
    int fd;
    // O_CREAT with O_EXCL fails when `name` exists, even as a dangling link, so an existing file
    // is never written into.
    do fd = ::openat(fd_, encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        why = systemError(errno);
        return false;
    }
    // `failed` keeps the first errno, zero while all is well: a write error wins over a later
    // fsync or close error.
    int failed = writeAllTo(fd, bytes.constData(), bytes.size());
    if (!failed && synced && ::fsync(fd) != 0) failed = errno;
    // close is checked as well, since a deferred write error can surface there.
    if (::close(fd) != 0 && !failed) failed = errno;
    // Syncing the folder puts the new entry's name on the disk after the file's data.
    if (!failed && synced && ::fsync(fd_) != 0) failed = errno;
    // On any failure the new entry is unlinked, so no partial file is left behind.
    if (failed) {
        ::unlinkat(fd_, encoded.constData(), 0);
        why = systemError(failed);
        return false;
    }
    return true;
}

bool FolderHandle::exchange(const QString& a, const QString& b, QString& why) const {
    if (::renameat2(fd_, QFile::encodeName(a).constData(), fd_, QFile::encodeName(b).constData(), RENAME_EXCHANGE) ==
        0)
        return true;
    why = systemError(errno);
    return false;
}

// RENAME_NOREPLACE fails with EEXIST instead of replacing `to`, with no gap between that check and
// the rename.
bool FolderHandle::renameNew(const QString& from, const QString& to, QString& why) const {
    if (::renameat2(fd_, QFile::encodeName(from).constData(), fd_, QFile::encodeName(to).constData(),
                    RENAME_NOREPLACE) == 0)
        return true;
    why = systemError(errno);
    return false;
}

bool FolderHandle::removeFile(const QString& name, QString& why) const {
    if (::unlinkat(fd_, QFile::encodeName(name).constData(), 0) == 0) return true;
    why = systemError(errno);
    return false;
}

bool FolderHandle::removeEmptyFolder(const QString& name, QString& why) const {
    if (::unlinkat(fd_, QFile::encodeName(name).constData(), AT_REMOVEDIR) == 0) return true;
    why = systemError(errno);
    return false;
}

#else
// Not built here: a Windows build holds folder handles (CreateFileW with
// FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT) and works
// relative to them; each call below says it cannot.
void FolderHandle::close() { fd_ = -1; }
bool FolderHandle::makePath(const QString&, QString& why) {
    why = QStringLiteral("not supported on this system");
    return false;
}
bool FolderHandle::openPath(const QString&, QString& why) {
    why = QStringLiteral("not supported on this system");
    return false;
}
bool FolderHandle::openChild(const FolderHandle&, const QString&, QString& why) { return openPath({}, why); }
FolderHandle::Identity FolderHandle::identity() const { return {}; }
bool FolderHandle::entries(QList<Entry>&, QString&) const { return false; }
FolderHandle::Kind FolderHandle::kindOf(const QString&, Identity*) const { return Kind::Missing; }
bool FolderHandle::makeFolder(const QString&, QString&) const { return false; }
bool FolderHandle::writeNewFile(const QString&, const QByteArray&, QString&, bool) const { return false; }
bool FolderHandle::exchange(const QString&, const QString&, QString&) const { return false; }
bool FolderHandle::renameNew(const QString&, const QString&, QString&) const { return false; }
bool FolderHandle::removeFile(const QString&, QString&) const { return false; }
bool FolderHandle::removeEmptyFolder(const QString&, QString&) const { return false; }
#endif

}  // namespace gw
