#pragma once

#include <QString>

namespace gw {

struct Session;
class Report;
struct CopyResult;
struct InkCut;
struct CellBox;
class FontEdit;
class RenderMap;

// The InfoList lines of a copy: "Slot 93 'ć': Width Adjusted from 10 to 8",
// what the cell cut off the letter `text`, and the note when the render font
// lacks it (empty: none). Copy Glyph and every batch report through it.
void reportCopy(Report& report, const RenderMap& map, int slot, const CopyResult& copied, const InkCut& cut,
                const CellBox& cell, const QString& text, const QString& fallbackNote);

// The window's "Copy Glyph" and its margin scan after an open: the inputs are
// gathered from the editor state, the rules are the edit core's.
class GlyphTransfer {
public:
    explicit GlyphTransfer(Session& session) : s_(session) {}

    void copyGlyph();  // the "Copy Glyph" button: one step of the history
    // Plans the copy of the capture into the glyph on screen, after whatever
    // `edit` already holds (a batch plans one glyph after another), and adds
    // the "Width Adjusted" line. Writes nothing into the font, yields nowhere.
    // False when the glyph has no record to copy into.
    bool planCopy(FontEdit& edit);
    void scanMargins();

private:
    Session& s_;
};

}  // namespace gw
