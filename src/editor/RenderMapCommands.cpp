/*
 * Runs the render map commands: choosing a map, saving it as CSV, finding cells for mapped or new
 * letters, and writing the map's characters into glyph codes. Each command stops while a long
 * operation runs or no model is loaded. It then plans from the model and only afterwards pushes a
 * single edit onto the history. The choice lives in the state's RenderMapChoice; a change to it
 * redraws the glyph and the preview, and the remember and recall callbacks carry its source across
 * opens.
 */
#include "editor/RenderMapCommands.h"

#include <QDir>

#include "editor/BusyGuard.h"
#include "editor/FontHistory.h"
#include "editor/Navigator.h"
#include "editor/Prompter.h"
#include "editor/Session.h"
#include "editor/ViewDrawing.h"
#include "edit/MappedSlots.h"
#include "maps/RenderMapChoice.h"
#include "maps/RenderMapFile.h"
#include "edit/FindRoom.h"
#include "edit/LetterRoom.h"
#include "edit/MapCodes.h"
#include "edit/NewLetters.h"
#include "edit/SizeMatch.h"
#include "model/CodePage.h"
#include "views/RenderLabelLook.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"

namespace gw {

// The dialog calls describe for each candidate source; an accepted source that choose rejects is
// reported by its error and not remembered.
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
    // The text remembered is the source as the choice now holds it, taken only after the map is in
    // force.
    if (remember) remember(s_.state.renderMaps.source().text());
    s_.report.line(QStringLiteral("Render map: %1").arg(s_.state.renderMaps.source().text()));
}

bool RenderMapCommands::useMap(const QString& source, QString& error) {
    if (!s_.state.renderMaps.choose(source, error)) return false;
    showMapChange();
    return true;
}

// Each open starts from a fresh RenderMapChoice, so a map chosen for the previous font never
// carries over; only a source from the recall callback is tried.
void RenderMapCommands::restoreForOpenedFont() {
    s_.state.renderMaps = RenderMapChoice();
    const QString source = recall ? recall() : QString();
    if (source.isEmpty()) return;
    QString error;
    // A remembered file that went away or went wrong leaves the built-in map:
    // said in the list, as an open's other notes are.
    if (!s_.state.renderMaps.choose(source, error))
        s_.report.line(QStringLiteral("Render map not used: %1 The built-in map is in force.").arg(error));
}

// Loads the source into a throwaway choice, so describing never changes the map in force. The
// counts are for the current typeface; with a slider maximum of 189, slots 1 to 190 are within
// reach.
QString RenderMapCommands::describe(const QString& source) const {
    RenderMapChoice candidate;
    QString error;
    if (!candidate.choose(source, error)) return error;
    const int charCount = s_.state.sliderMaximum();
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
    // Saves the map as it applies to the current typeface; a records map reads that typeface's
    // records as they are now.
    if (!saveRenderMapFile(path, s_.navigator->currentRenderMap(), error)) {
        s_.prompter.message(error);
        return;
    }
    s_.report.line(QStringLiteral("Render map saved to: ") + QDir::toNativeSeparators(path));
}

// Passes only the mapped slots between the slider's minimum and maximum to the model-level
// slotsNeedingRoom, which is qualified with gw:: because this member shares its name.
std::vector<int> RenderMapCommands::slotsNeedingRoom() const {
    const RenderMap map = s_.currentRenderMap();
    return gw::slotsNeedingRoom(s_.model, s_.state.currentTypeface, map,
                                mappedSlotsInReach(map, s_.state.sliderMinimum(), s_.state.sliderMaximum()));
}

// Refuses a typeface with no glyph table, and says so when no slot needs room. A plan that places
// nothing shows its message and changes nothing.
void RenderMapCommands::findRoomForMappedSlots() {
    if (s_.state.busy || !s_.state.modelLoaded) return;
    const int t = s_.state.currentTypeface;
    if (!s_.model.hasGlyphTable(t)) {
        s_.prompter.message(describeNoGlyphTable(t));
        return;
    }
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
    s_.report.line(QStringLiteral("Room found for %1 mapped slots, %2 x %3")
                              .arg(plan.boxes.size())
                              .arg(plan.width)
                              .arg(plan.height));
    s_.history->push(QStringLiteral("Find Room (%1 slots)").arg(plan.boxes.size()), roomEdit(s_.model, t, plan), t);
}

// Returns true when the request was handled, including when every new letter already fits. Returns
// false when the command did not run or no room was found.
bool RenderMapCommands::findRoomForNewLetters() {
    if (s_.state.busy || !s_.state.modelLoaded) return false;
    const int t = s_.state.currentTypeface;
    if (!s_.model.hasGlyphTable(t)) {
        s_.prompter.message(describeNoGlyphTable(t));
        return false;
    }
    const RenderMap map = s_.currentRenderMap();
    LetterRoomInput input;
    input.typeface = t;
    // The input holds pointers to the local map and the state's opened codes, so
    // findRoomForLetters must run while map is in scope.
    input.map = &map;
    input.opened = &s_.state.openedCodes;
    input.letters = newLetterSlots(s_.state.openedCodes, map, t,
                                   mappedSlotsInReach(map, s_.state.sliderMinimum(), s_.state.sliderMaximum()));
    input.scene = systemRenderScene();
    input.settings = s_.state.render;
    // Letters to be composed need their base glyph's cell.
    input.compose = s_.state.composeNewLetters;
    // With composing on, marks are sized at the pixel size matchedPixelSize finds; when none
    // matches, the render settings are used unchanged.
    if (input.compose) {
        const std::optional<SizeMatch> match =
            matchedPixelSize(s_.model, t, map, s_.state.openedCodes, input.scene, input.settings);
        input.markSettings = match ? withPixelSize(input.scene, input.settings, match->pixelSize) : input.settings;
    }
    const RoomPlan plan = findRoomForLetters(s_.model, input);
    if (!plan.placed()) {
        s_.prompter.message(plan.message);
        return false;
    }
    // A plan can be placed yet hold no boxes; then nothing is pushed and true is still returned.
    if (plan.boxes.empty()) {
        s_.prompter.message(QStringLiteral("Every new letter of typeface %1 fits the cell it has.").arg(t));
        return true;
    }
    BusyGuard busy(s_.state);
    for (const PlacedBox& box : plan.boxes)
        s_.report.line(QStringLiteral("Slot %1 '%2': cell of %3 x %4 in block %5")
                                  .arg(box.slot)
                                  .arg(map.text(box.slot))
                                  .arg(box.placement.width)
                                  .arg(box.placement.height)
                                  .arg(box.block));
    s_.history->push(QStringLiteral("Find Room for New Letters (%1 slots)").arg(plan.boxes.size()),
                     roomEdit(s_.model, t, plan), t);
    return true;
}

// Returns the chosen code page's name when the map's codes are in the font after the call, whether
// written now or already there. Returns empty text when cancelled or refused.
QString RenderMapCommands::writeMapIntoCodes() {
    if (s_.state.busy || !s_.state.modelLoaded) return QString();
    const int t = s_.state.currentTypeface;
    if (!s_.model.hasGlyphTable(t)) {
        s_.prompter.message(describeNoGlyphTable(t));
        return QString();
    }
    const RenderMap map = s_.currentRenderMap();
    const QString chosen = s_.prompter.chooseCodePage(map.codePage().name());
    if (chosen.isEmpty()) return QString();  // cancelled
    const std::optional<CodePage> codePage = CodePage::named(chosen);
    if (!codePage) {
        s_.prompter.message(QStringLiteral("\"%1\" is not a code page this system knows.").arg(chosen));
        return QString();
    }
    // The slots the slider reaches are the font's characters; the others are named and left alone.
    CodesPlan plan = planMapCodes(s_.model, t, map, *codePage,
                                  mappedSlotsInReach(map, s_.state.sliderMinimum(), s_.state.sliderMaximum()));
    // The note on slots beyond the slider goes to the report before the plan's verdict, so it
    // appears even when the plan is refused.
    const QString beyond = describeBeyondReach(map, s_.state.sliderMaximum());
    if (!beyond.isEmpty()) s_.report.line(beyond);
    if (!plan.ok) {
        s_.prompter.message(plan.refusal);
        return QString();
    }
    if (plan.changed == 0) {
        s_.prompter.message(
            QStringLiteral("Every mapped slot of typeface %1 already holds its code in %2.").arg(t).arg(codePage->name()));
        return codePage->name();  // the codes are the map's: a build from the original writes them too
    }
    BusyGuard busy(s_.state);
    s_.report.line(QStringLiteral("%1 codes written in %2").arg(plan.changed).arg(codePage->name()));
    s_.history->push(QStringLiteral("Write Map into Codes (%1 slots)").arg(plan.changed), std::move(plan.edit), t);
    return codePage->name();
}

// Does nothing before a model is loaded. Otherwise RenderChar and the rendered glyph follow the
// new map through refreshGlyph, and the preview is drawn again.
void RenderMapCommands::showMapChange() {
    if (!s_.state.modelLoaded) return;
    s_.navigator->refreshGlyph();  // RenderChar from the new map
    drawPreview(s_);
}

}  // namespace gw
