#include "exchange/PrintableText.h"

namespace gw {

QString printableText(const std::string& bytes) {
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (char c : bytes) {
        const uint8_t b = uint8_t(c);
        if (b == '\\') {
            text += QStringLiteral("\\\\");
        } else if (b < 0x20 || b == 0x7f || (b >= 0x80 && b < 0xa0)) {
            text += QStringLiteral("\\x%1").arg(int(b), 2, 16, QChar('0'));
        } else {
            text += QChar::fromLatin1(c);
        }
    }
    return text;
}

}  // namespace gw
