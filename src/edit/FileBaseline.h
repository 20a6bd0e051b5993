#pragma once

#include <functional>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include <QByteArray>

#include "edit/FontChanges.h"

namespace gw {

// The font as its file holds it, beside the model that holds the edits: a
// block or record is kept from the moment an edit first changes it;
// everything not kept reads through to the model, which still holds the
// file's bytes there. So it costs memory only for what the edits touched.
//
// A record is kept as a copy. A block is kept as a copy too, unless a block
// reader is set and the file holds the block's pixels as the model has them
// when it is first kept: then only the hash of those bytes and the block's
// row and column 0 (which the file does not hold) are kept, and the pixels
// are read back from the file when asked for (a few blocks cached), checked
// against the hash. A block the file no longer holds so (another program
// wrote the font since) reads through to the model: it shows no change.
class FileBaseline : public FontState {
public:
    explicit FileBaseline(const FontModel& model) : model_(model) {}

    // Reads a block's pixels from the file (rows and columns 1 to 128, row
    // after row, kBlockBytes of them); false when it cannot.
    using BlockReader = std::function<bool(int typeface, int block, uint8_t* pixels)>;
    void setBlockReader(BlockReader reader) { reader_ = std::move(reader); }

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
    bool keepsAnything() const { return !blocks_.empty() || !records_.empty(); }

private:
    using Key = std::pair<int, int>;  // (typeface, block or slot)
    struct KeptBlock {
        std::vector<uint8_t> copy;   // 129 x 129, rows and columns 0..128; empty when read back
        QByteArray fileHash;         // of the file's pixels, when read back
        std::vector<uint8_t> edges;  // row 0, then column 0 of rows 1..128, when read back
    };
    // The block's 129 x 129 bytes as the file holds them; nullptr when the
    // file no longer does.
    const std::vector<uint8_t>* readBack(const Key& key, const KeptBlock& kept) const;

    const FontModel& model_;
    BlockReader reader_;
    std::map<Key, KeptBlock> blocks_;
    std::map<Key, GlyphRecord> records_;
    // The blocks last read back, the latest first.
    mutable std::list<std::pair<Key, std::vector<uint8_t>>> readBlocks_;
};

}  // namespace gw
