/*
 * Compares two font states glyph by glyph or block by block, and plans reverting a glyph to the
 * file. FontState is the read interface: ModelState reads the live model, and another state such
 * as the file baseline stands opposite it. compareGlyph flags each record field that differs and
 * counts differing pixels under the old and the new box. compareBlock counts every changed pixel
 * of a block and how many of them lie outside all boxes. planRevertGlyph builds one FontEdit of
 * pixel patches followed by a whole-record write.
 */
#include "edit/FontChanges.h"

#include <algorithm>

#include <QStringList>

#include "model/Bounds.h"
#include "model/FontEdit.h"
#include "model/FontModel.h"

namespace gw {

GlyphRecord ModelState::glyph(int typeface, int slot) const { return model_.glyph(typeface, slot); }

uint8_t ModelState::pixel(int typeface, int block, int row, int col) const {
    return model_.pixel(typeface, block, row, col);
}

GlyphBox glyphBoxOf(const GlyphRecord& record) {
    GlyphBox box;
    // Records number blocks from 0 and boxes from 1; a number past kLastBlock, or a placement with
    // nothing inside the block, gives an empty box.
    box.block = int(record.blockNumber()) + 1;
    if (box.block > kLastBlock) return GlyphBox{};
    const BlockArea a = record.placement().areaInBlock();
    if (a.isEmpty()) return GlyphBox{};
    // areaInBlock bounds are 0-based and half-open; adding 1 to left and top and keeping right and
    // bottom gives the store's 1-based inclusive QRect. For example, left 0 and right 5 become
    // columns 1 to 5.
    box.area = QRect(QPoint(a.left + 1, a.top + 1), QPoint(a.right, a.bottom));  // the store counts from 1
    return box;
}

namespace {

// The bytes of a slot no field names: the 55 of its own, less the fields.
bool otherBytesDiffer(const GlyphRecord& a, const GlyphRecord& b) {
    for (int i = 0; i < kGlyphSlotBytes; ++i) {
        // The code byte, the block byte and the 16 bytes from kLeftOffset are skipped, because
        // compareGlyph flags those by name.
        const bool named = i == GlyphRecord::kCharacterCodeOffset || i == GlyphRecord::kBlockNumberOffset ||
                           (i >= GlyphRecord::kLeftOffset && i < GlyphRecord::kLeftOffset + 16);
        if (!named && a.image()[size_t(i)] != b.image()[size_t(i)]) return true;
    }
    return false;
}

// Counts the pixels under either box that differ, each once.
int changedUnderBoxes(const FontState& before, const FontState& after, int t, const GlyphBox& a, const GlyphBox& b) {
    int count = 0;
    for (const GlyphBox* box : {&a, &b}) {
        if (box->isEmpty()) continue;
        const QRect& r = box->area;
        for (int row = r.top(); row <= r.bottom(); ++row)
            for (int col = r.left(); col <= r.right(); ++col) {
                // A pixel of the new box that lies inside the old box on the same block was
                // already counted in the first pass, so it is skipped.
                if (box == &b && !a.isEmpty() && a.block == b.block && a.area.contains(col, row)) continue;
                if (before.pixel(t, box->block, row, col) != after.pixel(t, box->block, row, col)) ++count;
            }
    }
    return count;
}

}  // namespace

GlyphChange compareGlyph(const FontState& before, const FontState& after, int t, int slot) {
    GlyphChange c;
    c.typeface = t;
    c.slot = slot;
    c.before = before.glyph(t, slot);
    c.after = after.glyph(t, slot);
    const GlyphRecord& a = c.before;
    const GlyphRecord& b = c.after;
    if (a.width() != b.width()) c.what |= GlyphChange::Width;
    if (a.left() != b.left() || a.top() != b.top() || a.height() != b.height()) c.what |= GlyphChange::Placement;
    if (a.blockNumber() != b.blockNumber()) c.what |= GlyphChange::Block;
    if (a.characterCode() != b.characterCode()) c.what |= GlyphChange::Code;
    if (otherBytesDiffer(a, b)) c.what |= GlyphChange::OtherBytes;
    // Both boxes are read in both states, so moving a box counts the pixels that differ both where
    // it was and where it went.
    c.changedPixels = changedUnderBoxes(before, after, t, glyphBoxOf(a), glyphBoxOf(b));
    if (c.changedPixels > 0) c.what |= GlyphChange::Pixels;
    return c;
}

std::vector<GlyphChange> listGlyphChanges(const FontState& before, const FontState& after, int t, int lastSlot) {
    std::vector<GlyphChange> changes;
    // Slots past kLastGlyphSlot are never compared, whatever lastSlot asks for.
    for (int slot = 1; slot <= std::min(lastSlot, kLastGlyphSlot); ++slot) {
        GlyphChange c = compareGlyph(before, after, t, slot);
        if (c.what) changes.push_back(std::move(c));
    }
    return changes;
}

QString GlyphChange::describe() const {
    QStringList words;
    if (what & Pixels) words << QStringLiteral("pixels");
    if (what & Width) words << QStringLiteral("width");
    if (what & Placement) words << QStringLiteral("placement");
    if (what & Block) words << QStringLiteral("block");
    if (what & Code) words << QStringLiteral("code");
    if (what & OtherBytes) words << QStringLiteral("other bytes");
    return words.join(QStringLiteral(", "));
}

QStringList GlyphChange::fieldChanges() const {
    QStringList fields;
    // A field is listed only when its value differs, as "name old -> new".
    const auto field = [&](const char* name, qint64 a, qint64 b) {
        if (a != b) fields << QStringLiteral("%1 %2 -> %3").arg(QLatin1String(name)).arg(a).arg(b);
    };
    field("code", before.characterCode(), after.characterCode());
    // Blocks are numbered from 1, as the Block selector shows them.
    field("block", qint64(before.blockNumber()) + 1, qint64(after.blockNumber()) + 1);
    field("left", before.left(), after.left());
    field("top", before.top(), after.top());
    field("width", before.width(), after.width());
    field("height", before.height(), after.height());
    if (what & OtherBytes) {
        QStringList offsets;
        for (int i = 0; i < kGlyphSlotBytes; ++i)
            if (before.image()[size_t(i)] != after.image()[size_t(i)] && i != GlyphRecord::kCharacterCodeOffset &&
                i != GlyphRecord::kBlockNumberOffset &&
                !(i >= GlyphRecord::kLeftOffset && i < GlyphRecord::kLeftOffset + 16))
                offsets << QString::number(i);
        fields << QStringLiteral("other bytes at %1").arg(offsets.join(QLatin1Char(',')));
    }
    return fields;
}

BlockChange compareBlock(const FontState& before, const FontState& after, int t, int block, int lastSlot) {
    BlockChange c;
    c.typeface = t;
    c.block = block;
    c.changed.assign(size_t(kBlockBytes), false);
    for (int row = 1; row <= kBlockSide; ++row)
        for (int col = 1; col <= kBlockSide; ++col)
            if (before.pixel(t, block, row, col) != after.pixel(t, block, row, col)) {
                c.changed[size_t((row - 1) * kBlockSide + col - 1)] = true;
                ++c.changedPixels;
            }
    // A block with no changed pixel returns before the costly scan of every slot's boxes.
    if (c.changedPixels == 0) return c;
    std::vector<bool> covered(size_t(kBlockBytes), false);
    // A pixel counts as covered when any slot's box in either state covers it, so outsideEveryBox
    // counts only changes that no glyph, old or new, can show.
    for (int slot = 1; slot <= std::min(lastSlot, kLastGlyphSlot); ++slot)
        for (const FontState* state : {&before, &after}) {
            const GlyphBox box = glyphBoxOf(state->glyph(t, slot));
            if (box.isEmpty() || box.block != block) continue;
            for (int row = box.area.top(); row <= box.area.bottom(); ++row)
                for (int col = box.area.left(); col <= box.area.right(); ++col)
                    covered[size_t((row - 1) * kBlockSide + col - 1)] = true;
        }
    for (size_t i = 0; i < c.changed.size(); ++i)
        if (c.changed[i] && !covered[i]) ++c.outsideEveryBox;
    return c;
}

FontEdit planRevertGlyph(const FontModel& model, const FontState& file, int t, int slot) {
    FontEdit edit;
    const GlyphRecord now = model.glyph(t, slot);
    const GlyphRecord held = file.glyph(t, slot);
    // The pixels under the box as the file places it and as it is placed now.
    for (const GlyphBox& box : {glyphBoxOf(held), glyphBoxOf(now)}) {
        if (box.isEmpty()) continue;
        const QRect& r = box.area;
        std::vector<uint8_t> bytes;
        bytes.reserve(size_t(r.width()) * size_t(r.height()));
        for (int row = r.top(); row <= r.bottom(); ++row)
            for (int col = r.left(); col <= r.right(); ++col) bytes.push_back(file.pixel(t, box.block, row, col));
        edit.writePixels(model, t, box.block, r.top(), r.left(), r.height(), r.width(), bytes);
    }
    edit.writeGlyph(model, t, slot, held);
    return edit;
}

}  // namespace gw
