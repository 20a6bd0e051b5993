#include "editor/FileCommands.h"

#include <optional>

#include <QDir>
#include <QFileInfo>

#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "rcf/FontOpening.h"
#include "rcf/ByteSource.h"
#include "rcf/FileWriter.h"
#include "rcf/FontRewrite.h"
#include "rcf/SaveJournal.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfFileStream.h"
#include "rcf/RcfSaveStream.h"
#include "rcf/ContentHash.h"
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
    // The file's structure is read and checked before anything on screen or in
    // the model changes; a refused file leaves the editor as it was. The file
    // stays open until the walk has read it, once, in windows.
    QString error;
    // What a save killed part-way left beside the font is put right first,
    // and said.
    QStringList recovered;
    const bool whole = recoverInterruptedSave(path, recovered, error);
    if (!recovered.isEmpty()) s_.prompter.message(recovered.join(QLatin1Char('\n')));
    if (!whole) {
        s_.prompter.message(error);
        return false;
    }
    RcfFileStream file;
    if (!file.open(path, error)) {
        s_.prompter.message(error);
        return false;
    }
    // Validation yields after each block it reads, so input is held off from
    // here to the end of the walk (but not in a refusal's message box).
    std::optional<BusyGuard> busy(std::in_place, s_.state);
    const ValidationResult checked = validateOpened(file);
    if (file.failed()) {
        busy.reset();
        s_.prompter.message(QStringLiteral("The file %1 cannot be read: %2.")
                                .arg(QDir::toNativeSeparators(path), file.failure()));
        return false;
    }
    if (!checked.ok) {
        busy.reset();
        s_.prompter.message(openingRefusal(path, checked.message));
        return false;
    }

    if (!walkOpened(file, checked.layout, true, error)) s_.prompter.message(error);
    return true;
}

ValidationResult FileCommands::validateOpened(RcfFileStream& file) {
    const RecordingSource recorded(file.direct());
    ValidationResult checked = validateRcf(recorded, &s_.yieldHook);
    // The walk must find the structure where validation read it.
    file.expectUnchanged(recorded.seen());
    return checked;
}

bool FileCommands::walkOpened(RcfFileStream& file, const RcfLayout& layout, bool scan, QString& error) {
    s_.yieldHook.yieldChecked();  // validation read a few bytes of every block
    // The reload after a save goes back to the typeface and glyph on screen.
    const int typefaceShown = s_.state.currentTypeface;
    const int valueShown = s_.state.sliderValue;
    s_.navigator->prepareLoad(file.path());
    walkRcf(file.pass(), s_.model, walkReport_);
    QByteArray hash;
    const bool whole = file.finish(hash, error);
    // A file written to during the walk may not be what the model now holds:
    // remembered as changed, so that a save asks before writing over it.
    rememberFile(file.path(), whole ? hash : QByteArray(), whole ? file.size() : -1, file.modified());
    s_.state.loadedIdentity = whole ? file.identity() : FileIdentity();
    s_.state.loadedLayout = layout;
    // An open starts a new history; the reload after a save marks its clean point.
    if (scan) {
        s_.history->clear();
        s_.state.openedCodes = OpenedCodes::of(s_.model);
    } else {
        s_.history->markSaved();
    }
    if (fileNamed) fileNamed(file.path());
    s_.navigator->completeLoad(scan);
    if (!scan) returnToGlyphShown(typefaceShown, valueShown);
    if (!whole) error += QStringLiteral(" Open it again before saving.");
    return whole;
}

void FileCommands::returnToGlyphShown(int typeface, int sliderValue) {
    s_.navigator->returnTo(typeface, sliderValue);
    // The list was written anew by the reload: the map in force is said again.
    const QString source = s_.state.renderMaps.source().text();
    if (source != QLatin1String("built-in")) s_.report.line(QStringLiteral("Render map: %1").arg(source));
}

void FileCommands::failSave(const QString& why) {
    s_.prompter.message(why);
    s_.report.line(QStringLiteral("Save failed: ") + why);
    s_.report.progress(0);
}

void FileCommands::rememberFile(const QString& path, const QByteArray& hash, qint64 size, const QDateTime& modified) {
    s_.state.loadedPath = path;
    s_.state.loadedSize = size;
    s_.state.loadedModified = modified;
    s_.state.loadedHash = hash;
}

bool FileCommands::writeSaveStreamed(const QString& path, const SavePlan& plan,
                                     const std::function<void(int, int)>& onBlock, QByteArray* savedHash) {
    QString error;
    // No other writer reads or writes the file from here to the end of the
    // save; a second one waits, yielding, and then gives up.
    FontRewrite rewrite(path, &s_.yieldHook);
    if (QFileInfo::exists(path) && !rewrite.lock(error)) {
        failSave(error);
        return false;
    }
    // Opened again after a question: a fresh stream each time.
    std::optional<RcfFileStream> target;
    const auto opened = [&] {
        target.emplace();
        if (target->open(path, error)) return true;
        // A missing opened file went away since; any other path never was there.
        if (!QFileInfo::exists(path))
            error = (samePath(path, s_.state.loadedPath)
                         ? QStringLiteral("%1 was moved or deleted since it was opened; nothing was saved.")
                         : QStringLiteral("%1 does not exist; nothing was saved."))
                        .arg(QDir::toNativeSeparators(path));
        failSave(error);
        return false;
    };
    if (!opened()) return false;
    // A file changed on disk since it was read is not overwritten silently.
    // The person is asked with the lock released, and the file found after
    // the answer must be the one they were asked about.
    const bool ownFile = sameFile(path, s_.state.loadedPath);
    if (ownFile && target->identity() != s_.state.loadedIdentity) {
        // A file the font cannot be written into is refused without asking.
        const ValidationResult present = validateRcf(target->direct(), &s_.yieldHook);
        if (!present.ok || !checkSavePlan(present.layout, s_.state.loadedLayout, s_.model, plan, error)) {
            if (!present.ok)
                error = QStringLiteral("The file to save into is not a font the editor can read. %1")
                            .arg(QString::fromStdString(present.message));
            failSave(error);
            return false;
        }
        const FileIdentity askedAbout = target->identity();
        target->close(&s_.yieldHook);
        bool declined = false;
        if (!rewrite.askUnlocked([&] { return s_.prompter.askOverwriteChangedFile(path); }, askedAbout, declined,
                                 error)) {
            if (!declined) {
                failSave(error);
            } else {
                s_.report.line(QStringLiteral("Save cancelled: the file changed on disk since it was read"));
                s_.report.progress(0);
            }
            return false;
        }
        if (!opened()) return false;
        if (target->identity() != askedAbout) {
            failSave(FileWriter::changedOnDisk(path));
            return false;
        }
        s_.state.loadedIdentity = askedAbout;  // what was agreed to be written over
        s_.state.loadedHash.clear();
    }
    const bool overwriteAgreed = ownFile && s_.state.loadedHash.isEmpty();
    ContentHash written;
    const auto produce = [&](const FileWriter::Write& write, QString& why) {
        const auto hashedWrite = [&](const char* data, int64_t size) {
            if (savedHash) written.addData(data, size_t(size));
            return write(data, size);
        };
        // The layout first: a file the font cannot be written into is refused
        // without asking anything. The target is read once, as it is copied.
        if (!streamSavedBytes(target->direct(), target->pass(), s_.state.loadedLayout, s_.model, plan, hashedWrite,
                              why, onBlock, &s_.yieldHook))
            return false;
        QByteArray targetHash;
        if (!target->finish(targetHash, why)) {
            why = FileWriter::changedOnDisk(path);
            return false;
        }
        // The same file, yet other bytes than were read: changed meanwhile.
        if (ownFile && !overwriteAgreed && targetHash != s_.state.loadedHash) {
            why = FileWriter::changedOnDisk(path);
            return false;
        }
        return true;
    };
    // Over exactly the file opened above: the writer compares it with that
    // identity just before replacing it. The syncs wait for the disk on a
    // worker thread; the window yields meanwhile.
    const bool replaced =
        rewrite.writeStreamed(s_.fileWriter, target->identity(), FileWriter::Producer(produce), error);
    if (replaced && savedHash) s_.state.loadedIdentity = FileIdentity::of(path);  // still under the lock
    // The file the save replaced is freed as it closes: not on the window's thread.
    target->close(&s_.yieldHook);
    if (!replaced) {
        failSave(error);
        return false;
    }
    if (savedHash) *savedHash = written.result();
    if (!s_.fileWriter.notice().isEmpty()) s_.report.line(s_.fileWriter.notice());
    return true;
}

bool FileCommands::beginSave(QString& path) {
    if (!s_.state.fontPresent) {
        s_.prompter.message(QStringLiteral("No Font to save!"));
        return false;
    }
    path = s_.state.pathName;
    // "Path Name" is the save's target. A path typed there that names
    // another file than the one opened (another copy of the font, say) is
    // written into only when the user says so.
    const QString& opened = s_.state.loadedPath;
    if (!opened.isEmpty() && !samePath(path, opened) && !samePath(path, chosenTarget_) &&
        !s_.prompter.askSaveIntoOtherFile(path, opened)) {
        s_.report.line(QStringLiteral("Save cancelled: nothing was written"));
        return false;
    }
    s_.report.line(QStringLiteral("Saving: ") + path);
    return true;
}

bool FileCommands::saveEntireFont() {
    if (s_.state.busy) return false;
    s_.state.ranges = kAllRanges;
    if (allRangesTicked) allRangesTicked();
    // Every typeface's boxes, as each comes back after the save.
    for (auto& kept : s_.state.typefaceBuilds) kept.second.ranges = kAllRanges;
    QString path;
    if (!beginSave(path)) return false;
    BusyGuard busy(s_.state);

    SavePlan plan;
    const int typefaces = s_.state.typefaceCount();
    for (int t = 1; t <= typefaces; ++t) plan.typefaces.push_back(t);
    plan.writeGlyphWidths = true;
    // An imported typeface's left, top and height are saved too; without an
    // import they equal the file's, so nothing more is written.
    plan.writeGlyphPlacement = true;  // what an import or the metrics changed
    // The bar steps once per typeface; in a font of 100 blocks or more, where
    // a block is at most 1 % of the work, once per block, so that a large save
    // shows it moving.
    int totalBlocks = 0;
    for (int t = 1; t <= typefaces; ++t) totalBlocks += s_.model.typeface(t).blockCount;
    const bool perBlock = totalBlocks >= 100;
    int lastTypeface = 0, blocksDone = 0;
    const auto onBlock = [&](int t, int) {
        ++blocksDone;
        if (perBlock) {
            s_.report.progress(100 * blocksDone / totalBlocks);
        } else if (t != lastTypeface) {
            lastTypeface = t;
            s_.report.progress(100 * t / typefaces);
        }
        s_.yieldHook.yieldChecked();  // a block is written between two yields
    };
    if (!writeSaveStreamed(path, plan, onBlock, nullptr)) return false;
    s_.yieldHook.yieldChecked();  // between the rename and the reload's validation

    // Read back what was written, without a new margin scan.
    RcfFileStream file;
    QString error;
    const bool opened = file.open(path, error, &s_.yieldHook);
    const ValidationResult checked = opened ? validateOpened(file) : ValidationResult{};
    if (!opened || !checked.ok) {
        if (opened) error = QString::fromStdString(checked.message);
        failSave(QStringLiteral("%1 was saved, but cannot be read back: %2")
                     .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    if (!walkOpened(file, checked.layout, false, error)) s_.prompter.message(error);
    s_.report.line(QStringLiteral("Save complete"));
    s_.report.progress(0);
    return true;
}

bool FileCommands::saveCurrentTypeface() {
    if (s_.state.busy) return false;
    QString path;
    if (!beginSave(path)) return false;
    BusyGuard busy(s_.state);

    const int t = s_.state.currentTypeface;
    const int blocks = s_.model.typeface(t).blockCount;
    SavePlan plan;
    plan.typefaces.push_back(t);
    const auto onBlock = [&](int, int b) {
        s_.yieldHook.yieldChecked();
        s_.report.progress(blocks > 0 ? 100 * b / blocks : 0);
    };
    QByteArray savedHash;
    if (!writeSaveStreamed(path, plan, onBlock, &savedHash)) return false;
    if (sameFile(path, s_.state.loadedPath)) {
        const QFileInfo info(path);
        rememberFile(path, savedHash, info.size(), info.lastModified());
        s_.history->markTypefaceSaved(t);
    }
    s_.report.line(QStringLiteral("Save complete"));
    // This save writes pixels only; the records wait for the whole-font save.
    s_.report.line(QStringLiteral("Glyph widths and placements are written only by \"Save Entire Font\""));
    s_.report.progress(0);
    return true;
}

}  // namespace gw
