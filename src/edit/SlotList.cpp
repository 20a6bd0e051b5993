#include "edit/SlotList.h"

#include <QRegularExpression>
#include <QStringList>

#include <set>

#include "model/Bounds.h"

namespace gw {

std::optional<std::vector<int>> parseGlyphSlots(const QString& text, const QString& what, QString& error) {
    static const QRegularExpression item(QStringLiteral("^(\\d+)(?:-(\\d+))?$"));
    const auto whole = [](const QString& t, int& value) {
        bool ok = false;
        value = t.toInt(&ok);
        return ok && value >= 1 && value <= kFileGlyphSlots;
    };
    std::set<int> chosen;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = item.match(part.trimmed());
        int from = 0, to = 0;
        if (!m.hasMatch() || !whole(m.captured(1), from) ||
            !whole(m.captured(2).isEmpty() ? m.captured(1) : m.captured(2), to) || to < from) {
            error = QStringLiteral("%1: \"%2\" is not a slot or rising range of slots from 1 to %3.")
                        .arg(what, part)
                        .arg(kFileGlyphSlots);
            return std::nullopt;
        }
        for (int s = from; s <= to; ++s) chosen.insert(s);
    }
    return std::vector<int>(chosen.begin(), chosen.end());
}

}  // namespace gw
