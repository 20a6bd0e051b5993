#pragma once

#include <functional>
#include <vector>

#include <QString>

namespace gw {

struct Session;

// The Translate menu's map commands: the render map in force for the open
// font (chosen, remembered per font file, saved as CSV), and room for the
// mapped slots that have no cell of their own yet.
// The slots the map in force maps for the current typeface within the
// slider's reach (slots 1 to its maximum + 1), rising: what the batch of
// mapped slots renders.
std::vector<int> mappedSlotsInReach(const Session& session);

class RenderMapCommands {
public:
    explicit RenderMapCommands(Session& session) : s_(session) {}

    // The window stores and reads the remembered choice of the open font
    // file through these (the settings live in the window's room).
    std::function<void(const QString& source)> remember;
    std::function<QString()> recall;

    // "Render &Map...": the dialog, then the map in force and remembered.
    void chooseRenderMap();
    // "Save Map &As...": the map in force, as CSV.
    void saveMapAs();
    // "&Find Room for Mapped Slots": a cell for every mapped slot within the
    // slider's reach that has none (see slotsNeedingRoom), as one step.
    void findRoomForMappedSlots();

    // Puts a map in force (nothing remembered); false with the reason, the
    // map in force kept.
    bool useMap(const QString& source, QString& error);
    // After an open: the remembered map of the file, or the built-in one.
    void restoreForOpenedFont();
    // The coverage of a source for the current typeface, as the dialog shows
    // it, or why the source cannot be used.
    QString describe(const QString& source) const;

    // Those of them whose record gives no cell to draw into: a box narrower
    // or lower than 3 pixels, a box not wholly inside a block the typeface
    // has, or the same box as a lower slot (a placeholder sharing a glyph).
    // A slot mapped to a space needs no cell.
    std::vector<int> slotsNeedingRoom() const;

private:
    void showMapChange();

    Session& s_;
};

}  // namespace gw
