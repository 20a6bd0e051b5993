#include "editor/FileCommands.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>

#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "editor/WindowWalkCallbacks.h"
#include "rcf/FontOpening.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfSaver.h"
#include "rcf/RcfWalker.h"

namespace gw {

namespace {
bool sameFile(const QString& a, const QString& b) {
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

// The same path, also when no file is there any more.
bool samePath(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    return sameFile(a, b) ||
           QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}
}  // namespace

bool FileCommands::settleUnsavedEdits() {
    if (!s_.state.hasUnsavedEdits()) return true;
    switch (s_.prompter.askUnsavedEdits()) {
    case Prompter::UnsavedChoice::Save: return saveEntireFont();
    case Prompter::UnsavedChoice::Discard: return true;
    case Prompter::UnsavedChoice::Cancel: return false;
    }
    return false;
}

void FileCommands::openFont() {
    if (s_.state.busy) return;
    // Opening replaces the font: its unsaved edits are saved, given up or the
    // open does not happen.
    if (!settleUnsavedEdits()) return;
    const QString path = s_.prompter.chooseFontFile();
    if (path.isEmpty()) return;  // cancelled: nothing changes
    loadFile(path);
}

bool FileCommands::loadFile(const QString& path) {
    if (s_.state.busy) return false;
    // The whole file is read and checked before anything on screen or in the
    // model changes; a refused file leaves the editor as it was.
    RcfFileSnapshot file;
    ValidationResult checked;
    QString error;
    if (!readFontForOpening(path, file, checked, error)) {
        s_.prompter.message(error);
        return false;
    }

    BusyGuard busy(s_.state);
    s_.navigator->prepareLoad(path);
    WindowWalkCallbacks callbacks(s_.ui, s_.yieldHook);
    walkRcf(viewOf(file.bytes), s_.model, callbacks);
    s_.state.loadedPath = path;
    s_.state.loadedSize = file.size;
    s_.state.loadedModified = file.modified;
    s_.state.loadedHash = QCryptographicHash::hash(file.bytes, QCryptographicHash::Sha256);
    s_.state.loadedLayout = checked.layout;
    s_.history->clear();
    s_.navigator->completeLoad(true);
    return true;
}

void FileCommands::failSave(const QString& why) {
    s_.prompter.message(why);
    appendInfoLine(s_.ui, QStringLiteral("Save failed: ") + why);
    setProgress(s_.ui, 0);
}

void FileCommands::rememberFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    s_.state.loadedPath = path;
    s_.state.loadedSize = info.size();
    s_.state.loadedModified = info.lastModified();
    s_.state.loadedHash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

bool FileCommands::writeSave(const QString& path, const SavePlan& plan,
                             const std::function<void(int, int)>& onBlock, QByteArray& saved) {
    RcfFileSnapshot target;
    QString error;
    if (!readRcfFile(path, target, error)) {
        // A missing opened file went away since; any other path never was there.
        if (!QFileInfo::exists(path))
            error = (samePath(path, s_.state.loadedPath)
                         ? QStringLiteral("%1 was moved or deleted since it was opened; nothing was saved.")
                         : QStringLiteral("%1 does not exist; nothing was saved."))
                        .arg(QDir::toNativeSeparators(path));
        failSave(error);
        return false;
    }
    // The layout first: a file the font cannot be written into is refused
    // without asking anything.
    if (!buildSavedBytes(target.bytes, s_.state.loadedLayout, s_.model, plan, saved, error, onBlock)) {
        failSave(error);
        return false;
    }
    // A file changed on disk since it was read is not overwritten silently.
    const bool changed = target.size != s_.state.loadedSize || target.modified != s_.state.loadedModified ||
                         QCryptographicHash::hash(target.bytes, QCryptographicHash::Sha256) != s_.state.loadedHash;
    if (sameFile(path, s_.state.loadedPath) && changed && !s_.prompter.askOverwriteChangedFile(path)) {
        appendInfoLine(s_.ui, QStringLiteral("Save cancelled: the file changed on disk since it was read"));
        setProgress(s_.ui, 0);
        return false;
    }
    // Nothing may have changed between reading the target and replacing it.
    const QFileInfo now(path);
    if (!now.exists() || now.size() != target.size || now.lastModified() != target.modified) {
        failSave(QStringLiteral("%1 changed on disk while it was being saved; it was not written over.")
                     .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (!s_.fileWriter.writeAtomically(path, saved, error)) {
        failSave(error);
        return false;
    }
    return true;
}

bool FileCommands::beginSave(QString& path) {
    if (!s_.state.fontPresent) {
        s_.prompter.message(QStringLiteral("No Font to save!"));
        return false;
    }
    path = s_.ui.Text14->text();
    s_.state.savePath = path;
    appendInfoLine(s_.ui, QStringLiteral("Saving: ") + path);
    return true;
}

bool FileCommands::saveEntireFont() {
    if (s_.state.busy) return false;
    Controls& ui = s_.ui;
    for (QCheckBox* box : {ui.Check1, ui.Check2, ui.Check3, ui.Check4}) box->setChecked(true);
    QString path;
    if (!beginSave(path)) return false;
    BusyGuard busy(s_.state);

    SavePlan plan;
    const int typefaces = ui.Combo1->count();
    for (int t = 1; t <= typefaces; ++t) plan.typefaces.push_back(t);
    plan.writeGlyphWidths = true;
    // An imported typeface's left, top and height are saved too; without an
    // import they equal the file's, so nothing more is written.
    plan.writeGlyphPlacement = true;  // what an import or the metrics changed
    int lastTypeface = 0;
    const auto onBlock = [&](int t, int) {
        if (t != lastTypeface) {
            lastTypeface = t;
            setProgress(ui, 100 * t / typefaces);
        }
        s_.yield();
    };
    QByteArray saved;
    if (!writeSave(path, plan, onBlock, saved)) return false;

    // Read back what was written, without a new margin scan.
    const ValidationResult checked = validateRcf(viewOf(saved));
    s_.navigator->prepareLoad(path);
    WindowWalkCallbacks callbacks(ui, s_.yieldHook);
    walkRcf(viewOf(saved), s_.model, callbacks);
    rememberFile(path, saved);
    s_.state.loadedLayout = checked.layout;
    s_.history->markSaved();
    s_.navigator->completeLoad(false);
    appendInfoLine(ui, QStringLiteral("Save complete"));
    setProgress(ui, 0);
    return true;
}

bool FileCommands::saveCurrentTypeface() {
    if (s_.state.busy) return false;
    Controls& ui = s_.ui;
    QString path;
    if (!beginSave(path)) return false;
    BusyGuard busy(s_.state);

    const int t = ui.Combo1->currentIndex() + 1;
    const int blocks = s_.model.typeface(t).blockCount;
    SavePlan plan;
    plan.typefaces.push_back(t);
    const auto onBlock = [&](int, int b) {
        s_.yield();
        setProgress(ui, blocks > 0 ? 100 * b / blocks : 0);
    };
    QByteArray saved;
    if (!writeSave(path, plan, onBlock, saved)) return false;
    if (sameFile(path, s_.state.loadedPath)) {
        rememberFile(path, saved);
        s_.history->markTypefaceSaved(t);
    }
    appendInfoLine(ui, QStringLiteral("Save complete"));
    setProgress(ui, 0);
    return true;
}

}  // namespace gw
