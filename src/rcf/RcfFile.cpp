#include "rcf/RcfFile.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include "rcf/FontLock.h"
#include "rcf/SafeFiles.h"

namespace gw {

bool readRcfFile(const QString& path, RcfFileSnapshot& out, QString& error) {
    const QString shown = QDir::toNativeSeparators(path);
    // Taken before the first byte is read, so that a change made while reading
    // shows as a change too.
    const FileIdentity identity = FileIdentity::of(path);
    // Only a regular file: a FIFO would block the read, /dev/zero never end.
    const int fd = openRegularFile(path, error);
    if (fd < 0) return false;
    // A reader's lock for the read: no writer writes into the file meanwhile.
    if (!lockForReading(fd, path, error)) {
        QFile closing;
        closing.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
        return false;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = QStringLiteral("The file %1 cannot be opened: %2.").arg(shown, file.errorString());
        return false;
    }
    // Bounded again as it is read: a file that grew past the largest font
    // since it was opened is refused at one byte over.
    QByteArray bytes;
    bytes.reserve(qsizetype(std::min(file.size(), kMaxRcfFileBytes)));
    while (!file.atEnd() && bytes.size() <= kMaxRcfFileBytes) {
        const QByteArray piece = file.read(std::min<qint64>(1 << 20, kMaxRcfFileBytes + 1 - bytes.size()));
        if (piece.isEmpty()) break;
        bytes += piece;
    }
    if (bytes.size() > kMaxRcfFileBytes) {
        error = fontTooLarge(shown, file.size());
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("The file %1 cannot be read: %2.").arg(shown, file.errorString());
        return false;
    }
    if (bytes.isEmpty()) {
        error = QStringLiteral("The file %1 is empty.").arg(shown);
        return false;
    }
    out.path = path;
    out.size = bytes.size();
    out.bytes = std::move(bytes);
    out.modified = file.fileTime(QFileDevice::FileModificationTime);
    out.identity = identity;
    return true;
}

}  // namespace gw
