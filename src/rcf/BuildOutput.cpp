#include "rcf/BuildOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "rcf/ContentHash.h"
#include "rcf/FileWriter.h"
#include "rcf/RcfFileStream.h"
#include "rcf/RcfSaveStream.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace gw {

namespace {

// Makes the output file, empty, only if nothing has its name (O_EXCL: not a
// link, not a FIFO, not another file). Its identity, for the writer to check.
// (Elsewhere than on POSIX, QFile::NewOnly gives the same refusal.)
bool createEmpty(const QString& path, FileIdentity& made, QString& error) {
    const QString shown = QDir::toNativeSeparators(path);
#ifdef Q_OS_UNIX
    int fd;
    do fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        error = QStringLiteral("%1 cannot be made: %2.").arg(shown, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    made = FileIdentity::ofOpen(fd);
    ::close(fd);
#else
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        error = QStringLiteral("%1 cannot be made: %2.").arg(shown, file.errorString());
        return false;
    }
    file.close();
    made = FileIdentity::of(path);
#endif
    return true;
}

}  // namespace

bool sameFile(const QString& a, const QString& b) {
    const FileIdentity x = FileIdentity::of(a), y = FileIdentity::of(b);
    return x.exists && y.exists && x.device == y.device && x.inode == y.inode;
}

bool saveFontStreamedTo(const QString& originalPath, const QString& outputPath, const LoadedFont& font,
                        const SavePlan& plan, FileWriter& writer, QString& error) {
    const QString original = QDir::toNativeSeparators(originalPath);
    RcfFileStream source;
    if (!source.open(originalPath, error)) return false;
    FileIdentity made;
    const bool creating = !QFileInfo::exists(outputPath) && !QFileInfo(outputPath).isSymLink();
    if (creating && !createEmpty(outputPath, made, error)) return false;
    const auto produce = [&](const FileWriter::Write& write, QString& why) {
        if (!streamSavedBytes(source.direct(), source.pass(), font.layout, *font.model, plan, write, why))
            return false;
        QByteArray hash;
        if (!source.finish(hash, why) || source.size() != font.file.size || source.modified() != font.file.modified ||
            hash != font.contentHash) {
            why = QStringLiteral("%1 changed on disk since it was read; nothing was written.").arg(original);
            return false;
        }
        return true;
    };
    if (writer.writeAtomically(outputPath, FileWriter::Producer(produce), error, creating ? &made : nullptr))
        return true;
    // The empty file this call made goes again, unless another program has put
    // something in its place meanwhile.
    if (creating && FileIdentity::of(outputPath) == made) QFile::remove(outputPath);
    return false;
}

}  // namespace gw
