#include "maps/RenderMapFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "model/RenderMap.h"
#include "rcf/FileWriter.h"
#include "rcf/SafeFiles.h"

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
    // Read as a regular file bounded again: a FIFO or a longer file put in
    // its place since the look above is refused, not waited for.
    QByteArray bytes;
    if (!readBoundedFile(path, kRenderMapFileMaxBytes, QStringLiteral("a render map"), bytes, error)) return false;
    QString why;
    if (!RenderMap::fromCsv(bytes, map, why)) {
        error = QStringLiteral("%1, %2.").arg(shown, why);
        return false;
    }
    return true;
}

bool saveRenderMapFile(const QString& path, const RenderMap& map, QString& error) {
    // A map the user keeps is saved as a font is: a link's target written,
    // its mode, owner and hard links kept, atomically.
    return saveUserFile(path, map.toCsv(), error);
}

}  // namespace gw
