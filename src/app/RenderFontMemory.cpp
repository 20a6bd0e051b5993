#include "app/RenderFontMemory.h"

#include <algorithm>

#include "app/FontFileSettings.h"

namespace gw {

void storeRenderFont(const QString& fontPath, const RenderFontChoice& c) {
    FontFileSettings s(fontPath);
    s.setValue(QStringLiteral("renderFont/family"), c.family);
    s.setValue(QStringLiteral("renderFont/pointSize"), double(c.pointSize));
    s.setValue(QStringLiteral("renderFont/bold"), c.bold);
    s.setValue(QStringLiteral("renderFont/italic"), c.italic);
    s.setValue(QStringLiteral("renderFont/underline"), c.underline);
    s.setValue(QStringLiteral("renderFont/strikeOut"), c.strikeOut);
    s.setValue(QStringLiteral("renderFont/color"), c.color.name(QColor::HexArgb));
    s.setValue(QStringLiteral("renderFont/antialias"), c.quality.antialias);
    s.setValue(QStringLiteral("renderFont/hinting"), int(c.quality.hinting));
    s.setValue(QStringLiteral("renderFont/supersample"), c.quality.supersample);
}

std::optional<RenderFontChoice> storedRenderFont(const QString& fontPath) {
    const FontFileSettings s(fontPath);
    const QString family = s.value(QStringLiteral("renderFont/family")).toString();
    bool sizeOk = false;
    const double size = s.value(QStringLiteral("renderFont/pointSize")).toDouble(&sizeOk);
    if (family.isEmpty() || !sizeOk || size <= 0 || size > 999) return std::nullopt;
    RenderFontChoice c;
    c.family = family;
    c.pointSize = float(size);
    c.bold = s.value(QStringLiteral("renderFont/bold")).toBool();
    c.italic = s.value(QStringLiteral("renderFont/italic")).toBool();
    c.underline = s.value(QStringLiteral("renderFont/underline")).toBool();
    c.strikeOut = s.value(QStringLiteral("renderFont/strikeOut")).toBool();
    const QColor color = QColor::fromString(s.value(QStringLiteral("renderFont/color")).toString());
    if (color.isValid()) c.color = color;
    c.quality.antialias = s.value(QStringLiteral("renderFont/antialias"), true).toBool();
    c.quality.hinting = RenderQuality::Hinting(std::clamp(s.value(QStringLiteral("renderFont/hinting")).toInt(), 0, 2));
    const int n = s.value(QStringLiteral("renderFont/supersample"), 1).toInt();
    c.quality.supersample = n >= 4 ? 4 : n >= 2 ? 2 : 1;
    return c;
}

}  // namespace gw
