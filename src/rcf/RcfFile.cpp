#include "rcf/RcfFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace gw {

bool readRcfFile(const QString& path, RcfFileSnapshot& out, QString& error) {
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (info.isDir()) {
        error = QStringLiteral("%1 is a folder, not a font file.").arg(shown);
        return false;
    }
    // Taken before the first byte is read, so that a change made while reading
    // shows as a change too.
    const FileIdentity identity = FileIdentity::of(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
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
