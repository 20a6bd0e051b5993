#include "rcf/FileWriter.h"

#include <QFileInfo>

namespace gw {

bool saveUserFile(const QString& path, const QByteArray& bytes, QString& error, FileWriter* writer) {
    FileWriter own;
    FileWriter& w = writer ? *writer : own;
    // A file that is there (or a link to one) is replaced as a font is: its
    // links, mode, owner and attributes kept, the link's target written.
    if (QFileInfo::exists(path)) return w.writeAtomically(path, bytes, error);
    // A new one is made here and nowhere else: should one appear meanwhile,
    // the creation refuses it instead of writing over it.
    return writeNewFile(path, bytes, error, true);
}

}  // namespace gw
