#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

#include "rcf/ByteSource.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfLayout.h"
#include "rcf/RcfSaveStream.h"
#include "rcf/YieldHook.h"
#include "support/WalkedFont.h"

namespace gw {
namespace {

using namespace testsupport;

// A font read where it lies counts its reads between two runs of a yield
// hook's action: the longest such stretch is what a window would wait for.
class YieldWatch {
public:
    YieldWatch() : hook_([this] { sinceYield_ = 0; }, std::chrono::microseconds(0)) {}
    YieldHook* hook() { return &hook_; }
    void read() {
        ++sinceYield_;
        longest_ = std::max(longest_, sinceYield_);
    }
    int longestStretch() const { return longest_; }
    int yields() const { return int(hook_.calls()); }

private:
    YieldHook hook_;
    int sinceYield_ = 0;
    int longest_ = 0;
};

class WatchedBytes : public ByteSource {
public:
    WatchedBytes(const ByteSource& bytes, YieldWatch& watch) : bytes_(bytes), watch_(watch) {}
    int64_t size() const override { return bytes_.size(); }
    void read(int64_t offset, int64_t count, uint8_t* dst) const override {
        watch_.read();
        bytes_.read(offset, count, dst);
    }

private:
    const ByteSource& bytes_;
    YieldWatch& watch_;
};

// Three typefaces of 40 blocks: the whole validation reads some 140 times.
RcfPlan manyBlocks() {
    RcfPlan plan;
    plan.fontName = "Many";
    plan.typefaces = {typeface("One", "1", 40), typeface("Two", "2", 40, false), typeface("Three", "3", 40)};
    return plan;
}

// A typeface's head and one block are read between two yields, however many
// blocks the font has; the layout is the one found without yielding.
TEST(ValidationYields, AValidationYieldsAfterEveryBlock) {
    const BuiltRcf font = buildRcf(manyBlocks());
    const MemoryBytes bytes(font.view());
    YieldWatch watch;
    const ValidationResult yielding = validateRcf(WatchedBytes(bytes, watch), watch.hook());
    const ValidationResult plain = validateRcf(bytes);
    ASSERT_TRUE(yielding.ok) << yielding.message;
    EXPECT_EQ(yielding.layout, plain.layout);
    EXPECT_GE(watch.yields(), 120);
    EXPECT_LE(watch.longestStretch(), 8);
}

// The save validates the target and the edited bytes before it writes its
// first byte: both yield as they go.
TEST(ValidationYields, TheSavesValidationsYieldBeforeTheFirstWrite) {
    WalkedFont loaded(manyBlocks());
    loaded.model.setPixel(1, 1, 1, 1, 0x11);
    const MemoryBytes bytes(loaded.font.view());
    YieldWatch watch;
    const WatchedBytes target(bytes, watch);
    int longestBeforeWriting = -1;
    QString error;
    const bool saved = streamSavedBytes(
        target, bytes, loaded.layout, loaded.model, SavePlan{{1, 2, 3}, true},
        [&](const char*, int64_t) {
            if (longestBeforeWriting < 0) longestBeforeWriting = watch.longestStretch();
            return true;
        },
        error, {}, watch.hook());
    ASSERT_TRUE(saved) << error.toStdString();
    EXPECT_GE(watch.yields(), 2 * 120);
    EXPECT_GE(longestBeforeWriting, 1);
    EXPECT_LE(longestBeforeWriting, 8);
}

}  // namespace
}  // namespace gw
