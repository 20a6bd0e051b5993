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
    static const CodePage page = named(QStringLiteral("windows-1252")).value_or(CodePage{});
    return page;
}

std::optional<int> CodePage::codeOf(char32_t c) const {
    if (c == 0) return std::nullopt;
    for (int code = 0; code <= 255; ++code)
        if (table_[size_t(code)] == c) return code;
    return std::nullopt;
}

}  // namespace gw
