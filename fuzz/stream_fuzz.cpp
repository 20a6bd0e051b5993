// libFuzzer target: the streamed pass over a real file with a window of a few
// bytes, so that every read of validation, the walk and the save crosses
// window edges and steps back past what the window keeps. The first two bytes
// of the input choose the window (1 to 97 bytes) and the bytes kept before it
// (0 to 39); the rest is the font file. Read through the file stream, the
// bytes must validate, walk and save exactly as the same bytes in memory do:
// the same verdict and message, the same model, the same saved bytes and
// refusals, including the placement writes of an import.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "model/FontModel.h"
#include "rcf/ByteSource.h"
#include "rcf/RcfFileStream.h"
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

class ListingCallbacks : public WalkCallbacks {
public:
    void appendLine(const std::string& line) override { lines.push_back(line); }
    void addTypefaceName(const std::string& name) override { names.push_back(name); }
    void setProgress(int) override {}
    void setSliderMaximum(int) override {}
    void setSliderValue(int) override {}
    std::vector<std::string> lines, names;
};

const QString& filePath() {
    static const QString path = QStringLiteral("%1/gw-stream-fuzz-%2.rcf")
                                    .arg(QString::fromLocal8Bit(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp"))
                                    .arg(::getpid());
    return path;
}

void sameModels(const FontModel& a, const FontModel& b, const RcfLayout& layout) {
    std::vector<uint8_t> pa(kBlockBytes), pb(kBlockBytes);
    for (size_t i = 0; i < layout.typefaces.size(); ++i) {
        const int t = int(i) + 1;
        check(a.typeface(t).name == b.typeface(t).name && a.typeface(t).details == b.typeface(t).details &&
                  a.typeface(t).blockCount == b.typeface(t).blockCount,
              "the streamed walk gives another typeface");
        for (int blk = 1; blk <= a.typeface(t).blockCount; ++blk) {
            a.blockPixels(t, blk, pa.data());
            b.blockPixels(t, blk, pb.data());
            check(pa == pb, "the streamed walk gives other pixels");
        }
        for (int k = 1; k <= kFileGlyphSlots; ++k)
            check(a.glyph(t, k).image() == b.glyph(t, k).image(), "the streamed walk gives another record");
    }
}

// The edits of a save: the first and last pixels of each block inverted, and
// every record's left, top, width and height moved by one.
void edit(FontModel& model, const RcfLayout& layout) {
    std::vector<uint8_t> pixels(kBlockBytes);
    for (size_t i = 0; i < layout.typefaces.size(); ++i) {
        const int t = int(i) + 1;
        for (int blk = 1; blk <= model.typeface(t).blockCount; ++blk) {
            model.blockPixels(t, blk, pixels.data());
            for (size_t p : {size_t(0), pixels.size() - 2, pixels.size() - 1}) pixels[p] = uint8_t(~pixels[p]);
            setBlockPixels(model, t, blk, pixels.data());
        }
        for (int k = 1; k <= kFileGlyphSlots; k += 7) {
            GlyphRecord r = model.glyph(t, k);
            GlyphRecord::Image image = r.image();
            for (int f = 0; f < 16; f += 4) image[size_t(GlyphRecord::kLeftOffset + f)] ^= 1;
            model.setGlyph(t, k, GlyphRecord(image));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int64_t window = 1 + data[0] % 97;
    const int64_t kept = data[1] % 40;
    const ByteView bytes{data + 2, size - 2};
    const QByteArray target(reinterpret_cast<const char*>(bytes.data), qsizetype(bytes.size));
    {
        QFile f(filePath());
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(target) == target.size(),
              "cannot write the input file");
    }

    RcfFileStream file(window, kept);
    QString error;
    check(file.open(filePath(), error), "the stream does not open the file");
    const RecordingSource recorded(file.direct());
    const ValidationResult streamed = validateRcf(recorded);
    const ValidationResult inMemory = validateRcf(bytes);
    check(streamed.ok == inMemory.ok && streamed.message == inMemory.message, "the streamed validation differs");
    if (streamed.ok) check(streamed.layout == inMemory.layout, "the streamed validation finds another layout");
    file.expectUnchanged(recorded.seen());

    FontModel a, b;
    ListingCallbacks ca, cb;
    walkRcf(file.pass(), a, ca);
    walkRcf(bytes, b, cb);
    check(ca.lines == cb.lines && ca.names == cb.names, "the streamed walk reports otherwise");
    QByteArray hash;
    check(file.finish(hash, error), "the stream's finish fails on an unchanged file");
    if (!streamed.ok) return 0;
    sameModels(a, b, inMemory.layout);

    edit(a, inMemory.layout);
    SavePlan plan;
    for (size_t i = 0; i < inMemory.layout.typefaces.size(); ++i) plan.typefaces.push_back(int(i) + 1);
    plan.writeGlyphWidths = true;
    plan.writeGlyphPlacement = true;
    QByteArray saved;
    QString savedError;
    const bool savedOk = buildSavedBytes(target, inMemory.layout, a, plan, saved, savedError);

    RcfFileStream again(window, kept);
    check(again.open(filePath(), error), "the stream does not open the file again");
    QByteArray out;
    QString outError;
    const bool outOk = streamSavedBytes(
        again.direct(), again.pass(), inMemory.layout, a, plan,
        [&](const char* d, int64_t n) {
            out.append(d, qsizetype(n));
            return true;
        },
        outError);
    check(outOk == savedOk && outError == savedError, "the streamed save decides otherwise");
    if (outOk) check(out == saved, "the streamed save writes other bytes");
    check(again.finish(hash, error), "the stream's finish fails after the save");
    return 0;
}
