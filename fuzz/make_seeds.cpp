// Writes the seed corpus for the RCF fuzzer: small fixtures of the shapes the
// tests use (one typeface ending the file, sections without a glyph table,
// two typefaces, a trailer).
#include <QDir>
#include <QString>

#include <cstdio>

#include "support/RcfBuilder.h"

using namespace gw::testsupport;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds <folder>\n");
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
    return 0;
}
