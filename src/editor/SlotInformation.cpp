/*
 * Joins the slot's parts with a middle dot, for example "Slot 5 · code 65 “A” · map “A” · block
 * 1". A slot without a record still shows the map's character, so a mapped slot past the table
 * stays visible.
 */
#include "editor/SlotInformation.h"

#include "model/Bounds.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"

namespace gw {

namespace {

// A zero character, meaning none, reads "none"; any other is shown between curly quotes.
QString quoted(char32_t c) {
    return c ? QStringLiteral("\u201c%1\u201d").arg(QString::fromUcs4(&c, 1)) : QStringLiteral("none");
}

}  // namespace

QString slotInformation(const FontModel& model, int typeface, int slot,
                        const RenderMap& map) {
    const QString dot = QStringLiteral(" \u00b7 ");
    QString text = QStringLiteral("Slot %1").arg(slot);
    // Slot 0 and slots past kFileGlyphSlots have no record to read, so they take the "no record"
    // branch.
    if (model.hasGlyphTable(typeface) && slot >= 1 && slot <= kFileGlyphSlots) {
        const GlyphRecord record = model.glyph(typeface, slot);
        const int code = record.characterCode();
        text += dot + QStringLiteral("code %1 %2").arg(code).arg(quoted(map.characterOfCode(code)));
        text += dot + QStringLiteral("map %1").arg(quoted(map.character(slot)));
        text += dot + QStringLiteral("block %1").arg(record.blockNumber() + 1);
    } else {
        text += dot + QStringLiteral("no record");
        text += dot + QStringLiteral("map %1").arg(quoted(map.character(slot)));
    }
    return text;
}

}  // namespace gw
