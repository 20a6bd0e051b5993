/*
 * Plans writing the map's characters into the records' codes, and lists mapped characters a
 * header's character set lacks. planMapCodes only builds a FontEdit; nothing is written to the
 * model here.
 */
#include "edit/MapCodes.h"

#include "model/CodePage.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"

namespace gw {

CodesPlan planMapCodes(const FontModel& model, int typeface, const RenderMap& map, const CodePage& codePage,
                       const std::vector<int>& mappedSlots) {
    CodesPlan plan;
    if (!model.hasGlyphTable(typeface)) {
        plan.refusal = QStringLiteral("Typeface %1 has no glyph table: it has no codes to write.").arg(typeface);
        return plan;
    }
    for (int slot : mappedSlots) {
        const std::optional<int> code = codePage.codeOf(map.character(slot));
        if (!code) {
            plan.refusal = QStringLiteral("Slot %1 '%2' has no code in %3. Nothing was changed.")
                               .arg(slot)
                               .arg(map.text(slot), codePage.name());
            // A missing code throws away the records already planned for earlier slots, so the
            // plan is all or nothing.
            plan.edit = FontEdit();
            plan.changed = 0;
            return plan;
        }
        GlyphRecord record = model.glyph(typeface, slot);
        // Records already holding the code stay out of the edit, so changed counts only real
        // changes.
        if (record.characterCode() == *code) continue;
        record.setCharacterCode(uint8_t(*code));
        plan.edit.writeGlyph(model, typeface, slot, record);
        ++plan.changed;
    }
    plan.ok = true;
    return plan;
}

QStringList charactersMissingFrom(const QString& characterSet, const RenderMap& map,
                                  const std::vector<int>& mappedSlots) {
    QStringList missing;
    for (int slot : mappedSlots) {
        const QString c = map.text(slot);
        // contains tests the character as a substring of the set; empty texts are skipped.
        if (!c.isEmpty() && !characterSet.contains(c) && !missing.contains(c)) missing << c;
    }
    return missing;
}

}  // namespace gw
