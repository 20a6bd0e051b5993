#include "tool/DiffPictures.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include "rcf/FolderHandle.h"
#include "rcf/SafeFiles.h"

namespace gw {

QString diffPictureName(int typeface, int block) {
    return QStringLiteral("typeface-%1-block-%2.png").arg(typeface).arg(block, 3, 10, QLatin1Char('0'));
}

bool removeOldDiffPictures(const QString& folder, QString& error) {
    static const QRegularExpression ours(QStringLiteral("^typeface-[0-9]+-block-[0-9]{3}\\.png$"));
    FolderHandle dir;
    QList<FolderHandle::Entry> entries;
    QString why;
    if (!dir.openPath(folder, why) || !dir.entries(entries, why)) {
        error = QStringLiteral("%1 cannot be read: %2.").arg(QDir::toNativeSeparators(folder), why);
        return false;
    }
    for (const FolderHandle::Entry& entry : entries) {
        if (!ours.match(entry.name).hasMatch()) continue;
        // A symbolic link, a folder or a FIFO of that name is none of ours:
        // the new picture's creation then refuses it. (A hard link's name
        // goes; the file it shares stays as it is.)
        if (entry.kind != FolderHandle::Kind::File) continue;
        if (!dir.removeFile(entry.name, why)) {
            error = QStringLiteral("The earlier picture %1 cannot be removed: %2.")
                        .arg(QDir::toNativeSeparators(QDir(folder).filePath(entry.name)), why);
            return false;
        }
    }
    return true;
}

bool writeDiffPicture(const QString& folder, const QString& name, const QImage& image, QString& error) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        error = QStringLiteral("%1 cannot be written: the picture could not be made.")
                    .arg(QDir::toNativeSeparators(QDir(folder).filePath(name)));
        return false;
    }
    return writeNewFileIn(folder, name, png, error);
}

}  // namespace gw
