/*
 * Opens a font the way every program does: reads it whole, validates it, and words a failed
 * validation as the shared refusal.
 */
#include "rcf/FontOpening.h"

#include <QDir>

#include "rcf/RcfFormat.h"

namespace gw {

bool readFontForOpening(const QString& path, RcfFileSnapshot& file, ValidationResult& checked, QString& error) {
    if (!readRcfFile(path, file, error)) return false;
    checked = validateRcf(viewOf(file.bytes));
    if (!checked.ok) {
        error = openingRefusal(path, checked.message);
        return false;
    }
    return true;
}

QString openingRefusal(const QString& path, const std::string& why) {
    return QStringLiteral("%1 is not an RCF font: %2").arg(QDir::toNativeSeparators(path), QString::fromStdString(why));
}

std::string fontNameOf(ByteView bytes) {
    // A length byte, then that many name bytes; validation is relied on to keep them inside the
    // file.
    const int n = bytes.at(rcf::kFontNameLengthOffset);
    std::string name;
    name.reserve(size_t(n));
    for (int i = 0; i < n; ++i) name += char(bytes.at(rcf::kFontNameOffset + i));
    return name;
}

}  // namespace gw
