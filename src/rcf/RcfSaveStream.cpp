#include "rcf/RcfSaveStream.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "rcf/ByteSource.h"
#include "rcf/RcfFormat.h"

namespace gw {

namespace {

using namespace rcf;

struct PlannedBlock {
    int64_t position = 0;  // first pixel byte
    int typeface = 0;
    int block = 0;
};

// What the plan writes: the blocks in file order, and the record field bytes.
struct SaveEdits {
    std::vector<PlannedBlock> blocks;
    // By offset: the records' placement fields (left, top, width, height), or
    // their widths alone when the plan writes no other field.
    std::vector<std::pair<int64_t, uint8_t>> placementBytes;
};

SaveEdits editsOf(const RcfLayout& loaded, const FontModel& model, const SavePlan& plan, int64_t size) {
    SaveEdits edits;
    for (int t : plan.typefaces) {
        const TypefaceLayout& layout = loaded.typefaces[size_t(t - 1)];
        for (int b = 1; b <= model.typeface(t).blockCount; ++b) {
            const int64_t position = layout.blockDataPositions[size_t(b - 1)];
            if (position >= 0 && position + kBlockBytes <= size) edits.blocks.push_back({position, t, b});
        }
        if (!(plan.writeGlyphWidths || plan.writeGlyphPlacement) || !layout.hasGlyphTable)
            continue;  // its records are not this file's
        for (int k = 1; k <= kFileGlyphSlots; ++k) {
            // The width alone, or the four placement fields (left, top, width, height).
            const GlyphRecord record = model.glyph(t, k);
            const int32_t fields[4] = {record.left(), record.top(), record.width(), record.height()};
            for (int f = plan.writeGlyphPlacement ? 0 : 2; f < (plan.writeGlyphPlacement ? 4 : 3); ++f) {
                const int64_t at = slotOffset(layout.glyphTableOffset, k) + GlyphRecord::kLeftOffset + 4 * f;
                if (at < 0 || at + 4 > size) continue;
                const uint32_t value = uint32_t(fields[f]);
                for (int i = 0; i < 4; ++i) edits.placementBytes.emplace_back(at + i, uint8_t(value >> (8 * i)));
            }
            // With the placement, the record's block number and character code, one byte each.
            if (!plan.writeGlyphPlacement) continue;
            for (const auto& [offset, byte] :
                 {std::make_pair(GlyphRecord::kBlockNumberOffset, record.blockNumber()),
                  std::make_pair(GlyphRecord::kCharacterCodeOffset, record.characterCode())}) {
                const int64_t at = slotOffset(layout.glyphTableOffset, k) + offset;
                if (at >= 0 && at < size) edits.placementBytes.emplace_back(at, byte);
            }
        }
    }
    // File order, each block once (a plan may name a typeface twice).
    std::stable_sort(edits.blocks.begin(), edits.blocks.end(),
                     [](const PlannedBlock& a, const PlannedBlock& b) { return a.position < b.position; });
    const auto samePlace = [](const PlannedBlock& a, const PlannedBlock& b) { return a.position == b.position; };
    edits.blocks.erase(std::unique(edits.blocks.begin(), edits.blocks.end(), samePlace), edits.blocks.end());
    std::sort(edits.placementBytes.begin(), edits.placementBytes.end());
    return edits;
}

// Puts the placement field bytes that fall in [offset, offset + count) over `data`.
void overlayPlacement(const SaveEdits& edits, int64_t offset, int64_t count, uint8_t* data) {
    const auto& bytes = edits.placementBytes;
    auto it = std::lower_bound(bytes.begin(), bytes.end(), std::make_pair(offset, uint8_t(0)));
    for (; it != bytes.end() && it->first < offset + count; ++it) data[it->first - offset] = it->second;
}

// The target as the save would leave it, read where it lies: for validating
// the edits before anything is written.
class EditedBytes : public ByteSource {
public:
    EditedBytes(const ByteSource& target, const SaveEdits& edits, const FontModel& model)
        : target_(target), edits_(edits), model_(model) {}
    int64_t size() const override { return target_.size(); }
    void read(int64_t offset, int64_t count, uint8_t* dst) const override {
        target_.read(offset, count, dst);
        const auto& blocks = edits_.blocks;
        // The last block starting before the end of the read, and those before it that reach into it.
        auto it = std::upper_bound(blocks.begin(), blocks.end(), offset + count - 1,
                                   [](int64_t at, const PlannedBlock& b) { return at < b.position; });
        while (it != blocks.begin()) {
            --it;
            if (it->position + kBlockBytes <= offset) break;
            for (int64_t i = std::max(offset, it->position); i < std::min(offset + count, it->position + kBlockBytes);
                 ++i) {
                const int64_t p = i - it->position;
                dst[i - offset] =
                    model_.pixel(it->typeface, it->block, int(p / kBlockSide) + 1, int(p % kBlockSide) + 1);
            }
        }
        overlayPlacement(edits_, offset, count, dst);
    }

private:
    const ByteSource& target_;
    const SaveEdits& edits_;
    const FontModel& model_;
};

}  // namespace

QString changedWhileSavingMessage() {
    return QStringLiteral(
        "The file to save into changed on disk or could not be read while it was being saved; it was not "
        "written over.");
}

bool streamSavedBytes(const ByteSource& target, const ByteSource& targetPass, const RcfLayout& loaded,
                      const FontModel& model, const SavePlan& plan,
                      const std::function<bool(const char* data, int64_t size)>& write, QString& error,
                      const std::function<void(int typeface, int block)>& onBlock, YieldHook* yield) {
    const ValidationResult present = validateRcf(target, yield);
    if (!present.ok) {
        error = QStringLiteral("The file to save into is not a font the editor can read. %1")
                    .arg(QString::fromStdString(present.message));
        return false;
    }
    if (!checkSavePlan(present.layout, loaded, model, plan, error)) return false;
    const int64_t size = target.size();
    const SaveEdits edits = editsOf(loaded, model, plan, size);

    // The pixel at row 128, column 127 of a section's last block doubles as the
    // "F" that starts the next section when there is no glyph table between
    // them; an edit there would make the saved file walk differently.
    const EditedBytes edited(target, edits, model);
    const RecordingSource recorded(edited);
    const ValidationResult after = validateRcf(recorded, yield);
    if (!after.ok || after.layout != present.layout) {
        error = layoutChangeMessage(present.layout, after);
        return false;
    }
    // The bytes that validation read must be the ones written. Those copied
    // from the target differing means the file changed on disk meanwhile; the
    // model's pixels differing means an edit made at onBlock moved a structure.
    SeenBytesCheck copied(recorded.seen());
    SeenBytesCheck pixelsWritten(recorded.seen());
    const auto changedOnDisk = [&] {
        error = changedWhileSavingMessage();
        return false;
    };

    std::vector<uint8_t> buffer(size_t(256 * 1024));
    const auto copyThrough = [&](int64_t from, int64_t to) {
        while (from < to) {
            const int64_t n = std::min<int64_t>(to - from, int64_t(buffer.size()));
            targetPass.read(from, n, buffer.data());
            if (targetPass.failed()) return changedOnDisk();  // shrunk or unreadable: stop here
            overlayPlacement(edits, from, n, buffer.data());
            copied.check(from, buffer.data(), n);
            if (!copied.same()) return changedOnDisk();
            if (!write(reinterpret_cast<const char*>(buffer.data()), n)) return false;
            from += n;
        }
        return true;
    };
    std::array<uint8_t, kBlockBytes> pixels;
    int64_t pos = 0;
    for (const PlannedBlock& b : edits.blocks) {
        if (!copyThrough(pos, b.position)) return false;
        if (onBlock) onBlock(b.typeface, b.block);
        // The saver yields in onBlock under the guard, which holds off every
        // edit; the target's bytes there are still read, for its hash.
        targetPass.read(b.position, kBlockBytes, buffer.data());
        if (targetPass.failed()) return changedOnDisk();
        model.blockPixels(b.typeface, b.block, pixels.data());
        pixelsWritten.check(b.position, pixels.data(), kBlockBytes);
        if (!write(reinterpret_cast<const char*>(pixels.data()), kBlockBytes)) return false;
        pos = b.position + kBlockBytes;
    }
    if (!copyThrough(pos, size)) return false;
    if (!pixelsWritten.same()) {
        error = layoutChangeMessage(present.layout, ValidationResult{});
        return false;
    }
    return true;
}

}  // namespace gw
