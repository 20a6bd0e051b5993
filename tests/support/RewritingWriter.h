#pragma once

#include <cstdio>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "rcf/FileWriter.h"
#include "support/RcfBuilder.h"

namespace gw::testsupport {

// Another program replaces the font at `path` (its own atomic save), with the
// same size and modification time, so only the file's identity tells. Its
// bytes are the font's with one header byte the walk never reads changed;
// they are returned.
inline QByteArray replaceAsAnotherProgram(const QString& path) {
    QByteArray other = readFile(path);
    other[5] = char(other[5] ^ 0x20);
    const QString next = path + QStringLiteral(".other");
    const QDateTime modified = QFileInfo(path).lastModified();
    writeFile(next, other);
    QFile f(next);
    f.open(QIODevice::ReadWrite);
    f.setFileTime(modified, QFileDevice::FileModificationTime);
    f.close();
    std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData());
    return other;
}

// The other program replaces the font the first time the writer looks at it:
// at the writer's start without an expected identity, else at its last look
// just before the rename.
class RewritingWriter : public FileWriter {
public:
    QByteArray other;  // what the other program wrote
    int looks = 0;

protected:
    FileIdentity identityOf(const QString& path) override {
        if (looks++ == 0) other = replaceAsAnotherProgram(path);
        return FileWriter::identityOf(path);
    }
};

}  // namespace gw::testsupport
