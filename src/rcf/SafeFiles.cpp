/*
 * Reads and writes files with every step checked. Writes either go to a temporary file beside the
 * target that is then renamed over it, or create a name that must not exist yet through
 * FolderHandle. Reads refuse anything but a regular file, and anything over a size cap, before a
 * byte is read. On Unix the code works on raw descriptors opened with O_NOFOLLOW, O_EXCL or
 * O_NONBLOCK as needed and with O_CLOEXEC, retrying calls cut short by a signal; elsewhere
 * QSaveFile, QFileInfo and QFile take their place. Every failure returns false or -1 with a
 * message naming the file in native separators.
 */
#include "rcf/SafeFiles.h"

#include <algorithm>
#include <cerrno>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include "rcf/FolderHandle.h"
#include "rcf/SystemCalls.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <fcntl.h>
#include <io.h>
#endif

namespace gw {

bool writeReplacingFile(const QString& path, const QByteArray& bytes, QString& error) {
    const QString shown = QDir::toNativeSeparators(path);
#ifdef Q_OS_UNIX
    // A new name beside the file, made here and nowhere else (O_EXCL), never
    // through a link (O_NOFOLLOW); the mode is the usual one the umask leaves.
    QByteArray temporary;
    int fd = -1;
    // Up to 100 random names are tried, and only EEXIST moves on to another; any other error stops
    // at once and is reported. A name is the path, a dot, a random 32-bit number in base 36 (1 to
    // 7 characters) and ".tmp".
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
    // A close can report a write the system held back, so its error counts too, but only when the
    // write had not already failed; the first errno is the one reported.
    int failed = writeAllTo(fd, bytes.constData(), bytes.size());
    if (::close(fd) != 0 && !failed) failed = errno;
    // The rename runs only after a clean write and close, so the target stays as it was or is
    // replaced whole.
    if (!failed && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) failed = errno;
    if (failed) {
        ::unlink(temporary.constData());
        error = QStringLiteral("%1 cannot be written: %2.").arg(shown, systemError(failed));
        return false;
    }
    return true;
#else
    // QSaveFile writes to its own temporary file; cancelWriting after a failed or short write
    // makes sure commit never renames a partial file into place.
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
    // One refusal shared by every size check; it returns false so each branch can return it
    // directly.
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
    // fstat looks at the descriptor already open, so the type checked is that of the file being
    // read, whatever the name points at later.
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
        // A full buffer still within the cap doubles, but never past maxBytes + 1: a file that
        // grew from 100 goes 101, 202, 404, 808, 1001, and once 1001 bytes are in, the loop stops
        // and the file is refused.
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
    // The buffer is cut to what was actually read; an empty file gives an empty array and true.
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
    // At most maxBytes + 1 bytes are read, so a file that grew past the cap after the size check
    // is still caught below.
    bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("%1 cannot be read: %2.").arg(shown, file.errorString());
        return false;
    }
    if (bytes.size() > maxBytes) return tooLarge();
    return true;
#endif
}


QString fontTooLarge(const QString& shown, qint64 size) {
    return QStringLiteral("%1 is larger (%2 bytes) than any font the editor can hold (at most %3 bytes); it was not "
                          "read.")
        .arg(shown)
        .arg(size)
        .arg(kMaxRcfFileBytes);
}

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
    // The message names what the entry is, from the mode fstat returned.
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
    // A file over kMaxRcfFileBytes is refused by its size alone. One that passes has O_NONBLOCK
    // cleared, since it was needed only for the open, and the caller owns the descriptor and must
    // close it.
    if (qint64(st.st_size) > kMaxRcfFileBytes) {
        ::close(fd);
        error = fontTooLarge(shown, qint64(st.st_size));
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
    // _wopen takes the UTF-16 path as wide characters; _O_BINARY keeps the bytes untranslated.
    const int fd = ::_wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_RDONLY | _O_BINARY);
    if (fd < 0) error = QStringLiteral("The file %1 cannot be opened: %2.").arg(shown, qt_error_string(errno));
    return fd;
#else
    error = QStringLiteral("%1 cannot be opened on this system.").arg(shown);
    return -1;
#endif
}

}  // namespace gw

namespace gw {

bool writeNewFileIn(const QString& folder, const QString& name, const QByteArray& bytes, QString& error,
                    bool synced) {
    const QString shown = QDir::toNativeSeparators(QDir(folder).filePath(name));
    FolderHandle dir;
    QString why;
    // FolderHandle opens the folder once and creates the name inside it; either step's reason
    // lands in `why` and is wrapped in one message naming the full path.
    if (!dir.openPath(folder, why) || !dir.writeNewFile(name, bytes, why, synced)) {
        error = QStringLiteral("%1 cannot be written: %2.").arg(shown, why);
        return false;
    }
    return true;
}

bool writeNewFile(const QString& path, const QByteArray& bytes, QString& error, bool synced) {
    const QFileInfo info(path);
    return writeNewFileIn(info.absolutePath(), info.fileName(), bytes, error, synced);
}

}  // namespace gw

#ifdef Q_OS_UNIX
#include <csignal>
#endif

namespace gw {

// SIG_IGN is set for the whole process, so any write after this past the limit fails with EFBIG
// instead of ending the program; elsewhere nothing is done.
void ignoreFileSizeSignal() {
#ifdef Q_OS_UNIX
    ::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace gw
