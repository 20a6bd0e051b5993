#include "rcf/FileWriter.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace gw {

bool FileWriter::writeAtomically(const QString& path, const QByteArray& bytes, QString& error) {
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
    if (!info.isWritable()) {
        error = QStringLiteral("The file %1 is read-only.").arg(shown);
        return false;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("The file %1 cannot be written: %2.").arg(shown, file.errorString());
        return false;
    }
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const qint64 chunk = std::min(left, kChunkBytes);
        if (writeChunk(file, data, chunk) != chunk) {
            error = QStringLiteral("Writing %1 failed (%2); the file was left as it was.").arg(shown, file.errorString());
            file.cancelWriting();
            return false;
        }
        data += chunk;
        left -= chunk;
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
