#pragma once

#include <array>

namespace gw {

struct Session;
struct Controls;
class FontModel;
class FontEdit;
class GlyphRecord;

// The glyph cell box: block rows rowStart..rowStart+heightLess1 and columns
// colStart..colStart+widthLess1, both ends included, 1-based.
struct CellBox {
    int rowStart = 0;
    int colStart = 0;
    int widthLess1 = -1;
    int heightLess1 = -1;
    int rightEdge() const { return colStart + widthLess1; }
};

// Entry n stands for character n of the character map (slider value n + 15),
// built from the four range check boxes.
using SelectionSet = std::array<bool, 101>;
SelectionSet selectionSetOf(bool digits, bool upper, bool lower, bool rest);
SelectionSet selectionSetOf(const Controls& ui);

// The number of empty columns between the right-most inked column of the box
// and its right edge, or -1 when the box holds no ink. A grey above 0 is ink.
// Only pixels inside the block are read: of the model, or of the model as a
// planned edit would leave it.
int rightMargin(const FontModel& model, int typeface, int block, const CellBox& box);
int rightMargin(const FontModel& model, const FontEdit& edit, int typeface, int block, const CellBox& box);

// The glyph's box as its record lays it out.
CellBox cellBoxOfRecord(const FontModel& model, int typeface, int slot);
CellBox cellBoxOfRecord(const GlyphRecord& record);

// Copy Glyph with width justification, and the margin scan after an open.
class GlyphTransfer {
public:
    explicit GlyphTransfer(Session& session) : s_(session) {}

    void copyGlyph();       // the "Copy Glyph" button: one step of the history
    // Plans the copy of the capture into the glyph on screen, after whatever
    // `edit` already holds (a batch plans one glyph after another), and adds
    // the "Width Adjusted" line. Writes nothing into the font, yields nowhere.
    void planCopy(FontEdit& edit);
    void scanMargins();

    // The copy of the capture into slot `slot`'s cell as the record lays it
    // out, planned into `edit`; gives the old and the new width.
    struct Widths {
        int before = 0;
        int after = 0;
    };
    static Widths planCopy(const FontModel& model, FontEdit& edit, int typeface, int slot, int measuredMargin);

    // The width a copy gives: the old width less the new margin plus the
    // margin measured at open; a capture without ink keeps the old width; the
    // cell never reaches past the block's last column.
    static int justifiedWidth(int oldWidth, int count, int measuredMargin, int left);

private:
    Session& s_;
};

}  // namespace gw
