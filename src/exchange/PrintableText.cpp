/*
 * Makes font bytes or outside text show literally in a terminal: each unprintable code below 0xa0
 * becomes a lowercase two-digit hex escape, so ESC (0x1b) prints as \x1b.
 */
#include "exchange/PrintableText.h"

namespace gw {

QString printableText(const std::string& bytes) {
    QString text;
    text.reserve(qsizetype(bytes.size()));
    for (char c : bytes) {
        const uint8_t b = uint8_t(c);
        // Doubling backslashes keeps a literal \x1b in the font apart from an escaped ESC byte.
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

QString printableText(const QString& text) {
    QString safe;
    safe.reserve(text.size());
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u < 0x20 && u != '\n') || u == 0x7f || (u >= 0x80 && u < 0xa0))
            safe += QStringLiteral("\\x%1").arg(int(u), 2, 16, QChar('0'));
        else
            safe += c;
    }
    return safe;
}

}  // namespace gw
