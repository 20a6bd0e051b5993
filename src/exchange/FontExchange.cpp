#include "exchange/FontExchange.h"

#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "exchange/TypefaceExport.h"
#include "exchange/TypefaceFolder.h"
#include "exchange/TypefaceImportReader.h"
#include "model/TypefaceImport.h"
#include "rcf/FileWriter.h"
#include "rcf/LoadedFont.h"
#include "rcf/RcfSaver.h"

namespace gw {

namespace {

QString typefaceStep(const char* verb, int t, const LoadedFont& font) {
    return QStringLiteral("%1 typeface %2 of %3: %4")
        .arg(QLatin1String(verb))
        .arg(t)
        .arg(font.typefaceCount())
        .arg(QString::fromLatin1(font.model->typeface(t).name.c_str()));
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
                        .arg(QString::fromLatin1(font.model->typeface(t).name.c_str()));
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
    const QDir root(dir);
    for (int t = 1; t <= font.typefaceCount(); ++t) {
        if (progress) progress(typefaceStep("Exporting", t, font));
        const QString folder = root.filePath(typefaceFolderName(t, font.model->typeface(t).name));
        if (!exportTypeface(*font.model, t, font.hasGlyphTable(t), folder, error, maps.mapFor(*font.model, t)))
            return false;
    }
    return true;
}

bool importFont(const QString& fontPath, const QString& dir, FileWriter& writer, QString& error,
                const ExchangeProgress& progress) {
    LoadedFont font;
    if (!loadFont(fontPath, font, error)) return false;
    const QDir root(dir);
    if (!checkTree(root, font, error)) return false;

    // Everything is read and checked before the model changes.
    std::vector<TypefaceImport> imports(size_t(font.typefaceCount()));
    for (int t = 1; t <= font.typefaceCount(); ++t) {
        if (progress) progress(typefaceStep("Reading", t, font));
        const QString folder = root.filePath(typefaceFolderName(t, font.model->typeface(t).name));
        if (!readTypefaceImport(folder, *font.model, t, font.hasGlyphTable(t), imports[size_t(t - 1)], error))
            return false;
    }
    SavePlan plan;
    for (int t = 1; t <= font.typefaceCount(); ++t) {
        applyTypefaceImport(*font.model, t, imports[size_t(t - 1)]);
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
    const QFileInfo now(fontPath);
    if (!now.exists() || now.size() != target.size || now.lastModified() != target.modified) {
        error = QStringLiteral("%1 changed on disk while it was being imported into; it was not written over.")
                    .arg(QDir::toNativeSeparators(fontPath));
        return false;
    }
    return writer.writeAtomically(fontPath, saved, error);
}

}  // namespace gw
