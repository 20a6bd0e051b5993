// Writes the seed corpus for the RCF fuzzer: small fixtures of the shapes the
// tests use (one typeface ending the file, sections without a glyph table,
// two typefaces, a trailer). Given a second folder, also the import fuzzer's
// seeds: the glyph table and a block PNG of the fuzzer's own fixture font as an
// export writes them, behind the two bytes that give the table's length.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

#include "exchange/GlyphCsv.h"
#include "model/FontModel.h"
#include "rcf/RcfWalker.h"
#include "support/RcfBuilder.h"
#include "support/ValidatedWalk.h"

using namespace gw::testsupport;

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: make_seeds <folder> [<import folder>]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    std::string charSet(40, 'a');

    RcfPlan one;
    one.charSet = charSet;
    one.typefaces = {typeface("One", "d", 1)};

    RcfPlan noTable = one;
    noTable.typefaces = {typeface("A", "", 1, false), typeface("B", "x", 1)};

    RcfPlan two = one;
    two.typefaces = {typeface("First", "first details", 1), typeface("Second", "", 2)};

    RcfPlan trailer = one;
    trailer.trailer = QByteArray("Ftrailing", 9);

    int n = 0;
    for (const RcfPlan* plan : {&one, &noTable, &two, &trailer}) {
        const QString path = QStringLiteral("%1/seed%2.rcf").arg(dir).arg(++n);
        if (!writeFile(path, buildRcf(*plan).bytes)) return 1;
    }
    if (argc == 3) {
        const QString importDir = QString::fromLocal8Bit(argv[2]);
        QDir().mkpath(importDir);
        // The import fuzzer's fixture: typeface 1 of two blocks, slot 3 in block 7.
        RcfPlan plan;
        plan.fontName = "Fuzz";
        plan.typefaces = {typeface("One", "1", 2), typeface("Two", "2", 1, false), typeface("Three", "3", 2)};
        plan.typefaces[0].glyphs = [](int slot) {
            GlyphFields g = defaultGlyph(slot);
            if (slot == 3) g.blockNumber = 7;
            return g;
        };
        const BuiltRcf built = buildRcf(plan);
        class Quiet : public gw::WalkCallbacks {
        public:
            void appendLine(const std::string&) override {}
            void addTypefaceName(const std::string&) override {}
            void setProgress(int) override {}
            void setSliderMaximum(int) override {}
            void setSliderValue(int) override {}
        } quiet;
        gw::FontModel model;
        gw::testsupport::validateAndWalk(built.view(), model, quiet);
        n = 0;
        for (int t : {1, 3}) {
            QImage image(128, 128, t == 1 ? QImage::Format_Grayscale8 : QImage::Format_ARGB32);
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x)
                    image.setPixel(x, y, t == 1 ? model.pixel(t, 1, y + 1, x + 1) : qRgba(x, y, 90, x + y));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "png");
            // The typeface the fuzzer reads into is 1 for a table of even length, 3 for odd.
            QByteArray csv = gw::glyphCsvOf(model, t);
            if ((csv.size() % 2 == 0) != (t == 1)) csv += '\n';
            QByteArray seed;
            seed += char(csv.size() & 0xff);
            seed += char(csv.size() >> 8);
            seed += csv + png;
            if (!writeFile(QStringLiteral("%1/seed%2").arg(importDir).arg(++n), seed)) return 1;
        }
    }
    return 0;
}
