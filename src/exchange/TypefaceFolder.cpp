#include "exchange/TypefaceFolder.h"

namespace gw {

QString safeFileName(const std::string& name) {
    QString safe;
    for (char c : name) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.';
        safe += keep ? QChar::fromLatin1(c) : QChar('_');
    }
    // Names are at most a few dozen bytes in practice; a file name must stay short.
    safe.truncate(64);
    return safe.isEmpty() ? QStringLiteral("unnamed") : safe;
}

QString typefaceFolderName(int typeface, const std::string& name) {
    return QStringLiteral("%1-%2").arg(typeface, 2, 10, QChar('0')).arg(safeFileName(name));
}

QString blockFileName(int block) { return QStringLiteral("block-%1.png").arg(block, 3, 10, QChar('0')); }

}  // namespace gw
