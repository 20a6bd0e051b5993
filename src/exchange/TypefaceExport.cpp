#include "exchange/TypefaceExport.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "exchange/BlockWorkers.h"
#include "exchange/GlyphCsv.h"
#include "exchange/GreyPng.h"
#include "exchange/TypefaceFolder.h"
#include "model/FontModel.h"
#include "rcf/FileWriter.h"
#include "rcf/YieldHook.h"

namespace gw {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// Every entry of a folder, hidden ones, links (broken ones too) and FIFOs included.
QFileInfoList entriesOf(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

// The block number of a file an export names block-BBB.png, or 0.
int exportedBlockNumber(const QString& name) {
    static const QRegularExpression blockName(QStringLiteral("^block-(\\d{3,})\\.png$"));
    const QRegularExpressionMatch m = blockName.match(name);
    if (!m.hasMatch()) return 0;
    const int b = m.captured(1).toInt();
    return b >= 1 && name == blockFileName(b) ? b : 0;
}

}  // namespace

QString linkRefusal(const QString& path) {
    return QStringLiteral("%1 is a symbolic link; an export never writes through one. Remove it, or export into "
                          "another folder.")
        .arg(shown(path));
}

QString foreignEntryRefusal(const QString& path) {
    return QStringLiteral("%1 is not a file an export makes, and an export never writes over or deletes one. "
                          "Export into an empty folder or one that holds only an earlier export.")
        .arg(shown(path));
}

bool checkTypefaceFolder(const QString& folder, int blockCount, bool hasGlyphTable, QStringList& stale,
                         QString& error) {
    const QFileInfo info(folder);
    if (info.isSymLink()) {
        error = linkRefusal(folder);
        return false;
    }
    if (!info.exists()) return true;
    if (!info.isDir()) {
        error = foreignEntryRefusal(folder);
        return false;
    }
    for (const QFileInfo& entry : entriesOf(folder)) {
        const QString path = entry.filePath();
        if (entry.isSymLink()) {
            error = linkRefusal(path);
            return false;
        }
        const int b = exportedBlockNumber(entry.fileName());
        const bool csv = entry.fileName() == glyphTableFileName();
        if (!entry.isFile() || (b == 0 && !csv)) {
            error = foreignEntryRefusal(path);
            return false;
        }
        if (b > blockCount || (csv && !hasGlyphTable)) stale << path;
    }
    return true;
}

bool writeTypefaceFiles(const FontModel& model, int typeface, bool hasGlyphTable, const QString& folder,
                        QString& error, const RenderMap& map, YieldHook* yield) {
    const QDir dir(folder);
    // The folder above it is the one the user named, made when missing too.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        error = QStringLiteral("The folder %1 cannot be made.").arg(shown(folder));
        return false;
    }
    // The pixels are copied here, so the workers never read the model; each
    // block is then encoded and written (a temporary file renamed) on a worker.
    // (The copy is left unzeroed and yields after each block: 3.2 MB for the
    // largest typeface, its page faults included, is more than a frame.)
    const int blocks = model.typeface(typeface).blockCount;
    const std::unique_ptr<uint8_t[]> pixels(new uint8_t[size_t(std::max(0, blocks)) * kBlockBytes]);
    QStringList paths;
    for (int b = 1; b <= blocks; ++b) {
        model.blockPixels(typeface, b, pixels.get() + size_t(b - 1) * kBlockBytes);
        paths << dir.filePath(blockFileName(b));
        if (yield) yield->yieldChecked();
    }
    std::vector<QString> errors(size_t(std::max(0, blocks)));
    const int failed = runOnBlockWorkers(
        blocks,
        [&](int i) {
            thread_local GreyPngEncoder encoder;
            QByteArray png;
            if (!encoder.encode(pixels.get() + size_t(i) * kBlockBytes, kBlockSide, kBlockSide, png)) {
                errors[size_t(i)] =
                    QStringLiteral("%1 cannot be written: the image could not be encoded.").arg(shown(paths[i]));
                return false;
            }
            return FileWriter::writeExportFile(paths[i], png, errors[size_t(i)]);
        },
        yield);
    if (failed < blocks) {
        error = errors[size_t(failed)];
        return false;
    }
    if (hasGlyphTable &&
        !FileWriter::writeExportFile(dir.filePath(glyphTableFileName()), glyphCsvOf(model, typeface, map), error))
        return false;
    return true;
}

bool removeStale(const QStringList& paths, QString& error) {
    for (const QString& path : paths) {
        const QFileInfo info(path);
        const bool removed = info.isDir() && !info.isSymLink() ? QDir().rmdir(path) : QFile::remove(path);
        if (!removed) {
            error = QStringLiteral("%1 is left from an earlier export and cannot be removed.").arg(shown(path));
            return false;
        }
    }
    return true;
}

bool exportTypeface(const FontModel& model, int typeface, bool hasGlyphTable, const QString& folder,
                    QString& error, const RenderMap& map, YieldHook* yield) {
    QStringList stale;
    if (!checkTypefaceFolder(folder, model.typeface(typeface).blockCount, hasGlyphTable, stale, error)) return false;
    return writeTypefaceFiles(model, typeface, hasGlyphTable, folder, error, map, yield) && removeStale(stale, error);
}

}  // namespace gw
