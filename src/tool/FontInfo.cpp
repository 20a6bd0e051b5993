#include "tool/FontInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "maps/RenderMapChoice.h"
#include "exchange/PrintableText.h"
#include "model/Bounds.h"
#include "rcf/LoadedFont.h"

namespace gw {

namespace {
// Texts in the file are one character per byte. JSON escapes what a terminal
// must not see itself; the text output shows such bytes as escapes.
QString textOf(const std::string& bytes) { return QString::fromLatin1(bytes.data(), qsizetype(bytes.size())); }

int glyphRecords(const LoadedFont& font, int t) { return font.hasGlyphTable(t) ? kFileGlyphSlots : 0; }

// A typeface without a glyph table has no slots for a map to cover.
RenderMapCoverage coverage(const LoadedFont& font, int t, const RenderMapChoice& map) {
    if (!font.hasGlyphTable(t)) return {};
    return map.mapFor(*font.model, t).coverage(font.layout.charCount);
}
}  // namespace

QString fontInfoText(const LoadedFont& font, const RenderMapChoice* map) {
    QString text;
    text += QStringLiteral("Font name: %1\n").arg(printableText(font.fontName));
    text += QStringLiteral("Characters: %1\n").arg(font.layout.charCount);
    text += QStringLiteral("Typefaces: %1\n").arg(font.typefaceCount());
    if (map) text += QStringLiteral("Render map: %1\n").arg(map->source().text());
    for (int t = 1; t <= font.typefaceCount(); ++t) {
        const TypefaceInfo& info = font.model->typeface(t);
        text += QStringLiteral("\nTypeface %1: %2\n").arg(t).arg(printableText(info.name));
        text += QStringLiteral("  Details: %1\n").arg(printableText(info.details));
        text += QStringLiteral("  Blocks: %1\n").arg(info.blockCount);
        text += QStringLiteral("  Glyph records: %1\n").arg(glyphRecords(font, t));
        if (map) {
            const RenderMapCoverage c = coverage(font, t, *map);
            text += QStringLiteral("  Mapped slots: %1 (%2 within the slider's reach, %3 beyond)\n")
                        .arg(c.total())
                        .arg(c.withinReach)
                        .arg(c.beyond);
        }
    }
    return text;
}

QByteArray fontInfoJson(const LoadedFont& font, const RenderMapChoice* map) {
    QJsonArray typefaces;
    for (int t = 1; t <= font.typefaceCount(); ++t) {
        const TypefaceInfo& info = font.model->typeface(t);
        QJsonObject typeface{{QStringLiteral("name"), textOf(info.name)},
                             {QStringLiteral("details"), textOf(info.details)},
                             {QStringLiteral("blocks"), int(info.blockCount)},
                             {QStringLiteral("glyphRecords"), glyphRecords(font, t)}};
        if (map) {
            const RenderMapCoverage c = coverage(font, t, *map);
            typeface.insert(QStringLiteral("mappedSlots"), QJsonObject{{QStringLiteral("withinReach"), c.withinReach},
                                                                       {QStringLiteral("beyond"), c.beyond}});
        }
        typefaces.append(typeface);
    }
    QJsonObject root{{QStringLiteral("fontName"), textOf(font.fontName)},
                     {QStringLiteral("characters"), int(font.layout.charCount)},
                     {QStringLiteral("typefaces"), typefaces}};
    if (map) root.insert(QStringLiteral("renderMap"), map->source().text());
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace gw
