#include "rcf/RcfFile.h"

#include <QDir>
#include <QFile>

namespace gw {

bool readRcfFile(const QString& path, RcfFileSnapshot& out, QString& error) {
    const QString shown = QDir::toNativeSeparators(path);
    // Taken before the first byte is read, so that a change made while reading
    // shows as a change too.
    const FileIdentity identity = FileIdentity::of(path);
    // Only a regular file: a FIFO would block the read, /dev/zero never end.
    const int fd = openRegularFile(path, error);
    if (fd < 0) return false;
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = QStringLiteral("The file %1 cannot be opened: %2.").arg(shown, file.errorString());
        return false;
    }
    QByteArray bytes = file.readAll();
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
