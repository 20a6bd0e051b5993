/*
 * Reads an exported typeface folder back into a TypefaceImport: every block-BBB.png decoded to 128
 * x 128 greys and, when the typeface has a glyph table, glyphs.csv turned into a placement and
 * block for each slot. readTypefaceImport first refuses stray block names, then reads and decodes
 * all blocks on worker threads through decodeBlockPng. Next it checks that a CSV is present
 * exactly when hasGlyphTable says so, and hands it to placementsFromCsv. Each failure writes a
 * message naming the file into error and returns false.
 */
#include "exchange/TypefaceImportReader.h"

#include <cstring>
#include <vector>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

#include "exchange/BlockWorkers.h"
#include "exchange/GlyphCsv.h"
#include "exchange/TypefaceFolder.h"
#include "model/FontModel.h"
#include "model/GreyRule.h"
#include "rcf/FileWriter.h"

namespace gw {

namespace {

QString shown(const QDir& dir, const QString& name) { return QDir::toNativeSeparators(dir.filePath(name)); }

}  // namespace

bool decodeBlockPng(const QByteArray& bytes, const QString& path, TypefaceImport::BlockPixels& pixels,
                    QString& error) {
    const QString shownPath = QDir::toNativeSeparators(path);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // PNG and nothing else: no guessing from the name or the content.
    QImageReader reader(&buffer, "png");
    // No transform is applied, so pixels are taken in the file's own order.
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAutoTransform(false);
    // The limit, in megabytes, makes Qt refuse an image whose decoding would need more memory than
    // kDecodeLimitMegabytes.
    reader.setAllocationLimit(kDecodeLimitMegabytes);
    if (!reader.canRead()) {
        error = QStringLiteral("%1 cannot be read as a PNG image: it is not a PNG file.").arg(shownPath);
        return false;
    }
    // The header's size, before a pixel is decoded.
    const QSize size = reader.size();
    // Read from the header before decoding, so a wrong-sized image costs no pixel memory; an
    // invalid size means the header itself failed.
    if (size != QSize(kBlockSide, kBlockSide)) {
        if (!size.isValid()) {
            error = QStringLiteral("%1 cannot be read as a PNG image: %2.").arg(shownPath, reader.errorString());
            return false;
        }
        error = QStringLiteral("%1 is %2 x %3 pixels; a block must be 128 x 128.")
                    .arg(shownPath)
                    .arg(size.width())
                    .arg(size.height());
        return false;
    }
    const QImage image = reader.read();
    // A decode that fails partway or yields another size is refused, with Qt's own reason.
    if (image.isNull() || image.size() != size) {
        error = QStringLiteral("%1 cannot be read as a PNG image: %2.").arg(shownPath, reader.errorString());
        return false;
    }
    // Greyscale8 rows are copied one scan line at a time, since the image's rows are reached
    // through constScanLine.
    if (image.format() == QImage::Format_Grayscale8) {
        for (int y = 0; y < kBlockSide; ++y)
            std::memcpy(pixels.data() + y * kBlockSide, image.constScanLine(y), kBlockSide);
        return true;
    }
    // Any other image is read as colours and made grey the way the editor makes
    // a sampled colour grey, so a file gives the same pixels everywhere. A
    // transparent pixel carries no ink: colours are laid over black first.
    const bool alpha = image.hasAlphaChannel();
    for (int y = 0; y < kBlockSide; ++y)
        for (int x = 0; x < kBlockSide; ++x) {
            const QRgb c = image.pixel(x, y);
            const int a = alpha ? qAlpha(c) : 255;
            // Laying over black scales each channel by alpha with rounding: alpha 128 turns 255
            // into (255 * 128 + 127) / 255 = 128, and alpha 0 gives 0.
            const auto over = [a](int v) { return (v * a + 127) / 255; };
            pixels[size_t(y * kBlockSide + x)] = greyOf(over(qRed(c)), over(qGreen(c)), over(qBlue(c)));
        }
    return true;
}

bool placementsFromCsv(const QByteArray& bytes, const QString& csvPath, const FontModel& model, int typeface,
                       TypefaceImport& out, QString& error) {
    std::vector<GlyphCsvLine> lines;
    QString why;
    if (!parseGlyphCsv(bytes, lines, why)) {
        error = QStringLiteral("%1, %2.").arg(QDir::toNativeSeparators(csvPath), why);
        return false;
    }
    const int blockCount = model.typeface(typeface).blockCount;
    // Every slot starts as an empty placement in block 0; only slots with a CSV line are
    // overwritten.
    out.placements.assign(kFileGlyphSlots, GlyphPlacement{});
    out.glyphBlocks.assign(kFileGlyphSlots, 0);
    for (const GlyphCsvLine& line : lines) {
        const GlyphRecord stored = model.glyph(typeface, line.slot);
        // The stored record is the reference: a line matching it in placement and block passes
        // none of the checks below.
        const GlyphPlacement was{stored.left(), stored.top(), stored.width(), stored.height()};
        const auto fail = [&](const QString& what) {
            error = QStringLiteral("%1, line %2: %3.").arg(QDir::toNativeSeparators(csvPath)).arg(line.line).arg(what);
            return false;
        };
        // A glyph may move to another block of its typeface.
        const bool moved = line.block != stored.blockNumber();
        // CSV blocks count from 0 while block files count from 1, so a typeface with 3 blocks
        // accepts 0 to 2 here.
        if (moved && (line.block < 0 || line.block >= blockCount))
            return fail(QStringLiteral("the block %1 of slot %2 does not exist: typeface %3 has %4 blocks, "
                                       "numbered from 0 in this column")
                            .arg(line.block)
                            .arg(line.slot)
                            .arg(typeface)
                            .arg(blockCount));
        const GlyphPlacement& p = line.placement;
        // A changed placement must name an existing block even when its block number is the stored
        // one, e.g. block 5 of a 3-block typeface fails.
        if (p != was && (line.block < 0 || line.block + 1 > blockCount))
            return fail(QStringLiteral("the glyph of slot %1 is in block %2, which typeface %3 does not have (its "
                                       "blocks are 0 to %4)")
                            .arg(line.slot)
                            .arg(line.block)
                            .arg(typeface)
                            .arg(blockCount - 1));
        // Only changed or moved glyphs must fit inside the 128 x 128 block.
        if ((p != was || moved) && !p.insideBlock())
            return fail(QStringLiteral("the glyph of slot %1 would leave its block (left %2, top %3, width %4, "
                                       "height %5; a block is 128 x 128)")
                            .arg(line.slot)
                            .arg(p.left)
                            .arg(p.top)
                            .arg(p.width)
                            .arg(p.height));
        // Slots count from 1, so slot 1 fills index 0.
        out.placements[size_t(line.slot - 1)] = p;
        out.glyphBlocks[size_t(line.slot - 1)] = uint8_t(line.block);
    }
    return true;
}

bool readTypefaceImport(const QString& folder, const FontModel& model, int typeface, bool hasGlyphTable,
                        TypefaceImport& out, QString& error, YieldHook* yield) {
    const QDir dir(folder);
    if (!dir.exists()) {
        error = QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const int blockCount = model.typeface(typeface).blockCount;
    // Every file that looks like a block must be one of the typeface's blocks.
    static const QRegularExpression blockName(QStringLiteral("^block-(\\d+)\\.png$"),
                                              QRegularExpression::CaseInsensitiveOption);
    // Hidden files are listed too; a name not shaped like a block, such as notes.txt, is left
    // alone.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = blockName.match(name);
        if (!m.hasMatch()) continue;
        const int b = m.captured(1).toInt();
        // The pattern ignores case, so BLOCK-001.PNG and block-1.png match yet differ from
        // blockFileName's spelling and are refused; block-000.png fails b < 1, and block-004.png
        // fails for a 3-block typeface.
        if (name != blockFileName(b) || b < 1 || b > blockCount) {
            error = QStringLiteral("%1 is not one of the blocks of typeface %2, which has %3 (block-001.png to %4).")
                        .arg(shown(dir, name))
                        .arg(typeface)
                        .arg(blockCount)
                        .arg(blockFileName(blockCount));
            return false;
        }
    }
    // Each block's bytes are written by the worker that decodes it.
    out.blocks.clear();
    // Sized before the workers start, so each writes only its own element and the vector never
    // reallocates under them.
    out.blocks.resize(size_t(blockCount));
    // Read and decoded on every core; the first block in order that fails is
    // the one named, as a loop in order would name it.
    QStringList paths;
    for (int b = 1; b <= blockCount; ++b) paths << dir.filePath(blockFileName(b));
    std::vector<QString> errors(static_cast<size_t>(blockCount));
    const int failed = runOnBlockWorkers(
        blockCount,
        [&](int i) {
            QString& why = errors[size_t(i)];
            if (!QFileInfo::exists(paths[i])) {
                why = QStringLiteral("%1 is missing: typeface %2 has %3 blocks.")
                          .arg(QDir::toNativeSeparators(paths[i]))
                          .arg(typeface)
                          .arg(blockCount);
                return false;
            }
            QByteArray png;
            // The file is read within kMaxBlockPngBytes, then decoded; either step leaves its
            // message in this block's entry of errors.
            return readBoundedFile(paths[i], kMaxBlockPngBytes, QStringLiteral("a block PNG"), png, why) &&
                   decodeBlockPng(png, paths[i], out.blocks[size_t(i)], why);
        },
        yield);
    // failed equals blockCount when every block decoded.
    if (failed < blockCount) {
        error = errors[size_t(failed)];
        return false;
    }
    // Without a glyph table, placements stay empty and the blocks are the whole result.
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
    const QString csvPath = dir.filePath(glyphTableFileName());
    QByteArray csv;
    // The table is read within its own bound, kMaxGlyphCsvBytes, then parsed and checked against
    // the stored glyphs.
    if (!readBoundedFile(csvPath, kMaxGlyphCsvBytes, QStringLiteral("a glyph table"), csv, error)) return false;
    return placementsFromCsv(csv, csvPath, model, typeface, out, error);
}

}  // namespace gw
