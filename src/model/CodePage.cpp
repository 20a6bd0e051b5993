#include "model/CodePage.h"

#include <algorithm>

#include <QStringDecoder>

namespace gw {

const QStringList& offeredCodePages() {
    static const QStringList names{
        QStringLiteral("windows-1250"), QStringLiteral("windows-1251"), QStringLiteral("windows-1252"),
        QStringLiteral("windows-1253"), QStringLiteral("windows-1254"), QStringLiteral("windows-1257"),
        QStringLiteral("ISO-8859-1"),   QStringLiteral("ISO-8859-2"),   QStringLiteral("ISO-8859-5"),
        QStringLiteral("ISO-8859-9"),   QStringLiteral("KOI8-R"),       QStringLiteral("KOI8-U"),
        QStringLiteral("IBM437"),       QStringLiteral("IBM850"),       QStringLiteral("IBM852"),
        QStringLiteral("IBM866"),
    };
    return names;
}

std::optional<CodePage> CodePage::named(const QString& name) {
    const QStringList& offered = offeredCodePages();
    const auto it = std::find_if(offered.begin(), offered.end(),
                                 [&](const QString& n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
    if (it == offered.end()) return std::nullopt;
    CodePage page;
    page.name_ = *it;
    for (int code = 32; code <= 255; ++code) {
        if (code == 127) continue;
        // One decoder per code, so no state and no error carries from one to the next.
        QStringDecoder decoder(it->toLatin1().constData());
        if (!decoder.isValid()) return std::nullopt;
        const char byte = char(code);
        const QString text = decoder.decode(QByteArrayView(&byte, 1));
        if (decoder.hasError()) continue;
        const QList<uint> points = text.toUcs4();
        if (points.size() != 1) continue;
        const char32_t c = char32_t(points.front());
        const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
        if (control || c == 0xFFFD) continue;  // U+FFFD is the decoder's mark for an undefined code
        page.table_[size_t(code)] = c;
    }
    return page;
}

const CodePage& CodePage::fallback() {
    // Built from its table, not through the decoder: every window starts with
    // a map in this code page, and the decoder's first use (its converter
    // data loaded) is a noticeable part of a start. Latin-1 from 0xA0 on;
    // 0x80 to 0x9F as windows-1252 has them, 0 where it defines nothing.
    static const CodePage page = [] {
        static constexpr char32_t kHigh[32] = {
            0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
        };
        CodePage p;
        p.name_ = QStringLiteral("windows-1252");
        for (int code = 32; code <= 255; ++code)
            p.table_[size_t(code)] = code == 127 ? 0 : code >= 0x80 && code < 0xA0 ? kHigh[code - 0x80] : char32_t(code);
        return p;
    }();
    return page;
}

std::optional<int> CodePage::codeOf(char32_t c) const {
    if (c == 0) return std::nullopt;
    for (int code = 0; code <= 255; ++code)
        if (table_[size_t(code)] == c) return code;
    return std::nullopt;
}

}  // namespace gw
