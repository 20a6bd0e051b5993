#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "edit/FindRoom.h"
#include "model/FontModel.h"
#include "rcf/ByteSource.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfSaveStream.h"
#include "rcf/RcfSaver.h"
#include "support/CrowdedTypeface.h"

namespace gw {
namespace {

using namespace testsupport;

// The whole-font save, as the editor plans it.
SavePlan wholeFont() {
    SavePlan plan{{1, 2, 3}, true};
    plan.writeGlyphPlacement = true;
    return plan;
}

// The offsets where the saved bytes differ from the file's.
std::vector<int64_t> changedOffsets(const QByteArray& saved, const QByteArray& was) {
    std::vector<int64_t> at;
    EXPECT_EQ(saved.size(), was.size());
    for (qsizetype i = 0; i < std::min(saved.size(), was.size()); ++i)
        if (saved[i] != was[i]) at.push_back(i);
    return at;
}

// Both writers, the one in memory and the streamed one, must give these bytes.
void expectBothSaves(const WalkedFont& font, const QByteArray& expected) {
    QByteArray inMemory;
    QString error;
    ASSERT_TRUE(buildSavedBytes(font.font.bytes, font.layout, font.model, wholeFont(), inMemory, error))
        << error.toStdString();
    EXPECT_EQ(changedOffsets(inMemory, font.font.bytes), changedOffsets(expected, font.font.bytes));
    EXPECT_EQ(inMemory, expected);

    const MemoryBytes direct(viewOf(font.font.bytes)), pass(viewOf(font.font.bytes));
    QByteArray streamed;
    ASSERT_TRUE(streamSavedBytes(
        direct, pass, font.layout, font.model, wholeFont(),
        [&](const char* data, int64_t size) {
            streamed.append(data, qsizetype(size));
            return true;
        },
        error))
        << error.toStdString();
    EXPECT_EQ(changedOffsets(streamed, font.font.bytes), changedOffsets(expected, font.font.bytes));
}

// Slot 148 of typeface 3 is a placeholder in block 1 (left 0, top 0, 1 x 2):
// moved to block 2, the save writes image byte 10 and the placement bytes
// that changed, nothing else of the record or the file.
TEST(SavedRecordFields, AGlyphMovedToAnotherBlockWritesByte10AndItsPlacement) {
    WalkedFont font(threeTypefacesCrowded("Moved"));
    const int64_t slot = font.font.glyphSlotOffset(3, 148);
    ASSERT_EQ(uint8_t(font.font.bytes[qsizetype(slot + 10)]), 0);

    GlyphRecord r = font.model.glyph(3, 148);
    r.setBlockNumber(1);
    r.setPlacement(13, 0, 13, 16);
    font.model.setGlyph(3, 148, r);

    QByteArray expected = font.font.bytes;
    expected[qsizetype(slot + 10)] = 1;
    putInt32(expected, slot + 14, 13);
    putInt32(expected, slot + 22, 13);
    putInt32(expected, slot + 26, 16);
    // Byte 10, the low byte of left, of width and of height.
    EXPECT_EQ(changedOffsets(expected, font.font.bytes),
              (std::vector<int64_t>{slot + 10, slot + 14, slot + 22, slot + 26}));
    expectBothSaves(font, expected);
}

// What a Find Room plan does to the file: the same bytes, for each slot placed.
TEST(SavedRecordFields, FoundRoomSavesEachRecordsBlockAndPlacement) {
    WalkedFont font(threeTypefacesCrowded("Placed"));
    const RoomPlan plan = findRoom(font.model, {3, {148, 150}});
    ASSERT_TRUE(plan.placed()) << plan.message.toStdString();
    QByteArray expected = font.font.bytes;
    for (const PlacedBox& box : plan.boxes) {
        const int64_t slot = font.font.glyphSlotOffset(3, box.slot);
        expected[qsizetype(slot + 10)] = char(box.block - 1);
        putInt32(expected, slot + 14, box.placement.left);
        putInt32(expected, slot + 18, box.placement.top);
        putInt32(expected, slot + 22, box.placement.width);
        putInt32(expected, slot + 26, box.placement.height);
    }
    roomEdit(font.model, 3, plan).redo(font.model);
    expectBothSaves(font, expected);
}

TEST(SavedRecordFields, AChangedCharacterCodeWritesExactlyOneByte) {
    const struct {
        int typeface, slot;
        uint8_t code;
    } cases[] = {{3, 148, 0xA3}, {1, 1, 0}, {3, 190, 0xFF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        WalkedFont font(threeTypefacesCrowded("Codes"));
        GlyphRecord r = font.model.glyph(c.typeface, c.slot);
        ASSERT_NE(r.characterCode(), c.code);
        r.setCharacterCode(c.code);
        font.model.setGlyph(c.typeface, c.slot, r);
        QByteArray expected = font.font.bytes;
        const int64_t at = font.font.glyphSlotOffset(c.typeface, c.slot) + 8;
        expected[qsizetype(at)] = char(c.code);
        EXPECT_EQ(changedOffsets(expected, font.font.bytes), std::vector<int64_t>{at});
        expectBothSaves(font, expected);
    }
}

// A typeface without a glyph table has no records in the file: a block or
// code set in the model writes nothing there.
TEST(SavedRecordFields, NoRecordIsWrittenForATypefaceWithoutAGlyphTable) {
    WalkedFont font(threeTypefacesCrowded("Bare"));
    GlyphRecord r = font.model.glyph(2, 30);
    r.setBlockNumber(7);
    r.setCharacterCode(7);
    font.model.setGlyph(2, 30, r);
    expectBothSaves(font, font.font.bytes);
}

}  // namespace
}  // namespace gw
