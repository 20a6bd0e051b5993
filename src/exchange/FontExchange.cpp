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
#include "rcf/FontRewrite.h"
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
    std::vector<TypefaceToExport> typefaces;
    for (int t = 1; t <= font.typefaceCount(); ++t) {
        TypefaceToExport one;
        one.typeface = t;
        one.hasGlyphTable = font.hasGlyphTable(t);
        one.map = maps.mapFor(*font.model, t);
        one.folderName = typefaceFolderName(t, font.model->typeface(t).name);
        typefaces.push_back(one);
    }
    // DIR holds exactly the font afterwards: the NN- folders of an earlier
    // export that this font does not have go too.
    return exportTypefaces(*font.model, dir, typefaces, true, error, [&](size_t i) {
        if (progress) progress(typefaceStep("Exporting", int(i) + 1, font));
    });
}

bool importFont(const QString& fontPath, const QString& dir, FileWriter& writer, QString& error,
                const ExchangeProgress& progress) {
    // No other writer reads or writes the font from here to the end.
    FontRewrite rewrite(fontPath);
    LoadedFont font;
    if (!rewrite.lock(error) || !rewrite.read(font, error)) return false;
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
    // read, its layout checked again, and written only over the file read.
    if (progress) progress(QStringLiteral("Writing %1").arg(QDir::toNativeSeparators(fontPath)));
    return rewrite.write(writer, font, plan, error);
}

}  // namespace gw
