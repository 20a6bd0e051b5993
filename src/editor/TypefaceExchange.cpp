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
#include "exchange/TypefaceExport.h"
#include "exchange/TypefaceFolder.h"
#include "exchange/TypefaceImportReader.h"
#include "model/FontEdit.h"
#include "model/TypefaceImport.h"
#include "views/PixelViews.h"

namespace gw {

namespace {
bool hasGlyphTable(const Session& s, int t) {
    const auto& typefaces = s.state.loadedLayout.typefaces;
    return t >= 1 && size_t(t) <= typefaces.size() && typefaces[size_t(t - 1)].hasGlyphTable;
}
}  // namespace

int TypefaceExchange::currentTypeface() const { return s_.ui.Combo1->currentIndex() + 1; }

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
    const int t = currentTypeface();
    const QString folder = QDir(dir).filePath(typefaceFolderName(t, s_.model.typeface(t).name));
    QString error;
    if (!gw::exportTypeface(s_.model, t, hasGlyphTable(s_, t), folder, error)) {
        s_.prompter.message(error);
        return false;
    }
    appendInfoLine(s_.ui, QStringLiteral("Typeface exported to: ") + QDir::toNativeSeparators(folder));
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
    // The folder export made for this typeface may be chosen, or the one above it.
    QString folder = chosen;
    const QString inside = QDir(chosen).filePath(typefaceFolderName(t, s_.model.typeface(t).name));
    if (QFileInfo(inside).isDir()) folder = inside;

    TypefaceImport import;
    QString error;
    {
        BusyGuard busy(s_.state);
        if (!readTypefaceImport(folder, s_.model, t, hasGlyphTable(s_, t), import, error)) {
            s_.prompter.message(error);
            return false;
        }
    }
    apply(s_, t, import);
    appendInfoLine(s_.ui, QStringLiteral("Typeface imported from: ") + QDir::toNativeSeparators(folder));
    return true;
}

void TypefaceExchange::apply(Session& session, int typeface, const TypefaceImport& import) {
    // One step of the history, keeping only what the import changed.
    FontEdit edit;
    for (int b = 1; b <= int(import.blocks.size()) && b <= session.model.typeface(typeface).blockCount; ++b)
        edit.recordPixelsBefore(session.model, typeface, b, 1, 1, kBlockSide, kBlockSide);
    for (int k = 1; k <= int(import.placements.size()) && k <= kFileGlyphSlots; ++k)
        edit.recordGlyphBefore(session.model, typeface, k);
    applyTypefaceImport(session.model, typeface, import);
    edit.recordAfter(session.model);
    session.history->push(QStringLiteral("Import Typeface"), std::move(edit), typeface);
    // The pixels of every block may have changed, so the block on screen is
    // drawn again even when the glyph's block stays selected.
    if (typeface == session.state.currentTypeface && session.state.modelLoaded) {
        session.navigator->refreshGlyph();
        drawBlock(session);
    }
}

}  // namespace gw
