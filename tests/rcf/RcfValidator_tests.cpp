/*
 * These tests check that validateRcf accepts well-formed fonts and returns the same layout the
 * builder recorded. They also check that it refuses cut or out-of-range files with an exact
 * message and an empty layout. A refused file run through validateAndWalk must make no callbacks
 * and must leave an already loaded model unchanged. A random-damage test checks that, whenever the
 * validator accepts a damaged file, walkRcf finds the same typefaces and block data positions as
 * the returned layout. Every case starts from basePlan and then edits either the plan or the built
 * bytes.
 */
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/FontModel.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfLayout.h"
#include "rcf/RcfWalker.h"
#include "support/RcfBuilder.h"
#include "support/RecordingCallbacks.h"
#include "support/ModelEdits.h"
#include "support/ValidatedWalk.h"

namespace gw {
namespace {

using namespace testsupport;

// Typeface 1 with 2 blocks and a glyph table, typeface 2 with 1 block and one.
RcfPlan basePlan() {
    RcfPlan plan;
    plan.fontName = "Base";
    // 40 characters sits inside the 33 to 32,767 range the refusal messages require.
    plan.charSet = std::string(40, 'c');
    plan.typefaces = {typeface("One", "first", 2), typeface("Two", "second", 1)};
    return plan;
}

// One label used in failure messages, plus one edit applied to a fresh basePlan.
struct AcceptCase {
    std::string what;
    std::function<void(RcfPlan&)> change;
};

// Each case changes a single thing from basePlan, so a failure points straight at that edit.
TEST(RcfValidator, AcceptsWellFormedFontsAndReturnsTheirLayout) {
    const AcceptCase cases[] = {
        {"two typefaces with glyph tables, the last table ending the file", [](RcfPlan&) {}},
        {"bytes after the last glyph table", [](RcfPlan& s) { s.trailer = "trailing"; }},
        {"a section without glyph table before another",
         [](RcfPlan& s) { s.typefaces[0].glyphTable = false; }},
        {"the file ending right after the last block", [](RcfPlan& s) { s.typefaces[1].glyphTable = false; }},
        {"one byte after the last block", [](RcfPlan& s) {
             // Dropping the last table makes the last block end the section, so the single zero
             // byte set below is all that follows it.
             s.typefaces[1].glyphTable = false;
             s.trailer = QByteArray(1, '\0');
         }},
        {"33 characters", [](RcfPlan& s) { s.charSet = std::string(33, 'a'); }},
        {"32,767 characters", [](RcfPlan& s) { s.charSet = std::string(32767, 'a'); }},
        {"a font name of 255 bytes", [](RcfPlan& s) { s.fontName = std::string(255, 'n'); }},
        {"empty name and details", [](RcfPlan& s) { s.typefaces[1].name = s.typefaces[1].details = ""; }},
        {"15 typefaces", [](RcfPlan& s) {
             // The fourth argument is false for t = 3, 6, 9, 12 and 15, so sections of both kinds
             // alternate up to the 15-typeface limit.
             s.typefaces.clear();
             for (int t = 1; t <= 15; ++t) s.typefaces.push_back(typeface("T", "", 1, t % 3 != 0));
         }},
        {"200 blocks", [](RcfPlan& s) { s.typefaces[0].blockCount = 200; }},
    };
    // The expected layout comes from the offsets the builder recorded while writing, taken at the
    // plan's character count, so the validator must find every part by itself and reach the same
    // positions.
    for (const AcceptCase& c : cases) {
        RcfPlan plan = basePlan();
        c.change(plan);
        const BuiltRcf font = buildRcf(plan);
        const ValidationResult result = validateRcf(font.view());
        EXPECT_TRUE(result.ok) << c.what << ": " << result.message;
        EXPECT_EQ(result.message, "") << c.what;
        EXPECT_TRUE(result.layout == font.offsets.layout(int32_t(plan.charSet.size()))) << c.what;
    }
}

// bytes is a generator, so each case's input is built only when the case runs; message is the
// exact text the validator must give.
struct RefuseCase {
    std::string what;
    std::function<QByteArray()> bytes;
    std::string message;
};

std::vector<RefuseCase> refuseCases() {
    // Static, so the plan and its file are built once and shared by every call; this is also what
    // lets the capture-less lambdas below reach base.
    static const RcfPlan plan = basePlan();
    static const BuiltRcf base = buildRcf(plan);
    const auto& t1 = base.offsets.typefaces[0];
    const auto& t2 = base.offsets.typefaces[1];
    // cut(n) keeps only the first n bytes of the base file.
    auto cut = [](qsizetype length) { return [length] { return base.bytes.left(length); }; };
    // poke(offset, value) overwrites one 32-bit integer in a copy of the base bytes, leaving every
    // other byte as built.
    auto poke = [](int64_t offset, int32_t value) {
        return [offset, value] {
            QByteArray b = base.bytes;
            putInt32(b, offset, value);
            return b;
        };
    };
    // withPlan rebuilds the file from an edited plan, for damage that changes the structure rather
    // than one value.
    auto withPlan = [](std::function<void(RcfPlan&)> change) {
        return [change] {
            RcfPlan s = basePlan();
            change(s);
            return buildRcf(s).bytes;
        };
    };
    // The cuts stop one or a few bytes short of a field's end: for example charCount + 3 keeps 3
    // of the count's 4 bytes, and t2.nameLength + 4 + 2 stops 2 bytes into the 3-byte name "Two".
    // A name length far past the end is reported as the file ending inside the name.
    return {
        {"empty file", cut(0), "The file is empty."},
        {"font name cut", cut(24 + 3), "The file ends inside the font name."},
        {"character count cut", cut(base.offsets.charCount + 3), "The file ends before the character count."},
        {"32 characters", poke(base.offsets.charCount, 32),
         "The character set announces 32 characters, but a font must have between 33 and 32,767."},
        {"32,768 characters", poke(base.offsets.charCount, 32768),
         "The character set announces 32768 characters, but a font must have between 33 and 32,767."},
        {"negative character count", poke(base.offsets.charCount, -1),
         "The character set announces -1 characters, but a font must have between 33 and 32,767."},
        {"character set cut", cut(base.offsets.charSet + 2 * 40 - 1), "The file ends inside the character set."},
        {"typeface name length cut", cut(t1.nameLength + 3), "The file ends inside the name of typeface 1."},
        {"typeface name cut", cut(t2.nameLength + 4 + 2), "The file ends inside the name of typeface 2."},
        {"negative name length", poke(t2.nameLength, -1), "The name of typeface 2 has a negative length (-1)."},
        {"details length cut", cut(t1.detailsLength + 2), "The file ends inside the details text of typeface 1."},
        {"details cut", cut(t2.detailsLength + 4 + 5), "The file ends inside the details text of typeface 2."},
        {"negative details length", poke(t1.detailsLength, -7),
         "The details text of typeface 1 has a negative length (-7)."},
        {"huge name length", poke(t1.nameLength, 0x7FFFFFFF), "The file ends inside the name of typeface 1."},
        {"first block header cut", cut(t1.blocks[0] + 20), "The file ends inside data block 1 of typeface 1."},
        {"second block pixels cut", cut(t1.blocks[1] + 16440 - 1),
         "The file ends inside data block 2 of typeface 1."},
        {"glyph table cut", cut(t2.glyphTable + 190 * 55 - 1), "The file ends inside the glyph table of typeface 2."},
        {"middle glyph table cut", cut(t1.glyphTable + 10), "The file ends inside the glyph table of typeface 1."},
        {"16 typefaces", withPlan([](RcfPlan& s) {
             // 16 typefaces, one more than the accepted case builds.
             s.typefaces.clear();
             for (int t = 1; t <= 16; ++t) s.typefaces.push_back(typeface("T", "", 1, t % 3 != 0));
         }),
         "The file has more than 15 typefaces, which is more than the editor can hold."},
        {"201 blocks", withPlan([](RcfPlan& s) { s.typefaces[1].blockCount = 201; }),
         "Typeface 2 has more than 200 data blocks, which is more than the editor can hold."},
        // A last block whose pixel at row 128, column 127 is "F" announces a
        // section 2 bytes before the end of the pixels, which the file lacks.
        {"a section announced at the end of the file", withPlan([](RcfPlan& s) {
             s.typefaces[1].glyphTable = false;
             // Every other pixel is 0, so that single pixel is the only 'F' in the last block.
             s.typefaces[1].pixels = [](int, int row, int col) { return uint8_t(row == 128 && col == 127 ? 'F' : 0); };
         }),
         "The file ends inside the name of typeface 3."},
    };
}

// Besides the message, a refusal must hand back no partial layout: the typeface list is empty in
// every case.
TEST(RcfValidator, RefusesWhatTheTablesCannotHoldOrTheFileCutsShort) {
    for (const RefuseCase& c : refuseCases()) {
        const QByteArray bytes = c.bytes();
        const ValidationResult result = validateRcf(viewOf(bytes));
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_EQ(result.message, c.message) << c.what;
        EXPECT_TRUE(result.layout.typefaces.empty()) << c.what;
    }
}

// Everything a walk could have changed, as text.
std::string modelState(const FontModel& model) {
    std::string s;
    // Typeface rows start at 0 and run through kLastTypefaceInfo inclusive, so rows a walk is not
    // meant to touch are compared as well.
    for (int t = 0; t <= kLastTypefaceInfo; ++t) {
        const TypefaceInfo& info = model.typeface(t);
        s += info.name + '|' + info.details + '|' + std::to_string(info.blockCount) + '\n';
    }
    // One buffer is reused for every block's pixels.
    std::vector<uint8_t> pixels(kBlockBytes);
    for (int t = 0; t <= kLastPixelTypeface + 1; ++t) {
        for (int slot = 0; slot <= kLastGlyphSlot; ++slot) {
            const GlyphRecord::Image image = model.glyph(t, slot).image();
            s.append(reinterpret_cast<const char*>(image.data()), image.size());
        }
        for (int b = 0; b <= kLastBlock; ++b) {
            s += std::to_string(model.blockDataPosition(t, b)) + ',';
            // A block without storage contributes only its position, since its pixels cannot be
            // read.
            if (!hasBlockStorage(model, t, b)) continue;
            model.blockPixels(t, b, pixels.data());
            s.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
        }
    }
    return s;
}

TEST(RcfValidator, ARefusedFileLeavesTheModelAndTheWindowUntouched) {
    FontModel model;
    RecordingCallbacks first;
    // Loading a valid font first fills the model, so an untouched model can be told apart from an
    // empty one.
    ASSERT_TRUE(testsupport::validateAndWalk(buildRcf(basePlan()).view(), model, first).ok);
    const std::string before = modelState(model);
    for (const RefuseCase& c : refuseCases()) {
        const QByteArray bytes = c.bytes();
        RecordingCallbacks calls;
        const ValidationResult result = testsupport::validateAndWalk(viewOf(bytes), model, calls);
        EXPECT_FALSE(result.ok) << c.what;
        // The failure message gives the event and yield counts to show how far the walk got.
        EXPECT_TRUE(calls.empty()) << c.what << ": " << calls.events.size() << " calls, " << calls.yields() << " yields";
        // ASSERT stops at the first case that changes the model, because every later comparison
        // against before would then be meaningless.
        ASSERT_TRUE(modelState(model) == before) << c.what;
    }
}

// The validator and the walk must agree: whenever a damaged file is accepted,
// the walk finds exactly the typefaces and blocks of the returned layout.
TEST(RcfValidator, AgreesWithTheWalkOnDamagedFiles) {
    RcfPlan plan = basePlan();
    // The third typeface has no glyph table, and neither does the first (set below), so the file
    // has sections ending both with and without a table.
    plan.typefaces.push_back(typeface("Three", "third", 2, false));
    plan.typefaces[0].glyphTable = false;
    const BuiltRcf font = buildRcf(plan);

    // Windows around every byte the walk tests or takes a length from.
    std::vector<std::pair<int64_t, int64_t>> windows = {{0, font.offsets.charSet + 4}};
    for (const auto& t : font.offsets.typefaces) {
        windows.push_back({t.section - 2, t.detailsLength + 8});
        for (int64_t d : t.blocks) windows.push_back({d - 2, d + 2});
        // Without a glyph table a section ends 16440 bytes after its last block's start.
        const int64_t after = t.glyphTable >= 0 ? t.glyphTable : t.blocks.back() + 16440;
        windows.push_back({after - 3, after + 3});
    }
    // A fixed seed makes every round reproducible.
    std::mt19937 random(2024);
    int accepted = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = font.bytes;
        // The bound is at least 1 and at most 3, so each round changes between one and three
        // bytes.
        for (int change = 0; change < 1 + int(random() % 3); ++change) {
            const auto& w = windows[random() % windows.size()];
            const qsizetype at = qsizetype(w.first + int64_t(random() % uint32_t(w.second - w.first + 1)));
            // Ranges near the start or end can reach outside the file, so those picks are skipped.
            if (at < 0 || at >= bytes.size()) continue;
            const char values[] = {'\0', 'F', 'G', char(0xFF), char(random())};
            bytes[at] = values[random() % 5];
        }
        // About one round in four also cuts the file at a random length below its size.
        if (random() % 4 == 0) bytes.truncate(qsizetype(random() % uint32_t(bytes.size())));

        const ValidationResult result = validateRcf(viewOf(bytes));
        if (!result.ok) continue;
        ++accepted;
        FontModel model;
        RecordingCallbacks calls;
        walkRcf(viewOf(bytes), model, calls);
        // Layout entry i belongs to model typeface i + 1 and layout block b to block b + 1,
        // because the model counts from 1.
        ASSERT_EQ(calls.typefaceNames.size(), result.layout.typefaces.size()) << "round " << round;
        for (size_t i = 0; i < result.layout.typefaces.size(); ++i) {
            const int t = int(i) + 1;
            const auto& positions = result.layout.typefaces[i].blockDataPositions;
            ASSERT_EQ(size_t(model.typeface(t).blockCount), positions.size()) << "round " << round;
            for (size_t b = 0; b < positions.size(); ++b)
                ASSERT_EQ(model.blockDataPosition(t, int(b) + 1), positions[b]) << "round " << round;
        }
    }
    EXPECT_GT(accepted, 100);  // the damage must not all be refused, or this checks nothing
}

}  // namespace
}  // namespace gw
