// File, "Save &As...": a copy of the opened file, checked byte for byte
// against what was read, becomes the new file; the usual whole-font save then
// writes the edits into it, so the copy is laid out as the font was read.
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "editor/BusyGuard.h"
#include "editor/FileCommands.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "editor/Navigator.h"
#include "rcf/ContentHash.h"
#include "rcf/FileWriter.h"

namespace gw {

namespace {

bool samePlace(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && ca == cb) return true;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Writes the opened file's bytes to `target` through the checked writer;
// refuses when they are no longer the bytes the font was read from.
bool copyOpenedFile(Session& s, const QString& target, QString& error) {
    const EditorState& state = s.state;
    QFile source(state.loadedPath);
    if (!source.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1 cannot be read: %2.").arg(QDir::toNativeSeparators(state.loadedPath), source.errorString());
        return false;
    }
    const auto produce = [&](const FileWriter::Write& write, QString& why) {
        ContentHash hash;
        QByteArray chunk;
        while (!(chunk = source.read(FileWriter::kChunkBytes)).isEmpty()) {
            hash.addData(chunk.constData(), size_t(chunk.size()));
            if (!write(chunk.constData(), chunk.size())) return false;
            s.yieldHook.yieldChecked();
        }
        if (source.error() != QFileDevice::NoError || hash.result() != state.loadedHash) {
            why = QStringLiteral("%1 changed on disk since it was opened; nothing was saved as %2.")
                      .arg(QDir::toNativeSeparators(state.loadedPath), QDir::toNativeSeparators(target));
            return false;
        }
        return true;
    };
    // The checked writer replaces files and never makes one: a new file is
    // made empty first, exclusively (never through a link or over a file
    // that appeared meanwhile), and taken away again should the copy fail.
    bool made = false;
    if (!QFileInfo(target).exists() && !QFileInfo(target).isSymLink()) {
        QFile fresh(target);
        if (!fresh.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            error = QStringLiteral("%1 cannot be made: %2.").arg(QDir::toNativeSeparators(target), fresh.errorString());
            return false;
        }
        made = true;
    }
    const bool copied =
        s.fileWriter.writeAtomically(target, FileWriter::Producer(produce), error, nullptr, &s.yieldHook);
    if (!copied && made && QFileInfo(target).size() == 0) QFile::remove(target);
    return copied;
}

}  // namespace

bool FileCommands::saveEntireFontAs() {
    if (s_.state.busy) return false;
    if (!s_.state.fontPresent) {
        s_.prompter.message(QStringLiteral("No Font to save!"));
        return false;
    }
    const QString target = s_.prompter.chooseFontFileToSave(s_.state.loadedPath);
    if (target.isEmpty()) return false;  // cancelled: nothing changes
    if (!samePlace(target, s_.state.loadedPath)) {
        QString error;
        bool copied = false;
        {
            BusyGuard busy(s_.state);
            copied = copyOpenedFile(s_, target, error);
        }
        if (!copied) {
            s_.prompter.message(error);
            return false;
        }
    }
    chosenTarget_ = target;
    const QString before = s_.state.pathName;
    s_.navigator->showPathName(target);
    const bool saved = saveEntireFont();
    chosenTarget_.clear();
    // A save that did not happen leaves the field naming what it named.
    if (!saved) s_.navigator->showPathName(before);
    return saved;
}

}  // namespace gw
