/*
 * Plans a change to the font as patches of glyph records and of block pixel rectangles, each
 * holding its before and after bytes. Each write is planned against the font as the edit's earlier
 * patches would leave it. So pixel and glyph read through the patches newest first, and a new
 * patch's before bytes already include earlier patches. redo applies pixels, then records, in
 * order; undo restores records, then pixels, newest first. A write that changes nothing is
 * dropped.
 */
#include "model/FontEdit.h"

#include <algorithm>
#include <cstring>

#include "model/FontModel.h"

namespace gw {

// The sums are done in 64 bits so huge counts cannot overflow. Row -3 with 10 rows clips to row 0
// with 7 rows; row 125 with 10 rows keeps 4 rows (125..128).
bool FontEdit::clipPatch(int typeface, int block, int row, int col, int rows, int cols, PixelPatch& p) {
    // Clipped to the table's rows and columns 0..128: nothing outside is ever written.
    const int64_t r0 = std::max<int64_t>(row, 0), c0 = std::max<int64_t>(col, 0);
    const int64_t r1 = std::min<int64_t>(int64_t(row) + rows, kBlockSide + 1);
    const int64_t c1 = std::min<int64_t>(int64_t(col) + cols, kBlockSide + 1);
    if (r1 <= r0 || c1 <= c0 || !FontModel::isPixelTypeface(typeface) || !FontModel::isBlock(block)) return false;
    p.typeface = typeface;
    p.block = block;
    p.row = int(r0);
    p.col = int(c0);
    p.rows = int(r1 - r0);
    p.cols = int(c1 - c0);
    return true;
}

void FontEdit::writePixels(const FontModel& model, int typeface, int block, int row, int col, int rows, int cols,
                           const std::vector<uint8_t>& after) {
    // `after` holds the unclipped rectangle row by row; input too short for rows x cols drops the
    // whole write.
    if (rows <= 0 || cols <= 0 || after.size() < size_t(rows) * size_t(cols)) return;
    PixelPatch p;
    if (!clipPatch(typeface, block, row, col, rows, cols, p)) return;
    readPlannedRect(model, p, p.before);
    p.after.resize(p.before.size());
    // Only the clipped part is copied: the source offset skips rows and columns cut off at the top
    // and left, so a write at row -2 starts from source row 2.
    for (int r = 0; r < p.rows; ++r)
        std::memcpy(p.after.data() + size_t(r) * size_t(p.cols),
                    after.data() + size_t(p.row - row + r) * size_t(cols) + size_t(p.col - col), size_t(p.cols));
    // For example, a 10 x 10 patch whose only differing pixels are at (2,3) and (4,7) shrinks to 3
    // x 5 at row + 2, col + 3.
    shrinkToChanges(p);
    if (p.rows == 0) return;
    pixels_.push_back(std::move(p));
}

void FontEdit::writeGlyph(const FontModel& model, int typeface, int slot, const GlyphRecord& after) {
    if (!FontModel::isGlyphTypeface(typeface) || !FontModel::isGlyphSlot(slot)) return;
    RecordPatch p;
    p.typeface = typeface;
    p.slot = slot;
    // Read through the edit, so undoing a second write to the same slot gives back the first
    // write's result.
    p.before = glyph(model, typeface, slot);
    p.after = after;
    if (p.before == p.after) return;
    records_.push_back(p);
}

uint8_t FontEdit::pixel(const FontModel& model, int typeface, int block, int row, int col) const {
    // The newest patch covering the pixel wins; with none, the model's pixel is read.
    for (auto p = pixels_.rbegin(); p != pixels_.rend(); ++p) {
        if (p->typeface != typeface || p->block != block || row < p->row || row >= p->row + p->rows ||
            col < p->col || col >= p->col + p->cols)
            continue;
        return p->after[size_t(row - p->row) * size_t(p->cols) + size_t(col - p->col)];
    }
    return model.pixel(typeface, block, row, col);
}

GlyphRecord FontEdit::glyph(const FontModel& model, int typeface, int slot) const {
    for (auto p = records_.rbegin(); p != records_.rend(); ++p)
        if (p->typeface == typeface && p->slot == slot) return p->after;
    return model.glyph(typeface, slot);
}

void FontEdit::readPlannedRect(const FontModel& model, const PixelPatch& p, std::vector<uint8_t>& out) const {
    readRect(model, p, out);
    // Earlier patches in order, each over the part of the rectangle it covers.
    for (const PixelPatch& q : pixels_) {
        if (q.typeface != p.typeface || q.block != p.block) continue;
        const int r0 = std::max(p.row, q.row), r1 = std::min(p.row + p.rows, q.row + q.rows);
        const int c0 = std::max(p.col, q.col), c1 = std::min(p.col + p.cols, q.col + q.cols);
        for (int r = r0; r < r1; ++r)
            for (int c = c0; c < c1; ++c)
                out[size_t(r - p.row) * size_t(p.cols) + size_t(c - p.col)] =
                    q.after[size_t(r - q.row) * size_t(q.cols) + size_t(c - q.col)];
    }
}

void FontEdit::shrinkToChanges(PixelPatch& p) {
    // Finds the bounding box of the differing bytes; top = rows and bottom = -1 stand for no
    // differing row yet.
    int top = p.rows, bottom = -1, left = p.cols, right = -1;
    for (int r = 0; r < p.rows; ++r) {
        const uint8_t* before = p.before.data() + size_t(r) * size_t(p.cols);
        const uint8_t* after = p.after.data() + size_t(r) * size_t(p.cols);
        if (std::memcmp(before, after, size_t(p.cols)) == 0) continue;
        top = std::min(top, r);
        bottom = r;
        int c = 0;
        while (before[c] == after[c]) ++c;
        left = std::min(left, c);
        c = p.cols - 1;
        while (before[c] == after[c]) --c;
        right = std::max(right, c);
    }
    const int rows = bottom - top + 1, cols = right - left + 1;
    // No row differs: the patch is emptied, and writePixels stores nothing.
    if (bottom < 0) {
        p.rows = p.cols = 0;
        p.before.clear();
        p.after.clear();
        return;
    }
    // Already the whole box of changes: kept as it is, with no copy.
    if (rows == p.rows && cols == p.cols) return;
    std::vector<uint8_t> before(size_t(rows) * size_t(cols)), after(before.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const size_t from = size_t(top + r) * size_t(p.cols) + size_t(left + c);
            before[size_t(r) * size_t(cols) + size_t(c)] = p.before[from];
            after[size_t(r) * size_t(cols) + size_t(c)] = p.after[from];
        }
    p.row += top;
    p.col += left;
    p.rows = rows;
    p.cols = cols;
    p.before = std::move(before);
    p.after = std::move(after);
}

void FontEdit::undo(FontModel& model) const {
    // Newest first, so where patches overlap the earliest before bytes are written last and the
    // font is back as it was.
    for (auto p = records_.rbegin(); p != records_.rend(); ++p) model.setGlyph(p->typeface, p->slot, p->before);
    for (auto p = pixels_.rbegin(); p != pixels_.rend(); ++p) writeRect(model, *p, p->before);
}

void FontEdit::redo(FontModel& model) const {
    // In order, so where patches overlap the latest after bytes are written last.
    for (const PixelPatch& p : pixels_) writeRect(model, p, p.after);
    for (const RecordPatch& p : records_) model.setGlyph(p.typeface, p.slot, p.after);
}

size_t FontEdit::memorySize() const {
    // Counts vector capacities, not sizes, so reserved but unused room is included.
    size_t size = sizeof(*this) + records_.capacity() * sizeof(RecordPatch) + pixels_.capacity() * sizeof(PixelPatch);
    for (const PixelPatch& p : pixels_) size += p.before.capacity() + p.after.capacity();
    return size;
}

FontEdit::Typefaces FontEdit::pixelTypefaces() const {
    Typefaces set;
    // One bit for each typeface that any pixel patch touches.
    for (const PixelPatch& p : pixels_) set.set(size_t(p.typeface));
    return set;
}

FontEdit::Typefaces FontEdit::recordTypefaces() const {
    Typefaces set;
    for (const RecordPatch& p : records_) set.set(size_t(p.typeface));
    return set;
}

void FontEdit::readRect(const FontModel& model, const PixelPatch& p, std::vector<uint8_t>& out) {
    // A patch lies within rows and columns 0..128: whole rows are copied.
    out.assign(size_t(p.rows) * size_t(p.cols), 0);
    // A row for which blockRow gives null stays filled with 0.
    for (int r = 0; r < p.rows; ++r)
        if (const uint8_t* row = model.blockRow(p.typeface, p.block, p.row + r))
            std::memcpy(out.data() + size_t(r) * size_t(p.cols), row + p.col, size_t(p.cols));
}

void FontEdit::writeRect(FontModel& model, const PixelPatch& p, const std::vector<uint8_t>& bytes) {
    for (int r = 0; r < p.rows; ++r)
        model.setPixelRow(p.typeface, p.block, p.row + r, p.col, p.cols, bytes.data() + size_t(r) * size_t(p.cols));
}

}  // namespace gw
