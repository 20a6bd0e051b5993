#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "rcf/FileWriter.h"
#include "rcf/RcfLayout.h"

namespace gw {

// A file read whole into memory, with what is needed to notice later that it
// changed on disk.
struct RcfFileSnapshot {
    QString path;
    QByteArray bytes;
    qint64 size = 0;
    QDateTime modified;
    // The file as found just before its bytes were read: a save of bytes
    // computed from this snapshot replaces only a file that still has it.
    FileIdentity identity;
};

// Reads the whole file. On failure returns false with a clear message
// ("cannot be opened", "is empty", ...).
bool readRcfFile(const QString& path, RcfFileSnapshot& out, QString& error);

inline ByteView viewOf(const QByteArray& bytes) {
    return ByteView{reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
}

}  // namespace gw
