#include "editor/RenderMapCommands.h"

#include <QDir>
#include <QScrollBar>

#include <algorithm>
#include <set>
#include <tuple>

#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "editor/WindowWalkCallbacks.h"
#include "maps/RenderMapChoice.h"
#include "maps/RenderMapFile.h"
#include "model/FindRoom.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"
#include "views/PreviewView.h"

namespace gw {

void RenderMapCommands::chooseRenderMap() {
    if (s_.state.busy || !s_.state.modelLoaded) return;
    const QString current = s_.state.renderMaps.source().text();
    const QString chosen = s_.prompter.chooseRenderMap(current, [this](const QString& source) { return describe(source); });
    if (chosen.isEmpty()) return;  // cancelled
    QString error;
    if (!useMap(chosen, error)) {
        s_.prompter.message(error);
        return;
    }
    if (remember) remember(s_.state.renderMaps.source().text());
    appendInfoLine(s_.ui, QStringLiteral("Render map: %1").arg(s_.state.renderMaps.source().text()));
}

bool RenderMapCommands::useMap(const QString& source, QString& error) {
    if (!s_.state.renderMaps.choose(source, error)) return false;
    showMapChange();
    return true;
}

void RenderMapCommands::restoreForOpenedFont() {
    s_.state.renderMaps = RenderMapChoice();
    const QString source = recall ? recall() : QString();
    if (source.isEmpty()) return;
    QString error;
    // A remembered file that went away or went wrong leaves the built-in map:
    // said in the list, as an open's other notes are.
    if (!s_.state.renderMaps.choose(source, error))
        appendInfoLine(s_.ui, QStringLiteral("Render map not used: %1 The built-in map is in force.").arg(error));
}

QString RenderMapCommands::describe(const QString& source) const {
    RenderMapChoice candidate;
    QString error;
    if (!candidate.choose(source, error)) return error;
    const int charCount = s_.ui.HScroll1->maximum();
    const RenderMapCoverage c = candidate.mapFor(s_.model, s_.state.currentTypeface).coverage(charCount);
    return QStringLiteral("Typeface %1: %2 mapped slots within the slider's reach (slots 1 to %3), %4 beyond it.")
        .arg(s_.state.currentTypeface)
        .arg(c.withinReach)
        .arg(charCount + 1)
        .arg(c.beyond);
}

void RenderMapCommands::saveMapAs() {
    if (s_.state.busy || !s_.state.modelLoaded) return;
    const QString path = s_.prompter.chooseCsvFileToSave(QStringLiteral("Save Map As"));
    if (path.isEmpty()) return;  // cancelled
    QString error;
    if (!saveRenderMapFile(path, s_.navigator->currentRenderMap(), error)) {
        s_.prompter.message(error);
        return;
    }
    appendInfoLine(s_.ui, QStringLiteral("Render map saved to: ") + QDir::toNativeSeparators(path));
}

std::vector<int> mappedSlotsInReach(const Session& s) {
    const RenderMap map = s.navigator->currentRenderMap();
    std::vector<int> found;
    const int last = std::min(s.ui.HScroll1->maximum() + 1, int(kFileGlyphSlots));
    for (int slot = std::max(1, s.ui.HScroll1->minimum() + 1); slot <= last; ++slot)
        if (map.isMapped(slot)) found.push_back(slot);
    return found;
}

std::vector<int> RenderMapCommands::slotsNeedingRoom() const {
    const int t = s_.state.currentTypeface;
    const int blocks = s_.model.typeface(t).blockCount;
    std::set<std::tuple<int, int64_t, int64_t, int64_t, int64_t>> boxesSeen;
    const auto boxOf = [&](int slot) {
        const GlyphRecord r = s_.model.glyph(t, slot);
        return std::make_tuple(int(r.blockNumber()), int64_t(r.left()), int64_t(r.top()), int64_t(r.width()),
                               int64_t(r.height()));
    };
    const RenderMap map = s_.navigator->currentRenderMap();
    std::set<int> mappedSet;
    // A space draws nothing: it needs no cell.
    for (int slot : mappedSlotsInReach(s_))
        if (!QChar::isSpace(map.character(slot))) mappedSet.insert(slot);
    std::vector<int> needing;
    for (int slot = 1; slot <= kFileGlyphSlots; ++slot) {
        const auto box = boxOf(slot);
        const auto [block, left, top, width, height] = box;
        const bool usable = width >= 3 && height >= 3 && left >= 0 && top >= 0 && left + width <= kBlockSide &&
                            top + height <= kBlockSide && block + 1 <= blocks;
        const bool shared = !boxesSeen.insert(box).second;
        if (mappedSet.count(slot) && (!usable || shared)) needing.push_back(slot);
    }
    return needing;
}

void RenderMapCommands::findRoomForMappedSlots() {
    if (s_.state.busy || !s_.state.modelLoaded) return;
    const int t = s_.state.currentTypeface;
    const std::vector<int> found = slotsNeedingRoom();
    if (found.empty()) {
        s_.prompter.message(QStringLiteral("Every mapped slot of typeface %1 has a cell of its own.").arg(t));
        return;
    }
    RoomRequest request;
    request.typeface = t;
    request.glyphSlots = found;
    // Planned without a yield; pushed under the guard like every edit.
    const RoomPlan plan = findRoom(s_.model, request);
    if (!plan.placed()) {
        s_.prompter.message(plan.message);
        return;
    }
    BusyGuard busy(s_.state);
    appendInfoLine(s_.ui, QStringLiteral("Room found for %1 mapped slots, %2 x %3")
                              .arg(plan.boxes.size())
                              .arg(plan.width)
                              .arg(plan.height));
    s_.history->push(QStringLiteral("Find Room (%1 slots)").arg(plan.boxes.size()), roomEdit(s_.model, t, plan), t);
}

void RenderMapCommands::showMapChange() {
    if (!s_.state.modelLoaded) return;
    s_.navigator->refreshGlyph();  // RenderChar from the new map
    drawPreview(s_);
}

}  // namespace gw
