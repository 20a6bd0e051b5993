#pragma once

#include <vector>

#include <QString>

namespace gw {

struct Session;

// What the edits changed against the font file, and taking a glyph's change
// back: the Changes window's rows and the Glyph menu's "Revert Glyph".
class ChangeCommands {
public:
    explicit ChangeCommands(Session& session) : s_(session) {}

    struct Row {
        int typeface = 0;
        int slot = 0;
        QString character;  // what the render map draws into the slot, quoted; empty for none
        QString what;       // "pixels, width, placement, block, code"
    };
    // Every glyph of the open font that differs from its file, typeface by
    // typeface, slot by slot.
    std::vector<Row> changes() const;

    // Puts the current glyph's pixels and record back as the file holds
    // them, as one step of the history; nothing when they are so already.
    void revertGlyph();
    // Brings a glyph on screen: its typeface, then its slot.
    void showGlyph(int typeface, int slot);

private:
    Session& s_;
};

}  // namespace gw
