#include "maps/RenderMapFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "model/RenderMap.h"

namespace gw {

bool readRenderMapFile(const QString& path, RenderMap& map, QString& error) {
    const QString shown = QDir::toNativeSeparators(path);
    // Looked at before opening: opening a FIFO would wait for a writer.
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("The render map %1 does not exist.").arg(shown);
        return false;
    }
    if (!info.isFile()) {
        error = QStringLiteral("The render map %1 is not a regular file.").arg(shown);
        return false;
    }
    const auto tooLarge = [&] {
        error = QStringLiteral("The render map %1 is larger than %2 bytes; a map has at most 190 short lines.")
                    .arg(shown)
                    .arg(kRenderMapFileMaxBytes);
        return false;
    };
    if (info.size() > kRenderMapFileMaxBytes) return tooLarge();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("The render map %1 cannot be read: %2.").arg(shown, file.errorString());
        return false;
    }
    // One byte more than allowed tells a file that grew since it was looked at.
    const QByteArray bytes = file.read(kRenderMapFileMaxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("The render map %1 cannot be read: %2.").arg(shown, file.errorString());
        return false;
    }
    if (bytes.size() > kRenderMapFileMaxBytes) return tooLarge();
    QString why;
    if (!RenderMap::fromCsv(bytes, map, why)) {
        error = QStringLiteral("%1, %2.").arg(shown, why);
        return false;
    }
    return true;
}

bool saveRenderMapFile(const QString& path, const RenderMap& map, QString& error) {
    const QByteArray csv = map.toCsv();
    QSaveFile file(path);
    // commit() alone can rename a short file into place after a failed flush:
    // the flush and the error are checked first.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.flush() &&
                    file.error() == QFileDevice::NoError && file.commit();
    if (!ok) {
        error = QStringLiteral("%1 cannot be written: %2.").arg(QDir::toNativeSeparators(path), file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace gw
