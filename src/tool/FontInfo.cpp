/*
 * Builds the report of rcftool info in two forms, a plain text listing and an indented JSON
 * document, from a loaded font and an optional render map. Both walk typefaces 1 to the typeface
 * count and take their figures from the same helpers: the glyph record count, the map's coverage,
 * the slots beyond the slider's reach, and the characters the map draws that the header's
 * character set lacks. Without a map, only the font's own fields are given. The text form passes
 * names through printableText; the JSON form gives them as Latin-1 strings and leaves the escaping
 * to JSON.
 */
#include "tool/FontInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "edit/MapCodes.h"
#include "edit/MappedSlots.h"
#include "maps/RenderMapChoice.h"
#include "rcf/RcfFormat.h"
#include "exchange/PrintableText.h"
#include "model/Bounds.h"
#include "rcf/LoadedFont.h"

namespace gw {

namespace {
// Texts in the file are one character per byte. JSON escapes what a terminal
// must not see itself; the text output shows such bytes as escapes.
QString textOf(const std::string& bytes) { return QString::fromLatin1(bytes.data(), qsizetype(bytes.size())); }

// A typeface with a glyph table has the fixed kFileGlyphSlots records and one without has none, so
// 0 is reported for it.
int glyphRecords(const LoadedFont& font, int t) { return font.hasGlyphTable(t) ? kFileGlyphSlots : 0; }

// A typeface without a glyph table has no slots for a map to cover.
RenderMapCoverage coverage(const LoadedFont& font, int t, const RenderMapChoice& map) {
    if (!font.hasGlyphTable(t)) return {};
    // mapFor builds the typeface's map from the model. coverage then splits the mapped slots by
    // the character count, which sets where the slider's reach ends.
    return map.mapFor(*font.model, t).coverage(font.layout.charCount);
}

// The header's character set: the first byte of each 2-byte entry (what the
// window shows), read in the map's code page.
QString characterSetOf(const LoadedFont& font, const RenderMap& map) {
    const QByteArray& bytes = font.file.bytes;
    // A file too short to hold the name-length byte gives an empty set instead of a read past its
    // end.
    if (bytes.size() <= rcf::kFontNameLengthOffset) return QString();
    // The byte at kFontNameLengthOffset is the name's length, and charSetOffset places the
    // character set after a name of that length.
    const int64_t n = uint8_t(bytes.at(rcf::kFontNameLengthOffset));
    // A negative character count is clamped to 0, so the loop then runs no times.
    const int64_t from = rcf::charSetOffset(n), count = std::max<int64_t>(font.layout.charCount, 0);
    QString set;
    // Entries are 2 bytes apart, and the loop also stops at the file's end, so a cut-short set
    // yields only the entries present. For example, count 3 with from = 40 reads bytes 40, 42 and
    // 44, each only while it lies under bytes.size().
    for (int64_t i = 0; i < count && from + 2 * i < bytes.size(); ++i) {
        const char32_t c = map.characterOfCode(uint8_t(bytes.at(from + 2 * i)));
        // A code that maps to U'\0' adds nothing to the set.
        if (c != U'\0') set += QString::fromUcs4(&c, 1);
    }
    return set;
}

// The characters the map draws on the typeface's slots within reach that the header's
// character set does not list.
QStringList notInCharacterSet(const LoadedFont& font, int t, const RenderMapChoice& map) {
    if (!font.hasGlyphTable(t)) return {};
    // The same map is used both to read the header's set and to list the slots, so both sides are
    // in one code page.
    const RenderMap m = map.mapFor(*font.model, t);
    // Only the slots the slider reaches (1 to the character count + 1) stand
    // for the font's characters.
    return charactersMissingFrom(characterSetOf(font, m), m, mappedSlotsInReach(m, 0, font.sliderMaximum()));
}
}  // namespace

// Lines come in this order: name, character count, typeface count and the map's source, then a
// block per typeface opened by a blank line. The coverage line is printed for every typeface when
// a map is given. The beyond-reach and not-in-set lines appear only when they have something to
// say.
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
            // describeBeyondReach is asked only for a typeface with a glyph table. The other two
            // helpers make that check themselves.
            if (font.hasGlyphTable(t)) {
                const QString beyond = describeBeyondReach(map->mapFor(*font.model, t), font.sliderMaximum());
                if (!beyond.isEmpty()) text += QStringLiteral("  %1\n").arg(beyond);
            }
            const QStringList missing = notInCharacterSet(font, t, *map);
            if (!missing.isEmpty())
                text += QStringLiteral("  Not in the character set: %1\n").arg(missing.join(QLatin1Char(' ')));
        }
    }
    return text;
}

// Gives the same fields as the text form, but without a total for the mapped slots, and with the
// beyond-reach slots as a list of numbers instead of a sentence. With a map, slotsBeyondReach and
// notInCharacterSet are always present, as empty arrays when there is nothing to list.
QByteArray fontInfoJson(const LoadedFont& font, const RenderMapChoice* map) {
    QJsonArray typefaces;
    for (int t = 1; t <= font.typefaceCount(); ++t) {
        const TypefaceInfo& info = font.model->typeface(t);
        // blockCount is cast to int so that QJsonValue takes it as a number.
        QJsonObject typeface{{QStringLiteral("name"), textOf(info.name)},
                             {QStringLiteral("details"), textOf(info.details)},
                             {QStringLiteral("blocks"), int(info.blockCount)},
                             {QStringLiteral("glyphRecords"), glyphRecords(font, t)}};
        if (map) {
            const RenderMapCoverage c = coverage(font, t, *map);
            typeface.insert(QStringLiteral("mappedSlots"), QJsonObject{{QStringLiteral("withinReach"), c.withinReach},
                                                                       {QStringLiteral("beyond"), c.beyond}});
            QJsonArray beyond;
            if (font.hasGlyphTable(t))
                for (int slot : mappedSlotsBeyondReach(map->mapFor(*font.model, t), font.sliderMaximum()))
                    beyond.append(slot);
            typeface.insert(QStringLiteral("slotsBeyondReach"), beyond);
            typeface.insert(QStringLiteral("notInCharacterSet"),
                            QJsonArray::fromStringList(notInCharacterSet(font, t, *map)));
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
