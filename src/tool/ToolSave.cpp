/*
 * Saves a changed font over the file it came from, only when the bytes differ and the disk still
 * holds what was read.
 */
#include "tool/ToolSave.h"

#include <QDir>

#include "rcf/FileWriter.h"
#include "rcf/LoadedFont.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfSaver.h"

namespace gw {

bool saveOverRead(const QString& path, const LoadedFont& font, const SavePlan& plan, const QString& during,
                  FileWriter& writer, QString& error) {
    QByteArray saved;
    if (!buildSavedBytes(font.file.bytes, font.layout, *font.model, plan, saved, error)) return false;
    // Same bytes: nothing to write, and the save counts as done.
    if (saved == font.file.bytes) return true;
    RcfFileSnapshot now;
    QString unused;
    // An unreadable file counts as changed; its own reason is dropped.
    if (!readRcfFile(path, now, unused) || now.bytes != font.file.bytes) {
        error = QStringLiteral("%1 changed on disk %2; it was not written over.")
                    .arg(QDir::toNativeSeparators(path), during);
        return false;
    }
    return writer.writeAtomically(path, saved, error, &font.file.identity);
}

}  // namespace gw
