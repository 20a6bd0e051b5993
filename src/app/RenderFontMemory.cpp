/*
 * Saves and restores, through QSettings, the settings each typeface of a font file was built with,
 * under a group made from the file's settings group, the typeface number and whether they belong
 * to a batch run or to what was last left. storeTypefaceBuild writes the render font through
 * storeFont, then the adjusts, the range boxes as a string of '1' and '0', the map, the slots, the
 * last batch and two flags. storedTypefaceBuilds reads back typefaces 1 to 15 and clamps or
 * defaults each value, so stored data that is out of range cannot yield bad enums or sizes. A
 * typeface whose font is unusable still comes back, but with no render font.
 */
#include "app/RenderFontMemory.h"

#include <QSettings>

#include <algorithm>

#include "app/FontFileSettings.h"

namespace gw {

namespace {

// Example: typeface 3, batched, gives the file's group followed by "/typeface/3/batched", so the
// batch and the left settings never share keys.
QString groupOf(const QString& fontPath, int typeface, bool batched) {
    return FontFileSettings(fontPath).group() + QStringLiteral("/typeface/%1/%2")
                                                    .arg(typeface)
                                                    .arg(batched ? QStringLiteral("batched") : QStringLiteral("left"));
}

void storeFont(QSettings& s, const std::optional<RenderFontChoice>& font) {
    // Removing the whole "font" subgroup first means a nullopt font leaves no old keys behind;
    // storedFont then finds no family and returns nullopt.
    s.remove(QStringLiteral("font"));
    if (!font) return;
    const RenderFontChoice& c = *font;
    s.setValue(QStringLiteral("font/family"), c.family);
    s.setValue(QStringLiteral("font/pointSize"), double(c.pointSize));
    s.setValue(QStringLiteral("font/pixelSize"), c.pixelSize);
    s.setValue(QStringLiteral("font/bold"), c.bold);
    s.setValue(QStringLiteral("font/italic"), c.italic);
    s.setValue(QStringLiteral("font/underline"), c.underline);
    s.setValue(QStringLiteral("font/strikeOut"), c.strikeOut);
    // HexArgb keeps the alpha, so a translucent colour survives the round trip through
    // QColor::fromString.
    s.setValue(QStringLiteral("font/color"), c.color.name(QColor::HexArgb));
    s.setValue(QStringLiteral("font/antialias"), c.quality.antialias);
    s.setValue(QStringLiteral("font/hinting"), int(c.quality.hinting));
    s.setValue(QStringLiteral("font/supersample"), c.quality.supersample);
}

std::optional<RenderFontChoice> storedFont(const QSettings& s) {
    const QString family = s.value(QStringLiteral("font/family")).toString();
    bool sizeOk = false;
    // Example: pixelSize 0 with pointSize 12 is used in points; pixelSize 14 is used in pixels
    // even when the point size is missing or out of range.
    const double size = s.value(QStringLiteral("font/pointSize")).toDouble(&sizeOk);
    const int pixels = s.value(QStringLiteral("font/pixelSize")).toInt();
    // A size in pixels stands instead of the points.
    const bool inPixels = pixels >= 1 && pixels <= 999;
    // Rejected without a family, or, when the pixel size is not in 1..999, without a point size
    // that parses and lies in (0, 999].
    if (family.isEmpty() || (!inPixels && (!sizeOk || size <= 0 || size > 999))) return std::nullopt;
    RenderFontChoice c;
    c.family = family;
    // The point size is kept whenever it parsed, even when the pixel size takes over.
    if (sizeOk) c.pointSize = float(size);
    c.pixelSize = inPixels ? pixels : 0;
    c.bold = s.value(QStringLiteral("font/bold")).toBool();
    c.italic = s.value(QStringLiteral("font/italic")).toBool();
    c.underline = s.value(QStringLiteral("font/underline")).toBool();
    c.strikeOut = s.value(QStringLiteral("font/strikeOut")).toBool();
    const QColor color = QColor::fromString(s.value(QStringLiteral("font/color")).toString());
    // A missing or unreadable colour leaves the choice's default colour.
    if (color.isValid()) c.color = color;
    c.quality.antialias = s.value(QStringLiteral("font/antialias"), true).toBool();
    // Clamped so that any stored integer maps to one of the three hinting values, never to an
    // undefined enum value.
    c.quality.hinting = RenderQuality::Hinting(std::clamp(s.value(QStringLiteral("font/hinting")).toInt(), 0, 2));
    const int n = s.value(QStringLiteral("font/supersample"), 1).toInt();
    // Snapped down to 1, 2 or 4: 3 becomes 2, 8 becomes 4, and 0 or a negative number becomes 1.
    c.quality.supersample = n >= 4 ? 4 : n >= 2 ? 2 : 1;
    return c;
}

}  // namespace

void storeTypefaceBuild(const QString& fontPath, int typeface, const TypefaceBuild& build, bool batched) {
    // One settings object for all the keys: written to the disk once.
    QSettings s(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
    s.beginGroup(groupOf(fontPath, typeface, batched));
    storeFont(s, build.render.font);
    s.setValue(QStringLiteral("topAdjust"), build.render.topAdjust);
    s.setValue(QStringLiteral("leftAdjust"), build.render.leftAdjust);
    QString ranges;
    // One character per range box, in box order.
    for (bool on : build.ranges) ranges += on ? QLatin1Char('1') : QLatin1Char('0');
    s.setValue(QStringLiteral("ranges"), ranges);
    s.setValue(QStringLiteral("map"), build.map);
    s.setValue(QStringLiteral("slots"), build.slotList);
    s.setValue(QStringLiteral("lastBatch"), int(build.lastBatch));
    s.setValue(QStringLiteral("findRoom"), build.findRoom);
    s.setValue(QStringLiteral("compose"), build.compose);
}

std::map<int, TypefaceBuild> storedTypefaceBuilds(const QString& fontPath, bool batched) {
    std::map<int, TypefaceBuild> builds;
    QSettings s(QStringLiteral("Glyphwright"), QStringLiteral("Glyphwright"));
    // Only typeface numbers 1 to 15 are looked at.
    for (int t = 1; t <= 15; ++t) {
        s.beginGroup(groupOf(fontPath, t, batched));
        // storeTypefaceBuild always writes "ranges", so its presence marks a stored typeface.
        if (s.contains(QStringLiteral("ranges"))) {
            TypefaceBuild b;
            b.render.font = storedFont(s);
            b.render.topAdjust = std::clamp(s.value(QStringLiteral("topAdjust")).toInt(), -1000000, 1000000);
            b.render.leftAdjust = std::clamp(s.value(QStringLiteral("leftAdjust")).toInt(), -1000000, 1000000);
            const QString ranges = s.value(QStringLiteral("ranges")).toString();
            // Boxes beyond the stored string default to on: "10" with four boxes gives on, off,
            // on, on.
            for (size_t i = 0; i < b.ranges.size(); ++i)
                b.ranges[i] = int(i) < ranges.size() ? ranges.at(int(i)) == QLatin1Char('1') : true;
            b.map = s.value(QStringLiteral("map")).toString();
            b.slotList = s.value(QStringLiteral("slots")).toString();
            // Clamped to 0..3 so the batch enum always gets a defined value.
            b.lastBatch = TypefaceBuild::Batch(std::clamp(s.value(QStringLiteral("lastBatch")).toInt(), 0, 3));
            b.findRoom = s.value(QStringLiteral("findRoom")).toBool();
            // compose defaults to true when it was never stored.
            b.compose = s.value(QStringLiteral("compose"), true).toBool();
            builds[t] = b;
        }
        // Ends the group on every pass, or the next beginGroup would nest inside this one.
        s.endGroup();
    }
    return builds;
}

}  // namespace gw
