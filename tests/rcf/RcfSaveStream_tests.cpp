/*
 * Checks streamSavedBytes against buildSavedBytes. The first reads the target through a direct
 * source and a pass source and hands the saved bytes to a write callback, piece by piece; the
 * second builds the same save in memory. The stream() helper runs it over a target held in memory,
 * with a pass that records any backward read and counts the bytes read, and it collects every
 * write. The tests edit a WalkedFont of three typefaces and require the same bytes and messages as
 * the in-memory save, no write on refusal, and blocks taken from the model after their callback. A
 * target that changes under the pass must be reported as changed on disk.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/FontModel.h"
#include "rcf/ByteSource.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfSaveStream.h"
#include "rcf/RcfSaver.h"
#include "rcf/RcfWalker.h"
#include "support/RcfBuilder.h"
#include "support/RecordingCallbacks.h"
#include "support/WalkedFont.h"
#include "support/ModelEdits.h"

namespace gw {
namespace {

using namespace testsupport;

RcfPlan threeTypefaces() { return testsupport::threeTypefaces("Streamed"); }
using Loaded = WalkedFont;

// Reads in file order only, as a file's pass does; counts what was read.
class PassOnly : public ByteSource {
public:
    explicit PassOnly(const QByteArray& bytes) : memory_(viewOf(bytes)) {}
    int64_t size() const override { return memory_.size(); }
    void read(int64_t offset, int64_t count, uint8_t* dst) const override {
        // next_ is where the last read ended, so any read starting before it, even an overlapping
        // one, counts as backwards. For example, 0+100 sets next_ to 100, and a following 97+3
        // sets backwards.
        if (offset < next_) backwards = true;
        next_ = offset + count;
        // Every read adds its full count, so a byte read twice counts twice. The check in stream()
        // therefore requires each byte to be read exactly once.
        bytesRead += count;
        memory_.read(offset, count, dst);
    }
    mutable bool backwards = false;
    mutable int64_t bytesRead = 0;

private:
    MemoryBytes memory_;
    mutable int64_t next_ = 0;
};

struct Streamed {
    bool ok = false;
    QByteArray bytes;
    QString error;
    int writes = 0;
};

Streamed stream(const QByteArray& target, const Loaded& loaded, const SavePlan& plan,
                const std::function<void(int, int)>& onBlock = {}) {
    Streamed s;
    const MemoryBytes direct(viewOf(target));
    PassOnly pass(target);
    s.ok = streamSavedBytes(
        direct, pass, loaded.layout, loaded.model, plan,
        [&](const char* data, int64_t size) {
            ++s.writes;
            s.bytes.append(data, qsizetype(size));
            return true;
        },
        s.error, onBlock);
    // Holds for refused saves as well as for saved ones.
    EXPECT_FALSE(pass.backwards);
    if (s.ok) {
        // Only a save that ran to the end must have read the whole target.
        EXPECT_EQ(pass.bytesRead, target.size());  // every byte once, for the hash
    }
    return s;
}

const SavePlan kWholeFont{{1, 2, 3}, true};

// The streamed save decides and writes as the save in memory does.
TEST(RcfSaveStream, GivesTheSameBytesAndRefusalsAsTheSaveInMemory) {
    struct Case {
        std::string what;
        std::function<void(Loaded&)> edit;
        SavePlan plan;
        std::function<QByteArray(const Loaded&)> target;
        bool saves;
    };
    const auto same = [](const Loaded& l) { return l.font.bytes; };
    // The refused cases: clearing the pixel that starts typeface 3 and moving block 2's data
    // position break the loaded layout. A differently named font and a non-font have other layouts
    // than the one loaded.
    const Case cases[] = {
        {"unedited", [](Loaded&) {}, kWholeFont, same, true},
        {"pixels and widths edited",
         [](Loaded& l) {
             l.model.setPixel(1, 1, 1, 1, 0x11);
             l.model.setPixel(3, 2, 128, 128, 0x33);
             setGlyphWidth(l.model, 1, 50, 77);
             setGlyphWidth(l.model, 3, 190, -5);
         },
         kWholeFont, same, true},
        {"one typeface, widths left alone",
         [](Loaded& l) {
             l.model.setPixel(2, 1, 5, 5, 0x22);
             l.model.setPixel(3, 1, 5, 5, 0x23);
             setGlyphWidth(l.model, 2, 20, 9);
         },
         SavePlan{{2}, false}, same, true},
        {"placements edited (an import or the metrics)",
         [](Loaded& l) {
             GlyphRecord r = l.model.glyph(3, 60);
             r.setPlacement(r.left() + 1, r.top() + 2, r.width() + 3, r.height() + 4);
             l.model.setGlyph(3, 60, r);
             setGlyphWidth(l.model, 1, 5, 3);
         },
         SavePlan{{1, 2, 3}, true, true}, same, true},
        {"a typeface named twice", [](Loaded& l) { l.model.setPixel(1, 2, 7, 7, 1); }, SavePlan{{1, 1}, true}, same,
         true},
        {"the pixel that starts typeface 3", [](Loaded& l) { l.model.setPixel(2, 1, 128, 127, 0); }, kWholeFont, same,
         false},
        {"a model off its layout", [](Loaded& l) { l.model.setBlockDataPosition(1, 2, 12345); }, kWholeFont, same,
         false},
        {"another layout", [](Loaded&) {}, kWholeFont,
         [](const Loaded&) {
             RcfPlan plan = threeTypefaces();
             plan.fontName = "Longer name";
             return buildRcf(plan).bytes;
         },
         false},
        {"not a font", [](Loaded&) {}, kWholeFont, [](const Loaded&) { return QByteArray("not a font"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Loaded loaded(threeTypefaces());
        c.edit(loaded);
        const QByteArray target = c.target(loaded);
        QByteArray inMemory;
        QString memoryError;
        const bool memoryOk = buildSavedBytes(target, loaded.layout, loaded.model, c.plan, inMemory, memoryError);
        // Pins the in-memory result to the case first, so a difference below is the stream's
        // alone.
        ASSERT_EQ(memoryOk, c.saves) << memoryError.toStdString();

        const Streamed s = stream(target, loaded, c.plan);
        EXPECT_EQ(s.ok, c.saves);
        // Both paths give the same message, and both give an empty one when they save.
        EXPECT_EQ(s.error, memoryError);
        if (c.saves) {
            EXPECT_EQ(s.bytes, inMemory);
        } else {
            // A refused stream made no call to the write callback.
            EXPECT_EQ(s.writes, 0);  // refused before the first byte
        }
    }
}

TEST(RcfSaveStream, TakesEachBlockFromTheModelAfterItsCallback) {
    Loaded loaded(threeTypefaces());
    std::vector<std::pair<int, int>> visited;
    // The callback for typeface 3, block 2 edits that block's pixel before the block is written.
    // The order checked is two blocks of typeface 1, one of typeface 2 and two of typeface 3.
    const Streamed s = stream(loaded.font.bytes, loaded, kWholeFont, [&](int t, int b) {
        visited.emplace_back(t, b);
        if (t == 3 && b == 2) loaded.model.setPixel(3, 2, 1, 1, 0x77);
    });
    ASSERT_TRUE(s.ok) << s.error.toStdString();
    EXPECT_EQ(visited, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {3, 1}, {3, 2}}));
    // The edit made inside the callback is in the output, so the block's pixels were read from the
    // model after the callback returned.
    EXPECT_EQ(uint8_t(s.bytes[qsizetype(loaded.font.pixelOffset(3, 2, 1, 1))]), 0x77);
}

// Validation ran before the pass: an edit made during it that would move the
// next typeface is still caught, as the bytes are written.
TEST(RcfSaveStream, RefusesAnEditMadeDuringThePassThatWouldMoveTheNextTypeface) {
    Loaded loaded(threeTypefaces());
    const Streamed s = stream(loaded.font.bytes, loaded, kWholeFont, [&](int t, int) {
        // The edit happens during typeface 2's callback, after any check made before the pass, and
        // it clears the pixel that marks typeface 3's start.
        if (t == 2) loaded.model.setPixel(2, 1, 128, 127, 0);
    });
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(s.error.startsWith("Saving would change where ")) << s.error.toStdString();
}

TEST(RcfSaveStream, StopsWhenAWriteFails) {
    Loaded loaded(threeTypefaces());
    // The same memory serves as both direct and pass source.
    const MemoryBytes bytes(loaded.font.view());
    int writes = 0;
    QString error;
    EXPECT_FALSE(streamSavedBytes(
        bytes, bytes, loaded.layout, loaded.model, kWholeFont,
        [&](const char*, int64_t) { return ++writes < 2; }, error));
    // Exactly two calls means the save stopped at the first failed write.
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(error.isEmpty());  // the writer says why
}

}  // namespace
}  // namespace gw

namespace gw {
namespace {

using namespace testsupport;

// The target as its file's pass reads it while someone else writes it: from
// `changeAt` on, the bytes at `changed` read otherwise, or the file has
// shrunk to `changeAt` bytes (the read comes short and is failed from then on).
class ChangingPass : public ByteSource {
public:
    // bytes_ is declared before memory_, so it is copied first. memory_ then views this object's
    // own copy, not the caller's array.
    ChangingPass(const QByteArray& bytes, int64_t changeAt, bool shrinks, int64_t changed = -1)
        : bytes_(bytes), memory_(viewOf(bytes_)), changeAt_(changeAt), shrinks_(shrinks), changed_(changed) {}
    int64_t size() const override { return memory_.size(); }
    bool failed() const override { return failed_; }
    void read(int64_t offset, int64_t count, uint8_t* dst) const override {
        memory_.read(offset, count, dst);
        // Reads that end at or before changeAt return the bytes unchanged.
        if (offset + count <= changeAt_) return;
        if (shrinks_) {
            // Zeros run from max(offset, changeAt) to the end of the read. For offset changeAt-4
            // and count 10, four bytes are kept and six are zeroed. The failure flag then stays
            // set.
            for (int64_t i = std::max(offset, changeAt_); i < offset + count; ++i) dst[i - offset] = 0;
            failed_ = true;
        } else if (changed_ >= offset && changed_ < offset + count) {
            // Only the one byte at changed is flipped, and the read is not failed, so only the
            // content shows the change.
            dst[changed_ - offset] = uint8_t(dst[changed_ - offset] ^ 0x5a);
        }
    }

private:
    QByteArray bytes_;
    MemoryBytes memory_;
    int64_t changeAt_;
    bool shrinks_;
    int64_t changed_;
    mutable bool failed_ = false;
};

// A target that shrinks, or whose structure bytes are rewritten while the save
// streams it, changed on disk: said so, not taken for an edit that moves a
// typeface, and nothing read after the first failed read is written.
TEST(RcfSaveStream, ATargetChangedOnDiskDuringTheSaveIsReportedAsSuch) {
    Loaded loaded(threeTypefaces());
    const BuiltOffsets& at = loaded.font.offsets;
    // Every case starts its change at the offset of typeface 2's section.
    const int64_t second = at.typefaces[1].section;
    struct Case {
        const char* name;
        bool shrinks;
        int64_t changed;
    };
    const Case cases[] = {
        {"shrinks before the second typeface", true, -1},
        {"the second typeface's name length rewritten", false, at.typefaces[1].nameLength},
        {"the second typeface's mark rewritten", false, second},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MemoryBytes direct(loaded.font.view());
        const ChangingPass pass(loaded.font.bytes, second, c.shrinks, c.changed);
        int64_t written = 0;
        QString error;
        EXPECT_FALSE(streamSavedBytes(
            direct, pass, loaded.layout, loaded.model, kWholeFont,
            [&](const char*, int64_t size) {
                written += size;
                return true;
            },
            error));
        // All three cases give the changed-on-disk message, not the message about an edit moving a
        // typeface.
        EXPECT_EQ(error, changedWhileSavingMessage());
        // No byte at or past the changed offset reached the writer.
        EXPECT_LE(written, second);  // the save stopped at the read that failed or differed
    }
}

}  // namespace
}  // namespace gw
