/*
 * Builds the map from glyph slots 1..kFileGlyphSlots to characters in three ways: the built-in
 * slider characters, a typeface's record character codes decoded in a code page, or CSV text.
 * fromCsv parses into a scratch map and copies it into the caller's map only after every line has
 * passed. toCsv writes the same format back, a code page line only when the map has its own code
 * page. Lookups treat character 0 as an unmapped slot.
 */
#include "model/RenderMap.h"

#include <algorithm>
#include <vector>

#include <QList>
#include <QStringDecoder>

#include "model/CharacterMap.h"
#include "model/CsvLine.h"
#include "model/FontModel.h"

namespace gw {

namespace {

// Formats a code point for error messages with at least four upper-case hex digits, for example
// 0x7F becomes "U+007F".
QString codePointName(char32_t c) {
    return QStringLiteral("U+") + QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

}  // namespace

RenderMap::RenderMap() {
    for (int slot = 1; slot <= kFileGlyphSlots; ++slot)
        slots_[size_t(slot)] = char32_t(uint8_t(characterForSliderValue(slot - 1)));  // slot k is slider value k - 1
}

RenderMap RenderMap::fromRecords(const FontModel& model, int typeface, const CodePage& codePage) {
    RenderMap map;
    // Set first so the map counts as having its own code page even when no slot decodes to a
    // character.
    map.setCodePage(codePage);
    for (int slot = 1; slot <= kFileGlyphSlots; ++slot)
        map.slots_[size_t(slot)] = codePage.character(model.glyph(typeface, slot).characterCode());
    return map;
}

bool RenderMap::fromCsv(const QByteArray& bytes, RenderMap& map, QString& error) {
    RenderMap parsed;
    // Clears the built-in characters, so only the slots listed in the CSV end up mapped.
    parsed.slots_.fill(U'\0');
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF")) text.remove(0, 3);  // spreadsheets add a byte order mark
    const QList<QByteArray> rows = text.split('\n');
    std::vector<int> lineOfSlot(kFileGlyphSlots + 1, 0);
    bool firstLine = true, headerMayFollow = true;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Line numbers count blank lines too, so errors match the file as an editor shows it.
        const int lineNumber = int(i + 1);
        QByteArray row = rows[i];
        if (row.endsWith('\r')) row.chop(1);
        if (row.trimmed().isEmpty()) continue;
        const auto fail = [&](const QString& what) {
            error = QStringLiteral("line %1: %2").arg(lineNumber).arg(what);
            return false;
        };
        QList<QByteArray> fields;
        QString why;
        if (!splitCsvLine(row, fields, why)) return fail(why);
        const QByteArray first = fields.front().trimmed().toLower();
        if (first == "codepage") {
            // The code page line comes first: before it, a slot would already
            // have been judged in another one.
            if (!firstLine || parsed.ownCodePage_)
                return fail(QStringLiteral("the code page line must be the first line"));
            const QString name = fields.size() >= 2 ? QString::fromUtf8(fields[1].trimmed()) : QString();
            const std::optional<CodePage> codePage = CodePage::named(name);
            if (!codePage)
                return fail(QStringLiteral("\"%1\" is not one of the code pages %2")
                                .arg(name, offeredCodePages().join(QStringLiteral(", "))));
            parsed.setCodePage(*codePage);
            firstLine = false;  // the header may still follow it
            continue;
        }
        // Only the first line that is not a code page line can be the header; a later "slot" line
        // fails as a slot that is not a number.
        const bool header = headerMayFollow && first == "slot";
        firstLine = false;
        headerMayFollow = false;
        if (header) continue;
        if (fields.size() < 2) return fail(QStringLiteral("it has no character field (a line is slot,character)"));

        bool ok = false;
        const int slot = fields[0].trimmed().toInt(&ok, 10);
        if (!ok)
            return fail(QStringLiteral("the slot \"%1\" is not a whole number").arg(QString::fromUtf8(fields[0])));
        if (slot < 1 || slot > kFileGlyphSlots)
            return fail(QStringLiteral("slot %1 is not one of the glyph table's slots 1 to %2")
                            .arg(slot)
                            .arg(kFileGlyphSlots));
        if (lineOfSlot[size_t(slot)] != 0)
            return fail(
                QStringLiteral("slot %1 is already given on line %2").arg(slot).arg(lineOfSlot[size_t(slot)]));
        // Recorded before the character is checked, so a slot listed with an empty character still
        // counts as a duplicate when it appears again.
        lineOfSlot[size_t(slot)] = lineNumber;

        // A fresh stateless decoder for each field, so an error in one field cannot carry over
        // into the next.
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        const QString character = utf8.decode(fields[1]);
        if (utf8.hasError()) return fail(QStringLiteral("the character field is not UTF-8 text"));
        const QList<uint> points = character.toUcs4();
        if (points.size() > 1)
            return fail(QStringLiteral("the character field \"%1\" holds %2 characters, not one")
                            .arg(character)
                            .arg(points.size()));
        if (points.isEmpty()) continue;  // an unmapped slot, as an exported glyphs.csv writes it
        const char32_t c = char32_t(points.front());
        // Rejects C0 controls, DEL and the C1 range 0x80..0x9F.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return fail(QStringLiteral("the character %1 is a control character").arg(codePointName(c)));
        parsed.slots_[size_t(slot)] = c;
    }
    // Only reached on success; every failure has already returned, so `map` stays untouched then.
    map = parsed;
    return true;
}

QByteArray RenderMap::toCsv() const {
    QByteArray csv;
    if (ownCodePage_) csv += "codepage," + codePage_.name().toUtf8() + '\n';
    csv += "slot,character\n";
    for (int slot = 1; slot <= kFileGlyphSlots; ++slot)
        if (isMapped(slot)) csv += QByteArray::number(slot) + ',' + csvField(text(slot).toUtf8()) + '\n';
    return csv;
}

QString RenderMap::text(int slot) const {
    const char32_t c = character(slot);
    return c ? QString::fromUcs4(&c, 1) : QString();
}

int RenderMap::lowestSlotOf(char32_t c) const {
    // Without this early return, a search for 0 would match the first unmapped slot.
    if (c == 0) return 0;
    for (int slot = 1; slot <= kFileGlyphSlots; ++slot)
        if (slots_[size_t(slot)] == c) return slot;
    return 0;
}

RenderMapCoverage RenderMap::coverage(int charCount) const {
    // The sum is taken in 64 bits so a charCount of INT_MAX cannot overflow. For example,
    // charCount 77 gives reach 78, and a negative count gives 0, so every mapped slot counts as
    // beyond.
    const int reach = int(std::clamp<int64_t>(int64_t(charCount) + 1, 0, kFileGlyphSlots));
    RenderMapCoverage coverage;
    for (int slot = 1; slot <= kFileGlyphSlots; ++slot)
        if (isMapped(slot)) ++(slot <= reach ? coverage.withinReach : coverage.beyond);
    return coverage;
}

}  // namespace gw
