#include "editor/TypefaceExchange.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "editor/WindowWalkCallbacks.h"
#include "edit/ImportEdit.h"
#include "exchange/TypefaceExport.h"
#include "exchange/TypefaceFolder.h"
#include "exchange/TypefaceImportReader.h"
#include "model/FontEdit.h"
#include "model/TypefaceImport.h"
#include "model/FontModel.h"

namespace gw {

int TypefaceExchange::currentTypeface() const { return s_.state.currentTypeface; }

bool TypefaceExchange::refuseWithoutFont(const QString& text) {
    if (s_.state.fontPresent && currentTypeface() >= 1) return false;
    s_.prompter.message(text);
    return true;
}

bool TypefaceExchange::exportTypeface() {
    if (s_.state.busy || refuseWithoutFont(QStringLiteral("No Font to export!"))) return false;
    const QString dir = s_.prompter.chooseFolder(QStringLiteral("Export Typeface"));
    if (dir.isEmpty()) return false;  // cancelled
    BusyGuard busy(s_.state);
    ProgressThroughHook progress(s_.report, s_.yieldHook);
    const int t = currentTypeface();
    const QString folder = QDir(dir).filePath(typefaceFolderName(t, s_.model.typeface(t).name));
    QString error;
    // The character column holds the map's characters; the files are encoded
    // and written on worker threads while the window yields.
    if (!gw::exportTypeface(s_.model, t, s_.model.hasGlyphTable(t), folder, error,
                            s_.navigator->currentRenderMap(), &s_.yieldHook)) {
        s_.prompter.message(error);
        return false;
    }
    s_.report.line(QStringLiteral("Typeface exported to: ") + QDir::toNativeSeparators(folder));
    return true;
}

bool TypefaceExchange::importTypeface() {
    if (s_.state.busy || refuseWithoutFont(QStringLiteral("No Font to import into!"))) return false;
    const QString dir = s_.prompter.chooseFolder(QStringLiteral("Import Typeface"));
    if (dir.isEmpty()) return false;  // cancelled
    return importTypefaceFrom(dir);
}

bool TypefaceExchange::importTypefaceFrom(const QString& chosen) {
    if (s_.state.busy || refuseWithoutFont(QStringLiteral("No Font to import into!"))) return false;
    const int t = currentTypeface();
    // The folder export made for this typeface may be chosen, or the one
    // above it; a folder by any other name (another typeface's) is refused,
    // as rcftool refuses it.
    const QString name = typefaceFolderName(t, s_.model.typeface(t).name);
    QString folder = QDir(chosen).filePath(name);
    if (!QFileInfo(folder).isDir()) {
        if (QFileInfo(QDir::cleanPath(chosen)).fileName() != name) {
            s_.prompter.message(QStringLiteral("%1 is not the folder of typeface %2 \"%3\": its folder is named %4.")
                                    .arg(QDir::toNativeSeparators(chosen))
                                    .arg(t)
                                    .arg(QString::fromLatin1(s_.model.typeface(t).name.c_str()))
                                    .arg(name));
            return false;
        }
        folder = chosen;
    }

    // Read whole and checked first; then one step of the history, pushed
    // under the same guard.
    BusyGuard busy(s_.state);
    ProgressThroughHook progress(s_.report, s_.yieldHook);
    TypefaceImport import;
    QString error;
    if (!readTypefaceImport(folder, s_.model, t, s_.model.hasGlyphTable(t), import, error, &s_.yieldHook)) {
        s_.prompter.message(error);
        return false;
    }
    apply(s_, t, import);
    s_.report.line(QStringLiteral("Typeface imported from: ") + QDir::toNativeSeparators(folder));
    return true;
}

void TypefaceExchange::apply(Session& session, int typeface, const TypefaceImport& import) {
    // Recorded and applied in one call; the views follow its announcement.
    // The plan yields after each block, under the caller's guard.
    YieldHook& hook = session.yieldHook;
    session.history->push(QStringLiteral("Import Typeface"),
                          planImport(session.model, typeface, import, [&hook] { hook.yieldChecked(); }), typeface);
}

}  // namespace gw
