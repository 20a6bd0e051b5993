#include "exchange/TypefaceImportReader.h"

#include <cstring>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

#include "exchange/GlyphCsv.h"
#include "exchange/TypefaceFolder.h"
#include "model/FontModel.h"
#include "model/GreyRule.h"

namespace gw {

namespace {

QString shown(const QDir& dir, const QString& name) { return QDir::toNativeSeparators(dir.filePath(name)); }

bool readBlock(const QString& path, TypefaceImport::BlockPixels& pixels, QString& error) {
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        error = QStringLiteral("%1 cannot be read as a PNG image: %2.")
                    .arg(QDir::toNativeSeparators(path), reader.errorString());
        return false;
    }
    if (image.width() != kBlockSide || image.height() != kBlockSide) {
        error = QStringLiteral("%1 is %2 x %3 pixels; a block must be 128 x 128.")
                    .arg(QDir::toNativeSeparators(path))
                    .arg(image.width())
                    .arg(image.height());
        return false;
    }
    if (image.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < kBlockSide; ++y)
            std::memcpy(pixels.data() + y * kBlockSide, image.constScanLine(y), kBlockSide);
        return true;
    }
    // Any other image is read as colours and made grey the way the editor makes
    // a sampled colour grey, so a file gives the same pixels everywhere.
    for (int y = 0; y < kBlockSide; ++y)
        for (int x = 0; x < kBlockSide; ++x) {
            const QRgb c = image.pixel(x, y);
            pixels[size_t(y * kBlockSide + x)] = greyOf(qRed(c), qGreen(c), qBlue(c));
        }
    return true;
}

bool liesInBlock(const GlyphPlacement& p) {
    const int64_t right = int64_t(p.left) + p.width, bottom = int64_t(p.top) + p.height;
    return p.left >= 0 && p.top >= 0 && p.width >= 0 && p.height >= 0 && right <= kBlockSide &&
           bottom <= kBlockSide;
}

bool readPlacements(const QDir& dir, const FontModel& model, int typeface, TypefaceImport& out, QString& error) {
    const QString csvPath = dir.filePath(glyphTableFileName());
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 cannot be read: %2.").arg(QDir::toNativeSeparators(csvPath), file.errorString());
        return false;
    }
    std::vector<GlyphCsvLine> lines;
    QString why;
    if (!parseGlyphCsv(file.readAll(), lines, why)) {
        error = QStringLiteral("%1, %2.").arg(QDir::toNativeSeparators(csvPath), why);
        return false;
    }
    const int blockCount = model.typeface(typeface).blockCount;
    out.placements.assign(kFileGlyphSlots, GlyphPlacement{});
    out.glyphBlocks.assign(kFileGlyphSlots, 0);
    for (const GlyphCsvLine& line : lines) {
        const GlyphRecord stored = model.glyph(typeface, line.slot);
        const GlyphPlacement was{stored.left(), stored.top(), stored.width(), stored.height()};
        const auto fail = [&](const QString& what) {
            error = QStringLiteral("%1, line %2: %3.").arg(QDir::toNativeSeparators(csvPath)).arg(line.line).arg(what);
            return false;
        };
        // A glyph may move to another block of its typeface.
        const bool moved = line.block != stored.blockNumber();
        if (moved && (line.block < 0 || line.block >= blockCount))
            return fail(QStringLiteral("the block %1 of slot %2 does not exist: typeface %3 has %4 blocks, "
                                       "numbered from 0 in this column")
                            .arg(line.block)
                            .arg(line.slot)
                            .arg(typeface)
                            .arg(blockCount));
        const GlyphPlacement& p = line.placement;
        if ((p != was || moved) && (!liesInBlock(p) || line.block + 1 > blockCount))
            return fail(QStringLiteral("the glyph of slot %1 would leave its block (left %2, top %3, width %4, "
                                       "height %5; a block is 128 x 128)")
                            .arg(line.slot)
                            .arg(p.left)
                            .arg(p.top)
                            .arg(p.width)
                            .arg(p.height));
        out.placements[size_t(line.slot - 1)] = p;
        out.glyphBlocks[size_t(line.slot - 1)] = uint8_t(line.block);
    }
    return true;
}

}  // namespace

bool readTypefaceImport(const QString& folder, const FontModel& model, int typeface, bool hasGlyphTable,
                        TypefaceImport& out, QString& error) {
    const QDir dir(folder);
    if (!dir.exists()) {
        error = QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const int blockCount = model.typeface(typeface).blockCount;
    // Every file that looks like a block must be one of the typeface's blocks.
    static const QRegularExpression blockName(QStringLiteral("^block-(\\d+)\\.png$"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = blockName.match(name);
        if (!m.hasMatch()) continue;
        const int b = m.captured(1).toInt();
        if (name != blockFileName(b) || b < 1 || b > blockCount) {
            error = QStringLiteral("%1 is not one of the blocks of typeface %2, which has %3 (block-001.png to %4).")
                        .arg(shown(dir, name))
                        .arg(typeface)
                        .arg(blockCount)
                        .arg(blockFileName(blockCount));
            return false;
        }
    }
    out.blocks.assign(size_t(blockCount), TypefaceImport::BlockPixels{});
    for (int b = 1; b <= blockCount; ++b) {
        const QString name = blockFileName(b);
        if (!dir.exists(name)) {
            error = QStringLiteral("%1 is missing: typeface %2 has %3 blocks.")
                        .arg(shown(dir, name))
                        .arg(typeface)
                        .arg(blockCount);
            return false;
        }
        if (!readBlock(dir.filePath(name), out.blocks[size_t(b - 1)], error)) return false;
    }
    out.placements.clear();
    const bool hasCsv = dir.exists(glyphTableFileName());
    if (!hasGlyphTable) {
        if (hasCsv) {
            error = QStringLiteral("%1 does not belong here: typeface %2 has no glyph table.")
                        .arg(shown(dir, glyphTableFileName()))
                        .arg(typeface);
            return false;
        }
        return true;
    }
    if (!hasCsv) {
        error = QStringLiteral("%1 is missing: typeface %2 has a glyph table.")
                    .arg(shown(dir, glyphTableFileName()))
                    .arg(typeface);
        return false;
    }
    return readPlacements(dir, model, typeface, out, error);
}

}  // namespace gw
