/*
 * Parses a comma-separated list of glyph slots and ranges such as "17-18, 40" into the chosen
 * slots in rising order. Refusals come back as nothing, with an error message prefixed by `what`.
 */
#include "edit/SlotList.h"

#include <QStringList>

#include <vector>

#include "model/Bounds.h"
#include "model/StrictNumbers.h"

namespace gw {

std::optional<std::vector<int>> parseGlyphSlots(const QString& text, const QString& what, QString& error) {
    // There is one flag per slot, with index 0 unused. The flags catch duplicates across items and
    // let the result come out sorted whatever the input order.
    std::vector<bool> chosen(size_t(kFileGlyphSlots) + 1, false);
    const auto refuse = [&](const QString& why) {
        error = QStringLiteral("%1: %2").arg(what, why);
        return std::nullopt;
    };
    const auto slot = [](QStringView t) { return parseWholeNumber(t, 1, kFileGlyphSlots); };
    for (const QString& part : text.split(QLatin1Char(','))) {
        // Blanks may follow a comma ("17-18, 40"); none goes inside an item.
        const QString item = part.trimmed();
        if (item.isEmpty()) return refuse(QStringLiteral("\"%1\" has an empty item.").arg(text));
        const qsizetype dash = item.indexOf(QLatin1Char('-'));
        // An item without a dash uses the same text for first and last, making a range of one
        // slot.
        const QStringView firstText = dash < 0 ? QStringView(item) : QStringView(item).left(dash);
        const QStringView lastText = dash < 0 ? QStringView(item) : QStringView(item).mid(dash + 1);
        const std::optional<int> first = slot(firstText), last = slot(lastText);
        if (!first || !last)
            return refuse(QStringLiteral("\"%1\" is not a slot or a range of slots from 1 to %2.")
                              .arg(item)
                              .arg(kFileGlyphSlots));
        // A range such as "20-18" is refused rather than swapped.
        if (*last < *first) return refuse(QStringLiteral("the range \"%1\" runs backwards.").arg(item));
        for (int s = *first; s <= *last; ++s) {
            // Overlapping items count as duplicates: "3-5, 5" fails at slot 5.
            if (chosen[size_t(s)]) return refuse(QStringLiteral("slot %1 is given twice.").arg(s));
            chosen[size_t(s)] = true;
        }
    }
    std::vector<int> rising;
    for (int s = 1; s <= kFileGlyphSlots; ++s)
        if (chosen[size_t(s)]) rising.push_back(s);
    return rising;
}

}  // namespace gw
