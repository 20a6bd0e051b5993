/*
 * Builds a saved file in memory: the target is validated, the plan is checked against it with
 * checkSavePlan, and then a copy of the target gets the model's block pixels and, if the plan
 * asks, glyph record fields written over it. The copy is validated again at the end, and a
 * different layout refuses the save and empties `out`. checkSavePlan and layoutChangeMessage are
 * shared with the streamed save, so both refuse with the same messages. Block pixels are taken
 * from the model only after onBlock has run for that block.
 */
#include "rcf/RcfSaver.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "rcf/RcfFile.h"
#include "rcf/RcfFormat.h"

namespace gw {

namespace {

using namespace rcf;

QString layoutMismatch(const QString& what) {
    return QStringLiteral("The file to save into has another layout than the loaded font: %1.").arg(what);
}

}  // namespace

// Checks each planned typeface in turn and stops at the first failure, setting `error`. The checks
// run in this order: the typeface is in range of the loaded layout, the present layout has it, the
// model's block count fits the loaded positions, every block position matches across model, loaded
// and present, and the glyph table matches. An empty plan passes, and a typeface named twice is
// simply checked twice.
bool checkSavePlan(const RcfLayout& present, const RcfLayout& loaded, const FontModel& model, const SavePlan& plan,
                   QString& error) {
    for (int t : plan.typefaces) {
        if (t < 1 || size_t(t) > loaded.typefaces.size()) {
            error = QStringLiteral("Typeface %1 is not part of the loaded font.").arg(t);
            return false;
        }
        if (size_t(t) > present.typefaces.size()) {
            error = layoutMismatch(QStringLiteral("it has no typeface %1").arg(t));
            return false;
        }
        const TypefaceLayout& was = loaded.typefaces[size_t(t - 1)];
        const TypefaceLayout& is = present.typefaces[size_t(t - 1)];
        const int blockCount = model.typeface(t).blockCount;
        // Bounding blockCount by the loaded positions keeps the index on the next loop's lookup
        // inside the vector.
        if (blockCount < 1 || size_t(blockCount) > was.blockDataPositions.size()) {
            error = QStringLiteral("The font in memory does not match the layout it was loaded with (typeface %1).")
                        .arg(t);
            return false;
        }
        for (int b = 1; b <= blockCount; ++b) {
            const int64_t position = was.blockDataPositions[size_t(b - 1)];
            if (model.blockDataPosition(t, b) != position) {
                error = QStringLiteral(
                            "The font in memory does not match the layout it was loaded with (typeface %1, block %2).")
                            .arg(t)
                            .arg(b);
                return false;
            }
            // The present layout may hold fewer blocks, so its size is tested before it is
            // indexed.
            if (size_t(b) > is.blockDataPositions.size() || is.blockDataPositions[size_t(b - 1)] != position) {
                error = layoutMismatch(QStringLiteral("block %1 of typeface %2 is not where it was").arg(b).arg(t));
                return false;
            }
        }
        // The glyph table only matters when record fields are written, and its offset is compared
        // only when both layouts have one.
        if ((plan.writeGlyphWidths || plan.writeGlyphPlacement) &&
            (was.hasGlyphTable != is.hasGlyphTable || (was.hasGlyphTable && was.glyphTableOffset != is.glyphTableOffset))) {
            error = layoutMismatch(QStringLiteral("the glyph table of typeface %1 is not where it was").arg(t));
            return false;
        }
    }
    return true;
}

QString layoutChangeMessage(const RcfLayout& present, const ValidationResult& after) {
    // The first typeface that differs follows the one whose pixel was edited.
    size_t same = 0;
    // A failed validation leaves `same` at 0, which gives the generic wording. Example: typefaces
    // 1 and 2 equal and 3 differing give same = 2, so the message reads "the typeface after
    // typeface 2".
    while (after.ok && same < present.typefaces.size() && same < after.layout.typefaces.size() &&
           present.typefaces[same] == after.layout.typefaces[same])
        ++same;
    const QString where = same > 0 ? QStringLiteral("the typeface after typeface %1").arg(same)
                                   : QStringLiteral("a typeface");
    return QStringLiteral(
               "Saving would change where %1 starts (an edited pixel marks that place), so the file would "
               "no longer open as the same font.")
        .arg(where);
}

namespace {

// Little-endian: 0x01020304 is stored as 04 03 02 01, and -1 as four 0xFF bytes.
void writeInt32(uint8_t* at, int32_t value) {
    const uint32_t v = uint32_t(value);
    for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (8 * i));
}

}  // namespace

bool buildSavedBytes(const QByteArray& target, const RcfLayout& loaded, const FontModel& model,
                     const SavePlan& plan, QByteArray& out, QString& error,
                     const std::function<void(int typeface, int block)>& onBlock) {
    const ValidationResult present = validateRcf(viewOf(target));
    if (!present.ok) {
        error = QStringLiteral("The file to save into is not a font the editor can read. %1")
                    .arg(QString::fromStdString(present.message));
        return false;
    }
    if (!checkSavePlan(present.layout, loaded, model, plan, error)) return false;

    // Positions come from `loaded`, which checkSavePlan has confirmed agree with the present
    // target, so writing into this copy lands in the target's own block areas.
    out = target;
    uint8_t* bytes = reinterpret_cast<uint8_t*>(out.data());
    const int64_t size = out.size();

    std::array<uint8_t, kBlockBytes> pixels;
    for (int t : plan.typefaces) {
        const TypefaceLayout& layout = loaded.typefaces[size_t(t - 1)];
        for (int b = 1; b <= model.typeface(t).blockCount; ++b) {
            if (onBlock) onBlock(t, b);
            // The caller yields in onBlock under the guard: no edit lands meanwhile.
            model.blockPixels(t, b, pixels.data());
            const int64_t position = layout.blockDataPositions[size_t(b - 1)];
            // A block whose pixel area would leave the file is not written, and nothing reports
            // it.
            if (position >= 0 && position + kBlockBytes <= size)
                std::memcpy(bytes + position, pixels.data(), pixels.size());
        }
    }

    // Only widths that differ from the bytes already in `out` are rewritten. A slot whose four
    // bytes would pass the end is skipped.
    if (plan.writeGlyphWidths) {
        for (int t : plan.typefaces) {
            const TypefaceLayout& layout = loaded.typefaces[size_t(t - 1)];
            if (!layout.hasGlyphTable) continue;  // its records are not this file's
            for (int k = 1; k <= kFileGlyphSlots; ++k) {
                const int64_t at = slotOffset(layout.glyphTableOffset, k) + GlyphRecord::kWidthOffset;
                if (at < 0 || at + 4 > size) continue;
                const int32_t width = model.glyph(t, k).width();
                if (width != ByteView{bytes, size_t(size)}.int32At(at)) writeInt32(bytes + at, width);
            }
        }
    }

    if (plan.writeGlyphPlacement) {
        for (int t : plan.typefaces) {
            const TypefaceLayout& layout = loaded.typefaces[size_t(t - 1)];
            if (!layout.hasGlyphTable) continue;
            for (int k = 1; k <= kFileGlyphSlots; ++k) {
                const GlyphRecord record = model.glyph(t, k);
                const int32_t fields[4] = {record.left(), record.top(), record.width(), record.height()};
                for (int f = 0; f < 4; ++f) {
                    // The four fields lie back to back from kLeftOffset: left, top, width, then
                    // height, four bytes each. This pass therefore also covers the widths written
                    // above.
                    const int64_t at = slotOffset(layout.glyphTableOffset, k) + GlyphRecord::kLeftOffset + 4 * f;
                    if (at < 0 || at + 4 > size) continue;
                    if (fields[f] != ByteView{bytes, size_t(size)}.int32At(at)) writeInt32(bytes + at, fields[f]);
                }
                // The block number and the character code, one byte each.
                for (const auto& [offset, byte] :
                     {std::make_pair(GlyphRecord::kBlockNumberOffset, record.blockNumber()),
                      std::make_pair(GlyphRecord::kCharacterCodeOffset, record.characterCode())}) {
                    const int64_t at = slotOffset(layout.glyphTableOffset, k) + offset;
                    // Both bytes are written whether or not they differ, as long as they lie
                    // inside the file.
                    if (at >= 0 && at < size) bytes[at] = byte;
                }
            }
        }
    }

    // The pixel at row 128, column 127 of a section's last block doubles as the
    // "F" that starts the next section when there is no glyph table between
    // them; an edit there would make the saved file walk differently.
    const ValidationResult after = validateRcf(viewOf(out));
    if (!after.ok || after.layout != present.layout) {
        error = layoutChangeMessage(present.layout, after);
        // Emptying `out` means a refused save leaves no half-edited bytes behind for the caller.
        out.clear();
        return false;
    }
    return true;
}

}  // namespace gw
