#include "exchange/TypefaceExport.h"

#include <cstring>

#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include "exchange/GlyphCsv.h"
#include "exchange/TypefaceFolder.h"
#include "model/FontModel.h"

namespace gw {

namespace {

bool saveWhole(const QString& path, const std::function<bool(QSaveFile&)>& write, QString& error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) {
        error = QStringLiteral("%1 cannot be written: %2.").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

}  // namespace

bool exportTypeface(const FontModel& model, int typeface, bool hasGlyphTable, const QString& folder,
                    QString& error, const RenderMap& map) {
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) {
        error = QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    QImage image(kBlockSide, kBlockSide, QImage::Format_Grayscale8);
    uint8_t pixels[kBlockBytes];
    for (int b = 1; b <= model.typeface(typeface).blockCount; ++b) {
        model.blockPixels(typeface, b, pixels);
        for (int y = 0; y < kBlockSide; ++y) std::memcpy(image.scanLine(y), pixels + y * kBlockSide, kBlockSide);
        const bool ok = saveWhole(dir.filePath(blockFileName(b)), [&](QSaveFile& file) {
            QImageWriter writer(&file, "png");
            return writer.write(image);
        }, error);
        if (!ok) return false;
    }
    if (hasGlyphTable) {
        const QByteArray csv = glyphCsvOf(model, typeface, map);
        const bool ok = saveWhole(dir.filePath(glyphTableFileName()), [&](QSaveFile& file) {
            return file.write(csv) == csv.size();
        }, error);
        if (!ok) return false;
    }
    return true;
}

}  // namespace gw
