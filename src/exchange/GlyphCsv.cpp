/*
 * Writes and reads a typeface's glyph table as CSV. glyphCsvOf emits the header and then one line
 * per slot from 1 to kFileGlyphSlots, holding the mapped character and the record's block and
 * placement. parseGlyphCsv reads such text back line by line into GlyphCsvLine values. It requires
 * the exact header first, checks each later line's six numeric fields and its slot's range and
 * uniqueness, and finally requires every slot to have a line. Errors cite the 1-based line number,
 * and the lines stay in file order, not slot order.
 */
#include "exchange/GlyphCsv.h"

#include "model/StrictNumbers.h"

#include <algorithm>
#include <cstdint>

#include <QList>

#include "exchange/PrintableText.h"
#include "model/Bounds.h"
#include "model/CsvLine.h"
#include "model/FontModel.h"

namespace gw {

const char* const kGlyphCsvHeader = "slot,character,block,left,top,width,height";

namespace {

// A line of the glyph table is split after its seven fields.
constexpr int kFields = 7;

// A whole number as every option and column reads it (see parseWholeNumber),
// blanks around the field allowed as CSV fields have them.
bool wholeNumber(const QByteArray& field, int32_t& value) {
    // The field is trimmed first, so " 12 " reads as 12; any 32-bit signed value is accepted here.
    const std::optional<int> v = parseWholeNumber(QString::fromLatin1(field.trimmed()), INT32_MIN, INT32_MAX);
    if (v) value = *v;
    return v.has_value();
}

}  // namespace

QByteArray glyphCsvOf(const FontModel& model, int typeface, const RenderMap& map) {
    QByteArray csv = QByteArray(kGlyphCsvHeader) + '\n';
    for (int k = 1; k <= kFileGlyphSlots; ++k) {
        const GlyphRecord r = model.glyph(typeface, k);
        // The character column comes from the map, not the model; it is UTF-8 and is quoted by
        // csvField where CSV needs it.
        const QByteArray character = map.text(k).toUtf8();
        csv += QByteArray::number(k) + ',' + csvField(character) + ',' + QByteArray::number(r.blockNumber()) + ',' +
               QByteArray::number(r.left()) + ',' + QByteArray::number(r.top()) + ',' +
               QByteArray::number(r.width()) + ',' + QByteArray::number(r.height()) + '\n';
    }
    return csv;
}

bool parseGlyphCsv(const QByteArray& bytes, std::vector<GlyphCsvLine>& lines, QString& error) {
    lines.clear();
    // Spreadsheets add a byte order mark.
    const qsizetype begin = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    bool headerSeen = false;
    // Indexed by slot, with entry 0 unused; holds the line where each slot was given, or 0. It
    // serves both the duplicate check and the final check for missing slots.
    std::vector<int> lineOfSlot(kFileGlyphSlots + 1, 0);
    int lineNumber = 0;
    // Line by line, without splitting the whole text first.
    for (qsizetype from = begin; from < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0) end = bytes.size();
        // Blank lines and the header are counted too, so the numbers match the file's own lines.
        ++lineNumber;
        QByteArray row = bytes.mid(from, end - from);
        // After a last line without a newline, from passes the end and the loop stops.
        from = end + 1;
        if (row.endsWith('\r')) row.chop(1);
        // Blank lines are skipped even before the header.
        if (row.trimmed().isEmpty()) continue;
        const auto fail = [&](const QString& what) {
            error = QStringLiteral("line %1: %2").arg(lineNumber).arg(what);
            return false;
        };
        if (!headerSeen) {
            if (row.trimmed() != kGlyphCsvHeader)
                return fail(QStringLiteral("the first line must be \"%1\"").arg(QLatin1String(kGlyphCsvHeader)));
            headerSeen = true;
            continue;
        }
        QList<QByteArray> fields;
        QString why;
        if (!splitCsvLine(row, fields, why, kFields)) return fail(why);
        // Catches lines with fewer than seven fields.
        if (fields.size() != kFields) return fail(QStringLiteral("it has %1 fields, not 7").arg(fields.size()));
        GlyphCsvLine parsed;
        parsed.line = lineNumber;
        int32_t numbers[6];
        // Column 1, the character, is never parsed as a number. For example "5,A,0,10,20,8,12"
        // gives slot 5, block 0 and placement {10, 20, 8, 12}.
        const int columns[6] = {0, 2, 3, 4, 5, 6};
        static const char* const names[7] = {"slot", "character", "block", "left", "top", "width", "height"};
        for (int n = 0; n < 6; ++n) {
            if (!wholeNumber(fields[columns[n]], numbers[n]))
                return fail(QStringLiteral("the %1 \"%2\" is not a whole number")
                                .arg(QLatin1String(names[columns[n]]), printableText(QString::fromUtf8(fields[columns[n]]))));
        }
        parsed.slot = numbers[0];
        parsed.block = numbers[1];
        parsed.placement = {numbers[2], numbers[3], numbers[4], numbers[5]};
        // Only the slot is range-checked here; the block and placement are taken as they are.
        if (parsed.slot < 1 || parsed.slot > kFileGlyphSlots)
            return fail(QStringLiteral("slot %1 is not one of the glyph table's slots 1 to %2")
                            .arg(parsed.slot)
                            .arg(kFileGlyphSlots));
        if (lineOfSlot[size_t(parsed.slot)] != 0)
            return fail(QStringLiteral("slot %1 is already given on line %2")
                            .arg(parsed.slot)
                            .arg(lineOfSlot[size_t(parsed.slot)]));
        lineOfSlot[size_t(parsed.slot)] = lineNumber;
        lines.push_back(parsed);
    }
    // Reached for empty text, text with only blank lines, or text with only a byte order mark.
    if (!headerSeen) {
        error = QStringLiteral("line 1: the file is empty");
        return false;
    }
    // The first missing slot in slot order is named; for example, with slots 1 to 189 present,
    // slot 190 is reported.
    for (int k = 1; k <= kFileGlyphSlots; ++k) {
        if (lineOfSlot[size_t(k)] == 0) {
            // Cited at the file's last line, where the missing one would go.
            error = QStringLiteral("line %1: slot %2 has no line (every slot 1 to %3 needs one)")
                        .arg(std::max(lineNumber, 1))
                        .arg(k)
                        .arg(kFileGlyphSlots);
            return false;
        }
    }
    return true;
}

}  // namespace gw
