#include "rcf/WriteSupport.h"

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include <QRandomGenerator>

#include "rcf/SystemCalls.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#ifdef Q_OS_LINUX
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif
#include <unistd.h>

namespace gw {

namespace {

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


#ifdef Q_OS_LINUX
// The inode flags a user may set on a file of their own (chattr +d, +A, +S,
// +c, +m, +C); the immutable and append-only flags need a privilege, and a
// file carrying them cannot be saved at all.
constexpr long kCarriedFlags = FS_NODUMP_FL | FS_NOATIME_FL | FS_SYNC_FL | FS_COMPR_FL | FS_NOCOMP_FL | FS_NOCOW_FL;

long inodeFlags(int fd, bool& known) {
    int flags = 0;
    known = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    return known ? long(flags) : 0;
}
#endif

// Gives the new (still empty) file `fd` the inode flags the target carries.
// False, errno set, when one of them cannot be set; a file system without
// flags has none to carry.
bool carryInodeFlags(int fd, const QByteArray& target) {
#ifdef Q_OS_LINUX
    const int source = ::open(target.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (source < 0) return true;  // nothing to read them from: a file the user may not read is written in place
    bool known = false;
    const long wanted = inodeFlags(source, known) & kCarriedFlags;
    ::close(source);
    if (!known || wanted == 0) return true;
    bool own = false;
    const long present = inodeFlags(fd, own);
    if (!own) {
        errno = ENOTSUP;
        return false;
    }
    int flags = int((present & ~kCarriedFlags) | wanted);
    if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0) return false;
    if ((inodeFlags(fd, own) & kCarriedFlags) != wanted) {
        errno = ENOTSUP;
        return false;
    }
#else
    Q_UNUSED(fd);
    Q_UNUSED(target);
#endif
    return true;
}

}  // namespace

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
    if (!carryInodeFlags(fd, target)) lost << QStringLiteral("its file flags (%1)").arg(systemError(errno));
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

}  // namespace gw
#endif
