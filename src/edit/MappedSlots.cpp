/*
 * Picks out which mapped slots the commands act on and which records lack a cell of their own.
 * Slider values are slot numbers less one, so the reach and what lies beyond it are computed from
 * the slider's bounds plus one, and describeBeyondReach names what the reach leaves out.
 */
#include "edit/MappedSlots.h"

#include <QChar>
#include <QStringList>

#include <algorithm>
#include <set>
#include <tuple>

#include "model/Bounds.h"
#include "model/FontModel.h"
#include "model/RenderMap.h"

namespace gw {

std::vector<int> mappedSlotsInReach(const RenderMap& map, int sliderMinimum, int sliderMaximum) {
    std::vector<int> found;
    // Example: sliderMinimum 0 and sliderMaximum 100 give slots 1 to 101; the upper end never
    // passes kFileGlyphSlots and the lower never falls below 1.
    const int last = std::min(sliderMaximum + 1, int(kFileGlyphSlots));
    for (int slot = std::max(1, sliderMinimum + 1); slot <= last; ++slot)
        if (map.isMapped(slot)) found.push_back(slot);
    return found;
}

std::vector<int> mappedSlotsBeyondReach(const RenderMap& map, int sliderMaximum) {
    std::vector<int> found;
    for (int slot = std::max(1, sliderMaximum + 2); slot <= kFileGlyphSlots; ++slot)
        if (map.isMapped(slot)) found.push_back(slot);
    return found;
}

QString describeBeyondReach(const RenderMap& map, int sliderMaximum) {
    const std::vector<int> beyond = mappedSlotsBeyondReach(map, sliderMaximum);
    if (beyond.empty()) return QString();
    QStringList named;
    for (int slot : beyond) named << QStringLiteral("slot %1 '%2'").arg(slot).arg(map.text(slot));
    return QStringLiteral("Beyond the slider's reach (slots 1 to %1), left alone: %2")
        .arg(std::clamp(sliderMaximum + 1, 1, int(kFileGlyphSlots)))
        .arg(named.join(QStringLiteral(", ")));
}

QString describeNoGlyphTable(int typeface) {
    return QStringLiteral("Typeface %1 has no glyph table: it has no glyphs to draw.").arg(typeface);
}

std::vector<int> slotsNeedingRoom(const FontModel& model, int typeface, const RenderMap& map,
                                  const std::vector<int>& mapped) {
    std::vector<int> needing;
    if (!model.hasGlyphTable(typeface)) return needing;
    const int blocks = model.typeface(typeface).blockCount;
    std::set<int> mappedSet;
    // A space draws nothing: it needs no cell.
    for (int slot : mapped)
        if (!QChar::isSpace(map.character(slot))) mappedSet.insert(slot);
    // Every slot from 1 is walked, mapped or not, so a box first seen at a lower slot marks each
    // later slot with the same block and box as shared.
    std::set<std::tuple<int, int32_t, int32_t, int32_t, int32_t>> boxesSeen;
    for (int slot = 1; slot <= kFileGlyphSlots; ++slot) {
        const GlyphRecord r = model.glyph(typeface, slot);
        const GlyphPlacement p = r.placement();
        const auto box = std::make_tuple(int(r.blockNumber()), p.left, p.top, p.width, p.height);
        // Block numbers are counted from 0 here, hence the + 1 against the typeface's block count.
        const bool usable = p.width >= 3 && p.height >= 3 && p.insideBlock() && r.blockNumber() + 1 <= blocks;
        const bool shared = !boxesSeen.insert(box).second;
        if (mappedSet.count(slot) && (!usable || shared)) needing.push_back(slot);
    }
    return needing;
}

}  // namespace gw
