// libFuzzer target: any byte sequence offered as an RCF file is either refused
// by validation or walked into the model at exactly the positions validation
// found, with the file's own pixels, glyph records and texts; the walk itself
// never leaves the tables, even on bytes that validation refused. A font that
// passes validation also goes through the save: unedited it saves byte for
// byte, and edited it saves exactly the edited bytes, or is refused exactly
// when those edits would change where the walk finds its structures; the
// streamed save gives the same verdict and the same bytes as the one in memory.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "model/FontModel.h"
#include "rcf/ByteSource.h"
#include "rcf/RcfFormat.h"
#include "rcf/RcfLayout.h"
#include "rcf/RcfSaveStream.h"
#include "rcf/RcfSaver.h"
#include "rcf/RcfWalker.h"
#include "support/ModelEdits.h"

namespace {

using namespace gw;
using namespace gw::testsupport;

void check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

class CheckingCallbacks : public WalkCallbacks {
public:
    void appendLine(const std::string& line) override { lines.push_back(line); }
    void addTypefaceName(const std::string& name) override { names.push_back(name); }
    void setProgress(int percent) override { check(percent >= 0 && percent <= 100, "progress out of 0..100"); }
    void setSliderMaximum(int maximum) override {
        check(maximum >= 0 && maximum <= kLastSliderValue, "slider maximum past the last slot");
    }
    void setSliderValue(int value) override { check(value == 33, "the walk sets the slider to 33"); }

    std::vector<std::string> lines;
    std::vector<std::string> names;
};

std::string textAt(ByteView bytes, int64_t offset, int64_t length) {
    std::string text;
    for (int64_t i = 0; i < length; ++i) text += char(bytes.at(offset + i));
    return text;
}

// The model holds what the file holds at the positions validation found.
void checkWalked(ByteView bytes, const RcfLayout& layout, const FontModel& model, const CheckingCallbacks& seen) {
    using namespace rcf;
    check(seen.names.size() == layout.typefaces.size(), "typeface count differs");
    check(!seen.lines.empty() && seen.lines.back() == "Font Loaded", "the report does not end with Font Loaded");
    std::vector<uint8_t> pixels(kBlockBytes);
    for (size_t i = 0; i < layout.typefaces.size(); ++i) {
        const int t = int(i) + 1;
        const TypefaceLayout& tf = layout.typefaces[i];
        const int64_t l1 = bytes.int32At(nameLengthOffset(tf.sectionOffset));
        const int64_t l2 = bytes.int32At(detailsLengthOffset(tf.sectionOffset, l1));
        check(model.typeface(t).name == textAt(bytes, nameOffset(tf.sectionOffset), l1), "typeface name differs");
        check(seen.names[i] == model.typeface(t).name, "selector name differs from the model");
        check(model.typeface(t).details == textAt(bytes, detailsOffset(tf.sectionOffset, l1), l2),
              "details text differs");
        check(model.typeface(t).blockCount == int(tf.blockDataPositions.size()), "block count differs");
        for (size_t b = 0; b < tf.blockDataPositions.size(); ++b) {
            const int64_t at = tf.blockDataPositions[b];
            check(model.blockDataPosition(t, int(b) + 1) == at, "block position differs");
            check(at >= 0 && at + kBlockBytes <= int64_t(bytes.size), "a validated block lies outside the file");
            model.blockPixels(t, int(b) + 1, pixels.data());
            check(std::memcmp(pixels.data(), bytes.data + at, pixels.size()) == 0, "block pixels differ");
        }
        if (tf.hasGlyphTable) {
            check(bytes.at(tf.glyphTableOffset) == kGlyphTableMark, "a glyph table without its G");
            check(tf.glyphTableOffset + kGlyphTableBytes <= int64_t(bytes.size),
                  "a validated glyph table lies outside the file");
            for (int k = 1; k <= kFileGlyphSlots; ++k) {
                const GlyphRecord::Image& image = model.glyph(t, k).image();
                for (int j = 0; j < kGlyphImageBytes; ++j)
                    check(image[size_t(j)] == bytes.at(slotOffset(tf.glyphTableOffset, k) + j), "glyph record differs");
            }
        }
    }
}

// buildSavedBytes with the result checked against the streamed save.
bool savedBytes(const QByteArray& target, const RcfLayout& layout, const FontModel& model, const SavePlan& plan,
                QByteArray& out, QString& error) {
    const bool saved = buildSavedBytes(target, layout, model, plan, out, error);
    const MemoryBytes bytes(ByteView{reinterpret_cast<const uint8_t*>(target.constData()), size_t(target.size())});
    QByteArray streamed;
    QString streamError;
    const bool streamedOk = streamSavedBytes(
        bytes, bytes, layout, model, plan,
        [&](const char* data, int64_t size) {
            streamed.append(data, qsizetype(size));
            return true;
        },
        streamError);
    check(streamedOk == saved, "the streamed save decides otherwise");
    check(streamError == error, "the streamed save refuses with another message");
    if (saved) check(streamed == out, "the streamed save writes other bytes");
    return saved;
}

// Saves the walked model back into the same bytes, first unedited, then with
// every block's first and last two pixels inverted and every width raised by
// one.
void checkSaved(ByteView bytes, const RcfLayout& layout, FontModel& model) {
    using namespace rcf;
    const QByteArray target(reinterpret_cast<const char*>(bytes.data), qsizetype(bytes.size));
    SavePlan whole;
    for (size_t i = 0; i < layout.typefaces.size(); ++i) whole.typefaces.push_back(int(i) + 1);
    whole.writeGlyphWidths = true;
    SavePlan first;
    first.typefaces = {1};

    for (const SavePlan* plan : {&whole, &first}) {
        QByteArray out;
        QString error;
        check(savedBytes(target, layout, model, *plan, out, error), "an unedited save was refused");
        check(out == target, "an unedited save changed the file");
    }

    QByteArray expected = target;
    uint8_t* exp = reinterpret_cast<uint8_t*>(expected.data());
    std::vector<uint8_t> pixels(kBlockBytes);
    for (size_t i = 0; i < layout.typefaces.size(); ++i) {
        const int t = int(i) + 1;
        const TypefaceLayout& tf = layout.typefaces[i];
        for (size_t b = 0; b < tf.blockDataPositions.size(); ++b) {
            model.blockPixels(t, int(b) + 1, pixels.data());
            for (size_t p : {size_t(0), pixels.size() - 2, pixels.size() - 1}) pixels[p] = uint8_t(~pixels[p]);
            setBlockPixels(model, t, int(b) + 1, pixels.data());
            std::memcpy(exp + tf.blockDataPositions[b], pixels.data(), pixels.size());
        }
        for (int k = 1; k <= kFileGlyphSlots; ++k) {
            const int32_t width = int32_t(uint32_t(model.glyph(t, k).width()) + 1u);
            setGlyphWidth(model, t, k, width);
            if (!tf.hasGlyphTable) continue;  // the saver leaves such records alone
            const int64_t at = slotOffset(tf.glyphTableOffset, k) + GlyphRecord::kWidthOffset;
            for (int j = 0; j < 4; ++j) exp[at + j] = uint8_t(uint32_t(width) >> (8 * j));
        }
    }
    const ValidationResult edited = validateRcf(ByteView{exp, size_t(expected.size())});
    const bool keepsLayout = edited.ok && edited.layout == layout;

    QByteArray out;
    QString error;
    const bool saved = savedBytes(target, layout, model, whole, out, error);
    check(saved == keepsLayout, saved ? "a save that changes the layout was accepted"
                                      : "a save that keeps the layout was refused");
    if (saved) check(out == expected, "the saved bytes are not the edited font");
    else check(!error.isEmpty(), "a refused save without a message");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ByteView bytes{data, size};
    const ValidationResult checked = validateRcf(bytes);

    FontModel model;
    CheckingCallbacks callbacks;
    walkRcf(bytes, model, callbacks);

    if (checked.ok) {
        checkWalked(bytes, checked.layout, model, callbacks);
        checkSaved(bytes, checked.layout, model);
    } else {
        check(!checked.message.empty(), "a refusal without a message");
    }
    return 0;
}
