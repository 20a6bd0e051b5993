#pragma once

#include <functional>
#include <vector>

#include <QString>

namespace gw {

struct Session;

// The Translate menu's map commands: the render map in force for the open
// font (chosen, remembered per font file, saved as CSV), and room for the
// mapped slots that have no cell of their own yet.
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
    // "Find Room for New &Letters": a cell sized to the letter, as the render
    // font in force draws it, for every new letter whose box is smaller.
    bool findRoomForNewLetters();  // true when every letter has room now
    // "Write Map into &Codes...": every mapped slot's record code becomes its
    // character in the code page asked for, as one step of the history. The
    // dialog starts at the map's code page. Returns the code page written in,
    // empty when nothing was written.
    QString writeMapIntoCodes();

    // Puts a map in force (nothing remembered); false with the reason, the
    // map in force kept.
    bool useMap(const QString& source, QString& error);
    // After an open: the remembered map of the file, or the built-in one.
    void restoreForOpenedFont();
    // The coverage of a source for the current typeface, as the dialog shows
    // it, or why the source cannot be used.
    QString describe(const QString& source) const;

    // The mapped slots within the slider's reach whose record gives no cell
    // to draw into (the edit core's slotsNeedingRoom).
    std::vector<int> slotsNeedingRoom() const;

private:
    void showMapChange();

    Session& s_;
};

}  // namespace gw
