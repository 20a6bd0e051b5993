#pragma once

#include <map>
#include <utility>
#include <vector>

#include "edit/FontChanges.h"

namespace gw {

// The font as its file holds it, beside the model that holds the edits: a
// block or record keeps a copy of its file bytes from the moment an edit
// first changes it; everything not kept reads through to the model, which
// still holds the file's bytes there. So it costs memory only for what the
// edits touched.
class FileBaseline : public FontState {
public:
    explicit FileBaseline(const FontModel& model) : model_(model) {}

    GlyphRecord glyph(int typeface, int slot) const override;
    uint8_t pixel(int typeface, int block, int row, int col) const override;

    // Before `edit` writes into the model (done, undone or redone): keeps the
    // file's bytes of every block and record it touches not kept yet.
    void keep(const FontEdit& edit);
    // The file holds the model as it is (opened, or saved whole).
    void forget();
    // The file holds the typeface's pixels as the model has them (its
    // records were not saved).
    void forgetPixels(int typeface);

    // What differs from the file, typeface by typeface (1 to `typefaces`),
    // slots 1 to `lastSlot`.
    std::vector<GlyphChange> changes(int typefaces, int lastSlot) const;
    std::vector<GlyphChange> changesOf(int typeface, int lastSlot) const;

private:
    using Key = std::pair<int, int>;  // (typeface, block or slot)
    const FontModel& model_;
    std::map<Key, std::vector<uint8_t>> blocks_;  // 129 x 129: rows and columns 0..128
    std::map<Key, GlyphRecord> records_;
};

}  // namespace gw
