/*
 * Builds a test font of one typeface and one block of hand-drawn letters. art() holds '#' and '.'
 * pictures for capitals, small letters and two accent marks. pixelFontPlan gives each placed glyph
 * a cell, packed left to right and line by line into the 128-pixel-wide block, and paints each
 * cell's '#' pixels at 255. The plan's glyph callback returns each slot's placement and character
 * code, and its pixel callback reads the painted block. pixelFontArt gives tests the same pictures
 * to compare against.
 */
#include "support/PixelFont.h"

#include <QHash>
#include <QStringList>

#include <vector>

#include "model/Bounds.h"

namespace gw::testsupport {

namespace {

// Capitals: 7 rows. Small letters: 9 rows from the ascender line to the
// descender (x-height rows 3 to 7). Marks: as tall as they are.
const QHash<QChar, QStringList>& art() {
    // Within one glyph every row has the same width, and the first row's width sets the cell width
    // in pixelFontPlan.
    static const QHash<QChar, QStringList> glyphs = {
        {'A', {".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
        {'B', {"###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."}},
        {'C', {".###", "#...", "#...", "#...", "#...", "#...", ".###"}},
        {'D', {"###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."}},
        {'E', {"####", "#...", "#...", "###.", "#...", "#...", "####"}},
        {'F', {"####", "#...", "#...", "###.", "#...", "#...", "#..."}},
        {'G', {".###", "#...", "#...", "#.##", "#..#", "#..#", ".###"}},
        {'H', {"#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"}},
        {'I', {"###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"}},
        {'J', {"..##", "...#", "...#", "...#", "...#", "#..#", ".##."}},
        {'K', {"#..#", "#.#.", "##..", "#...", "##..", "#.#.", "#..#"}},
        {'L', {"#...", "#...", "#...", "#...", "#...", "#...", "####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#...#", "#...#", "#...#", "#...#"}},
        {'N', {"#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#"}},
        {'O', {".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
        {'P', {"###.", "#..#", "#..#", "###.", "#...", "#...", "#..."}},
        {'Q', {".##.", "#..#", "#..#", "#..#", "#.##", "#..#", ".###"}},
        {'R', {"###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"}},
        {'S', {".###", "#...", "#...", ".##.", "...#", "...#", "###."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."}},
        {'V', {"#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'X', {"#..#", "#..#", ".##.", ".##.", ".##.", "#..#", "#..#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"####", "...#", "..#.", ".##.", ".#..", "#...", "####"}},
        {'a', {"....", "....", "###.", "...#", ".###", "#..#", ".###", "....", "...."}},
        {'b', {"#...", "#...", "###.", "#..#", "#..#", "#..#", "###.", "....", "...."}},
        {'c', {"...", "...", ".##", "#..", "#..", "#..", ".##", "...", "..."}},
        {'d', {"...#", "...#", ".###", "#..#", "#..#", "#..#", ".###", "....", "...."}},
        {'e', {"....", "....", ".##.", "#..#", "####", "#...", ".###", "....", "...."}},
        {'f', {".##", "#..", "###", "#..", "#..", "#..", "#..", "...", "..."}},
        {'g', {"....", "....", ".###", "#..#", "#..#", ".###", "...#", "...#", "###."}},
        {'h', {"#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."}},
        {'i', {"#", ".", "#", "#", "#", "#", "#", ".", "."}},
        {'j', {".#", "..", ".#", ".#", ".#", ".#", ".#", ".#", "#."}},
        {'k', {"#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#", "....", "...."}},
        {'l', {"#.", "#.", "#.", "#.", "#.", "#.", ".#", "..", ".."}},
        {'m', {".....", ".....", "####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#", ".....", "....."}},
        {'n', {"....", "....", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."}},
        {'o', {"....", "....", ".##.", "#..#", "#..#", "#..#", ".##.", "....", "...."}},
        {'p', {"....", "....", "###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."}},
        {'q', {"....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", "...#"}},
        {'r', {"...", "...", "#.#", "##.", "#..", "#..", "#..", "...", "..."}},
        {'s', {"....", "....", ".###", "#...", ".##.", "...#", "###.", "....", "...."}},
        {'t', {".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#", "...", "..."}},
        {'u', {"....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "....", "...."}},
        {'v', {".....", ".....", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", ".....", "....."}},
        {'w', {".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#.", ".....", "....."}},
        {'x', {"....", "....", "#..#", ".##.", ".##.", ".##.", "#..#", "....", "...."}},
        {'y', {"....", "....", "#..#", "#..#", "#..#", ".###", "...#", "...#", ".##."}},
        {'z', {"....", "....", "####", "..#.", ".#..", "#...", "####", "....", "...."}},
        {QChar(0x00B4), {".#", "#."}},
        {QChar(0x00A8), {"#.#"}},
    };
    return glyphs;
}

// One glyph to place: its slot, its character, and how far down its cell the art begins.
struct Placed {
    int slot;
    QChar c;
    int top;  // the art's first row within the cell
};

}  // namespace

QStringList pixelFontArt(QChar c) {
    // A character without art gives an empty list.
    return art().value(c);
}

RcfPlan pixelFontPlan(int rowsAboveCapitals) {
    // Nine is the height of the small letters, the tallest art; for example, 2 rows above the
    // capitals make cells 11 rows high.
    const int cellHeight = rowsAboveCapitals + 9;
    std::vector<Placed> placed;
    for (int i = 0; i < 26; ++i) {
        // Capitals go to slots 34 to 59 and small letters to 66 to 91. Both start at the same row,
        // so a capital's top lines up with the ascender line of the small letters.
        placed.push_back({34 + i, QChar('A' + i), rowsAboveCapitals});
        placed.push_back({66 + i, QChar('a' + i), rowsAboveCapitals});
    }
    // The marks stand where a font draws them: over the x-height.
    placed.push_back({kPixelFontAcuteSlot, QChar(0x00B4), rowsAboveCapitals});
    // The diaeresis sits one row lower than the acute, on the acute's second row.
    placed.push_back({kPixelFontDiaeresisSlot, QChar(0x00A8), rowsAboveCapitals + 1});

    // Cells packed row by row into the block, 1 pixel apart.
    struct Cell {
        GlyphFields fields;
        QStringList rows;
        int top = 0;
    };
    // Indexed by slot, with [0] unused. A slot that is never placed keeps empty fields and no
    // rows, so it paints nothing.
    std::vector<Cell> cells(kFileGlyphSlots + 1);
    int left = 0, top = 0;
    // Cells are placed in the order of the calls. A cell that would pass column 128 starts a new
    // line, cellHeight + 1 rows lower, which leaves one blank row between lines. For example, at
    // left 120 a cell 10 wide needs 130 columns, so it moves to left 0 of the next line.
    const auto place = [&](int slot, int width) {
        if (left + width > 128) {
            left = 0;
            top += cellHeight + 1;
        }
        GlyphFields& f = cells[size_t(slot)].fields;
        f.left = left;
        f.top = top;
        f.width = width;
        f.height = cellHeight;
        left += width + 1;
    };
    for (const Placed& p : placed) {
        const QStringList rows = pixelFontArt(p.c);
        Cell& cell = cells[size_t(p.slot)];
        cell.rows = rows;
        cell.top = p.top;
        cell.fields.characterCode = uint8_t(p.c.unicode());
        // The cell is the art's width plus one blank column on each side; 'M', 5 wide, gets a cell
        // 7 wide.
        place(p.slot, 1 + int(rows.first().size()) + 1);
    }
    // The spare slots get cells of a fixed width, with no art and no character code.
    for (int slot = kPixelFontSpareFirst; slot <= kPixelFontSpareLast; ++slot) place(slot, kPixelFontSpareWidth);

    // The block's pixels: each cell's art, one column in from its left.
    std::vector<uint8_t> block(128 * 128, 0);
    // Each '#' lands at the cell's top plus the art's offset plus y, and at the cell's left plus 1
    // plus x; the 1 skips the blank left column.
    for (const Cell& cell : cells) {
        for (int y = 0; y < cell.rows.size(); ++y)
            for (int x = 0; x < cell.rows[y].size(); ++x)
                if (cell.rows[y][x] == QLatin1Char('#'))
                    block[size_t((cell.fields.top + cell.top + y) * 128 + cell.fields.left + 1 + x)] = 255;
    }
    RcfPlan plan;
    plan.fontName = "Pixel Fixture";
    // 150 characters: the slider reaches the spare slots.
    plan.charSet.clear();
    // 150 characters, cycling through the 90 characters that start at '!'.
    for (int i = 0; i < 150; ++i) plan.charSet += char('!' + i % 90);
    TypefacePlan face = typeface("Pixel", "hand-drawn", 1);
    // The builder asks with 1-based row and column, turned here into the 0-based index of the one
    // painted block. The block number is ignored.
    face.pixels = [block](int, int row, int col) { return block[size_t((row - 1) * 128 + (col - 1))]; };
    face.glyphs = [cells](int slot) {
        // Slots outside 1..kFileGlyphSlots get empty fields.
        return slot >= 1 && slot <= kFileGlyphSlots ? cells[size_t(slot)].fields : GlyphFields{};
    };
    plan.typefaces = {face};
    return plan;
}

}  // namespace gw::testsupport
