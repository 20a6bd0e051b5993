#include "exchange/FontExchange.h"

#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "exchange/PrintableText.h"
#include "exchange/TypefaceExport.h"
#include "exchange/TypefaceFolder.h"
#include "exchange/TypefaceImportReader.h"
#include "edit/ImportEdit.h"
#include "model/TypefaceImport.h"
#include "rcf/FileWriter.h"
#include "rcf/FontLock.h"
#include "rcf/LoadedFont.h"
#include "rcf/RcfSaver.h"

namespace gw {

namespace {

QString typefaceStep(const char* verb, int t, const LoadedFont& font) {
    return QStringLiteral("%1 typeface %2 of %3: %4")
        .arg(QLatin1String(verb))
        .arg(t)
        .arg(font.typefaceCount())
        .arg(printableText(font.model->typeface(t).name));
}

// The tree holds one NN-<name> folder per typeface and no other NN- folder.
bool checkTree(const QDir& root, const LoadedFont& font, QString& error) {
    if (!root.exists()) {
        error = QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(root.path()));
        return false;
    }
    QStringList expected;
    for (int t = 1; t <= font.typefaceCount(); ++t) {
        const QString name = typefaceFolderName(t, font.model->typeface(t).name);
        expected << name;
        if (!QFileInfo(root.filePath(name)).isDir()) {
            error = QStringLiteral("%1 is missing: the font has %2 typefaces and typeface %3 is \"%4\".")
                        .arg(QDir::toNativeSeparators(root.filePath(name)))
                        .arg(font.typefaceCount())
                        .arg(t)
                        .arg(printableText(font.model->typeface(t).name));
            return false;
        }
    }
    static const QRegularExpression typefaceFolder(QStringLiteral("^\\d\\d-"));
    for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (typefaceFolder.match(name).hasMatch() && !expected.contains(name)) {
            error = QStringLiteral("%1 is not a typeface of the font, whose folders are %2.")
                        .arg(QDir::toNativeSeparators(root.filePath(name)), expected.join(QStringLiteral(", ")));
            return false;
        }
    }
    return true;
}

}  // namespace

bool exportFont(const LoadedFont& font, const QString& dir, QString& error, const ExchangeProgress& progress,
                const RenderMapChoice& maps) {
    if (dir.isEmpty()) {
        error = QStringLiteral("No folder was given to export into.");
        return false;
    }
    // DIR itself may be a link: the user named it. Nothing inside it is followed.
    const QFileInfo rootInfo(dir);
    if (rootInfo.exists() && !rootInfo.isDir()) {
        error = QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(dir));
        return false;
    }
    const QDir root(dir);
    QStringList folders;
    for (int t = 1; t <= font.typefaceCount(); ++t) folders << typefaceFolderName(t, font.model->typeface(t).name);

    // Everything is checked before the first file is written: the typefaces'
    // folders, and every other entry of DIR, which may only be a typeface
    // folder an earlier export left (removed with its files afterwards).
    QStringList stale;
    for (int t = 1; t <= font.typefaceCount(); ++t) {
        if (!checkTypefaceFolder(root.filePath(folders[t - 1]), font.model->typeface(t).blockCount,
                                 font.hasGlyphTable(t), stale, error))
            return false;
    }
    static const QRegularExpression typefaceFolder(QStringLiteral("^\\d{2,}-"));
    if (rootInfo.exists()) {
        const QFileInfoList entries = root.entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            if (folders.contains(entry.fileName()) && !entry.isSymLink()) continue;  // checked above
            if (entry.isSymLink()) {
                error = linkRefusal(entry.filePath());
                return false;
            }
            if (!entry.isDir() || !typefaceFolder.match(entry.fileName()).hasMatch()) {
                error = foreignEntryRefusal(entry.filePath());
                return false;
            }
            // Every block file and glyph table it may hold are stale here.
            if (!checkTypefaceFolder(entry.filePath(), 0, false, stale, error)) return false;
            stale << entry.filePath();  // after its files
        }
    } else if (!QDir().mkpath(dir)) {
        error = QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(dir));
        return false;
    }

    for (int t = 1; t <= font.typefaceCount(); ++t) {
        if (progress) progress(typefaceStep("Exporting", t, font));
        if (!writeTypefaceFiles(*font.model, t, font.hasGlyphTable(t), root.filePath(folders[t - 1]), error,
                                maps.mapFor(*font.model, t)))
            return false;
    }
    // The tree now holds exactly the font.
    return removeStale(stale, error);
}

bool importFont(const QString& fontPath, const QString& dir, FileWriter& writer, QString& error,
                const ExchangeProgress& progress) {
    // No other writer reads or writes the font from here to the end.
    FontWriteLock lock;
    if (!lock.acquire(fontPath, error)) return false;
    LoadedFont font;
    if (!loadFont(fontPath, font, error)) return false;
    const QDir root(dir);
    if (!checkTree(root, font, error)) return false;

    // Each typeface is read, checked and applied to this copy of the font
    // before the next is read: one typeface's blocks are held at a time. A
    // refusal anywhere writes nothing. (Reading a typeface reads only its own
    // records, so what earlier typefaces applied changes no check.)
    SavePlan plan;
    for (int t = 1; t <= font.typefaceCount(); ++t) {
        if (progress) progress(typefaceStep("Reading", t, font));
        TypefaceImport import;
        const QString folder = root.filePath(typefaceFolderName(t, font.model->typeface(t).name));
        if (!readTypefaceImport(folder, *font.model, t, font.hasGlyphTable(t), import, error)) return false;
        applyTypefaceImport(*font.model, t, import);
        plan.typefaces.push_back(t);
    }
    plan.writeGlyphPlacement = true;

    // The same exact save as the editor's: computed from the file's bytes as
    // read, its layout checked again, and written only over the file as it was.
    const RcfFileSnapshot& target = font.file;
    QByteArray saved;
    if (!buildSavedBytes(target.bytes, font.layout, *font.model, plan, saved, error)) return false;
    if (saved == target.bytes) return true;  // nothing to change
    if (progress) progress(QStringLiteral("Writing %1").arg(QDir::toNativeSeparators(fontPath)));
    // Written only over the file as it was before it was read; the writer checks
    // that again just before the rename.
    if (FileIdentity::of(fontPath) != target.identity) {
        error = QStringLiteral("%1 changed on disk while it was being imported into; it was not written over.")
                    .arg(QDir::toNativeSeparators(fontPath));
        return false;
    }
    return writer.writeAtomically(fontPath, saved, error, &target.identity);
}

}  // namespace gw
