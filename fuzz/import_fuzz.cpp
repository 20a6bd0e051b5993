// libFuzzer target: the typeface import's reader on outside bytes. The input
// is a glyphs.csv text and a block PNG (the first two bytes give the CSV's
// length), fed through the same functions the editor and rcftool read an
// exported folder with. Every input is either refused with a message naming
// the file, or read into pixels and placements the font can take: a changed
// record lies inside a block its typeface has, and the import then saves
// exactly as the save in memory and the streamed save both say.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QString>

#include "edit/ImportEdit.h"
#include "exchange/GlyphCsv.h"
#include "exchange/TypefaceImportReader.h"
#include "model/FontModel.h"
#include "model/TypefaceImport.h"
#include "rcf/ByteSource.h"
#include "rcf/RcfFile.h"
#include "rcf/RcfSaveStream.h"
#include "rcf/RcfSaver.h"
#include "rcf/RcfWalker.h"
#include "support/RcfBuilder.h"
#include "support/ValidatedWalk.h"

namespace {

using namespace gw;

class QuietCallbacks : public WalkCallbacks {
public:
    void appendLine(const std::string&) override {}
    void addTypefaceName(const std::string&) override {}
    void setProgress(int) override {}
    void setSliderMaximum(int) override {}
    void setSliderValue(int) override {}
};

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// Typeface 1: 2 blocks and a glyph table, one record pointing at a block the
// typeface lacks; typeface 2: 1 block and none, so that an edited pixel can
// move typeface 3.
struct Fixture {
    Fixture() {
        testsupport::RcfPlan plan;
        plan.fontName = "Fuzz";
        plan.typefaces = {testsupport::typeface("One", "1", 2), testsupport::typeface("Two", "2", 1, false),
                          testsupport::typeface("Three", "3", 2)};
        plan.typefaces[0].glyphs = [](int slot) {
            testsupport::GlyphFields g = testsupport::defaultGlyph(slot);
            if (slot == 3) g.blockNumber = 7;
            return g;
        };
        bytes = buildRcf(plan).bytes;
        QuietCallbacks calls;
        FontModel model;
        const ValidationResult result = testsupport::validateAndWalk(viewOf(bytes), model, calls);
        check(result.ok, "the fixture font does not validate");
        layout = result.layout;
    }
    QByteArray bytes;
    RcfLayout layout;
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const size_t csvSize = std::min(size - 2, size_t(data[0] | data[1] << 8));
    const QByteArray csv(reinterpret_cast<const char*>(data + 2), qsizetype(csvSize));
    const QByteArray png(reinterpret_cast<const char*>(data + 2 + csvSize), qsizetype(size - 2 - csvSize));

    const Fixture& f = fixture();
    FontModel model;
    QuietCallbacks calls;
    testsupport::validateAndWalk(viewOf(f.bytes), model, calls);
    const int typeface = 1 + int(csvSize % 2) * 2;  // 1 or 3, both with a glyph table

    TypefaceImport import;
    import.blocks.assign(size_t(model.typeface(typeface).blockCount), TypefaceImport::BlockPixels{});
    for (int b = 1; b <= model.typeface(typeface).blockCount; ++b)
        model.blockPixels(typeface, b, import.blocks[size_t(b - 1)].data());
    QString error;
    const bool pixelsRead = decodeBlockPng(png, QStringLiteral("block-001.png"), import.blocks[0], error);
    check(pixelsRead || error.startsWith(QStringLiteral("block-001.png ")), "a PNG refusal that names no file");

    error.clear();
    const bool placed = placementsFromCsv(csv, QStringLiteral("glyphs.csv"), model, typeface, import, error);
    if (!placed) {
        check(error.startsWith(QStringLiteral("glyphs.csv, line ")), "a CSV refusal without its file and line");
        return 0;
    }
    check(import.placements.size() == size_t(kFileGlyphSlots), "placements for other than 190 slots");
    for (int k = 1; k <= kFileGlyphSlots; ++k) {
        const GlyphRecord r = model.glyph(typeface, k);
        const GlyphPlacement& p = import.placements[size_t(k - 1)];
        if (p == GlyphPlacement{r.left(), r.top(), r.width(), r.height()}) continue;
        check(r.blockNumber() < model.typeface(typeface).blockCount, "a changed record in a block that is missing");
        check(p.left >= 0 && p.top >= 0 && p.width >= 0 && p.height >= 0 && int64_t(p.left) + p.width <= 128 &&
                  int64_t(p.top) + p.height <= 128,
              "a changed record leaves its block");
    }
    // What the reader accepted, the CSV writer writes back and the reader reads again.
    applyTypefaceImport(model, typeface, import);
    TypefaceImport again;
    QString againError;
    check(placementsFromCsv(glyphCsvOf(model, typeface), QStringLiteral("glyphs.csv"), model, typeface, again,
                            againError),
          "the glyph table as written does not read back");
    check(again.placements == import.placements, "the glyph table reads back otherwise");

    SavePlan plan;
    plan.typefaces = {1, 2, 3};
    plan.writeGlyphPlacement = true;
    QByteArray saved;
    QString savedError;
    const bool inMemory = buildSavedBytes(f.bytes, f.layout, model, plan, saved, savedError);
    const MemoryBytes target(viewOf(f.bytes));
    QByteArray streamed;
    QString streamError;
    const bool ok = streamSavedBytes(
        target, target, f.layout, model, plan,
        [&](const char* d, int64_t n) {
            streamed.append(d, qsizetype(n));
            return true;
        },
        streamError);
    check(ok == inMemory && streamError == savedError, "the two saves decide otherwise");
    if (ok) check(streamed == saved, "the two saves write other bytes");
    return 0;
}
